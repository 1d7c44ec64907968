/*
 * Shows the layer configurations, layers and class visibility of one scheme window in a floating
 * tool window and lets the user change them. The window shown is remembered by key, and its
 * subsystem is looked up again when needed. User actions go to the object returned by Commands();
 * when something changed, Changed tells the host and redraws the view from the subsystem. The
 * updating_ flag keeps signals raised by such redraws from being handled as user input. Commands
 * count rows from 1, the Qt tables from 0, and the conversion is made here. Renaming in place and
 * dragging rows run through eventFilter.
 */
#include "scheme_services/ui/layer_form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

#include "foundation/app_ini_file.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/key_state.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/form_utilities.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/virtual_keys.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"

TLayerFormHost::~TLayerFormHost() = default;

namespace {

constexpr int32_t kLayerFormMinWidth = 185;
constexpr int32_t kLayerFormMinHeight = 306;
constexpr int32_t kIconColumnWidth = 23;

// The images of the main window's variable-tree list the grids show: a
// shown layer or class, an editable layer, the current layer or class, and
// the current one in a selected row.
constexpr int32_t kShownImage = 15;
constexpr int32_t kEditableImage = 16;
constexpr int32_t kCurrentImage = 17;
constexpr int32_t kCurrentSelectedImage = 18;
// What stands for them while the main window has installed no images.
const QString kShownMark = QStringLiteral("●");
const QString kEditableMark = QStringLiteral("✎");
const QString kCurrentMark = QStringLiteral("►");

// The data role of an icon cell that tells its image (0 for none).
constexpr int kLayerFormImageRole = Qt::UserRole + 1;
constexpr int32_t kWindowListItemHeight = 18;
constexpr int32_t kWindowListTextLeft = 25;

// Both current images, plain and selected, share one mark, so without images a selected current
// row looks like an unselected one apart from its colour.
QString LayerFormMark(int32_t image) {
  switch (image) {
    case kShownImage:
      return kShownMark;
    case kEditableImage:
      return kEditableMark;
    case 0:
      return QString();
    default:
      return kCurrentMark;
  }
}

// An icon cell: the image centred in the cell (drawn by
// TLayerFormIconDelegate), or its mark while there are no images.
void SetIconCell(QTableWidget* grid, int32_t row, int32_t column, int32_t image) {
  // An item already in the cell is reused, which lets UpdateCurrentMarks swap the image of a
  // single cell.
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    grid->setItem(row, column, item);
  }
  const QPixmap picture = image ? VarTreeImage(image) : QPixmap();
  // The image number is stored even when there is no picture for it: UpdateCurrentMarks reads the
  // number and not the picture.
  item->setData(kLayerFormImageRole, image);
  // Picture and text exclude each other, and the unused one is cleared, so a reused cell can't
  // show both.
  item->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
  item->setText(picture.isNull() ? LayerFormMark(image) : QString());
}

// A new item is made each time; the table takes ownership of it and deletes the header item it
// replaces.
void SetHeaderIcon(QTableWidget* grid, int32_t column, int32_t image) {
  auto* item = new QTableWidgetItem;
  const QPixmap picture = VarTreeImage(image);
  if (picture.isNull())
    item->setText(LayerFormMark(image));
  else
    item->setIcon(QIcon(picture));
  item->setData(kLayerFormImageRole, image);
  grid->setHorizontalHeaderItem(column, item);
}

// Icon cells show their image centred, over the row's selection colour.
class TLayerFormIconDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QVariant picture = index.data(Qt::DecorationRole);
    // The name column and cells that show a mark instead of a picture are painted the usual way.
    if (index.column() == 0 || !picture.canConvert<QPixmap>()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // With icon and text removed, the style draws just the background and the selection. The
    // picture then goes on top by hand: a 16-pixel picture in a 23-pixel column starts (23 - 16) /
    // 2 = 3 pixels from the left.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.icon = QIcon();
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QPixmap pixmap = picture.value<QPixmap>();
    const QRect r = option.rect;
    painter->drawPixmap(r.left() + (r.width() - pixmap.width()) / 2,
                        r.top() + (r.height() - pixmap.height()) / 2, pixmap);
  }
};

