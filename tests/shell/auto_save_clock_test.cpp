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

// A timer tick stands for the moment it was due: the one at about a minute
// after the first change saves even when it is seen a few milliseconds
// short of it (the counter's whole milliseconds, a timer's rounding). The
// check made when the timer is armed keeps the strict rule, and a tick
// well before the minute does not save.
TEST(AutoSaveClock, TheTimerTickAtTheIntervalSavesThoughSeenALittleEarly) {
  struct Case {
    uint32_t after;
    bool timerTick;
    bool due;
  };
  const Case cases[] = {
      {60000, true, true},  {59999, true, true},  {59995, true, true},
      {59501, true, true},  {59500, true, false}, {30000, true, false},
      {60000, false, false}, {60001, false, true}, {59999, false, false},
  };
  for (uint32_t start : {1000u, 0xFFFFFFFFu - 30000u}) {  // the second wraps
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << start << " +" << c.after << " tick " << c.timerTick);
      uint32_t now = start;
      TAutoSaveClock clock;
      clock.SetTickSource([&now] { return now; });
      clock.SetModified(true);
      now = start + c.after;
      EXPECT_EQ(clock.SaveDue(1, false, c.timerTick), c.due);
      EXPECT_FALSE(clock.SaveDue(1, true, c.timerTick));  // never while calculating
    }
  }
}
