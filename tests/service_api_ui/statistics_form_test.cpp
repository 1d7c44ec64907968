// The statistics window over small schemes: page states, the library and
// block trees, the dynamic-variable grid, picking a block and the reopening
// loop through the host.

#include "service_api/ui/statistics_form.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "../service_api/service_test_blocks.h"
#include "execution/dll_manager.h"
#include "foundation/font_replacement.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/ui/statistics_window_host.h"
#include "service_api/zpx_model_api.h"

namespace {

// Builds small schemes in memory, opens the statistics window over them without running it
// modally, and calls its handlers directly. The form takes its data from the scheme, so blocks,
// models and dynamic variables are set up before it is constructed. Picking a block leaves a
// result code and the block in the form; the reopening loop passes that block to an installed
// host, here one that records it. Root system and host are process-wide and are reset after each
// test.
class TFakeStatisticsHost : public TStatisticsWindowHost {
 public:
  void ShowBlockInSubsystemWindow(TBlock* block) override { Shown.push_back(block); }
  std::vector<TBlock*> Shown;
};

class StatisticsForm : public ::testing::Test {
 protected:
  // Runs before the members are destroyed: model functions are set back to null while the blocks
  // exist, and the service's root pointer is cleared before `root` goes away.
  void TearDown() override {
    for (TBlock* b : models) b->ModelFunc = nullptr;
    InstallStatisticsWindowHost(nullptr);
    SetServiceRootSystem(nullptr);
  }
  // Without `file` the block gets no model reference. With it the function name is always "step",
  // so blocks given the same file share one library function. The block is remembered for
  // TearDown.
  TBlock* Model(TMacroBlock* parent, const std::string& name, const char* file = nullptr) {
    TBlock* b = NewServiceTestBlock(parent, name, {});
    if (file) {
      b->Model.SetSlotNames(1, file, "step");
    }
    models.push_back(b);
    return b;
  }
  // Declared before `root` and so destroyed after the scheme.
  TServiceTestCreation creation;
  TMacroBlock root{nullptr, "", false};
  std::vector<TBlock*> models;
};

// Matches by prefix because node texts can carry a suffix such as a block count. The first match
// wins, and null means there is none.
QTreeWidgetItem* StatChildNamed(QTreeWidgetItem* parent, const QString& prefix) {
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->child(i)->text(0).startsWith(prefix)) return parent->child(i);
  return nullptr;
}

}  // namespace

TEST_F(StatisticsForm, EmptyPagesShowTheirPanelsAndDisableTheirButtons) {
  Model(&root, "A");
  TStatisticsForm form(nullptr, &root, QString(), TRunStatsSnapshot{});
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_General);
  // One block was added, yet two are counted: the root subsystem is included.
  EXPECT_EQ(form.L_Blk->text(), QStringLiteral("2"));
  EXPECT_EQ(form.L_Inputs->text(), QStringLiteral("-"));
  EXPECT_TRUE(form.Bevel13->isHidden());
  EXPECT_FALSE(form.P_NoDynVars->isHidden());
  EXPECT_EQ(form.P_NoDynVars->text(), QStringLiteral("Нет динамических переменных"));
  EXPECT_TRUE(form.DrawGrid1->isHidden());
  EXPECT_FALSE(form.SBDV_ShowSel->isEnabled());
  EXPECT_FALSE(form.P_NoAutoComp->isHidden());
  EXPECT_TRUE(form.TreeView2->isHidden());
  EXPECT_FALSE(form.SBAC_ShowSel->isEnabled());
  EXPECT_FALSE(form.SB_ShowSel->isEnabled());  // no library used
  EXPECT_TRUE(form.Edit1->text().isEmpty());
  EXPECT_FALSE(form.B_ShowFolder->isEnabled());
  EXPECT_EQ(form.ToolButton3->toolTip(), form.TB_ShowBlock->toolTip());
  EXPECT_EQ(form.SBDV_ShowSel->text(), form.SB_ShowSel->text());
}

