// What the game's tests share: a working directory of their own, a clock they
// move by hand, and keys arriving through SDL's event queue as a player's would.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/misc/clock.h"
#include "tests/scratch_dir.h"

// The clock behind every reading of time in the runtime during a test, in
// microseconds since the Unix epoch, moved by the test. A wait of the runtime's
// (RT_Delay, a paced flip, a pause looking at the keys again) is noted in
// clockWaits, moves the clock to the wait's end at once, then runs whileWaiting:
// the test acts on its own thread while the game waits, as a player would meanwhile.
inline int64_t clockNow = 0;
inline std::vector<int64_t> clockWaits; // where each wait was to end, rounded up
inline std::function<void()> whileWaiting;

inline int64_t TestClockNow() {
  return clockNow * 1000;
}
inline void TestClockSleepUntil(int64_t due) {
  const int64_t end = (due + 999) / 1000;
  clockWaits.push_back(end);
  clockNow = std::max(clockNow, end);
  if (whileWaiting)
    whileWaiting();
}
// For misc::SetClockSource.
inline const misc::ClockSource TestClock{TestClockNow, TestClockSleepUntil};

// A test on the test clock, which starts at 0 with no wait noted.
class TestClockTest : public testing::Test {
protected:
  void SetUp() override {
    clockNow = 0;
    clockWaits.clear();
    misc::SetClockSource(&TestClock);
  }
  void TearDown() override { misc::SetClockSource(nullptr); }
};

// A key goes down or up; the game sees it at its next examination of the keyboard.
inline void PushKey(SDLKey key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.type = event.type;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
}
