// Calculation timers: firing by kind and after-fire action, deletion and
// restart from inside the owner's call, the next due time with 32-bit tick
// wrap-around, main-thread timers, and adaptive refresh.

#include "execution/calc_timers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <vector>

#include "engine_test_support.h"
#include "execution/calc_run_state.h"
#include "execution/model_block.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"
#include "scheme/macro_block.h"

namespace {

// The clock of these tests: a set reads it through TickFn, so time moves only where a test moves
// it and due times can be checked to the tick.
uint32_t gFakeTick = 0;
uint32_t FakeTick() { return gFakeTick; }

// The set is declared last and so destroyed first, while the block that owns its timers still
// exists. Tests that add timers to the program-wide CalcTimers() get no such cleanup from this
// scope.
struct TTimerScope {
  TTimerScope() {
    gFakeTick = 1000;
    set.TickFn = &FakeTick;
    AttachTestModel(*block);
  }
  TEngineTestScope engine;
  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = new TDllBlock(&root, "M");
  TCalcTimerSet set;
};

TEST(CalcTimers, AfterFireActionsRestartStopOrDelete) {
  struct {
    int32_t options;
    // The 35 polls end at 350 ms, so a restarting 100 ms timer fires at 100, 200 and 300.
    int fires;            // over 350 ms of polling every 10 ms
    bool runningAfter;
    bool stillInSet;
  } const cases[] = {
      {0x22, 3, true, true},   // restart: about every 100 ms
      {0x21, 1, false, true},  // stop after the first
      {0x20, 1, false, false}, // delete after the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    TTimerScope s;
    int fires = 0;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
      if (mode == 9) ++fires;
      return 0;
    };
    // The last two arguments are whether the timer starts running at once and whether it is a
    // window timer.
    TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 100, c.options, true, false);
    for (int i = 0; i < 35; ++i) {
      gFakeTick += 10;
      s.set.Poll(false, nullptr);
    }
    EXPECT_EQ(fires, c.fires);
    EXPECT_EQ(s.set.Contains(timer), c.stillInSet);
    // A deleted timer leaves a dangling pointer: Contains may be asked about its address, but
    // Running may be read only while the timer is in the set.
    if (c.stillInSet) {
      EXPECT_EQ(timer->Running != 0, c.runningAfter);
    }
    EXPECT_EQ(s.set.RunningCount(), c.runningAfter ? 1 : 0);
  }
}

// Deletion from inside the call is deferred: the timer stays in the set until the owner returns,
// then goes, even though its options (0x22) would restart it.
TEST(CalcTimers, OwnerDeletingItsTimerInTheCallDeletesItAfterTheCall) {
  TTimerScope s;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 50, 0x22, true, false);
  bool inSetDuringCall = false;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode != 9) return 0;
    EXPECT_EQ(record, timer);
    s.set.DeleteTimer(timer, s.block);
    inSetDuringCall = s.set.Contains(timer);
    return 0;
  };
  gFakeTick += 50;
  s.set.Poll(false, nullptr);
  EXPECT_TRUE(inSetDuringCall);
  EXPECT_FALSE(s.set.Contains(timer));
  EXPECT_EQ(s.set.RunningCount(), 0);
}

// A restart made by the owner during the call wins over the stop that option 0x21 would otherwise
// apply after firing.
TEST(CalcTimers, RestartInsideTheCallKeepsAStopAfterFiringTimerRunning) {
  TTimerScope s;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 50, 0x21, true, false);
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 9) s.set.RestartTimer(timer, 0);
    return 0;
  };
  gFakeTick += 50;
  s.set.Poll(false, nullptr);
  EXPECT_EQ(timer->Running, 1);
  EXPECT_EQ(s.set.RunningCount(), 1);
}

// A restart with period 0 does not begin a fresh wait. The 500 ms since creation still count
// against the 100 ms period, so the next poll fires with no further tick.
TEST(CalcTimers, RestartWithZeroPeriodOnAnOverdueStoppedTimerFiresAtOnce) {
  TTimerScope s;
  int fires = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    fires += mode == 9;
    return 0;
  };
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 100, 0x22, false, false);
  gFakeTick += 500;
  s.set.Poll(false, nullptr);
  EXPECT_EQ(fires, 0);
  s.set.RestartTimer(timer, 0);
  s.set.Poll(false, nullptr);
  EXPECT_EQ(fires, 1);
}

TEST(CalcTimers, NextDueTimeWrapsAroundThe32BitTick) {
  TTimerScope s;
  // Due time is 0xFFFFFFF0 + 0x20, which wraps to 0x10 in 32 bits.
  gFakeTick = 0xFFFFFFF0u;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 0x20, 0x22, true, false);
  uint32_t next = 0;
  ASSERT_TRUE(s.set.Poll(false, &next));
  EXPECT_EQ(next, 0x10u);
  int fires = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    fires += mode == 9;
    return 0;
  };
  // Elapsed time is the wrapped difference: 0x0F - 0xFFFFFFF0 = 0x1F, one short of the period, and
  // one tick later it is 0x20. Comparing the tick with the due time directly would fail here,
  // because 0xFFFFFFF0 is already greater than 0x10.
  gFakeTick = 0x0F;
  s.set.Poll(false, nullptr);
  EXPECT_EQ(fires, 0);
  gFakeTick = 0x10;
  s.set.Poll(false, nullptr);
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(timer->Start, 0x10u);
}

