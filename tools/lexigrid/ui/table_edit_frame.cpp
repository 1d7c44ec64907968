/*
 * Builds the editing frame and turns its widgets' signals into changes of the record source held
 * in Document. An edit usually changes the source, calls SetModified, then UpdateGrid to rebuild
 * the model, and last GoTo, which needs the rebuilt rows. The frame's own methods number rows and
 * columns from 1, with 0 for no current cell; the source and the model count from 0. Updating
 * silences the edit handlers while code fills the widgets, and restoringHeaders_ does the same for
 * the header handlers. Editing commands do nothing until SetData has supplied a source.
 */
#include "tools/lexigrid/ui/table_edit_frame.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "tools/lexigrid/frame_texts.h"
#include "tools/lexigrid/message_boxes.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/utf_conversion.h"
#include "tools/lexigrid/ui/csv_import_form.h"
#include "tools/lexigrid/ui/file_dialog_settings.h"
#include "tools/lexigrid/ui/table_cell_delegate.h"
#include "tools/lexigrid/ui/table_grid_model.h"
#include "tools/lexigrid/ui/table_header_view.h"

namespace lexigrid {

namespace {

// The Qt parent owns the widget and deletes it, so the frame's destructor has nothing to release.
template <typename T>
T* FrameWidget(QWidget* parent, const char* name) {
  auto* widget = new T(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A width of zero or less, as in the default, leaves the label at its own size; a positive one
// also fixes the height at 17.
QLabel* FrameLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w = -1) {
  auto* label = FrameWidget<QLabel>(parent, name);
  label->setText(text);
  label->move(x, y);
  if (w > 0) label->resize(w, 17);
  return label;
}

// Descriptions and patterns alternate, separated by bars.
const QString kTableFilter = QStringLiteral("Файлы интерполяционных таблиц (*.mit)|*.mit|Все файлы|*.*");
const QString kCsvFilter = QStringLiteral("Файлы CSV (*.csv)|*.csv|Все файлы|*.*");

}  // namespace

TTableEditFrame::TTableEditFrame(QWidget* parent) : QWidget(parent) {
  // Stays set until the end of the constructor, so that signals raised by the first fill are not
  // taken for user edits.
  Updating = true;
  setObjectName(QStringLiteral("TableEditFrame1"));
  setProperty("lexigridFrame", true);
  Document.Host = this;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ColParamsPanel = FrameWidget<QWidget>(this, "ColParamsPanel");
  ColParamsPanel->setFixedHeight(39);
  TopLineBevel = FrameWidget<QFrame>(ColParamsPanel, "TopLineBevel");
  TopLineBevel->setFrameShape(QFrame::HLine);
  TopLineBevel->setGeometry(0, 0, 2000, 2);
  TopLineBevel->hide();
  L_Column = FrameLabel(ColParamsPanel, "L_Column", QStringLiteral("Колонка:"), 8, 11);
  L_Name = FrameLabel(ColParamsPanel, "L_Name", QStringLiteral("название"), 72, 11, 66);
  L_Name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1 = FrameWidget<QLineEdit>(ColParamsPanel, "Edit1");
  Edit1->setGeometry(144, 8, 121, 23);
  L_Decimals = FrameLabel(ColParamsPanel, "L_Decimals", QStringLiteral("дес.знаков"), 272, 11, 74);
  L_Decimals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit2 = FrameWidget<QSpinBox>(ColParamsPanel, "Edit2");
  Edit2->setGeometry(352, 8, 50, 23);
  Edit2->setRange(0, 10);
  ColParamsPanel->hide();

  P_None = FrameWidget<QFrame>(this, "P_None");
  auto* noneLayout = new QGridLayout(P_None);
  noneLayout->setContentsMargins(0, 0, 0, 0);
  P_NoneCaption = FrameWidget<QLabel>(P_None, "P_NoneCaption");
  P_NoneCaption->setText(QStringLiteral("(нет)"));
  P_NoneCaption->setAlignment(Qt::AlignCenter);
  DrawGrid1 = FrameWidget<QTableView>(P_None, "DrawGrid1");
  model_ = new TTableGridModel(Document, this);
  // Both custom headers replace the view's own before the model is set and before the signals
  // below are connected to them.
  DrawGrid1->setHorizontalHeader(new TTableHeaderView(DrawGrid1));
  DrawGrid1->setVerticalHeader(new TRecordMarkHeaderView(DrawGrid1));
  DrawGrid1->setModel(model_);
  DrawGrid1->setItemDelegate(new TTableCellDelegate(DrawGrid1));
  DrawGrid1->setTextElideMode(Qt::ElideNone);
  DrawGrid1->verticalHeader()->setDefaultSectionSize(19);
  DrawGrid1->verticalHeader()->setMinimumWidth(TRecordMarkHeaderView::kFixedColumnWidth);
  DrawGrid1->verticalHeader()->setSectionsMovable(true);
  DrawGrid1->horizontalHeader()->setSectionsMovable(true);
  DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DrawGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
  DrawGrid1->hide();
  // The caption and the grid share one layout cell; UpdateGrid shows one and hides the other.
  noneLayout->addWidget(P_NoneCaption, 0, 0);
  noneLayout->addWidget(DrawGrid1, 0, 0);

  InfoPanel = FrameWidget<QWidget>(this, "InfoPanel");
  InfoPanel->setFixedHeight(124);
  L_Remark = FrameLabel(InfoPanel, "L_Remark", QStringLiteral("Комментарий:"), 8, 5);
  SpeedButton1 = FrameWidget<QToolButton>(InfoPanel, "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("×"));
  SpeedButton1->setGeometry(492, 5, 19, 19);
  Memo1 = FrameWidget<QPlainTextEdit>(InfoPanel, "Memo1");
  Memo1->setGeometry(8, 26, 497, 54);
  MsgLabel1 = FrameLabel(InfoPanel, "MsgLabel1", QString(), 8, 84, 497);
  MsgLabel2 = FrameLabel(InfoPanel, "MsgLabel2", QString(), 8, 104, 497);
  BottomLineBevel = FrameWidget<QFrame>(InfoPanel, "BottomLineBevel");
  BottomLineBevel->setFrameShape(QFrame::HLine);
  BottomLineBevel->hide();
  InfoPanel->hide();
  // The panel's children sit at fixed coordinates with no layout, so eventFilter has to follow the
  // panel's width.
  InfoPanel->installEventFilter(this);

  layout->addWidget(ColParamsPanel);
  layout->addWidget(P_None, 1);
  layout->addWidget(InfoPanel);

  OpenDialog1 = new TFileDialogSettings(this, "OpenDialog1", false, kTableFilter, QStringLiteral("mit"));
  SaveDialog1 = new TFileDialogSettings(this, "SaveDialog1", true, OpenDialog1->Filter, QStringLiteral("mit"));
  OpenDialog2 = new TFileDialogSettings(this, "OpenDialog2", false, kCsvFilter, QStringLiteral("csv"));
  SaveDialog2 = new TFileDialogSettings(this, "SaveDialog2", true, OpenDialog2->Filter, QStringLiteral("csv"));

  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Edit2, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(DrawGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { DrawGrid1Click(); });
  // The source holds the column order, so the header's own move is undone and the source is
  // changed instead; otherwise the move would count twice. Dragging the first column to third
  // place reports 0 and 2: moveSection(2, 0) puts it back, and DrawGrid1ColumnMoved(1, 3) moves it
  // in the source. The flag is needed because moveSection emits sectionMoved again.
  connect(DrawGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    if (restoringHeaders_) return;
    restoringHeaders_ = true;
    DrawGrid1->horizontalHeader()->moveSection(to, from);
    restoringHeaders_ = false;
    DrawGrid1ColumnMoved(from + 1, to + 1);
  });
  // Rows work like the columns above: the header returns to its natural order and the record moves
  // in the source.
  connect(DrawGrid1->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    if (restoringHeaders_) return;
    restoringHeaders_ = true;
    DrawGrid1->verticalHeader()->moveSection(to, from);
    restoringHeaders_ = false;
    DrawGrid1RowMoved(from + 1, to + 1);
  });
  // Widths set by UpdateGrid also arrive here. Without the flag, the first one restored would make
  // DrawGrid1MouseUp save the still unrestored widths of the columns after it over their stored
  // values.
  connect(DrawGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (!restoringHeaders_) DrawGrid1MouseUp();
  });
  connect(DrawGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // The view has closed the editor already (it connected first).
            if (hint == QAbstractItemDelegate::SubmitModelCache) MoveToNextCell();
          });
  // A changed cell makes the generated table out of date.
  model_->CellEdited = [this] { SetModified(true); };

  UpdateGrid(true);
  Updating = false;
}

