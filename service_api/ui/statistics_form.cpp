#include "service_api/ui/statistics_form.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "execution/calc_run_state.h"
#include "execution/dll_manager.h"
#include "foundation/shell_services.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

constexpr int kStatNodeRole = Qt::UserRole;
constexpr int kStatBlockRole = Qt::UserRole + 1;
TStatisticsHelp gStatisticsHelp = nullptr;

template <class T>
T* StatNamed(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* StatLabel(QWidget* parent, const char* name, const QString& text = QString()) {
  return StatNamed(new QLabel(text, parent), name);
}

QToolButton* StatToolButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = StatNamed(new QToolButton(parent), name);
  button->setText(text);
  return button;
}

QString StatQ(const std::string& text) { return QString::fromStdString(text); }

void StatFillTree(QTreeWidget* tree, const std::vector<TStatTreeNode>& nodes) {
  tree->clear();
  std::vector<QTreeWidgetItem*> items(nodes.size(), nullptr);
  for (size_t n = 0; n < nodes.size(); ++n) {
    const TStatTreeNode& node = nodes[n];
    QTreeWidgetItem* item = node.Parent >= 0 ? new QTreeWidgetItem(items[size_t(node.Parent)])
                                             : new QTreeWidgetItem(tree);
    item->setText(0, StatQ(node.Text));
    item->setData(0, kStatNodeRole, static_cast<int>(n));
    items[n] = item;
  }
}

}  // namespace

void InstallStatisticsHelp(TStatisticsHelp help) { gStatisticsHelp = help; }

TStatisticsForm::TStatisticsForm(QWidget* owner, TMacroBlock* root)
    : QDialog(owner), stat_(std::make_unique<TSchemeStatistics>(root)), root_(root) {
  setObjectName(QStringLiteral("StatisticsForm"));
  setWindowTitle(QStringLiteral("Информация"));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = StatNamed(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1, 1);
  BuildGeneralPage();
  BuildDllPage();
  BuildBlocksPage();
  Tab_BlockFunctions = StatNamed(new QWidget(this), "Tab_BlockFunctions");
  ListBox2 = StatNamed(new QListWidget(Tab_BlockFunctions), "ListBox2");
  (new QVBoxLayout(Tab_BlockFunctions))->addWidget(ListBox2);
  for (const std::string& line : TSchemeStatistics::BlockFunctionLines()) ListBox2->addItem(StatQ(line));
  BuildCompilationPage();
  BuildDynVarsPage();
  PageControl1->addTab(Tab_General, QStringLiteral("Общие"));
  PageControl1->addTab(Tab_Dll, QStringLiteral("Библиотеки"));
  PageControl1->addTab(Tab_Blocks, QStringLiteral("Блоки"));
  PageControl1->addTab(Tab_BlockFunctions, QStringLiteral("Функции"));
  PageControl1->addTab(Tab_Compilation, QStringLiteral("Компиляция"));
  PageControl1->addTab(Tab_DynVars, QStringLiteral("Динамические переменные"));
  auto* buttons = new QHBoxLayout();
  Button5 = StatNamed(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  Button1 = StatNamed(new QPushButton(QStringLiteral("Закрыть"), this), "Button1");
  buttons->addWidget(Button5);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  {
    TInterfaceGroupHolder holder;
    TranslateForm(holder, this, nullptr, Button5, nullptr);
  }
  Button5->setVisible(HelpTopicAvailable != 0);
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  FillGeneral();
  PageControl1->setCurrentWidget(Tab_General);
}

TStatisticsForm::~TStatisticsForm() = default;

void TStatisticsForm::BuildGeneralPage() {
  Tab_General = StatNamed(new QWidget(this), "Tab_General");
  auto* grid = new QGridLayout(Tab_General);
  struct Row {
    const char* caption;
    QLabel** label;
    const char* name;
  } rows[] = {
      {"Связей:", &L_Conns, "L_Conns"},          {"Шин:", &L_Buses, "L_Buses"},
      {"Блоков всего:", &L_Blk, "L_Blk"},        {"Простых блоков:", &L_Simple, "L_Simple"},
      {"Подсистем:", &L_Systems, "L_Systems"},   {"Входов:", &L_Inputs, "L_Inputs"},
      {"Выходов:", &L_Outputs, "L_Outputs"},     {"Портов шин:", &L_Ports, "L_Ports"},
      {"Тактов в секунду:", &L_StepsProcessed, "L_StepsProcessed"},
      {"Обновление окон, %:", &L_RefreshPercent, "L_RefreshPercent"},
      {"Загрузка потока расчета, %:", &L_ThreadPercent, "L_ThreadPercent"},
  };
  int r = 0;
  for (const Row& row : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(row.caption), Tab_General), r, 0);
    *row.label = StatLabel(Tab_General, row.name);
    grid->addWidget(*row.label, r++, 1);
  }
  Bevel13 = StatNamed(new QWidget(Tab_General), "Bevel13");
  L_WaitExp = StatLabel(Bevel13, "L_WaitExp");
  L_WaitExp->setWordWrap(true);
  (new QVBoxLayout(Bevel13))->addWidget(L_WaitExp);
  grid->addWidget(Bevel13, r++, 0, 1, 2);
  L_DebugInfo = StatLabel(Tab_General, "L_DebugInfo");
  grid->addWidget(L_DebugInfo, r++, 0, 1, 2);
  Edit1 = StatNamed(new QLineEdit(Tab_General), "Edit1");
  Edit1->setReadOnly(true);
  B_ShowFolder = StatNamed(new QPushButton(QStringLiteral("..."), Tab_General), "B_ShowFolder");
  grid->addWidget(Edit1, r, 0);
  grid->addWidget(B_ShowFolder, r++, 1);
  grid->setRowStretch(r, 1);
  connect(B_ShowFolder, &QPushButton::clicked, this, [this] { B_ShowFolderClick(); });
}

