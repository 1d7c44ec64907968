/*
 * Checks editing the object classes on a working copy and carrying the result over to whatever
 * refers to classes by index. A TObjectClassesEdit is filled from a class holder and then takes
 * additions, merges, deletions, moves and renames without touching that holder. The applier
 * translates old indexes to new ones in class lists, and ApplyClassEditsToFilters does so in
 * filter conditions. ApplyObjectClassesEdit finally replaces the scheme's classes as one undo
 * step. The fixture starts each test with A, B and C at indexes 0, 1 and 2 of the shared class
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "scheme_services/object_classes_edit.h"

namespace {

std::vector<int32_t> EditListOf(const TObjectClassList& list) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.At(i));
  return out;
}

TObjectClassList EditListWith(std::initializer_list<int32_t> entries) {
  TObjectClassList list;
  for (int32_t e : entries) list.Add(e, false);
  return list;
}

// Reads the first LiveCount() entries, which relies on the edit keeping deleted and merged classes
// behind the live ones.
std::vector<std::string> LiveNames(const TObjectClassesEdit& edit) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < edit.LiveCount(); ++i) out.push_back(edit.Classes[static_cast<size_t>(i)].Name);
  return out;
}

// Class is an index into the class list, not an id, so it has to be renumbered when classes before
// it go away.
TClassFilterOperation ClassLeaf(int32_t index, bool negate = false) {
  TClassFilterOperation leaf;
  leaf.Kind = TClassFilterOperation::okClass;
  leaf.Class = index;
  leaf.Negate = negate ? 1 : 0;
  return leaf;
}

class ObjectClassesEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    for (const char* name : {"A", "B", "C"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  }
  // The class list, the filters and the undo holder outlive the test, so they are reset for the
  // next one.
  void TearDown() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    SysUndoHolder().SetSize(0);
  }
};

}  // namespace

TEST_F(ObjectClassesEditTest, NewClassesGetTheFirstFreeNumber) {
  TObjectClassHolder two;
  for (const char* name : {"Класс 1", "Класс 2"}) two.AddClass(nullptr, true)->Name.SetUtf8(name);
  TObjectClassesEdit edit(two);
  EXPECT_EQ(edit.Add("Класс"), 2);
  EXPECT_EQ(edit.Classes[2].Name, "Класс 3");
  EXPECT_EQ(edit.Classes[2].State, kClassAdded);
  // The braces matter: with parentheses this line would declare a function. The holder is a
  // temporary, gone after this line, so the edit has to work from its own copy.
  TObjectClassesEdit empty{TObjectClassHolder()};
  EXPECT_EQ(empty.Add("Класс"), 0);
  EXPECT_EQ(empty.Classes[0].Name, "Класс 1");
}

// Classes 1 and 2 go into 0, the index Merge returns. A list must then name 0 once, whatever it
// held: {2, 1} and {0, 2} both become {0}. The latter counts as changed because an entry was
// dropped, while {0} and the empty list do not.
TEST_F(ObjectClassesEditTest, MergingJoinsNamesAndEveryListNamesTheTargetOnce) {
  TObjectClassesEdit edit(SchemeClasses());
  EXPECT_EQ(edit.Merge({0, 1, 2}), 0);
  EXPECT_EQ(LiveNames(edit), std::vector<std::string>{"A,B,C"});
  TObjectClassesEditApplier applier(SchemeClasses(), edit);
  const struct {
    TObjectClassList list;
    std::vector<int32_t> after;
    bool changed;
  } cases[] = {
      {EditListWith({1}), {0}, true},
      {EditListWith({2, 1}), {0}, true},
      {EditListWith({0, 2}), {0}, true},
      {EditListWith({2, 0}), {0}, true},
      {EditListWith({0}), {0}, false},
      {EditListWith({}), {}, false},
  };
  // Each case is taken by value because ApplyClassEdits rewrites the list it is given.
  for (auto c : cases) {
    EXPECT_EQ(applier.ApplyClassEdits(c.list), c.changed);
    EXPECT_EQ(EditListOf(c.list), c.after);
  }
}

TEST_F(ObjectClassesEditTest, DeletingATargetDeletesWhatWasMergedIntoIt) {
  TObjectClassesEdit edit(SchemeClasses());
  edit.Merge({1, 2});  // C into B
  edit.Delete({1});
  EXPECT_EQ(LiveNames(edit), std::vector<std::string>{"A"});
  TObjectClassesEditApplier applier(SchemeClasses(), edit);
  // C was merged into B before B was deleted, so old index 2 has no class left to point to and is
  // removed, not turned into B.
  TObjectClassList list = EditListWith({2, 0});
  EXPECT_TRUE(applier.ApplyClassEdits(list));
  EXPECT_EQ(EditListOf(list), std::vector<int32_t>{0});
}

TEST_F(ObjectClassesEditTest, MovingKeepsDeletedClassesBehindTheLiveOnes) {
  TObjectClassesEdit edit(SchemeClasses());
  edit.Delete({1});
  // A target past the end stops at the last live place: A lands behind C but still before the
  // deleted B, which stays at index 2.
  edit.Move(0, 99);
  EXPECT_EQ(LiveNames(edit), (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(edit.Classes[2].Name, "B");
  edit.Rename(0, "  D ");
  EXPECT_EQ(edit.Classes[0].Name, "D");
}

TEST_F(ObjectClassesEditTest, FilterConditionsFollowTheEdit) {
  // Option 1: not (A and B); option 2: C only; option 3 (second filter): B.
  TClassFilter filter;
  filter.Id = 1;
  TClassFilterOption negatedAnd;
  negatedAnd.Id = 1;
  negatedAnd.Condition.Kind = TClassFilterOperation::okAnd;
  negatedAnd.Condition.Negate = 1;
  negatedAnd.Condition.Children = {ClassLeaf(0), ClassLeaf(1)};
  TClassFilterOption onlyC;
  onlyC.Id = 2;
  onlyC.Condition = ClassLeaf(2);
  filter.Options = {negatedAnd, onlyC};
  TClassFilter second;
  second.Id = 2;
  TClassFilterOption onlyB;
  onlyB.Condition = ClassLeaf(1);
  second.Options = {onlyB};
  SchemeClassFilters().Filters = {filter, second};

  TObjectClassesEdit edit(SchemeClasses());
  edit.Delete({1});  // B goes; C becomes 1
  // The filters still hold the old indexes, so this is called with the scheme's classes as they
  // were before the edit. The second filter loses its one option along with B and is dropped
  // whole.
  ApplyClassEditsToFilters(SchemeClassFilters(), SchemeClasses(), edit);
  ASSERT_EQ(SchemeClassFilters().Filters.size(), 1u);
  const TClassFilter& kept = SchemeClassFilters().Filters[0];
  ASSERT_EQ(kept.Options.size(), 2u);
  // "not (A and B)" without B keeps its meaning: "not A".
  const TClassFilterOperation& first = kept.Options[0].Condition;
  // An "and" with a single operand left collapses into that operand, and the negation has to move
  // down to it. Otherwise "not (A and B)" would turn into plain A.
  EXPECT_EQ(first.Kind, TClassFilterOperation::okClass);
  EXPECT_EQ(first.Class, 0);
  EXPECT_EQ(first.Negate, 1);
  EXPECT_EQ(kept.Options[1].Condition.Class, 1);
}

TEST_F(ObjectClassesEditTest, ApplyingReplacesTheSchemeClassesAsOneUndoStep) {
  SysUndoHolder().SetSize(10);
  // A list held by the caller, outside the scheme, is renumbered too: with A deleted, C moves from
  // index 2 to 1.
  TObjectClassList callers = EditListWith({2});
  TObjectClassesEdit edit(SchemeClasses());
  edit.Delete({0});
  edit.Add("Класс");
  ApplyObjectClassesEdit(edit, nullptr, &callers);
  ASSERT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(0), "B");
  EXPECT_EQ(SchemeClasses().NameAt(2), "Класс 1");
  EXPECT_EQ(EditListOf(callers), std::vector<int32_t>{1});
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  SysUndoHolder().Undo();
  // The count is 3 before and after the edit, one class deleted and one added, so it is the name
  // at index 0 that proves the undo.
  ASSERT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(0), "A");
}