TTableEditFrame::~TTableEditFrame() = default;

// Only stores the pointers; nothing is redrawn, and the three objects must outlive their use by
// the frame. The table and the defect map may be null, which CreateTable checks for.
void TTableEditFrame::SetData(TMultiTableSource* source, TMultiTable* table, TMultiTable* defectMap) {
  Document.Source = source;
  Document.Table = table;
  Document.DefectMap = defectMap;
}

// Asks for the grid's own hidden flag rather than isVisible, so the answer does not depend on
// whether the window is on screen yet.
bool TTableEditFrame::GridVisible() const { return !DrawGrid1->isHidden(); }

int TTableEditFrame::CurrentRow() const {
  const QModelIndex index = DrawGrid1->currentIndex();
  return index.isValid() ? index.row() + 1 : 0;
}

int TTableEditFrame::CurrentCol() const {
  const QModelIndex index = DrawGrid1->currentIndex();
  return index.isValid() ? index.column() + 1 : 0;
}

// Numbers below 1 are ignored, so callers can pass on a missing position, such as a failed move's
// -1 plus 1. Changing the current cell also runs DrawGrid1Click through the selection model's
// signal.
void TTableEditFrame::GoTo(int row, int col) {
  if (row < 1 || col < 1) return;
  DrawGrid1->setCurrentIndex(model_->index(row - 1, col - 1));
}

