// The engine's main-window messages delivered by the event loop: the queue
// request, the block-timer service and calls handed over by other threads.

#include "execution/engine_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

TEST(EngineMessages, BlockTimerServiceFiresMainThreadTimersAndRearms) {
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("M", true);
  std::atomic<int> fires{0};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    fires += mode == 9;
    return 0;
  };
  TCalcTimer* timer = CalcTimers().SetTimer(nullptr, block, 10, 0x42, true, false);
  // Creating it posted the re-arm request.
  ASSERT_TRUE(WaitUntil([&] { return s.Receiver.BlockTimerArmed(); }));
  ASSERT_TRUE(WaitUntil([&] { return fires.load() >= 2; }));
  CalcTimers().StopTimer(timer);
  const int fired = fires.load();
  // The next service finds no timer left and disarms; nothing fires after
  // the stop, however long that service is in coming under load.
  EXPECT_TRUE(WaitUntil([&] { return !s.Receiver.BlockTimerArmed(); }));
  EXPECT_EQ(fires.load(), fired);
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

}  // namespace
