/*
 * Tests the runtime's seeded random numbers. RT_RandomSeed fixes the sequence, and RT_Random(max)
 * draws from 0 to max, taking one step of the sequence per call. RT_InitMisc seeds from the
 * clock's microseconds. Seed12345Nines holds the first twenty draws with max 9 after seeding
 * 12345.
 */
#include "runtime/misc/misc.h"
#include "tests/test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

static const std::vector<int32_t> Seed12345Nines = {2, 7, 6, 3, 5, 2, 3, 7, 2, 8,
                                                    1, 4, 5, 9, 0, 8, 9, 0, 6, 4};

// Each value comes from its own call, so the result is the next count steps of the sequence.
static std::vector<int32_t> Draw(int count, int32_t max) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; i++)
    values.push_back(RT_Random(max));
  return values;
}

TEST(Random, KnownSequenceRepeatsOnReseeding) {
  RT_RandomSeed(12345);
  EXPECT_EQ(Draw(20, 9), Seed12345Nines);
  // An extra draw before reseeding checks that reseeding discards the position reached.
  RT_Random(9);
  RT_RandomSeed(12345);
  EXPECT_EQ(Draw(20, 9), Seed12345Nines);
  RT_RandomSeed(12346);
  EXPECT_NE(Draw(20, 9), Seed12345Nines);
}

// Whatever max is, a call takes exactly one step: the next draw is the sequence's second.
TEST(Random, EveryCallAdvancesOneStep) {
  const struct {
    int32_t max;
    int32_t expected;
  } cases[] = {{0, 0}, {-1, INT32_MIN}, {INT32_MIN, INT32_MIN}, {9, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.max);
    RT_RandomSeed(12345);
    EXPECT_EQ(RT_Random(c.max), c.expected);
    EXPECT_EQ(RT_Random(9), Seed12345Nines[1]);
  }
}

TEST(Random, StaysWithinZeroToMax) {
  RT_RandomSeed(1);
  for (int32_t max : {0, 1, 2, 9, 639, 65535, INT32_MAX - 1, INT32_MAX}) {
    SCOPED_TRACE(max);
    int32_t highest = 0;
    for (int32_t value : Draw(20000, max)) {
      ASSERT_GE(value, 0);
      ASSERT_LE(value, max);
      highest = std::max(highest, value);
    }
    // Above 1000, twenty thousand draws need not reach the top, so only the bounds are checked.
    if (max < 1000) { // small ranges are covered to the top
      EXPECT_EQ(highest, max);
    }
  }
}

TEST(Random, ZeroAndOneEquallyOften) {
  RT_RandomSeed(777);
  int ones = 0;
  for (int32_t value : Draw(20000, 1))
    ones += value;
  // Twenty thousand draws of 0 or 1 should give about ten thousand ones; the window allows 500
  // either way.
  EXPECT_GT(ones, 9500);
  EXPECT_LT(ones, 10500);
}

// The seed is the microseconds part of the calendar clock, also before 1970.
TEST_F(TestClockTest, InitMiscSeedsFromMicroseconds) {
  // Both times have the microsecond part 12345, the second one second before zero, so each must
  // seed as 12345 does.
  for (int64_t now : {int64_t(1700000000) * 1000000 + 12345, int64_t(-1000000) + 12345}) {
    SCOPED_TRACE(now);
    clockNow = now;
    RT_InitMisc();
    EXPECT_EQ(Draw(20, 9), Seed12345Nines);
  }
}
