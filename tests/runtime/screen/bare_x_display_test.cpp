// Whether the X server has a window manager that makes windows full screen, read
// from the root window's properties as a window manager sets them, here set by the
// test on an Xvfb of its own.
#include <gtest/gtest.h>

#include <vector>

// After gtest, whose names None and Bool Xlib defines as macros
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "runtime/screen/bare_x_display.h"
#include "tests/xvfb_server.h"

namespace {

// The window that _NET_SUPPORTING_WM_CHECK on the root names, naming itself
enum class Check {
  Absent, // no such property
  Live,   // a window manager's, while it runs
  Gone,   // left behind by one that has ended
};

struct Case {
  const char *name;
  Check check;
  std::vector<const char *> supported; // _NET_SUPPORTED; empty: no such property
  bool manages;
};

const Case Cases[] = {
    // No EWMH window manager at all, as with none running or with twm
    {"nothing", Check::Absent, {}, false},
    {"a list without the check window", Check::Absent, {"_NET_WM_STATE_FULLSCREEN"}, false},
    // An EWMH window manager without the full-screen state
    {"the check window alone", Check::Live, {}, false},
    {"no full-screen state", Check::Live, {"_NET_WM_STATE", "_NET_ACTIVE_WINDOW"}, false},
    // One that makes windows full screen, the state anywhere in its list
    {"full-screen state first", Check::Live, {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE"}, true},
    {"full-screen state last", Check::Live, {"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"}, true},
    // One that has ended and left its signs behind
    {"a window manager gone", Check::Gone, {"_NET_WM_STATE_FULLSCREEN"}, false},
};

// The root's properties as a window manager would leave them
void SetRoot(Display *display, const Case &c) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  XDeleteProperty(display, root, check);
  XDeleteProperty(display, root, supported);
  if (c.check != Check::Absent) {
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    for (Window named : {root, window})
      XChangeProperty(display, named, check, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char *>(&window), 1);
    if (c.check == Check::Gone)
      XDestroyWindow(display, window);
  }
  if (!c.supported.empty()) {
    std::vector<Atom> atoms;
    for (const char *name : c.supported)
      atoms.push_back(XInternAtom(display, name, False));
    XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(atoms.data()),
                    static_cast<int>(atoms.size()));
  }
  XSync(display, False);
}

TEST(BareXDisplay, TellsAWindowManagerThatMakesWindowsFullScreen) {
  XvfbServer server;
  ASSERT_TRUE(server.up()) << "Xvfb did not start";
  Display *display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  for (const Case &c : Cases) {
    SCOPED_TRACE(c.name);
    SetRoot(display, c);
    EXPECT_EQ(screen::HasFullScreenManager(display, DefaultRootWindow(display)), c.manages);
  }
  XCloseDisplay(display);
}

} // namespace