// Brings the view in line with the source after any change to it. The grid is shown only when
// there is at least one record and one column. The current cell is noted before Rebuild so that
// its position can be restored afterwards.
void TTableEditFrame::UpdateGrid(bool refreshColumnPanel) {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  const int r = source->RecordCount();
  const int columns = source->ArgumentCount() + source->ValueCount();
  const QModelIndex current = DrawGrid1->currentIndex();
  model_->Rebuild();
  if (r >= 1 && columns >= 1) {
    restoringHeaders_ = true;
    // Columns with no stored width keep the one the view gives them.
    for (int i = 0; i < columns; ++i)
      if (const TMultiTableColumn* column = source->GetColumn(i); column && column->Width > 0)
        DrawGrid1->setColumnWidth(i, column->Width);
    restoringHeaders_ = false;
    if (DrawGrid1->isHidden()) {
      DrawGrid1->show();
      P_NoneCaption->hide();
    }
    // The old position is clamped to the new size: after deleting the last of 5 records, row index
    // 4 becomes 3. With no earlier position the first cell is taken.
    if (current.isValid())
      DrawGrid1->setCurrentIndex(model_->index(qMin(current.row(), r - 1), qMin(current.column(), columns - 1)));
    else
      DrawGrid1->setCurrentIndex(model_->index(0, 0));
  } else if (!DrawGrid1->isHidden()) {
    DrawGrid1->hide();
    P_NoneCaption->show();
  }
  UpdateColParamsPanel();
  DrawGrid1->viewport()->update();
  if (refreshColumnPanel) DrawGrid1Click();
}

// Loads the current column's name and decimals into the column panel. With no current column the
// index is -1, and if the source returns no column the panel keeps its contents.
void TTableEditFrame::DrawGrid1Click() {
  const TMultiTableSource* source = Document.Source;
  const TMultiTableColumn* column = source ? source->GetColumn(CurrentCol() - 1) : nullptr;
  if (!column) return;
  // Without this guard setText would run Edit1Change while Edit2 still shows the previous column's
  // decimals, and that value would be written into the new column. The earlier state is put back
  // rather than cleared, so a call made while Updating is already set does not end it early.
  const bool was = Updating;
  Updating = true;
  Edit1->setText(Utf8StrToUnicode(column->Name));
  Edit2->setValue(column->Decimals);
  Updating = was;
}

// Serves both the name and the decimals edit, so it reads both widgets whichever one changed. The
// comparison must precede the assignments, or no difference would be left to report to
// SetModified.
void TTableEditFrame::Edit1Change() {
  TMultiTableSource* source = Document.Source;
  TMultiTableColumn* column = source ? source->GetColumn(CurrentCol() - 1) : nullptr;
  if (!column || Updating) return;
  const std::string name = UnicodeStrToUtf8(Edit1->text());
  if (name != column->Name || Edit2->value() != column->Decimals) SetModified(true);
  column->Name = name;
  column->Decimals = Edit2->value();
  UpdateGrid(false);
}

