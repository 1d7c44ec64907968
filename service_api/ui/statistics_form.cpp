/*
 * Shows a tabbed window about a scheme and lets the user pick a block to be shown. The constructor
 * builds all the pages, creates stats_ from the translated texts and then fills the pages. Three
 * pages share one pattern: the selection in a tree or grid and a toggle button decide the lines of
 * a users list, and its current line decides whether the "»" button works. A picked block is left
 * in PickedBlock and ends the dialog with answer 6; RunStatisticsWindow then hands the block to
 * the installed host and opens the same form again.
 */
#include "service_api/ui/statistics_form.h"

#include <algorithm>

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/ui/statistics_window_host.h"

namespace {

constexpr int kStatLibRole = Qt::UserRole + 3;   // library index of a tree item
constexpr int kStatFuncRole = Qt::UserRole + 4;  // function / model index, -1 for a top node
constexpr int kStatBlockRole = Qt::UserRole + 5;  // the block of a block-tree item
constexpr int kStatFilledRole = Qt::UserRole + 6;  // a block-tree item with its children

TInstalledSlot<TStatisticsWindowHost*> gStatisticsHost;

template <class T>
T* StatNamed(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString StatFormText(TInterfaceGroupHolder& holder, const char* key, const QString& fallback) {
  // The built-in text goes along as the default. It is held in a named variable, so the pointer
  // from c_str() stays valid during the call.
  const std::u16string def = fallback.toStdU16String();
  return QString::fromStdString(InterfaceText(holder, QString::fromLatin1(key), kTextMessage,
                                              def.c_str()));
}

// A page of the window, added as its last tab.
QWidget* StatPage(QTabWidget* pages, const char* name, const QString& caption) {
  QWidget* page = StatNamed(new QWidget, name);
  pages->addTab(page, caption);
  return page;
}

QTreeWidget* StatTree(QWidget* page, const char* name) {
  QTreeWidget* tree = StatNamed(new QTreeWidget(page), name);
  tree->setHeaderHidden(true);
  return tree;
}

// For a node's picture 255 means none, just as a negative number does. A state picture has only
// the negative rule.
constexpr int32_t kStatNoImage = 255;
constexpr int kStatImageSize = 16;

// A node's picture from the shared tree image list; in a tree with state
// pictures, its state picture (or room for one) stands at its left.
QIcon StatNodeIcon(int32_t image, int32_t stateImage, bool stateSlot) {
  const QPixmap picture = image >= 0 && image != kStatNoImage ? VarTreeImage(image) : QPixmap();
  const QPixmap state = stateImage >= 0 ? VarTreeImage(stateImage) : QPixmap();
  if (!stateSlot) return picture.isNull() ? QIcon() : QIcon(picture);
  if (picture.isNull() && state.isNull()) return QIcon();
  // The canvas is 32 by 16 pixels: the state picture takes x 0 to 15 and the node's picture x 16
  // to 31. A missing one leaves its half transparent, so the pictures of all the nodes line up.
  QPixmap both(2 * kStatImageSize, kStatImageSize);
  both.fill(Qt::transparent);
  QPainter painter(&both);
  if (!state.isNull()) painter.drawPixmap(0, 0, kStatImageSize, kStatImageSize, state);
  if (!picture.isNull())
    painter.drawPixmap(kStatImageSize, 0, kStatImageSize, kStatImageSize, picture);
  // Painting has to end before the pixmap is copied into the icon; a pixmap must not be copied
  // while a painter is active on it.
  painter.end();
  return QIcon(both);
}

QTreeWidgetItem* StatTreeItem(const TStatTreeNode& node, bool stateSlot) {
  auto* item = new QTreeWidgetItem(QStringList{node.Text});
  // The picture numbers are stored beside the icon, since they cannot be read back from its
  // pixels.
  item->setData(0, kStatImageRole, node.Image);
  item->setData(0, kStatStateImageRole, node.StateImage);
  item->setIcon(0, StatNodeIcon(node.Image, node.StateImage, stateSlot));
  return item;
}

// Top nodes carry their index and -1, children their parent's index and
// their own.
void StatFillTree(QTreeWidget* tree, const std::vector<TStatTreeNode>& nodes) {
  // The whole set is searched before any item is made, because one state picture anywhere, even on
  // a child, gives every item the double-width icon. Otherwise the texts of lines with and without
  // a state picture would start at different places.
  bool stateSlot = false;
  for (const TStatTreeNode& node : nodes) {
    stateSlot = stateSlot || node.StateImage >= 0;
    for (const TStatTreeNode& child : node.Children) stateSlot = stateSlot || child.StateImage >= 0;
  }
  tree->setIconSize(QSize(stateSlot ? 2 * kStatImageSize : kStatImageSize, kStatImageSize));
  for (size_t i = 0; i < nodes.size(); ++i) {
    QTreeWidgetItem* top = StatTreeItem(nodes[i], stateSlot);
    // showTreeUsers() reads these two numbers back and passes them to stats_. The second library's
    // own line carries 1 and -1, its first function 1 and 0. They are positions in `nodes`, so
    // they hold only while the tree shows that same list.
    top->setData(0, kStatLibRole, static_cast<int>(i));
    top->setData(0, kStatFuncRole, -1);
    for (size_t j = 0; j < nodes[i].Children.size(); ++j) {
      QTreeWidgetItem* child = StatTreeItem(nodes[i].Children[j], stateSlot);
      child->setData(0, kStatLibRole, static_cast<int>(i));
      child->setData(0, kStatFuncRole, static_cast<int>(j));
      top->addChild(child);
    }
    tree->addTopLevelItem(top);
  }
}

QToolButton* StatToolButton(QWidget* parent, const char* name, const QString& text,
                            bool checkable) {
  auto* b = StatNamed(new QToolButton(parent), name);
  b->setText(text);
  b->setCheckable(checkable);
  return b;
}

// The bar under a page's tree or grid: the "Блоки" toggle, the label over
// the users list and the "»" button that shows the chosen block.
struct TStatUsersBar {
  QHBoxLayout* Layout;
  QToolButton* ShowSel;
  QLabel* Label;
  QToolButton* Show;
};

TStatUsersBar StatUsersBar(QWidget* page, const char* showSelName, const char* labelName,
                           const char* showName) {
  // The layout has no parent yet; StatLayOutUsersPage() adds it to the page's layout, which takes
  // it over. The widgets belong to `page` from the start.
  TStatUsersBar bar;
  bar.Layout = new QHBoxLayout;
  bar.ShowSel = StatToolButton(page, showSelName, QStringLiteral("Блоки"), true);
  bar.Label = StatNamed(new QLabel(page), labelName);
  bar.Show = StatToolButton(page, showName, QStringLiteral("»"), false);
  bar.Layout->addWidget(bar.ShowSel);
  bar.Layout->addWidget(bar.Label, 1);
  bar.Layout->addWidget(bar.Show);
  return bar;
}

// Stands in for an empty tree or grid.
QLabel* StatNoItemsLabel(QWidget* page, const QString& text, const char* name) {
  QLabel* label = StatNamed(new QLabel(text, page), name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A page from the top: the tree or grid, its stand-in when there is one, the
// users bar and the users list.
void StatLayOutUsersPage(QVBoxLayout* v, QWidget* view, QLabel* noItems,
                         const TStatUsersBar& bar, QListWidget* list) {
  v->addWidget(view, 1);
  if (noItems) v->addWidget(noItems, 1);
  v->addLayout(bar.Layout);
  v->addWidget(list, 1);
}

}  // namespace

TStatisticsWindowHost::~TStatisticsWindowHost() = default;
TStatisticsWindowHost* InstallStatisticsWindowHost(TStatisticsWindowHost* host) {
  return gStatisticsHost.Install(host);
}
TStatisticsWindowHost* StatisticsWindowHost() { return gStatisticsHost; }

// `run` is read only during construction, so the run figures stay the same while the window is
// open, and also when RunStatisticsWindow() opens it again.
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
  // All the pages come first. TranslateForm() below is given the finished form, and
  // ListBox1Click() reads lists on two different pages, so neither may be missing when a signal
  // arrives.
  buildGeneral();
  buildDll();
  buildBlocks();
  buildFunctions();
  buildCompilation();
  buildDynVars();

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, Button5, Button1);
  // The texts start with their built-in values, and each one is passed to StatFormText() as its
  // own default. They must be complete before stats_ is made, because they are handed over once,
  // in its constructor.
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
  // B_ShowFolderClick() takes the path from this field, so an empty path leaves its button off.
  Edit1->setText(schemeFile);
  B_ShowFolder->setEnabled(!schemeFile.isEmpty());
  PageControl1->setCurrentWidget(Tab_General);

  // Connected after the first page has been chosen, so PageControl1Changing() runs only for a
  // later change of tab.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Changing(); });
  // Rejected is not 6, so closing the window this way also ends the loop in RunStatisticsWindow().
  connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(Button5, &QPushButton::clicked, this, &TStatisticsForm::Button5Click);
  connect(B_ShowFolder, &QPushButton::clicked, this, &TStatisticsForm::B_ShowFolderClick);
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpButton(this, Button5, key, handled, shift);
  });
  // As every form: the settings' window-font replacement.
  ApplyFormFonts(this, false);
}