void TStatisticsForm::FillGeneral() {
  const TSchemeStatistics& s = *stat_;
  L_Conns->setText(StatQ(TSchemeStatistics::CountText(s.Connections)));
  L_Buses->setText(StatQ(TSchemeStatistics::CountText(s.Buses)));
  L_Simple->setText(StatQ(TSchemeStatistics::CountText(s.Simple)));
  L_Systems->setText(StatQ(TSchemeStatistics::CountText(s.Systems)));
  L_Inputs->setText(StatQ(TSchemeStatistics::CountText(s.Inputs)));
  L_Outputs->setText(StatQ(TSchemeStatistics::CountText(s.Outputs)));
  L_Ports->setText(StatQ(TSchemeStatistics::CountText(s.Ports)));
  L_Blk->setText(StatQ(TSchemeStatistics::CountText(s.BlockSum())));
  if (DLLManager().HasDebugLibrary())
    L_DebugInfo->setText(StatQ(TranslatedText("TStatisticsForm", "DebugDLLs", 2,
                                              u"Есть отладочные версии DLL")));
  const TStatRunTexts run = s.RunTexts(CalcRun());
  L_StepsProcessed->setText(StatQ(run.Steps));
  L_RefreshPercent->setText(StatQ(run.Refresh));
  L_ThreadPercent->setText(StatQ(run.Thread));
  L_WaitExp->setText(StatQ(run.WaitExplanation));
  Bevel13->setVisible(run.BevelVisible);
  Edit1->setText(SchemeFilePath.FileName.GetUnicode());
  B_ShowFolder->setEnabled(!Edit1->text().isEmpty());
}

void TStatisticsForm::BuildDllPage() {
  Tab_Dll = StatNamed(new QWidget(this), "Tab_Dll");
  auto* layout = new QVBoxLayout(Tab_Dll);
  TreeView1 = StatNamed(new QTreeWidget(Tab_Dll), "TreeView1");
  TreeView1->setHeaderHidden(true);
  SB_ShowSel = StatToolButton(Tab_Dll, "SB_ShowSel", QStringLiteral("Блоки"));
  SB_ShowSel->setCheckable(true);
  L_DllBlocks = StatLabel(Tab_Dll, "L_DllBlocks");
  ListBox1 = StatNamed(new QListWidget(Tab_Dll), "ListBox1");
  TB_ShowBlock = StatToolButton(Tab_Dll, "TB_ShowBlock", QStringLiteral("→"));
  TB_ShowBlock->setToolTip(QStringLiteral("Показать блок"));
  layout->addWidget(TreeView1, 1);
  layout->addWidget(SB_ShowSel);
  layout->addWidget(L_DllBlocks);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(TB_ShowBlock);
  libNodes_ = stat_->LibraryTree();
  StatFillTree(TreeView1, libNodes_);
  SB_ShowSel->setEnabled(!libNodes_.empty());
  ListBox1->hide();
  L_DllBlocks->hide();
  TB_ShowBlock->setEnabled(false);
  connect(SB_ShowSel, &QToolButton::clicked, this, [this] { SB_ShowSelClick(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] {
    SB_ShowSel->setChecked(true);
    SB_ShowSelClick();
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
  });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { TB_ShowBlockClick(); });
  connect(TB_ShowBlock, &QToolButton::clicked, this, [this] { TB_ShowBlockClick(); });
}

