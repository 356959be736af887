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
// SDL 2 also waits for the window manager's answer, for 100 ms, in 10 ms sleeps,
// unless the window moves or changes size meanwhile. So while SDL opens the
// screen, a thread of the runtime stands in for the window manager on a
// connection of its own: it waits for SDL's request and answers it at once with
// the bounds of the display the window lies on, ending the wait. Once the
// screen is open, the thread ends, and the window's place is checked against
// SDL's bounds through SDL's own connection, which the display watch looks
// after. A loss of the display while the screen opens ends the process, as it
// does on any connection but the open screen's.
#include "runtime/screen/bare_x_display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <string_view>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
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

// Every SDL 2 call the stand-in and the check make
// clang-format off
#define SDL2_CALLS(CALL) CALL(SDL_GetCurrentVideoDriver) CALL(SDL_GetNumVideoDisplays) \
  CALL(SDL_GetDisplayBounds) CALL(SDL_GetWindowDisplayIndex) CALL(SDL_GetWindowWMInfo)
// clang-format on
SDL2_CALL_TABLE(Calls, SDL2_CALLS);

// Null, told once, unless SDL 2 is loaded with all of them
const Calls *Sdl2() {
  static const auto table = sdl2::FindCalls<Calls>("screen: no display covered by the game");
  return table.Complete();
}

// A display's bounds as SDL 2 has them; false where it has none
bool SdlDisplayBounds(const Calls &sdl2, int index, SDL_Rect &bounds) {
  return index >= 0 && sdl2.SDL_GetDisplayBounds(index, &bounds) == 0;
}

// The bounds of the display SDL put the window on
bool WindowDisplayBounds(SDL_Window *window, SDL_Rect &bounds) {
  const Calls *sdl2 = Sdl2();
  return sdl2 && SdlDisplayBounds(*sdl2, sdl2->SDL_GetWindowDisplayIndex(window), bounds);
}

bool IsOnX(SDL_Window *window, SDL_SysWMinfo &info) {
  const Calls *sdl2 = Sdl2();
  SDL_VERSION(&info.version);
  return window && sdl2 && sdl2->SDL_GetWindowWMInfo(window, &info) &&
         info.subsystem == SDL_SYSWM_X11;
}

// Where the window lies on its root window; false when X has no such window
bool WindowRect(Display *display, Window window, SDL_Rect &rect, XWindowAttributes &attributes) {
  if (!XGetWindowAttributes(display, window, &attributes))
    return false;
  Window child = 0;
  XTranslateCoordinates(display, window, attributes.root, 0, 0, &rect.x, &rect.y, &child);
  rect.w = attributes.width;
  rect.h = attributes.height;
  return true;
}

void MoveTo(Display *display, Window window, const SDL_Rect &bounds) {
  XMoveResizeWindow(display, window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
}

// ---- The stand-in for the window manager while the screen opens

constexpr long NetWmStateAdd = 1; // _NET_WM_STATE's action that sets a state

struct StandIn {
  Display *display = nullptr; // a connection of the thread's own
  int stop = -1;              // an eventfd: the screen is open, the thread ends
  std::thread thread;
};
StandIn TheStand;

// SDL's displays, as SDL 2 sees them; none where SDL 2 is not beneath
std::vector<SDL_Rect> SdlDisplays() {
  const Calls *sdl2 = Sdl2();
  std::vector<SDL_Rect> displays;
  for (int i = 0; sdl2 && i < sdl2->SDL_GetNumVideoDisplays(); i++)
    if (SDL_Rect rect; SdlDisplayBounds(*sdl2, i, rect))
      displays.push_back(rect);
  return displays;
}

bool OnX() {
  const Calls *sdl2 = Sdl2();
  const char *name = sdl2 ? sdl2->SDL_GetCurrentVideoDriver() : nullptr;
  return name && std::string_view(name) == "x11";
}

// _NET_WM_STATE's request from this process to add the full-screen state
bool IsOurFullScreenRequest(Display *display, const XEvent &event) {
  const XClientMessageEvent &message = event.xclient;
  const auto fullScreen =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  if (event.type != ClientMessage || message.format != 32 ||
      message.message_type != XInternAtom(display, "_NET_WM_STATE", False) ||
      message.data.l[0] != NetWmStateAdd ||
      (message.data.l[1] != fullScreen && message.data.l[2] != fullScreen))
    return false;
  const std::vector<long> pid = PropertyItems(display, message.window, "_NET_WM_PID", XA_CARDINAL);
  return pid.size() == 1 && pid[0] == getpid();
}

// As a window manager would: the window takes the bounds of the display its
// middle lies on, where SDL placed it,
void AnswerRequest(Display *display, Window window, const std::vector<SDL_Rect> &displays) {
  SDL_Rect rect;
  XWindowAttributes attributes;
  if (displays.empty() || !WindowRect(display, window, rect, attributes))
    return;
  const auto fullScreen =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  const SDL_Point middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
  const auto on = std::ranges::find_if(
      displays, [&](const SDL_Rect &bounds) { return SDL_PointInRect(&middle, &bounds); });
  MoveTo(display, window, on != displays.end() ? *on : displays.front());
  // and the window's state says so: SDL 3 waits to see it there. SDL 2 wrote it
  // before it showed the window, and takes it written again for a change of state.
  std::vector<long> state = PropertyItems(display, window, "_NET_WM_STATE", XA_ATOM);
  if (std::ranges::find(state, fullScreen) == state.end()) {
    state.push_back(fullScreen);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(state.data()),
                    static_cast<int>(state.size()));
  }
  XFlush(display);
}

// The thread: waits for the request, or for the screen to be open
void StandBy(Display *display, int stop, std::vector<SDL_Rect> displays) {
  pollfd waits[] = {{ConnectionNumber(display), POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (IsOurFullScreenRequest(display, event)) {
        AnswerRequest(display, event.xclient.window, displays);
        return;
      }
    }
    if (poll(waits, 2, -1) < 0 && errno != EINTR)
      return;
    if (waits[1].revents)
      return;
  }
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

void screen::StandInForWindowManager() {
  if (!OnX())
    return;
  Display *display = XOpenDisplay(nullptr);
  if (!display)
    return;
  const int stop =
      HasFullScreenManager(display, DefaultRootWindow(display)) ? -1 : eventfd(0, EFD_CLOEXEC);
  if (stop < 0) {
    XCloseDisplay(display);
    return;
  }
  // SDL sends its request to the root window, to whoever watches its children
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  // SDL is asked on this thread, before it opens the screen
  TheStand = {display, stop, std::thread(StandBy, display, stop, SdlDisplays())};
}

void screen::EndStandIn() {
  if (!TheStand.display)
    return;
  eventfd_write(TheStand.stop, 1);
  TheStand.thread.join();
  close(TheStand.stop);
  XCloseDisplay(TheStand.display);
  TheStand = {};
}

void screen::CoverDisplay(SDL_Window *window) {
  SDL_SysWMinfo info;
  SDL_Rect bounds, rect;
  XWindowAttributes now;
  if (!IsOnX(window, info) || !WindowDisplayBounds(window, bounds))
    return;
  Display *display = info.info.x11.display;
  const Window xWindow = info.info.x11.window;
  if (!WindowRect(display, xWindow, rect, now) || HasFullScreenManager(display, now.root))
    return;
  if (!SDL_RectEquals(&rect, &bounds))
    MoveTo(display, xWindow, bounds);
  XRaiseWindow(display, xWindow);
  // Only a window that is shown can take the focus; X refuses it any other
  if (now.map_state == IsViewable)
    XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
  XFlush(display);
}
