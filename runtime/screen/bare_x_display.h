// Inside the screen library: full screen on an X server where no window manager
// gives it (see bare_x_display.cpp).
#pragma once

struct SDL_Window;
typedef struct _XDisplay Display;
typedef unsigned long Window;

namespace screen {

// The root window names a running EWMH window manager (_NET_SUPPORTING_WM_CHECK)
// that offers the full-screen state (_NET_WM_STATE_FULLSCREEN in _NET_SUPPORTED)
bool HasFullScreenManager(Display *display, Window root);
// On X with no such manager, from just before SDL opens the screen to just after:
// a thread answers SDL's request for full screen, as the manager would, on a
// connection of its own
void StandInForWindowManager();
void EndStandIn();
// On X with no such manager: the window takes its display's bounds, unless it has
// them already, and is raised and given the keyboard. Elsewhere nothing.
void CoverDisplay(SDL_Window *window);

} // namespace screen