void TStatisticsForm::SB_ShowSelClick() {
  ListBox1->setVisible(SB_ShowSel->isChecked());
  L_DllBlocks->setVisible(SB_ShowSel->isChecked());
  TreeView1Change();
}

void TStatisticsForm::TreeView1Change() {
  ListBox1->clear();
  TB_ShowBlock->setEnabled(false);
  QTreeWidgetItem* item = TreeView1->currentItem();
  if (!SB_ShowSel->isChecked() || !item) return;
  const TStatTreeNode& node = libNodes_[size_t(item->data(0, kStatNodeRole).toInt())];
  const bool function = node.Parent >= 0;
  const TDllLibStat* lib = nullptr;
  int32_t index = function ? node.Parent : item->data(0, kStatNodeRole).toInt();
  int32_t seen = 0;
  for (const TDllLibStat& l : stat_->Libraries.Libraries) {
    if (seen == index) lib = &l;
    seen += 1 + static_cast<int32_t>(l.Functions.size());
  }
  if (!lib) return;
  std::string functionName;
  if (function) {
    const size_t offset = size_t(item->data(0, kStatNodeRole).toInt() - node.Parent - 1);
    functionName = lib->Functions[offset].Name;
  }
  const QStringList blocks = stat_->BlocksUsing(lib->File, functionName, function);
  ListBox1->addItems(blocks);
  L_DllBlocks->setText(function ? StatQ(functionName) + " @ " + lib->File : lib->File);
}

void TStatisticsForm::ListBox1Click() {
  TB_ShowBlock->setEnabled(TSchemeStatistics::CanShow(LineBlock(ListBox1, false)));
}

void TStatisticsForm::TB_ShowBlockClick() {
  TBlock* block = LineBlock(ListBox1, false);
  if (TSchemeStatistics::CanShow(block)) Pick(block);
}

void TStatisticsForm::BuildBlocksPage() {
  Tab_Blocks = StatNamed(new QWidget(this), "Tab_Blocks");
  auto* layout = new QVBoxLayout(Tab_Blocks);
  BlockTreeView = StatNamed(new QTreeWidget(Tab_Blocks), "BlockTreeView");
  BlockTreeView->setHeaderHidden(true);
  Label3 = StatLabel(Tab_Blocks, "Label3");
  ToolButton2 = StatToolButton(Tab_Blocks, "ToolButton2", QStringLiteral("→"));
  ToolButton2->setToolTip(QStringLiteral("Показать блок"));
  ToolButton2->setEnabled(false);
  layout->addWidget(BlockTreeView, 1);
  layout->addWidget(Label3);
  layout->addWidget(ToolButton2);
  if (root_) AddBlockNode(nullptr, root_);
  connect(BlockTreeView, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { BlockTreeViewExpanding(item); });
  connect(BlockTreeView, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { BlockTreeViewCollapsed(item); });
  connect(BlockTreeView, &QTreeWidget::currentItemChanged, this, [this] { BlockTreeViewChange(); });
  connect(BlockTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ToolButton2Click(); });
  connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
}

QTreeWidgetItem* TStatisticsForm::AddBlockNode(QTreeWidgetItem* parent, TBlock* block) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(BlockTreeView);
  item->setText(0, StatQ(TSchemeStatistics::BlockNodeText(block)));
  item->setData(0, kStatBlockRole, QVariant::fromValue(static_cast<void*>(block)));
  if (block->GetKind() == bkSubsystem) new QTreeWidgetItem(item);  // placeholder
  return item;
}

void TStatisticsForm::BlockTreeViewExpanding(QTreeWidgetItem* item) {
  auto* block = static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>());
  if (!block || block->GetKind() != bkSubsystem) return;
  qDeleteAll(item->takeChildren());
  for (TBlock* child : TSchemeStatistics::BlockNodeChildren(static_cast<TMacroBlock*>(block)))
    AddBlockNode(item, child);
}

void TStatisticsForm::BlockTreeViewCollapsed(QTreeWidgetItem* item) {
  qDeleteAll(item->takeChildren());
  new QTreeWidgetItem(item);
}

