/*
 * Writes filter states as a plain run of integers and hands states from one block tree to another.
 * FilterStateSubsystems fixes the order of the subsystems, and both the saving and the applying
 * functions rely on it, since the data carries no subsystem names or ids.
 */
#include "scheme/class_filter_states_binary.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/class_filter_states.h"
#include "scheme/macro_block.h"

namespace {

// Puts a subsystem before its children, and finishes one child's tree before the next sibling.
// Changing this order would give saved states to the wrong subsystems.
void CollectFilterStateSubsystems(TMacroBlock* sub, std::vector<TMacroBlock*>& out) {
  out.push_back(sub);
  for (TBlock* child = sub->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem)
      CollectFilterStateSubsystems(static_cast<TMacroBlock*>(child), out);
}

// One state of filter 7 with options 2 and 5 is written as 1, 7, 2, 2, 5. An empty array is a
// single 0.
bool SaveStatesArrayBin(TBaseIO* s, const TClassFilterStatesArray& states) {
  if (!IOWriteInt(s, states.Count())) return false;
  for (const TClassFilterState& state : states.States) {
    if (!IOWriteInt(s, state.FilterId) || !IOWriteInt(s, state.Count())) return false;
    for (const TClassFilterStateOption& e : state.Entries)
      if (!IOWriteInt(s, e.OptionId)) return false;
  }
  return true;
}

}  // namespace

bool SaveFilterStatesBin(TBaseIO* stream, const TClassFilterStates& states) {
  return SaveStatesArrayBin(stream, states.Active) && SaveStatesArrayBin(stream, states.Inactive);
}

std::vector<TMacroBlock*> FilterStateSubsystems(TBlock* block) {
  std::vector<TMacroBlock*> subs;
  if (block && block->GetKind() == bkSubsystem)
    if (auto* sub = dynamic_cast<TMacroBlock*>(block)) CollectFilterStateSubsystems(sub, subs);
  return subs;
}

bool SaveTreeFilterStatesBin(TBaseIO* stream, TBlock* block, bool deep) {
  std::vector<TMacroBlock*> subs = FilterStateSubsystems(block);
  if (!deep && subs.size() > 1) subs.resize(1);
  // A block that is not a subsystem still writes its count, 0.
  if (!IOWriteInt(stream, static_cast<int32_t>(subs.size()))) return false;
  for (TMacroBlock* sub : subs)
    if (!SaveFilterStatesBin(stream, sub->FilterStates)) return false;
  return true;
}

void ApplyTreeFilterStates(TBlock* block, const std::vector<TClassFilterStates>& states) {
  const std::vector<TMacroBlock*> subs = FilterStateSubsystems(block);
  // Pairs by position and stops at the shorter list; subsystems beyond it keep the states they
  // have.
  for (size_t i = 0; i < subs.size() && i < states.size(); ++i) {
    subs[i]->FilterStates = states[i];
    // The flags computed from the old states no longer apply, so the next check must fail.
    subs[i]->FilterCheck.Invalidate();
  }
}

void CopyTreeFilterStates(TBlock* from, TBlock* to) {
  std::vector<TClassFilterStates> states;
  for (TMacroBlock* sub : FilterStateSubsystems(from)) states.push_back(sub->FilterStates);
  ApplyTreeFilterStates(to, states);
}
