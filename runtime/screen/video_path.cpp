// Video path: SDL presents the screen through OpenGL by default. On a display
// without 3D acceleration (a virtual machine, VNC or RDP, Xvfb) Mesa runs that
// OpenGL on the processor, at several times the processor time and memory of SDL's
// software renderer. So before video comes up on X, the runtime asks the X server
// whether it offers direct rendering (DRI3, DRI2 or NVIDIA's GLX) on a local
// connection; where it does not, or where LIBGL_ALWAYS_SOFTWARE binds Mesa to
// software, it sets SDL_RENDER_DRIVER=software and SDL_FRAMEBUFFER_ACCELERATION=0.
// A player who sets either variable has chosen: the runtime then sets neither
// (SDL's software path needs both; SDL_RENDER_DRIVER=opengl alone keeps OpenGL).
//
// The variables are set before SDL_Init: SDL 3 (beneath sdl2-compat) takes its
// copy of the environment when it starts and never reads it again. And there
// sdl12-compat (from 1.2.70) makes its window for OpenGL whenever OpenGL comes
// first among SDL's renderers, whatever renderer it then draws with; SDL loads
// the OpenGL library, and Mesa with it, for such a window. On the software path
// SDL_OPENGL_LIBRARY names a library that cannot be loaded, so that the OpenGL
// window fails and sdl12-compat makes it again as a plain one.
//
// The game needs a display: without SDL_VIDEODRIVER SDL would fall back to
// drawing off screen, and the game would run unseen instead of saying it cannot
// start. So the runtime chooses the driver: X wherever an X server answers, as
// on a Wayland desktop through XWayland, where the same path is chosen; SDL's
// Wayland driver where only a Wayland compositor does. That driver draws every
// window through OpenGL (EGL), whatever its variables say: there is nothing to
// choose. Where neither answers, X, so that SDL says there is no display.
#include "runtime/screen/video_path.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

namespace {

// A library that no system has, for SDL_OPENGL_LIBRARY
constexpr const char *NoOpenGlLibrary = "libGL-none-for-the-software-path.so";

// SDL reads an empty variable as an unset one
bool IsSet(const char *value) {
  return value && *value;
}

// As Mesa reads its yes-or-no variables
bool IsTrue(const char *value) {
  if (!value)
    return false;
  for (const char *yes : {"1", "true", "y", "yes"})
    if (strcasecmp(value, yes) == 0)
      return true;
  return false;
}

} // namespace

screen::VideoChoice screen::ChooseVideoPath(const VideoSettings &settings,
                                            DisplayOffer (*askDisplay)()) {
  // The player's driver: only on X is there a path to choose, and a player who has
  // picked both the driver and the path leaves the game nothing to ask
  const bool playerDriver = IsSet(settings.videoDriver);
  if (playerDriver && strcmp(settings.videoDriver, "x11") != 0)
    return {nullptr, VideoPath::SdlDefault};
  // Either of SDL's variables means the player has picked the path
  const bool playerPath = IsSet(settings.renderDriver) || IsSet(settings.framebufferAcceleration);
  if (playerDriver && playerPath)
    return {nullptr, VideoPath::SdlDefault};
  // Mesa bound to its swrast driver runs OpenGL on the processor, whatever the card
  const bool mesaSoftware = !playerPath && IsTrue(settings.alwaysSoftware);
  if (playerDriver && mesaSoftware)
    return {nullptr, VideoPath::Software};

  const DisplayOffer offer = askDisplay();
  const char *driver = playerDriver ? nullptr : "x11";
  if (!offer.reached) // nothing learnt of X: leave the path to SDL
    return {!playerDriver && offer.wayland ? "wayland" : driver, VideoPath::SdlDefault};
  if (playerPath)
    return {driver, VideoPath::SdlDefault};
  if (mesaSoftware)
    return {driver, VideoPath::Software};
  // Without direct rendering Mesa draws OpenGL with llvmpipe, softpipe or swrast, on
  // the processor and at several times the cost of SDL's software renderer
  const bool direct = offer.dri3 || offer.dri2 || offer.nvGlx;
  return {driver, offer.local && offer.glx && direct ? VideoPath::SdlDefault : VideoPath::Software};
}

void screen::SetUpVideoPath() {
  const VideoSettings settings{getenv("SDL_VIDEODRIVER"), getenv("SDL_RENDER_DRIVER"),
                               getenv("SDL_FRAMEBUFFER_ACCELERATION"),
                               getenv("LIBGL_ALWAYS_SOFTWARE")};
  const VideoChoice choice = ChooseVideoPath(settings, AskDisplay);
  // The player's was unset or empty, which SDL reads as unset
  if (choice.driver)
    setenv("SDL_VIDEODRIVER", choice.driver, 1);
  if (choice.path != VideoPath::Software)
    return;
  // Unset or empty, as above
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_OPENGL_LIBRARY", NoOpenGlLibrary, 0);
}