void TStatisticsForm::BlockTreeViewChange() {
  QTreeWidgetItem* item = BlockTreeView->currentItem();
  auto* block = item ? static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>()) : nullptr;
  Label3->setText(block ? StatQ(block->GetFullNameOrRoot()) : QString());
  ToolButton2->setEnabled(TSchemeStatistics::CanShow(block));
}

void TStatisticsForm::ToolButton2Click() {
  QTreeWidgetItem* item = BlockTreeView->currentItem();
  auto* block = item ? static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>()) : nullptr;
  if (TSchemeStatistics::CanShow(block)) Pick(block);
}

void TStatisticsForm::BuildCompilationPage() {
  Tab_Compilation = StatNamed(new QWidget(this), "Tab_Compilation");
  auto* layout = new QVBoxLayout(Tab_Compilation);
  TreeView2 = StatNamed(new QTreeWidget(Tab_Compilation), "TreeView2");
  TreeView2->setHeaderHidden(true);
  P_NoCompModels = StatLabel(Tab_Compilation, "P_NoCompModels",
                             QStringLiteral("Нет компилируемых моделей"));
  P_NoCompModels->setAlignment(Qt::AlignCenter);
  SBAC_ShowSel = StatToolButton(Tab_Compilation, "SBAC_ShowSel", QStringLiteral("Блоки"));
  SBAC_ShowSel->setCheckable(true);
  L_ACBlocks = StatLabel(Tab_Compilation, "L_ACBlocks");
  ListBox3 = StatNamed(new QListWidget(Tab_Compilation), "ListBox3");
  ToolButton3 = StatToolButton(Tab_Compilation, "ToolButton3", QStringLiteral("→"));
  ToolButton3->setToolTip(QStringLiteral("Показать блок"));
  ToolButton3->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(TreeView2), static_cast<QWidget*>(P_NoCompModels),
                     static_cast<QWidget*>(SBAC_ShowSel), static_cast<QWidget*>(L_ACBlocks),
                     static_cast<QWidget*>(ListBox3), static_cast<QWidget*>(ToolButton3)})
    layout->addWidget(w);
  compNodes_ = TSchemeStatistics::CompilationTree();
  StatFillTree(TreeView2, compNodes_);
  int32_t modules = 0;
  for (const TStatTreeNode& node : compNodes_) modules += node.Parent < 0 ? 1 : 0;
  if (modules == 1) TreeView2->expandAll();
  TreeView2->setVisible(!compNodes_.empty());
  P_NoCompModels->setVisible(compNodes_.empty());
  SBAC_ShowSel->setEnabled(!compNodes_.empty());
  ListBox3->hide();
  L_ACBlocks->hide();
  connect(SBAC_ShowSel, &QToolButton::clicked, this, [this] { SBAC_ShowSelClick(); });
  connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this] { TreeView2Change(); });
  connect(ListBox3, &QListWidget::currentRowChanged, this, [this] {
    ToolButton3->setEnabled(TSchemeStatistics::CanShow(LineBlock(ListBox3, false)));
  });
  connect(ListBox3, &QListWidget::itemDoubleClicked, this, [this] { ToolButton3Click(); });
  connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
}

void TStatisticsForm::SBAC_ShowSelClick() {
  ListBox3->setVisible(SBAC_ShowSel->isChecked());
  L_ACBlocks->setVisible(SBAC_ShowSel->isChecked());
  TreeView2Change();
}

void TStatisticsForm::TreeView2Change() {
  ListBox3->clear();
  ToolButton3->setEnabled(false);
  QTreeWidgetItem* item = TreeView2->currentItem();
  if (!SBAC_ShowSel->isChecked() || !item) return;
  const TStatTreeNode& node = compNodes_[size_t(item->data(0, kStatNodeRole).toInt())];
  ListBox3->addItems(TSchemeStatistics::CompiledBlocks(node));
  L_ACBlocks->setText(item->text(0));
}

void TStatisticsForm::ToolButton3Click() {
  TBlock* block = LineBlock(ListBox3, false);
  if (TSchemeStatistics::CanShow(block)) Pick(block);
}

