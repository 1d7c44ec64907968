#include "service_api/ui/statistics_form.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/ui/statistics_window_host.h"

namespace {

constexpr int kStatLibRole = Qt::UserRole + 3;   // library index of a tree item
constexpr int kStatFuncRole = Qt::UserRole + 4;  // function / model index, -1 for a top node
constexpr int kStatBlockRole = Qt::UserRole + 5;  // the block of a block-tree item
constexpr int kStatFilledRole = Qt::UserRole + 6;  // a block-tree item with its children

TStatisticsWindowHost* gStatisticsHost = nullptr;

template <class T>
T* StatNamed(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString StatFormText(TInterfaceGroupHolder& holder, const char* key, const QString& fallback) {
  const std::u16string def = fallback.toStdU16String();
  return QString::fromStdString(InterfaceText(holder, QString::fromLatin1(key), kTextMessage,
                                              def.c_str()));
}

QTreeWidgetItem* StatTreeItem(const TStatTreeNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{node.Text});
  item->setData(0, kStatImageRole, node.Image);
  item->setData(0, kStatStateImageRole, node.StateImage);
  return item;
}

QToolButton* StatToolButton(QWidget* parent, const char* name, const QString& text,
                            bool checkable) {
  auto* b = StatNamed(new QToolButton(parent), name);
  b->setText(text);
  b->setCheckable(checkable);
  return b;
}

}  // namespace

TStatisticsWindowHost::~TStatisticsWindowHost() = default;
void InstallStatisticsWindowHost(TStatisticsWindowHost* host) { gStatisticsHost = host; }
TStatisticsWindowHost* StatisticsWindowHost() { return gStatisticsHost; }

TStatisticsForm::TStatisticsForm(QWidget* owner, TMacroBlock* root, const QString& schemeFile,
                                 const TRunStatsSnapshot& run)
    : QDialog(owner) {
  setObjectName(QStringLiteral("StatisticsForm"));
  setWindowTitle(QStringLiteral("Информация"));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = StatNamed(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1);
  auto* buttons = new QHBoxLayout;
  Button5 = StatNamed(new QPushButton(QStringLiteral("Помощь"), this), "Button5");
  Button1 = StatNamed(new QPushButton(QStringLiteral("Закрыть"), this), "Button1");
  buttons->addWidget(Button5);
  buttons->addStretch();
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  buildGeneral();
  buildDll();
  buildBlocks();
  buildFunctions();
  buildCompilation();
  buildDynVars();

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, Button5, Button1);
  TStatisticsTexts texts;
  texts.BlockModel = StatFormText(holder, "_BlockModel", texts.BlockModel);
  texts.AutoCompModule = StatFormText(holder, "_AutoCompModule", texts.AutoCompModule);
  texts.FunctionsCount = StatFormText(holder, "_FunctionsCount", texts.FunctionsCount);
  texts.FileNotFound = StatFormText(holder, "_FileNotFound", texts.FileNotFound);
  texts.TooManyBlocks = StatFormText(holder, "_TooManyBlocks", texts.TooManyBlocks);
  texts.IncompatibleDll = StatFormText(holder, "_IncompatibleDll", texts.IncompatibleDll);
  texts.DynVarInBlock = StatFormText(holder, "_DynVarInBlock", texts.DynVarInBlock);
  texts.BlockIsDynVarCreator =
      StatFormText(holder, "_BlockIsDynVarCreator", texts.BlockIsDynVarCreator);
  texts.DynVarColName = StatFormText(holder, "_DynVarCol_VarName", texts.DynVarColName);
  texts.DynVarColType = StatFormText(holder, "_DynVarCol_VarType", texts.DynVarColType);
  texts.DynVarColOwner = StatFormText(holder, "_DynVarCol_VarOwner", texts.DynVarColOwner);
  texts.DebugDLLs = StatFormText(holder, "DebugDLLs", texts.DebugDLLs);
  texts.NoRunThreadWait = StatFormText(holder, "NoRunThreadWait", texts.NoRunThreadWait);
  texts.EveryCycleBlocksMsg =
      StatFormText(holder, "EveryCycleBlocksMsg", texts.EveryCycleBlocksMsg);
  texts.BlocksCount = GeneralWord(gwBlocksCount);
  stats_ = std::make_unique<TSchemeStatistics>(root, texts);

  fillGeneral(run);
  fillLibraries();
  fillBlockRoot();
  ListBox2->addItems(TSchemeStatistics::BlockFunctionLines());
  fillCompilation();
  fillDynVars();

  // The tool buttons share the hint of the first, the "Блоки" buttons its
  // caption.
  for (QToolButton* b : {ToolButton2, ToolButton3, ToolButton4}) b->setToolTip(TB_ShowBlock->toolTip());
  for (QToolButton* b : {SBAC_ShowSel, SBDV_ShowSel}) b->setText(SB_ShowSel->text());
  Button5->setVisible(HelpTopicAvailable != 0);
  Edit1->setText(schemeFile);
  B_ShowFolder->setEnabled(!schemeFile.isEmpty());
  PageControl1->setCurrentWidget(Tab_General);

  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Changing(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(Button5, &QPushButton::clicked, this, &TStatisticsForm::Button5Click);
  connect(B_ShowFolder, &QPushButton::clicked, this, &TStatisticsForm::B_ShowFolderClick);
}