TEST(CalcTimers, NextDueIsTheSmallestRemainingTimeOfRunningTimers) {
  TTimerScope s;
  s.set.SetTimer(nullptr, s.block, 300, 0x22, true, false);
  s.set.SetTimer(nullptr, s.block, 40, 0x22, true, false);
  // If this one counted, the next due time would be 1010 instead of 1040.
  s.set.SetTimer(nullptr, s.block, 10, 0x22, false, false);  // stopped: does not count
  uint32_t next = 0;
  ASSERT_TRUE(s.set.Poll(false, &next));
  EXPECT_EQ(next, gFakeTick + 40);
  TCalcTimerSet empty;
  // With no running timer Poll returns false, so the caller has no due time to wait for.
  EXPECT_FALSE(empty.Poll(false, &next));
}

TEST(CalcTimers, KindsDispatchByThread) {
  TTimerScope s;
  // With cycle starts off, the 1 read from the block's first variable comes from the timer.
  s.block->SetStartsEveryCycle(false);
  s.set.SetTimer(nullptr, s.block, 10, 0x12, true, false);  // start request
  gFakeTick += 10;
  s.set.Poll(false, nullptr);
  EXPECT_EQ(s.block->VarValues()[0], 1);

  // A refresh timer off the main thread is queued once, de-duplicated.
  TCalcTimer* refresh = s.set.SetTimer(nullptr, s.block, 10, 0x32, true, false);
  // A refresh timer is also registered with its owner block. The list exists only while it has
  // entries, hence the null check after the deletion below.
  ASSERT_NE(s.block->SideView().RefreshTimers, nullptr);
  EXPECT_EQ(s.block->SideView().RefreshTimers->size(), 1u);
  gFakeTick += 10;
  s.set.Poll(false, nullptr);
  gFakeTick += 10;
  s.set.Poll(false, nullptr);
  // Two firings with the queue not drained in between leave one entry.
  EXPECT_EQ(SyncActions().Count(), 1);
  // Deleting the timer invalidates the queued refresh and unregisters it.
  s.set.DeleteTimer(refresh, s.block);
  EXPECT_EQ(s.block->SideView().RefreshTimers, nullptr);
  SyncActions().Clear();
}

TEST(CalcTimers, MainThreadKindIsLeftToTheBlockTimerServiceAndRearmsIt) {
  TTimerScope s;
  // Stands in for the receiver of the posted user messages and records their numbers in order.
  struct TCatcher : QObject {
    bool event(QEvent* e) override {
      numbers.push_back(UserMessageNumber(e));
      return true;
    }
    std::vector<int32_t> numbers;
  } catcher;
  SetSyncActionsReceiver(&catcher);
  int fires = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    fires += mode == 9;
    return 0;
  };
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 30, 0x42, true, false);
  s.set.StopTimer(timer);
  s.set.RestartTimer(timer, 0);   // no period: nothing posted
  s.set.RestartTimer(timer, 20);  // with a period: posted again
  // Posted events wait in Qt's queue, so they must be delivered before the numbers are compared
  // and while the catcher is still the receiver.
  QCoreApplication::sendPostedEvents(&catcher);
  SetSyncActionsReceiver(nullptr);
  // One message comes from SetTimer and one from the restart with 20.
  EXPECT_EQ(catcher.numbers, (std::vector<int32_t>{kUserMsgBlockTimers, kUserMsgBlockTimers}));
  gFakeTick += 100;
  // Neither form of Poll fires this kind, though it is long overdue; only PollMainThread does.
  s.set.Poll(false, nullptr);
  s.set.Poll(true, nullptr);
  EXPECT_EQ(fires, 0);
  uint32_t nextMs = 0;
  EXPECT_TRUE(s.set.PollMainThread(&nextMs));
  EXPECT_EQ(fires, 1);
  // Unlike the absolute tick that Poll gives, this is a remaining time: the full new period, as
  // the timer has just fired.
  EXPECT_EQ(nextMs, 20u);
}

TEST(CalcTimers, OwnerTimersGoWithTheOwnerButWindowTimersOnlyWhenForced) {
  TTimerScope s;
  TCalcTimer* model = s.set.SetTimer(nullptr, s.block, 10, 0x22, true, false);
  TCalcTimer* window = s.set.SetTimer(nullptr, s.block, 10, 0x32, true, true);
  s.set.DeleteOwnerTimers(s.block, false);
  EXPECT_FALSE(s.set.Contains(model));
  EXPECT_TRUE(s.set.Contains(window));
  s.set.DeleteOwnerTimers(s.block, true);
  EXPECT_FALSE(s.set.Contains(window));
  EXPECT_EQ(s.set.RunningCount(), 0);
}

