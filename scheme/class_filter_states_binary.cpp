#include "scheme/class_filter_states_binary.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/class_filter_states.h"
#include "scheme/macro_block.h"

namespace {

void CollectFilterStateSubsystems(TMacroBlock* sub, std::vector<TMacroBlock*>& out) {
  out.push_back(sub);
  for (TBlock* child = sub->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem)
      CollectFilterStateSubsystems(static_cast<TMacroBlock*>(child), out);
}

// A count read from the stream that needs at least `minBytes` per entry.
bool StatesCountFits(TBaseIO* s, int32_t count, int64_t minBytes) {
  if (count < 0) return false;
  const int64_t left = IOBytesLeft(s);
  return left < 0 || int64_t(count) * minBytes <= left;
}

bool SaveStatesArrayBin(TBaseIO* s, const TClassFilterStatesArray& states) {
  if (!IOWriteInt(s, states.Count())) return false;
  for (const TClassFilterState& state : states.States) {
    if (!IOWriteInt(s, state.FilterId) || !IOWriteInt(s, state.Count())) return false;
    for (const TClassFilterStateOption& e : state.Entries)
      if (!IOWriteInt(s, e.OptionId)) return false;
  }
  return true;
}

bool LoadStatesArrayBin(TBaseIO* s, TClassFilterStatesArray& states) {
  states.Clear();
  int32_t count = 0;
  if (!IOReadInt(s, count) || !StatesCountFits(s, count, 8)) return false;
  for (int32_t i = 0; i < count; ++i) {
    TClassFilterState state;
    int32_t options = 0;
    if (!IOReadInt(s, state.FilterId) || !IOReadInt(s, options) || !StatesCountFits(s, options, 4))
      return false;
    for (int32_t k = 0; k < options; ++k) {
      int32_t id = 0;
      if (!IOReadInt(s, id)) return false;
      if (id != 0) state.EnsureOption(id);
    }
    states.States.push_back(std::move(state));
  }
  return true;
}

}  // namespace

bool SaveFilterStatesBin(TBaseIO* stream, const TClassFilterStates& states) {
  return SaveStatesArrayBin(stream, states.Active) && SaveStatesArrayBin(stream, states.Inactive);
}

bool LoadFilterStatesBin(TBaseIO* stream, TClassFilterStates& states) {
  return LoadStatesArrayBin(stream, states.Active) && LoadStatesArrayBin(stream, states.Inactive);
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
  if (!IOWriteInt(stream, static_cast<int32_t>(subs.size()))) return false;
  for (TMacroBlock* sub : subs)
    if (!SaveFilterStatesBin(stream, sub->FilterStates)) return false;
  return true;
}

bool ReadTreeFilterStatesBin(TBaseIO* stream, std::vector<TClassFilterStates>& states) {
  states.clear();
  int32_t count = 0;
  // Each subsystem takes at least its two counts.
  if (!IOReadInt(stream, count) || !StatesCountFits(stream, count, 8)) return false;
  states.resize(static_cast<size_t>(count));
  for (TClassFilterStates& s : states)
    if (!LoadFilterStatesBin(stream, s)) return false;
  return true;
}

void ApplyTreeFilterStates(TBlock* block, const std::vector<TClassFilterStates>& states) {
  const std::vector<TMacroBlock*> subs = FilterStateSubsystems(block);
  for (size_t i = 0; i < subs.size() && i < states.size(); ++i) {
    subs[i]->FilterStates = states[i];
    subs[i]->FilterCheck.Invalidate();
  }
}

bool LoadTreeFilterStatesBin(TBaseIO* stream, TBlock* block) {
  std::vector<TClassFilterStates> states;
  if (!ReadTreeFilterStatesBin(stream, states)) return false;
  ApplyTreeFilterStates(block, states);
  return true;
}

void CopyTreeFilterStates(TBlock* from, TBlock* to) {
  std::vector<TClassFilterStates> states;
  for (TMacroBlock* sub : FilterStateSubsystems(from)) states.push_back(sub->FilterStates);
  ApplyTreeFilterStates(to, states);
}
