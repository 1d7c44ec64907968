/*
 * Shows a polygon or polyline in the dialog's controls and writes the edited state back to the
 * item in Button2Click, so closing with Cancel leaves the item unwritten. The point grid is the
 * working copy: p points take p + 2 rows, with titles in row 0, points in rows 1 to p and an empty
 * row last. The grid handlers move texts between cells and then restore that shape. UpdateControls
 * derives the enabled states from the closed and fill boxes, while UpdateGridButtons does so from
 * the current row and row count. settingCells_ separates the code's own cell writes from the
 * user's typing.
 */
#include "pictures/ui/polygon_prop.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/double_text.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_poly.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

namespace {

QPushButton* PolygonGridButton(QWidget* parent, const char* name, const char* text,
                               const char* hint) {
  auto* button = Named(new QPushButton(QString::fromUtf8(text), parent), name);
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

}  // namespace

TPolygonProp::TPolygonProp(QWidget* owner, TBlock* varSource, TGraphPoly* item)
    : TItemPropDialog(owner, varSource, "PolygonProp", "Многоугольник", "m_GraphPolyProp"),
      Item(item) {
  PageControl1 = MakePages();
  Tab_Appearance = AddPage(PageControl1, "Tab_Appearance", "Внешний вид");
  Tab_Points = AddPage(PageControl1, "Tab_Points", "Координаты");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  LineFill = std::make_unique<TLineFillGroup>(this, Tab_Appearance, "ComboBox2", "Edit5");
  CB_Closed = Named(new QCheckBox(QStringLiteral("Замкнутый"), Tab_Appearance), "CB_Closed");
  auto* appearance = new QGridLayout(Tab_Appearance);
  appearance->addWidget(LineFill->GB_Frame, 0, 0, 2, 1);
  appearance->addWidget(LineFill->GB_Fill, 0, 1);
  appearance->addWidget(CB_Closed, 1, 1);

  auto* coords = Named(new QGroupBox(QStringLiteral(" Координаты точек "), Tab_Points),
                       "GB_PointCoords");
  StringGrid1 = Named(new QTableWidget(2, 3, coords), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  // The narrow row header is the handle by which rows are dragged.
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->verticalHeader()->setFixedWidth(8);
  StringGrid1->verticalHeader()->setSectionsMovable(true);
  StringGrid1->installEventFilter(this);
  // The grid's width is known only once its page is laid out.
  StringGrid1->viewport()->installEventFilter(this);
  B_Up = PolygonGridButton(coords, "B_Up", "↑", "Поменять местами с предыдущей");
  B_Down = PolygonGridButton(coords, "B_Down", "↓", "Поменять местами со следующей");
  B_Add = PolygonGridButton(coords, "B_Add", "+", "Добавить точку");
  B_Del = PolygonGridButton(coords, "B_Del", "−", "Удалить точку");
  Image1 = Named(new QLabel(QStringLiteral("⎘"), coords), "Image1");
  Image1->installEventFilter(this);
  Timer1 = Named(new QTimer(this), "Timer1");
  // UpdateGridButtons also runs twice a second. This catches changes that do not call it
  // themselves, such as the row CellEdited appends while the current cell stays where it is.
  Timer1->setInterval(500);
  auto* coordsLayout = new QGridLayout(coords);
  coordsLayout->addWidget(StringGrid1, 0, 0, 6, 1);
  coordsLayout->addWidget(B_Up, 0, 1);
  coordsLayout->addWidget(B_Down, 1, 1);
  coordsLayout->addWidget(B_Add, 2, 1);
  coordsLayout->addWidget(B_Del, 3, 1);
  coordsLayout->addWidget(Image1, 4, 1);
  (new QVBoxLayout(Tab_Points))->addWidget(coords);

  FillLink = std::make_unique<TFillColorLinkGroup>(this, Tab_Links, "ComboBox6", "ComboBox7");
  // This dialog names the group's alternative colour and "?" buttons its own way.
  FillLink->BitBtn3->setObjectName(QStringLiteral("BitBtn7"));
  FillLink->SpeedButton3->setObjectName(QStringLiteral("SpeedButton1"));
  FillLink->SpeedButton4->setObjectName(QStringLiteral("SpeedButton2"));
  FillLink->SpeedButton5->setObjectName(QStringLiteral("SpeedButton3"));
  // The alternative colour button has a label of its own here, in the
  // free cell before it.
  L_AltColor = new QLabel(FillLink->GB_FillColorLink);
  L_AltColor->setObjectName(QStringLiteral("L_AltColor"));
  L_AltColor->setBuddy(FillLink->BitBtn3);
  if (auto* grid = qobject_cast<QGridLayout*>(FillLink->GB_FillColorLink->layout()))
    grid->addWidget(L_AltColor, 1, 1);
  auto* mouseLabel = MouseIdLabel(Tab_Links);
  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(FillLink->GB_FillColorLink, 0, 0, 1, 2);
  links->addWidget(mouseLabel, 1, 0);
  links->addWidget(E_MouseConst, 1, 1);

  LayOutWithButtons(PageControl1);

  LineFill->SetOnChange([](void* self) { static_cast<TPolygonProp*>(self)->UpdateControls(); },
                        this);
  connect(CB_Closed, &QCheckBox::clicked, this, [this] { UpdateControls(); });
  connect(FillLink->ConditionCombo, &QComboBox::editTextChanged, this,
          [this] { UpdateControls(); });
  connect(FillLink->CB_AltColorCondition, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateControls(); });
  connect(StringGrid1, &QTableWidget::cellChanged, this,
          [this](int row, int column) { CellEdited(row, column); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { UpdateGridButtons(); });
  // Column 0 holds only the row number, so a press there goes on to the X cell of the same row.
  connect(StringGrid1, &QTableWidget::cellPressed, this, [this](int row, int column) {
    if (column == 0 && row > 0) StringGrid1->setCurrentCell(row, 1);
  });
  connect(StringGrid1->verticalHeader(), &QHeaderView::sectionMoved, this,
          [this](int, int from, int to) {
            // The grid's rows keep their order; the cells move instead.
            QHeaderView* header = StringGrid1->verticalHeader();
            // Moving the section back would emit sectionMoved again and re-enter this handler, so
            // the header is silenced. With the header always restored, visual positions equal grid
            // rows, and `from` and `to` can be used as row numbers.
            const QSignalBlocker quiet(header);
            header->moveSection(to, from);
            StringGrid1RowMoved(from, to);
          });
  connect(B_Up, &QPushButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Del, &QPushButton::clicked, this, [this] { B_DelClick(); });
  connect(Timer1, &QTimer::timeout, this, [this] { UpdateGridButtons(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);

  PageControl1->setCurrentWidget(Tab_Appearance);
  CB_Closed->setChecked(!item->IsPolyline);
  LineFill->Show(item->Pen, item->Brush);
  FillLink->Show(item->ColorBinding.get());
  E_MouseConst->setText(QString::number(item->ObjectId));
  // Keeps CellEdited from taking the filling for typing, which would append rows. Three points
  // give 5 rows: titles, points in 1 to 3 and the empty row 4.
  settingCells_ = true;
  StringGrid1->setRowCount(item->Count() + 2);
  SetCell(0, 0, QString());
  SetCell(0, 1, QStringLiteral("  X"));
  SetCell(0, 2, QStringLiteral("  Y"));
  for (int i = 0; i < item->Count(); ++i) {
    SetCell(i + 1, 0, RowLabel(i + 1));
    SetCell(i + 1, 1, QString::number(item->Points[size_t(i)].x));
    SetCell(i + 1, 2, QString::number(item->Points[size_t(i)].y));
  }
  for (int column : {0, 1, 2}) SetCell(item->Count() + 1, column, QString());
  settingCells_ = false;
  // Row 1 exists even for an item without points, where it is the empty row.
  StringGrid1->setCurrentCell(1, 1);
  UpdateControls();
  UpdateGridButtons();
  Timer1->start();
}

QString TPolygonProp::RowLabel(int number) { return QStringLiteral(" ") + QString::number(number); }

// Rows added by setRowCount have no cell objects yet; a missing cell reads as an empty text.
QString TPolygonProp::Cell(int row, int column) const {
  const QTableWidgetItem* cell = StringGrid1->item(row, column);
  return cell ? cell->text() : QString();
}

void TPolygonProp::SetCell(int row, int column, const QString& text) {
  // The earlier value is restored at the end rather than false, so a call inside a bulk fill does
  // not end the fill's protection.
  const bool was = settingCells_;
  settingCells_ = true;
  QTableWidgetItem* cell = StringGrid1->item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    StringGrid1->setItem(row, column, cell);
  }
  cell->setText(text);
  // Titles and numbers lose the editable and selectable flags. Changing flags also reports a cell
  // change, so this has to happen before settingCells_ is restored.
  if (row == 0 || column == 0) cell->setFlags(Qt::ItemIsEnabled);
  settingCells_ = was;
}

// Reacts to typing only. Text in the empty last row turns it into a point: with 5 rows, an edit in
// row 4 makes 6 rows, labels row 4 and leaves row 5 empty. Clearing a cell there adds nothing.
void TPolygonProp::CellEdited(int row, int column) {
  if (settingCells_ || column == 0) return;
  const int last = StringGrid1->rowCount() - 1;
  if (row == last && !Cell(row, column).isEmpty()) {
    StringGrid1->setRowCount(last + 2);
    SetCell(row, 0, RowLabel(row));
    for (int c : {0, 1, 2}) SetCell(last + 1, c, QString());
  }
}

// A closed figure must show at least its outline or its fill, so the outline is switched on when
// both are off. An open one is outline only. Its fill box is cleared, not just disabled, so
// closing the figure again does not bring the fill back.
void TPolygonProp::UpdateControls() {
  const bool closed = CB_Closed->isChecked();
  if (closed) {
    LineFill->CB_Frame->setEnabled(true);
    LineFill->CB_Fill->setEnabled(true);
    if (!LineFill->CB_Frame->isChecked() && !LineFill->CB_Fill->isChecked())
      LineFill->CB_Frame->setChecked(true);
  } else {
    LineFill->CB_Frame->setChecked(true);
    LineFill->CB_Frame->setEnabled(false);
    LineFill->CB_Fill->setChecked(false);
    LineFill->CB_Fill->setEnabled(false);
  }
  LineFill->UpdateEnabling();
  // Read after the forced changes above. The colour button is set after the group's own
  // UpdateEnabling, so that this dialog's rule has the last word.
  const bool filled = closed && LineFill->CB_Fill->isChecked();
  LineFill->BitBtn2->setEnabled(filled);
  FillLink->UpdateEnabling(filled);
  L_AltColor->setEnabled(filled);
}

// With 5 rows (3 points), rows 2 and 3 can move up and rows 1 and 2 down; the empty row 4 can do
// neither. Deleting needs 6 rows, that is 4 points, so that at least 3 remain.
void TPolygonProp::UpdateGridButtons() {
  const int r = StringGrid1->currentRow();
  const int n = StringGrid1->rowCount();
  B_Up->setEnabled(1 < r && r < n - 1);
  B_Down->setEnabled(r < n - 2);
  B_Del->setEnabled(n >= 6 && r != n - 1);
  // 102 rows mean 100 points, the first count whose labels need three digits and the wider column.
  const int first = n < 102 ? 25 : 30;
  StringGrid1->setColumnWidth(0, first);
  // The header may keep the column wider than asked (its least section).
  const int rest = (StringGrid1->viewport()->width() - StringGrid1->columnWidth(0) - 4) / 2;
  StringGrid1->setColumnWidth(1, std::max(rest, 40));
  StringGrid1->setColumnWidth(2, std::max(rest, 40));
}

// Swaps only X and Y. The numbers in column 0 belong to the row's place, so they stay correct
// without renumbering.
void TPolygonProp::SwapRows(int a, int b) {
  const int last = StringGrid1->rowCount() - 1;
  if (a < 0 || b < 0 || a > last || b > last) return;
  for (int column : {1, 2}) {
    const QString text = Cell(a, column);
    SetCell(a, column, Cell(b, column));
    SetCell(b, column, text);
  }
}

// Numbers each row between the titles and the last one, whose label is cleared because it holds no
// point.
void TPolygonProp::RenumberRows() {
  const int n = StringGrid1->rowCount();
  for (int row = 1; row <= n - 2; ++row) SetCell(row, 0, RowLabel(row));
  SetCell(n - 1, 0, QString());
}

void TPolygonProp::B_UpClick() {
  const int r = StringGrid1->currentRow();
  if (r < 2) return;
  SwapRows(r, r - 1);
  // The current cell follows the moved point, so repeated clicks carry the same point further.
  // Column 1 is the least, as column 0 has no coordinate.
  StringGrid1->setCurrentCell(r - 1, std::max(1, StringGrid1->currentColumn()));
  UpdateGridButtons();
}

void TPolygonProp::B_DownClick() {
  const int r = StringGrid1->currentRow();
  // Stops at the last point too: moving it down would swap it with the empty row and leave a gap
  // before it.
  if (r >= StringGrid1->rowCount() - 2) return;
  SwapRows(r, r + 1);
  StringGrid1->setCurrentCell(r + 1, std::max(1, StringGrid1->currentColumn()));
  UpdateGridButtons();
}

// Inserts an empty point before the current row, or at row 1 when there is no current row or it is
// the title row.
void TPolygonProp::B_AddClick() {
  const int r = std::max(1, StringGrid1->currentRow());
  const int n = StringGrid1->rowCount();
  StringGrid1->setRowCount(n + 1);
  for (int c : {1, 2}) SetCell(n, c, QString());
  // Runs from the bottom up so that each row is copied before it is overwritten. With 5 rows and
  // row 2 current, rows 4, 3 and 2 go to 5, 4 and 3; then row 2 is cleared and row 4 gets its
  // number.
  for (int row = n - 1; row >= r; --row) {
    SetCell(row + 1, 1, Cell(row, 1));
    SetCell(row + 1, 2, Cell(row, 2));
  }
  SetCell(r, 1, QString());
  SetCell(r, 2, QString());
  SetCell(n - 1, 0, RowLabel(n - 1));
  SetCell(n, 0, QString());
  StringGrid1->setCurrentCell(r, 1);
  StringGrid1->setFocus();
  UpdateGridButtons();
}

void TPolygonProp::B_DelClick() {
  const int r = StringGrid1->currentRow();
  const int n = StringGrid1->rowCount();
  // Holds the same limits as the button's enabled state: at least 4 points, and neither the titles
  // nor the empty row.
  if (n < 6 || r < 1 || r == n - 1) return;
  // Runs from the top down, pulling each following row up. With 6 rows and row 2 deleted, rows 3
  // to 5 go to 2 to 4; the spare row 5 is cut off, and row 4, now empty, loses its number.
  for (int row = r; row < n - 1; ++row) {
    SetCell(row, 1, Cell(row + 1, 1));
    SetCell(row, 2, Cell(row + 1, 2));
  }
  StringGrid1->setRowCount(n - 1);
  SetCell(n - 2, 0, QString());
  UpdateGridButtons();
}

void TPolygonProp::StringGrid1RowMoved(int from, int to) {
  const int n = StringGrid1->rowCount();
  // The title row neither moves nor gives up its place.
  if (from < 1 || to < 1 || from >= n || to >= n || from == to) return;
  const QString x = Cell(from, 1);
  const QString y = Cell(from, 2);
  const int step = from < to ? 1 : -1;
  // Each row on the way takes its neighbour's point, then the saved point lands on `to`. Moving 1
  // to 3 shifts 2 to 1 and 3 to 2, and the old row 1 becomes row 3.
  for (int row = from; row != to; row += step) {
    SetCell(row, 1, Cell(row + step, 1));
    SetCell(row, 2, Cell(row + step, 2));
  }
  SetCell(to, 1, x);
  SetCell(to, 2, y);
  if (to == n - 1) {
    // Onto the last place: the empty row goes back to the end.
    SwapRows(n - 1, n - 2);
    StringGrid1->setCurrentCell(n - 2, 1);
  } else if (from == n - 1) {
    // The empty row moved up: a new empty row ends the grid.
    StringGrid1->setRowCount(n + 1);
    for (int column : {0, 1, 2}) SetCell(n, column, QString());
  }
  RenumberRows();
  UpdateGridButtons();
}

// Replaces all points in the grid. "1,2,3,4,5" gives (1, 2) and (3, 4) in 4 rows. The texts go in
// unfiltered, since Button2Click filters them; a text without a pair leaves only the titles and
// the empty row.
void TPolygonProp::PastePoints(const QString& text) {
  const std::vector<std::string> items = CommaTextToStrings(text.toStdString());
  const int count = static_cast<int>(items.size() / 2);
  settingCells_ = true;
  StringGrid1->setRowCount(count + 2);
  for (int i = 0; i < count; ++i) {
    SetCell(i + 1, 0, RowLabel(i + 1));
    SetCell(i + 1, 1, QString::fromStdString(items[size_t(2 * i)]));
    SetCell(i + 1, 2, QString::fromStdString(items[size_t(2 * i + 1)]));
  }
  SetCell(count + 1, 0, QString());
  SetCell(count + 1, 1, QString());
  SetCell(count + 1, 2, QString());
  settingCells_ = false;
  UpdateControls();
  UpdateGridButtons();
}

void TPolygonProp::Image1DblClick() {
  const QString text = QApplication::clipboard()->text();
  // An empty clipboard, or one without text, leaves the grid as it is.
  if (!text.isEmpty()) PastePoints(text);
}

// QLabel has no double-click signal, so Image1 is served here. That click and Enter in the grid
// are consumed; a viewport resize only refreshes the column widths and passes on.
bool TPolygonProp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize) UpdateGridButtons();
  if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
    Image1DblClick();
    return true;
  }
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Button2->click();
      return true;
    }
  }
  return TItemPropDialog::eventFilter(watched, event);
}

