// Display offer: what the X server offers for OpenGL, read from its list of
// extensions on a connection of its own; no OpenGL library is loaded to find out.
// Where no X server answers, whether a Wayland compositor does.
#include <X11/Xlib.h>
#include <cstring>
#include <sys/socket.h>
#include <wayland-client-core.h>

#include "runtime/screen/video_path.h"

namespace {

Display *Probe = nullptr; // the X connection asked, until SDL has its own

bool HasExtension(char *const *names, int count, const char *name) {
  for (int i = 0; i < count; i++)
    if (strcmp(names[i], name) == 0)
      return true;
  return false;
}

// Direct rendering passes file descriptors and shared memory, which a network
// connection, ssh's forwarding among them, cannot carry
bool IsLocalConnection(Display *display) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr *>(&address), &length) != 0)
    return false;
  return address.ss_family == AF_UNIX;
}

// The compositor named by WAYLAND_DISPLAY, or wayland-0, as SDL finds it
bool WaylandAnswers() {
  wl_display *display = wl_display_connect(nullptr);
  if (!display)
    return false;
  wl_display_disconnect(display);
  return true;
}

} // namespace

screen::DisplayOffer screen::AskDisplay() {
  EndDisplayProbe();
  Probe = XOpenDisplay(nullptr);
  if (!Probe) {
    DisplayOffer none{};
    none.wayland = WaylandAnswers();
    return none;
  }
  int count = 0;
  char **names = XListExtensions(Probe, &count);
  DisplayOffer offer{true,
                     IsLocalConnection(Probe),
                     HasExtension(names, count, "GLX"),
                     HasExtension(names, count, "DRI3"),
                     HasExtension(names, count, "DRI2"),
                     HasExtension(names, count, "NV-GLX"),
                     false};
  XFreeExtensionList(names);
  return offer;
}

void screen::EndDisplayProbe() {
  if (Probe)
    XCloseDisplay(Probe);
  Probe = nullptr;
}
