// The calculation thread: sleeping between cycles and being woken, the
// synchronisation types handing queued actions to the main thread, blocks
// deleted during a run, Stop from the main thread; the auxiliary thread of
// the main-thread loop; threads of models.

#include "execution/run_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "execution/aux_calc_thread.h"
#include "execution/scheme_lock.h"
#include "execution/sync_action_kinds.h"
#include "execution/user_threads.h"
#include "run_test_support.h"

namespace {

// An action that notes the thread it ran on.
class TThreadNotingAction : public TSyncAction {
 public:
  explicit TThreadNotingAction(std::atomic<uint32_t>& ranOn) : ranOn_(ranOn) {}
  bool Execute(bool) override {
    ranOn_.store(EngineThreadId());
    return true;
  }

 private:
  std::atomic<uint32_t>& ranOn_;
};

struct TLockScope {
  TLockScope() { SB_Create(); }
  ~TLockScope() { SB_Destroy(); }
};

TEST(RunThread, StartStepAndStopReachTheModelsOnTheirThreads) {
  TLockScope lock;
  TRunScope s;
  s.AddModelBlock("M", true);
  std::atomic<uint32_t> stepThread{0};
  std::atomic<uint32_t> startThread{0};
  std::atomic<int> steps{0};
  int32_t loopFlag = -1;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode == 2) {
      stepThread.store(EngineThreadId());
      ++steps;
      // A cycle of the thread holds the scheme lock.
      EXPECT_EQ(SB_LockerThreadId(), EngineThreadId());
      EXPECT_GT(SB_LockCount(), 0);
    }
    if (mode == 10) {
      startThread.store(EngineThreadId());
      loopFlag = static_cast<ZPX_STARTSTOPDATA*>(record)->Loop;
    }
    return 0;
  };
  StartCalculation(true);
  EXPECT_TRUE(CalcIsRunning());
  ASSERT_TRUE(WaitUntil([&] { return steps.load() > 20; }));
  StartCalculation(true);  // running: nothing
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
  EXPECT_FALSE(CalcIsRunning());
  EXPECT_FALSE(RunThreadActive());
  EXPECT_EQ(startThread.load(), EngineMainThreadId());
  EXPECT_NE(stepThread.load(), EngineMainThreadId());
  EXPECT_EQ(loopFlag, 0);
  EXPECT_EQ(s.Host.StartNotices, 1);
  EXPECT_EQ(s.Host.StopNotices, 1);
  EXPECT_EQ(s.Host.StoppedShown, 1);
  EXPECT_TRUE(CalcRun().ThreadUsed);
  EXPECT_FALSE(CalcRun().Slept);  // an every-cycle block keeps it awake
}

// A calculation thread that never sleeps still leaves the scheme lock to
// another thread between its cycles.
TEST(RunThread, AnotherThreadTakesTheSchemeLockBetweenCycles) {
  TLockScope lock;
  TRunScope s;
  s.AddModelBlock("M", true);
  TestModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) { return 0; };
  StartCalculation(false);
  ASSERT_TRUE(WaitUntil([] { return CalcRun().CycleCount.load() > 1000; }));
  std::atomic<int> taken{0};
  std::thread other([&taken] {
    for (int i = 0; i < 20; ++i) {
      TSchemeLockHold hold(1);
      ++taken;
    }
  });
  const bool allTaken = WaitUntil([&taken] { return taken.load() == 20; }, 5000);
  StopCalculation();
  other.join();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
  EXPECT_TRUE(allTaken);
  EXPECT_GT(CalcRun().CycleCount.load(), 1000);
}

// The same for the main thread, which waits for the lock only within its
// bound: each time it gets the lock (never going on without it), and the
// calculation goes on in between.
TEST(RunThread, TheMainThreadGetsTheSchemeLockBetweenCycles) {
  TLockScope lock;
  TRunScope s;
  s.AddModelBlock("M", true);
  TestModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) { return 0; };
  StartCalculation(false);
  ASSERT_TRUE(WaitUntil([] { return CalcRun().CycleCount.load() > 1000; }));
  for (int i = 0; i < 20; ++i) {
    int32_t cycles = 0;
    {
      TSchemeLockHold hold(1);
      ASSERT_EQ(SB_ThreadHolds(), 1);
      ASSERT_EQ(SB_LockerThreadId(), EngineThreadId());
      cycles = CalcRun().CycleCount.load();
    }
    ASSERT_TRUE(WaitUntil([cycles] { return CalcRun().CycleCount.load() > cycles; }));
  }
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
}

// The main thread calculates its own cycles without the scheme lock.
TEST(RunThread, MainThreadCyclesHoldNoLock) {
  TLockScope lock;
  TRunScope s;
  s.AddModelBlock("M", true);
  int32_t countInStep = -1;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 2) countInStep = SB_LockCount();
    return 0;
  };
  StepCalculation();
  EXPECT_EQ(countInStep, 0);
}

