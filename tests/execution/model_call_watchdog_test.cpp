// The watchdog of a run on its own: a run whose cycles stop moving while a
// model is called is reported with that block, once per arming; while no
// model is called nothing is.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/calc_run_state.h"
#include "execution/model_call_watchdog.h"
#include "scheme/macro_block.h"

namespace {

struct TReports {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::vector<std::pair<TBlock*, int32_t>> Seen;

  void Add(TBlock* block, int32_t cycles) {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Seen.emplace_back(block, cycles);
    }
    Changed.notify_all();
  }
  // Waits, bounded, until `count` reports came.
  bool WaitFor(size_t count) {
    std::unique_lock<std::mutex> lock(Mutex);
    return Changed.wait_for(lock, std::chrono::seconds(20), [&] { return Seen.size() >= count; });
  }
};

TEST(ModelCallWatchdogTest, ACallThatDoesNotComeBackIsReportedWithItsBlockOncePerArming) {
  TMacroBlock block(nullptr, "Hung", false);
  TReports reports;
  CalcRun().CycleCount.store(5);
  BFStack().PushEntry(&block, nullptr);
  {
    TModelCallWatchdog watchdog(std::chrono::milliseconds(40),
                                [&](TBlock* at, int32_t cycles) { reports.Add(at, cycles); });
    watchdog.Arm();
    ASSERT_TRUE(reports.WaitFor(1));
    // Armed again, the counter that has not moved since is a new stall.
    watchdog.Arm();
    ASSERT_TRUE(reports.WaitFor(2));
    watchdog.Disarm();
  }
  BFStack().PopEntry();
  CalcRun().CycleCount.store(0);
  ASSERT_EQ(reports.Seen.size(), 2u);
  for (const auto& [at, cycles] : reports.Seen) {
    EXPECT_EQ(at, &block);
    EXPECT_EQ(cycles, 5);
  }
}

// Armed while no model is called (the program reads or writes a scheme for
// longer than the wait), the still counter is no stall; the first call that
// then stays in progress is.
TEST(ModelCallWatchdogTest, AStretchWithoutAModelCallIsNoStall) {
  TMacroBlock block(nullptr, "Late", false);
  TReports reports;
  CalcRun().CycleCount.store(3);
  {
    TModelCallWatchdog watchdog(std::chrono::milliseconds(20),
                                [&](TBlock* at, int32_t cycles) { reports.Add(at, cycles); });
    watchdog.Arm();
    // Many waits long: a report would have come by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    {
      std::lock_guard<std::mutex> lock(reports.Mutex);
      EXPECT_TRUE(reports.Seen.empty());
    }
    BFStack().PushEntry(&block, nullptr);
    ASSERT_TRUE(reports.WaitFor(1));
    watchdog.Disarm();
  }
  BFStack().PopEntry();
  CalcRun().CycleCount.store(0);
  ASSERT_EQ(reports.Seen.size(), 1u);
  EXPECT_EQ(reports.Seen[0].first, &block);
  EXPECT_EQ(reports.Seen[0].second, 3);
}

}  // namespace