TStatisticsForm::~TStatisticsForm() = default;

// --- Building the pages ---

void TStatisticsForm::buildGeneral() {
  Tab_General = StatPage(PageControl1, "Tab_General", QStringLiteral("Общие"));
  auto* grid = new QGridLayout(Tab_General);
  int row = 0;
  // `value` refers to the member pointer itself, so one call places the label and sets the member
  // that fillGeneral() writes to later. `row` is shared with the code below and moves on when the
  // second column is placed.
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
  // `row` is now one past the last used row. Eleven values take rows 0 to 10, and the rule, the
  // two texts and the path take 11 to 14, so the stretch goes to the empty row 15 and keeps the
  // others at the top.
  grid->setRowStretch(row, 1);
}

void TStatisticsForm::buildDll() {
  Tab_Dll = StatPage(PageControl1, "Tab_Dll", QStringLiteral("Библиотеки"));
  auto* v = new QVBoxLayout(Tab_Dll);
  const TStatUsersBar bar = StatUsersBar(Tab_Dll, "SB_ShowSel", "L_DllSel", "TB_ShowBlock");
  SB_ShowSel = bar.ShowSel;
  L_DllSel = bar.Label;
  TB_ShowBlock = bar.Show;
  TB_ShowBlock->setToolTip(QStringLiteral("Показать блок"));
  TreeView1 = StatTree(Tab_Dll, "TreeView1");
  ListBox1 = StatNamed(new QListWidget(Tab_Dll), "ListBox1");
  StatLayOutUsersPage(v, TreeView1, nullptr, bar, ListBox1);
  connectUsers(SB_ShowSel, ListBox1, TB_ShowBlock, &TStatisticsForm::SB_ShowSelClick,
               &TStatisticsForm::ListBox1Click, &TStatisticsForm::TB_ShowBlockClick);
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
}

