// A modal dialog asked for in a step on the calculation thread: shown by
// the main thread while the step waits, with the scheme lock free and no
// cycle calculated; a stop while it shows asks it to close, a stop before
// it shows withdraws it, and other threads get none.

#include "execution/calc_thread_modal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "execution/main_thread_calls.h"
#include "execution/run_thread.h"
#include "execution/scheme_lock.h"
#include "run_test_support.h"

namespace {

struct TLockScope {
  TLockScope() { SB_Create(); }
  ~TLockScope() { SB_Destroy(); }
};

// What the first step's dialog call answered (-1 before it returned).
std::atomic<int> gAnswer{-1};

int AnswerCode(TCalcThreadModal answer) { return static_cast<int>(answer); }

// A run whose model, in its first step, shows `show` through the
// calculation thread's hand-over (`close` asks it to end).
void StartRunShowing(TRunScope& s, std::function<void()> show, std::function<void()> close) {
  s.AddModelBlock("M", true);
  gAnswer.store(-1);
  auto first = std::make_shared<std::atomic<bool>>(true);
  TestModelBehaviour() = [first, show, close](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 2 && first->exchange(false))
      gAnswer.store(AnswerCode(ShowModalForCalcThread(show, close)));
    return 0;
  };
  StartCalculation(false);
}

TEST(CalcThreadModal, ShowsOnTheMainThreadWhileTheStepWaits) {
  TLockScope lock;
  TRunScope s;
  std::atomic<uint32_t> shownOn{0};
  int answerWhileShown = 0;
  int32_t cyclesWhileShown = -1;
  int32_t locksWhileShown = -1;
  StartRunShowing(
      s,
      [&] {
        shownOn.store(EngineThreadId());
        // The dialog's own event loop: the main thread takes the scheme,
        // and the run calculates nothing while the user answers.
        const int32_t cycles = CalcRun().CycleCount.load();
        {
          TSchemeLockHold hold(1);
          locksWhileShown = SB_ThreadHolds();
        }
        WaitUntil([] { return false; }, 100);
        cyclesWhileShown = CalcRun().CycleCount.load() - cycles;
        answerWhileShown = gAnswer.load();
      },
      [] {});
  ASSERT_TRUE(WaitUntil([] { return gAnswer.load() != -1; }));
  EXPECT_EQ(gAnswer.load(), AnswerCode(TCalcThreadModal::Shown));
  EXPECT_EQ(shownOn.load(), EngineMainThreadId());
  EXPECT_EQ(answerWhileShown, -1);  // the step waited for the dialog's end
  EXPECT_EQ(locksWhileShown, 1);
  EXPECT_EQ(cyclesWhileShown, 0);
  // The run goes on after the answer.
  const int32_t after = CalcRun().CycleCount.load();
  EXPECT_TRUE(WaitUntil([after] { return CalcRun().CycleCount.load() > after + 10; }));
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
}

TEST(CalcThreadModal, AStopWhileItShowsClosesItAndTheRunEnds) {
  TLockScope lock;
  TRunScope s;
  std::atomic<bool> closed{false};
  std::atomic<int> closeCalls{0};
  bool closedInTime = false;
  StartRunShowing(
      s,
      [&] {
        // The stop comes while the dialog is open (from another thread or
        // from an event of the dialog's loop); the dialog stays open until
        // it is asked to close.
        StopCalculation();
        closedInTime = WaitUntil([&] { return closed.load(); }, 10000);
      },
      [&] {
        ++closeCalls;
        closed.store(true);
      });
  ASSERT_TRUE(WaitUntil([] { return gAnswer.load() != -1; }, 15000));
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
  EXPECT_TRUE(closedInTime);
  EXPECT_GE(closeCalls.load(), 1);
  EXPECT_EQ(gAnswer.load(), AnswerCode(TCalcThreadModal::Shown));
  EXPECT_FALSE(RunThreadActive());
}

TEST(CalcThreadModal, AStopBeforeItShowsWithdrawsIt) {
  TLockScope lock;
  TRunScope s;
  std::atomic<bool> shown{false};
  std::atomic<bool> asked{false};
  s.AddModelBlock("M", true);
  gAnswer.store(-1);
  auto first = std::make_shared<std::atomic<bool>>(true);
  // The step's request is queued but the main thread does not run the
  // main-thread calls until the run is stopped: its wait for the thread's
  // end must not open the dialog.
  TestModelBehaviour() = [&, first](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 2 && first->exchange(false)) {
      asked.store(true);
      gAnswer.store(AnswerCode(ShowModalForCalcThread([&] { shown.store(true); }, [] {})));
    }
    return 0;
  };
  StartCalculation(false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!asked.load() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  ASSERT_TRUE(asked.load());
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
  EXPECT_FALSE(shown.load());
  EXPECT_EQ(gAnswer.load(), AnswerCode(TCalcThreadModal::Withdrawn));
}

TEST(CalcThreadModal, OtherThreadsGetNoDialog) {
  bool ran = false;
  EXPECT_EQ(ShowModalForCalcThread([&] { ran = true; }, [] {}), TCalcThreadModal::NotCalcThread);
  std::thread other([&] {
    EXPECT_EQ(ShowModalForCalcThread([&] { ran = true; }, [] {}),
              TCalcThreadModal::NotCalcThread);
  });
  other.join();
  RunMainThreadCalls();
  EXPECT_FALSE(ran);
}

}  // namespace