// The settings' window font reaches the window's buttons and pages.
TEST_F(StatisticsForm, TakesTheWindowFontReplacement) {
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);
  TStatisticsForm form(nullptr, &root, QString(), TRunStatsSnapshot{});
  // The replacement is global, so it is switched off right after construction. The checks below
  // pass because the form took the font while it was being built.
  WindowFontReplacement.Set(false, QString(), -1);
  EXPECT_EQ(form.Button1->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(form.PageControl1->font().family(), QStringLiteral("Liberation Serif"));
}

TEST_F(StatisticsForm, EveryCycleRunShowsTheExplanation) {
  for (const char* name : {"A", "B"}) {
    TBlock* b = Model(&root, name, "/nowhere/lib.so");
    b->ModelFunc = reinterpret_cast<void*>(0x10);
    // Both blocks get the flag, which is where the 2 in the expected text comes from.
    b->ModelFlags |= bmCycle;
  }
  TRunStatsSnapshot run;
  run.Valid = true;
  run.ThreadUsed = true;
  // The thread share shown is the rest of one hundred: 100 - 40 = 60.
  run.SleepShare = 40;
  TStatisticsForm form(nullptr, &root, QString(), run);
  EXPECT_EQ(form.L_WaitExp->text(),
            QStringLiteral("В системе есть блоки (2), работавшие каждый такт"));
  EXPECT_FALSE(form.Bevel13->isHidden());
  EXPECT_EQ(form.L_ThreadPercent->text(), QStringLiteral("60"));
}

TEST_F(StatisticsForm, LibraryNodeListsItsUsersAndPicksOne) {
  TBlock* a = Model(&root, "A", "/nowhere/lib.so");
  Model(&root, "B", "/nowhere/lib.so");
  TStatisticsForm form(nullptr, &root, QString(), TRunStatsSnapshot{});
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* lib = form.TreeView1->topLevelItem(0);
  // The number at the library counts uses, not distinct functions: two blocks use "step", so it
  // says 2 although the node has a single child.
  EXPECT_EQ(lib->text(0), QStringLiteral("/nowhere/lib.so - файл не найден - функций: 2"));
  EXPECT_EQ(lib->data(0, kStatImageRole).toInt(), 9);
  ASSERT_EQ(lib->childCount(), 1);
  EXPECT_EQ(lib->child(0)->text(0), QStringLiteral("step (2) - модель блока"));
  EXPECT_EQ(lib->child(0)->data(0, kStatStateImageRole).toInt(), 2);
  EXPECT_TRUE(form.ListBox1->isHidden());

  form.TreeView1->setCurrentItem(lib);
  // The double click raises the toggle by itself, which shows the list and selects its first row.
  form.TreeView1DblClick();
  EXPECT_TRUE(form.SB_ShowSel->isChecked());
  EXPECT_FALSE(form.ListBox1->isHidden());
  ASSERT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_TRUE(form.TB_ShowBlock->isEnabled());
  form.TreeView1->setCurrentItem(lib->child(0));
  EXPECT_EQ(form.L_DllSel->text(), QStringLiteral("step @ /nowhere/lib.so"));

  // The selection moved from the library to its function, but the first user is still A, so A is
  // the block picked.
  form.TB_ShowBlockClick();
  EXPECT_EQ(form.result(), 6);
  EXPECT_TRUE(form.BlockPicked);
  EXPECT_EQ(form.PickedBlock, a);
}

