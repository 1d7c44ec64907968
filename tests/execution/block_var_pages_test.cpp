// The variables and connections pages of the model block properties: the
// grid's filter and rows, the value box, the tree after the variable
// editor and the objects the connections lead to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "execution/block_var_pages.h"
#include "execution/model_block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/notify_holder.h"
#include "tests/scheme/block_props_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Drives TBlockVarPages by the calls a properties window would make: filter clicks, opening and
// closing the value box, closing the editor, and selecting tree nodes and connection lines. The
// fixture supplies a block M with the variables a, b, y and s beside a second block, and the tests
// read the resulting rows, node images and status texts. Edits collect in the page object and
// reach the block only through ApplyValueEdits or ApplyStructure.
TVar* VarPagesVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->DirLetter = dir;
  return var;
}

class BlockVarPagesTest : public ::testing::Test {
 protected:
  // The variable kinds are registered first because VarPagesVar creates variables by their kind
  // letter. Field order sets the row order: field 0 is row 1, below the title.
  void SetUp() override {
    RegisterBuiltInVarKinds();
    block = new TDllBlock(&root, "M");
    new TDllBlock(&root, "Other");
    auto* vars = new TStructVar();
    vars->AppendField(VarPagesVar('D', "a", 'I'));
    // The small letter counts as an input just like the capital one of a: the Inputs button hides
    // both.
    vars->AppendField(VarPagesVar('D', "b", 'i'));
    vars->AppendField(VarPagesVar('D', "y", 'o'));
    vars->AppendField(VarPagesVar('I', "s", 0));
    // Gives a the start mark that the row test expects, while y stays without one.
    vars->GetField(0)->RunMark = 1;
    vars->GetField(2)->SetRem("out");
    auto* autoConns = new TNotifyHolder();
    // This pair is what the Logic column of y shows as "s".
    autoConns->Add("y", "s");
    block->SetVarStruct(vars, autoConns, nullptr, true);
    // Comes after SetVarStruct, since the path y has to exist in the block before it can take a
    // value.
    block->SetVarValueTextByPath("y", "2.5");
  }
  std::string RowNames(const TBlockVarPages& pages) {
    std::string names;
    // Row 0 is the title, so the variables begin at row 1.
    for (int32_t row = 1; row < pages.RowCount(); ++row) names += pages.RowVar(row)->NameUtf8();
    return names;
  }

  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = nullptr;
};

TEST_F(BlockVarPagesTest, FilterButtonsChooseTheRows) {
  TBlockVarPages pages(block);
  // Four variables and the title row.
  EXPECT_EQ(pages.RowCount(), 5);
  EXPECT_EQ(pages.FixedRows(), 1);
  EXPECT_EQ(RowNames(pages), "abys");
  // All three buttons start pressed, so a click releases one: without inputs y and s remain, and
  // without internals only y.
  pages.InputsClick();
  EXPECT_EQ(RowNames(pages), "ys");
  pages.InternalsClick();
  EXPECT_EQ(RowNames(pages), "y");
  // Raising the only pressed button presses the other two.
  pages.OutputsClick();
  EXPECT_TRUE(pages.Inputs);
  EXPECT_FALSE(pages.Outputs);
  EXPECT_TRUE(pages.Internals);
  EXPECT_EQ(RowNames(pages), "abs");
}

TEST_F(BlockVarPagesTest, NoVariablesShownMeansNoTitleRow) {
  block->SetVarStruct(new TStructVar(), nullptr, nullptr, true);
  TBlockVarPages empty(block);
  EXPECT_EQ(empty.RowCount(), 0);
  EXPECT_EQ(empty.FixedRows(), 0);
  // A row outside the grid yields null instead of a variable.
  EXPECT_EQ(empty.RowVar(1), nullptr);

  // A block that was given no variable structure at all, unlike the empty structure above.
  TBlock bare(nullptr, "bare");
  TBlockVarPages none(&bare);
  EXPECT_EQ(none.RowCount(), 0);
}

