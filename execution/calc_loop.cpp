#include "execution/calc_loop.h"
#include "execution/calc_cycle.h"

#include "execution/after_stop_hook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "execution/aux_calc_thread.h"
#include "execution/calc_arrays.h"
#include "execution/calc_run_state.h"
#include "execution/calc_timers.h"
#include "execution/calc_wake_event.h"
#include "execution/call_mode_names.h"
#include "execution/cycle_clock.h"
#include "execution/data_transfer_run_pass.h"
#include "execution/engine_host.h"
#include "execution/exclusive_calc.h"
#include "execution/model_block.h"
#include "execution/model_pass.h"
#include "execution/run_control_host.h"
#include "execution/run_thread.h"
#include "execution/scheme_lock.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_call_modes.h"
#include "platform/file_time.h"
#include "scheme/macro_block.h"

namespace {

// Qt cannot tell cheaply whether an event is waiting: the loop looks this
// long after the last look, or after the next cycle when cycles take
// longer (the cycle clock is read after every cycle then). So a value that
// comes over the network waits at most about this long for its socket to
// be served, and a value and its answer cross two running programs
// several times a millisecond; an idle look costs about one poll call.
constexpr uint64_t kLoopEventLookNs = 250'000;

// The run's wake event lives for the whole program: a thread releasing the
// scheme lock may still hold its address when a run ends.
TRunWakeEvent& RunWakeEventObject() {
  static TRunWakeEvent event;
  return event;
}

void ProcessPendingEvents() {
  if (QCoreApplication::instance() && OnEngineMainThread()) QCoreApplication::processEvents();
}

}  // namespace

std::atomic<uintptr_t> gCycleWatchers{0};

TCalcCycleWatchers::~TCalcCycleWatchers() = default;

TCalcCycleWatchers* InstallCalcCycleWatchers(TCalcCycleWatchers* watchers) {
  uintptr_t slot = reinterpret_cast<uintptr_t>(watchers);
  if (watchers && watchers->CountsOnly()) slot |= kWatchersCountOnly;
  return WatchersOf(gCycleWatchers.exchange(slot, std::memory_order_acq_rel));
}
TCalcCycleWatchers* InstalledCalcCycleWatchers() {
  return WatchersOf(gCycleWatchers.load(std::memory_order_acquire));
}

namespace {

// The watchers added beside one another. A single one is installed in the
// slot itself; two or more are called through the chain, whose entries a
// cycle on another thread may read while one is added or removed (an
// empty entry is skipped), so the chain lives for the whole program.
class TCalcCycleWatcherChain : public TCalcCycleWatchers {
 public:
  void BeforeCycle() override {
    for (auto& entry : entries_)
      if (TCalcCycleWatchers* w = entry.load(std::memory_order_acquire)) w->BeforeCycle();
  }
  void AfterCycle(bool& mayWait) override {
    for (auto& entry : entries_)
      if (TCalcCycleWatchers* w = entry.load(std::memory_order_acquire)) w->AfterCycle(mayWait);
  }
  void ArraysBuilt(TMacroBlock* root) override {
    for (auto& entry : entries_)
      if (TCalcCycleWatchers* w = entry.load(std::memory_order_acquire)) w->ArraysBuilt(root);
  }
  bool CountsOnly() const override { return countsOnly_; }

  bool Add(TCalcCycleWatchers* watchers) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(added_.begin(), added_.end(), watchers) != added_.end()) return true;
    if (int(added_.size()) >= kMaxCalcCycleWatchers) return false;
    added_.push_back(watchers);
    Publish();
    return true;
  }
  void Remove(TCalcCycleWatchers* watchers) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find(added_.begin(), added_.end(), watchers);
    if (it == added_.end()) return;
    added_.erase(it);
    Publish();
  }

 private:
  // The entries are written before the slot changes, those that stay
  // first: a cycle that found the chain in the slot just before still
  // calls each of them.
  void Publish() {
    bool counts = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
      TCalcCycleWatchers* w = i < added_.size() ? added_[i] : nullptr;
      if (w && !w->CountsOnly()) counts = false;
      entries_[i].store(w, std::memory_order_release);
    }
    countsOnly_ = counts;
    if (added_.size() <= 1)
      InstallCalcCycleWatchers(added_.empty() ? nullptr : added_.front());
    else
      InstallCalcCycleWatchers(this);
  }

  std::mutex mutex_;
  std::vector<TCalcCycleWatchers*> added_;
  std::array<std::atomic<TCalcCycleWatchers*>, kMaxCalcCycleWatchers> entries_{};
  bool countsOnly_ = false;
};

TCalcCycleWatcherChain& CalcCycleWatcherChain() {
  static TCalcCycleWatcherChain chain;
  return chain;
}

}  // namespace

bool AddCalcCycleWatchers(TCalcCycleWatchers* watchers) {
  return watchers && CalcCycleWatcherChain().Add(watchers);
}
void RemoveCalcCycleWatchers(TCalcCycleWatchers* watchers) {
  if (watchers) CalcCycleWatcherChain().Remove(watchers);
}

