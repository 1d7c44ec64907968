// The engine's main-window messages delivered by the event loop: the queue
// request, the block-timer service and calls handed over by other threads.

#include "execution/engine_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "execution/calc_timers.h"
#include "execution/main_thread_calls.h"
#include "execution/scheme_lock.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"
#include "run_test_support.h"

namespace {

class TCountingAction : public TSyncAction {
 public:
  explicit TCountingAction(int& runs) : runs_(runs) {}
  bool Execute(bool) override {
    ++runs_;
    return true;
  }

 private:
  int& runs_;
};

TEST(EngineMessages, QueueRequestFromAnyThreadRunsTheQueueOnTheMainThread) {
  TRunScope s;
  EXPECT_EQ(SyncActionsReceiver(), &s.Receiver);
  int runs = 0;
  SyncActions().Add(new TCountingAction(runs), false);
  std::thread poster([] { PostSyncActionsRequest(false); });
  poster.join();
  ASSERT_TRUE(WaitUntil([&] { return runs == 1; }));
  EXPECT_TRUE(SyncActions().Empty());
}

// The timers' clock, moved by the test alone.
std::atomic<uint32_t> gServiceTick{0};
uint32_t ServiceTick() { return gServiceTick.load(); }

struct TServiceClockScope {
  TServiceClockScope() {
    gServiceTick.store(1000);
    CalcTimers().TickFn = &ServiceTick;
  }
  ~TServiceClockScope() { CalcTimers().TickFn = nullptr; }
};

// The service is woken by the event loop's timer, but whether a block timer
// is due is the timers' own clock: here the test's, so that each fire comes
// when the test moves the clock, and never from how late a loaded machine
// serves the wake-ups (a wake-up before the timer is due only re-arms).
TEST(EngineMessages, BlockTimerServiceFiresMainThreadTimersAndRearms) {
  TRunScope s;
  TServiceClockScope clock;
  TDllBlock* block = s.AddModelBlock("M", true);
  std::atomic<int> fires{0};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    fires += mode == 9;
    return 0;
  };
  TCalcTimer* timer = CalcTimers().SetTimer(nullptr, block, 10, 0x42, true, false);
  // Creating it posted the re-arm request: armed for the whole period.
  ASSERT_TRUE(WaitUntil([&] { return s.Receiver.BlockTimerArmed(); }));
  EXPECT_EQ(s.Receiver.BlockTimerInterval(), 10);
  EXPECT_EQ(fires.load(), 0);
  for (int fire = 1; fire <= 2; ++fire) {
    SCOPED_TRACE(fire);
    gServiceTick += 10;
    ASSERT_TRUE(WaitUntil([&] { return fires.load() == fire; }));
    // Restarted: armed again for a whole period.
    EXPECT_TRUE(s.Receiver.BlockTimerArmed());
    EXPECT_EQ(s.Receiver.BlockTimerInterval(), 10);
  }
  CalcTimers().StopTimer(timer);
  gServiceTick += 10;
  // The next service finds no timer running and disarms; nothing fires
  // after the stop.
  EXPECT_TRUE(WaitUntil([&] { return !s.Receiver.BlockTimerArmed(); }));
  EXPECT_EQ(fires.load(), 2);
}

TEST(EngineMessages, CallsHandedToTheMainThreadRunThereWhileTheCallerWaits) {
  TRunScope s;
  std::atomic<uint32_t> ranOn{0};
  std::atomic<bool> returned{false};
  std::thread caller([&] {
    CallOnMainThread([&] { ranOn.store(EngineThreadId()); });
    returned.store(true);
  });
  ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
  caller.join();
  EXPECT_EQ(ranOn.load(), EngineMainThreadId());
}

TEST(EngineMessages, ABoundedCallLetsTheSchemeGoWhileItWaitsForTheMainThread) {
  TRunScope s;
  SB_Create();
  // The caller holds the scheme, as a model's calculation step does; the
  // main thread needs it to come to the call.
  std::atomic<int32_t> mainHolds{-1};
  std::atomic<int32_t> callerHoldsAfter{-1};
  std::atomic<int> ran{-1};
  std::thread caller([&] {
    SB_Acquire(0);
    SB_Acquire(0);
    ran.store(CallOnMainThreadWithin(
        [&] {
          TSchemeLockHold hold(0);
          mainHolds.store(SB_ThreadHolds());
        },
        5000));
    callerHoldsAfter.store(SB_ThreadHolds());
    SB_Release();
    SB_Release();
  });
  ASSERT_TRUE(WaitUntil([&] { return ran.load() >= 0; }));
  caller.join();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(mainHolds.load(), 1);  // taken, not gone on without
  EXPECT_EQ(callerHoldsAfter.load(), 2);

  // A main thread that does not come to it within the bound: the caller
  // goes on, and the call still runs when the main thread gets to it.
  std::atomic<bool> later{false};
  bool inTime = true;
  std::thread late([&] {
    inTime = CallOnMainThreadWithin([&] { later.store(true); }, 20);
  });
  late.join();
  EXPECT_FALSE(inTime);
  EXPECT_FALSE(later.load());
  ASSERT_TRUE(WaitUntil([&] { return later.load(); }));
  SB_Destroy();
}

}  // namespace
