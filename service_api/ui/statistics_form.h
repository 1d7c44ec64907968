#pragma once
// TStatisticsForm ("Информация"): the statistics of the loaded scheme on
// six pages, a thin form over TSchemeStatistics. It ends with 6 ("yes")
// when the user picked a block to show (PickedBlock); the caller shows it
// in its subsystem window and opens the window again.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "service_api/scheme_statistics.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBlock;
class TMacroBlock;

// Shows a help topic; installed by the shell (nothing without one).
using TStatisticsHelp = void (*)(const std::string& topic);
void InstallStatisticsHelp(TStatisticsHelp help);

class TStatisticsForm : public QDialog {
 public:
  TStatisticsForm(QWidget* owner, TMacroBlock* root);
  ~TStatisticsForm() override;

  const TSchemeStatistics& Statistics() const { return *stat_; }
  bool BlockPicked = false;
  TBlock* PickedBlock = nullptr;

  QTabWidget* PageControl1;
  QWidget* Tab_General;
  QLabel* L_Conns;
  QLabel* L_Buses;
  QLabel* L_Simple;
  QLabel* L_Systems;
  QLabel* L_Inputs;
  QLabel* L_Outputs;
  QLabel* L_Ports;
  QLabel* L_Blk;
  QLabel* L_DebugInfo;
  QLabel* L_StepsProcessed;
  QLabel* L_RefreshPercent;
  QLabel* L_ThreadPercent;
  QLabel* L_WaitExp;
  QWidget* Bevel13;
  QLineEdit* Edit1;
  QPushButton* B_ShowFolder;
  QWidget* Tab_Dll;
  QTreeWidget* TreeView1;
  QToolButton* SB_ShowSel;
  QLabel* L_DllBlocks;
  QListWidget* ListBox1;
  QToolButton* TB_ShowBlock;
  QWidget* Tab_Blocks;
  QTreeWidget* BlockTreeView;
  QLabel* Label3;
  QToolButton* ToolButton2;
  QWidget* Tab_BlockFunctions;
  QListWidget* ListBox2;
  QWidget* Tab_Compilation;
  QTreeWidget* TreeView2;
  QLabel* P_NoCompModels;
  QToolButton* SBAC_ShowSel;
  QLabel* L_ACBlocks;
  QListWidget* ListBox3;
  QToolButton* ToolButton3;
  QWidget* Tab_DynVars;
  QTableWidget* DrawGrid1;
  QLabel* P_NoDynVars;
  QToolButton* SBDV_ShowSel;
  QLabel* Label17;
  QListWidget* ListBox4;
  QToolButton* ToolButton4;
  QPushButton* Button5;
  QPushButton* Button1;

  void SB_ShowSelClick();
  void TreeView1Change();
  void ListBox1Click();
  void TB_ShowBlockClick();
  void BlockTreeViewExpanding(QTreeWidgetItem* item);
  void BlockTreeViewCollapsed(QTreeWidgetItem* item);
  void BlockTreeViewChange();
  void ToolButton2Click();
  void SBAC_ShowSelClick();
  void TreeView2Change();
  void ToolButton3Click();
  void SBDV_ShowSelClick();
  void DrawGrid1Click();
  void ListBox4Click();
  void ToolButton4Click();
  void B_ShowFolderClick();
  void Button5Click();

 private:
  void BuildGeneralPage();
  void BuildDllPage();
  void BuildBlocksPage();
  void BuildCompilationPage();
  void BuildDynVarsPage();
  void FillGeneral();
  QTreeWidgetItem* AddBlockNode(QTreeWidgetItem* parent, TBlock* block);
  TBlock* LineBlock(QListWidget* list, bool dynVarList) const;
  void Pick(TBlock* block);

  std::unique_ptr<TSchemeStatistics> stat_;
  std::vector<TStatTreeNode> libNodes_;
  std::vector<TStatTreeNode> compNodes_;
  TMacroBlock* root_;
};
