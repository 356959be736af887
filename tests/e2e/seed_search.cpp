// The start of the end-to-end games: a seed, and the frame on which Return starts
// the game (the seed shim holds it back until then), whose first wave keeps every
// rock off the ship's column for a given number of frames. A ship that flies with
// its nose up, and only turns after its last thrust, stays on x = 320 whenever and
// however long its keys are held, so the scripted games keep it, and its shots go
// up the same column and hit nothing.
//
//   seed_search find START_FRAME        the seeds 0 to 999999, best last: a quick
//                                       pass over the draws and the rocks' drift
//   seed_search check SEED START_FRAME FRAMES
//                                       the whole game, frame by frame: start-up
//                                       seeded as the shim seeds it, Return on the
//                                       frame after START_FRAME, then Up held from
//                                       the first frame of play for FRAMES frames
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game/game.h"
#include "game/keys.h"
#include "game/waves.h"
#include "game/world.h"
#include "runtime/lists/lists.h"
#include "runtime/misc/clock.h"
#include "runtime/misc/misc.h"
#include "tests/scratch_dir.h"

namespace {

constexpr float ColumnLeft = 300, ColumnRight = 340; // the ship's corners at 314 and 326, and room
constexpr int32_t AttractDraws = 1;                  // the saucer's chance, on every frame
constexpr int64_t FrameNanoseconds = 13'333'333;     // 1/75 s
constexpr int64_t StartSecond = 1'800'000'000;
constexpr int32_t Seeds = 1'000'000; // the microseconds part of a clock reading

int64_t Now = 0;
int64_t ClockNow() {
  return Now;
}
const misc::ClockSource Clock{ClockNow, nullptr};

bool OnColumn(const Rock &rock) {
  return rock.X < ColumnRight && rock.X + static_cast<float>(rock.Width) > ColumnLeft;
}

// Frames until the rock's box first reaches the column, at most limit: its drift
// and wrap as the rocks' pass moves it.
int32_t FramesOffColumn(Rock rock, int32_t limit) {
  for (int32_t frame = 0; frame < limit; frame++) {
    if (OnColumn(rock))
      return frame;
    rock.X -= rock.DX;
    if (rock.X < static_cast<float>(-rock.Width))
      rock.X = 640;
    if (rock.X > 640)
      rock.X = static_cast<float>(-rock.Width);
  }
  return limit;
}

// The first wave of a game started on the frame after startFrame, after a start-up
// seeded with seed, and how long all its rocks keep off the column.
int32_t FramesClear(uint32_t seed, int32_t startFrame, int32_t limit) {
  RT_RandomSeed(seed);
  BeginWave(1, 4); // start-up's backdrop
  for (int32_t i = 0; i < startFrame * AttractDraws; i++)
    RT_Random(200);
  BeginWave(1, 4); // the new game's
  int32_t clear = limit;
  RT_ResetList(Rocks);
  while (clear > 0 && RT_NextElement(Rocks) != nullptr)
    clear = std::min(clear, FramesOffColumn(*RT_CurrentRecord<Rock>(Rocks), clear));
  return clear;
}

// The game started headless, seeded as the shim seeds it, in a folder of its own
// for its settings file; its exit on the way out.
class Game {
public:
  explicit Game(uint32_t seed) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Now = (StartSecond * 1'000'000 + seed) * 1000;
    misc::SetClockSource(&Clock);
    if (GameStartUp() != 0) {
      std::fprintf(stderr, "seed_search: the game did not start\n");
      std::exit(1);
    }
  }
  ~Game() { GameExit(); }
  Game(const Game &) = delete;
  Game &operator=(const Game &) = delete;

private:
  ScratchDir scratch_;
};

int Find(int32_t startFrame) {
  const Game game(0); // for the world's lists
  constexpr int32_t Limit = 75 * 600, Best = 10;
  std::multimap<int32_t, uint32_t> best;
  for (uint32_t seed = 0; seed < Seeds; seed++) {
    best.emplace(FramesClear(seed, startFrame, Limit), seed);
    if (best.size() > Best)
      best.erase(best.begin());
  }
  for (const auto &[frames, seed] : best)
    std::printf("seed %u: the rocks keep off the column for %d frames\n", seed, frames);
  return 0;
}

void PushKey(int32_t key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = static_cast<SDLKey>(key);
  if (SDL_PushEvent(&event) != 0) {
    std::fprintf(stderr, "seed_search: cannot push a key: %s\n", SDL_GetError());
    std::exit(1);
  }
}

void Frame() {
  GameWorkFrame();
  Now += FrameNanoseconds;
}

// The failure, or empty.
std::string PlayedClear(int32_t startFrame, int32_t frames) {
  for (int32_t i = 0; i < startFrame; i++)
    Frame();
  PushKey(KeyReturn, true);
  Frame();
  PushKey(KeyReturn, false);
  if (GameState != StateGetReady)
    return "Return did not start a game";
  bool thrusting = false;
  for (int32_t frame = 1; frame <= frames; frame++) {
    if (!thrusting && GameState == StatePlaying) {
      PushKey(KeyUp, true);
      thrusting = true;
    }
    Frame();
    RT_ResetList(Rocks);
    while (RT_NextElement(Rocks) != nullptr)
      if (OnColumn(*RT_CurrentRecord<Rock>(Rocks)))
        return "a rock on the column on frame " + std::to_string(frame);
    if (Lives != 3 || ShipX != 320)
      return "the ship left the column or was lost on frame " + std::to_string(frame);
  }
  if (ShipDY <= 0)
    return "the ship never flew";
  return {};
}

int Check(uint32_t seed, int32_t startFrame, int32_t frames) {
  std::string failure;
  {
    const Game game(seed);
    failure = PlayedClear(startFrame, frames);
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "seed %u, Return after frame %d: %s\n", seed, startFrame, failure.c_str());
    return 1;
  }
  std::printf("seed %u, Return after frame %d: the rocks keep off the column and the ship flies "
              "up it for %d frames\n",
              seed, startFrame, frames);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "find" && argc == 3)
    return Find(std::atoi(argv[2]));
  if (mode == "check" && argc == 5)
    return Check(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]),
                 std::atoi(argv[4]));
  std::fprintf(stderr, "usage: seed_search find START_FRAME\n"
                       "       seed_search check SEED START_FRAME FRAMES\n");
  return 2;
}
