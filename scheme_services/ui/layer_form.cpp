#include "scheme_services/ui/layer_form.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

#include "interface_texts/translated_texts.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"

TLayerFormHost::~TLayerFormHost() = default;

namespace {

constexpr int32_t kLayerFormMinWidth = 185;
constexpr int32_t kLayerFormMinHeight = 306;
constexpr int32_t kIconColumnWidth = 23;

// The icons of the grids' columns.
const QString kShownMark = QStringLiteral("●");
const QString kEditableMark = QStringLiteral("✎");
const QString kCurrentMark = QStringLiteral("►");

QString LayerFormText(const char* key, const char16_t* defaultText) {
  return QString::fromStdString(TranslatedText("TLayerForm", key, 6, defaultText));
}

QPushButton* LayerFormButton(QWidget* owner, const char* name, const QString& hint,
                             const QString& caption) {
  auto* button = new QPushButton(caption, owner);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  button->setFixedWidth(button->sizeHint().height() + 2);
  return button;
}

QTableWidget* LayerFormGrid(QWidget* owner, const char* name, int32_t columns) {
  auto* grid = new QTableWidget(owner);
  grid->setObjectName(QLatin1String(name));
  grid->setColumnCount(columns);
  grid->verticalHeader()->hide();
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int32_t c = 1; c < columns; ++c) {
    grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    grid->setColumnWidth(c, kIconColumnWidth);
  }
  return grid;
}

void SetGridCell(QTableWidget* grid, int32_t row, int32_t column, const QString& text,
                 bool grey = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (column > 0) item->setTextAlignment(Qt::AlignCenter);
  if (grey) item->setForeground(Qt::gray);
  grid->setItem(row, column, item);
}

// A column of buttons beside a list or grid, with the list on the left.
QWidget* LayerFormSheet(QWidget* list, const std::vector<QWidget*>& buttons,
                        const std::vector<QWidget*>& above, const std::vector<QWidget*>& below) {
  auto* sheet = new QWidget;
  auto* rows = new QVBoxLayout(sheet);
  rows->setContentsMargins(4, 4, 4, 4);
  for (QWidget* w : above) rows->addWidget(w);
  auto* columns = new QHBoxLayout;
  columns->addWidget(list, 1);
  auto* side = new QVBoxLayout;
  for (QWidget* b : buttons) side->addWidget(b);
  side->addStretch(1);
  columns->addLayout(side);
  rows->addLayout(columns, 1);
  for (QWidget* w : below) rows->addWidget(w);
  return sheet;
}

}  // namespace

