/*
 * Shows a variable list as a table and edits one row at a time with a single set of editors laid
 * over its cells. edit_ holds the data, the current row and the rules; the widget displays what
 * edit_ reports and passes input back. Clicks, Tab and the arrow keys lead to SelectCell, which
 * loads, places and shows the editors. After a change either the row is refilled or the grid
 * rebuilt, and Reselect follows where the set of editors may differ. Row 0 is the heading, the
 * variables start at row 1, and one extra row ends the table. Setup must run before there are
 * columns.
 */
#include "variables/ui/var_edit_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/form_conventions.h"
#include "variables/ui/var_grid_cell_delegate.h"
#include "variables/ui/var_grid_images.h"
#include "variables/var_edit_row.h"

namespace {

QString VarGridText(const std::string& text) { return QString::fromStdString(text); }

// The letter's case carries a second meaning: a capital is a variable shown in the menu, so 'i' is
// an input without the menu mark.
bool VarGridIsInput(uint8_t dir) { return dir == 'I' || dir == 'i'; }
bool VarGridIsInOut(uint8_t dir) { return VarGridIsInput(dir) || dir == 'O' || dir == 'o'; }

// A flag cell: a check state where the flag applies, else nothing.
void VarGridSetCheck(QTableWidgetItem* item, bool applies, bool checked, bool fixed) {
  // Returning here leaves the item with no check state at all, which is not the same as unchecked:
  // an output has no run box, an input with Run 0 has an empty one.
  if (!applies) return;
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  if (fixed) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
}

}  // namespace