// The scheme-window list: each window's bitmap at the item's left edge and
// its caption 25 pixels from it, both centred vertically, in items 18
// pixels high.
class TLayerFormWindowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the height is fixed; the width still follows the caption.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kWindowListItemHeight);
    return size;
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The style draws the background alone; bitmap and caption follow by hand. A bitmap 16 pixels
    // high in an 18-pixel item is placed 1 pixel down.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.icon = QIcon();
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect r = option.rect;
    const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!pixmap.isNull())
      painter->drawPixmap(r.left(), r.top() + (r.height() - pixmap.height()) / 2, pixmap);
    // Since the text isn't drawn by the style, its colour for a selected item has to be chosen
    // here.
    painter->setPen(option.palette.color(option.state & QStyle::State_Selected
                                             ? QPalette::HighlightedText
                                             : QPalette::Text));
    painter->drawText(r.adjusted(kWindowListTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
  }
};

// A window without its own bitmap shows the program's.
QPixmap DefaultWindowBitmap(const QWidget* form) {
  // The form serves only to reach its style, for a standard icon when the application has none.
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = form->style()->standardIcon(QStyle::SP_TitleBarNormalButton);
  return icon.pixmap(16, 16);
}

QString LayerFormText(const char* key, const char16_t* defaultText) {
  return QString::fromStdString(TranslatedText("TLayerForm", key, 6, defaultText));
}

// The width comes from the height of the button, so the buttons in a column are equally narrow
// whatever their captions, "×" or "...".
QPushButton* LayerFormButton(QWidget* owner, const char* name, const QString& hint,
                             const QString& caption) {
  auto* button = new QPushButton(caption, owner);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  button->setFixedWidth(button->sizeHint().height() + 2);
  return button;
}

// Column 0 holds the name and takes the spare width; the others are icon columns of fixed width.
// Cells can't be edited in the table itself, as renaming uses HiddenEdit.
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
  // A view doesn't take ownership of its delegate, so the grid is made its parent.
  grid->setItemDelegate(new TLayerFormIconDelegate(grid));
  return grid;
}

// Puts a fresh item in the cell; the table deletes the one it replaces. Grey text marks the names
// of a subsystem that can't be edited.
void SetGridCell(QTableWidget* grid, int32_t row, int32_t column, const QString& text,
                 bool grey = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (grey) item->setForeground(Qt::gray);
  grid->setItem(row, column, item);
}