void TStatisticsForm::buildBlocks() {
  Tab_Blocks = StatPage(PageControl1, "Tab_Blocks", QStringLiteral("Блоки"));
  auto* v = new QVBoxLayout(Tab_Blocks);
  BlockTreeView = StatTree(Tab_Blocks, "BlockTreeView");
  auto* bar = new QHBoxLayout;
  Label3 = StatNamed(new QLabel(Tab_Blocks), "Label3");
  ToolButton2 = StatToolButton(Tab_Blocks, "ToolButton2", QStringLiteral("»"), false);
  bar->addWidget(Label3, 1);
  bar->addWidget(ToolButton2);
  v->addWidget(BlockTreeView, 1);
  v->addLayout(bar);
  // The tree is filled one level at a time: expanding an item makes its children and collapsing
  // removes them, so a large scheme is not listed in full when the window opens.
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
  Tab_BlockFunctions = StatPage(PageControl1, "Tab_BlockFunctions", QStringLiteral("Функции блоков"));
  auto* v = new QVBoxLayout(Tab_BlockFunctions);
  ListBox2 = StatNamed(new QListWidget(Tab_BlockFunctions), "ListBox2");
  v->addWidget(ListBox2);
}

void TStatisticsForm::buildCompilation() {
  Tab_Compilation = StatPage(PageControl1, "Tab_Compilation", QStringLiteral("Компиляция"));
  auto* v = new QVBoxLayout(Tab_Compilation);
  TreeView2 = StatTree(Tab_Compilation, "TreeView2");
  P_NoAutoComp = StatNoItemsLabel(Tab_Compilation, QStringLiteral("Нет компилируемых моделей"),
                                  "P_NoAutoComp");
  const TStatUsersBar bar = StatUsersBar(Tab_Compilation, "SBAC_ShowSel", "L_ACSel", "ToolButton3");
  SBAC_ShowSel = bar.ShowSel;
  L_ACSel = bar.Label;
  ToolButton3 = bar.Show;
  ListBox3 = StatNamed(new QListWidget(Tab_Compilation), "ListBox3");
  StatLayOutUsersPage(v, TreeView2, P_NoAutoComp, bar, ListBox3);
  connectUsers(SBAC_ShowSel, ListBox3, ToolButton3, &TStatisticsForm::SBAC_ShowSelClick,
               &TStatisticsForm::ListBox1Click, &TStatisticsForm::ToolButton3Click);
  connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this] { TreeView2Change(); });
  connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView2DblClick(); });
}