TLayerForm::TLayerForm(QWidget* owner, TLayerFormHost& host)
    : QWidget(owner, Qt::Tool), host_(host) {
  setObjectName(QStringLiteral("LayerForm"));
  setWindowTitle(QStringLiteral("Редактор слоев"));
  setMinimumSize(kLayerFormMinWidth, kLayerFormMinHeight);
  resize(270, 390);

  CB_OpenSysWindowsList = new QComboBox(this);
  CB_OpenSysWindowsList->setObjectName(QStringLiteral("CB_OpenSysWindowsList"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));

  // Configurations.
  ListBox1 = new QListWidget;
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  Btn_ConfigUp = LayerFormButton(this, "Btn_ConfigUp", QStringLiteral("Поменять местами с предыдущей"),
                                 QStringLiteral("▲"));
  Btn_ConfigDown = LayerFormButton(this, "Btn_ConfigDown",
                                   QStringLiteral("Поменять местами со следующей"), QStringLiteral("▼"));
  Btn_ConfigName = LayerFormButton(this, "Btn_ConfigName", QStringLiteral("Название конфигурации"),
                                   QStringLiteral("Aa"));
  Btn_ConfigAdd = LayerFormButton(this, "Btn_ConfigAdd", QStringLiteral("Добавить конфигурацию"),
                                  QStringLiteral("+"));
  Btn_ConfigDelete = LayerFormButton(this, "Btn_ConfigDelete", QStringLiteral("Удалить конфигурацию"),
                                     QStringLiteral("×"));
  ConfigSheet = LayerFormSheet(
      ListBox1, {Btn_ConfigUp, Btn_ConfigDown, Btn_ConfigName, Btn_ConfigAdd, Btn_ConfigDelete}, {},
      {});
  ConfigSheet->setObjectName(QStringLiteral("ConfigSheet"));

  // Layers.
  CB_ConfigList = new QComboBox;
  CB_ConfigList->setObjectName(QStringLiteral("CB_ConfigList"));
  CB_ConfigList->setToolTip(QStringLiteral("Конфигурация"));
  DrawGrid1 = LayerFormGrid(this, "DrawGrid1", 4);
  DrawGrid1->setHorizontalHeaderLabels(
      {LayerFormText("_LayerNameTableHeader", u"Название"), kShownMark, kEditableMark, kCurrentMark});
  Btn_LayerUp = LayerFormButton(this, "Btn_LayerUp", QStringLiteral("Ближе к переднему плану"),
                                QStringLiteral("▲"));
  Btn_LayerDown = LayerFormButton(this, "Btn_LayerDown", QStringLiteral("Дальше от переднего плана"),
                                  QStringLiteral("▼"));
  Btn_LayerName = LayerFormButton(this, "Btn_LayerName", QStringLiteral("Название слоя"),
                                  QStringLiteral("Aa"));
  Btn_LayerAdd = LayerFormButton(this, "Btn_LayerAdd", QStringLiteral("Добавить слой"),
                                 QStringLiteral("+"));
  Btn_LayerMerge = LayerFormButton(this, "Btn_LayerMerge", QStringLiteral("Объединить слои"),
                                   QStringLiteral("∪"));
  Btn_LayerDelete = LayerFormButton(this, "Btn_LayerDelete", QStringLiteral("Удалить слой"),
                                    QStringLiteral("×"));
  CB_SaveState = new QCheckBox(QStringLiteral("Запоминать состояние"));
  CB_SaveState->setObjectName(QStringLiteral("CB_SaveState"));
  LayerSheet = LayerFormSheet(DrawGrid1,
                              {Btn_LayerUp, Btn_LayerDown, Btn_LayerName, Btn_LayerAdd,
                               Btn_LayerMerge, Btn_LayerDelete},
                              {CB_ConfigList}, {CB_SaveState});
  LayerSheet->setObjectName(QStringLiteral("LayerSheet"));

  // Classes.
  ComboBox3 = new QComboBox;
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  ComboBox3->setToolTip(CB_ConfigList->toolTip());
  DrawGrid2 = LayerFormGrid(this, "DrawGrid2", 3);
  DrawGrid2->setHorizontalHeaderLabels(
      {LayerFormText("_ClassNameTableHeader", u"Название"), kShownMark, kCurrentMark});
  Btn_ClassShowAll = LayerFormButton(this, "Btn_ClassShowAll",
                                     QStringLiteral("Показывать все классы"), QStringLiteral("●"));
  Btn_ClassShowNone = LayerFormButton(
      this, "Btn_ClassShowNone", QStringLiteral("Не показывать ни одного класса"), QStringLiteral("○"));
  Btn_ClassesEdit = LayerFormButton(this, "Btn_ClassesEdit",
                                    QStringLiteral("Редактировать классы схемы"), QStringLiteral("..."));
  CheckBox2 = new QCheckBox(CB_SaveState->text());
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  ClassSheet = LayerFormSheet(DrawGrid2, {Btn_ClassShowAll, Btn_ClassShowNone, Btn_ClassesEdit},
                              {ComboBox3}, {CheckBox2});
  ClassSheet->setObjectName(QStringLiteral("ClassSheet"));

  PageControl1->addTab(ConfigSheet, QStringLiteral("Конфигурации"));
  PageControl1->addTab(LayerSheet, QStringLiteral("  Слои  "));
  PageControl1->addTab(ClassSheet, QStringLiteral("Классы"));

  HiddenEdit = new QLineEdit(this);
  HiddenEdit->setObjectName(QStringLiteral("HiddenEdit"));
  HiddenEdit->hide();
  HiddenEdit->installEventFilter(this);

  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->addWidget(CB_OpenSysWindowsList);
  rows->addWidget(PageControl1, 1);

  connect(CB_OpenSysWindowsList, &QComboBox::activated, this,
          [this](int index) { WindowListChosen(index); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (updating_ || row < 0) return;
    SelectConfig(row);
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { StartConfigRename(); });
  auto configBox = [this](QComboBox* box) {
    connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
      if (!updating_ && index >= 0) SelectConfig(index);
    });
  };
  configBox(CB_ConfigList);
  configBox(ComboBox3);
  connect(CB_SaveState, &QCheckBox::clicked, this, [this](bool on) { RememberStateClick(on); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { RememberStateClick(on); });

  connect(DrawGrid1, &QTableWidget::cellPressed, this,
          [this](int row, int column) { LayerCellPressed(row, column); });
  connect(DrawGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (column == lgName && Editable) StartLayerRename();
  });
  connect(DrawGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!updating_) UpdateButtons();
  });
  connect(DrawGrid2, &QTableWidget::cellPressed, this,
          [this](int row, int column) { ClassCellPressed(row, column); });

  connect(Btn_LayerAdd, &QPushButton::clicked, this, [this] {
    TLayerRows select;
    Commands().AddLayer(&select);
    Changed(false);
    SelectLayerRows(select);
  });
  connect(Btn_LayerMerge, &QPushButton::clicked, this, [this] {
    const TLayerRows rows = SelectedLayerRows();
    if (Commands().MergeLayers(rows)) {
      Changed(true);
      SelectLayerRows(TLayerRows{rows.First, rows.First});
    }
  });
  connect(Btn_LayerDelete, &QPushButton::clicked, this, [this] {
    if (Commands().DeleteLayers(SelectedLayerRows())) Changed(true);
  });
  connect(Btn_LayerUp, &QPushButton::clicked, this,
          [this] { MoveSelectedLayers(SelectedLayerRows().First - 1); });
  connect(Btn_LayerDown, &QPushButton::clicked, this,
          [this] { MoveSelectedLayers(SelectedLayerRows().Last + 1); });
  connect(Btn_LayerName, &QPushButton::clicked, this, [this] { StartLayerRename(); });
  connect(Btn_ConfigAdd, &QPushButton::clicked, this, [this] {
    Commands().AddConfig();
    Changed(false);
  });
  connect(Btn_ConfigDelete, &QPushButton::clicked, this, [this] {
    if (Commands().DeleteConfig(ListBox1->currentRow())) Changed(true);
  });
  connect(Btn_ConfigUp, &QPushButton::clicked, this, [this] { MoveConfig(ListBox1->currentRow() - 1); });
  connect(Btn_ConfigDown, &QPushButton::clicked, this,
          [this] { MoveConfig(ListBox1->currentRow() + 1); });
  connect(Btn_ConfigName, &QPushButton::clicked, this, [this] { StartConfigRename(); });
  connect(Btn_ClassShowAll, &QPushButton::clicked, this, [this] {
    if (Commands().ShowAllClasses()) Changed(true);
  });
  connect(Btn_ClassShowNone, &QPushButton::clicked, this, [this] {
    if (Commands().ShowNoClasses()) Changed(true);
  });
  connect(Btn_ClassesEdit, &QPushButton::clicked, this, [this] { host_.EditClasses(); });

  PageControl1->setCurrentWidget(LayerSheet);
  ApplyClassesTabRule();
  updating_ = false;
  ClearView();
}