TVarEditGrid::TVarEditGrid(QWidget* parent) : QWidget(parent) {
  DrawGrid1 = Named(new QTableWidget(this), "DrawGrid1");
  DrawGrid1->horizontalHeader()->hide();
  DrawGrid1->verticalHeader()->hide();
  // The table only displays. Its own editing, selection and focus are turned off so that they do
  // not compete with the editors placed over it.
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  DrawGrid1->setFocusPolicy(Qt::NoFocus);
  // Tab and Shift+Tab in the row's editors go along their tab order (into
  // the traps that move to the next or previous row), not to the grid's
  // own current cell.
  DrawGrid1->setTabKeyNavigation(false);
  // Lets rows and columns be as small as the code asks, such as the 24 pixel flag columns, without
  // a style's minimum widening them.
  DrawGrid1->verticalHeader()->setMinimumSectionSize(1);
  DrawGrid1->horizontalHeader()->setMinimumSectionSize(1);
  DrawGrid1->verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
  // Scrolling by whole rows keeps a row's upper edge at the top of the view, where TopRow looks
  // for it.
  DrawGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  DrawGrid1->setItemDelegate(
      new TVarGridCellDelegate(&edit_, DefaultRowHeight, GridLineWidth, DrawGrid1));
  // The editors are children of the viewport, so cell rectangles from visualRect fit them without
  // conversion.
  QWidget* cells = DrawGrid1->viewport();
  // The default values take the room the cells have once the dialog's
  // layout has sized the grid, not the room at the grid's own resize.
  cells->installEventFilter(this);

  Edit3 = Named(new QLineEdit(cells), "Edit3");
  Edit1 = Named(new QLineEdit(cells), "Edit1");
  Button4 = Named(new QToolButton(cells), "Button4");
  Button4->setText(QStringLiteral("?"));
  Button4->setFocusPolicy(Qt::NoFocus);
  ComboBox1 = Named(new QComboBox(cells), "ComboBox1");
  ComboBox1->setMaxVisibleItems(15);
  const char* levelNames[VarEditMaxLevelCombos] = {"LevelCombo1", "LevelCombo2", "LevelCombo3",
                                                   "LevelCombo4", "LevelCombo5"};
  for (int32_t i = 0; i < VarEditMaxLevelCombos; ++i) {
    QComboBox* combo = Named(new QComboBox(cells), levelNames[i]);
    combo->setMaxVisibleItems(15);
    // Focus by click only keeps the level combos out of the Tab chain set up below.
    combo->setFocusPolicy(Qt::ClickFocus);
    LevelCombos[static_cast<size_t>(i)] = combo;
    // Tag 0 is ComboBox1, so the combo at index i reports as i + 1.
    connect(combo, &QComboBox::textActivated, this,
            [this, i](const QString& text) { TypeComboChanged(i + 1, text); });
  }
  ComboBox2 = Named(new QComboBox(cells), "ComboBox2");
  ComboBox2->setMaxVisibleItems(12);
  ComboBox3 = Named(new QComboBox(cells), "ComboBox3");
  ComboBox3->setMaxVisibleItems(12);
  ComboBox3->setFocusPolicy(Qt::ClickFocus);
  auto makePanel = [cells](const char* panelName, const char* boxName, QCheckBox*& box) {
    QFrame* panel = Named(new QFrame(cells), panelName);
    panel->setFrameShape(QFrame::NoFrame);
    // The filled background covers the check box that the cell beneath draws for the same flag.
    panel->setAutoFillBackground(true);
    box = Named(new QCheckBox(panel), boxName);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 0, Qt::AlignCenter);
    return panel;
  };
  P_Menu = makePanel("P_Menu", "CB_Menu", CB_Menu);
  P_Run = makePanel("P_Run", "CB_Run", CB_Run);
  P_ShowName = makePanel("P_ShowName", "CB_ShowName", CB_ShowName);
  P_MultiConn = makePanel("P_MultiConn", "CB_MultiConn", CB_MultiConn);
  CB_Menu->setToolTip(QStringLiteral("Показывать переменную в меню создания связи"));
  CB_Run->setToolTip(QStringLiteral("Запускать модель блока при срабатывании связи"));
  CB_ShowName->setToolTip(QStringLiteral("Показывать имя переменной возле точки связи"));
  CB_MultiConn->setToolTip(
      QStringLiteral("Допускается присоединение нескольких связей к одному входу"));
  Edit2 = Named(new QLineEdit(cells), "Edit2");
  Edit4 = Named(new QLineEdit(cells), "Edit4");
  // The traps stand at the two ends of the Tab chain, and gaining the focus is their whole job. A
  // hidden widget cannot get it, so they are one pixel large and shown together with the name
  // edit.
  for (QLineEdit* trap : {Edit3, Edit4}) {
    trap->setFrame(false);
    trap->setReadOnly(true);
    trap->setFixedSize(1, 1);
    trap->installEventFilter(this);
  }
  Edit1->installEventFilter(this);
  Edit2->installEventFilter(this);
  // Tab passes over hidden editors, so one chain serves every row, whichever of its editors are
  // shown.
  setTabOrder(Edit3, Edit1);
  setTabOrder(Edit1, ComboBox1);
  setTabOrder(ComboBox1, ComboBox2);
  setTabOrder(ComboBox2, CB_Menu);
  setTabOrder(CB_Menu, CB_Run);
  setTabOrder(CB_Run, CB_ShowName);
  setTabOrder(CB_ShowName, CB_MultiConn);
  setTabOrder(CB_MultiConn, Edit2);
  setTabOrder(Edit2, Edit4);

  Label2 = Named(new QLabel(this), "Label2");
  B_Up = Named(new QPushButton(QStringLiteral("▲"), this), "B_Up");
  B_Up->setToolTip(QStringLiteral("Поменять местами с предыдущей"));
  B_Down = Named(new QPushButton(QStringLiteral("▼"), this), "B_Down");
  B_Down->setToolTip(QStringLiteral("Поменять местами со следующей"));
  B_Add = Named(new QPushButton(QStringLiteral("+"), this), "B_Add");
  B_Add->setToolTip(QStringLiteral("Добавить переменную"));
  B_Del = Named(new QPushButton(QStringLiteral("−"), this), "B_Del");
  B_Del->setToolTip(QStringLiteral("Удалить переменную"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {B_Up, B_Down, B_Add, B_Del}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label2);
  layout->addWidget(DrawGrid1, 1);
  layout->addLayout(buttons);

  // editingFinished comes with Return and also when the focus leaves, so a commit can start in the
  // middle of another action such as a click elsewhere.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { CommitNameEdit(); });
  connect(Button4, &QToolButton::clicked, this, [this] { edit_.NameHelpClicked(); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] {
    // The row is refilled afterwards so that the cell shows the value edit_ stored, which need not
    // be the text typed.
    edit_.CommitDefault(Edit2->text().toStdString());
    FillRow(edit_.CurrentRow());
  });
  connect(ComboBox1, &QComboBox::textActivated, this,
          [this](const QString& text) { TypeComboChanged(0, text); });
  connect(ComboBox2, &QComboBox::textActivated, this,
          [this](const QString& text) { DirectionComboChanged(text); });
  connect(ComboBox3, &QComboBox::textActivated, this, [this](const QString& text) {
    edit_.AutoConnTargetChanged(text.toStdString());
    FillRow(edit_.CurrentRow());
  });
  auto flagBox = [this](QCheckBox* box, void (TVarEdit::*operation)(bool)) {
    connect(box, &QCheckBox::clicked, this, [this, operation](bool checked) {
      if (filling_) return;
      (edit_.*operation)(checked);
      FillRow(edit_.CurrentRow());
    });
  };
  flagBox(CB_Menu, &TVarEdit::MenuClicked);
  flagBox(CB_Run, &TVarEdit::RunClicked);
  flagBox(CB_ShowName, &TVarEdit::ShowNameClicked);
  flagBox(CB_MultiConn, &TVarEdit::MultiConnClicked);
  connect(B_Up, &QPushButton::clicked, this, [this] { ButtonOperation(&TVarEdit::MoveCurrentUp); });
  connect(B_Down, &QPushButton::clicked, this,
          [this] { ButtonOperation(&TVarEdit::MoveCurrentDown); });
  connect(B_Add, &QPushButton::clicked, this,
          [this] { ButtonOperation(&TVarEdit::InsertAtCurrent); });
  connect(B_Del, &QPushButton::clicked, this, [this] { ButtonOperation(&TVarEdit::DeleteCurrent); });
  connect(DrawGrid1, &QTableWidget::cellPressed, this,
          [this](int row, int column) { MouseDown(row, column); });
  // Scrolling moves the cells but must not leave editors over the wrong ones. They are hidden,
  // edit_ is told whether the current row is still in view, and they return only if it is.
  connect(DrawGrid1->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] {
    // The selected row may have scrolled out of view.
    HideEditors();
    const int32_t r = edit_.CurrentRow();
    if (r < 0) return;
    edit_.SetEditorsShown(edit_.RowVisible(TopRow(), VisibleRowCount()));
    PlaceEditors();
    ShowEditors();
    UpdateButtons();
  });
  HideEditors();
  UpdateButtons();
}