TEST_F(StatisticsForm, BlockTreeFillsLazilyAndTheRootCannotBeShown) {
  auto* sub = new TMacroBlock(&root, "S", false);
  Model(sub, "Inner");
  Model(&root, "M");
  TStatisticsForm form(nullptr, &root, QString(), TRunStatsSnapshot{});
  ASSERT_EQ(form.BlockTreeView->topLevelItemCount(), 1);
  QTreeWidgetItem* top = form.BlockTreeView->topLevelItem(0);
  EXPECT_EQ(top->childCount(), 1);  // the placeholder
  form.BlockTreeView->setCurrentItem(top);
  EXPECT_FALSE(form.ToolButton2->isEnabled());
  EXPECT_FALSE(form.Label3->text().isEmpty());

  // Expanding replaces the placeholder with the real children, S and M; S is in turn filled when
  // it is expanded itself.
  form.BlockTreeView->expandItem(top);
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(0)->text(0), QStringLiteral("S (блоков: 1)"));
  EXPECT_EQ(top->child(1)->text(0), QStringLiteral("M"));
  form.BlockTreeView->expandItem(top->child(0));
  QTreeWidgetItem* innerItem = StatChildNamed(top->child(0), QStringLiteral("Inner"));
  ASSERT_NE(innerItem, nullptr);
  form.BlockTreeView->setCurrentItem(innerItem);
  EXPECT_EQ(form.Label3->text(), QStringLiteral(":S:Inner"));
  EXPECT_TRUE(form.ToolButton2->isEnabled());

  // The current item lies inside the collapsed branch. The branch shrinks to one child again and
  // the selection moves up to the root, which cannot be picked.
  form.BlockTreeView->collapseItem(top);
  EXPECT_EQ(top->childCount(), 1);
  EXPECT_EQ(form.BlockTreeView->currentItem(), top);
  EXPECT_FALSE(form.ToolButton2->isEnabled());
}

