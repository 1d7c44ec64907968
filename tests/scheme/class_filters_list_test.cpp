// The class filter list's own edits: unique names for new filters and
// options, moving and deleting them, and the order of the conditions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheme/class_filters_list.h"

namespace {

// Each filter is named before the next is added, so no pointer into the list is kept across an
// addition.
TClassFiltersList NamedFilters(std::initializer_list<const char*> names) {
  TClassFiltersList list;
  for (const char* name : names) list.AddFilter()->Name.SetUtf8(name);
  return list;
}

std::vector<std::string> FilterNames(const TClassFiltersList& list) {
  std::vector<std::string> names;
  for (const TClassFilter& f : list.Filters) names.push_back(f.Name.GetUtf8());
  return names;
}

}  // namespace

// A free name comes back unchanged. For a taken one the trailing number is cut off and the lowest
// free number from 1 is put in its place: with "Фильтр 1" and "Фильтр 3" present, "Фильтр 1"
// becomes "Фильтр 2". A name without a number gets 1 with no space before it, and "7" has an empty
// stem, so with "1" taken it becomes "2".
TEST(ClassFiltersList, UniqueNames) {
  const struct {
    std::vector<std::string> existing;
    const char* requested;
    const char* result;
  } cases[] = {
      {{"Фильтр 1", "Фильтр 3"}, "Фильтр 1", "Фильтр 2"},
      {{"Фильтр 2"}, "Фильтр 1", "Фильтр 1"},  // not taken: unchanged
      {{"Насосы"}, "Насосы", "Насосы1"},
      {{"7", "1"}, "7", "2"},
      {{}, "Вариант 1", "Вариант 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UniqueClassFilterName(c.existing, c.requested), c.result) << c.requested;
    // The list and a filter's options answer the same from their own names.
    TClassFiltersList list;
    for (const std::string& name : c.existing) list.AddFilter()->Name.SetUtf8(name);
    // Added after the named filters, so the list does not grow again while this pointer is in use.
    TClassFilter* filter = list.AddFilter();
    filter->Name.SetUtf8("\x01");  // a name no case requests
    for (const std::string& name : c.existing) {
      filter->Options.emplace_back();
      filter->Options.back().Name.SetUtf8(name);
    }
    EXPECT_EQ(list.UniqueFilterName(c.requested), c.result) << c.requested;
    EXPECT_EQ(filter->UniqueOptionName(c.requested), c.result) << c.requested;
  }
}

// The returned pointer refers to the element inside the list, not to a copy, so the caller can
// fill it in directly. Ids in a new list start at 0.
TEST(ClassFiltersList, AFilterIsAddedWithTheDefaults) {
  TClassFiltersList list;
  TClassFilter* filter = list.AddFilter();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(filter, &list.Filters.back());
  EXPECT_EQ(filter->Id, 0);
  EXPECT_EQ(filter->Kind, 0);
  EXPECT_FALSE(filter->Hidden);
  EXPECT_TRUE(filter->Options.empty());
  EXPECT_TRUE(filter->Name.GetUtf8().empty());
}

// The target is the place the item has after the move: 0 to 2 turns a, b, c into b, c, a. Only a
// target past the end is clamped; a negative target or a source outside the list leaves the order
// as it was.
TEST(ClassFiltersList, MovesClampTheTargetAndIgnoreWhatIsOutOfRange) {
  const struct {
    int32_t from, to;
    std::vector<std::string> result;
  } cases[] = {
      {0, 2, {"b", "c", "a"}},
      {2, 0, {"c", "a", "b"}},
      {0, 9, {"b", "c", "a"}},   // past the end: the last place
      {1, 1, {"a", "b", "c"}},
      {-1, 0, {"a", "b", "c"}},
      {3, 0, {"a", "b", "c"}},
      {0, -1, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    TClassFiltersList list = NamedFilters({"a", "b", "c"});
    list.MoveFilter(c.from, c.to);
    EXPECT_EQ(FilterNames(list), c.result) << c.from << " -> " << c.to;
    // The options of a filter follow the same rules.
    TClassFilter filter;
    for (const char* name : {"a", "b", "c"}) {
      filter.Options.emplace_back();
      filter.Options.back().Name.SetUtf8(name);
    }
    filter.MoveOption(c.from, c.to);
    std::vector<std::string> options;
    for (const TClassFilterOption& o : filter.Options) options.push_back(o.Name.GetUtf8());
    EXPECT_EQ(options, c.result) << "options " << c.from << " -> " << c.to;
  }
  TClassFiltersList empty;
  // In an empty list even place 0 is out of range as a source, so nothing may be touched.
  empty.MoveFilter(0, 0);
  EXPECT_EQ(empty.Count(), 0);
}

// The places -1 and 3 lie just outside a list of three and must leave it whole.
TEST(ClassFiltersList, DeletesRemoveOnlyAnExistingPlace) {
  for (const int32_t index : {-1, 0, 1, 3}) {
    TClassFiltersList list = NamedFilters({"a", "b", "c"});
    list.DeleteFilter(index);
    std::vector<std::string> expected{"a", "b", "c"};
    if (index >= 0 && index < 3) expected.erase(expected.begin() + index);
    EXPECT_EQ(FilterNames(list), expected) << index;
    TClassFilter filter;
    filter.Options.resize(3);
    filter.DeleteOption(index);
    // The options here have no names, so only their number can be compared.
    EXPECT_EQ(filter.Options.size(), expected.size()) << index;
  }
}

// Numbering starts again from 0 in each option instead of running on through the filter.
TEST(ClassFiltersList, RenumberingGivesEveryOptionsConditionsTheirPlaces) {
  TClassFilter filter;
  filter.Options.resize(2);
  for (TClassFilterOption& option : filter.Options) {
    option.Condition.Kind = TClassFilterOperation::okAnd;
    option.Condition.Children.resize(3);
    // A starting value that is no valid place among three children shows up any condition the
    // renumbering skips.
    for (TClassFilterOperation& child : option.Condition.Children) child.Order = 7;
  }
  filter.RenumberOrder();
  for (const TClassFilterOption& option : filter.Options)
    for (size_t i = 0; i < option.Condition.Children.size(); ++i)
      EXPECT_EQ(option.Condition.Children[i].Order, static_cast<int32_t>(i));
}

// Children are removed by address, so an equal node elsewhere does not count as a child. The steps
// share one group, and each removal works on what the last one left.
TEST(ClassFilterOperation, ChildrenAreAppendedRemovedByIdentityAndTakenOver) {
  using Op = TClassFilterOperation;
  Op group;
  group.Kind = Op::okOr;
  for (int32_t c : {1, 2, 3}) {
    Op leaf;
    leaf.Kind = Op::okClass;
    leaf.Class = c;
    group.AppendChild(std::move(leaf));
  }
  ASSERT_EQ(group.Children.size(), 3u);
  EXPECT_EQ(group.Children[2].Class, 3);

  // Previous is the place just before the removed child, or -1 when it was the first. Removing 2
  // from 1, 2, 3 gives 0; removing 1 from 1, 3 gives -1; removing 3, by then alone, gives -1
  // again.
  const struct {
    int32_t classIndex;  // the child removed, by its class
    int32_t previous;
    size_t left;
  } removals[] = {{2, 0, 2}, {1, -1, 1}, {3, -1, 0}};
  for (const auto& r : removals) {
    // The address is looked up anew in each round, because a removal can shift the remaining
    // children to other places.
    const Op* child = nullptr;
    for (const Op& c : group.Children)
      if (c.Class == r.classIndex) child = &c;
    // RemoveChild never reports 99, so a value left unwritten would fail the comparison.
    int32_t previous = 99;
    group.RemoveChild(child, &previous);
    EXPECT_EQ(previous, r.previous) << r.classIndex;
    EXPECT_EQ(group.Children.size(), r.left) << r.classIndex;
  }
  // A node that is no child changes nothing.
  Op stranger;
  int32_t previous = 99;
  group.RemoveChild(&stranger, &previous);
  EXPECT_EQ(previous, -1);
  // Both a null child and a null place for the result are accepted.
  group.RemoveChild(nullptr, nullptr);

  // Taking over its only child: the child's kind, negation, class and
  // children, the node's own order.
  Op parent;
  parent.Kind = Op::okAnd;
  parent.Order = 5;
  Op inner;
  inner.Kind = Op::okOr;
  inner.Negate = 1;
  inner.Order = 2;
  inner.Children.resize(2);
  parent.AppendChild(std::move(inner));
  // The source sits in the very list that is being replaced, so its children must be moved out
  // before that list lets go of it.
  parent.TakeOver(parent.Children.front());
  EXPECT_EQ(parent.Kind, Op::okOr);
  EXPECT_EQ(parent.Negate, 1);
  // The inner node never had a class set, so its -1 is taken over along with the rest.
  EXPECT_EQ(parent.Class, -1);
  EXPECT_EQ(parent.Order, 5);
  EXPECT_EQ(parent.Children.size(), 2u);
  Op source;
  source.Kind = Op::okClass;
  source.Class = 4;
  source.Children.resize(1);
  Op taker;
  taker.TakeOver(source);
  EXPECT_EQ(taker.Class, 4);
  EXPECT_EQ(taker.Children.size(), 1u);
  // The children are moved and not copied, which leaves the source without them.
  EXPECT_TRUE(source.Children.empty());
}