TVarEditGrid::~TVarEditGrid() = default;

void TVarEditGrid::Setup(TStructVar* source, int32_t options, int32_t maxLevels, bool blockMode,
                         const std::vector<TVarEditAutoConn>* autoConns, TStringPairs* renames) {
  // The editors belong to the old list and go first. After that edit_ must take the new list
  // before columns, widths and rows are asked of it.
  HideEditors();
  edit_.Setup(source, options, maxLevels, blockMode, autoConns, renames);
  DrawGrid1->setColumnCount(edit_.ColumnCount());
  for (QCheckBox* box : {CB_Menu, CB_Run, CB_ShowName, CB_MultiConn})
    box->setVisible(edit_.ShowFlags());
  LayOutColumns();
  RebuildGrid();
  UpdateButtons();
  // Comes last because the final row exists only after RebuildGrid.
  if (ScrollVarEditorToEnd) ScrollToEnd();
}

int32_t TVarEditGrid::TopRow() const {
  // rowAt gives -1 when no row lies at the top edge, as in an empty table; that is treated as row
  // 0.
  const int32_t top = DrawGrid1->rowAt(0);
  return top < 0 ? 0 : top;
}

int32_t TVarEditGrid::VisibleRowCount() const {
  const int32_t top = TopRow();
  const int32_t height = DrawGrid1->viewport()->height();
  int32_t count = 0;
  for (int32_t row = top; row < DrawGrid1->rowCount(); ++row) {
    // Only rows that fit completely count. In a view 100 pixels high with rows of 30, the third
    // ends at 90 and the fourth would end at 120, so the result is 3.
    if (DrawGrid1->rowViewportPosition(row) + DrawGrid1->rowHeight(row) > height) break;
    ++count;
  }
  return count;
}

