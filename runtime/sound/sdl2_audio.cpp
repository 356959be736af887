// SDL 2's side of the audio device, reached in the copy beneath SDL 1.2.
#include "runtime/sound/sdl2_audio.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <string>

#include "runtime/sdl2/sdl2.h"

namespace {

// Every SDL 2 call the sound library makes
// clang-format off
#define SDL2_CALLS(CALL) CALL(SDL_GetAudioStatus) CALL(SDL_GetNumAudioDevices) \
  CALL(SDL_GetCurrentAudioDriver) CALL(SDL_AudioInit) CALL(SDL_AudioQuit)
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

// Whether SDL listed any output device when the device was opened. Some drivers
// list none however well they play (ALSA without device hints), and there an
// empty list tells nothing.
bool ListedWhenOpened = false;

bool NoOutputListed(const Calls &sdl2) {
  return sdl2.SDL_GetNumAudioDevices(0) == 0;
}

// The device's callback, and how often SDL has called it: SDL 3's PipeWire driver
// tells nothing at all when its server dies, and only stops calling back.
sound::AudioCallback WatchedCallback = nullptr;
std::atomic<uint64_t> CallbackRuns = 0;
uint64_t RunsWhenOpened = 0;
uint64_t RunsSeen = 0;                            // at the last look
std::chrono::steady_clock::time_point RunsSeenAt; // when they last changed

// A device calls every few milliseconds, and far more often than this
constexpr auto StallLimit = std::chrono::milliseconds(500);

void CountedCallback(void *userData, Uint8 *stream, int length) {
  CallbackRuns.fetch_add(1, std::memory_order_relaxed);
  WatchedCallback(userData, stream, length);
}

void NoteCallbackRuns() {
  RunsSeen = CallbackRuns.load(std::memory_order_relaxed);
  RunsSeenAt = std::chrono::steady_clock::now();
}

// A new stream may wait a while for the sound server to link it up, so only a
// callback that has run and then stops counts
bool CallbackStalled() {
  if (CallbackRuns.load(std::memory_order_relaxed) != RunsSeen) {
    NoteCallbackRuns();
    return false;
  }
  return RunsSeen != RunsWhenOpened && std::chrono::steady_clock::now() - RunsSeenAt > StallLimit;
}

} // namespace

sound::AudioCallback sound::Sdl2WatchCallback(AudioCallback callback) {
  WatchedCallback = callback;
  return CountedCallback;
}

bool sound::Sdl2NoteOpenedDevice() {
  const Calls *sdl2 = Sdl2();
  ListedWhenOpened = sdl2 && !NoOutputListed(*sdl2);
  NoteCallbackRuns();
  RunsWhenOpened = RunsSeen;
  return sdl2 && sdl2->SDL_GetAudioStatus() != SDL_AUDIO_STOPPED;
}

// SDL 3 beneath sdl2-compat keeps a lost device "playing", in case another device
// comes to take its place. A device lost on its own goes out of SDL 3's list at
// once; with none left, the device is gone. A sound server that dies takes every
// device with it, and its driver may not even say so: then the callback stops.
sound::Sdl2Device sound::Sdl2AudioDevice() {
  const Calls *sdl2 = Sdl2();
  if (!sdl2)
    return Sdl2Device::Unknown;
  if (sdl2->SDL_GetAudioStatus() == SDL_AUDIO_STOPPED ||
      (ListedWhenOpened && NoOutputListed(*sdl2)) || CallbackStalled())
    return Sdl2Device::Lost;
  return Sdl2Device::Present;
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

// A driver that listed its devices when the lost one was opened must list one again
// before a device is opened on it: SDL 3's PipeWire driver, asked for a device while
// its server is still coming up, can wait for ever, and hold up the game's events.
bool sound::Sdl2StartAudioDriver() {
  const Calls *sdl2 = Sdl2();
  if (!sdl2 || sdl2->SDL_GetCurrentAudioDriver())
    return true;
  if (sdl2->SDL_AudioInit(StoppedDriver.empty() ? nullptr : StoppedDriver.c_str()) != 0)
    return false;
  if (ListedWhenOpened && NoOutputListed(*sdl2)) {
    sdl2->SDL_AudioQuit();
    return false;
  }
  return true;
}
