#include "execution/calc_cycle_limit.h"

#include <utility>

#include "execution/calc_run_state.h"

TCalcCycleLimit::TCalcCycleLimit(int limit, std::function<void()> firstCycle)
    : limit_(limit), firstCycle_(std::move(firstCycle)), previous_(InstalledCalcCycleWatchers()) {
  InstallCalcCycleWatchers(this);
}

TCalcCycleLimit::~TCalcCycleLimit() { InstallCalcCycleWatchers(previous_); }

void TCalcCycleLimit::BeforeCycle() {
  if (previous_) previous_->BeforeCycle();
}

void TCalcCycleLimit::AfterCycle(bool& mayWait) {
  if (previous_) previous_->AfterCycle(mayWait);
  const int done = ++Cycles;
  if (done == 1 && firstCycle_) firstCycle_();
  if (done >= limit_) CalcRun().StopFlag.store(true);
}

void TCalcCycleLimit::ArraysBuilt(TMacroBlock* root) {
  if (previous_) previous_->ArraysBuilt(root);
}