namespace {

constexpr int32_t kLockSiteRunStartStopData = 89;

// The records of the tree's blocks brought up to date under the scheme
// lock: model threads read them under it while the run starts and stops.
void RefreshBlockDataOfTree(TMacroBlock* root) {
  root->FillBlockData();
  for (TBlock* b = root->FirstChild; b; b = b->Next) {
    if (b->GetKind() == bkSubsystem) {
      RefreshBlockDataOfTree(static_cast<TMacroBlock*>(b));
    } else {
      b->FillBlockData();
    }
  }
}

}  // namespace

void CallModeOnTree(TMacroBlock* root, int32_t mode, void* record) {
  if (!root) return;
  if (mode == ZPX_BFM_STARTCALC || mode == ZPX_BFM_STOPCALC) {
    TSchemeLockHold hold(kLockSiteRunStartStopData);
    RefreshBlockDataOfTree(root);
  }
  root->CallModeWithData(mode, record, nullptr, false);
  for (TBlock* b = root->FirstChild; b; b = b->Next) {
    if (b->GetKind() == bkSubsystem) {
      CallModeOnTree(static_cast<TMacroBlock*>(b), mode, record);
    } else {
      b->CallModeWithData(mode, record, nullptr, false);
    }
  }
}

TCycleOutcome RunCalcCycle(bool mainThread, bool stopAtBreak, bool* mayWait,
                           bool keepModelWords) {
  return CalcCycle(mainThread, stopAtBreak, mayWait, keepModelWords);
}

bool CalcIsRunning() { return CalcRun().Running.load(); }

void PrepareCalcArrays(bool force) {
  CalcArrays().Prepare(RunControlHost()->RootSubsystem(), force);
}

void FreeCalcArrays() { CalcArrays().Free(RunControlHost()->RootSubsystem()); }

void BeforeRunStep(bool continuous, bool notify) {
  TRunControlHost* host = RunControlHost();
  TCalcRunState& run = CalcRun();
  const TAdaptiveRefreshSettings& adaptive = AdaptiveRefreshSettings();
  run.TargetRefreshFraction = (adaptive.UpperLimit + adaptive.LowerLimit) * 0.005;
  // From here on a stop (a model's, or the user's while the start step
  // turns the event loop) ends the run once the start step is done.
  run.StopFlag.store(false);
  run.Starting.store(true);
  TMacroBlock* root = host->RootSubsystem();
  if (!host->CalcMode()) {
    host->EnterCalcMode();
  } else {
    PrepareCalcArrays(false);
    if (root) SyncActions().Add(new TSyncRefreshWindow(root, nullptr, 0, 1, 0), true);
  }
  if (notify) host->NotifyCalcStart();
  ProcessPendingEvents();
  run.StartStop.FirstStart = host->InitialTransfer ? 1 : 0;
  run.StartStop.Loop = continuous ? 1 : 0;
  run.Running.store(true);
  host->ShowRunning(true);
  host->PendingAction = rpaNone;
  run.CycleCount.store(0);
  run.ActiveCycleCount.store(0);
  ModelCalcBreak() = false;
  SyncActions().Clear();
  run.EventsOffDepth.store(0);
  TCalcArrays& arrays = CalcArrays();
  if (host->InitialTransfer && arrays.Exists())
    for (TDllBlock* block : arrays.Models) block->RunDataTransfer();
  CallModeOnTree(root, ZPX_BFM_STARTCALC, &run.StartStop);
  host->InitialTransfer = false;
  if (RunSettings().Alow2ndThreadSleep && !CurrentCalcWakeEvent()) {
    RunWakeEventObject().Reset();
    SetCurrentCalcWakeEvent(&RunWakeEventObject());
  }
  CalcTimers().ResetRefresh();
  run.RefreshSinceCheck.store(0);
  host->BroadcastCompilerModules();
  host->NotifyToolModules();
  run.RunStartTick = TickCount32();
  run.TotalRefreshTime.store(0);
  run.TotalSleepTime.store(0);
  run.ThreadUsed = false;
  run.Slept = false;
  run.SleepSetting = RunSettings().Alow2ndThreadSleep;
  run.Starting.store(false);
}

void AfterRunStep() {
  TRunControlHost* host = RunControlHost();
  TCalcRunState& run = CalcRun();
  run.StatisticsValid = false;
  if (run.CycleCount.load() > 1) {
    const uint32_t elapsed = TickCount32() - run.RunStartTick;
    if (elapsed != 0) {
      run.ActiveCyclesPerSecond = run.ActiveCycleCount.load() * 1000.0 / elapsed;
      run.RefreshShare = run.TotalRefreshTime.load() * 100.0 / elapsed;
      run.SleepShare = run.TotalSleepTime.load() * 100.0 / elapsed;
      run.StatisticsValid = true;
    }
  }
  run.EventsOffDepth.store(0);
  TSyncActionsList& queue = SyncActions();
  if (!queue.Empty()) queue.Run();
  if (CalcArrays().RebuildMarked()) PrepareCalcArrays(false);
  run.Running.store(false);
  CallModeOnTree(host->RootSubsystem(), ZPX_BFM_STOPCALC, &run.StartStop);
  host->BroadcastCompilerModules();
}