TEST_F(BlockVarPagesTest, RowsShowMarksLogicAndValues) {
  TBlockVarPages pages(block);
  const TBlockVarRow a = pages.Row(1);
  EXPECT_EQ(a.Icon, 20);
  EXPECT_TRUE(a.StartMark);
  EXPECT_TRUE(a.MenuMark);
  const TBlockVarRow y = pages.Row(3);
  EXPECT_EQ(y.Icon, 21);
  EXPECT_EQ(y.Name, block->VarStruct->GetField(2)->DisplayName());
  EXPECT_FALSE(y.StartMark);
  EXPECT_FALSE(y.MenuMark);
  EXPECT_EQ(y.Logic, "s");
  EXPECT_EQ(y.Value, "2.5");
  // The variable without a direction has no icon, and no automatic connection fills its logic.
  EXPECT_EQ(pages.Row(4).Icon, -1);
  EXPECT_EQ(pages.Row(4).Logic, "");
}

TEST_F(BlockVarPagesTest, ChangedStructureShowsItsOwnValues) {
  TBlockVarPages pages(block);
  EXPECT_EQ(pages.Row(3).Value, "2.5");
  pages.EditorClosed(true);
  EXPECT_TRUE(pages.VarsChanged);
  // After a changed structure the row no longer reads the block's value but the variable's own
  // default.
  EXPECT_EQ(pages.Row(3).Value, pages.RowVar(3)->DefaultText());
  // Makes sure the default differs from 2.5, without which the check above would prove nothing.
  EXPECT_NE(pages.Row(3).Value, "2.5");
}

TEST_F(BlockVarPagesTest, ValueBoxRecordsOnlyChangedTexts) {
  auto* vars = new TStructVar();
  vars->AppendField(VarPagesVar('D', "a", 'I'));
  vars->AppendField(VarPagesVar('D', "b", 'i'));
  vars->AppendField(VarPagesVar('D', "y", 'o'));
  vars->AppendField(VarPagesVar('A', "s", 0));
  block->SetVarStruct(vars, nullptr, nullptr, true);
  // A quote and a line break, the characters the box has to show escaped.
  block->SetVarValueTextByPath("s", "a\"b\nc");
  TBlockVarPages pages(block);
  // Only the value column opens the box; for the name column no path is remembered.
  EXPECT_EQ(pages.OpenValueBox(4, vcName), "");
  EXPECT_TRUE(pages.EditVarPath.empty());
  const std::string text = pages.OpenValueBox(4, vcValue);
  EXPECT_EQ(text, "a\\\"b\\nc");
  EXPECT_EQ(pages.EditVarPath, "s");
  // Closing with the text as it was opened records nothing.
  pages.CloseValueBox(text);
  EXPECT_EQ(pages.ValueEdits.Count(), 0);
  pages.OpenValueBox(4, vcValue);
  // Four characters: x, a backslash, n and y. The row shows them like this until they are applied,
  // when the pair becomes one line break in the block.
  pages.CloseValueBox("x\\ny");
  ASSERT_EQ(pages.ValueEdits.Count(), 1);
  EXPECT_EQ(pages.Row(4).Value, "x\\ny");
  pages.ApplyValueEdits();
  EXPECT_EQ(block->GetVarValueTextByPath("s"), "x\ny");
  // The editor forgets recorded values.
  pages.EditorClosed(false);
  EXPECT_EQ(pages.ValueEdits.Count(), 0);
  EXPECT_FALSE(pages.VarsChanged);
}