TStatisticsForm::~TStatisticsForm() = default;

// --- Building the pages ---

void TStatisticsForm::buildGeneral() {
  Tab_General = StatNamed(new QWidget, "Tab_General");
  PageControl1->addTab(Tab_General, QStringLiteral("Общие"));
  auto* grid = new QGridLayout(Tab_General);
  int row = 0;
  auto addRow = [&](const QString& caption, QLabel*& value, const char* name) {
    grid->addWidget(new QLabel(caption, Tab_General), row, 0);
    value = StatNamed(new QLabel(QStringLiteral("-"), Tab_General), name);
    grid->addWidget(value, row++, 1);
  };
  addRow(QStringLiteral("Блоков всего:"), L_Blk, "L_Blk");
  addRow(QStringLiteral("Простых блоков:"), L_Simple, "L_Simple");
  addRow(QStringLiteral("Подсистем:"), L_Systems, "L_Systems");
  addRow(QStringLiteral("Внешних входов:"), L_Inputs, "L_Inputs");
  addRow(QStringLiteral("Внешних выходов:"), L_Outputs, "L_Outputs");
  addRow(QStringLiteral("Портов шин:"), L_Ports, "L_Ports");
  addRow(QStringLiteral("Связей:"), L_Conns, "L_Conns");
  addRow(QStringLiteral("Шин:"), L_Buses, "L_Buses");
  addRow(QStringLiteral("Тактов в секунду:"), L_StepsProcessed, "L_StepsProcessed");
  addRow(QStringLiteral("Обновление окон, %:"), L_RefreshPercent, "L_RefreshPercent");
  addRow(QStringLiteral("Загрузка потока расчета, %:"), L_ThreadPercent, "L_ThreadPercent");
  Bevel13 = StatNamed(new QFrame(Tab_General), "Bevel13");
  Bevel13->setFrameShape(QFrame::HLine);
  grid->addWidget(Bevel13, row++, 0, 1, 2);
  L_WaitExp = StatNamed(new QLabel(Tab_General), "L_WaitExp");
  L_WaitExp->setWordWrap(true);
  grid->addWidget(L_WaitExp, row++, 0, 1, 2);
  L_DebugInfo = StatNamed(new QLabel(Tab_General), "L_DebugInfo");
  grid->addWidget(L_DebugInfo, row++, 0, 1, 2);
  Edit1 = StatNamed(new QLineEdit(Tab_General), "Edit1");
  Edit1->setReadOnly(true);
  grid->addWidget(Edit1, row, 0);
  B_ShowFolder = StatNamed(new QPushButton(QStringLiteral("..."), Tab_General), "B_ShowFolder");
  grid->addWidget(B_ShowFolder, row++, 1);
  grid->setRowStretch(row, 1);
}