void EndOfRunStep() {
  TRunControlHost* host = RunControlHost();
  TCalcRunState& run = CalcRun();
  const bool userStop = run.UserStop.exchange(false);
  TSyncActionsList& queue = SyncActions();
  if (!queue.Empty()) queue.RunAtStop();
  SetCurrentCalcWakeEvent(nullptr);
  host->NotifyToolModules();
  // The scheme windows draw the run's last values before the stop shows:
  // their pictures are kept between the refreshes of the run, and the last
  // of those may have come cycles before its end.
  host->RepaintSubsystemWindow(host->RootSubsystem(), true);
  host->InvalidateWindows();
  host->ShowRunning(false);
  const int32_t pending = host->PendingAction;
  host->PendingAction = rpaNone;
  switch (pending) {
    case rpaLeaveCalcMode:
      host->LeaveCalcMode();
      break;
    case rpaRestart:
      if (!userStop) {
        // Started from the event loop, not from inside the ending run.
        if (QCoreApplication::instance()) {
          QMetaObject::invokeMethod(
              QCoreApplication::instance(), [] { StartCalculation(false); }, Qt::QueuedConnection);
        } else {
          StartCalculation(false);
        }
      }
      break;
    case rpaReset:
      host->ResetCalc();
      break;
    case rpaCloseMainWindow:
      host->PostCloseMainWindow();
      break;
    default:
      break;
  }
  host->ProcessHelperDeletions();
  RunAfterStopHook();
}

void RunCalcLoop(bool continuous, bool notify) {
  TRunControlHost* host = RunControlHost();
  if (!host->RootSubsystem()) return;
  TCalcRunState& run = CalcRun();
  BeforeRunStep(continuous, notify);
  TAuxCalcThread aux;
  if (continuous && !run.StopFlag.load()) aux.Start();
  // Between cycles the loop yields, looks at the events and checks the
  // refresh load by elapsed time, not after every cycle: a small scheme's
  // cycle takes less than reading the clock.
  TCycleClock clock;
  uint64_t lastBurstNs = clock.NowNs();
  uint64_t pauseNs = 0;
  uint32_t lastCheck = clock.Tick();
  bool nominal = true;
  bool& brk = ModelCalcBreak();
  TSyncActionsList& queue = SyncActions();
  // Found once: the arrays live for the whole program.
  TCalcArrays& arrays = CalcArrays();
  // Between two cycles that nothing else comes between, the thread stays
  // in the models' floating-point words; the scope gives the engine's back
  // when the loop ends.
  const TModelPassRunScope passes;
  while (!run.StopFlag.load()) {
    const TCycleOutcome outcome = CalcCycle(true, true, nullptr, continuous);
    // Between most two cycles nothing but the counters and the checks
    // below runs: the rest lies off the straight line.
    const bool timed = clock.CycleDone();
    if (timed || !queue.Empty() || arrays.RebuildMarked()) [[unlikely]] {
      LeaveModelWords();
      if (timed) clock.YieldWhenDue();
      if (!queue.Empty()) queue.Run();
      if (arrays.RebuildMarked()) PrepareCalcArrays(false);
    }
    AdvanceCycleCounter(run.CycleCount);
    if (outcome.ModelCalled) [[likely]] AdvanceCycleCounter(run.ActiveCycleCount);
    if (!continuous || brk) [[unlikely]] break;
    if (!timed) [[likely]] continue;
    CheckAdaptiveRefresh(clock.Tick(), lastCheck, nominal);
    if (clock.NowNs() - lastBurstNs < std::max(pauseNs, kLoopEventLookNs)) continue;
    // A burst of event handling; the auxiliary thread calculates while one
    // event holds the main thread too long. The calculation then gets as
    // long as the burst took (up to the yield limit) before the next one.
    const uint64_t burstStartNs = clock.NowNs();
    aux.MainThreadInEvent();
    if (QCoreApplication::instance()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, int(run.BurstLimit));
    }
    aux.MainThreadCalculates();
    clock.Read();
    pauseNs = std::min<uint64_t>(clock.NowNs() - burstStartNs, uint64_t(run.YieldLimit) * 1'000'000u);
    lastBurstNs = clock.NowNs();
  }
  LeaveModelWords();
  AfterRunStep();
  aux.Finish();
  EndOfRunStep();
}

void StartCalculation(bool notify) {
  if (CalcIsRunning() || RunThreadActive()) return;
  TRunControlHost* host = RunControlHost();
  if (!host->RootSubsystem()) return;
  if (!host->CalcMode()) host->EnterCalcMode();
  if (RunSettings().RunMode == 0) {
    RunCalcLoop(true, notify);
  } else {
    StartRunThread(notify);
  }
}

void StepCalculation() {
  if (CalcIsRunning()) return;
  RunCalcLoop(false, false);
}

void StopCalculation() {
  TCalcRunState& run = CalcRun();
  if (!CalcIsRunning() && !RunThreadActive() && !run.Starting.load()) return;
  run.UserStop.store(true);
  if (RunThreadActive()) {
    StopRunThread();
  } else {
    run.StopFlag.store(true);
  }
}
