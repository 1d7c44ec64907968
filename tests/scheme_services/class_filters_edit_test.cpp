/*
 * Exercises the editing of class filter conditions, which are trees of nodes addressed by a path
 * of child indexes, where the empty path is the root. Adding, changing and deleting work directly
 * on the tree passed in, and adding and deleting return the path to select next. A last step
 * commits an edited list to the shared scheme filters with undo. The tests that use the shared
 * classes, filters or undo holder reset them at the end.
 */
#include <gtest/gtest.h>

#include "editor/sys_undo_holder.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/class_filters_edit.h"

namespace {

using Op = TClassFilterOperation;

// The defaults describe a node without a class (-1) and without negation.
Op FilterLeaf(uint8_t kind, int32_t classIndex = -1, uint8_t negate = 0) {
  Op node;
  node.Kind = kind;
  node.Class = classIndex;
  node.Negate = negate;
  return node;
}

}  // namespace

TEST(ClassFiltersEdit, AddingTurnsTheTargetIntoAGroup) {
  // A new option's root is "off": it becomes "and" with the new node alone.
  Op root;
  TConditionPath added = AddFilterCondition(root, {}, Op::okEmpty, 0, -1);
  EXPECT_EQ(added, TConditionPath{0});
  EXPECT_EQ(root.Kind, Op::okAnd);
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Kind, Op::okEmpty);

  // A "class" root keeps itself as the first child.
  Op classRoot = FilterLeaf(Op::okClass, 2, 1);
  // A lone leaf at the root is its own target, as it will be turned into a group.
  EXPECT_EQ(ConditionAddTarget(classRoot, {}), TConditionPath{});
  added = AddFilterCondition(classRoot, {}, Op::okClass, 0, 1);
  EXPECT_EQ(classRoot.Kind, Op::okAnd);
  // The negation moves down with the old condition. Left on the new group, it would negate the
  // added condition as well.
  EXPECT_EQ(classRoot.Negate, 0);
  ASSERT_EQ(classRoot.Children.size(), 2u);
  EXPECT_EQ(classRoot.Children[0].Class, 2);
  EXPECT_EQ(classRoot.Children[0].Negate, 1);
  EXPECT_EQ(ConditionAt(classRoot, added)->Class, 1);
  // A leaf below a group adds to the group.
  EXPECT_EQ(ConditionAddTarget(classRoot, {1}), TConditionPath{});
}

TEST(ClassFiltersEdit, EditingChangesGroupsAndLeaves) {
  Op leaf = FilterLeaf(Op::okClass, 3);
  // Turning a leaf into a group keeps the old condition as its only child. A group has no class,
  // so the 5 passed here is ignored and Class becomes -1.
  EditFilterCondition(leaf, Op::okOr, 0, 5);
  EXPECT_EQ(leaf.Kind, Op::okOr);
  EXPECT_EQ(leaf.Class, -1);
  ASSERT_EQ(leaf.Children.size(), 1u);
  EXPECT_EQ(leaf.Children[0].Kind, Op::okClass);
  EXPECT_EQ(leaf.Children[0].Class, 3);
  // The way back drops the children, and the class passed in is used.
  EditFilterCondition(leaf, Op::okClassOnly, 0, 4);
  EXPECT_TRUE(leaf.Children.empty());
  EXPECT_EQ(leaf.Class, 4);
}

TEST(ClassFiltersEdit, DeletingSelectsTheSiblingBeforeThenTheFirstThenTheParent) {
  Op root = FilterLeaf(Op::okOr);
  root.Children = {FilterLeaf(Op::okClass, 0), FilterLeaf(Op::okClass, 1), FilterLeaf(Op::okAll)};
  // Of children 0, 1 and 2, deleting 1 selects 0. Deleting 0 then has no sibling before it, so the
  // path {0} now means the okAll node that moved up. Deleting that one leaves only the parent, the
  // empty path.
  EXPECT_EQ(DeleteFilterCondition(root, {1}), TConditionPath{0});
  EXPECT_EQ(DeleteFilterCondition(root, {0}), TConditionPath{0});
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Kind, Op::okAll);
  EXPECT_EQ(DeleteFilterCondition(root, {0}), TConditionPath{});
  EXPECT_EQ(DeleteFilterCondition(root, {}), TConditionPath{});  // the root stays
}

TEST(ClassFiltersEdit, ConditionTexts) {
  // The texts take class names from the shared scheme classes by index, so these are set up here
  // and cleared at the end. Index 7 is past the single class and gives an empty name. The negation
  // shows for okClass and okAnd, but not for okClassOnly and okEmpty.
  SchemeClasses().Clear();
  SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Насосы");
  const TConditionTexts texts;
  const struct {
    Op node;
    const char* text;
  } cases[] = {
      {FilterLeaf(Op::okClass, 0), "Класс \"Насосы\""},
      {FilterLeaf(Op::okClass, 0, 1), "НЕ класс \"Насосы\""},
      {FilterLeaf(Op::okClassOnly, 0, 1), "Только класс \"Насосы\""},
      {FilterLeaf(Op::okClass, 7), "Класс \"\""},
      {FilterLeaf(Op::okEmpty, -1, 1), "Хотя бы один класс"},
      {FilterLeaf(Op::okAnd, -1, 1), "НЕ-И"},
      {FilterLeaf(Op::okOff), "Укажите условие"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassFilterConditionText(c.node, texts), c.text);
  SchemeClasses().Clear();
}

TEST(ClassFiltersEdit, CommitHandsOutIdsAsOneUndoStep) {
  SchemeClassFilters().Clear();
  SysUndoHolder().SetSize(5);
  TClassFiltersList work;
  TClassFilter filter;
  filter.Name.SetUtf8("Фильтр 1");
  TClassFilterOption option;
  option.Condition = FilterLeaf(Op::okAll);
  // The same option twice, so different ids afterwards can only come from the commit, which
  // numbers the options 1 and 2.
  filter.Options = {option, option};
  work.Filters = {filter};
  CommitClassFilters(work, nullptr);
  ASSERT_EQ(SchemeClassFilters().Count(), 1);
  EXPECT_EQ(SchemeClassFilters().Filters[0].Id, 1);
  EXPECT_EQ(SchemeClassFilters().Filters[0].Options[1].Id, 2);
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  // One undo takes back the whole commit, and the list is empty as before.
  SysUndoHolder().Undo();
  EXPECT_EQ(SchemeClassFilters().Count(), 0);
  SysUndoHolder().SetSize(0);
  SchemeClassFilters().Clear();
}