// A column of buttons beside a list or grid, with the list on the left.
QWidget* LayerFormSheet(QWidget* list, const std::vector<QWidget*>& buttons,
                        const std::vector<QWidget*>& above, const std::vector<QWidget*>& below) {
  // The sheet has no parent yet; it gets one when it is added to the tab widget. Placing the list
  // and buttons in its layouts moves them from the form to the sheet.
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

// Creates all controls before any event filter or connection, since the handlers reach across
// tabs. Translation and fonts come next, and at the end the view is cleared, so the window stays
// empty until a scheme window is shown.
TLayerForm::TLayerForm(QWidget* owner, TLayerFormHost& host)
    : QWidget(owner, Qt::Tool), host_(host) {
  setObjectName(QStringLiteral("LayerForm"));
  setWindowTitle(QStringLiteral("Редактор слоев"));
  setMinimumSize(kLayerFormMinWidth, kLayerFormMinHeight);
  resize(270, 390);

  CB_OpenSysWindowsList = new QComboBox(this);
  CB_OpenSysWindowsList->setObjectName(QStringLiteral("CB_OpenSysWindowsList"));
  CB_OpenSysWindowsList->setItemDelegate(new TLayerFormWindowDelegate(CB_OpenSysWindowsList));
  CB_OpenSysWindowsList->setIconSize(QSize(16, 16));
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
  DrawGrid1->setHorizontalHeaderItem(lgName,
                                     new QTableWidgetItem(LayerFormText("_LayerNameTableHeader", u"Название")));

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
  DrawGrid2->setHorizontalHeaderItem(cgName,
                                     new QTableWidgetItem(LayerFormText("_ClassNameTableHeader", u"Название")));
  // Sets the headers of both grids, so it has to wait until DrawGrid2 exists.
  UpdateHeaderImages();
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

  // One line edit serves both layer and configuration names. It belongs to the window and to no
  // layout, because it is placed over the cell being renamed.
  HiddenEdit = new QLineEdit(this);
  HiddenEdit->setObjectName(QStringLiteral("HiddenEdit"));
  HiddenEdit->hide();
  // eventFilter looks at DrawGrid1 and ListBox1 whatever object it is called for, so no filter may
  // be installed before both exist.
  HiddenEdit->installEventFilter(this);

  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->addWidget(CB_OpenSysWindowsList);
  rows->addWidget(PageControl1, 1);

  // The activated signal comes from a user's choice and not from setCurrentIndex, so refilling the
  // list doesn't switch windows.
  connect(CB_OpenSysWindowsList, &QComboBox::activated, this,
          [this](int index) { WindowListChosen(index); });
  // Filling the list changes the current row as well, and clearing it gives -1; neither may select
  // a configuration.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (updating_ || row < 0) return;
    SelectConfig(row);
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { StartConfigRename(); });
  // Both boxes mirror ListBox1. A choice in either goes through SelectConfig, and the redraw then
  // sets all three to the same configuration.
  auto configBox = [this](QComboBox* box) {
    connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
      if (!updating_ && index >= 0) SelectConfig(index);
    });
  };
  configBox(CB_ConfigList);
  configBox(ComboBox3);
  // The clicked signal isn't sent by setChecked, so ShowConfig can set the boxes without causing a
  // command.
  connect(CB_SaveState, &QCheckBox::clicked, this, [this](bool on) { RememberStateClick(on); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { RememberStateClick(on); });

  connect(DrawGrid1, &QTableWidget::cellPressed, this,
          [this](int row, int column) { LayerCellPressed(row, column); });
  connect(DrawGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (column == lgName && Editable) StartLayerRename();
  });
  // The marks depend on the selection and are renewed even during an update. The buttons wait,
  // because the code that set updating_ refreshes them when it is done.
  connect(DrawGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
    UpdateCurrentMarks();
    if (!updating_) UpdateButtons();
  });
  connect(DrawGrid2, &QTableWidget::itemSelectionChanged, this, [this] { UpdateCurrentMarks(); });
  // Without tracking, moves arrive only while a button is held, and the hover cursor would not
  // follow the mouse.
  DrawGrid1->viewport()->setMouseTracking(true);
  DrawGrid1->viewport()->installEventFilter(this);
  ListBox1->viewport()->installEventFilter(this);
  // Held as a callable, which the F1 handling tests for being empty before calling it.
  OpenTopic = [](const std::string& topic) {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 2);
  };
  // The window's keys come before those of its controls: the main window's
  // key of the command that opens this window closes it (the main window
  // would take it first and only show the window again), F1 opens the help
  // of the tab shown and Alt with an arrow moves the window.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    constexpr int32_t kVkF1 = 0x70, kVkF11 = 0x7A;
    // With Shift, Alt or Ctrl held, F11 and F1 aren't taken here and go to MoveFormByAltArrows,
    // which gets the handled flag. So does F1 while no help is available.
    const bool noModifier = (shift & (kMaskShift | kMaskAlt | kMaskCtrl)) == 0;
    if (key == kVkF11 && noModifier) {
      close();
      handled = true;
    } else if (key == kVkF1 && noModifier && HelpTopicAvailable) {
      if (OpenTopic) OpenTopic(HelpTopic());
      handled = true;
    } else {
      MoveFormByAltArrows(this, shift, key, handled);
    }
  });
  // Until a stored placement arrives, the window is due at the right edge of the primary screen:
  // 1920 pixels with a width of 270 gives Left 1650. Without a screen, 1024 is assumed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  stored_.Left = (screen ? screen->geometry().width() : 1024) - stored_.Width;
  connect(DrawGrid2, &QTableWidget::cellPressed, this,
          [this](int row, int column) { ClassCellPressed(row, column); });

  // The command reports in select which rows to choose. They are selected after Changed, whose
  // redraw puts back the rows selected before.
  connect(Btn_LayerAdd, &QPushButton::clicked, this, [this] {
    TLayerRows select;
    Commands().AddLayer(&select);
    Changed(false);
    SelectLayerRows(select);
  });
  // The rows are read before the merge, since the redraw renumbers them. After merging rows 2 to
  // 4, row 2 alone is selected.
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
  // The target is the row next to the selected block: for rows 3 to 4, Up aims at 2 and the Down
  // button at 5.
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

  // The copied caption and hint follow the translated originals.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  CheckBox2->setText(CB_SaveState->text());
  ComboBox3->setToolTip(CB_ConfigList->toolTip());
  ApplyFormFonts(this, true);

  PageControl1->setCurrentWidget(LayerSheet);
  ApplyClassesTabRule();
  // From here on the handlers that test updating_ react to their controls.
  updating_ = false;
  ClearView();
}

// ------------------------------------------------------------------ view

