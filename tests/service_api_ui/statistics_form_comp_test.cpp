// The statistics window's compilation page over blocks bound to the test
// compiler module: the users of a module or a model, the "Блоки" toggle and
// picking a block from the list.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "../service_api/comp_module_test_support.h"
#include "service_api/ui/statistics_form.h"

TEST_F(CompModuleTest, StatisticsCompilationPageListsTheUsersAndPicksOne) {
  ASSERT_TRUE(Bind(A, "m1"));
  ASSERT_TRUE(Bind(B, "m1"));
  ASSERT_TRUE(Bind(C, "m2"));
  TStatisticsForm form(nullptr, &Root, QString(), TRunStatsSnapshot{});
  ASSERT_EQ(form.TreeView2->topLevelItemCount(), 1);
  QTreeWidgetItem* module = form.TreeView2->topLevelItem(0);
  EXPECT_TRUE(module->isExpanded());  // a single module opens at once
  EXPECT_TRUE(form.SBAC_ShowSel->isEnabled());
  EXPECT_TRUE(form.ListBox3->isHidden());
  EXPECT_FALSE(form.ToolButton3->isEnabled());

  // Choosing a node while the toggle is up lists nothing.
  form.TreeView2->setCurrentItem(module);
  EXPECT_EQ(form.ListBox3->count(), 0);
  EXPECT_TRUE(form.L_ACSel->text().isEmpty());

  form.TreeView2DblClick();
  EXPECT_TRUE(form.SBAC_ShowSel->isChecked());
  EXPECT_FALSE(form.ListBox3->isHidden());
  EXPECT_EQ(form.ListBox3->count(), 3);
  EXPECT_EQ(form.ListBox3->currentRow(), 0);
  EXPECT_TRUE(form.ToolButton3->isEnabled());
  EXPECT_FALSE(form.L_ACSel->text().isEmpty());
  const QString moduleLabel = form.L_ACSel->text();

  QTreeWidgetItem* m1 = nullptr;
  for (int i = 0; i < module->childCount(); ++i)
    if (module->child(i)->text(0).startsWith(QStringLiteral("m1"))) m1 = module->child(i);
  ASSERT_NE(m1, nullptr);
  form.TreeView2->setCurrentItem(m1);
  EXPECT_EQ(form.L_ACSel->text(), moduleLabel + QStringLiteral(" : m1"));
  ASSERT_EQ(form.ListBox3->count(), 2);
  EXPECT_EQ(form.ListBox3->item(1)->text(), QStringLiteral(":B"));

  // The libraries page's list is left alone.
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_FALSE(form.TB_ShowBlock->isEnabled());

  form.ListBox3->setCurrentRow(1);
  form.ToolButton3Click();
  EXPECT_EQ(form.result(), 6);
  EXPECT_TRUE(form.BlockPicked);
  EXPECT_EQ(form.PickedBlock, B);

  // Raising the toggle hides and empties the list; nothing can be shown.
  form.SBAC_ShowSel->setChecked(false);
  EXPECT_TRUE(form.ListBox3->isHidden());
  EXPECT_EQ(form.ListBox3->count(), 0);
  EXPECT_TRUE(form.L_ACSel->text().isEmpty());
  EXPECT_FALSE(form.ToolButton3->isEnabled());
}