// ------------------------------------------------------------------ view

TMacroBlock* TLayerForm::ShownSubsystem() const {
  if (WindowKey == 0) return nullptr;
  for (const TLayerFormWindow& w : host_.SchemeWindows())
    if (w.Key == WindowKey) return w.Subsystem;
  return nullptr;
}

void TLayerForm::FillWindowList() {
  const QSignalBlocker block(CB_OpenSysWindowsList);
  CB_OpenSysWindowsList->clear();
  for (const TLayerFormWindow& w : host_.SchemeWindows())
    CB_OpenSysWindowsList->addItem(w.Caption, w.Key);
}

void TLayerForm::RefreshForActiveWindow() {
  if (!isVisible()) return;
  FillWindowList();
  const int32_t key = host_.ActiveSchemeWindow();
  if (key == 0) return;
  WindowKey = key;
  {
    const QSignalBlocker block(CB_OpenSysWindowsList);
    CB_OpenSysWindowsList->setCurrentIndex(CB_OpenSysWindowsList->findData(key));
  }
  if (TMacroBlock* sub = ShownSubsystem())
    ShowSubsystem(sub);
  else
    ClearView();
  ApplyClassesTabRule();
}

void TLayerForm::ShowSubsystem(TMacroBlock* sub) {
  updating_ = true;
  ListBox1->clear();
  CB_ConfigList->clear();
  ComboBox3->clear();
  for (TConfig* config : sub->LayerConfigs) {
    const QString name = QString::fromStdString(config->Name.GetUtf8());
    ListBox1->addItem(name);
    CB_ConfigList->addItem(name);
    ComboBox3->addItem(name);
  }
  if (sub->CurrentConfig >= 0 && sub->CurrentConfig < static_cast<int32_t>(sub->LayerConfigs.size())) {
    ListBox1->setCurrentRow(sub->CurrentConfig);
    CB_ConfigList->setCurrentIndex(sub->CurrentConfig);
    ComboBox3->setCurrentIndex(sub->CurrentConfig);
  }
  updating_ = false;
  ShowConfig();
  SelectLayerRows(TLayerRows{1, 1});
  updating_ = true;
  if (DrawGrid2->rowCount() > 0) DrawGrid2->selectRow(0);
  updating_ = false;
}