void TStatisticsForm::buildDll() {
  Tab_Dll = StatNamed(new QWidget, "Tab_Dll");
  PageControl1->addTab(Tab_Dll, QStringLiteral("Библиотеки"));
  auto* v = new QVBoxLayout(Tab_Dll);
  auto* bar = new QHBoxLayout;
  SB_ShowSel = StatToolButton(Tab_Dll, "SB_ShowSel", QStringLiteral("Блоки"), true);
  TB_ShowBlock = StatToolButton(Tab_Dll, "TB_ShowBlock", QStringLiteral("»"), false);
  TB_ShowBlock->setToolTip(QStringLiteral("Показать блок"));
  L_DllSel = StatNamed(new QLabel(Tab_Dll), "L_DllSel");
  bar->addWidget(SB_ShowSel);
  bar->addWidget(L_DllSel, 1);
  bar->addWidget(TB_ShowBlock);
  TreeView1 = StatNamed(new QTreeWidget(Tab_Dll), "TreeView1");
  TreeView1->setHeaderHidden(true);
  ListBox1 = StatNamed(new QListWidget(Tab_Dll), "ListBox1");
  v->addWidget(TreeView1, 1);
  v->addLayout(bar);
  v->addWidget(ListBox1, 1);
  connect(SB_ShowSel, &QToolButton::toggled, this, [this] { SB_ShowSelClick(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { TB_ShowBlockClick(); });
  connect(TB_ShowBlock, &QToolButton::clicked, this, &TStatisticsForm::TB_ShowBlockClick);
}

void TStatisticsForm::buildBlocks() {
  Tab_Blocks = StatNamed(new QWidget, "Tab_Blocks");
  PageControl1->addTab(Tab_Blocks, QStringLiteral("Блоки"));
  auto* v = new QVBoxLayout(Tab_Blocks);
  BlockTreeView = StatNamed(new QTreeWidget(Tab_Blocks), "BlockTreeView");
  BlockTreeView->setHeaderHidden(true);
  auto* bar = new QHBoxLayout;
  Label3 = StatNamed(new QLabel(Tab_Blocks), "Label3");
  ToolButton2 = StatToolButton(Tab_Blocks, "ToolButton2", QStringLiteral("»"), false);
  bar->addWidget(Label3, 1);
  bar->addWidget(ToolButton2);
  v->addWidget(BlockTreeView, 1);
  v->addLayout(bar);
  connect(BlockTreeView, &QTreeWidget::itemExpanded, this,
          &TStatisticsForm::BlockTreeViewExpanding);
  connect(BlockTreeView, &QTreeWidget::itemCollapsed, this,
          &TStatisticsForm::BlockTreeViewCollapsed);
  connect(BlockTreeView, &QTreeWidget::currentItemChanged, this,
          [this] { BlockTreeViewChange(); });
  connect(BlockTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ToolButton2Click(); });
  connect(ToolButton2, &QToolButton::clicked, this, &TStatisticsForm::ToolButton2Click);
}

void TStatisticsForm::buildFunctions() {
  Tab_BlockFunctions = StatNamed(new QWidget, "Tab_BlockFunctions");
  PageControl1->addTab(Tab_BlockFunctions, QStringLiteral("Функции блоков"));
  auto* v = new QVBoxLayout(Tab_BlockFunctions);
  ListBox2 = StatNamed(new QListWidget(Tab_BlockFunctions), "ListBox2");
  v->addWidget(ListBox2);
}

void TStatisticsForm::buildCompilation() {
  Tab_Compilation = StatNamed(new QWidget, "Tab_Compilation");
  PageControl1->addTab(Tab_Compilation, QStringLiteral("Компиляция"));
  auto* v = new QVBoxLayout(Tab_Compilation);
  TreeView2 = StatNamed(new QTreeWidget(Tab_Compilation), "TreeView2");
  TreeView2->setHeaderHidden(true);
  P_NoAutoComp = StatNamed(new QLabel(QStringLiteral("Нет компилируемых моделей"), Tab_Compilation),
                           "P_NoAutoComp");
  P_NoAutoComp->setAlignment(Qt::AlignCenter);
  auto* bar = new QHBoxLayout;
  SBAC_ShowSel = StatToolButton(Tab_Compilation, "SBAC_ShowSel", QStringLiteral("Блоки"), true);
  L_ACSel = StatNamed(new QLabel(Tab_Compilation), "L_ACSel");
  ToolButton3 = StatToolButton(Tab_Compilation, "ToolButton3", QStringLiteral("»"), false);
  bar->addWidget(SBAC_ShowSel);
  bar->addWidget(L_ACSel, 1);
  bar->addWidget(ToolButton3);
  ListBox3 = StatNamed(new QListWidget(Tab_Compilation), "ListBox3");
  v->addWidget(TreeView2, 1);
  v->addWidget(P_NoAutoComp, 1);
  v->addLayout(bar);
  v->addWidget(ListBox3, 1);
  connect(SBAC_ShowSel, &QToolButton::toggled, this, [this] { SBAC_ShowSelClick(); });
  connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this] { TreeView2Change(); });
  connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView2DblClick(); });
  connect(ListBox3, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox3, &QListWidget::itemDoubleClicked, this, [this] { ToolButton3Click(); });
  connect(ToolButton3, &QToolButton::clicked, this, &TStatisticsForm::ToolButton3Click);
}

