#include "execution/calc_cycle_limit.h"

#include <utility>

#include "execution/calc_run_state.h"

TCalcCycleLimit::TCalcCycleLimit(int limit, std::function<void()> firstCycle)
    : limit_(limit), firstCycle_(std::move(firstCycle)) {
  AddCalcCycleWatchers(this);
}

TCalcCycleLimit::~TCalcCycleLimit() { RemoveCalcCycleWatchers(this); }

void TCalcCycleLimit::BeforeCycle() {}

void TCalcCycleLimit::AfterCycle(bool&) {
  const int done = ++Cycles;
  if (done == 1 && firstCycle_) firstCycle_();
  if (done >= limit_) CalcRun().StopFlag.store(true);
}

void TCalcCycleLimit::ArraysBuilt(TMacroBlock*) {}