void TPolygonProp::Button2Click() {
  if (!Item) return;
  const QString colorName = FillLink->MainCombo->currentText().trimmed();
  const QString conditionName = FillLink->ConditionCombo->currentText().trimmed();
  LineFill->Apply(Item->Pen, Item->Brush);
  Item->IsPolyline = !CB_Closed->isChecked();
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  const int n = StringGrid1->rowCount();
  // Filtering comes first because the loop below tests for an empty X: a text the filter reduces
  // to nothing then counts as no point.
  for (int row = 1; row <= n - 2; ++row)
    for (int column : {1, 2})
      SetCell(row, column, FilterNumericTextW(Cell(row, column), true, false));
  std::vector<TPoint> points;
  points.reserve(size_t(std::max(0, n - 2)));
  for (int row = 1; row <= n - 2; ++row) {
    // Only an empty X drops the row; an empty Y still goes through the conversion.
    if (Cell(row, 1).isEmpty()) continue;
    const TPoint point{DialogTextToInt(Cell(row, 1)), DialogTextToInt(Cell(row, 2))};
    // Compared with the last point kept, so only repeats in sequence go: (0, 0), (0, 0), (5, 5),
    // (0, 0) becomes (0, 0), (5, 5), (0, 0). A last point equal to the first stays.
    if (!points.empty() && points.back() == point) continue;
    points.push_back(point);
  }
  Item->Points = std::move(points);
  // Same condition as in UpdateControls, so the binding is applied as filled exactly when its
  // controls were offered.
  const bool filled = CB_Closed->isChecked() && LineFill->CB_Fill->isChecked();
  ApplyColorBindingChoice(Item->ColorBinding, filled, colorName, conditionName,
                          FillLink->CB_AltColorCondition->currentIndex(),
                          FillLink->Edit8->currentText(), FillLink->AltColor);
}

bool ShowPolygonPropDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TPolygonProp, TGraphPoly>(item, owner);
}