void TStatisticsForm::buildDynVars() {
  Tab_DynVars = StatNamed(new QWidget, "Tab_DynVars");
  PageControl1->addTab(Tab_DynVars, QStringLiteral("Динамические переменные"));
  auto* v = new QVBoxLayout(Tab_DynVars);
  DrawGrid1 = StatNamed(new QTableWidget(Tab_DynVars), "DrawGrid1");
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DrawGrid1->verticalHeader()->hide();
  P_NoDynVars = StatNamed(new QLabel(QStringLiteral("Нет динамических переменных"), Tab_DynVars),
                          "P_NoDynVars");
  P_NoDynVars->setAlignment(Qt::AlignCenter);
  auto* bar = new QHBoxLayout;
  SBDV_ShowSel = StatToolButton(Tab_DynVars, "SBDV_ShowSel", QStringLiteral("Блоки"), true);
  Label17 = StatNamed(new QLabel(Tab_DynVars), "Label17");
  ToolButton4 = StatToolButton(Tab_DynVars, "ToolButton4", QStringLiteral("»"), false);
  bar->addWidget(SBDV_ShowSel);
  bar->addWidget(Label17, 1);
  bar->addWidget(ToolButton4);
  ListBox4 = StatNamed(new QListWidget(Tab_DynVars), "ListBox4");
  v->addWidget(DrawGrid1, 1);
  v->addWidget(P_NoDynVars, 1);
  v->addLayout(bar);
  v->addWidget(ListBox4, 1);
  connect(SBDV_ShowSel, &QToolButton::toggled, this, [this] { SBDV_ShowSelClick(); });
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this, [this] { DrawGrid1Click(); });
  connect(ListBox4, &QListWidget::currentRowChanged, this, [this] { ListBox4Click(); });
  connect(ListBox4, &QListWidget::itemDoubleClicked, this, [this] { ToolButton4Click(); });
  connect(ToolButton4, &QToolButton::clicked, this, &TStatisticsForm::ToolButton4Click);
}

// --- Filling ---

void TStatisticsForm::fillGeneral(const TRunStatsSnapshot& run) {
  const TGeneralPageTexts t = stats_->GeneralTexts(run);
  L_Conns->setText(t.Conns);
  L_Buses->setText(t.Buses);
  L_Simple->setText(t.Simple);
  L_Systems->setText(t.Systems);
  L_Inputs->setText(t.Inputs);
  L_Outputs->setText(t.Outputs);
  L_Ports->setText(t.Ports);
  L_Blk->setText(t.Blk);
  L_DebugInfo->setText(t.DebugInfo);
  L_StepsProcessed->setText(t.StepsProcessed);
  L_RefreshPercent->setText(t.RefreshPercent);
  L_ThreadPercent->setText(t.ThreadPercent);
  L_WaitExp->setText(t.WaitExp);
  Bevel13->setVisible(t.BevelVisible);
}