void TVarEditGrid::ScrollToEnd() {
  const int32_t last = DrawGrid1->rowCount() - 1;
  if (last < 0) return;
  DrawGrid1->doItemsLayout();  // the scroll range may not be known yet
  // Asking for the last row at the top scrolls as far as the range allows.
  DrawGrid1->scrollTo(DrawGrid1->model()->index(last, 0), QAbstractItemView::PositionAtTop);
}

void TVarEditGrid::LayOutColumns() {
  const QFontMetrics fm = DrawGrid1->fontMetrics();
  auto textWidth = [&](TVarEditText which) {
    return fm.horizontalAdvance(VarGridText(edit_.Text(which))) + 8;
  };
  // Indexed by column kind, not by position, because a mode may leave some kinds out of the table.
  int32_t widths[VecColumnKinds] = {};
  widths[VecOffset] = textWidth(VetHdrOffset);
  widths[VecType] = std::max(textWidth(VetHdrType), edit_.BlockMode() ? 95 : 120);
  // The name cell also houses the "?" button, so its width is added.
  widths[VecName] = std::max(textWidth(VetHdrName), 100) + Button4->sizeHint().width();
  widths[VecSize] = VarGridImage(TVarGridImage::SmallSize).width() + 7;
  // Takes the widest of the heading and the three direction words, but at least 95. If the longest
  // word needs 110 pixels, the column gets 118.
  int32_t inOut = 95;
  for (TVarEditText t : {VetHdrInOut, VetTypeInput, VetTypeOutput, VetTypeInternal})
    inOut = std::max(inOut, fm.horizontalAdvance(VarGridText(edit_.Text(t))));
  widths[VecInOut] = inOut + 8;
  widths[VecMenu] = textWidth(VetHdrMenu);
  widths[VecRun] = textWidth(VetHdrRun);
  widths[VecShowName] = widths[VecMulti] = 24;
  // The default values take the room left, at least their header's width
  // and room for a number.
  widths[VecDefault] = std::max(textWidth(VetHdrDef), fm.horizontalAdvance(QStringLiteral("-0.000000e+00")) + 8);
  // One column absorbs the remaining width: the default values where they exist, otherwise the
  // name.
  const TVarEditColumn rest =
      edit_.ColumnIndex(VecDefault) >= 0 ? VecDefault : VecName;
  int32_t used = 0;
  for (int32_t k = 0; k < VecColumnKinds; ++k) {
    const int32_t column = edit_.ColumnIndex(static_cast<TVarEditColumn>(k));
    // A negative index means the kind has no column in the current mode. The absorbing column is
    // left for last, when the others are summed.
    if (column < 0 || k == rest) continue;
    DrawGrid1->setColumnWidth(column, widths[k]);
    used += widths[k];
  }
  // The grid draws each column's line inside the column's own width, so
  // the columns together take the cells' whole width.
  const int32_t left = DrawGrid1->viewport()->width() - used;
  // With a view of 600 pixels and a minimum of 90, 420 used leaves 180 for the column. With 560
  // used only 40 would remain, so it gets 90 and the table runs past the right edge.
  DrawGrid1->setColumnWidth(edit_.ColumnIndex(rest), std::max(left, widths[rest]));
}

void TVarEditGrid::RebuildGrid() {
  // The two additional rows are the heading and the extra row at the end: three variables give
  // rows 0 to 4.
  DrawGrid1->setRowCount(edit_.Count() + 2);
  for (int32_t row = 0; row < edit_.Count() + 2; ++row) {
    // Heights are set only here; FillRow changes contents, so a change that alters a row's height
    // needs a rebuild.
    DrawGrid1->setRowHeight(row, edit_.RowHeight(row, DefaultRowHeight, GridLineWidth));
    FillRow(row);
  }
  // The info text and its notice also belong to the rebuild; refilling a single row leaves both
  // untouched.
  Label2->setText(VarGridText(edit_.InfoText()));
  if (InfoChanged) InfoChanged();
}