void TLayerForm::ShowConfig() {
  const bool was = updating_;
  updating_ = true;
  TLayerWindowCommands commands = Commands();
  Editable = commands.Editable();
  DrawGrid1->setEnabled(true);
  DrawGrid2->setEnabled(true);
  const QColor back = palette().color(Editable ? QPalette::Base : QPalette::Button);
  for (QTableWidget* grid : {DrawGrid1, DrawGrid2}) {
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, back);
    grid->setPalette(p);
  }
  FillLayerGrid();
  FillClassGrid();
  const TConfig* config = commands.Config();
  const bool remember = !config || !config->Fixed;
  const bool fixAllowed = !SchemeProgramServices().AlwaysRememberLayerConfigChanges();
  for (QCheckBox* box : {CB_SaveState, CheckBox2}) {
    box->setChecked(remember);
    box->setEnabled(Editable);
    box->setVisible(fixAllowed);
  }
  updating_ = was;
  UpdateButtons();
}

void TLayerForm::FillLayerGrid() {
  TLayerWindowCommands commands = Commands();
  const TLayerRows selected = SelectedLayerRows();
  const int32_t rows = commands.LayerRowCount();
  DrawGrid1->setRowCount(rows);
  for (int32_t r = 1; r <= rows; ++r) {
    const bool editable = commands.LayerEditable(r);
    SetGridCell(DrawGrid1, r - 1, lgName, QString::fromStdString(commands.LayerNameAt(r)),
                !editable);
    SetGridCell(DrawGrid1, r - 1, lgShown, commands.LayerShown(r) ? kShownMark : QString());
    SetGridCell(DrawGrid1, r - 1, lgEditable, editable ? kEditableMark : QString());
    SetGridCell(DrawGrid1, r - 1, lgCurrent, commands.LayerCurrent(r) ? kCurrentMark : QString());
  }
  if (selected.Valid() && selected.Last <= rows) SelectLayerRows(selected);
}

void TLayerForm::FillClassGrid() {
  TLayerWindowCommands commands = Commands();
  const int32_t rows = commands.Config() ? commands.ClassRowCount() : 0;
  DrawGrid2->setRowCount(rows);
  for (int32_t r = 1; r <= rows; ++r) {
    QString name;
    if (r == 1)
      name = LayerFormText("_AllClassesItem", u"(все классы)");
    else if (r == 2)
      name = LayerFormText("_NoClassesItem", u"(без классов)");
    else
      name = QString::fromStdString(SchemeClasses().NameAt(r - 3));
    SetGridCell(DrawGrid2, r - 1, cgName, name, !Editable);
    SetGridCell(DrawGrid2, r - 1, cgShown, commands.ClassShown(r) ? kShownMark : QString());
    SetGridCell(DrawGrid2, r - 1, cgCurrent, commands.ClassCurrent(r) ? kCurrentMark : QString());
  }
}

