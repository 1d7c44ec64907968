/*
 * Decides whether an object's class list passes the filters switched on in a subsystem, and keeps
 * the chosen options while filters go on and off. A state stores ids; Resolve turns them into
 * pointers into the scheme's filter list, and Passes reads those pointers. When Passes meets a
 * missing pointer it reports the state as broken, and the array then resolves its states and tests
 * again. Switching moves a state between the active and inactive arrays, so its options stay with
 * it. TClassFilterStatesCheck compares ids to tell whether earlier results still hold.
 */
#include "scheme/class_filter_states.h"

#include <algorithm>

#include "scheme/class_filters_list.h"
#include "scheme/object_class_list.h"

namespace {
constexpr int32_t kFilterAnd = 0;
constexpr int32_t kFilterOr = 1;
constexpr int32_t kFilterSingle = 2;
}  // namespace

// ------------------------------------------------------------ one state

void TClassFilterState::ClearCache() {
  // The pointers lead into vectors of the filter list, so they must be dropped before that list is
  // edited or reordered; the ids stay and can be resolved again.
  Filter.Set(nullptr);
  for (TClassFilterStateOption& e : Entries) e.Option.Set(nullptr);
}

// Cached pointers play no part. The order counts: options 2, 5 and options 5, 2 are different.
bool TClassFilterState::SameAs(const TClassFilterState& other) const {
  if (FilterId != other.FilterId || Entries.size() != other.Entries.size()) return false;
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].OptionId != other.Entries[i].OptionId) return false;
  return true;
}

int32_t TClassFilterState::FindOption(int32_t optionId) const {
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].OptionId == optionId) return static_cast<int32_t>(i);
  return -1;
}

void TClassFilterState::EnsureOption(int32_t optionId) {
  if (FindOption(optionId) >= 0) return;
  TClassFilterStateOption entry;
  entry.OptionId = optionId;
  Entries.push_back(entry);
}

void TClassFilterState::RemoveOption(int32_t optionId) {
  const int32_t at = FindOption(optionId);
  if (at >= 0) Entries.erase(Entries.begin() + at);
}

void TClassFilterState::SetOption(int32_t optionId, bool chosen, bool exclusive) {
  if (!chosen) {
    RemoveOption(optionId);
    return;
  }
  // Clearing first also covers an option that is already chosen: it is simply added again as the
  // only entry.
  if (exclusive) Entries.clear();
  EnsureOption(optionId);
}

bool TClassFilterState::Resolve(TClassFiltersList& list) {
  TClassFilter* filter = Filter.Get();
  // A cached filter is used without another lookup, so a pointer left from before a list edit
  // would not be noticed here.
  if (!filter) {
    filter = list.FindById(FilterId);
    if (!filter) return false;
    Filter.Set(filter);
  }
  // The hidden mark is tested on a cached filter too, since a filter may be hidden after it was
  // resolved.
  if (filter->Hidden) {
    Filter.Set(nullptr);
    return false;
  }
  const size_t before = Entries.size();
  for (TClassFilterStateOption& e : Entries)
    if (!e.Option.Get()) e.Option.Set(filter->FindOption(e.OptionId));
  Entries.erase(std::remove_if(Entries.begin(), Entries.end(),
                               [](const TClassFilterStateOption& e) { return !e.Option.Get(); }),
                Entries.end());
  // A state that had no options to begin with also returns here and is kept. With options 3 and 5
  // chosen, losing 5 keeps the state with 3, while losing both drops it.
  if (Entries.size() == before) return true;
  // Chosen options went away: a state left with none is dropped.
  return !Entries.empty();
}

// `broken` is set but never cleared here, so the caller must start it at false. A false result
// with `broken` set means undecided, not rejected.
bool TClassFilterState::Passes(const TObjectClassList& classes, bool& broken) const {
  const TClassFilter* filter = Filter.Get();
  if (!filter) {
    broken = true;
    return false;
  }
  if (filter->Kind == kFilterOr) {
    for (const TClassFilterStateOption& e : Entries) {
      const TClassFilterOption* option = e.Option.Get();
      if (!option) {
        broken = true;
        return false;
      }
      // The first match decides, so an unresolved option later in the list goes unnoticed and does
      // no harm.
      if (option->Condition.Matches(classes)) return true;
    }
    return false;
  }
  // "single" shares the walk of "and": with one chosen option both give the same answer. Any other
  // kind lets nothing pass.
  if (filter->Kind != kFilterAnd && filter->Kind != kFilterSingle) return false;
  // Without this test the loop below would not run and an empty state would let everything pass.
  if (Entries.empty()) return false;
  for (const TClassFilterStateOption& e : Entries) {
    const TClassFilterOption* option = e.Option.Get();
    if (!option) {
      broken = true;
      return false;
    }
    if (!option->Condition.Matches(classes)) return false;
  }
  return true;
}

// ---------------------------------------------------------------- arrays

void TClassFilterStatesArray::ClearCaches() {
  for (TClassFilterState& s : States) s.ClearCache();
}

bool TClassFilterStatesArray::SameAs(const TClassFilterStatesArray& other) const {
  if (States.size() != other.States.size()) return false;
  for (size_t i = 0; i < States.size(); ++i)
    if (!States[i].SameAs(other.States[i])) return false;
  return true;
}