TMacroBlock* TLayerFormHost::SchemeWindowSubsystem(int32_t key) {
  // The host's list is asked for anew on each call, so the key of a window no longer in it gives
  // null.
  for (const TLayerFormWindow& w : SchemeWindows())
    if (w.Key == key) return w.Subsystem;
  return nullptr;
}

// Resolving the key on each use, instead of keeping a pointer, lets callers notice that the window
// has gone. Key 0 means no window is shown, and callers must expect null.
TMacroBlock* TLayerForm::ShownSubsystem() const {
  if (WindowKey == 0) return nullptr;
  return host_.SchemeWindowSubsystem(WindowKey);
}

// Signals are blocked because clearing and adding change the current index. The key is stored as
// the item's data, where findData and WindowListChosen look for it.
void TLayerForm::FillWindowList() {
  const QSignalBlocker block(CB_OpenSysWindowsList);
  CB_OpenSysWindowsList->clear();
  for (const TLayerFormWindow& w : host_.SchemeWindows())
    CB_OpenSysWindowsList->addItem(QIcon(w.Bitmap.isNull() ? DefaultWindowBitmap(this) : w.Bitmap),
                                   w.Caption, w.Key);
  // The items were added with a QIcon, but TLayerFormWindowDelegate reads a QPixmap from the same
  // role, so each icon is replaced by its 16-pixel picture.
  for (int i = 0; i < CB_OpenSysWindowsList->count(); ++i)
    CB_OpenSysWindowsList->setItemData(
        i, CB_OpenSysWindowsList->itemIcon(i).pixmap(16, 16), Qt::DecorationRole);
}

// Makes the active scheme window the one shown. A hidden form does nothing here, because showEvent
// calls this again when it appears.
void TLayerForm::RefreshForActiveWindow() {
  if (!isVisible()) return;
  FillWindowList();
  const int32_t key = host_.ActiveSchemeWindow();
  // With no active scheme window, WindowKey and the tabs stay as they were.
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

// Fills all tabs from the subsystem, which must not be null, and selects the first layer and first
// class. Callers that want another selection must set it afterwards, as Changed does.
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
  // CurrentConfig is checked against the configurations present before it is used as a row. The
  // three lists get the same row, as they show the same choice.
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

// Redraws both grids and the check boxes for the current configuration. The former value of
// updating_ is put back rather than cleared, so a call during a larger update doesn't end that
// update early.
void TLayerForm::ShowConfig() {
  const bool was = updating_;
  updating_ = true;
  TLayerWindowCommands commands = Commands();
  Editable = commands.Editable();
  // ClearView disables the grids, so they are enabled again here, also for a subsystem that can't
  // be edited. Its rows can still be selected and scrolled; the background, the grey names and the
  // Editable tests in the handlers mark it as read-only.
  DrawGrid1->setEnabled(true);
  DrawGrid2->setEnabled(true);
  const QColor back = palette().color(Editable ? QPalette::Base : QPalette::Button);
  for (QTableWidget* grid : {DrawGrid1, DrawGrid2}) {
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, back);
    grid->setPalette(p);
  }
  // The main window may have installed its images after this form was built, so the headers are
  // set again on each redraw.
  UpdateHeaderImages();
  FillLayerGrid();
  FillClassGrid();
  const TConfig* config = commands.Config();
  // The check box is the reverse of Fixed: a fixed configuration doesn't remember changes. Without
  // a configuration the box is checked.
  const bool remember = !config || !config->Fixed;
  // When the program is set to remember layer changes in every case, there is nothing to choose
  // and both boxes are hidden.
  const bool fixAllowed = !SchemeProgramServices().AlwaysRememberLayerConfigChanges();
  for (QCheckBox* box : {CB_SaveState, CheckBox2}) {
    box->setChecked(remember);
    box->setEnabled(Editable);
    box->setVisible(fixAllowed);
  }
  updating_ = was;
  UpdateButtons();
}

void TLayerForm::UpdateHeaderImages() {
  SetHeaderIcon(DrawGrid1, lgShown, kShownImage);
  SetHeaderIcon(DrawGrid1, lgEditable, kEditableImage);
  SetHeaderIcon(DrawGrid1, lgCurrent, kCurrentImage);
  SetHeaderIcon(DrawGrid2, cgShown, kShownImage);
  SetHeaderIcon(DrawGrid2, cgCurrent, kCurrentImage);
}

