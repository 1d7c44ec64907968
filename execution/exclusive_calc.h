#pragma once
// Exclusive calculation: a stack of nested subsystems whose top narrows the
// pre-model and model passes to its own blocks. A pushed subsystem must lie
// inside the active one, so ranges only shrink while entries are pushed.

#include <vector>

#include "execution/calc_arrays.h"
#include "scheme/scheme_object_listeners.h"

class TBlock;

// While it holds entries the stack listens for subsystems going away, so
// no entry outlives its subsystem.
class TExclusiveCalcSystems : public TSchemeObjectListener {
 public:
  // False for the active subsystem again, one without ranges or one whose
  // model range lies outside the active one's.
  bool Push(TMacroBlock* subsystem);
  // Nulls every entry of the subsystem; null entries at the top go.
  void Remove(TMacroBlock* subsystem);
  // Every entry that is `top` or lies inside it (a reset of `top`'s
  // calculation ends exclusive calculation of its whole tree).
  void RemoveWithin(TBlock* top);
  void Clear();
  // Keeps listening: the notice loop must not see its list change.
  void SubsystemDestroying(TMacroBlock* subsystem) override;
  TMacroBlock* Active() const { return Stack.empty() ? nullptr : Stack.back(); }
  bool Empty() const { return Stack.empty(); }
  // The active subsystem's range, or the whole array.
  TCalcRange ModelRange(const TCalcArrays& arrays) const {
    if (Stack.empty()) [[likely]] return TCalcRange{0, int32_t(arrays.Models.size())};
    return ActiveRanges(arrays).Model;
  }
  TCalcRange PreModelRange(const TCalcArrays& arrays) const {
    if (Stack.empty()) [[likely]] return TCalcRange{0, int32_t(arrays.PreModels.size())};
    return ActiveRanges(arrays).PreModel;
  }

  std::vector<TMacroBlock*> Stack;

 private:
  // The active subsystem's ranges; the whole arrays for one without.
  TSubsystemCalcRanges ActiveRanges(const TCalcArrays& arrays) const;
  void Trim(bool keepListening);
};

TExclusiveCalcSystems& ExclusiveCalcSystems();
