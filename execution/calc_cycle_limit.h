#pragma once
// Ends a run after a given number of cycles, whichever thread runs them:
// added for its lifetime beside the other cycle watchers, which still see
// every cycle. `FirstCycle`, when set, is called after the
// first cycle (start-up timing).

#include <atomic>
#include <functional>

#include "execution/calc_loop.h"

class TCalcCycleLimit : public TCalcCycleWatchers {
 public:
  explicit TCalcCycleLimit(int limit, std::function<void()> firstCycle = {});
  ~TCalcCycleLimit() override;
  TCalcCycleLimit(const TCalcCycleLimit&) = delete;
  TCalcCycleLimit& operator=(const TCalcCycleLimit&) = delete;

  void BeforeCycle() override;
  void AfterCycle(bool& mayWait) override;
  void ArraysBuilt(TMacroBlock* root) override;

  std::atomic<int> Cycles{0};

 private:
  const int limit_;
  std::function<void()> firstCycle_;
};