void TStatisticsForm::fillLibraries() {
  const std::vector<TStatTreeNode> nodes = stats_->LibraryTree();
  for (size_t i = 0; i < nodes.size(); ++i) {
    QTreeWidgetItem* top = StatTreeItem(nodes[i]);
    top->setData(0, kStatLibRole, static_cast<int>(i));
    top->setData(0, kStatFuncRole, -1);
    for (size_t j = 0; j < nodes[i].Children.size(); ++j) {
      QTreeWidgetItem* child = StatTreeItem(nodes[i].Children[j]);
      child->setData(0, kStatLibRole, static_cast<int>(i));
      child->setData(0, kStatFuncRole, static_cast<int>(j));
      top->addChild(child);
    }
    TreeView1->addTopLevelItem(top);
  }
  SB_ShowSel->setEnabled(!nodes.empty());
  ListBox1->hide();
  L_DllSel->clear();
  TB_ShowBlock->setEnabled(false);
}

void TStatisticsForm::fillCompilation() {
  const std::vector<TStatTreeNode>& nodes = stats_->CompilationTree();
  for (size_t i = 0; i < nodes.size(); ++i) {
    QTreeWidgetItem* top = StatTreeItem(nodes[i]);
    top->setData(0, kStatLibRole, static_cast<int>(i));
    top->setData(0, kStatFuncRole, -1);
    for (size_t j = 0; j < nodes[i].Children.size(); ++j) {
      QTreeWidgetItem* child = StatTreeItem(nodes[i].Children[j]);
      child->setData(0, kStatLibRole, static_cast<int>(i));
      child->setData(0, kStatFuncRole, static_cast<int>(j));
      top->addChild(child);
    }
    TreeView2->addTopLevelItem(top);
  }
  if (nodes.size() == 1) TreeView2->expandAll();
  TreeView2->setVisible(!nodes.empty());
  P_NoAutoComp->setVisible(nodes.empty());
  SBAC_ShowSel->setEnabled(!nodes.empty());
  ListBox3->hide();
  ToolButton3->setEnabled(false);
}

void TStatisticsForm::fillDynVars() {
  const std::vector<TDynVarRow>& rows = stats_->DynVarRows();
  const TStatisticsTexts& texts = stats_->Texts();
  DrawGrid1->setColumnCount(3);
  DrawGrid1->setHorizontalHeaderLabels(
      {texts.DynVarColName, texts.DynVarColType, texts.DynVarColOwner});
  DrawGrid1->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString cells[3] = {QString::fromStdString(rows[i].Name),
                              QString::fromStdString(rows[i].Type),
                              stats_->DynVarOwnerText(rows[i])};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(QStringLiteral(" ") + cells[c]);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      DrawGrid1->setItem(static_cast<int>(i), c, item);
    }
  }
  DrawGrid1->setVisible(!rows.empty());
  P_NoDynVars->setVisible(rows.empty());
  SBDV_ShowSel->setEnabled(!rows.empty());
  ListBox4->hide();
  ToolButton4->setEnabled(false);
}

void TStatisticsForm::fillBlockRoot() {
  TMacroBlock* root = stats_->Root();
  ToolButton2->setEnabled(false);
  if (!root) return;
  TBlockTreeEntry entry = stats_->TreeEntry(root);
  auto* item = new QTreeWidgetItem(QStringList{entry.Text});
  item->setData(0, kStatImageRole, entry.Image);
  item->setData(0, kStatBlockRole, QVariant::fromValue(static_cast<void*>(root)));
  item->addChild(new QTreeWidgetItem);  // placeholder
  BlockTreeView->addTopLevelItem(item);
}

void TStatisticsForm::showList(QListWidget* list, QLabel* label, const TBlockNameList& names) {
  list->clear();
  list->addItems(names.Lines);
  label->setText(names.Label);
  if (list->count() > 0) list->setCurrentRow(0);
}

// --- Handlers ---