void TStatisticsForm::buildDynVars() {
  Tab_DynVars = StatPage(PageControl1, "Tab_DynVars", QStringLiteral("Динамические переменные"));
  auto* v = new QVBoxLayout(Tab_DynVars);
  DrawGrid1 = StatNamed(new QTableWidget(Tab_DynVars), "DrawGrid1");
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The handlers use only the current row, so the selection covers whole rows, one at a time.
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DrawGrid1->verticalHeader()->hide();
  P_NoDynVars =
      StatNoItemsLabel(Tab_DynVars, QStringLiteral("Нет динамических переменных"), "P_NoDynVars");
  const TStatUsersBar bar = StatUsersBar(Tab_DynVars, "SBDV_ShowSel", "Label17", "ToolButton4");
  SBDV_ShowSel = bar.ShowSel;
  Label17 = bar.Label;
  ToolButton4 = bar.Show;
  ListBox4 = StatNamed(new QListWidget(Tab_DynVars), "ListBox4");
  StatLayOutUsersPage(v, DrawGrid1, P_NoDynVars, bar, ListBox4);
  connectUsers(SBDV_ShowSel, ListBox4, ToolButton4, &TStatisticsForm::SBDV_ShowSelClick,
               &TStatisticsForm::ListBox4Click, &TStatisticsForm::ToolButton4Click);
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this, [this] { DrawGrid1Click(); });
}

// Wires a users page: toggle button, current line, double click on a line and the "»" button, the
// last two to the same method. The lambdas copy the member pointers, since the parameters
// themselves end with this call.
void TStatisticsForm::connectUsers(QToolButton* showSel, QListWidget* list, QToolButton* show,
                                   void (TStatisticsForm::*toggled)(),
                                   void (TStatisticsForm::*listChanged)(),
                                   void (TStatisticsForm::*showClicked)()) {
  connect(showSel, &QToolButton::toggled, this, [this, toggled] { (this->*toggled)(); });
  connect(list, &QListWidget::currentRowChanged, this,
          [this, listChanged] { (this->*listChanged)(); });
  connect(list, &QListWidget::itemDoubleClicked, this,
          [this, showClicked] { (this->*showClicked)(); });
  connect(show, &QToolButton::clicked, this, [this, showClicked] { (this->*showClicked)(); });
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
  StatFillTree(TreeView1, nodes);
  // With no nodes the toggle stays off, which also makes a double click do nothing, as openUsers()
  // tests the button first.
  SB_ShowSel->setEnabled(!nodes.empty());
  ListBox1->hide();
  L_DllSel->clear();
  TB_ShowBlock->setEnabled(false);
}