void TVarEditGrid::FillRow(int32_t row) {
  if (row < 0 || row >= DrawGrid1->rowCount()) return;
  for (int32_t column = 0; column < DrawGrid1->columnCount(); ++column) {
    // Every fill makes new items, and the table deletes the ones they replace, so an item pointer
    // must not be kept across a call.
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    const TVarEditColumn kind = edit_.ColumnKind(column);
    if (row == 0) {
      // Indexed by TVarEditColumn, so the entries must stay in the order of that enumeration.
      // VetTextCount marks a column without heading text; those three get an icon instead.
      static const TVarEditText headers[VecColumnKinds] = {
          VetHdrOffset, VetHdrName, VetHdrType, VetTextCount, VetHdrInOut,
          VetHdrMenu,   VetHdrRun,  VetTextCount, VetTextCount, VetHdrDef};
      if (headers[kind] != VetTextCount) item->setText(VarGridText(edit_.Text(headers[kind])));
      if (kind == VecSize) item->setIcon(VarGridImage(TVarGridImage::SmallSize));
      if (kind == VecShowName) item->setIcon(VarGridImage(TVarGridImage::ShowNameHeader));
      if (kind == VecMulti) item->setIcon(VarGridImage(TVarGridImage::MultiHeader));
      item->setTextAlignment(Qt::AlignCenter);
      DrawGrid1->setItem(row, column, item);
      continue;
    }
    const TVarEditData* data = edit_.RowAt(row);
    // A row without data, or with an empty name, gets blank cells.
    if (data && !data->Name.empty()) {
      const bool input = VarGridIsInput(data->Dir);
      const bool inOut = VarGridIsInOut(data->Dir);
      // In block mode the variables in rows 1 and 2 carry a lock and their run flag is shown as
      // fixed.
      const bool locked = edit_.BlockMode() && row <= 2;
      switch (kind) {
        case VecOffset:
          item->setText(QString::number(data->Offset));
          item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
          if (locked) {
            item->setIcon(VarGridImage(TVarGridImage::Lock));
            item->setData(VarGridImageLeftRole, 1);
          }
          break;
        case VecName:
          item->setText(VarGridText(edit_.RowDisplayText(row)));
          break;
        case VecType:
          item->setText(edit_.TypeCellLines(row).join(QLatin1Char('\n')));
          break;
        case VecSize:
          item->setText(QString::number(data->Size));
          item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
          break;
        case VecInOut:
          item->setText(edit_.InOutCellLines(row).join(QLatin1Char('\n')));
          if (inOut) {
            // Any non-zero AutoConn switches to the notify form of the direction arrow.
            const bool notify = data->AutoConn != 0;
            item->setIcon(VarGridImage(
                input ? (notify ? TVarGridImage::InputNotify : TVarGridImage::Input)
                      : (notify ? TVarGridImage::OutputNotify : TVarGridImage::Output)));
            item->setData(VarGridImageLeftRole, 5);
          }
          break;
        case VecMenu:
          // 'I' and 'O' give a checked box, 'i' and 'o' an empty one, and any other direction no
          // box.
          VarGridSetCheck(item, inOut, data->Dir == 'I' || data->Dir == 'O', false);
          break;
        case VecRun:
          VarGridSetCheck(item, input, data->Run == 1, locked);
          break;
        case VecShowName:
          VarGridSetCheck(item, inOut, data->ShowName == 1, false);
          break;
        case VecMulti:
          VarGridSetCheck(item, input, data->Multi == 1, false);
          break;
        case VecDefault:
          item->setText(VarGridText(data->Default));
          break;
        default:
          break;
      }
      // Text without an alignment of its own goes to the top left. Every cell aligns to the top
      // because a row can be several lines high and the editors cover its first line.
      if (!(item->textAlignment() & Qt::AlignRight) && !(item->textAlignment() & Qt::AlignHCenter))
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    DrawGrid1->setItem(row, column, item);
  }
}

void TVarEditGrid::HideEditors() {
  // Only the widgets are hidden; edit_ keeps its current row, so PlaceEditors and ShowEditors can
  // bring them back.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Button4, ComboBox1, Edit2, Edit3, Edit4,
                                                    ComboBox2, ComboBox3, P_Menu, P_Run,
                                                    P_ShowName, P_MultiConn})
    w->hide();
  for (QComboBox* combo : LevelCombos) combo->hide();
}