void TStatisticsForm::PageControl1Changing() {
  widenGridColumns();
}

void TStatisticsForm::widenGridColumns() {
  if (columnsWidened_) return;
  columnsWidened_ = true;
  const QFontMetrics metrics(DrawGrid1->font());
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  for (int c = 0; c < DrawGrid1->columnCount(); ++c) {
    int width = 0;
    if (QTableWidgetItem* header = DrawGrid1->horizontalHeaderItem(c))
      width = metrics.horizontalAdvance(header->text());
    for (int r = 0; r < DrawGrid1->rowCount(); ++r)
      if (QTableWidgetItem* item = DrawGrid1->item(r, c))
        width = std::max(width, metrics.horizontalAdvance(item->text()));
    DrawGrid1->setColumnWidth(c, width + blank);
  }
}

void TStatisticsForm::SB_ShowSelClick() {
  ListBox1->setVisible(SB_ShowSel->isChecked());
  TreeView1Change();
}

void TStatisticsForm::TreeView1Change() {
  QTreeWidgetItem* item = TreeView1->currentItem();
  if (!SB_ShowSel->isChecked() || !item) {
    ListBox1->clear();
    L_DllSel->clear();
    ListBox1Click();
    return;
  }
  showList(ListBox1, L_DllSel,
           stats_->LibraryUsers(item->data(0, kStatLibRole).toInt(),
                                item->data(0, kStatFuncRole).toInt()));
  ListBox1Click();
}

void TStatisticsForm::TreeView1DblClick() {
  if (!SB_ShowSel->isEnabled()) return;
  SB_ShowSel->setChecked(true);
  TreeView1Change();
  TrySetFocus(ListBox1);
}

TBlock* TStatisticsForm::lineBlock(QListWidget* list, bool dynVarList) const {
  QListWidgetItem* item = list->currentItem();
  if (!item || list->isHidden()) return nullptr;
  return stats_->BlockOfLine(item->text(), dynVarList);
}

void TStatisticsForm::ListBox1Click() {
  TB_ShowBlock->setEnabled(TSchemeStatistics::CanShow(lineBlock(ListBox1, false)));
  ToolButton3->setEnabled(TSchemeStatistics::CanShow(lineBlock(ListBox3, false)));
}

void TStatisticsForm::pick(TBlock* block) {
  if (!TSchemeStatistics::CanShow(block)) return;
  PickedBlock = block;
  BlockPicked = true;
  done(6);
}

void TStatisticsForm::TB_ShowBlockClick() { pick(lineBlock(ListBox1, false)); }

void TStatisticsForm::BlockTreeViewExpanding(QTreeWidgetItem* item) {
  if (!item || item->data(0, kStatFilledRole).toBool()) return;
  auto* block = static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>());
  if (!block || block->GetKind() != bkSubsystem) return;
  qDeleteAll(item->takeChildren());
  for (const TBlockTreeEntry& entry : stats_->TreeChildren(static_cast<TMacroBlock*>(block))) {
    auto* child = new QTreeWidgetItem(QStringList{entry.Text});
    child->setData(0, kStatImageRole, entry.Image);
    child->setData(0, kStatBlockRole, QVariant::fromValue(static_cast<void*>(entry.Block)));
    if (entry.Expandable) child->addChild(new QTreeWidgetItem);
    item->addChild(child);
  }
  item->setData(0, kStatFilledRole, true);
}

void TStatisticsForm::BlockTreeViewCollapsed(QTreeWidgetItem* item) {
  if (!item || !item->data(0, kStatFilledRole).toBool()) return;
  // A current item inside the branch goes with it.
  if (QTreeWidgetItem* current = BlockTreeView->currentItem()) {
    for (QTreeWidgetItem* p = current->parent(); p; p = p->parent())
      if (p == item) {
        BlockTreeView->setCurrentItem(item);
        break;
      }
  }
  qDeleteAll(item->takeChildren());
  item->addChild(new QTreeWidgetItem);
  item->setData(0, kStatFilledRole, false);
}