void TStatisticsForm::fillCompilation() {
  const std::vector<TStatTreeNode>& nodes = stats_->CompilationTree();
  StatFillTree(TreeView2, nodes);
  // A single top node is opened at once; with two or more they start closed.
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
  // The rows must exist before the loop, because setItem() works only for cells inside the table.
  DrawGrid1->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString cells[3] = {QString::fromStdString(rows[i].Name),
                              QString::fromStdString(rows[i].Type),
                              stats_->DynVarOwnerText(rows[i])};
    for (int c = 0; c < 3; ++c) {
      // The blank sets the text off from the cell's edge. widenGridColumns() measures the item's
      // text and so counts it in. The table takes over the item.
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
  // Without a root the tree stays empty, and its handlers then meet only a null current item.
  if (!root) return;
  TBlockTreeEntry entry = stats_->TreeEntry(root);
  auto* item = new QTreeWidgetItem(QStringList{entry.Text});
  item->setData(0, kStatImageRole, entry.Image);
  item->setIcon(0, StatNodeIcon(entry.Image, -1, false));
  item->setData(0, kStatBlockRole, QVariant::fromValue(static_cast<void*>(root)));
  // QTreeWidget offers to expand only an item that has children, so an empty one stands in for
  // them. It carries no block; BlockTreeViewExpanding() replaces it with the real children.
  item->addChild(new QTreeWidgetItem);  // placeholder
  BlockTreeView->addTopLevelItem(item);
}

void TStatisticsForm::showList(QListWidget* list, QLabel* label, const TBlockNameList& names) {
  list->clear();
  list->addItems(names.Lines);
  label->setText(names.Label);
  // Making the first line current lets the "»" button work at once. An empty list gets no current
  // line, and the call of ListBox1Click() or ListBox4Click() that follows in the page's own
  // handler then renews the button.
  if (list->count() > 0) list->setCurrentRow(0);
}

// --- Handlers ---

void TStatisticsForm::PageControl1Changing() {
  widenGridColumns();
}

void TStatisticsForm::widenGridColumns() {
  // Runs at the first change of tab, whichever tab that is, and not in the constructor, where the
  // fonts are replaced last. It runs only once, so widths that the user drags afterwards are kept.
  if (columnsWidened_) return;
  columnsWidened_ = true;
  // The widest text of a column, as its cell or header shows it (with the
  // view's margins, the header's text bold as it turns when its column is
  // current), fits on one line; a blank more.
  const int blank = QFontMetrics(DrawGrid1->font()).horizontalAdvance(QLatin1Char(' '));
  QHeaderView* headers = DrawGrid1->horizontalHeader();
  QFont boldHeader = headers->font();
  boldHeader.setBold(true);
  const QFontMetrics headerMetrics(boldHeader);
  const int headerMargins = 2 * headers->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                              headers);
  const QFontMetrics cellMetrics(DrawGrid1->font());
  const int cellMargins =
      2 * (DrawGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DrawGrid1) + 1);
  // For example, the widest cell text of 80 with margins of 6, a size hint of 70, a bold header of
  // 78 with its margins and a blank of 4 give max(86, 70, 78) + 4 = 90. In a table without rows
  // the header alone sets the width.
  for (int c = 0; c < DrawGrid1->columnCount(); ++c) {
    int width = 0;
    for (int r = 0; r < DrawGrid1->rowCount(); ++r)
      if (QTableWidgetItem* item = DrawGrid1->item(r, c))
        width = std::max(width, cellMetrics.horizontalAdvance(item->text()) + cellMargins);
    if (QTableWidgetItem* header = DrawGrid1->horizontalHeaderItem(c))
      width = std::max({width, headers->sectionSizeHint(c),
                        headerMetrics.horizontalAdvance(header->text()) + headerMargins});
    DrawGrid1->setColumnWidth(c, width + blank);
  }
}

void TStatisticsForm::SB_ShowSelClick() {
  // The list is shown before it is refilled, because lineBlock() gives no block for a hidden list
  // and the "»" button would be judged on that.
  ListBox1->setVisible(SB_ShowSel->isChecked());
  TreeView1Change();
}

void TStatisticsForm::TreeView1Change() {
  showTreeUsers(TreeView1, SB_ShowSel, ListBox1, L_DllSel, &TSchemeStatistics::LibraryUsers);
  ListBox1Click();
}

void TStatisticsForm::TreeView1DblClick() {
  openUsers(SB_ShowSel, ListBox1, &TStatisticsForm::TreeView1Change);
}

void TStatisticsForm::showUsers(QToolButton* showSel, QListWidget* list, QLabel* label,
                                const std::function<TBlockNameList()>& users) {
  // `users` is empty when nothing is selected in the view. The names are gathered only while the
  // toggle is down, so moving through the view with the list closed runs no search.
  if (showSel->isChecked() && users) {
    showList(list, label, users());
  } else {
    list->clear();
    label->clear();
  }
}

