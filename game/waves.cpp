// Waves of large rocks: 4 in a new game, then 6, 7, 8 and 6 to 9 at random; a
// two-note beat that quickens as the wave's rocks are hit.
#include "game/waves.h"

#include "game/audio.h"
#include "game/rocks.h"
#include "game/world.h"
#include "runtime/lists/lists.h"
#include "runtime/misc/misc.h"

// Constants

constexpr int32_t SlowestBeat = 1000; // milliseconds

// The beat's interval in milliseconds once RocksHit exceeds rocksHit.
struct BeatStep {
  int32_t rocksHit, interval;
};
constexpr BeatStep BeatSteps[] = {{4, 900},  {6, 800},  {9, 700}, {12, 600},
                                  {15, 500}, {18, 400}, {20, 300}};

// Waves

void BeginWave(int32_t wave, int32_t rocks) {
  Wave = wave;
  RockCount = rocks;
  SpawnWave();
}

// Only the top-left corner is kept out of the centre box, so a large rock may
// still reach into it. Random draws: x, y (until accepted), heading, speed, size.
void SpawnWave() {
  RT_ClearList(Rocks);
  for (int32_t i = 1; i <= RockCount; i++) {
    if (RT_AddElement(Rocks) == nullptr) {
      RockCount = i - 1; // out of memory: the count stays true to the list
      break;
    }
    Rock &rock = *RT_CurrentRecord<Rock>(Rocks);
    do {
      rock.X = static_cast<float>(RT_Random(640));
      rock.Y = static_cast<float>(RT_Random(480));
    } while (rock.X > 200 && rock.X < 440 && rock.Y > 180 && rock.Y < 400);
    const int32_t heading = RT_Random(359);
    SetRockCourse(rock, heading, SpeedLarge[RT_Random(2)]);
    rock.Width = 45;
    rock.Height = 45;
    rock.Size = RT_Random(2);
    rock.Alive = 1;
  }
  ShipX = 320, ShipY = 240;
  ShipDX = 0, ShipDY = 0;
  SaucerOn = 0;
}

void RestartBeat() {
  RocksHit = 0;
  BeatInterval = SlowestBeat;
}

// The size of a wave past the fourth is drawn before its rocks.
void NextWave() {
  RestartBeat();
  const int32_t wave = Wave + 1;
  BeginWave(wave, wave > 4 ? 6 + RT_Random(3) : wave + 4);
}

// The millisecond clock is a 32-bit count that wraps after 49 days; the time since
// the last beat is taken as a 32-bit difference, so the beat keeps going across it.
void PlayBeat() {
  for (const BeatStep &step : BeatSteps)
    if (RocksHit > step.rocksHit)
      BeatInterval = step.interval;
  const auto since = static_cast<int32_t>(static_cast<uint32_t>(RT_ElapsedMilliseconds()) -
                                          static_cast<uint32_t>(BeatTime));
  if (since > BeatInterval) {
    BeatTime = RT_ElapsedMilliseconds();
    BeatSound = 1 - BeatSound;
    PlayEffect(BeatSound, 0);
  }
}
