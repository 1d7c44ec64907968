#pragma once
// The class filter states of one subsystem: which of the scheme's class
// filters are switched on in it (the active states) and which were on
// before and keep their chosen options for the next time (the inactive
// states), each with the options chosen in it. States name filters and
// options by id; the filters and options they resolve to are borrowed from
// the scheme's filter list for one evaluation pass and never survive a copy.
// An object of the subsystem is shown only when its class list passes every
// active state.

#include <cstdint>
#include <vector>

class TClassFiltersList;
class TObjectClassList;
struct TClassFilter;
struct TClassFilterOption;

// A pointer resolved from an id: copies start unresolved, so a copy never
// holds a pointer into a list it was not resolved against.
template <class T>
class TResolvedRef {
 public:
  TResolvedRef() = default;
  TResolvedRef(const TResolvedRef&) {}
  TResolvedRef& operator=(const TResolvedRef&) {
    ptr_ = nullptr;
    return *this;
  }
  T* Get() const { return ptr_; }
  void Set(T* ptr) { ptr_ = ptr; }

 private:
  T* ptr_ = nullptr;
};

struct TClassFilterStateOption {
  int32_t OptionId = 0;
  TResolvedRef<TClassFilterOption> Option;
};

class TClassFilterState {
 public:
  int32_t FilterId = 0;
  // In the order the options were chosen.
  std::vector<TClassFilterStateOption> Entries;
  TResolvedRef<TClassFilter> Filter;

  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  void ClearCache();
  // Same filter id and the same option ids in the same order.
  bool SameAs(const TClassFilterState& other) const;
  // The position of the chosen option, -1 when it is not chosen.
  int32_t FindOption(int32_t optionId) const;
  void EnsureOption(int32_t optionId);
  void RemoveOption(int32_t optionId);
  // Chosen: added (after every other choice is dropped when `exclusive`);
  // not chosen: removed.
  void SetOption(int32_t optionId, bool chosen, bool exclusive);
  // Resolves the filter and the options still unresolved; options gone
  // from the filter are dropped. False when the state is to be dropped: its
  // filter is gone or hidden, or every chosen option is gone.
  bool Resolve(TClassFiltersList& list);
  // The object's classes pass the state. `broken` is set when the filter or
  // a chosen option is not resolved. A state without a chosen option lets
  // nothing pass.
  bool Passes(const TObjectClassList& classes, bool& broken) const;
};

class TClassFilterStatesArray {
 public:
  std::vector<TClassFilterState> States;

  int32_t Count() const { return static_cast<int32_t>(States.size()); }
  bool Empty() const { return States.empty(); }
  void Clear() { States.clear(); }
  void ClearCaches();
  bool SameAs(const TClassFilterStatesArray& other) const;
  // The position of the filter's state, -1 when there is none.
  int32_t FindByFilterId(int32_t filterId) const;
  TClassFilterState* StateOf(int32_t filterId);
  // Resolves every state; states that cannot be resolved are dropped.
  void Resolve(TClassFiltersList& list);
  // Every state passes (true for an empty array). A state found unresolved
  // resolves the whole array once and the walk starts again.
  bool Passes(const TObjectClassList& classes, TClassFiltersList& list);
  // Takes the state at the position out; false when there is none.
  bool Extract(int32_t index, TClassFilterState& out);
};

class TClassFilterStates {
 public:
  TClassFilterStatesArray Active;
  TClassFilterStatesArray Inactive;

  bool Empty() const { return Active.Empty() && Inactive.Empty(); }
  void Clear();
  void ClearCaches();
  void Resolve(TClassFiltersList& list);
  bool SameAs(const TClassFilterStates& other) const;
  // The filter's state, active ones first; `active` tells which array.
  TClassFilterState* Find(int32_t filterId, bool* active = nullptr);
  // Every active state goes to the end of the inactive ones, the last
  // first.
  void DeactivateAll();
  // Switching a filter on moves its inactive state (with its options) to
  // the end of the active ones, or starts a state with the filter's first
  // option chosen. Switching it off moves the active state to the end of
  // the inactive ones. False when nothing changed.
  bool SwitchFilter(TClassFilter& filter, bool on);
  // Chooses or drops an option in the filter's state, active or inactive;
  // a filter of kind "single" keeps one option. False when the filter has
  // no state or nothing changed.
  bool ChooseOption(const TClassFilter& filter, int32_t optionId, bool chosen);
};

// Whether the pass flags computed from a subsystem's active states still
// hold: a copy of the ids they were computed from.
class TClassFilterStatesCheck {
 public:
  bool Valid = false;
  TClassFilterStatesArray Copy;

  void Invalidate() { Valid = false; }
  void Remember(const TClassFilterStatesArray& active);
  // True while the remembered states are the same as `active` (compared by
  // filter and option ids, in order); otherwise remembers them and answers
  // false, so the caller recomputes the flags.
  bool CheckAndRemember(const TClassFilterStatesArray& active);
};
