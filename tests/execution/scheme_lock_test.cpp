// The scheme lock: nested holds, other threads, the temporary release of
// the main thread's holds, the debug-log lines and unbalanced releases.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine_test_support.h"
#include "execution/delayed_calls_runner.h"
#include "execution/scheme_lock.h"
#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"

namespace {

class TSchemeLockTest : public ::testing::Test {
 protected:
  void SetUp() override { SB_Create(); }
  void TearDown() override {
    SB_SetWakeEvent(nullptr);
    SB_Destroy();
  }
  TEngineTestScope scope_;
};

class TCountingWakeEvent : public TCalcWakeEvent {
 public:
  void Set() override { ++Sets; }
  std::atomic<int> Sets{0};
};

class TFakeDelayedCalls : public TDelayedCallsRunner {
 public:
  bool Pending() const override { return PendingCalls; }
  bool Running() const override { return RunningMark; }
  void SetRunning(bool running) override { RunningMark = running; }
  void Run() override { ++Runs; }
  bool PendingCalls = false;
  bool RunningMark = false;
  int Runs = 0;
};

TFakeDelayedCalls* gFakeDelayedCalls = nullptr;

std::atomic<int> gUnlockCallbackCalls{0};
int32_t CountingCallback(intptr_t data) {
  ++gUnlockCallbackCalls;
  return int32_t(data) * 2;
}

}  // namespace

TEST_F(TSchemeLockTest, NestedHoldsKeepAnotherThreadOutUntilTheLastRelease) {
  SB_Acquire(1);
  SB_Acquire(2);
  SB_Acquire(3);
  EXPECT_EQ(SB_LockCount(), 3);
  EXPECT_EQ(SB_LockerThreadId(), EngineThreadId());
  std::atomic<bool> entered{false};
  std::atomic<bool> canAcquire{true};
  std::atomic<bool> asked{false};
  std::thread other([&] {
    canAcquire = SB_CanAcquireNow();
    asked = true;
    SB_Acquire(4);
    entered = true;
    SB_Release();
  });
  // The other thread asks while all three holds are still there, however
  // late it is scheduled.
  while (!asked.load()) std::this_thread::yield();
  SB_Release();
  SB_Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered.load());
  SB_Release();
  other.join();
  EXPECT_TRUE(entered.load());
  EXPECT_FALSE(canAcquire.load());
  EXPECT_EQ(SB_LockCount(), 0);
  EXPECT_TRUE(SB_CanAcquireNow());
}

TEST_F(TSchemeLockTest, UnlockAndCallRunsOnlyOnTheMainThread) {
  gUnlockCallbackCalls = 0;
  int32_t result = 0;
  int32_t fromOther = -1;
  std::thread([&] { fromOther = SB_UnlockAndCall(&CountingCallback, 1, &result); }).join();
  EXPECT_EQ(fromOther, 0);
  EXPECT_EQ(SB_UnlockAndCall(nullptr, 1, &result), 0);
  EXPECT_EQ(gUnlockCallbackCalls.load(), 0);

  EXPECT_EQ(SB_UnlockAndCall(&CountingCallback, 21, &result), 1);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(gUnlockCallbackCalls.load(), 1);
  EXPECT_EQ(SB_LockCount(), 0);
}

TEST_F(TSchemeLockTest, UnlockAndCallLetsAnotherThreadInAndTakesTheHoldsBack) {
  for (const bool callbackThrows : {false, true}) {
    SCOPED_TRACE(callbackThrows);
    SB_Acquire(10);
    SB_Acquire(11);
    static std::atomic<bool> gOtherRan;
    static std::atomic<bool> gThrow;
    gOtherRan = false;
    gThrow = callbackThrows;
    auto callback = [](intptr_t) -> int32_t {
      std::thread other([] {
        SB_Acquire(12);
        gOtherRan = true;
        SB_Release();
      });
      other.join();
      if (gThrow) throw std::runtime_error("callback");
      return 5;
    };
    int32_t result = 0;
    if (callbackThrows) {
      EXPECT_THROW(SB_UnlockAndCall(callback, 0, &result), std::runtime_error);
    } else {
      EXPECT_EQ(SB_UnlockAndCall(callback, 0, &result), 1);
      EXPECT_EQ(result, 5);
    }
    EXPECT_TRUE(gOtherRan.load());
    EXPECT_EQ(SB_LockCount(), 2);
    EXPECT_EQ(SB_LockerThreadId(), EngineMainThreadId());
    SB_Release();
    SB_Release();
  }
}

