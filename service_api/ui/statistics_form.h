#pragma once
// The statistics window ("Информация"): five pages over the collected
// statistics of the loaded scheme. A picked block ends the window with the
// answer 6 ("yes"); RunStatisticsWindow then shows the block through the
// installed host and opens the window again with its state kept.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "service_api/scheme_statistics.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TBlock;
class TMacroBlock;

// Item data roles of the tree and list items: the image index in the
// program's shared image list and the state image (-1: none).
constexpr int kStatImageRole = Qt::UserRole + 1;
constexpr int kStatStateImageRole = Qt::UserRole + 2;

class TStatisticsForm : public QDialog {
 public:
  // `schemeFile`: the loaded scheme's file name (empty without a file).
  TStatisticsForm(QWidget* owner, TMacroBlock* root, const QString& schemeFile,
                  const TRunStatsSnapshot& run = TRunStatsSnapshot::FromEngine());
  ~TStatisticsForm() override;

  const TSchemeStatistics& Statistics() const { return *stats_; }
  bool BlockPicked = false;
  TBlock* PickedBlock = nullptr;

  QTabWidget* PageControl1;
  QWidget* Tab_General;
  QWidget* Tab_Dll;
  QWidget* Tab_Blocks;
  QWidget* Tab_BlockFunctions;
  QWidget* Tab_Compilation;
  QWidget* Tab_DynVars;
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
  QFrame* Bevel13;
  QLineEdit* Edit1;
  QPushButton* B_ShowFolder;
  QTreeWidget* TreeView1;
  QToolButton* SB_ShowSel;
  QLabel* L_DllSel;
  QListWidget* ListBox1;
  QToolButton* TB_ShowBlock;
  QTreeWidget* BlockTreeView;
  QLabel* Label3;
  QToolButton* ToolButton2;
  QListWidget* ListBox2;
  QTreeWidget* TreeView2;
  QLabel* P_NoAutoComp;
  QToolButton* SBAC_ShowSel;
  QLabel* L_ACSel;
  QListWidget* ListBox3;
  QToolButton* ToolButton3;
  QTableWidget* DrawGrid1;
  QLabel* P_NoDynVars;
  QToolButton* SBDV_ShowSel;
  QLabel* Label17;
  QListWidget* ListBox4;
  QToolButton* ToolButton4;
  QPushButton* Button1;
  QPushButton* Button5;

  // Help topic of the current page.
  QString HelpTopic() const;
  // Opens folders through this (null: the program's file explorer).
  std::function<void(const QString&)> OpenFolder;

  // --- Handlers ---
  void PageControl1Changing();
  void SB_ShowSelClick();
  void TreeView1Change();
  void TreeView1DblClick();
  void ListBox1Click();
  void TB_ShowBlockClick();
  void BlockTreeViewExpanding(QTreeWidgetItem* item);
  void BlockTreeViewCollapsed(QTreeWidgetItem* item);
  void BlockTreeViewChange();
  void ToolButton2Click();
  void SBAC_ShowSelClick();
  void TreeView2Change();
  void TreeView2DblClick();
  void ToolButton3Click();
  void SBDV_ShowSelClick();
  void DrawGrid1Click();
  void ListBox4Click();
  void ToolButton4Click();
  void B_ShowFolderClick();
  void Button5Click();
  // F1 presses the help button while help is available.
  void FormShortCut(int32_t key, bool& handled);


 private:
  void buildGeneral();
  void buildDll();
  void buildBlocks();
  void buildFunctions();
  void buildCompilation();
  void buildDynVars();
  // The signals of a page's users bar and list.
  void connectUsers(QToolButton* showSel, QListWidget* list, QToolButton* show,
                    void (TStatisticsForm::*toggled)(), void (TStatisticsForm::*listChanged)(),
                    void (TStatisticsForm::*showClicked)());
  void fillGeneral(const TRunStatsSnapshot& run);
  void fillLibraries();
  void fillCompilation();
  void fillDynVars();
  void fillBlockRoot();
  void showList(QListWidget* list, QLabel* label, const TBlockNameList& names);
  // The users list of a page: filled from `users` while its "Блоки" button
  // is down and `users` is set, cleared otherwise.
  void showUsers(QToolButton* showSel, QListWidget* list, QLabel* label,
                 const std::function<TBlockNameList()>& users);
  using TreeUsersFn = TBlockNameList (TSchemeStatistics::*)(int32_t, int32_t) const;
  void showTreeUsers(QTreeWidget* tree, QToolButton* showSel, QListWidget* list, QLabel* label,
                     TreeUsersFn users);
  // A double click presses the "Блоки" button and moves to the users list.
  void openUsers(QToolButton* showSel, QListWidget* list, void (TStatisticsForm::*change)());
  void pick(TBlock* block);
  TBlock* lineBlock(QListWidget* list, bool dynVarList) const;
  void widenGridColumns();

  std::unique_ptr<TSchemeStatistics> stats_;
  QString helpSuffix_;
  bool columnsWidened_ = false;
};

// The main window's "Информация..." command: while the window ends with a
// picked block, the block is shown through the host and the window opens
// again. `exec` runs the window modally (null: QDialog::exec).
void RunStatisticsWindow(TStatisticsForm& form,
                         const std::function<int(TStatisticsForm&)>& exec = nullptr);
