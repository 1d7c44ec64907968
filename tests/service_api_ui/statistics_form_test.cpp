// The statistics window over a small scheme: labels, the lazy block tree,
// the library page's block list and picking a block to show.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "execution/model_block.h"
#include "scheme/macro_block.h"
#include "service_api/ui/statistics_form.h"
#include "variables/builtin_var_kinds.h"

namespace {

class StatisticsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    auto* a = new TDllBlock(&root, "A");
    a->Model.Pair64.File.SetUtf8("lib.so");
    a->Model.Pair64.Func.SetUtf8("f");
    sub = new TMacroBlock(&root, "S", false);
    auto* c = new TDllBlock(sub, "C");
    c->Model.Pair64.File.SetUtf8("lib.so");
    c->Model.Pair64.Func.SetUtf8("f");
  }
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* sub = nullptr;
};

TEST_F(StatisticsFormTest, GeneralPageAndEmptyPages) {
  TStatisticsForm form(nullptr, &root);
  EXPECT_EQ(form.L_Simple->text(), "2");
  EXPECT_EQ(form.L_Systems->text(), "1");
  EXPECT_EQ(form.L_Blk->text(), "3");
  EXPECT_EQ(form.L_Conns->text(), "-");
  EXPECT_EQ(form.L_Inputs->text(), "-");
  // No dynamic variables, no compiler modules.
  EXPECT_FALSE(form.P_NoDynVars->isHidden());
  EXPECT_TRUE(form.DrawGrid1->isHidden());
  EXPECT_FALSE(form.SBDV_ShowSel->isEnabled());
  EXPECT_FALSE(form.P_NoCompModels->isHidden());
  EXPECT_FALSE(form.SBAC_ShowSel->isEnabled());
  EXPECT_TRUE(form.SB_ShowSel->isEnabled());
}

TEST_F(StatisticsFormTest, BlockTreePicksOnlyBlocksInASubsystem) {
  TStatisticsForm form(nullptr, &root);
  ASSERT_EQ(form.BlockTreeView->topLevelItemCount(), 1);
  QTreeWidgetItem* top = form.BlockTreeView->topLevelItem(0);
  form.BlockTreeView->setCurrentItem(top);
  EXPECT_EQ(form.Label3->text(), "Корневая подсистема");
  EXPECT_FALSE(form.ToolButton2->isEnabled());
  top->setExpanded(true);
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(0)->text(0), "S (блоков: 1)");
  EXPECT_EQ(top->child(1)->text(0), "A");
  top->setExpanded(false);
  EXPECT_EQ(top->childCount(), 1);  // the placeholder again
  top->setExpanded(true);
  form.BlockTreeView->setCurrentItem(top->child(1));
  EXPECT_TRUE(form.ToolButton2->isEnabled());
  form.ToolButton2->click();
  EXPECT_EQ(form.result(), 6);
  EXPECT_TRUE(form.BlockPicked);
  EXPECT_EQ(form.PickedBlock, root.FirstChild);
}

TEST_F(StatisticsFormTest, LibraryPageListsTheBlocksOfAFunction) {
  TStatisticsForm form(nullptr, &root);
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* lib = form.TreeView1->topLevelItem(0);
  ASSERT_EQ(lib->childCount(), 1);
  EXPECT_EQ(lib->child(0)->text(0), "f (2) - модель блока");
  form.SB_ShowSel->click();
  form.TreeView1->setCurrentItem(lib->child(0));
  ASSERT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.L_DllBlocks->text(), "f @ lib.so");
  form.ListBox1->setCurrentRow(1);
  EXPECT_EQ(form.ListBox1->currentItem()->text(), ":S:C");
  EXPECT_TRUE(form.TB_ShowBlock->isEnabled());
  form.TB_ShowBlock->click();
  EXPECT_EQ(form.result(), 6);
  EXPECT_EQ(form.PickedBlock, sub->FirstChild);
}

}  // namespace