void TVarEditGrid::PlaceEditors() {
  const int32_t row = edit_.CurrentRow();
  if (row < 0) return;
  // The distance between two text lines of a row, grid line included. With a height of 20 and a
  // line of 1, the level combos sit 21, 42 and so on below the type combo.
  const int32_t line = DefaultRowHeight + GridLineWidth;
  auto cellRect = [&](TVarEditColumn kind) {
    const int32_t column = edit_.ColumnIndex(kind);
    // A kind without a column gives an empty rectangle, and its editor gets no area.
    if (column < 0) return QRect();
    QRect r = DrawGrid1->visualRect(DrawGrid1->model()->index(row, column));
    // The cell may be several lines high; the editor takes the first one only.
    r.setHeight(DefaultRowHeight);
    return r;
  };
  const QRect name = cellRect(VecName);
  const int32_t button = Button4->sizeHint().width();
  // Leaves one pixel between edit and button. For a cell from x 100 to 199 and a button 20 wide,
  // the edit ends at 178 and the button covers 180 to 199.
  Edit1->setGeometry(name.adjusted(0, 0, -button - 1, 0));
  Button4->setGeometry(name.right() - button + 1, name.top(), button, DefaultRowHeight);
  const QRect type = cellRect(VecType);
  ComboBox1->setGeometry(type);
  for (int32_t i = 0; i < VarEditMaxLevelCombos; ++i)
    LevelCombos[static_cast<size_t>(i)]->setGeometry(type.translated(0, (i + 1) * line));
  Edit2->setGeometry(cellRect(VecDefault));
  const QRect inOut = cellRect(VecInOut);
  ComboBox2->setGeometry(inOut);
  ComboBox3->setGeometry(inOut.translated(0, line));
  P_Menu->setGeometry(cellRect(VecMenu));
  P_Run->setGeometry(cellRect(VecRun));
  P_ShowName->setGeometry(cellRect(VecShowName));
  P_MultiConn->setGeometry(cellRect(VecMulti));
  Edit3->move(name.topLeft());
  Edit4->move(name.topLeft());
}

void TVarEditGrid::ShowEditors() {
  const TVarEditEditors e = edit_.VisibleEditors();
  // Returns without hiding anything, so callers must have run HideEditors before.
  if (!e.Name) return;
  Edit1->show();
  Button4->show();
  Edit3->show();
  Edit4->show();
  ComboBox1->setVisible(e.Type);
  Edit2->setVisible(e.Default);
  ComboBox2->setVisible(e.Direction);
  ComboBox3->setVisible(e.Target);
  P_Menu->setVisible(e.Menu);
  P_Run->setVisible(e.Run);
  P_ShowName->setVisible(e.ShowName);
  P_MultiConn->setVisible(e.Multi);
  // With two level combos called for, the first two are shown and the rest hidden.
  for (int32_t i = 0; i < VarEditMaxLevelCombos; ++i)
    LevelCombos[static_cast<size_t>(i)]->setVisible(i < e.LevelCombos);
}

void TVarEditGrid::UpdateButtons() {
  const TVarEditButtons b = edit_.Buttons();
  B_Up->setEnabled(b.Up);
  B_Down->setEnabled(b.Down);
  B_Add->setEnabled(b.Add);
  B_Del->setEnabled(b.Delete);
}