TEST_F(StatisticsForm, PickedBlocksAreShownAndTheWindowReopens) {
  TBlock* m = Model(&root, "M");
  TStatisticsForm form(nullptr, &root, QString(), TRunStatsSnapshot{});
  QTreeWidgetItem* top = form.BlockTreeView->topLevelItem(0);
  form.BlockTreeView->expandItem(top);
  TFakeStatisticsHost host;
  // Declared after `host`, so the installation ends before the host is destroyed.
  const TInstallScope statisticsWindowHostInstalled(InstallStatisticsWindowHost, &host);
  int runs = 0;
  // The callback takes the place of showing the window and returns its result. The first run picks
  // M, which goes to the host and causes a second run; that one returns 2 and the loop stops.
  RunStatisticsWindow(form, [&](TStatisticsForm& f) {
    ++runs;
    if (runs == 1) {
      f.BlockTreeView->setCurrentItem(top->child(0));
      f.ToolButton2Click();
      return f.result();
    }
    // Reopened with its state kept.
    EXPECT_EQ(f.BlockTreeView->currentItem(), top->child(0));
    return 2;
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.Shown, (std::vector<TBlock*>{m}));

  // Without a host the window just ends.
  InstallStatisticsWindowHost(nullptr);
  // The counter is 2 from the first loop. The same form still has M as its current item, so the
  // button picks it again, but the loop ends after one run.
  runs = 0;
  RunStatisticsWindow(form, [&](TStatisticsForm& f) {
    ++runs;
    f.ToolButton2Click();
    return f.result();
  });
  EXPECT_EQ(runs, 1);
}

TEST_F(StatisticsForm, DynamicVariableGridAndItsUsers) {
  TBlock* a = Model(&root, "A");
  TBlock* b = Model(&root, "B");
  SetServiceRootSystem(&root);
  {
    // The scope decides which block the service calls act for. A creates and subscribes, and its
    // scope closes before B's opens; B just subscribes. The user list therefore shows A as
    // creator, followed by B.
    TServiceCallerScope asA(a);
    ASSERT_NE(zpxCreateDynamicVarA(1, "v", "D", 0, nullptr), nullptr);
    ASSERT_NE(zpxSubscribeToDynamicVarA(1, "v", "D", 0), 0);
  }
  {
    TServiceCallerScope asB(b);
    ASSERT_NE(zpxSubscribeToDynamicVarA(1, "v", "D", 0), 0);
  }
  TStatisticsForm form(nullptr, &root, QString(), TRunStatsSnapshot{});
  EXPECT_TRUE(form.P_NoDynVars->isHidden());
  EXPECT_FALSE(form.DrawGrid1->isHidden());
  EXPECT_TRUE(form.SBDV_ShowSel->isEnabled());
  ASSERT_EQ(form.DrawGrid1->rowCount(), 1);
  EXPECT_EQ(form.DrawGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Имя переменной"));
  EXPECT_EQ(form.DrawGrid1->item(0, 0)->text(), QStringLiteral(" v"));
  EXPECT_EQ(form.DrawGrid1->item(0, 1)->text(), QStringLiteral(" D"));

  // The first change of pages widens the columns to their texts: each
  // cell's text with the view's margins and each header's in bold (as it
  // shows when its column is current) fit on one line.
  form.DrawGrid1->setColumnWidth(0, 1);
  form.PageControl1->setCurrentWidget(form.Tab_DynVars);
  EXPECT_GT(form.DrawGrid1->columnWidth(0), 1);
  const QFontMetrics cells(form.DrawGrid1->font());
  // The style's focus margin plus one pixel, on both sides: a margin of 2 would give 2 * (2 + 1) =
  // 6.
  const int cellMargins =
      2 * (form.DrawGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  QFont bold = form.DrawGrid1->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics headers(bold);
  for (int c = 0; c < form.DrawGrid1->columnCount(); ++c) {
    const int width = form.DrawGrid1->columnWidth(c);
    EXPECT_GT(width, headers.horizontalAdvance(form.DrawGrid1->horizontalHeaderItem(c)->text()))
        << c;
    EXPECT_GE(width, cells.horizontalAdvance(form.DrawGrid1->item(0, c)->text()) + cellMargins)
        << c << " " << form.DrawGrid1->item(0, c)->text().toStdString();
  }

  form.SBDV_ShowSel->setChecked(true);
  form.DrawGrid1->setCurrentCell(0, 0);
  EXPECT_TRUE(form.Label17->text().startsWith(QStringLiteral("v в блоке \"")));
  ASSERT_EQ(form.ListBox4->count(), 2);
  EXPECT_EQ(form.ListBox4->item(0)->text(), QStringLiteral(":A (создатель)"));
  EXPECT_EQ(form.ListBox4->item(1)->text(), QStringLiteral(":B"));
  EXPECT_TRUE(form.ToolButton4->isEnabled());
  // The test selects no row in the list, so the picked block is the one the window made current
  // itself, the creator A.
  form.ToolButton4Click();
  EXPECT_EQ(form.PickedBlock, a);
}

TEST_F(StatisticsForm, HelpTopicFollowsThePageAndTheFolderButtonOpensTheSchemeFolder) {
  TStatisticsForm form(nullptr, &root, QStringLiteral("/data/schemes/a.zpx"),
                       TRunStatsSnapshot{});
  const std::pair<QWidget*, const char*> cases[] = {
      {form.Tab_General, "m_Statistics"},      {form.Tab_Dll, "m_StatisticsDll"},
      {form.Tab_Blocks, "m_StatisticsBlocks"}, {form.Tab_BlockFunctions, "m_StatisticsFuncs"},
      {form.Tab_Compilation, "m_StatisticsAC"}, {form.Tab_DynVars, "m_StatisticsDV"},
  };
  for (const auto& [page, topic] : cases) {
    // The topic is asked for after each page change, since it follows the current page.
    form.PageControl1->setCurrentWidget(page);
    EXPECT_EQ(form.HelpTopic(), QString::fromLatin1(topic));
  }
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("/data/schemes/a.zpx"));
  ASSERT_TRUE(form.B_ShowFolder->isEnabled());
  QString opened;
  // Replacing the callback records the folder instead of opening it. The expected path is the
  // scheme file's path without its file name.
  form.OpenFolder = [&](const QString& folder) { opened = folder; };
  form.B_ShowFolder->click();
  EXPECT_EQ(opened, QStringLiteral("/data/schemes"));
}