void TLayerForm::FillLayerGrid() {
  TLayerWindowCommands commands = Commands();
  // Read before the row count changes, because rows that are removed take their selection with
  // them.
  const TLayerRows selected = SelectedLayerRows();
  const int32_t rows = commands.LayerRowCount();
  DrawGrid1->setRowCount(rows);
  // r counts from 1 as the commands do; the table row is r - 1.
  for (int32_t r = 1; r <= rows; ++r) {
    const bool editable = commands.LayerEditable(r);
    SetGridCell(DrawGrid1, r - 1, lgName, QString::fromStdString(commands.LayerNameAt(r)),
                !Editable);
    SetIconCell(DrawGrid1, r - 1, lgShown, commands.LayerShown(r) ? kShownImage : 0);
    SetIconCell(DrawGrid1, r - 1, lgEditable, editable ? kEditableImage : 0);
    SetIconCell(DrawGrid1, r - 1, lgCurrent, commands.LayerCurrent(r) ? kCurrentImage : 0);
  }
  // The old selection returns only if all its rows still exist: rows 2 to 4 are not reselected in
  // a grid of three.
  if (selected.Valid() && selected.Last <= rows) SelectLayerRows(selected);
  UpdateCurrentMarks();
}

// Rows 1 and 2 are the entries for all classes and for objects without a class; the scheme's
// classes follow. Row 3 is therefore class 0, and row 7 is class 4. Without a configuration the
// grid is empty.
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
    SetIconCell(DrawGrid2, r - 1, cgShown, commands.ClassShown(r) ? kShownImage : 0);
    SetIconCell(DrawGrid2, r - 1, cgCurrent, commands.ClassCurrent(r) ? kCurrentImage : 0);
  }
  UpdateCurrentMarks();
}

// Key 0 makes ShownSubsystem return null until another window is shown. The grids stay disabled
// until ShowConfig enables them.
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
  // If the tab about to be hidden is the current one, the layers tab is brought up first.
  if (!shown && PageControl1->currentIndex() == index) PageControl1->setCurrentWidget(LayerSheet);
  SetPageShown(PageControl1, index, shown);
}

// Returns one span from the topmost to the lowest selected row, counted from 1. Table rows 1 and 3
// selected give rows 2 to 4, with row 3 included. With no selection the default TLayerRows comes
// back, which callers can test with Valid().
TLayerRows TLayerForm::SelectedLayerRows() const {
  int32_t first = -1, last = -1;
  for (const QTableWidgetSelectionRange& range : DrawGrid1->selectedRanges()) {
    if (first < 0 || range.topRow() < first) first = range.topRow();
    last = std::max(last, range.bottomRow());
  }
  if (first < 0) return TLayerRows{};
  return TLayerRows{first + 1, last + 1};
}

// Replaces the selection. Rows that are invalid or reach past the end leave nothing selected. The
// buttons are refreshed once at the end instead of at each selection signal.
void TLayerForm::SelectLayerRows(const TLayerRows& rows) {
  const bool was = updating_;
  updating_ = true;
  DrawGrid1->clearSelection();
  if (rows.Valid() && rows.Last <= DrawGrid1->rowCount()) {
    // NoUpdate moves the current cell without touching the selection; the whole rows are selected
    // by the next call.
    DrawGrid1->setCurrentCell(rows.First - 1, 0, QItemSelectionModel::NoUpdate);
    DrawGrid1->setRangeSelected(
        QTableWidgetSelectionRange(rows.First - 1, 0, rows.Last - 1, DrawGrid1->columnCount() - 1),
        true);
  }
  updating_ = was;
  UpdateButtons();
}

// Which buttons are available is decided in one place, by Buttons, from the selected layers and
// the current configuration. Call this after either of them or the subsystem has changed.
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

// Every successful command ends here. The host is told first, then the view is rebuilt.
// dropSelection is meant for the host and doesn't affect the rows selected in this form.
void TLayerForm::Changed(bool dropSelection) {
  TMacroBlock* sub = ShownSubsystem();
  if (!sub) {
    ClearView();
    return;
  }
  host_.SchemeWindowChanged(sub, dropSelection);
  // ShowSubsystem selects row 1, so the rows are noted before it and selected again if they still
  // exist. With row 3 selected and two rows left, row 1 stays selected.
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

// The name column is left out, as a press there selects, drags or renames. The column number is
// passed on as it is, so the grid's column constants must match those that ClickLayerCell uses.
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
    // The redraw in Changed moves the class selection to the first row, so the pressed row is
    // selected again.
    DrawGrid2->selectRow(tableRow);
  }
}