void TVarEditGrid::SelectCell(int32_t row, int32_t column) {
  // The row being edited is left alone, so its editors keep unsaved text. MouseDown and Reselect
  // first deselect with SelectRow(-1) to get past this test.
  if (row == edit_.CurrentRow() && edit_.EditorsShown()) return;
  HideEditors();
  edit_.SelectRow(row);
  // Read back because edit_ decides which row is really current; a negative value means none, and
  // the editors stay hidden.
  const int32_t r = edit_.CurrentRow();
  if (r < 0) {
    UpdateButtons();
    return;
  }
  // Must come before PlaceEditors, since cell rectangles depend on the scroll position. The scroll
  // bar's handler may already show the editors here; their contents are loaded next.
  DrawGrid1->scrollToItem(DrawGrid1->item(r, 0));
  // While the flag is set, the change handlers return at once, so loading a row cannot write its
  // values back as if the user had entered them.
  filling_ = true;
  const TVarEditData* data = edit_.RowAt(r);
  Edit1->setText(VarGridText(edit_.RowDisplayText(r)));
  if (data && !data->Name.empty()) {
    Edit2->setText(VarGridText(data->Default));
    ComboBox1->clear();
    ComboBox1->addItems(edit_.TypeList(0));
    ComboBox1->setCurrentText(edit_.TypeComboText());
    // Levels count from 1 here, since list 0 belongs to ComboBox1: level 2 fills the combo at
    // index 1.
    for (int32_t i = 1; i <= edit_.LevelCombosShown(); ++i) {
      QComboBox* combo = LevelCombos[static_cast<size_t>(i - 1)];
      combo->clear();
      combo->addItems(edit_.TypeList(i));
      combo->setCurrentText(edit_.LevelComboText(i));
    }
    if (edit_.BlockMode()) {
      ComboBox2->clear();
      ComboBox2->addItems(edit_.DirectionList());
      ComboBox2->setCurrentText(edit_.DirectionText());
      ComboBox3->clear();
      const QStringList targets = edit_.AutoConnTargets(r);
      ComboBox3->addItems(targets);
      ComboBox3->setCurrentText(VarGridText(data->AutoTarget));
      // With no possible target the combo stays in place but cannot be opened.
      ComboBox3->setEnabled(!targets.isEmpty());
      CB_Menu->setChecked(data->Dir == 'I' || data->Dir == 'O');
      CB_Run->setChecked(data->Run == 1);
      CB_ShowName->setChecked(data->ShowName == 1);
      CB_MultiConn->setChecked(data->Multi == 1);
    }
  }
  filling_ = false;
  PlaceEditors();
  ShowEditors();
  // The name edit takes the focus for any column without an editor of its own, for -1, and when
  // the wanted editor is not shown in the row.
  QWidget* focus = Edit1;
  switch (edit_.ColumnKind(column)) {
    case VecDefault: focus = Edit2; break;
    case VecType: focus = ComboBox1; break;
    case VecInOut: focus = ComboBox2; break;
    case VecMenu: focus = CB_Menu; break;
    case VecRun: focus = CB_Run; break;
    case VecShowName: focus = CB_ShowName; break;
    case VecMulti: focus = CB_MultiConn; break;
    default: break;
  }
  (focus->isVisibleTo(DrawGrid1) ? focus : Edit1)->setFocus();
  UpdateButtons();
}

void TVarEditGrid::Reselect(QWidget* focus) {
  const int32_t row = edit_.CurrentRow();
  // Without this SelectCell would see the same row with its editors up and return, leaving the
  // editors of the earlier state.
  edit_.SelectRow(-1);
  int32_t column = -1;
  if (focus == ComboBox1) column = edit_.ColumnIndex(VecType);
  if (focus == ComboBox2) column = edit_.ColumnIndex(VecInOut);
  SelectCell(row, column);
  // SelectCell picks the focus by column, which cannot name a level combo, so the wanted widget
  // gets it back here if it is still shown.
  if (focus && focus->isVisibleTo(DrawGrid1)) focus->setFocus();
}

void TVarEditGrid::MouseDown(int32_t row, int32_t column) {
  // Taken before ClickCell so that the comparison below uses the row that was current before the
  // press.
  const int32_t before = edit_.CurrentRow();
  if (edit_.ClickCell(row, column)) FillRow(row);
  // A press inside the row being edited keeps the editors and what is typed in them.
  if (row == before && edit_.EditorsShown()) return;
  edit_.SelectRow(-1);
  SelectCell(row, column);
}

bool TVarEditGrid::CommitNameEdit() {
  // The flag is shared by every grid in the program. A nested call answers true, since it has
  // refused nothing itself.
  static bool committing = false;  // a message box takes the focus away again
  if (committing || Edit1->isHidden()) return true;
  committing = true;
  bool accepted = true;
  const int32_t row = edit_.CurrentRow();
  switch (edit_.CommitName(Edit1->text().toStdString())) {
    // The stored text returns and the focus stays; the false result also stops an arrow key from
    // leaving the row.
    case TVarEditNameResult::Refused:
      Edit1->setText(VarGridText(edit_.RowDisplayText(row)));
      Edit1->setFocus();
      accepted = false;
      break;
    // The row has just become a variable and gains further editors, so it is selected afresh with
    // the focus on its type.
    case TVarEditNameResult::RowAppended:
    case TVarEditNameResult::RowNamed:
      RebuildGrid();
      Reselect(ComboBox1);
      break;
    // The same editors still apply, so redrawing is enough.
    case TVarEditNameResult::Renamed:
      RebuildGrid();
      break;
    case TVarEditNameResult::RemarkStored:
      FillRow(row);
      break;
    case TVarEditNameResult::Ignored:
      break;
  }
  committing = false;
  return accepted;
}

