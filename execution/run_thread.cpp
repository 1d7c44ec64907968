#include "execution/run_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "execution/calc_arrays.h"
#include "execution/calc_cycle.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/calc_wake_event.h"
#include "execution/cycle_clock.h"
#include "execution/main_thread_calls.h"
#include "execution/model_block.h"
#include "execution/model_pass.h"
#include "execution/run_control_host.h"
#include "execution/scheme_lock.h"
#include "execution/sync_actions.h"
#include "foundation/debug_log.h"
#include "foundation/sync_actions_request.h"
#include "platform/file_time.h"

namespace {

constexpr int32_t kLockSiteRunThread = 31;
constexpr int32_t kLockSiteRunThreadSync = 11;
constexpr double kRunThreadQueueBudgetMs = 500;

// The manual-reset event a thread waits on with synchronisation type 2.
struct TRunSyncEvent {
  std::mutex mutex;
  std::condition_variable changed;
  bool set = false;
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      set = true;
    }
    changed.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex);
    set = false;
  }
  bool Wait(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set; });
  }
};

struct TRunThread {
  std::thread Thread;
  std::atomic<bool> Terminated{false};
  std::atomic<bool> Finished{false};  // the loop has ended
  std::atomic<bool> Exited{false};    // nothing more runs on the thread: it can be joined
  std::atomic<uint32_t> LastSyncDuration{0};
  bool Notify = false;
};

TRunSyncEvent gRunSyncEvent;
// The calculation thread the calling thread is (null on every other one).
thread_local TRunThread* tRunThread = nullptr;
std::atomic<bool> gRunSyncWaiting{false};
std::atomic<TRunThread*> gCurrentRunThread{nullptr};
// Threads started and not yet joined (main thread only).
std::vector<std::unique_ptr<TRunThread>> gRunThreads;

double HiResNowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void JoinFinishedRunThreads() {
  for (auto it = gRunThreads.begin(); it != gRunThreads.end();) {
    if ((*it)->Exited.load()) {
      (*it)->Thread.join();
      it = gRunThreads.erase(it);
    } else {
      ++it;
    }
  }
}

// Lower priorities lower the thread's nice value; higher ones need
// privileges the program does not ask for and are left as they are.
void ApplyRunThreadPriority(QThread::Priority priority) {
  int nice = 0;
  switch (priority) {
    case QThread::IdlePriority: nice = 19; break;
    case QThread::LowestPriority: nice = 10; break;
    case QThread::LowPriority: nice = 5; break;
    default: return;
  }
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}

// The action queue handed to the main thread by the synchronisation type;
// the time it took.
uint32_t SynchroniseWithMainThread(TRunThread* self) {
  TCalcRunState& run = CalcRun();
  const int32_t type = RunSettings().SyncType;
  if (type == 1 || (type == 2 && !SyncActionsReceiver())) {
    PostSyncActionsRequest(false);
    return 0;
  }
  if (type == 2) {
    const uint32_t start = TickCount32();
    gRunSyncWaiting.store(true);
    gRunSyncEvent.Reset();
    PostSyncActionsRequest(true);
    for (;;) {
      if (gRunSyncEvent.Wait(kRunThreadSyncWaitStepMs)) {
        gRunSyncEvent.Reset();
        break;
      }
      // A stop never waits for a main thread that does not answer.
      if (!gRunSyncWaiting.load() || run.StopFlag.load() || self->Terminated.load()) break;
      if (LogLevel.load(std::memory_order_relaxed) > 10)
        DebugLogWriteStr(QString::fromUtf8("Тайм-аут синхронизации"), true);
    }
    return TickCount32() - start;
  }
  double used = 0;
  CallOnMainThread([&used] {
    TSchemeLockHold hold(kLockSiteRunThreadSync);
    used = SyncActions().RunFor(kRunThreadQueueBudgetMs);
    if (CalcArrays().RebuildMarked()) PrepareCalcArrays(false);
  });
  return static_cast<uint32_t>(used);
}

// The thread's hold of the scheme lock across a batch of cycles: taking
// and giving it up every cycle would cost more than a cycle of a small
// scheme. The batch ends when another thread waits for the lock (looked at
// after every cycle), when the cycle clock is read (every 50 us to 2 ms of
// cycles) and before anything that waits: the synchronisation with the
// main thread, a sleep, the end of the run.
class TRunThreadLockHold {
 public:
  TRunThreadLockHold() = default;
  ~TRunThreadLockHold() { Release(); }
  TRunThreadLockHold(const TRunThreadLockHold&) = delete;
  TRunThreadLockHold& operator=(const TRunThreadLockHold&) = delete;

  void Take() {
    if (held_) return;
    SB_Acquire(kLockSiteRunThread);
    held_ = true;
  }
  void Release() {
    if (!held_) return;
    held_ = false;
    SB_ReleaseNoWakeUp();
  }
  // After a cycle: the lock goes to a waiting thread before the next one.
  void HandOverToWaiters() {
    if (!held_ || !SB_OthersWaiting()) return;
    LeaveModelWords();
    Release();
    SB_LetWaitersIn(kRunThreadHandOverMs);
  }

 private:
  static constexpr uint32_t kRunThreadHandOverMs = 5;
  bool held_ = false;
};

