// SDL 2's side of the audio device, reached in the copy beneath SDL 1.2.
#include "runtime/sound/sdl2_audio.h"

#include <SDL2/SDL.h>

#include <string>

#include "runtime/sdl2/sdl2.h"

namespace {

// Every SDL 2 call the sound library makes
// clang-format off
#define SDL2_CALLS(CALL) CALL(SDL_GetAudioStatus) CALL(SDL_GetCurrentAudioDriver) \
  CALL(SDL_AudioInit) CALL(SDL_AudioQuit)
// clang-format on
SDL2_CALL_TABLE(Calls, SDL2_CALLS);

// Null, told once, unless SDL 2 is loaded with all of them
const Calls *Sdl2() {
  static const auto table = sdl2::FindCalls<Calls>("sound: no watch of the device");
  return table.Complete();
}

// The driver to start again: the one the device was lost on. Another would not do:
// with a sound server restarting, ALSA could take the sound card from under it.
std::string StoppedDriver;

} // namespace

sound::Sdl2Device sound::Sdl2AudioDevice() {
  const Calls *sdl2 = Sdl2();
  if (!sdl2)
    return Sdl2Device::Unknown;
  return sdl2->SDL_GetAudioStatus() == SDL_AUDIO_STOPPED ? Sdl2Device::Lost : Sdl2Device::Present;
}

// The driver goes down with the device: SDL 2's PulseAudio driver keeps one
// connection to the server for all its devices, and once the server is gone no
// device opens on it again until the driver starts anew.
void sound::Sdl2StopAudioDriver() {
  const Calls *sdl2 = Sdl2();
  if (!sdl2)
    return;
  if (const char *name = sdl2->SDL_GetCurrentAudioDriver())
    StoppedDriver = name;
  sdl2->SDL_AudioQuit();
}

bool sound::Sdl2StartAudioDriver() {
  const Calls *sdl2 = Sdl2();
  if (!sdl2 || sdl2->SDL_GetCurrentAudioDriver())
    return true;
  return sdl2->SDL_AudioInit(StoppedDriver.empty() ? nullptr : StoppedDriver.c_str()) == 0;
}