TEST_F(BlockVarPagesTest, TreeShowsRenamedAndDeletedVariables) {
  TBlockVarPages pages(block);
  pages.FillTree();
  // A lower bound, as the tree may hold nodes besides those of the four variables.
  ASSERT_GE(pages.Tree.Nodes.size(), 4u);
  for (size_t n = 0; n < pages.Tree.Nodes.size(); ++n) EXPECT_EQ(pages.NodeImage(int32_t(n)), 0);
  // The editor renames b to c and deletes s.
  pages.WorkVars->GetField(1)->Name.SetUtf8("c");
  pages.WorkVars->DeleteFieldByName("s");
  // The rename is recorded separately from the new name in WorkVars; it tells a renamed b from a
  // deleted one.
  pages.VarRenames.AddRename("b", "c");
  pages.EditorClosed(true);
  // Finds nodes by their old paths: the tree still has "b" and "s" after the editor has closed.
  auto nodeOf = [&](const std::string& path) {
    for (size_t n = 0; n < pages.Tree.Nodes.size(); ++n)
      if (pages.Tree.Nodes[n].Path == path) return int32_t(n);
    return -1;
  };
  EXPECT_EQ(pages.NodeImage(nodeOf("a")), vtsPresent);
  EXPECT_EQ(pages.NodeImage(nodeOf("b")), vtsRenamed);
  EXPECT_EQ(pages.NodeImage(nodeOf("s")), vtsDeleted);
  pages.SelectNode(nodeOf("b"));
  EXPECT_EQ(pages.Status, "Переименована в c");
  pages.SelectNode(nodeOf("s"));
  EXPECT_EQ(pages.Status, "Удалена");
  pages.SelectNode(nodeOf("a"));
  EXPECT_EQ(pages.Status, "");

  pages.ApplyStructure();
  // The working structure is gone from the page once applied, so it must not be used through pages
  // after this.
  EXPECT_EQ(pages.WorkVars, nullptr);
  EXPECT_NE(block->VarStruct->FindFieldByChars("c"), nullptr);
  EXPECT_EQ(block->VarStruct->FindFieldByChars("s"), nullptr);
}

TEST_F(BlockVarPagesTest, ConnectionsOfAVariableLeadToTheirTargets) {
  int p1 = 0, p2 = 0;
  auto* linked =
      new TGivenEndsConnection(&root, {{"M", "y", false, &p1}, {"Other", "u", true, &p2}});
  int p3 = 0;
  auto* alone = new TGivenEndsConnection(&root, {{"M", "y", false, &p3}});
  // The links are compiled before the page is built, so that y has connections to list.
  block->CompileConnections();
  TBlockVarPages pages(block);
  pages.FillTree();
  int32_t node = -1;
  for (size_t n = 0; n < pages.Tree.Nodes.size(); ++n)
    if (pages.Tree.Nodes[n].Path == "y") node = int32_t(n);
  ASSERT_GE(node, 0);
  pages.SelectNode(node);
  ASSERT_EQ(pages.ConnLines.size(), 2);
  ASSERT_EQ(pages.ConnTargets.size(), 2u);
  EXPECT_FALSE(pages.ShowButtonsEnabled);
  // Each line leads to its connection and the block at the far end, by
  // the ids the scheme window's show command takes; a link without another
  // end to its connection alone.
  TBlock* other = root.FindBlockByName("Other");
  ASSERT_NE(other, nullptr);
  // The order of the two lines is left open: the one to Other is found by its text, and 1 -
  // toOther is the remaining one.
  const int32_t toOther = pages.ConnLines[0] == "Other.u" ? 0 : 1;
  EXPECT_EQ(pages.ConnTargets[size_t(toOther)], linked->IdText() + "," + other->IdText());
  EXPECT_EQ(pages.ConnTargets[size_t(1 - toOther)], alone->IdText());
  pages.SelectLine(toOther);
  EXPECT_TRUE(pages.ShowButtonsEnabled);
  EXPECT_EQ(pages.SelectedTarget(), linked->IdText() + "," + other->IdText());
  pages.SelectLine(5);
  EXPECT_FALSE(pages.ShowButtonsEnabled);
}

}  // namespace
