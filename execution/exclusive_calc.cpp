/*
 * Keeps the stack whose top decides which slice of the calculation arrays a pass covers. Push
 * checks a new subsystem against the present top. Removal nulls matching entries in place and Trim
 * pops nulls off the end, so between calls the top is never null, though deeper entries may be.
 */
#include "execution/exclusive_calc.h"

#include "scheme/macro_block.h"

bool TExclusiveCalcSystems::Push(TMacroBlock* subsystem) {
  if (!subsystem) return false;
  TSubsystemCalcRanges wanted;
  const bool known = CalcArrays().RangesOf(subsystem, wanted);
  if (!Stack.empty()) {
    TMacroBlock* active = Stack.back();
    if (subsystem == active || !known) return false;
    TSubsystemCalcRanges outer;
    if (!CalcArrays().RangesOf(active, outer)) return false;
    // With an active model range of 10 to 40, a range of 15 to 30 is accepted and 15 to 45
    // refused.
    if (wanted.Model.First < outer.Model.First || wanted.Model.End > outer.Model.End) return false;
  }
  Stack.push_back(subsystem);
  AddSchemeObjectListener(this);
  return true;
}

void TExclusiveCalcSystems::Remove(TMacroBlock* subsystem) {
  // Removing B from A, B, C leaves A, null, C with C still active; once C goes, Trim uncovers A.
  for (TMacroBlock*& entry : Stack)
    if (entry == subsystem) entry = nullptr;
  Trim(false);
}

void TExclusiveCalcSystems::SubsystemDestroying(TMacroBlock* subsystem) {
  for (TMacroBlock*& entry : Stack)
    if (entry == subsystem) entry = nullptr;
  Trim(true);
}

void TExclusiveCalcSystems::RemoveWithin(TBlock* top) {
  if (!top) return;
  for (TMacroBlock*& entry : Stack)
    if (entry && (entry == top || (top->GetKind() == bkSubsystem &&
                                   entry->IsDescendantOf(static_cast<TMacroBlock*>(top), nullptr))))
      entry = nullptr;
  Trim(false);
}

void TExclusiveCalcSystems::Trim(bool keepListening) {
  while (!Stack.empty() && Stack.back() == nullptr) Stack.pop_back();
  if (!Stack.empty()) return;
  // Swapping with an empty vector also frees the storage, which clear() would keep.
  std::vector<TMacroBlock*>().swap(Stack);
  if (!keepListening) RemoveSchemeObjectListener(this);
}

void TExclusiveCalcSystems::Clear() {
  std::vector<TMacroBlock*>().swap(Stack);
  RemoveSchemeObjectListener(this);
}

TSubsystemCalcRanges TExclusiveCalcSystems::ActiveRanges(const TCalcArrays& arrays) const {
  TSubsystemCalcRanges ranges;
  // Looked up on each call, not stored at the push, so the ranges follow the arrays passed in.
  if (!Stack.empty() && arrays.RangesOf(Stack.back(), ranges)) return ranges;
  ranges.PreModel = TCalcRange{0, int32_t(arrays.PreModels.size())};
  ranges.Model = TCalcRange{0, int32_t(arrays.Models.size())};
  return ranges;
}

TExclusiveCalcSystems& ExclusiveCalcSystems() {
  static TExclusiveCalcSystems systems;
  return systems;
}