void TTableEditFrame::UpDown1Click() { Edit1Change(); }

// The remark does not affect the generated table, so the document is modified without the table
// becoming out of date.
void TTableEditFrame::Memo1Change() {
  if (!Updating) SetModified(false);
}

// The menu item's check mark is the panel's stored state, so closing the panel clears the mark and
// lets UpdateInfoPanel hide it.
void TTableEditFrame::SpeedButton1Click() {
  if (InfoItem) InfoItem->setChecked(false);
  UpdateInfoPanel();
}

// Copies every column's width, not just the dragged one, into the source, from which UpdateGrid
// restores them.
void TTableEditFrame::DrawGrid1MouseUp() {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  for (int c = 0; c < model_->columnCount(); ++c)
    if (TMultiTableColumn* column = source->GetColumn(c)) column->Width = DrawGrid1->columnWidth(c);
}

// UpdateGrid hides a grid without columns, so the first record in an empty source also brings an
// argument column x and a value column y.
void TTableEditFrame::AddRecord() {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  source->AddRecord();
  SetModified(true);
  if (source->ArgumentCount() == 0) source->AddArgumentColumn(QStringLiteral("x"), 1);
  if (source->ValueCount() == 0) source->AddValueColumn(QStringLiteral("y"), 1);
  UpdateGrid(true);
  GoTo(source->RecordCount(), 1);
  DrawGrid1->setFocus();
}

// Only the first argument column is named x; later ones are passed an empty name. A missing value
// column or record is added too, so that the grid can appear.
void TTableEditFrame::AddArgumentColumn() {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  source->AddArgumentColumn(source->ArgumentCount() == 0 ? QStringLiteral("x") : QString(), 1);
  SetModified(true);
  if (source->ValueCount() == 0) source->AddValueColumn(QStringLiteral("y"), 1);
  if (source->RecordCount() == 0) source->AddRecord();
  UpdateGrid(true);
  // Arguments come before values in the grid, so the argument count is the number of the last
  // argument column.
  GoTo(qMax(CurrentRow(), 1), source->ArgumentCount());
  DrawGrid1->setFocus();
}

void TTableEditFrame::AddValueColumn() {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  source->AddValueColumn(source->ValueCount() == 0 ? QStringLiteral("y") : QString(), 1);
  SetModified(true);
  if (source->ArgumentCount() == 0) source->AddArgumentColumn(QStringLiteral("x"), 1);
  if (source->RecordCount() == 0) source->AddRecord();
  UpdateGrid(true);
  GoTo(qMax(CurrentRow(), 1), source->ArgumentCount() + source->ValueCount());
  DrawGrid1->setFocus();
}

// Does nothing without a current record. UpdateGrid then keeps the cursor at the same row number,
// or at the new last row.
void TTableEditFrame::DeleteRecord() {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  const int r = CurrentRow() - 1;
  if (r < 0 || r >= source->RecordCount()) return;
  DrawGrid1->closePersistentEditor(DrawGrid1->currentIndex());
  source->Records.Delete(r);
  SetModified(true);
  UpdateGrid(true);
}

void TTableEditFrame::DeleteColumn() {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  source->DeleteColumn(CurrentCol() - 1);
  SetModified(true);
  UpdateGrid(true);
}

// Takes positions counted from 1 and goes to where the source says the record landed. If landed
// stays -1, GoTo receives row 0 and leaves the cursor alone. Record order does not make the table
// out of date, unlike column order below.
void TTableEditFrame::DrawGrid1RowMoved(int from, int to) {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  int landed = -1;
  source->Records.Move(from - 1, to - 1, &landed);
  SetModified(false);
  UpdateGrid(true);
  GoTo(landed + 1, qMax(CurrentCol(), 1));
}

void TTableEditFrame::DrawGrid1ColumnMoved(int from, int to) {
  TMultiTableSource* source = Document.Source;
  if (!source) return;
  int landed = -1;
  source->MoveColumn(from - 1, to - 1, &landed);
  SetModified(true);
  UpdateGrid(true);
  GoTo(qMax(CurrentRow(), 1), landed + 1);
}

