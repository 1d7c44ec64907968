#pragma once
// Exclusive calculation: a stack of nested subsystems whose top narrows the
// pre-model and model passes to its own blocks. A pushed subsystem must lie
// inside the active one, so ranges only shrink while entries are pushed.

#include <vector>

#include "execution/calc_arrays.h"

class TExclusiveCalcSystems {
 public:
  // False for the active subsystem again, one without ranges or one whose
  // model range lies outside the active one's.
  bool Push(TMacroBlock* subsystem);
  // Nulls every entry of the subsystem; null entries at the top go.
  void Remove(TMacroBlock* subsystem);
  void Clear();
  TMacroBlock* Active() const { return Stack.empty() ? nullptr : Stack.back(); }
  bool Empty() const { return Stack.empty(); }
  // The active subsystem's range, or the whole array.
  TCalcRange ModelRange(const TCalcArrays& arrays) const;
  TCalcRange PreModelRange(const TCalcArrays& arrays) const;

  std::vector<TMacroBlock*> Stack;
};

TExclusiveCalcSystems& ExclusiveCalcSystems();