void TVarEditGrid::TypeComboChanged(int32_t tag, const QString& text) {
  if (filling_) return;
  const bool levelsChanged = edit_.TypeChanged(tag, text);
  // A new type can bring another default value. The edit has to follow at once, or its next commit
  // would write the old text back.
  if (const TVarEditData* data = edit_.RowAt(edit_.CurrentRow()))
    Edit2->setText(VarGridText(data->Default));
  // The whole grid is rebuilt because the number of type lines affects the row's height, which
  // FillRow does not set.
  RebuildGrid();
  // Tag 3, for example, is the combo at index 2.
  QWidget* sender = tag == 0 ? static_cast<QWidget*>(ComboBox1) : LevelCombos[static_cast<size_t>(tag - 1)];
  // If the levels are the same, the editors stay where they are and keep the focus.
  if (levelsChanged) Reselect(sender);
}

void TVarEditGrid::DirectionComboChanged(const QString& text) {
  if (filling_) return;
  // A true result calls for a new choice of editors; otherwise only the row's own cells need
  // refreshing.
  if (edit_.DirectionChanged(text)) {
    RebuildGrid();
    Reselect(ComboBox2);
  } else {
    FillRow(edit_.CurrentRow());
  }
}

void TVarEditGrid::ButtonOperation(void (TVarEdit::*operation)()) {
  (edit_.*operation)();
  // The operation may have moved the current row, so grid and editors are both brought in line
  // with what edit_ now reports.
  RebuildGrid();
  Reselect(Edit1);
}

void TVarEditGrid::FocusPrevRow() {
  const int32_t row = edit_.CurrentRow();
  // Going back from row 1 leaves the grid. The row is deselected and the cancel button, if one was
  // set, takes the focus.
  if (!edit_.EditorsShown() || row <= 1) {
    HideEditors();
    edit_.SelectRow(-1);
    UpdateButtons();
    if (cancelButton_) cancelButton_->setFocus();
    return;
  }
  // Backward Tab enters the previous row at its last column, as if the rows formed one long chain.
  SelectCell(row - 1, edit_.ColumnCount() - 1);
}

void TVarEditGrid::FocusNextRow() {
  const int32_t row = edit_.CurrentRow();
  // Count() + 1 is the extra row: with three variables, Tab moves on from rows 1 to 3 and leaves
  // the grid from row 4.
  if (!edit_.EditorsShown() || row >= edit_.Count() + 1) {
    HideEditors();
    edit_.SelectRow(-1);
    UpdateButtons();
    if (cancelButton_) cancelButton_->setFocus();
    return;
  }
  SelectCell(row + 1, -1);
}

bool TVarEditGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == DrawGrid1->viewport()) {
    if (edit_.ColumnCount() > 0) LayOutColumns();
    PlaceEditors();
    // The event goes on to the table, which has to handle its own resize.
    return false;
  }
  if (event->type() == QEvent::FocusIn && (watched == Edit3 || watched == Edit4)) {
    if (watched == Edit3)
      FocusPrevRow();
    else
      FocusNextRow();
    return false;
  }
  if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int32_t row = edit_.CurrentRow();
    if (key != Qt::Key_Down && key != Qt::Key_Up) return QWidget::eventFilter(watched, event);
    const int32_t target = key == Qt::Key_Down ? row + 1 : row - 1;
    // The target is tested before anything is committed. With three variables, Down in row 4 aims
    // at 5, so nothing is stored and the key is simply consumed.
    if (target >= 1 && target <= edit_.Count() + 1) {
      bool committed = true;
      if (watched == Edit1) {
        committed = CommitNameEdit();
      } else {
        edit_.CommitDefault(Edit2->text().toStdString());
        FillRow(row);
      }
      // Moves on only if the name was accepted and the commit left the same row current.
      if (committed && edit_.CurrentRow() == row) SelectCell(target, -1);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TVarEditGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Before Setup there are no columns to size. PlaceEditors needs no such guard, as it returns by
  // itself when no row is selected.
  if (edit_.ColumnCount() > 0) LayOutColumns();
  PlaceEditors();
}