// targetRow counts from 1. The command returns the new place of the moved rows in select, and they
// are selected after the redraw so that the selection travels with the layers.
void TLayerForm::MoveSelectedLayers(int32_t targetRow) {
  TLayerRows select;
  if (Commands().MoveLayers(SelectedLayerRows(), targetRow, &select)) {
    Changed(true);
    SelectLayerRows(select);
  }
}

// Positions count from 0 here. The command returns where the configuration now is; the old
// position means it didn't move, and nothing is redrawn.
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
  // The layer is remembered by id, so the new name reaches the same layer even if rows move
  // meanwhile. The row number is kept just to select it afterwards.
  editedLayerId_ = commands.LayerIdAt(rows.First);
  editedItem_ = rows.First;
  QTableWidgetItem* item = DrawGrid1->item(rows.First - 1, lgName);
  // The cell's rectangle is relative to the table's viewport, whereas HiddenEdit is a child of the
  // window, so the corner must be mapped.
  const QRect cell = DrawGrid1->visualItemRect(item);
  const QPoint at = DrawGrid1->viewport()->mapTo(this, cell.topLeft());
  HiddenEdit->setGeometry(at.x(), at.y(), DrawGrid1->columnWidth(lgName), cell.height());
  HiddenEdit->setText(QString::fromStdString(commands.LayerNameAt(rows.First)));
  HiddenEdit->show();
  HiddenEdit->raise();
  HiddenEdit->setFocus();
  HiddenEdit->selectAll();
}

// A configuration is remembered by its index, which is checked against the subsystem's own list
// because the name is read from there.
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

// Ends a rename, storing the text only if apply is set. A call with no edit under way does
// nothing.
void TLayerForm::EndInPlaceEdit(bool apply) {
  if (edited_ == ekNothing) return;
  const TEditedKind kind = edited_;
  // Cleared before the editor is hidden: hiding it takes the focus away, and the FocusOut that
  // follows would otherwise end the same edit a second time through eventFilter.
  edited_ = ekNothing;
  HiddenEdit->hide();
  if (!apply) return;
  const std::string text = HiddenEdit->text().toStdString();
  TLayerWindowCommands commands = Commands();
  if (kind == ekLayer) {
    const int32_t row = editedItem_;
    if (commands.RenameLayer(editedLayerId_, text)) Changed(false);
    // Runs even when the rename was refused, so the edited row is selected in either case.
    SelectLayerRows(TLayerRows{row, row});
  } else if (commands.RenameConfig(editedItem_, text)) {
    Changed(false);
  }
}

// Returning true keeps an event from its control. Enter and Escape are kept that way during a
// rename, while FocusOut also goes on to the line edit. For the two lists, the mouse methods
// decide.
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
  if (watched == DrawGrid1->viewport() && LayerGridMouse(event)) return true;
  if (watched == ListBox1->viewport() && ConfigListMouse(event)) return true;
  return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------- mouse and drags

