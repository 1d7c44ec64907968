#include "shell/auto_save_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

// The first change takes the time once; every clearing asks for the
// auto-save timer to be brought up to date.
TEST(AutoSaveClock, TheFirstChangeTakesTheTimeOnceAndClearingAlwaysUpdatesTheTimer) {
  uint32_t now = 100;
  TAutoSaveClock clock;
  clock.SetTickSource([&now] { return now; });
  EXPECT_TRUE(clock.SetModified(true));
  EXPECT_EQ(clock.FirstChangeTick(), 100u);
  now = 250;
  EXPECT_FALSE(clock.SetModified(true));
  EXPECT_EQ(clock.FirstChangeTick(), 100u);
  EXPECT_TRUE(clock.SetModified(false));
  EXPECT_TRUE(clock.SetModified(false));
  EXPECT_FALSE(clock.Modified());
  now = 400;
  EXPECT_TRUE(clock.SetModified(true));
  EXPECT_EQ(clock.FirstChangeTick(), 400u);
}