void TStatisticsForm::BuildDynVarsPage() {
  Tab_DynVars = StatNamed(new QWidget(this), "Tab_DynVars");
  auto* layout = new QVBoxLayout(Tab_DynVars);
  DrawGrid1 = StatNamed(new QTableWidget(Tab_DynVars), "DrawGrid1");
  DrawGrid1->setColumnCount(3);
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DrawGrid1->verticalHeader()->hide();
  DrawGrid1->setHorizontalHeaderLabels(
      {StatQ(TranslatedText("TStatisticsForm", "_DynVarCol_VarName", 2, u"Имя переменной")),
       StatQ(TranslatedText("TStatisticsForm", "_DynVarCol_VarType", 2, u"Тип")),
       StatQ(TranslatedText("TStatisticsForm", "_DynVarCol_VarOwner", 2, u"Блок-владелец"))});
  P_NoDynVars = StatLabel(Tab_DynVars, "P_NoDynVars", QStringLiteral("Нет динамических переменных"));
  P_NoDynVars->setAlignment(Qt::AlignCenter);
  SBDV_ShowSel = StatToolButton(Tab_DynVars, "SBDV_ShowSel", QStringLiteral("Блоки"));
  SBDV_ShowSel->setCheckable(true);
  Label17 = StatLabel(Tab_DynVars, "Label17");
  ListBox4 = StatNamed(new QListWidget(Tab_DynVars), "ListBox4");
  ToolButton4 = StatToolButton(Tab_DynVars, "ToolButton4", QStringLiteral("→"));
  ToolButton4->setToolTip(QStringLiteral("Показать блок"));
  ToolButton4->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(DrawGrid1), static_cast<QWidget*>(P_NoDynVars),
                     static_cast<QWidget*>(SBDV_ShowSel), static_cast<QWidget*>(Label17),
                     static_cast<QWidget*>(ListBox4), static_cast<QWidget*>(ToolButton4)})
    layout->addWidget(w);
  const auto& rows = stat_->DynVars;
  DrawGrid1->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    DrawGrid1->setItem(int(r), 0, new QTableWidgetItem(StatQ(rows[r].Name)));
    DrawGrid1->setItem(int(r), 1, new QTableWidgetItem(StatQ(rows[r].Type)));
    DrawGrid1->setItem(int(r), 2, new QTableWidgetItem(StatQ(rows[r].Owner)));
  }
  DrawGrid1->setVisible(!rows.empty());
  P_NoDynVars->setVisible(rows.empty());
  SBDV_ShowSel->setEnabled(!rows.empty());
  ListBox4->hide();
  Label17->hide();
  connect(SBDV_ShowSel, &QToolButton::clicked, this, [this] { SBDV_ShowSelClick(); });
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this, [this] { DrawGrid1Click(); });
  connect(ListBox4, &QListWidget::currentRowChanged, this, [this] { ListBox4Click(); });
  connect(ListBox4, &QListWidget::itemDoubleClicked, this, [this] { ToolButton4Click(); });
  connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
}

void TStatisticsForm::SBDV_ShowSelClick() {
  ListBox4->setVisible(SBDV_ShowSel->isChecked());
  Label17->setVisible(SBDV_ShowSel->isChecked());
  DrawGrid1Click();
}

void TStatisticsForm::DrawGrid1Click() {
  ListBox4->clear();
  ToolButton4->setEnabled(false);
  const int row = DrawGrid1->currentRow();
  if (!SBDV_ShowSel->isChecked() || row < 0 || row >= int(stat_->DynVars.size())) return;
  const TStatDynVarRow& var = stat_->DynVars[size_t(row)];
  const std::string in = TranslatedMessage("TStatisticsForm", "_DynVarInBlock", 2,
                                           u"в блоке \"%NAME\"", "%NAME", var.Owner.c_str());
  Label17->setText(StatQ(var.Name + " " + in));
  ListBox4->addItems(TSchemeStatistics::DynVarUsers(var));
}

void TStatisticsForm::ListBox4Click() {
  ToolButton4->setEnabled(TSchemeStatistics::CanShow(LineBlock(ListBox4, true)));
}

void TStatisticsForm::ToolButton4Click() {
  TBlock* block = LineBlock(ListBox4, true);
  if (TSchemeStatistics::CanShow(block)) Pick(block);
}

TBlock* TStatisticsForm::LineBlock(QListWidget* list, bool dynVarList) const {
  QListWidgetItem* item = list->currentItem();
  if (!item) return nullptr;
  return stat_->BlockOfLine(item->text().toStdString(), dynVarList);
}

void TStatisticsForm::Pick(TBlock* block) {
  PickedBlock = block;
  BlockPicked = true;
  done(6);
}

void TStatisticsForm::B_ShowFolderClick() {
  const QString folder = QFileInfo(Edit1->text()).absolutePath();
  if (!folder.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void TStatisticsForm::Button5Click() {
  if (gStatisticsHelp)
    gStatisticsHelp(TSchemeStatistics::HelpTopic(PageControl1->currentIndex()));
}
