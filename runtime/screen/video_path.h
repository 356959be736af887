// Inside the screen library: which display SDL opens the screen on and which way
// it puts the screen there, chosen once before SDL's video starts (see
// video_path.cpp), apart from SDL and the display servers so that it can be
// tested on its own.
#pragma once

namespace screen {

// What the choice reads from the environment; null when unset
struct VideoSettings {
  const char *videoDriver;             // SDL_VIDEODRIVER: the player's choice of driver
  const char *renderDriver;            // SDL_RENDER_DRIVER
  const char *framebufferAcceleration; // SDL_FRAMEBUFFER_ACCELERATION
  const char *alwaysSoftware;          // LIBGL_ALWAYS_SOFTWARE: Mesa told to use swrast
};

// What the display servers offer: the X server by the extensions it lists, and
// whether a Wayland compositor answers where no X server does
struct DisplayOffer {
  bool reached; // the X display answered
  bool local;   // over a local socket, the only way a client can render directly
  bool glx;     // OpenGL at all
  bool dri3;    // direct rendering on a graphics card, as Mesa's drivers do it
  bool dri2;    //   the same, the older way
  bool nvGlx;   //   the same, NVIDIA's own driver (NV-GLX)
  bool wayland; // no X display, and a Wayland compositor answered
};

enum class VideoPath {
  SdlDefault, // OpenGL on the graphics card, or not the game's choice to make
  Software,   // SDL's software renderer and framebuffer
};

struct VideoChoice {
  const char *driver; // SDL_VIDEODRIVER to set: "x11", "wayland"; null: the player's stays
  VideoPath path;
};

// The driver and path for these settings. The displays are asked, through
// askDisplay, only when the settings leave a choice to the game.
VideoChoice ChooseVideoPath(const VideoSettings &settings, DisplayOffer (*askDisplay)());

// Asks the X server named by DISPLAY, and where there is none the Wayland
// compositor, each on a connection of its own. The X connection is held until
// EndDisplayProbe, so that a server with no other client does not reset before
// SDL has connected.
DisplayOffer AskDisplay();
void EndDisplayProbe();

// Chooses the driver and path and sets SDL's variables for them; before SDL's
// video starts, which reads them once, at its start. EndDisplayProbe once it has.
void SetUpVideoPath();

} // namespace screen