void TStatisticsForm::BlockTreeViewChange() {
  QTreeWidgetItem* item = BlockTreeView->currentItem();
  auto* block = item ? static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>()) : nullptr;
  Label3->setText(block ? stats_->BlockLabel(block) : QString());
  ToolButton2->setEnabled(TSchemeStatistics::CanShow(block));
}

void TStatisticsForm::ToolButton2Click() {
  QTreeWidgetItem* item = BlockTreeView->currentItem();
  if (item) pick(static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>()));
}

void TStatisticsForm::SBAC_ShowSelClick() {
  ListBox3->setVisible(SBAC_ShowSel->isChecked());
  TreeView2Change();
}

void TStatisticsForm::TreeView2Change() {
  QTreeWidgetItem* item = TreeView2->currentItem();
  if (!SBAC_ShowSel->isChecked() || !item) {
    ListBox3->clear();
    L_ACSel->clear();
    ListBox1Click();
    return;
  }
  showList(ListBox3, L_ACSel,
           stats_->CompilationUsers(item->data(0, kStatLibRole).toInt(),
                                    item->data(0, kStatFuncRole).toInt()));
  ListBox1Click();
}

void TStatisticsForm::TreeView2DblClick() {
  if (!SBAC_ShowSel->isEnabled()) return;
  SBAC_ShowSel->setChecked(true);
  TreeView2Change();
  TrySetFocus(ListBox3);
}

void TStatisticsForm::ToolButton3Click() { pick(lineBlock(ListBox3, false)); }

void TStatisticsForm::SBDV_ShowSelClick() {
  ListBox4->setVisible(SBDV_ShowSel->isChecked());
  DrawGrid1Click();
}

void TStatisticsForm::DrawGrid1Click() {
  const int row = DrawGrid1->currentRow();
  if (!SBDV_ShowSel->isChecked() || row < 0) {
    ListBox4->clear();
    Label17->clear();
    ListBox4Click();
    return;
  }
  showList(ListBox4, Label17, stats_->DynVarUsers(row));
  ListBox4Click();
}

void TStatisticsForm::ListBox4Click() {
  ToolButton4->setEnabled(TSchemeStatistics::CanShow(lineBlock(ListBox4, true)));
}

void TStatisticsForm::ToolButton4Click() { pick(lineBlock(ListBox4, true)); }

void TStatisticsForm::B_ShowFolderClick() {
  const QString file = Edit1->text();
  if (file.isEmpty()) return;
  const QString folder = QFileInfo(file).absolutePath();
  if (OpenFolder)
    OpenFolder(folder);
  else
    ExploreFolder(folder);
}

QString TStatisticsForm::HelpTopic() const {
  QWidget* page = PageControl1->currentWidget();
  QString suffix;
  if (page == Tab_Dll) suffix = QStringLiteral("Dll");
  else if (page == Tab_Blocks) suffix = QStringLiteral("Blocks");
  else if (page == Tab_BlockFunctions) suffix = QStringLiteral("Funcs");
  else if (page == Tab_Compilation) suffix = QStringLiteral("AC");
  else if (page == Tab_DynVars) suffix = QStringLiteral("DV");
  return QStringLiteral("m_Statistics") + suffix;
}

void TStatisticsForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), HelpTopic().toStdString(), 0);
}

void TStatisticsForm::FormShortCut(int32_t key, bool& handled) {
  FormKeyHelpButton(this, Button5, key, handled);
}

void TStatisticsForm::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  if (event->key() == Qt::Key_F1) FormShortCut(0x70, handled);
  if (!handled) QDialog::keyPressEvent(event);
}

void RunStatisticsWindow(TStatisticsForm& form,
                         const std::function<int(TStatisticsForm&)>& exec) {
  for (;;) {
    form.BlockPicked = false;
    form.PickedBlock = nullptr;
    const int answer = exec ? exec(form) : form.exec();
    if (answer != 6 || !form.BlockPicked || !form.PickedBlock) return;
    TStatisticsWindowHost* host = StatisticsWindowHost();
    if (!host) return;
    host->ShowBlockInSubsystemWindow(form.PickedBlock);
  }
}
