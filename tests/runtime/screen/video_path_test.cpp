#include "runtime/screen/video_path.h"

#include <gtest/gtest.h>

namespace {

using Path = screen::VideoPath;

// X servers as they list their extensions
constexpr screen::DisplayOffer Unreached{};
// Xvfb, Xvnc, xrdp: GLX on Mesa's llvmpipe, softpipe or swrast in the server, and
// the client left to the same rasterisers
constexpr screen::DisplayOffer SoftwareGlx{true, true, true, false, false, false, false};
constexpr screen::DisplayOffer NoGlx{true, true, false, false, false, false, false};
// Xorg or Xwayland on a graphics card with Mesa's drivers, or NVIDIA's
constexpr screen::DisplayOffer CardDri3{true, true, true, true, true, false, false};
constexpr screen::DisplayOffer CardDri2Only{true, true, true, false, true, false, false};
constexpr screen::DisplayOffer CardNvidia{true, true, true, false, false, true, false};
// A card's server reached over the network, as ssh's forwarding does
constexpr screen::DisplayOffer CardOverNetwork{true, false, true, true, true, false, false};
// DRI listed but no GLX to render with
constexpr screen::DisplayOffer DriWithoutGlx{true, true, false, true, true, false, false};
// A Wayland desktop without XWayland
constexpr screen::DisplayOffer WaylandOnly{false, false, false, false, false, false, true};

screen::DisplayOffer Offered;
int Asked;
screen::DisplayOffer AskDisplay() {
  Asked++;
  return Offered;
}

// Settings: SDL_VIDEODRIVER, SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION,
// LIBGL_ALWAYS_SOFTWARE
constexpr screen::VideoSettings None{nullptr, nullptr, nullptr, nullptr};
constexpr screen::VideoSettings PlayerOpenGl{nullptr, "opengl", nullptr, nullptr};
constexpr screen::VideoSettings PlayerSoftwareRenderer{nullptr, "software", nullptr, nullptr};
constexpr screen::VideoSettings PlayerAcceleration{nullptr, nullptr, "1", nullptr};
constexpr screen::VideoSettings PlayerBoth{nullptr, "software", "0", nullptr};
constexpr screen::VideoSettings PlayerEmpty{"", "", "", nullptr};
constexpr screen::VideoSettings MesaSoftware{nullptr, nullptr, nullptr, "1"};
constexpr screen::VideoSettings MesaSoftwareYes{nullptr, nullptr, nullptr, "Yes"};
constexpr screen::VideoSettings MesaHardware{nullptr, nullptr, nullptr, "0"};
constexpr screen::VideoSettings PlayerOpenGlMesaSoftware{nullptr, "opengl", nullptr, "1"};
constexpr screen::VideoSettings PlayerX11{"x11", nullptr, nullptr, nullptr};
constexpr screen::VideoSettings PlayerX11OpenGl{"x11", "opengl", nullptr, nullptr};
constexpr screen::VideoSettings PlayerX11MesaSoftware{"x11", nullptr, nullptr, "1"};
constexpr screen::VideoSettings PlayerDummy{"dummy", nullptr, nullptr, nullptr};
constexpr screen::VideoSettings PlayerWayland{"wayland", nullptr, nullptr, nullptr};

TEST(VideoPath, ChoiceFollowsTheDisplayAndYieldsToThePlayer) {
  struct Case {
    const char *what;
    screen::VideoSettings settings;
    screen::DisplayOffer offer;
    const char *driver; // set by the game; null: the player's stays
    Path path;
    bool asks; // whether the displays are asked at all
  };
  constexpr Case cases[] = {
      // The display decides
      {"software GLX only (llvmpipe, softpipe, swrast)", None, SoftwareGlx, "x11", Path::Software,
       true},
      {"no GLX at all", None, NoGlx, "x11", Path::Software, true},
      {"DRI listed without GLX", None, DriWithoutGlx, "x11", Path::Software, true},
      {"a card with DRI3", None, CardDri3, "x11", Path::SdlDefault, true},
      {"a card with DRI2 only", None, CardDri2Only, "x11", Path::SdlDefault, true},
      {"NVIDIA's GLX", None, CardNvidia, "x11", Path::SdlDefault, true},
      {"a card's server over the network", None, CardOverNetwork, "x11", Path::Software, true},

      // No X server: Wayland where a compositor answers, else X, which SDL finds missing
      {"Wayland without X", None, WaylandOnly, "wayland", Path::SdlDefault, true},
      {"no display at all", None, Unreached, "x11", Path::SdlDefault, true},
      {"the player's X without an X server", PlayerX11, WaylandOnly, nullptr, Path::SdlDefault,
       true},

      // The player's SDL variables: either one settles the path; the X server is
      // still asked for, to choose the driver, unless the player chose that too
      {"SDL_RENDER_DRIVER=opengl", PlayerOpenGl, SoftwareGlx, "x11", Path::SdlDefault, true},
      {"SDL_RENDER_DRIVER=software alone", PlayerSoftwareRenderer, SoftwareGlx, "x11",
       Path::SdlDefault, true},
      {"SDL_FRAMEBUFFER_ACCELERATION=1 alone", PlayerAcceleration, SoftwareGlx, "x11",
       Path::SdlDefault, true},
      {"both", PlayerBoth, CardDri3, "x11", Path::SdlDefault, true},
      {"SDL_RENDER_DRIVER=opengl without X", PlayerOpenGl, WaylandOnly, "wayland", Path::SdlDefault,
       true},
      {"SDL_VIDEODRIVER=x11 with SDL_RENDER_DRIVER=opengl", PlayerX11OpenGl, SoftwareGlx, nullptr,
       Path::SdlDefault, false},
      {"SDL_VIDEODRIVER=x11 alone", PlayerX11, SoftwareGlx, nullptr, Path::Software, true},
      {"empty values are unset, as SDL reads them", PlayerEmpty, SoftwareGlx, "x11", Path::Software,
       true},

      // Mesa bound to swrast by LIBGL_ALWAYS_SOFTWARE, read as Mesa reads it
      {"LIBGL_ALWAYS_SOFTWARE=1 on a card", MesaSoftware, CardDri3, "x11", Path::Software, true},
      {"LIBGL_ALWAYS_SOFTWARE=Yes on a card", MesaSoftwareYes, CardDri3, "x11", Path::Software,
       true},
      {"LIBGL_ALWAYS_SOFTWARE=0 on a card", MesaHardware, CardDri3, "x11", Path::SdlDefault, true},
      {"the player's SDL variable before Mesa's", PlayerOpenGlMesaSoftware, CardDri3, "x11",
       Path::SdlDefault, true},
      {"SDL_VIDEODRIVER=x11 and LIBGL_ALWAYS_SOFTWARE=1", PlayerX11MesaSoftware, CardDri3, nullptr,
       Path::Software, false},

      // The player's other drivers have no X server to ask; SDL's Wayland driver
      // draws through EGL whatever its variables say
      {"SDL's dummy driver", PlayerDummy, SoftwareGlx, nullptr, Path::SdlDefault, false},
      {"SDL_VIDEODRIVER=wayland", PlayerWayland, SoftwareGlx, nullptr, Path::SdlDefault, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Offered = c.offer;
    Asked = 0;
    const screen::VideoChoice choice = screen::ChooseVideoPath(c.settings, AskDisplay);
    EXPECT_STREQ(choice.driver, c.driver);
    EXPECT_EQ(choice.path, c.path);
    EXPECT_EQ(Asked, c.asks ? 1 : 0) << "times the displays were asked";
  }
}

} // namespace