void TLayerForm::ClearView() {
  WindowKey = 0;
  updating_ = true;
  ListBox1->clear();
  CB_ConfigList->clear();
  ComboBox3->clear();
  DrawGrid1->setRowCount(0);
  DrawGrid2->setRowCount(0);
  DrawGrid1->setEnabled(false);
  DrawGrid2->setEnabled(false);
  updating_ = false;
  UpdateButtons();
}

void TLayerForm::ApplyClassesTabRule() {
  const int index = PageControl1->indexOf(ClassSheet);
  const bool shown = TLayerWindowCommands::ClassesTabShown();
  if (!shown && PageControl1->currentIndex() == index) PageControl1->setCurrentWidget(LayerSheet);
  PageControl1->setTabVisible(index, shown);
}

TLayerRows TLayerForm::SelectedLayerRows() const {
  int32_t first = -1, last = -1;
  for (const QTableWidgetSelectionRange& range : DrawGrid1->selectedRanges()) {
    if (first < 0 || range.topRow() < first) first = range.topRow();
    last = std::max(last, range.bottomRow());
  }
  if (first < 0) return TLayerRows{};
  return TLayerRows{first + 1, last + 1};
}

void TLayerForm::SelectLayerRows(const TLayerRows& rows) {
  const bool was = updating_;
  updating_ = true;
  DrawGrid1->clearSelection();
  if (rows.Valid() && rows.Last <= DrawGrid1->rowCount()) {
    DrawGrid1->setCurrentCell(rows.First - 1, 0, QItemSelectionModel::NoUpdate);
    DrawGrid1->setRangeSelected(
        QTableWidgetSelectionRange(rows.First - 1, 0, rows.Last - 1, DrawGrid1->columnCount() - 1),
        true);
  }
  updating_ = was;
  UpdateButtons();
}

void TLayerForm::UpdateButtons() {
  const TLayerWindowButtons b = Commands().Buttons(SelectedLayerRows(), ListBox1->currentRow());
  Btn_LayerUp->setEnabled(b.LayerUp);
  Btn_LayerDown->setEnabled(b.LayerDown);
  Btn_LayerName->setEnabled(b.LayerName);
  Btn_LayerAdd->setEnabled(b.LayerAdd);
  Btn_LayerMerge->setEnabled(b.LayerMerge);
  Btn_LayerDelete->setEnabled(b.LayerDelete);
  Btn_ConfigUp->setEnabled(b.ConfigUp);
  Btn_ConfigDown->setEnabled(b.ConfigDown);
  Btn_ConfigName->setEnabled(b.ConfigName);
  Btn_ConfigAdd->setEnabled(b.ConfigAdd);
  Btn_ConfigDelete->setEnabled(b.ConfigDelete);
  Btn_ClassShowAll->setEnabled(b.ClassShowAll);
  Btn_ClassShowNone->setEnabled(b.ClassShowNone);
  Btn_ClassesEdit->setEnabled(b.ClassesEdit);
}

void TLayerForm::Changed(bool dropSelection) {
  TMacroBlock* sub = ShownSubsystem();
  if (!sub) {
    ClearView();
    return;
  }
  host_.SchemeWindowChanged(sub, dropSelection);
  const TLayerRows rows = SelectedLayerRows();
  ShowSubsystem(sub);
  if (rows.Valid() && rows.Last <= DrawGrid1->rowCount()) SelectLayerRows(rows);
}

// --------------------------------------------------------------- actions

void TLayerForm::SelectConfig(int32_t index) {
  TMacroBlock* sub = ShownSubsystem();
  if (!sub) {
    ClearView();
    return;
  }
  if (Commands().SelectConfig(index)) Changed(true);
  ApplyClassesTabRule();
}

void TLayerForm::RememberStateClick(bool checked) {
  if (updating_) return;
  if (Commands().SetRememberChanges(checked)) Changed(false);
}

void TLayerForm::LayerCellPressed(int32_t tableRow, int32_t column) {
  if (updating_ || !Editable || column == lgName) return;
  const TLayerClickResult result = Commands().ClickLayerCell(tableRow + 1, column);
  if (result.Changed) Changed(result.DropSelection);
}

void TLayerForm::ClassCellPressed(int32_t tableRow, int32_t column) {
  if (updating_ || !Editable || column == cgName) return;
  const TLayerClickResult result = Commands().ClickClassCell(tableRow + 1, column);
  if (result.Changed) {
    Changed(result.DropSelection);
    DrawGrid2->selectRow(tableRow);
  }
}

