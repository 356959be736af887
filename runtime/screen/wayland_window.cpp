// The Wayland connection beneath SDL's window, from SDL 2's window information.
#include "runtime/screen/wayland_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "runtime/sdl2/sdl2.h"

namespace {

// clang-format off
#define SDL2_CALLS(CALL) CALL(SDL_GetWindowWMInfo)
// clang-format on
SDL2_CALL_TABLE(Calls, SDL2_CALLS);

} // namespace

wl_display *screen::WaylandDisplayOf(SDL_Window *window) {
  static const auto table = sdl2::FindCalls<Calls>("screen: no Wayland window");
  const Calls *sdl2 = table.Complete();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !sdl2 || !sdl2->SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WAYLAND)
    return nullptr;
  return info.info.wl.display;
}