TEST(CalcTimers, DescribeJoinsTheOptionWordAgainAndChecksTheRecordSize) {
  TTimerScope s;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 70, 0x1231, true, false);
  TTimerDescriptionRecord record;
  // The caller must state the record's size before the call, as Describe fills the record only if
  // that size is large enough.
  record.servSize = sizeof record;
  EXPECT_EQ(s.set.Describe(timer, &record), 1);
  EXPECT_EQ(record.Delay, 70u);
  EXPECT_EQ(record.On, 1);
  EXPECT_EQ(record.Mode, 0x1231);
  EXPECT_EQ(record.StartTime, gFakeTick);
  TTimerDescriptionRecord small;
  small.servSize = 8;
  // A record that is too small still returns 1 for a known timer but is left unfilled; 0 means the
  // timer is not in the set.
  EXPECT_EQ(s.set.Describe(timer, &small), 1);
  EXPECT_EQ(small.Delay, 0u);
  EXPECT_EQ(s.set.Describe(reinterpret_cast<TCalcTimer*>(&small), &record), 0);
}

// The worked example: limits 50/30, 2000 ms elapsed.
TEST(AdaptiveRefresh, SlowsAboveTheUpperLimitAndRecoversBelowTheLower) {
  TTimerScope s;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 100, 0x32, true, false);
  // Option 0x132 keeps this timer out of the adjustment, although its measured time is the same.
  TCalcTimer* fixed = s.set.SetTimer(nullptr, s.block, 100, 0x132, true, false);
  timer->AverageTime = 30;
  fixed->AverageTime = 30;
  double excess = 0, estimate = 0;
  // Refreshing took 1200 ms against an allowed 800, an excess of 400. The estimate of 600 matches
  // the adjustable timer alone: 2000 / 100 = 20 refreshes of 30 ms each.
  s.set.AdjustRefresh(800, 2000, 1200, &excess, &estimate);
  EXPECT_EQ(excess, 400);
  EXPECT_EQ(estimate, 600);
  EXPECT_EQ(timer->Period, 500u);
  EXPECT_EQ(fixed->Period, 100u);
  EXPECT_FALSE(s.set.AllNominal());
  s.set.AdjustRefresh(800, 2000, 400);
  EXPECT_EQ(timer->Period, 100u);
  EXPECT_TRUE(s.set.AllNominal());
}

// AverageTime is never set here, so there is nothing to base a slowdown on: even with the load
// above the limit, the period returns to 100.
TEST(AdaptiveRefresh, UnmeasuredLoadPutsPeriodsBackToNominal) {
  TTimerScope s;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 100, 0x32, true, false);
  timer->Period = 700;  // slowed earlier, no measurement since
  s.set.AdjustRefresh(800, 2000, 1200);
  EXPECT_EQ(timer->Period, 100u);
}

// The first measurement is taken as it is; later ones move the average by a hundredth of the
// difference: 10 + (20 - 10) / 100 = 10.1.
TEST(AdaptiveRefresh, SmoothedDurationOfTheWindowRefresh) {
  TTimerScope s;
  TCalcTimer* timer = s.set.SetTimer(nullptr, s.block, 100, 0x32, true, false);
  double delay = 10;
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void* record) {
    static_cast<ZPX_WINREFRESHDATA*>(record)->Delay = delay;
    return 0;
  };
  s.block->CallWinRefresh(false, timer, false);
  EXPECT_DOUBLE_EQ(timer->AverageTime, 10.0);
  delay = 20;
  s.block->CallWinRefresh(false, timer, false);
  EXPECT_DOUBLE_EQ(timer->AverageTime, 10.1);
}

// The check over the program's set: loads 60 % slow, 40 % keep, 20 %
// speed up, and nothing before the check interval.
TEST(AdaptiveRefresh, CheckComparesTheLoadWithTheLimits) {
  TTimerScope s;
  // CheckAdaptiveRefresh works on the program's set, so the timer goes there and not into the
  // scope's set. The time is passed in as an argument.
  TCalcTimer* timer = CalcTimers().SetTimer(nullptr, s.block, 100, 0x32, true, false);
  timer->AverageTime = 30;
  TCalcRunState& run = CalcRun();
  run.TargetRefreshFraction = 0.4;
  bool nominal = true;
  uint32_t last = 0;
  // Each load is refresh time over the time since the last check. The first step does not check
  // and leaves `last` at 0, so the second measures 1200 / 2000 = 60 %. At 40 % the slowed period
  // of 500 is kept, not reset.
  struct {
    uint32_t now;
    double refresh;
    uint32_t period;
    bool nominal;
  } const steps[] = {
      {1000, 900, 100, true},    // not past the interval: no check
      {2000, 1200, 500, false},  // 60 %: slower
      {4000, 800, 500, false},   // 40 %: between the limits
      {6000, 400, 100, true},    // 20 %: back to nominal
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.now);
    run.RefreshSinceCheck.store(step.refresh);
    CheckAdaptiveRefresh(step.now, last, nominal);
    EXPECT_EQ(timer->Period, step.period);
    EXPECT_EQ(nominal, step.nominal);
  }
  EXPECT_EQ(last, 6000u);
  // The program's set outlives this test, so its timer must go before the scope destroys the owner
  // block.
  CalcTimers().Clear();
}

}  // namespace
