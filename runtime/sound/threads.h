// Inside the sound library: its threads and locks, and what its files offer each
// other. Not for the game; the sound tests follow it too.
//
// Threads
//   game   every RT_ call: RT_InitSound, loading, playing, stopping, RT_FreeSounds
//   audio  SDL's, calling fill_audio for every device buffer between the device's
//          resume and its close; never while it is paused or closed
//   watch  the library's own (device.cpp), one CheckDevice a second
//
// Locks, always taken in this order, each released before an earlier one is taken
//   Watch::lock  the watch's stop flag; held by no one who takes another lock
//   CheckLock    (device.cpp) one look at the device at a time: RT_InitSound and
//                CheckDevice hold it throughout
//   TableLock    (sound.cpp) the table and what each row was loaded from
//   SDL's audio lock  held by SDL's audio thread around each fill_audio, and taken
//                again, recursively, by SDL_MixAudio inside it. A test that calls
//                fill_audio takes it first with SDL_LockAudio, as SDL does.
//   MixerLock    (channels.cpp) the channels and what fill_audio and playing read
//
// Who writes what
//   the channels          game, audio and watch, under MixerLock
//   the device's state    game (RT_InitSound) and watch, under CheckLock and MixerLock;
//                         so read under either
//   the table: its pointer, size and rows
//                         game (loading, freeing, volume) and watch (a new format),
//                         under TableLock and MixerLock; so read under either
//   what rows were loaded from, `obtained`
//                         game and watch, under TableLock
//   `wanted`, SDL's device, SDL 2's driver and what SDL 2 can tell of it
//                         game (RT_InitSound) and watch, under CheckLock
//   how often the device has called back (sdl2_audio.cpp)
//                         audio, an atomic count that the watch reads under CheckLock
// The audio thread reads the sounds' data only through the channels; data is freed
// only once no channel points into it.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

struct SDL_AudioSpec;

namespace sound {

// device.cpp
bool DeviceAwayLocked(); // a lost device is not back yet: a sound played once is dropped

// sound.cpp
std::unique_lock<std::mutex> LockTable();
bool MakeSoundTable(const SDL_AudioSpec &format); // 50 empty rows; `obtained` is format
// Under TableLock (it takes it): the sounds converted again, from what was loaded,
// when the format differs from `obtained`, which it becomes. The rows' former data
// is handed back, to be freed once no channel points into it.
std::vector<uint8_t *> ConvertTable(const SDL_AudioSpec &format);

// channels.cpp
std::unique_lock<std::mutex> LockMixer();
void StopSoundLocked(int32_t number);
void StopPlayedOnceLocked();  // the device is gone: sounds played once would come back late
void RestartChannelsLocked(); // the device is back: channels start over on their rows' data

} // namespace sound
