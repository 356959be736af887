// Full screen on an X server with no window manager (an arcade cabinet, a kiosk,
// a bare xinit session), or with one that knows nothing of EWMH's full-screen
// state (twm).
//
// SDL 2 makes its window at the game's size in the middle of the display, asks
// the window manager for the full-screen state, and from then on draws the
// scaled picture for the whole display. With nobody to answer, the window stays
// small and shows a corner of that picture. So the runtime does what the window
// manager would have done: the window takes the bounds of the display SDL put it
// on, is raised, and gets the keyboard, wherever the pointer is. SDL follows the
// new size at once. A later SDL that covers the display by itself leaves the
// window where it belongs, and it is not moved again.
//
// The calls go through SDL's own connection, which the display watch looks after.
#include "runtime/screen/bare_x_display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <vector>

#include "runtime/sdl2/sdl2.h"

namespace {

constexpr long MaxItems = 4096; // a window manager names a few hundred atoms at most

// The 32-bit items of a property of the window, of the given type; none when absent
std::vector<long> PropertyItems(Display *display, Window window, const char *property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, MaxItems, False,
                         type, &actualType, &format, &count, &after, &data) != Success)
    return items;
  // Xlib hands 32-bit items over as longs
  if (data && actualType == type && format == 32)
    items.assign(reinterpret_cast<const long *>(data),
                 reinterpret_cast<const long *>(data) + count);
  if (data)
    XFree(data);
  return items;
}

bool CaughtError = false;
int CatchError(Display *, XErrorEvent *) {
  CaughtError = true;
  return 0;
}

// A window manager that has ended may leave its sign on the root window, naming
// a window that has gone with it. A running one's window names itself.
bool IsLiveCheckWindow(Display *display, Window window) {
  // Xlib's handler for the whole process would end it on the error of a window gone
  XSync(display, False);
  CaughtError = false;
  auto *previous = XSetErrorHandler(CatchError);
  const std::vector<long> named =
      PropertyItems(display, window, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  XSync(display, False);
  XSetErrorHandler(previous);
  return !CaughtError && named.size() == 1 && static_cast<Window>(named[0]) == window;
}

// SDL's answer for the window, or false where it has none
bool DisplayBounds(SDL_Window *window, SDL_Rect &bounds) {
  static const auto displayIndex =
      sdl2::Find<decltype(&SDL_GetWindowDisplayIndex)>("SDL_GetWindowDisplayIndex");
  static const auto displayBounds =
      sdl2::Find<decltype(&SDL_GetDisplayBounds)>("SDL_GetDisplayBounds");
  if (!displayIndex || !displayBounds)
    return false;
  const int index = displayIndex(window);
  return index >= 0 && displayBounds(index, &bounds) == 0;
}

bool IsOnX(SDL_Window *window, SDL_SysWMinfo &info) {
  static const auto getInfo = sdl2::Find<decltype(&SDL_GetWindowWMInfo)>("SDL_GetWindowWMInfo");
  SDL_VERSION(&info.version);
  return window && getInfo && getInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

bool screen::HasFullScreenManager(Display *display, Window root) {
  const std::vector<long> check =
      PropertyItems(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1 || !IsLiveCheckWindow(display, static_cast<Window>(check[0])))
    return false;
  const auto fullScreen =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  const std::vector<long> supported = PropertyItems(display, root, "_NET_SUPPORTED", XA_ATOM);
  return std::ranges::find(supported, fullScreen) != supported.end();
}

void screen::CoverDisplay(SDL_Window *window) {
  SDL_SysWMinfo info;
  SDL_Rect bounds;
  if (!IsOnX(window, info) || !DisplayBounds(window, bounds))
    return;
  Display *display = info.info.x11.display;
  const Window xWindow = info.info.x11.window;
  XWindowAttributes now;
  if (!XGetWindowAttributes(display, xWindow, &now) || HasFullScreenManager(display, now.root))
    return;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, xWindow, now.root, 0, 0, &x, &y, &child);
  if (x != bounds.x || y != bounds.y || now.width != bounds.w || now.height != bounds.h)
    XMoveResizeWindow(display, xWindow, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
  XRaiseWindow(display, xWindow);
  // Only a window that is shown can take the focus; X refuses it any other
  if (now.map_state == IsViewable)
    XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
  XFlush(display);
}