// No block is due: the thread sleeps (up to 10 s) until something wakes it:
// a release of the scheme lock, a firing timer, or Stop.
TEST(RunThread, SleepsWhenNothingIsDueAndWakesOnLockReleaseAndStop) {
  TLockScope lock;
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("M", false);
  std::atomic<int> steps{0};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    steps += mode == 2;
    return 0;
  };
  StartCalculation(false);
  ASSERT_TRUE(WaitUntil([] { return CalcRun().CycleCount.load() >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(CalcRun().CycleCount.load(), 2);  // asleep, not spinning
  EXPECT_EQ(steps.load(), 0);
  {
    TSchemeLockHold hold(1);
    block->SetStartSignal();
  }  // the release wakes it
  ASSERT_TRUE(WaitUntil([&] { return steps.load() == 1; }));
  ASSERT_TRUE(WaitUntil([] { return CalcRun().Slept.load(); }));
  const auto stopAt = std::chrono::steady_clock::now();
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
  // Far sooner than the 10 s sleep.
  EXPECT_LT(std::chrono::steady_clock::now() - stopAt, std::chrono::seconds(5));
}

TEST(RunThread, ARunningTimerShortensTheSleep) {
  TLockScope lock;
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("M", false);
  std::atomic<int> timerCalls{0};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    timerCalls += mode == 9;
    return 0;
  };
  CalcTimers().SetTimer(nullptr, block, 40, 0x22, true, false);
  StartCalculation(false);
  // Without the due time the thread would sleep 10 s after its first cycle.
  ASSERT_TRUE(WaitUntil([&] { return timerCalls.load() >= 3; }));
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(5000));
}

// Each type brings the queued actions to the main thread.
TEST(RunThread, SynchronisationTypesRunTheQueueOnTheMainThread) {
  for (int32_t type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    TLockScope lock;
    TRunScope s;
    s.AddModelBlock("M", true);
    RunSettings().SyncType = type;
    std::atomic<uint32_t> ranOn{0};
    std::atomic<bool> queued{false};
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
      if (mode == 2 && !queued.exchange(true))
        SyncActions().Add(new TThreadNotingAction(ranOn), false);
      return 0;
    };
    StartCalculation(false);
    ASSERT_TRUE(WaitUntil([&] { return ranOn.load() != 0; }));
    EXPECT_EQ(ranOn.load(), EngineMainThreadId());
    EXPECT_TRUE(CalcIsRunning());
    StopCalculation();
    ASSERT_TRUE(WaitForRunThreadEnd(5000));
  }
}

// A block deleted by a queued action while the thread runs on (no waiting
// synchronisation): the thread's next cycle works on rebuilt arrays.
TEST(RunThread, BlocksDeletedDuringARunLeaveTheArraysBeforeTheNextCycle) {
  for (int32_t type : {1, 2, 0}) {
    SCOPED_TRACE(type);
    TLockScope lock;
    TRunScope s;
    TDllBlock* keeper = s.AddModelBlock("K", true);
    TDllBlock* doomed = s.AddModelBlock("D", true);
    RunSettings().SyncType = type;
    std::atomic<bool> queued{false};
    std::atomic<int> keeperSteps{0};
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
      if (mode != 2) return 0;
      if (data->Block == keeper) ++keeperSteps;
      if (data->Block == doomed && !queued.exchange(true))
        SyncActions().Add(new TSyncDeleteBlock(doomed), true);
      return 0;
    };
    StartCalculation(false);
    ASSERT_TRUE(WaitUntil([&] { return s.Root.FirstChild == s.Root.LastChild; }));
    const int after = keeperSteps.load();
    ASSERT_TRUE(WaitUntil([&] { return keeperSteps.load() > after + 5; }));
    StopCalculation();
    ASSERT_TRUE(WaitForRunThreadEnd(5000));
    EXPECT_EQ(CalcArrays().Models, (std::vector<TDllBlock*>{keeper}));
  }
}

TEST(RunThread, PriorityFromTheSetting) {
  struct {
    int32_t setting;
    QThread::Priority priority;
  } const cases[] = {
      {-3, QThread::IdlePriority},   {-2, QThread::LowestPriority},
      {-1, QThread::LowPriority},    {0, QThread::NormalPriority},
      {1, QThread::HighPriority},    {2, QThread::HighestPriority},
      {3, QThread::TimeCriticalPriority}, {7, QThread::NormalPriority},
  };
  for (const auto& c : cases) EXPECT_EQ(CalcThreadPriority(c.setting), c.priority) << c.setting;
}

