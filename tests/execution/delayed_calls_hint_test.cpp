// The byte the pop path reads before asking the delayed-call queue: set for
// every queued call, clear once the queue ran empty, and always set for a
// runner that keeps no mark.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/delayed_calls.h"
#include "execution/fp_state.h"

namespace {

struct THintScope {
  THintScope() : Former(DelayedCallsRunner()) {
    DelayedCalls().Clear();
    InstallDelayedCallsRunner(&DelayedCalls());
  }
  ~THintScope() {
    DelayedCalls().Clear();
    InstallDelayedCallsRunner(Former);
  }
  TDelayedCallsRunner* Former;
};

TEST(DelayedCallsHint, FollowsTheQueueOfTheProgram) {
  THintScope scope;
  EXPECT_FALSE(TBFStack::DelayedCallsHinted());
  DelayedCalls().Add(std::make_unique<TDelayedCall>());
  EXPECT_TRUE(TBFStack::DelayedCallsHinted());
  EXPECT_TRUE(TBFStack::DelayedCallsWaiting());
  // A pop of the block-call stack runs the queue, which clears the mark.
  TFPState fp;
  BFStack().Push(nullptr, nullptr, fp);
  BFStack().Pop(fp);
  EXPECT_EQ(DelayedCalls().Count(), 0);
  EXPECT_FALSE(TBFStack::DelayedCallsHinted());
  DelayedCalls().Add(std::make_unique<TDelayedCall>());
  DelayedCalls().Clear();
  EXPECT_FALSE(TBFStack::DelayedCallsHinted());
}

// A runner of its own keeps no mark: the pop path asks it every time.
TEST(DelayedCallsHint, ARunnerWithoutAMarkIsAlwaysAsked) {
  struct TCountingRunner : TDelayedCallsRunner {
    bool Pending() const override {
      ++Asked;
      return Waiting;
    }
    bool Running() const override { return false; }
    void SetRunning(bool) override {}
    void Run() override {
      ++Runs;
      Waiting = false;
    }
    mutable int Asked = 0;
    bool Waiting = false;
    int Runs = 0;
  };
  THintScope scope;
  TCountingRunner runner;
  InstallDelayedCallsRunner(&runner);
  EXPECT_TRUE(TBFStack::DelayedCallsHinted());
  TFPState fp;
  BFStack().Push(nullptr, nullptr, fp);
  BFStack().Pop(fp);
  EXPECT_EQ(runner.Runs, 0);
  runner.Waiting = true;
  BFStack().Push(nullptr, nullptr, fp);
  BFStack().Pop(fp);
  EXPECT_EQ(runner.Runs, 1);
  EXPECT_GE(runner.Asked, 2);
}

// Producers race a runner that keeps emptying the queue: whenever a call is
// left in the queue, its mark is left too.
TEST(DelayedCallsHint, NoQueuedCallIsLeftWithoutTheMark) {
  THintScope scope;
  TDelayedCallsHolder& holder = DelayedCalls();
  for (int round = 0; round < 20; ++round) {
    std::atomic<bool> stop{false};
    std::thread runner([&] {
      while (!stop.load()) holder.Run();
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < 2; ++t)
      producers.emplace_back([&] {
        for (int i = 0; i < 200; ++i) holder.Add(std::make_unique<TDelayedCall>());
      });
    for (std::thread& p : producers) p.join();
    stop = true;
    runner.join();
    if (holder.Count() != 0) {
      EXPECT_TRUE(TBFStack::DelayedCallsHinted());
    }
    holder.Run();
    EXPECT_EQ(holder.Count(), 0);
    EXPECT_FALSE(TBFStack::DelayedCallsHinted());
  }
}

}  // namespace