// Reordering records leaves the generated table current, hence false. The cursor goes to the first
// row but keeps its column.
void TTableEditFrame::SortByArguments() {
  TMultiTableSource* source = Document.Source;
  if (!source || !GridVisible()) return;
  source->Records.SortByArguments(source->ArgumentCount());
  SetModified(false);
  UpdateGrid(true);
  GoTo(1, qMax(CurrentCol(), 1));
}

void TTableEditFrame::ToggleColParams() {
  if (!ColParamsItem) return;
  ColParamsItem->setChecked(!ColParamsItem->isChecked());
  UpdateColParamsPanel();
}

void TTableEditFrame::ToggleInfo() {
  if (!InfoItem) return;
  InfoItem->setChecked(!InfoItem->isChecked());
  UpdateInfoPanel();
}

// The panel needs both a visible grid and a checked item; until ColParamsItem is assigned it stays
// hidden.
void TTableEditFrame::UpdateColParamsPanel() {
  ColParamsPanel->setVisible(GridVisible() && ColParamsItem && ColParamsItem->isChecked());
}

void TTableEditFrame::UpdateInfoPanel() {
  InfoPanel->setVisible(GridVisible() && InfoItem && InfoItem->isChecked());
}

// Goes right, then to the start of the next row: with 3 columns, row 2 column 3 leads to row 3
// column 1. In the last cell the cursor stays.
void TTableEditFrame::MoveToNextCell() {
  const int rows = model_->rowCount();
  const int columns = model_->columnCount();
  const int row = CurrentRow();
  const int col = CurrentCol();
  if (row < 1 || col < 1) return;
  if (col < columns)
    GoTo(row, col + 1);
  else if (row < rows)
    GoTo(row + 1, 1);
}

void TTableEditFrame::SetModified(bool tableOutOfDate) {
  Document.SetModified(tableOutOfDate);
  if (tableOutOfDate) UpdateInfoPanel();
}

// When TableInfoLines returns false, both labels keep their earlier text.
void TTableEditFrame::ShowTableInfo(int32_t status) {
  QString line1, line2;
  if (TableInfoLines(Document.Source, Document.Table, Document.TableOutOfDate, status, lastTableError_, &line1,
                     &line2)) {
    MsgLabel1->setText(line1);
    MsgLabel2->setText(line2);
  }
}

// Looks for a record with a missing argument or value and puts the cursor on the empty cell. With
// ask false it wraps round to the top without a question and shows no message if nothing is found.
void TTableEditFrame::FindEmptyArg(bool fromStart, bool ask) {
  const TMultiTableSource* source = Document.Source;
  if (!source) return;
  const QString caption = FrameText(ftSearchMBoxCaption);
  // CurrentRow counts from 1 and the source from 0, so the same number means the record after the
  // current one: from row 3 the search starts at index 3, the fourth record.
  int start = fromStart ? 0 : CurrentRow();
  for (;;) {
    int arg = -1, value = -1;
    const int found = source->FindPartlyEmptyRecord(start, &arg, &value);
    if (found >= 0) {
      // An empty argument takes precedence; a value is offset by the arguments before it, so with
      // 2 arguments value 0 is in column 3.
      GoTo(found + 1, arg >= 0 ? arg + 1 : source->ArgumentCount() + value + 1);
      return;
    }
    // A search that began at the top has covered all records, so the loop ends after at most two
    // passes.
    if (start == 0) {
      if (ask) ShowMessageBox(FrameText(ftNoEmptyArgsFound), &caption, 64);
      return;
    }
    if (ask && ShowMessageBox(FrameText(ftContinueSearchEmptyArgs), &caption, 33) != 1) return;
    start = 0;
  }
}

// Searches for marked records in the same way as FindEmptyArg, starting after the current row and
// wrapping once. It returns true when the cursor was placed on one.
bool TTableEditFrame::FindNextMarked(bool fromStart, bool ask) {
  const TMultiTableSource* source = Document.Source;
  if (!source) return false;
  const QString caption = FrameText(ftSearchMBoxCaption);
  int start = fromStart ? 0 : CurrentRow();
  for (;;) {
    for (int r = start; r < source->RecordCount(); ++r) {
      if (source->IsRecordMarked(r)) {
        GoTo(r + 1, 1);
        return true;
      }
    }
    if (start == 0) {
      if (ask) ShowMessageBox(FrameText(ftNoMarkedFound), &caption, 64);
      return false;
    }
    if (ask && ShowMessageBox(FrameText(ftContinueSearchMarked), &caption, 33) != 1) return false;
    start = 0;
  }
}