int32_t TClassFilterStatesArray::FindByFilterId(int32_t filterId) const {
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i].FilterId == filterId) return static_cast<int32_t>(i);
  return -1;
}

TClassFilterState* TClassFilterStatesArray::StateOf(int32_t filterId) {
  const int32_t at = FindByFilterId(filterId);
  return at < 0 ? nullptr : &States[static_cast<size_t>(at)];
}

void TClassFilterStatesArray::Resolve(TClassFiltersList& list) {
  States.erase(std::remove_if(States.begin(), States.end(),
                              [&](TClassFilterState& s) { return !s.Resolve(list); }),
               States.end());
}

// This can change the array: Resolve removes states whose filter is gone or hidden. If the only
// state names a deleted filter, the first walk finds it broken, Resolve drops it, and the object
// passes because no state is left.
bool TClassFilterStatesArray::Passes(const TObjectClassList& classes, TClassFiltersList& list) {
  bool broken = false;
  for (const TClassFilterState& s : States) {
    if (!s.Passes(classes, broken)) {
      // A resolved state that rejects settles the answer at once, even if a later state is
      // unresolved.
      if (!broken) return false;
      break;
    }
  }
  if (!broken) return true;
  Resolve(list);
  for (const TClassFilterState& s : States) {
    bool stillBroken = false;
    // There is no second attempt: a state still unresolved after Resolve counts as a rejection.
    if (!s.Passes(classes, stillBroken) || stillBroken) return false;
  }
  return true;
}

bool TClassFilterStatesArray::Extract(int32_t index, TClassFilterState& out) {
  if (index < 0 || index >= Count()) return false;
  // TResolvedRef has copy operations but no move, so `out` arrives with its Filter unset and is
  // resolved again when next needed. The erase then closes the gap left in the array.
  out = std::move(States[static_cast<size_t>(index)]);
  States.erase(States.begin() + index);
  return true;
}

// ------------------------------------------------------ both arrays

void TClassFilterStates::Clear() {
  Active.Clear();
  Inactive.Clear();
}

void TClassFilterStates::ClearCaches() {
  Active.ClearCaches();
  Inactive.ClearCaches();
}

void TClassFilterStates::Resolve(TClassFiltersList& list) {
  Active.Resolve(list);
  Inactive.Resolve(list);
}

bool TClassFilterStates::SameAs(const TClassFilterStates& other) const {
  return Active.SameAs(other.Active) && Inactive.SameAs(other.Inactive);
}

// The pointer leads into one of the two vectors and is invalid once a state is added to or taken
// from that vector.
TClassFilterState* TClassFilterStates::Find(int32_t filterId, bool* active) {
  if (TClassFilterState* s = Active.StateOf(filterId)) {
    if (active) *active = true;
    return s;
  }
  if (active) *active = false;
  return Inactive.StateOf(filterId);
}

void TClassFilterStates::DeactivateAll() {
  while (!Active.Empty()) {
    TClassFilterState moved;
    // Taking from the end avoids shifting the rest. Active A, B, C is appended to the inactive
    // states as C, B, A.
    Active.Extract(Active.Count() - 1, moved);
    Inactive.States.push_back(std::move(moved));
  }
}

bool TClassFilterStates::SwitchFilter(TClassFilter& filter, bool on) {
  bool active = false;
  TClassFilterState* state = Find(filter.Id, &active);
  if (on) {
    if (state && active) return false;
    if (state) {
      TClassFilterState moved;
      // Extract shifts the inactive states, so `state` must not be used after this; the position
      // is looked up again by id.
      Inactive.Extract(Inactive.FindByFilterId(filter.Id), moved);
      Active.States.push_back(std::move(moved));
      return true;
    }
    TClassFilterState fresh;
    fresh.FilterId = filter.Id;
    // A filter without options starts with an empty state, which lets nothing pass.
    if (!filter.Options.empty()) fresh.EnsureOption(filter.Options.front().Id);
    Active.States.push_back(std::move(fresh));
    return true;
  }
  if (!state || !active) return false;
  TClassFilterState moved;
  Active.Extract(Active.FindByFilterId(filter.Id), moved);
  Inactive.States.push_back(std::move(moved));
  return true;
}

bool TClassFilterStates::ChooseOption(const TClassFilter& filter, int32_t optionId, bool chosen) {
  TClassFilterState* state = Find(filter.Id);
  if (!state) return false;
  // The copy is compared by ids afterwards, so choosing an option already chosen, or dropping one
  // that is not, reports no change.
  const TClassFilterState before = *state;
  state->SetOption(optionId, chosen, filter.Kind == kFilterSingle);
  return !state->SameAs(before);
}

// ----------------------------------------------------------------- check

void TClassFilterStatesCheck::Remember(const TClassFilterStatesArray& active) {
  Copy = active;
  Copy.ClearCaches();
  Valid = true;
}

bool TClassFilterStatesCheck::CheckAndRemember(const TClassFilterStatesArray& active) {
  // The first call, and the first one after Invalidate, answers false whatever the states are,
  // because Valid is off.
  if (Valid && Copy.SameAs(active)) return true;
  Remember(active);
  return false;
}