TEST_F(TSchemeLockTest, UnlockAndCallKeepsTheDelayedCallsMarkAndAsksForPendingCalls) {
  TFakeDelayedCalls calls;
  gFakeDelayedCalls = &calls;
  const TInstallScope installedRunner(InstallDelayedCallsRunner, &calls);
  calls.RunningMark = true;
  SB_Acquire(10);
  auto callback = [](intptr_t) -> int32_t {
    gFakeDelayedCalls->RunningMark = false;
    gFakeDelayedCalls->PendingCalls = true;
    return 0;
  };
  EXPECT_EQ(SB_UnlockAndCall(callback, 0, nullptr), 1);
  SB_Release();
  EXPECT_TRUE(calls.RunningMark);
  EXPECT_EQ(scope_.Host.DelayedCallRequests, 1);
  EXPECT_EQ(calls.Runs, 0);
}

TEST_F(TSchemeLockTest, ReleasesByAThreadThatHoldsNothingChangeNothing) {
  SB_Release();
  EXPECT_EQ(SB_LockCount(), 0);
  SB_Acquire(26);
  std::thread([] { SB_Release(); }).join();
  EXPECT_EQ(SB_LockCount(), 1);
  SB_Release();
  SB_Release();
  EXPECT_EQ(SB_LockCount(), 0);
  // The lock still works for everybody.
  std::thread([] {
    SB_Acquire(27);
    SB_Release();
  }).join();
  EXPECT_EQ(SB_LockCount(), 0);
}

TEST_F(TSchemeLockTest, ReleaseWakesTheCalculationUnlessToldNot) {
  TCountingWakeEvent wake;
  SB_Release();  // no event yet, nothing held: nothing happens
  SB_SetWakeEvent(&wake);
  SB_Acquire(31);
  SB_ReleaseNoWakeUp();
  EXPECT_EQ(wake.Sets.load(), 0);
  SB_Acquire(31);
  SB_Release();
  EXPECT_EQ(wake.Sets.load(), 1);
}

TEST_F(TSchemeLockTest, WithoutALockEveryOperationIsHarmless) {
  SB_Destroy();
  SB_Acquire(1);
  EXPECT_EQ(SB_LockCount(), 0);
  SB_Release();
  gUnlockCallbackCalls = 0;
  EXPECT_EQ(SB_UnlockAndCall(&CountingCallback, 1, nullptr), 1);
  EXPECT_EQ(gUnlockCallbackCalls.load(), 1);
}

TEST_F(TSchemeLockTest, DebugLevelAboveOneHundredLogsEveryOperation) {
  QTemporaryDir dir;
  DebugLogSetFile(dir.filePath("lock.log"));
  const int32_t oldLevel = LogLevel.load();
  for (const int32_t level : {100, 101}) {
    DebugLogClear();
    LogLevel = level;
    SB_Acquire(26);
    SB_Release();
    LogLevel = oldLevel;
    QFile file(dir.filePath("lock.log"));
    const QString text =
        file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (level == 100) {
      EXPECT_TRUE(text.isEmpty());
      continue;
    }
    const QString id = QString::number(EngineThreadId());
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "SB_Acquire(26): LockCount=0, GetCurrentThreadId=" + id +
                            ", LockerThreadId=" + QString::number(SB_LockerThreadId()));
    EXPECT_EQ(lines[1],
              "SB_Release: LockCount=1, GetCurrentThreadId=" + id + ", LockerThreadId=" + id);
  }
  DebugLogSetFile(QString());
}

