// A subsystem's class filter states: which objects pass them, how filters
// are switched and options chosen, how states follow edits of the filter
// list, and when the cached pass flags must be computed again.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "scheme/class_filter_states.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_list.h"

namespace {

using TO = TClassFilterOperation;

TObjectClassList StatesTestClasses(std::initializer_list<int32_t> classes) {
  TObjectClassList list;
  for (int32_t c : classes) list.Add(c);
  return list;
}

TClassFilterOption StatesTestOption(int32_t id, int32_t cls) {
  TClassFilterOption option;
  option.Id = id;
  option.Condition.Kind = TO::okClass;
  option.Condition.Class = cls;
  return option;
}

// Filter 1 of the given kind with option 1 "class 1" and option 2
// "class 2"; filter 2 "single" with options 1 and 2 likewise; filter 3
// "and" with option 1 "class 3".
TClassFiltersList StatesTestFilters(int32_t firstKind) {
  TClassFiltersList list;
  auto add = [&](int32_t id, int32_t kind, std::vector<TClassFilterOption> options) {
    TClassFilter& f = list.Filters.emplace_back();
    f.Id = id;
    f.Kind = kind;
    f.Options = std::move(options);
  };
  add(1, firstKind, {StatesTestOption(1, 1), StatesTestOption(2, 2)});
  add(2, 2, {StatesTestOption(1, 1), StatesTestOption(2, 2)});
  add(3, 0, {StatesTestOption(1, 3)});
  list.NextId = 3;
  return list;
}

TClassFilterState StateOf(int32_t filterId, std::initializer_list<int32_t> options) {
  TClassFilterState state;
  state.FilterId = filterId;
  for (int32_t id : options) state.EnsureOption(id);
  return state;
}

std::vector<int32_t> FilterIdsOf(const TClassFilterStatesArray& array) {
  std::vector<int32_t> ids;
  for (const TClassFilterState& s : array.States) ids.push_back(s.FilterId);
  return ids;
}

std::vector<int32_t> OptionIdsOf(const TClassFilterState* state) {
  std::vector<int32_t> ids;
  if (state)
    for (const TClassFilterStateOption& e : state->Entries) ids.push_back(e.OptionId);
  return ids;
}

TEST(ClassFilterStates, ObjectsPassTheSwitchedOnStates) {
  const TObjectClassList one = StatesTestClasses({1});
  const TObjectClassList oneAndTwo = StatesTestClasses({1, 2});
  const TObjectClassList none;
  struct Case {
    const char* what;
    int32_t kind;
    std::vector<TClassFilterState> active;
    const TObjectClassList& classes;
    bool passes;
  } cases[] = {
      {"no state on", 0, {}, none, true},
      {"\"or\" with either option", 1, {StateOf(1, {1, 2})}, one, true},
      {"\"or\" with neither option", 1, {StateOf(1, {2})}, one, false},
      {"\"and\" with both options", 0, {StateOf(1, {1, 2})}, oneAndTwo, true},
      {"\"and\" with one of two", 0, {StateOf(1, {1, 2})}, one, false},
      {"\"and\" without a chosen option", 0, {StateOf(1, {})}, oneAndTwo, false},
      {"\"or\" without a chosen option", 1, {StateOf(1, {})}, oneAndTwo, false},
      {"\"single\" without a chosen option", 0, {StateOf(2, {})}, oneAndTwo, false},
      {"every state must pass", 1, {StateOf(1, {1}), StateOf(3, {1})}, one, false},
  };
  for (const Case& c : cases) {
    TClassFiltersList filters = StatesTestFilters(c.kind);
    TClassFilterStatesArray active;
    active.States = c.active;
    EXPECT_EQ(active.Passes(c.classes, filters), c.passes) << c.what;
  }
}

TEST(ClassFilterStates, SwitchingAFilterOffAndOnKeepsItsOptions) {
  TClassFiltersList filters = StatesTestFilters(1);
  TClassFilterStates states;
  // Switched on the first time: its first option is chosen.
  ASSERT_TRUE(states.SwitchFilter(filters.Filters[0], true));
  EXPECT_EQ(OptionIdsOf(states.Active.StateOf(1)), std::vector<int32_t>{1});
  EXPECT_TRUE(states.ChooseOption(filters.Filters[0], 2, true));
  EXPECT_FALSE(states.SwitchFilter(filters.Filters[0], true));  // already on
  ASSERT_TRUE(states.SwitchFilter(filters.Filters[0], false));
  EXPECT_TRUE(states.Active.Empty());
  // An option chosen while the filter is off is kept too.
  EXPECT_TRUE(states.ChooseOption(filters.Filters[0], 1, false));
  ASSERT_TRUE(states.SwitchFilter(filters.Filters[0], true));
  EXPECT_TRUE(states.Inactive.Empty());
  EXPECT_EQ(OptionIdsOf(states.Active.StateOf(1)), std::vector<int32_t>{2});
}

TEST(ClassFilterStates, ASingleFilterKeepsOneOption) {
  TClassFiltersList filters = StatesTestFilters(0);
  TClassFilterStates states;
  states.SwitchFilter(filters.Filters[1], true);
  states.ChooseOption(filters.Filters[1], 2, true);
  EXPECT_EQ(OptionIdsOf(states.Find(2)), std::vector<int32_t>{2});
  // Unchoosing the only option leaves none: nothing passes while it is on.
  states.ChooseOption(filters.Filters[1], 2, false);
  EXPECT_TRUE(OptionIdsOf(states.Find(2)).empty());
  EXPECT_FALSE(states.Active.Passes(StatesTestClasses({1, 2}), filters));
  // An "and" filter keeps every option chosen.
  states.SwitchFilter(filters.Filters[0], true);
  states.ChooseOption(filters.Filters[0], 2, true);
  EXPECT_EQ(OptionIdsOf(states.Find(1)), (std::vector<int32_t>{1, 2}));
}

TEST(ClassFilterStates, DeactivatingAllPutsTheLastFirst) {
  TClassFilterStates states;
  states.Active.States = {StateOf(1, {1}), StateOf(2, {2}), StateOf(3, {1})};
  states.Inactive.States = {StateOf(7, {})};
  states.DeactivateAll();
  EXPECT_TRUE(states.Active.Empty());
  EXPECT_EQ(FilterIdsOf(states.Inactive), (std::vector<int32_t>{7, 3, 2, 1}));
  EXPECT_EQ(OptionIdsOf(states.Inactive.StateOf(2)), std::vector<int32_t>{2});
}

TEST(ClassFilterStates, ResolvingDropsWhatTheFilterListNoLongerHas) {
  TClassFiltersList filters = StatesTestFilters(1);
  TClassFilterStates states;
  states.Active.States = {StateOf(1, {1, 2}), StateOf(2, {2}), StateOf(3, {1}), StateOf(9, {1})};
  states.Inactive.States = {StateOf(2, {1})};
  filters.Filters[0].Options.erase(filters.Filters[0].Options.begin());  // option 1 of filter 1
  filters.Filters[1].Options.pop_back();                                 // option 2 of filter 2
  filters.Filters[2].Hidden = true;
  states.Resolve(filters);
  // Filter 1 keeps option 2; filter 2 lost its only choice; filter 3 is
  // hidden; filter 9 is gone.
  EXPECT_EQ(FilterIdsOf(states.Active), std::vector<int32_t>{1});
  EXPECT_EQ(OptionIdsOf(states.Active.StateOf(1)), std::vector<int32_t>{2});
  EXPECT_EQ(FilterIdsOf(states.Inactive), std::vector<int32_t>{2});
  // Showing filter 3 again later starts it afresh.
  filters.Filters[2].Hidden = false;
  EXPECT_EQ(states.Find(3), nullptr);
}

TEST(ClassFilterStates, AStateFoundUnresolvedIsResolvedOnceAndEvaluated) {
  TClassFiltersList filters = StatesTestFilters(1);
  TClassFilterStatesArray active;
  active.States = {StateOf(1, {1}), StateOf(9, {1})};
  // The unknown filter drops out; the object passes filter 1.
  EXPECT_TRUE(active.Passes(StatesTestClasses({1}), filters));
  EXPECT_EQ(FilterIdsOf(active), std::vector<int32_t>{1});
  // A copy never carries the pointers resolved in the original.
  const TClassFilterStatesArray copy = active;
  EXPECT_EQ(copy.States[0].Filter.Get(), nullptr);
  EXPECT_NE(active.States[0].Filter.Get(), nullptr);
}

TEST(ClassFilterStates, TheCheckAsksForNewPassFlagsWhenTheStatesChange) {
  TClassFilterStatesCheck check;
  TClassFilterStatesArray active;
  active.States = {StateOf(1, {1}), StateOf(2, {2})};
  EXPECT_FALSE(check.CheckAndRemember(active));  // nothing remembered yet
  EXPECT_TRUE(check.CheckAndRemember(active));
  TClassFilterStatesArray reordered;
  reordered.States = {StateOf(2, {2}), StateOf(1, {1})};
  EXPECT_FALSE(check.CheckAndRemember(reordered));
  TClassFilterStatesArray otherOption;
  otherOption.States = {StateOf(2, {2}), StateOf(1, {2})};
  EXPECT_FALSE(check.CheckAndRemember(otherOption));
  EXPECT_TRUE(check.CheckAndRemember(otherOption));
  check.Invalidate();
  EXPECT_FALSE(check.CheckAndRemember(otherOption));
}

}  // namespace
