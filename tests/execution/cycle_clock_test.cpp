// The loops' clock: how often it reads the time as cycles get faster or
// turn slow all at once.

#include "execution/cycle_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/file_time.h"

namespace {

// Counts the cycles until the clock reads the time; gives up after `most`.
int CyclesUntilRead(TCycleClock& clock, int most) {
  for (int i = 1; i <= most; ++i)
    if (clock.CycleDone()) return i;
  return -1;
}

// Empty cycles: the count between two reads grows far beyond one.
TEST(CycleClock, FastCyclesReadTheTimeRarely) {
  TCycleClock clock;
  int most = 0;
  for (int i = 0; i < 40; ++i) most = std::max(most, CyclesUntilRead(clock, 1 << 20));
  EXPECT_GT(most, 64);
}

// A cycle that takes long after many fast ones is followed by a read at
// once, and slow cycles then read every cycle; the tick is the tick count.
TEST(CycleClock, ACycleThatTurnsSlowIsFollowedByARead) {
  TCycleClock clock;
  for (int i = 0; i < 40; ++i) CyclesUntilRead(clock, 1 << 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  EXPECT_TRUE(clock.CycleDone());
  const uint32_t tick = TickCount32();
  EXPECT_LE(tick - clock.Tick(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(clock.CycleDone());
}

// The processor is given up at most once per yield period.
TEST(CycleClock, YieldsByElapsedTime) {
  TCycleClock clock;
  EXPECT_FALSE(clock.YieldWhenDue());
  std::this_thread::sleep_for(std::chrono::nanoseconds(kCycleYieldPeriodNs) +
                              std::chrono::milliseconds(1));
  clock.Read();
  EXPECT_TRUE(clock.YieldWhenDue());
  EXPECT_FALSE(clock.YieldWhenDue());
}

}  // namespace