// Several threads take the lock (nested up to three deep) and release it,
// while others release without holding anything, as models unlocking once
// too often do. Nobody's hold is ever taken away: the work inside stays
// exclusive, every thread finishes, and the lock is free at the end. (Run
// under ThreadSanitizer by scripts/sanitize.sh.)
TEST_F(TSchemeLockTest, StressOfTakersAndStrayReleasesKeepsTheLockSound) {
  constexpr int kTakers = 5;
  constexpr int kStrays = 3;
  constexpr int kRounds = 20000;
  std::atomic<int> inside{0};
  std::atomic<bool> overlap{false};
  std::atomic<bool> stop{false};
  int64_t shared = 0;  // touched only under the lock
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kTakers; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        const int depth = 1 + (i + t) % 3;
        for (int d = 0; d < depth; ++d) SB_Acquire(40 + d);
        if (inside.fetch_add(1) != 0) overlap = true;
        ++shared;
        if (SB_ThreadHolds() != depth) overlap = true;
        inside.fetch_sub(1);
        for (int d = 0; d < depth; ++d) (d % 2 ? SB_Release() : SB_ReleaseNoWakeUp());
      }
      finished.fetch_add(1);
    });
  }
  for (int t = 0; t < kStrays; ++t) {
    threads.emplace_back([&] {
      while (!stop.load()) {
        SB_Release();
        std::this_thread::yield();
      }
    });
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (finished.load() < kTakers && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stop = true;
  if (finished.load() < kTakers) {
    ADD_FAILURE() << "the lock stayed held: " << finished.load() << " of " << kTakers
                  << " threads finished";
    std::_Exit(1);  // the stuck threads cannot be joined
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(overlap.load());
  EXPECT_EQ(shared, int64_t(kTakers) * kRounds);
  EXPECT_EQ(SB_LockCount(), 0);
  EXPECT_TRUE(SB_CanAcquireNow());
}

// The gate and the other guards put a thread's holds back to a number:
// extra holds are released, missing ones taken again.
TEST_F(TSchemeLockTest, RestoringThreadHoldsReleasesOrRetakes) {
  SB_Acquire(1);
  SB_Acquire(2);
  SB_Acquire(3);
  SB_RestoreThreadHolds(1);
  EXPECT_EQ(SB_ThreadHolds(), 1);
  EXPECT_EQ(SB_LockCount(), 1);
  SB_RestoreThreadHolds(2);
  EXPECT_EQ(SB_ThreadHolds(), 2);
  SB_RestoreThreadHolds(0);
  EXPECT_EQ(SB_LockCount(), 0);
  std::thread([] {
    SB_Acquire(4);
    SB_Release();
  }).join();
}

// The main thread waits for a lock another thread keeps only up to its
// bound, reports once and goes on; its matching releases change nothing,
// and once the lock is free again it is taken as usual.
TEST_F(TSchemeLockTest, TheMainThreadWaitsNoLongerThanItsBound) {
  SB_SetMainThreadWaitBound(100);
  std::atomic<bool> held{false};
  std::atomic<bool> letGo{false};
  std::thread keeper([&] {
    SB_Acquire(5);
    held = true;
    while (!letGo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SB_Release();
  });
  while (!held.load()) std::this_thread::yield();
  SB_Acquire(6);
  SB_Acquire(7);
  EXPECT_EQ(SB_ThreadHolds(), 0);
  EXPECT_EQ(scope_.Host.NotRespondingReports, 1);
  SB_Release();
  SB_Release();
  SB_Release();  // one too many: still nothing
  letGo = true;
  keeper.join();
  SB_Acquire(8);
  EXPECT_EQ(SB_ThreadHolds(), 1);
  EXPECT_EQ(SB_LockerThreadId(), EngineThreadId());
  SB_Release();
  EXPECT_EQ(SB_LockCount(), 0);
  SB_SetMainThreadWaitBound(kSchemeLockMainWaitMs);
}

// A thread that keeps the lock across many short stretches of work sees
// that another thread waits for it and, once it let go, lets the waiter
// have it before it takes it again: a waiting main thread (which waits
// within its bound) as well as any other.
TEST_F(TSchemeLockTest, AKeeperSeesAWaiterAndLetsItInBeforeTakingTheLockAgain) {
  for (const bool mainWaits : {true, false}) {
    SCOPED_TRACE(mainWaits);
    std::vector<char> order;  // appended to under the lock
    std::atomic<bool> keeping{false};
    std::atomic<bool> sawWaiter{false};
    auto keeper = [&] {
      SB_Acquire(1);
      keeping = true;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!SB_OthersWaiting() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
      sawWaiter = SB_OthersWaiting();
      SB_Release();
      SB_LetWaitersIn(10000);
      SB_Acquire(2);
      order.push_back('K');
      SB_Release();
    };
    auto waiter = [&] {
      while (!keeping.load()) std::this_thread::yield();
      SB_Acquire(3);
      order.push_back('W');
      SB_Release();
    };
    EXPECT_FALSE(SB_OthersWaiting());
    if (mainWaits) {
      std::thread k(keeper);
      waiter();
      k.join();
    } else {
      std::thread w(waiter);
      keeper();
      w.join();
    }
    EXPECT_TRUE(sawWaiter.load());
    EXPECT_EQ(order, (std::vector<char>{'W', 'K'}));
    EXPECT_FALSE(SB_OthersWaiting());
    EXPECT_EQ(SB_LockCount(), 0);
    EXPECT_EQ(scope_.Host.NotRespondingReports, 0);
  }
}