// The main thread held inside one event for longer than the patience: the
// auxiliary thread calculates under the lock until the main thread is back.
TEST(AuxCalcThread, CalculatesWhileTheMainThreadIsHeldInOneEvent) {
  TLockScope lock;
  TRunScope s;
  s.AddModelBlock("M", true);
  std::atomic<uint32_t> stepThread{0};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 2) stepThread.store(EngineThreadId());
    return 0;
  };
  PrepareCalcArrays(false);
  CalcRun().AuxPatience = 20;
  CalcRun().StopFlag.store(false);
  TAuxCalcThread aux;
  aux.Start();
  aux.MainThreadInEvent();
  ASSERT_TRUE(WaitUntil([&] { return aux.CyclesRun() > 3; }));
  aux.MainThreadCalculates();
  EXPECT_NE(aux.State(), asCalculating);
  const int ran = aux.CyclesRun();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(aux.CyclesRun(), ran);  // the main thread calculates again
  EXPECT_NE(stepThread.load(), EngineMainThreadId());
  aux.Finish();
  EXPECT_EQ(aux.State(), asEnded);
  CalcRun().AuxPatience = 500;
}

// The main thread's many short events never wake the auxiliary thread nor
// hand it the calculation, and the end of the run reaches it at once, not
// when its patience runs out.
TEST(AuxCalcThread, ShortEventsLeaveItIdleAndTheEndWakesItAtOnce) {
  TLockScope lock;
  TRunScope s;
  s.AddModelBlock("M", true);
  PrepareCalcArrays(false);
  CalcRun().AuxPatience = 600000;
  CalcRun().StopFlag.store(false);
  TAuxCalcThread aux;
  aux.Start();
  for (int i = 0; i < 1000; ++i) {
    aux.MainThreadInEvent();
    aux.MainThreadCalculates();
  }
  EXPECT_NE(aux.State(), asCalculating);
  aux.Finish();
  EXPECT_EQ(aux.State(), asEnded);
  EXPECT_EQ(aux.CyclesRun(), 0);
  CalcRun().AuxPatience = 500;
}

std::atomic<int> gUserEnds{0};
std::atomic<uint32_t> gUserEndThread{0};
std::atomic<int32_t> gUserEndLockCount{0};

void ReturningRun(TAuxUserThread*, intptr_t, int32_t*) {}
void RecordingEnd(TAuxUserThread*, intptr_t data, int32_t*) {
  EXPECT_EQ(data, 42);
  ++gUserEnds;
  gUserEndThread.store(EngineThreadId());
  gUserEndLockCount.store(SB_LockCount());
}
void RunUntilStopped(TAuxUserThread*, intptr_t, int32_t* stop) {
  while (__atomic_load_n(stop, __ATOMIC_SEQ_CST) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
std::atomic<int32_t> gSyncSeen{0};
void SyncStep(TAuxUserThread*, intptr_t, intptr_t syncData, int32_t*) {
  EXPECT_EQ(EngineThreadId(), EngineMainThreadId());
  EXPECT_GT(SB_LockCount(), 0);
  gSyncSeen.store(int32_t(syncData));
}
void RunWithSync(TAuxUserThread* thread, intptr_t, int32_t*) { thread->SyncCall(&SyncStep, 7); }

TEST(UserThreads, EndStepRunsOnceOnTheMainThreadUnderTheLock) {
  TLockScope lock;
  TRunScope s;
  gUserEnds.store(0);
  TAuxUserThread* withEnd = TAuxUserThread::Start(&ReturningRun, &RecordingEnd, 42);
  TAuxUserThread* withoutEnd = TAuxUserThread::Start(&ReturningRun, nullptr, 0);
  ASSERT_NE(withEnd, nullptr);
  ASSERT_NE(withoutEnd, nullptr);
  EXPECT_EQ(TAuxUserThread::Start(nullptr, &RecordingEnd, 0), nullptr);
  ASSERT_TRUE(WaitUntil([] { return AuxUserThreads().Count() == 0; }));
  EXPECT_EQ(gUserEnds.load(), 1);
  EXPECT_EQ(gUserEndThread.load(), EngineMainThreadId());
  EXPECT_GT(gUserEndLockCount.load(), 0);
  AuxUserThreads().AskStop(withEnd);  // no longer listed: nothing
}

TEST(UserThreads, SyncCallRunsOnTheMainThread) {
  TLockScope lock;
  TRunScope s;
  gSyncSeen.store(0);
  TAuxUserThread::Start(&RunWithSync, nullptr, 0);
  ASSERT_TRUE(WaitUntil([] { return AuxUserThreads().Count() == 0; }));
  EXPECT_EQ(gSyncSeen.load(), 7);
}

// Closing a scheme: the threads are asked to stop and their end steps run
// while the main thread waits, long before the time limit.
TEST(UserThreads, StopAllRunsTheEndStepsWhileItWaits) {
  TLockScope lock;
  TRunScope s;
  gUserEnds.store(0);
  for (int i = 0; i < 3; ++i) TAuxUserThread::Start(&RunUntilStopped, &RecordingEnd, 42);
  EXPECT_EQ(AuxUserThreads().Count(), 3);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(AuxUserThreads().StopAll(kUserThreadsStopWaitMs));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(gUserEnds.load(), 3);
  EXPECT_EQ(AuxUserThreads().Count(), 0);
}

}  // namespace
