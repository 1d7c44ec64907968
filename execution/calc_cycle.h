#pragma once
// The calculation cycle itself (RunCalcCycle, see calc_loop.h), inline in the
// run loops of both run modes: a small scheme's cycle is short enough that
// the call and its set-up would be a part of it worth counting.

#include <atomic>
#include <cstdint>

#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/calc_timers.h"
#include "execution/data_transfer_run_pass.h"
#include "execution/engine_linkage.h"
#include "execution/exclusive_calc.h"
#include "execution/model_block.h"
#include "execution/model_pass.h"

// The installed watchers, with bit 0 set for watchers that only count (the
// answer of CountsOnly, which is the watchers' kind): one load tells a cycle
// both, and the two can never come from different installations.
ZPX_ENGINE_DATA extern std::atomic<uintptr_t> gCycleWatchers;
constexpr uintptr_t kWatchersCountOnly = 1;
static_assert(alignof(TCalcCycleWatchers) > 1, "bit 0 of a watchers pointer is free");

inline TCalcCycleWatchers* WatchersOf(uintptr_t slot) {
  return reinterpret_cast<TCalcCycleWatchers*>(slot & ~kWatchersCountOnly);
}

// The engine's objects a cycle works on, found once: each lives for the
// whole program, and a cycle would otherwise make a call for each.
struct TCycleObjects {
  TCalcArrays& Arrays;
  TCalcTimerSet& Timers;
  bool& Break;
  const TExclusiveCalcSystems& Exclusive;
  std::atomic<int32_t>& Parity;
};

inline const TCycleObjects& CycleObjects() {
  static const TCycleObjects objects{CalcArrays(), CalcTimers(), ModelCalcBreak(),
                                     ExclusiveCalcSystems(), CalcRun().CycleParity};
  return objects;
}

__attribute__((always_inline)) inline TCycleOutcome CalcCycle(bool mainThread, bool stopAtBreak,
                                                              bool* mayWait, bool keepModelWords) {
  TCycleOutcome outcome;
  const TCycleObjects& objects = CycleObjects();
  TCalcArrays& arrays = objects.Arrays;
  // Queued deletions may have run since the last cycle: never walk arrays
  // that still hold deleted blocks. Everything but the passes and the plain
  // copies runs in the engine's floating-point words.
  if (arrays.RebuildMarked()) [[unlikely]] {
    LeaveModelWords();
    PrepareCalcArrays(false);
  }
  const uintptr_t watchersSlot = gCycleWatchers.load(std::memory_order_acquire);
  TCalcCycleWatchers* const watchers = WatchersOf(watchersSlot);
  const bool watchersCount = (watchersSlot & kWatchersCountOnly) != 0;
  if (watchers) {
    if (!watchersCount) LeaveModelWords();
    watchers->BeforeCycle();
  }
  TCalcTimerSet& timers = objects.Timers;
  if (timers.RunningCount() > 0) [[unlikely]] {
    LeaveModelWords();
    outcome.HasNextDue = timers.Poll(mainThread, &outcome.NextDue);
  }
  bool& brk = objects.Break;
  const TExclusiveCalcSystems& exclusive = objects.Exclusive;
  // Each pass switches to the models' floating-point state once.
  if (!arrays.PreModels.empty() && !brk) [[unlikely]] {
    const TCalcRange range = exclusive.PreModelRange(arrays);
    RunModelPass(arrays.PreModels.data(), nullptr, range.First, range.End,
                 TModelPassKind::PreModel, keepModelWords);
  }
  if (!brk) {
    const TCalcRange range = exclusive.ModelRange(arrays);
    const TModelPassStep* steps = arrays.ModelSteps.Current(arrays.Models);
    if (RunModelPass(arrays.Models.data(), steps, range.First, range.End,
                     TModelPassKind::ModelStep, keepModelWords))
      outcome.ModelCalled = true;
  }
  if (brk && stopAtBreak) return outcome;
  if (!brk) {
    // A layout that changed during the model steps is compiled again first.
    if (arrays.RebuildMarked()) [[unlikely]] {
      LeaveModelWords();
      PrepareCalcArrays(false);
    }
    RunModelTransferPass(arrays.Models);
  }
  if (watchers) {
    if (!watchersCount) LeaveModelWords();
    bool wait = mayWait ? *mayWait : false;
    watchers->AfterCycle(wait);
    if (mayWait) *mayWait = wait;
  }
  // Only the thread that runs the cycles turns the parity: a plain load and
  // store, no locked instruction per cycle. A reset that sets it from
  // another thread while a cycle ends gives either order's value, as it
  // did with an atomic turn.
  std::atomic<int32_t>& parity = objects.Parity;
  parity.store(parity.load(std::memory_order_relaxed) ^ 1, std::memory_order_relaxed);
  return outcome;
}

