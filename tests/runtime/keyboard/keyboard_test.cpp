/*
 * Tests the runtime's keyboard polling by queuing SDL key events with PushKey and then reading the
 * results. RT_ExamineKeyboard takes everything queued and returns 1 only when it took something.
 * After that, RT_KeyboardPushed reports whether a key is held, and RT_KeyboardReleased reports a
 * release once. A release is only reported for a key that an earlier RT_KeyboardReleased call saw
 * held; passing -1 asks about any key. The fixture drains start-up events and pending releases, so
 * each test begins with nothing held or owed.
 */
#include "runtime/keyboard/keyboard.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "runtime/screen/screen.h"
#include "tests/test_support.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(RT_InitKeyboard(), 1) << RT_VideoError();
    RT_ExamineKeyboard();    // whatever SDL queued at start-up
    RT_KeyboardReleased(-1); // no release left over from an earlier test
  }
  void TearDown() override {
    RT_FreeKeyboards();
    RT_FreeSprites(); // shuts SDL down
  }
};

TEST_F(KeyboardTest, HeldKeyIsPushedEveryFrameAndItsReleaseReportedOnce) {
  PushKey(SDLK_ESCAPE, true);
  for (int frame = 0; frame < 3; frame++) {
    SCOPED_TRACE(::testing::Message() << "held frame " << frame);
    // Only the first examination finds the queued press and returns 1. Later frames find an empty
    // queue, yet the key stays pushed.
    EXPECT_EQ(RT_ExamineKeyboard(), frame == 0);
    EXPECT_EQ(RT_KeyboardPushed(SDLK_ESCAPE), 1);
    EXPECT_EQ(RT_KeyboardReleased(SDLK_ESCAPE), 0);
  }
  PushKey(SDLK_ESCAPE, false);
  EXPECT_EQ(RT_ExamineKeyboard(), 1);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_ESCAPE), 0);
  EXPECT_EQ(RT_KeyboardReleased(SDLK_ESCAPE), 1);
  // With the queue empty and the release already reported, neither call has anything left to give.
  EXPECT_EQ(RT_ExamineKeyboard(), 0);
  EXPECT_EQ(RT_KeyboardReleased(SDLK_ESCAPE), 0);
}

TEST_F(KeyboardTest, KeyPressedAndReleasedBetweenTwoExaminationsIsNeverSeen) {
  PushKey(SDLK_p, true);
  PushKey(SDLK_p, false);
  // Both events are taken in one examination, so they cancel: the key is never held and its
  // release is never owed.
  EXPECT_EQ(RT_ExamineKeyboard(), 1);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_p), 0);
  EXPECT_EQ(RT_KeyboardReleased(SDLK_p), 0);
  EXPECT_EQ(RT_ExamineKeyboard(), 0);
  EXPECT_EQ(RT_KeyboardReleased(SDLK_p), 0);
}

TEST_F(KeyboardTest, ReleaseIsOnlyReportedForAKeySeenHeldByAnEarlierQuery) {
  PushKey(SDLK_ESCAPE, true);
  RT_ExamineKeyboard();
  PushKey(SDLK_ESCAPE, false);
  RT_ExamineKeyboard(); // no RT_KeyboardReleased call saw it held
  EXPECT_EQ(RT_KeyboardReleased(SDLK_ESCAPE), 0);
}

// SDL 1.2 gives the arrow keys codes above 255, beyond the release table, yet RT_KeyboardPushed
// still follows them.
TEST_F(KeyboardTest, ArrowKeysAboveTheReleaseTableAreTracked) {
  PushKey(SDLK_LEFT, true);
  PushKey(SDLK_UP, true);
  RT_ExamineKeyboard();
  EXPECT_EQ(RT_KeyboardPushed(SDLK_LEFT), 1);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_UP), 1);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_RIGHT), 0);
  PushKey(SDLK_LEFT, false);
  RT_ExamineKeyboard();
  // Releasing LEFT leaves UP held, so each key's state is kept apart.
  EXPECT_EQ(RT_KeyboardPushed(SDLK_LEFT), 0);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_UP), 1);
}

TEST_F(KeyboardTest, AnyKeyFormMarksEveryHeldKeyAndClearsEveryPendingRelease) {
  PushKey(SDLK_ESCAPE, true);
  PushKey(SDLK_p, true);
  RT_ExamineKeyboard();
  // With keys held, the any-key query reports no release, but it marks both keys as seen held,
  // which the release check below relies on.
  EXPECT_EQ(RT_KeyboardReleased(-1), 0);

  PushKey(SDLK_ESCAPE, false);
  PushKey(SDLK_p, false);
  RT_ExamineKeyboard();
  // Both releases are reported as a single 1, and the pending releases are then cleared.
  EXPECT_EQ(RT_KeyboardReleased(-1), 1);
  EXPECT_EQ(RT_KeyboardReleased(-1), 0);
  EXPECT_EQ(RT_KeyboardReleased(SDLK_p), 0); // already reported by the any-key form
}

TEST_F(KeyboardTest, AnyKeyFormStopsBelowCode255) {
  PushKey(SDLK_WORLD_95, true); // code 255
  RT_ExamineKeyboard();
  EXPECT_EQ(RT_KeyboardReleased(-1), 0);
  PushKey(SDLK_WORLD_95, false);
  RT_ExamineKeyboard();
  // The any-key form only looks below code 255, so this release is never reported.
  EXPECT_EQ(RT_KeyboardReleased(-1), 0);
}

TEST_F(KeyboardTest, QuitRequestIsTakenAndIgnored) {
  PushKey(SDLK_SPACE, true);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 0);
  EXPECT_EQ(RT_ExamineKeyboard(), 1);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_SPACE), 1);
  EXPECT_EQ(SDL_PollEvent(nullptr), 0); // the queue is empty: the quit request is gone
  EXPECT_EQ(RT_ExamineKeyboard(), 0);
  // SPACE stays pushed: taking the quit event left the held state alone.
  EXPECT_EQ(RT_KeyboardPushed(SDLK_SPACE), 1);
}

TEST_F(KeyboardTest, InitClearsHeldKeys) {
  PushKey(SDLK_RETURN, true);
  RT_ExamineKeyboard();
  ASSERT_EQ(RT_KeyboardPushed(SDLK_RETURN), 1);
  // Re-initialising clears held keys without any release event being queued.
  EXPECT_EQ(RT_InitKeyboard(), 1);
  EXPECT_EQ(RT_KeyboardPushed(SDLK_RETURN), 0);
}

} // namespace