void TStatisticsForm::showTreeUsers(QTreeWidget* tree, QToolButton* showSel, QListWidget* list,
                                    QLabel* label, TreeUsersFn users) {
  QTreeWidgetItem* item = tree->currentItem();
  // The lambda below refers to locals and parameters of this method. That holds because
  // showUsers() calls it before returning; it must not be stored for later.
  std::function<TBlockNameList()> names;
  if (item)
    names = [&] {
      return (stats_.get()->*users)(item->data(0, kStatLibRole).toInt(),
                                    item->data(0, kStatFuncRole).toInt());
    };
  showUsers(showSel, list, label, names);
}

void TStatisticsForm::openUsers(QToolButton* showSel, QListWidget* list,
                                void (TStatisticsForm::*change)()) {
  if (!showSel->isEnabled()) return;
  // If the button was up, this already runs the toggle's handler, which shows and fills the list.
  // If it was down no signal is sent, and the direct call of `change` fills the list for the
  // current item. The list has to be on show before it can take the focus.
  showSel->setChecked(true);
  (this->*change)();
  TrySetFocus(list);
}

TBlock* TStatisticsForm::lineBlock(QListWidget* list, bool dynVarList) const {
  QListWidgetItem* item = list->currentItem();
  // isHidden() is true only for a list that was hidden itself. ListBox1Click() asks about lists on
  // two pages, and a test of isVisible() would fail for the one whose tab is not in front.
  if (!item || list->isHidden()) return nullptr;
  return stats_->BlockOfLine(item->text(), dynVarList);
}

void TStatisticsForm::ListBox1Click() {
  // Serves the library list and the compilation list alike. Both buttons are renewed each time, so
  // it does not matter which list sent the signal.
  TB_ShowBlock->setEnabled(TSchemeStatistics::CanShow(lineBlock(ListBox1, false)));
  ToolButton3->setEnabled(TSchemeStatistics::CanShow(lineBlock(ListBox3, false)));
}

void TStatisticsForm::pick(TBlock* block) {
  // Double clicks arrive here even when the button is off, so the test is made again.
  if (!TSchemeStatistics::CanShow(block)) return;
  // Both fields must be set before done(), as RunStatisticsWindow() reads them once exec() has
  // returned.
  PickedBlock = block;
  BlockPicked = true;
  done(6);
}

void TStatisticsForm::TB_ShowBlockClick() { pick(lineBlock(ListBox1, false)); }

void TStatisticsForm::BlockTreeViewExpanding(QTreeWidgetItem* item) {
  // The filled mark stops a second fill of the same branch.
  if (!item || item->data(0, kStatFilledRole).toBool()) return;
  auto* block = static_cast<TBlock*>(item->data(0, kStatBlockRole).value<void*>());
  if (!block || block->GetKind() != bkSubsystem) return;
  // Removes the placeholder. takeChildren() gives up ownership of the items, so they have to be
  // deleted here.
  qDeleteAll(item->takeChildren());
  for (const TBlockTreeEntry& entry : stats_->TreeChildren(static_cast<TMacroBlock*>(block))) {
    auto* child = new QTreeWidgetItem(QStringList{entry.Text});
    child->setData(0, kStatImageRole, entry.Image);
    child->setIcon(0, StatNodeIcon(entry.Image, -1, false));
    child->setData(0, kStatBlockRole, QVariant::fromValue(static_cast<void*>(entry.Block)));
    // Only direct children are made. One that can be opened gets a placeholder of its own, and its
    // branch is read when the user expands it.
    if (entry.Expandable) child->addChild(new QTreeWidgetItem);
    item->addChild(child);
  }
  item->setData(0, kStatFilledRole, true);
}