bool TTableEditFrame::MarkEqualArgs(bool ask) {
  bool cancelled = false;
  const bool found = RunEqualArgsSearch(Document, DrawGrid1->viewport(), cancelled);
  // The grid and the record marks are refreshed before the result is examined, so a cancelled
  // search is redrawn as well.
  UpdateGrid(true);
  DrawGrid1->verticalHeader()->viewport()->update();
  if (cancelled) return false;
  if (found) return FindNextMarked(true, false);
  if (ask) {
    const QString caption = FrameText(ftSearchMBoxCaption);
    ShowMessageBox(FrameText(ftNoEqualArgsFound), &caption, 64);
  }
  return false;
}

// Returns true only for code 0. If RunTableCreation returns false, the code is not evaluated and
// the table's state is left as it stands here.
bool TTableEditFrame::CreateTable(const TMultiTableCreateSettings* settings) {
  if (!Document.Source || !Document.Table) return false;
  UpdateInfoPanel();
  int32_t code = 7, restored = 0;
  if (!RunTableCreation(Document, DrawGrid1->viewport(), settings, code, restored)) {
    UpdateInfoPanel();
    return false;
  }
  if (code == 0) {
    Document.TableOutOfDate = false;
    // Codes 1 and 3 lead the user to the first incomplete record, and code 2 marks equal
    // arguments; the searches run without messages because the information panel reports the
    // outcome.
    Document.DefectMapValid = Document.DefectMap && Document.DefectMap->HoldsData();
  } else if (code == 1 || code == 3) {
    FindEmptyArg(true, false);
  } else if (code == 2) {
    MarkEqualArgs(false);
    FindNextMarked(true, false);
  }
  if (code != 0) {
    // The error is saved before the table is cleared, because ShowTableInfo passes it on for the
    // panel's text afterwards.
    lastTableError_ = Document.Table->LastError;
    Document.Table->Clear();
    if (Document.DefectMap) Document.DefectMap->Clear();
    Document.TableOutOfDate = true;
    Document.DefectMapValid = false;
  }
  SpeedButton1->show();
  ShowTableInfo(code);
  // The outcome is told in the information panel: it opens to show it.
  if (InfoItem && !InfoItem->isChecked()) InfoItem->setChecked(true);
  UpdateInfoPanel();
  DrawGrid1->viewport()->update();
  DrawGrid1->verticalHeader()->viewport()->update();
  return code == 0;
}

bool TTableEditFrame::ChooseOpenFile(bool csv, const QString& folder, const QString& name, QString* path) {
  return (csv ? OpenDialog2 : OpenDialog1)->Execute(window(), folder, name, path);
}

bool TTableEditFrame::ChooseSaveFile(const QString& folder, const QString& name, QString* path) {
  return SaveDialog1->Execute(window(), folder, name, path);
}

bool TTableEditFrame::AskCsvColumns(int32_t n, int32_t& a, int32_t& v, bool& header) {
  return lexigrid::AskCsvColumns(n, a, v, header);
}

QString TTableEditFrame::RemarkText() const { return Memo1->toPlainText(); }

// Setting the text emits textChanged; the guard keeps Memo1Change from marking the document as
// modified by its own loading.
void TTableEditFrame::SetRemarkText(const QString& text) {
  const bool was = Updating;
  Updating = true;
  Memo1->setPlainText(text);
  Updating = was;
}

void TTableEditFrame::DocumentReplaced() {
  UpdateColParamsPanel();
  UpdateGrid(true);
  if (GridVisible()) GoTo(1, 1);
}

void TTableEditFrame::TableStateChanged(int32_t status) {
  ShowTableInfo(status);
  UpdateInfoPanel();
}

// Qt stacks override cursors, so each call with true needs a matching call with false.
void TTableEditFrame::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Keeps the close button at the panel's right edge and stretches the memo to the same edge. For a
// panel 600 wide and a button 19 wide, the button moves to 581 and the memo, starting at 8,
// becomes 592 wide. The button must move first, since the memo's width is computed from it.
bool TTableEditFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == InfoPanel && event->type() == QEvent::Resize) {
    SpeedButton1->move(InfoPanel->width() - SpeedButton1->width(), SpeedButton1->y());
    Memo1->resize(SpeedButton1->x() + SpeedButton1->width() - Memo1->x(), Memo1->height());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lexigrid