void TLayerForm::MoveSelectedLayers(int32_t targetRow) {
  TLayerRows select;
  if (Commands().MoveLayers(SelectedLayerRows(), targetRow, &select)) {
    Changed(true);
    SelectLayerRows(select);
  }
}

void TLayerForm::MoveConfig(int32_t to) {
  const int32_t from = ListBox1->currentRow();
  const int32_t now = Commands().MoveConfig(from, to);
  if (now == from) return;
  Changed(true);
}

// -------------------------------------------------------- in-place editor

void TLayerForm::StartLayerRename() {
  const TLayerRows rows = SelectedLayerRows();
  if (!Editable || !rows.Valid() || rows.Count() != 1) return;
  TLayerWindowCommands commands = Commands();
  edited_ = ekLayer;
  editedLayerId_ = commands.LayerIdAt(rows.First);
  editedItem_ = rows.First;
  QTableWidgetItem* item = DrawGrid1->item(rows.First - 1, lgName);
  const QRect cell = DrawGrid1->visualItemRect(item);
  const QPoint at = DrawGrid1->viewport()->mapTo(this, cell.topLeft());
  HiddenEdit->setGeometry(at.x(), at.y(), DrawGrid1->columnWidth(lgName), cell.height());
  HiddenEdit->setText(QString::fromStdString(commands.LayerNameAt(rows.First)));
  HiddenEdit->show();
  HiddenEdit->raise();
  HiddenEdit->setFocus();
  HiddenEdit->selectAll();
}

void TLayerForm::StartConfigRename() {
  TMacroBlock* sub = ShownSubsystem();
  const int32_t index = ListBox1->currentRow();
  if (!sub || !Editable || index < 0 || index >= static_cast<int32_t>(sub->LayerConfigs.size()))
    return;
  edited_ = ekConfig;
  editedItem_ = index;
  const QRect cell = ListBox1->visualItemRect(ListBox1->item(index));
  const QPoint at = ListBox1->viewport()->mapTo(this, cell.topLeft());
  HiddenEdit->setGeometry(at.x(), at.y(), ListBox1->viewport()->width(), cell.height());
  HiddenEdit->setText(QString::fromStdString(sub->LayerConfigs[size_t(index)]->Name.GetUtf8()));
  HiddenEdit->show();
  HiddenEdit->raise();
  HiddenEdit->setFocus();
  HiddenEdit->selectAll();
}

void TLayerForm::EndInPlaceEdit(bool apply) {
  if (edited_ == ekNothing) return;
  const TEditedKind kind = edited_;
  edited_ = ekNothing;
  HiddenEdit->hide();
  if (!apply) return;
  const std::string text = HiddenEdit->text().toStdString();
  TLayerWindowCommands commands = Commands();
  if (kind == ekLayer) {
    const int32_t row = editedItem_;
    if (commands.RenameLayer(editedLayerId_, text)) Changed(false);
    SelectLayerRows(TLayerRows{row, row});
  } else if (commands.RenameConfig(editedItem_, text)) {
    Changed(false);
  }
}

bool TLayerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HiddenEdit && edited_ != ekNothing) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndInPlaceEdit(true);
        return true;
      }
      if (key == Qt::Key_Escape) {
        EndInPlaceEdit(false);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving the editor applies it; the window losing its activation
      // does not.
      EndInPlaceEdit(static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TLayerForm::keyPressEvent(QKeyEvent* event) {
  // The main window's key of the command that opens this window closes it.
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TLayerForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RefreshForActiveWindow();
}

void TLayerForm::changeEvent(QEvent* event) {
  // Leaving the window drops an edit that was not confirmed.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && edited_ != ekNothing)
    EndInPlaceEdit(false);
  QWidget::changeEvent(event);
}

void TLayerForm::WindowListChosen(int32_t index) {
  const int32_t key = CB_OpenSysWindowsList->itemData(index).toInt();
  if (key == 0) return;
  host_.ActivateSchemeWindow(key);
  WindowKey = key;
  if (TMacroBlock* sub = ShownSubsystem()) ShowSubsystem(sub);
  show();
  raise();
}