void TLayerForm::SetHover(int32_t column, int32_t row) {
  HoverCol = column;
  HoverRow = row;
  // The icon columns of an editable subsystem answer a click.
  const bool clickable = Editable && row >= 1 && column > lgName;
  // During a drag the cursor tells whether a drop is possible and is set by LayerGridMouse, so it
  // is left alone here.
  if (layerDrag_ != 2)
    DrawGrid1->viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Gives the row, from 1, that a drop at this point aims at. With five rows, a point below the last
// gives 5; a point above or beside the grid, or an empty grid, gives -1.
int32_t TLayerForm::LayerDropRow(const QPoint& at) const {
  const int rows = DrawGrid1->rowCount();
  if (rows == 0 || at.x() < 0 || at.x() >= DrawGrid1->viewport()->width()) return -1;
  const int row = DrawGrid1->rowAt(at.y());
  if (row >= 0) return row + 1;
  // Below the rows: the last one.
  return at.y() >= 0 ? rows : -1;
}

// layerDrag_ is 0 with no drag, 1 after a press that may become one, and 2 while dragging. A press
// sets 1, enough movement sets 2, and the release goes back to 0 and carries out the move.
bool TLayerForm::LayerGridMouse(QEvent* event) {
  switch (event->type()) {
    case QEvent::Leave:
      SetHover(-1, -1);
      return false;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Any new press ends a drag whose release never arrived.
      layerDrag_ = 0;
      if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return false;
      const QPoint at = mouse->position().toPoint();
      const int row = DrawGrid1->rowAt(at.y());
      const int column = DrawGrid1->columnAt(at.x());
      const TLayerRows selected = SelectedLayerRows();
      // Dragging starts on a layer's name in an editable subsystem while
      // not every layer is selected.
      if (!Editable || row < 0 || column != lgName) return false;
      const bool inSelection = selected.Valid() && row + 1 >= selected.First && row + 1 <= selected.Last;
      const bool all = selected.Valid() && selected.Count() >= DrawGrid1->rowCount();
      if (all && inSelection) return false;
      // A press outside the selection goes on to the table, which selects that row; the drag then
      // moves it, because the later steps read the selection afresh.
      layerDrag_ = 1;
      dragStart_ = at;
      // A press inside a selection of several rows keeps it for the drag.
      return inSelection && selected.Count() > 1;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      const int row = DrawGrid1->rowAt(at.y());
      SetHover(row >= 0 ? DrawGrid1->columnAt(at.x()) : -1, row >= 0 ? row + 1 : -1);
      if (layerDrag_ == 0 || !(mouse->buttons() & Qt::LeftButton)) return false;
      // Up to the system's drag distance this is still a click: 4 pixels across and 3 down count
      // as 7. The move is kept from the table, which would otherwise extend the selection.
      if (layerDrag_ == 1 &&
          (at - dragStart_).manhattanLength() < QApplication::startDragDistance())
        return true;
      layerDrag_ = 2;
      // A drop is taken only outside the dragged rows.
      const TLayerRows selected = SelectedLayerRows();
      const int32_t target = LayerDropRow(at);
      const bool accepted = target >= 1 && !(target >= selected.First && target <= selected.Last);
      DrawGrid1->viewport()->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int32_t state = layerDrag_;
      // Reset before SetHover is called below, which changes the cursor only while no drag is
      // under way and so takes the drop cursor away.
      layerDrag_ = 0;
      if (mouse->button() != Qt::LeftButton || state == 0) return false;
      const QPoint at = mouse->position().toPoint();
      const TLayerRows selected = SelectedLayerRows();
      SetHover(HoverCol, HoverRow);
      if (state == 2) {
        // The target is worked out anew from the point of release. With rows 2 to 3 dragged, a
        // drop on row 3 does nothing and one on row 4 moves them.
        const int32_t target = LayerDropRow(at);
        if (Editable && target >= 1 && !(target >= selected.First && target <= selected.Last))
          MoveSelectedLayers(target);
        return true;
      }
      // A press kept for a drag that did not come: the row alone is chosen.
      const int row = DrawGrid1->rowAt(at.y());
      if (selected.Count() > 1 && row >= 0) {
        SelectLayerRows(TLayerRows{row + 1, row + 1});
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// configDrag_ has the same three states as layerDrag_. The press goes on to the list, which makes
// the pressed item current, so the configuration being dragged is the current row.
bool TLayerForm::ConfigListMouse(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      configDrag_ = 0;
      // Dragging starts over a list of more than one configuration of an
      // editable subsystem.
      if (mouse->button() == Qt::LeftButton && Editable && ListBox1->count() > 1 &&
          ListBox1->itemAt(mouse->position().toPoint())) {
        configDrag_ = 1;
        dragStart_ = mouse->position().toPoint();
      }
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (configDrag_ == 0 || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPoint at = mouse->position().toPoint();
      // Moves are kept from the list from the press onwards, so it can't change its current row
      // under the drag.
      if (configDrag_ == 1 && (at - dragStart_).manhattanLength() < QApplication::startDragDistance())
        return true;
      configDrag_ = 2;
      ListBox1->viewport()->setCursor(Qt::DragMoveCursor);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int32_t state = configDrag_;
      configDrag_ = 0;
      if (state == 0 || mouse->button() != Qt::LeftButton) return false;
      ListBox1->viewport()->unsetCursor();
      // Without a drag this was a plain click, and the list handles its release.
      if (state != 2) return false;
      const QPoint at = mouse->position().toPoint();
      // A drop outside the list is given up, but the release is still kept from the list.
      if (!ListBox1->viewport()->rect().contains(at)) return true;
      // Past the last item: the last one.
      const int target = ListBox1->indexAt(at).isValid() ? ListBox1->indexAt(at).row()
                                                          : ListBox1->count() - 1;
      if (Editable && target != ListBox1->currentRow()) MoveConfig(target);
      return true;
    }
    default:
      return false;
  }
}

void TLayerForm::UpdateCurrentMarks() {
  // The current layer (class) shows its own image in a selected row.
  auto mark = [](QTableWidget* grid, int32_t column) {
    for (int r = 0; r < grid->rowCount(); ++r) {
      QTableWidgetItem* item = grid->item(r, column);
      // Image 0 means the row is not the current layer or class, so it gets no mark whether
      // selected or not.
      if (!item || item->data(kLayerFormImageRole).toInt() == 0) continue;
      const bool selected = grid->selectionModel() &&
                            grid->selectionModel()->isRowSelected(r, QModelIndex());
      const int32_t image = selected ? kCurrentSelectedImage : kCurrentImage;
      // The cell is rewritten only if its image differs, for example from 17 to 18 when its row
      // becomes selected.
      if (item->data(kLayerFormImageRole).toInt() != image) SetIconCell(grid, r, column, image);
    }
  };
  mark(DrawGrid1, lgCurrent);
  mark(DrawGrid2, cgCurrent);
}

// ------------------------------------------------ keys, show and placing

const char* TLayerForm::HelpTopic() const {
  return PageControl1->currentWidget() == ClassSheet ? "m_LayerEdit_Classes" : "m_LayerEdit";
}

// Values missing from the file get defaults that place the window at the right edge: a screen
// width of 1920 gives Left 1650 with Width 270.
TLayerFormPlacement TLayerFormPlacement::Read(TAppIniFile& ini, int32_t screenWidth) {
  const QString section = QStringLiteral("LayerManager");
  TLayerFormPlacement p;
  p.Left = ini.ReadInteger(section, QStringLiteral("Left"), screenWidth - 270);
  p.Top = ini.ReadInteger(section, QStringLiteral("Top"), 110);
  p.Width = ini.ReadInteger(section, QStringLiteral("Width"), 270);
  p.Height = ini.ReadInteger(section, QStringLiteral("Height"), 390);
  return p;
}

void TLayerForm::SetStoredPlacement(const TLayerFormPlacement& placement) {
  stored_ = placement;
  PlaceOnShow = true;
  // A hidden window takes the bounds too, so that they are what it reports
  // until it shows.
  setGeometry(stored_.Rect());
  // A visible window is already in place, so it is only kept on the desktop; otherwise the flag
  // stays set and showEvent does the placing.
  if (isVisible()) {
    PlaceOnShow = false;
    KeepFormOnDesktop(this);
  }
}

void TLayerForm::showEvent(QShowEvent* event) {
  // The stored bounds are applied once after each SetStoredPlacement or close. Hiding and showing
  // without a close leaves the window where the user put it.
  if (PlaceOnShow) {
    PlaceOnShow = false;
    setGeometry(stored_.Rect());
    KeepFormOnDesktop(this);
  }
  QWidget::showEvent(event);
  // This comes last because nothing is refreshed while the window is hidden, so the view may be
  // out of date by now.
  RefreshForActiveWindow();
}

void TLayerForm::closeEvent(QCloseEvent* event) {
  // geometry() leaves out the window frame, just as setGeometry does in showEvent, so the window
  // doesn't creep by the frame's width each time it is reopened.
  const QRect now = geometry();
  stored_.Left = now.left();
  stored_.Top = now.top();
  stored_.Width = now.width();
  stored_.Height = now.height();
  PlaceOnShow = true;
  QWidget::closeEvent(event);
}

// The editor's FocusOut may have ended the edit already; the test of edited_ covers either order.
void TLayerForm::changeEvent(QEvent* event) {
  // Leaving the window drops an edit that was not confirmed.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && edited_ != ekNothing)
    EndInPlaceEdit(false);
  QWidget::changeEvent(event);
}

void TLayerForm::WindowListChosen(int32_t index) {
  const int32_t key = CB_OpenSysWindowsList->itemData(index).toInt();
  // An index without an item gives no data, which reads as 0 and is ignored.
  if (key == 0) return;
  host_.ActivateSchemeWindow(key);
  // Set here as well, so the view follows the choice whatever the activation has caused.
  // Afterwards the form is raised again, as activating a scheme window may have put it behind.
  WindowKey = key;
  if (TMacroBlock* sub = ShownSubsystem()) ShowSubsystem(sub);
  show();
  raise();
}