void TStatisticsForm::BlockTreeViewCollapsed(QTreeWidgetItem* item) {
  if (!item || !item->data(0, kStatFilledRole).toBool()) return;
  // A current item inside the branch goes with it.
  if (QTreeWidgetItem* current = BlockTreeView->currentItem()) {
    // Follows the parents upwards to see whether the current item lies anywhere below `item`, not
    // just directly under it. If so, `item` becomes current before the deletion, and Label3 and
    // ToolButton2 are renewed for it through BlockTreeViewChange().
    for (QTreeWidgetItem* p = current->parent(); p; p = p->parent())
      if (p == item) {
        BlockTreeView->setCurrentItem(item);
        break;
      }
  }
  // Puts the branch back as it was before it was opened: one placeholder and no filled mark. The
  // next expansion asks stats_ for the children again.
  qDeleteAll(item->takeChildren());
  item->addChild(new QTreeWidgetItem);
  item->setData(0, kStatFilledRole, false);
}

void TStatisticsForm::BlockTreeViewChange() {
  QTreeWidgetItem* item = BlockTreeView->currentItem();
  // No current item, or one that carries no block, gives null; the label is then cleared.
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
  showTreeUsers(TreeView2, SBAC_ShowSel, ListBox3, L_ACSel, &TSchemeStatistics::CompilationUsers);
  ListBox1Click();
}

void TStatisticsForm::TreeView2DblClick() {
  openUsers(SBAC_ShowSel, ListBox3, &TStatisticsForm::TreeView2Change);
}

void TStatisticsForm::ToolButton3Click() { pick(lineBlock(ListBox3, false)); }

void TStatisticsForm::SBDV_ShowSelClick() {
  ListBox4->setVisible(SBDV_ShowSel->isChecked());
  DrawGrid1Click();
}

void TStatisticsForm::DrawGrid1Click() {
  // fillDynVars() puts the rows in the order of DynVarRows(), so the grid's row number serves as
  // the variable's index. With no current cell it is -1, `names` stays empty and showUsers()
  // clears the list.
  const int row = DrawGrid1->currentRow();
  std::function<TBlockNameList()> names;
  if (row >= 0) names = [&] { return stats_->DynVarUsers(row); };
  showUsers(SBDV_ShowSel, ListBox4, Label17, names);
  ListBox4Click();
}

void TStatisticsForm::ListBox4Click() {
  // `true` tells BlockOfLine() that the text comes from the variables list. ToolButton4Click()
  // passes the same value, so the button's state and its click refer to the same block.
  ToolButton4->setEnabled(TSchemeStatistics::CanShow(lineBlock(ListBox4, true)));
}

void TStatisticsForm::ToolButton4Click() { pick(lineBlock(ListBox4, true)); }

void TStatisticsForm::B_ShowFolderClick() {
  const QString file = Edit1->text();
  if (file.isEmpty()) return;
  // Drops the file name: "/work/a/model.dat" gives "/work/a". OpenFolder is a hook that may be
  // unset, and ExploreFolder() then takes its place.
  const QString folder = QFileInfo(file).absolutePath();
  if (OpenFolder)
    OpenFolder(folder);
  else
    ExploreFolder(folder);
}

QString TStatisticsForm::HelpTopic() const {
  QWidget* page = PageControl1->currentWidget();
  // The general page leaves the suffix empty and gives "m_Statistics"; the compilation page gives
  // "m_StatisticsAC". The suffixes are parts of help topic names, so a renamed page must keep its
  // own.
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

// One form serves all the rounds, so the chosen tab, the opened branches and the selections are as
// the user left them when the window comes back. A caller may pass `exec` to run the form in its
// own way; an empty one means form.exec().
void RunStatisticsWindow(TStatisticsForm& form,
                         const std::function<int(TStatisticsForm&)>& exec) {
  PlaceOnScreenWhenShown(&form);
  for (;;) {
    // The pick of the last round is cleared, or it would still be there when the user just closes
    // the window.
    form.BlockPicked = false;
    form.PickedBlock = nullptr;
    const int answer = exec ? exec(form) : form.exec();
    // Only answer 6 together with a picked block goes on. Closing the window, or a missing host
    // below, ends the loop.
    if (answer != 6 || !form.BlockPicked || !form.PickedBlock) return;
    TStatisticsWindowHost* host = StatisticsWindowHost();
    if (!host) return;
    // exec() has returned by now, so the host shows the block while this modal dialog is closed.
    // The loop then opens the form again.
    host->ShowBlockInSubsystemWindow(form.PickedBlock);
  }
}