void RunThreadBody(TRunThread* self) {
  TCalcRunState& run = CalcRun();
  TRunWakeEvent* wake = CurrentCalcWakeEvent();
  tRunThread = self;
  try {
    run.ThreadUsed = true;
    bool runMayWait = wake != nullptr;
    // Yields, the refresh check and the synchronisation go by elapsed time.
    TCycleClock clock;
    uint32_t lastSync = clock.Tick();
    uint32_t lastCheck = lastSync;
    bool nominal = true;
    self->LastSyncDuration.store(0);
    if (RunSettings().SyncType == 2) {
      gRunSyncEvent.Reset();
      gRunSyncWaiting.store(false);
    }
    bool& brk = ModelCalcBreak();
    // Between two cycles that nothing else comes between, the thread stays
    // in the models' floating-point words (the scope gives the engine's
    // back at the end).
    const TModelPassRunScope passes;
    TRunThreadLockHold lock;
    TCalcArrays& arrays = CalcArrays();
    const TSyncActionsList& queue = SyncActions();
    while (!self->Terminated.load() && !run.StopFlag.load()) {
      bool mayWait = runMayWait;
      if (LogLevel.load(std::memory_order_relaxed) > 50) [[unlikely]] {
        LeaveModelWords();
        DebugLogWriteStr(QString::fromUtf8("Такт расчета"), true);
      }
      lock.Take();
      if (wake) wake->Reset();
      const TCycleOutcome outcome = CalcCycle(false, false, &mayWait, true);
      if (mayWait && !brk) {
        for (TDllBlock* block : arrays.Models) {
          if (block->WillRun(runMayWait)) {
            mayWait = false;
            break;
          }
        }
      }
      if (brk) [[unlikely]] break;
      AdvanceCycleCounter(run.CycleCount);
      if (outcome.ModelCalled) [[likely]] AdvanceCycleCounter(run.ActiveCycleCount);
      lock.HandOverToWaiters();
      if (clock.CycleDone()) [[unlikely]] {
        LeaveModelWords();
        lock.Release();
        CheckAdaptiveRefresh(clock.Tick(), lastCheck, nominal);
        clock.YieldWhenDue();
      }
      // The clock is read again after every synchronisation, so its tick
      // is never older than the last one.
      const uint32_t syncPause = self->LastSyncDuration.load();
      if (syncPause == 0 || clock.Tick() - lastSync >= syncPause) {
        uint32_t duration = 0;
        if (arrays.RebuildMarked() || !queue.Empty()) [[unlikely]] {
          LeaveModelWords();
          mayWait = false;
          lock.Release();
          duration = SynchroniseWithMainThread(self);
          clock.Read();
        }
        if (duration != syncPause) self->LastSyncDuration.store(std::min(duration, run.YieldLimit));
        lastSync = clock.Tick();
      }
      if (run.StopFlag.load()) [[unlikely]] break;
      if (mayWait && wake) [[unlikely]] {
        LeaveModelWords();
        uint32_t sleep = kRunThreadLongestSleepMs;
        if (outcome.HasNextDue) {
          const uint32_t t = TickCount32();
          const int32_t left = static_cast<int32_t>(outcome.NextDue - t);
          sleep = left <= 0 ? 0 : std::min<uint32_t>(uint32_t(left), kRunThreadLongestSleepMs);
        }
        if (sleep > 0) {
          lock.Release();
          const double start = HiResNowMs();
          wake->Wait(sleep);
          run.TotalSleepTime.fetch_add(HiResNowMs() - start);
          run.Slept = true;
          clock.Read();
        }
      }
      if (run.StopFlag.load()) break;
    }
    LeaveModelWords();
  } catch (...) {
    // The finishing step below still runs.
  }
  self->Finished.store(true);
  tRunThread = nullptr;
  const bool notify = self->Notify;
  CallOnMainThread([self, notify] {
    AfterRunStep();
    if (notify) RunControlHost()->NotifyCalcStop();
    gRunSyncWaiting.store(false);
    TRunThread* expected = self;
    gCurrentRunThread.compare_exchange_strong(expected, nullptr);
    EndOfRunStep();
  });
  self->Exited.store(true);
}

}  // namespace

QThread::Priority CalcThreadPriority(int32_t setting) {
  switch (setting) {
    case -3: return QThread::IdlePriority;
    case -2: return QThread::LowestPriority;
    case -1: return QThread::LowPriority;
    case 1: return QThread::HighPriority;
    case 2: return QThread::HighestPriority;
    case 3: return QThread::TimeCriticalPriority;
    default: return QThread::NormalPriority;
  }
}

void StartRunThread(bool notify) {
  if (!RunControlHost()->RootSubsystem()) return;
  JoinFinishedRunThreads();
  if (TRunThread* old = gCurrentRunThread.load()) old->Terminated.store(true);
  BeforeRunStep(false, notify);
  auto thread = std::make_unique<TRunThread>();
  TRunThread* self = thread.get();
  self->Notify = notify;
  gRunSyncEvent.Reset();
  gRunSyncWaiting.store(false);
  gCurrentRunThread.store(self);
  const QThread::Priority priority = CalcThreadPriority(RunSettings().RunThreadPriority);
  self->Thread = std::thread([self, priority] {
    ApplyRunThreadPriority(priority);
    RunThreadBody(self);
  });
  gRunThreads.push_back(std::move(thread));
}

void StopRunThread() {
  CalcRun().StopFlag.store(true);
  WakeCalculation();
}

bool OnRunThread() { return tRunThread != nullptr; }

bool RunThreadAskedToEnd() {
  const TRunThread* self = tRunThread;
  return self && (self->Terminated.load() || CalcRun().StopFlag.load());
}

bool RunThreadActive() { return gCurrentRunThread.load() != nullptr; }

bool WaitForRunThreadEnd(uint32_t timeoutMs) {
  const uint32_t start = TickCount32();
  for (;;) {
    RunMainThreadCalls();
    JoinFinishedRunThreads();
    if (gRunThreads.empty()) return true;
    if (TickCount32() - start >= timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void SignalRunThreadSync() {
  gRunSyncWaiting.store(false);
  gRunSyncEvent.Set();
}

