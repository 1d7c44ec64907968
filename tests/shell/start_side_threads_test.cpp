#include "shell/start_side_threads.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

// The answer follows the processors the process may run on: one processor,
// no side threads; more, side threads.
TEST(StartSideThreads, PayOffOnlyWithMoreThanOneProcessor) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(StartSideThreadsPayOff(), CPU_COUNT(&allowed) > 1);
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_FALSE(StartSideThreadsPayOff());
  ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) > 1) {
    EXPECT_TRUE(StartSideThreadsPayOff());
  }
}

}  // namespace
