/*
 * Builds a two-page dialog for a line item, loads the item into the controls and writes them back
 * on OK. The constructor creates and connects the controls, has the form translated and only then
 * copies the values in. Until OK, edits live in the controls and in LineColor; Button2Click then
 * stores them in the item in one pass. The row count of StringGrid1 carries the shape, 3 rows for
 * a straight line and 5 for a curve, and the radio button handlers convert between the two.
 * Signals keep the enabled states and the arrow preview in step with the controls.
 */
#include "pictures/ui/line_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "connections/line_geometry.h"
#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/line_style_codes.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_line.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/dialog_paint_box.h"
#include "foundation/ui/edit_up_down.h"
#include "platform/ui/form_conventions.h"

namespace {

// The text is decoded as UTF-8, which the Cyrillic captions need. The parent owns the label, and
// Named hands the same widget back, so creating and naming fit in one expression.
QLabel* LineDialogLabel(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

}  // namespace

// The item is read here without a check, so it must not be null.
TLineProperties::TLineProperties(QWidget* owner, TBlock* varSource, TGraphLine* item)
    : TItemPropDialog(owner, varSource, "LineProperties", "Линия", "m_GraphLineProp"),
      Item(item) {
  PageControl1 = MakePages();
  Tab_Appearance = AddPage(PageControl1, "Tab_Appearance", "Внешний вид");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  auto* points = Named(new QGroupBox(QStringLiteral(" Координаты точек "), Tab_Appearance),
                       "GB_PointCoordinates");
  RB_Line = Named(new QRadioButton(QStringLiteral("Прямая"), points), "RB_Line");
  RB_Curve = Named(new QRadioButton(QStringLiteral("Кривая"), points), "RB_Curve");
  // Starts with the 3 rows of a straight line; loading a curve raises this to 5 further down.
  StringGrid1 = Named(new QTableWidget(3, 3, points), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->setMinimumWidth(230);
  // The grid's width is known only once the dialog is laid out.
  StringGrid1->viewport()->installEventFilter(this);
  auto* pointsLayout = new QGridLayout(points);
  pointsLayout->addWidget(RB_Line, 0, 0);
  pointsLayout->addWidget(RB_Curve, 0, 1);
  pointsLayout->addWidget(StringGrid1, 1, 0, 1, 2);

  auto* line = Named(new QGroupBox(QStringLiteral(" Линия "), Tab_Appearance), "GB_Line");
  ComboBox1 = MakeLineStyleCombo(line, "ComboBox1");
  Edit5 = Named(new QLineEdit(line), "Edit5");
  UpDown1 = Named(new QSpinBox(line), "UpDown1");
  // A thickness of 0 can be entered, while the two arrow sizes below start at 1.
  UpDown1->setRange(0, 1000);
  CB_Scaled = Named(new QCheckBox(QStringLiteral("Масштаб"), line), "CB_Scaled");
  BitBtn1 = MakeColorButton(line, "BitBtn1", 0);
  auto* lineLayout = new QGridLayout(line);
  lineLayout->addWidget(LineDialogLabel(line, "L_LineStyle", "Тип"), 0, 0);
  lineLayout->addWidget(ComboBox1, 0, 1, 1, 2);
  lineLayout->addWidget(LineDialogLabel(line, "L_Thickness", "Толщина"), 1, 0);
  lineLayout->addWidget(Edit5, 1, 1);
  lineLayout->addWidget(UpDown1, 1, 2);
  lineLayout->addWidget(CB_Scaled, 2, 0, 1, 3);
  lineLayout->addWidget(LineDialogLabel(line, "L_LineColor", "Цвет"), 3, 0);
  lineLayout->addWidget(BitBtn1, 3, 1, 1, 2);

  auto* arrows = Named(new QGroupBox(QStringLiteral(" Стрелки "), Tab_Appearance), "GB_Arrows");
  CB_StartArrow = Named(new QCheckBox(QStringLiteral("В начале"), arrows), "CB_StartArrow");
  CB_EndArrow = Named(new QCheckBox(QStringLiteral("В конце"), arrows), "CB_EndArrow");
  Edit6 = Named(new QLineEdit(arrows), "Edit6");
  UpDown2 = Named(new QSpinBox(arrows), "UpDown2");
  UpDown2->setRange(1, 1000);
  Edit7 = Named(new QLineEdit(arrows), "Edit7");
  UpDown3 = Named(new QSpinBox(arrows), "UpDown3");
  UpDown3->setRange(1, 1000);
  Panel1 = Named(new QFrame(arrows), "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  // The paint box calls back into this dialog, so the preview is drawn from the current state of
  // the controls and an update() is enough to refresh it.
  PaintBox1 = Named(new TDialogPaintBox(Panel1, [this](QPainter& p) { PaintBox1Paint(p); }),
                    "PaintBox1");
  PaintBox1->setMinimumSize(90, 40);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(PaintBox1);
  auto* arrowsLayout = new QGridLayout(arrows);
  arrowsLayout->addWidget(CB_StartArrow, 0, 0, 1, 3);
  arrowsLayout->addWidget(CB_EndArrow, 1, 0, 1, 3);
  arrowsLayout->addWidget(LineDialogLabel(arrows, "L_ArrowLength", "Длина"), 2, 0);
  arrowsLayout->addWidget(Edit6, 2, 1);
  arrowsLayout->addWidget(UpDown2, 2, 2);
  arrowsLayout->addWidget(LineDialogLabel(arrows, "L_ArrowWidth", "Выступ"), 3, 0);
  arrowsLayout->addWidget(Edit7, 3, 1);
  arrowsLayout->addWidget(UpDown3, 3, 2);
  arrowsLayout->addWidget(Panel1, 4, 0, 1, 3);

  auto* appearance = new QGridLayout(Tab_Appearance);
  appearance->addWidget(points, 0, 0, 2, 1);
  appearance->addWidget(line, 0, 1);
  appearance->addWidget(arrows, 1, 1);

  Scale = std::make_unique<TSizeBindingGroups>(this, Tab_Links, "ComboBox2", "ComboBox4",
                                               "Label14", "Label15");
  ColorLink = std::make_unique<TFillColorLinkGroup>(this, Tab_Links, "ComboBox6", "ComboBox7");
  // The fill colour group serves here for the line's own colour, so its object name, title and
  // variable label are replaced before FinishConstruction hands the form to TranslateForm.
  ColorLink->GB_FillColorLink->setObjectName(QStringLiteral("GB_ColorLink"));
  ColorLink->GB_FillColorLink->setTitle(QStringLiteral(" Цвет "));
  ColorLink->L_MainColorVar->setText(QStringLiteral("переменная:"));
  auto* mouseLabel = LineDialogLabel(Tab_Links, "L_MouseId", "Идентификатор элемента:");
  // E_MouseConst is inherited from the base dialog; here it is only moved onto the links page.
  E_MouseConst->setParent(Tab_Links);
  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(Scale->GB_HorzScale, 0, 0);
  links->addWidget(Scale->GB_VertScale, 0, 1);
  links->addWidget(ColorLink->GB_FillColorLink, 1, 0, 1, 2);
  links->addWidget(mouseLabel, 2, 0);
  links->addWidget(E_MouseConst, 2, 1);

  // Has to come before FinishConstruction, which fixes the dialog's size through its layout and
  // skips that step when there is no layout yet.
  LayOutWithButtons(PageControl1);

  // Each edit is paired with its spin box. The preview reads the numbers from the spin boxes,
  // while Button2Click reads them from the edits, so the two must stay in step.
  LinkEditUpDown(Edit5, UpDown1);
  LinkEditUpDown(Edit6, UpDown2);
  LinkEditUpDown(Edit7, UpDown3);
  // The signals are connected before the item's values are loaded, so loading can already run
  // these handlers. The controls, Scale and ColorLink that they use must therefore exist by this
  // point.
  const auto repaint = [this] { PaintBox1->update(); };
  OnExit(Edit5, [this] {
    UpdateEnabling();
    PaintBox1->update();
  });
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    UpdateEnabling();
    PaintBox1->update();
  });
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    UpdateEnabling();
    PaintBox1->update();
  });
  for (QCheckBox* box : {CB_StartArrow, CB_EndArrow})
    connect(box, &QCheckBox::clicked, this, [this] {
      PaintBox1->update();
      UpdateEnabling();
    });
  connect(UpDown2, qOverload<int>(&QSpinBox::valueChanged), this, repaint);
  connect(UpDown3, qOverload<int>(&QSpinBox::valueChanged), this, repaint);
  OnExit(Edit6, [this] { Edit6Exit(); });
  OnExit(Edit7, [this] { Edit7Exit(); });
  // Uses clicked, which setChecked does not emit: checking a button while the item is loaded does
  // not run the conversion of the grid, only a user's click does.
  connect(RB_Line, &QRadioButton::clicked, this, [this] { RB_LineClick(); });
  connect(RB_Curve, &QRadioButton::clicked, this, [this] { RB_CurveClick(); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { StringGrid1Exit(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ChooseColor(BitBtn1, LineColor); });
  // The enabling of the colour group depends on its condition controls, so changes there also go
  // through UpdateEnabling, which ends in ColorLink->UpdateEnabling.
  connect(ColorLink->ConditionCombo, &QComboBox::editTextChanged, this,
          [this] { UpdateEnabling(); });
  connect(ColorLink->CB_AltColorCondition, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateEnabling(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  Scale->CopyCaptions();
  const struct {
    const char* key;
    const char16_t* text;
    const char* after;
  } titles[4] = {{"Row_Begin", u"Начало", "  "},
                 {"Row_1stControl", u"1-я управляющая", "    "},
                 {"Row_2ndControl", u"2-я управляющая", "    "},
                 {"Row_End", u"Конец", "  "}};
  // A title gets one space in front and its own padding behind, so "Начало" becomes " Начало  ".
  // SizeGridColumns measures the padded text, so the spaces also widen the title column.
  for (int i = 0; i < 4; ++i)
    RowTitles[i] = QStringLiteral(" ") +
                   Utf8ToUStr(InterfaceText(holder, QString::fromLatin1(titles[i].key),
                                            kTextOther, titles[i].text)) +
                   QString::fromLatin1(titles[i].after);

  ColorLink->Show(item->ColorBinding.get());
  Scale->Show(item->SizeBinding.get());
  // The stored pen style is turned into a list index here; Button2Click turns the index into a pen
  // style again with LineStyleToPenStyle.
  ComboBox1->setCurrentIndex(LineStyleToPenStyleEx(item->Pen.Style, false));
  // The spin box limits the value to its range and the edit is filled from the spin box, not from
  // the item, so both show the same number: a stored width of 1500 appears as 1000 in each.
  UpDown1->setValue(item->Pen.Width);
  Edit5->setText(QString::number(UpDown1->value()));
  CB_Scaled->setChecked(item->Pen.ScaleWidth);
  LineColor = item->Pen.Color;
  ShowColor(BitBtn1, LineColor);
  CB_StartArrow->setChecked(item->StartArrow);
  CB_EndArrow->setChecked(item->EndArrow);
  // The same limiting applies to the arrow sizes: a stored length of 0 appears as 1.
  UpDown2->setValue(item->ArrowLength);
  Edit6->setText(QString::number(UpDown2->value()));
  UpDown3->setValue(item->ArrowWidth);
  Edit7->setText(QString::number(UpDown3->value()));
  // The item has four points in either shape. A curve shows Points[0] to Points[3] in rows 1 to 4;
  // a straight line shows only Points[0] and Points[3], in rows 1 and 2. The row count is set
  // first because the cells of new rows do not exist before.
  if (item->IsCurve) {
    RB_Curve->setChecked(true);
    StringGrid1->setRowCount(5);
    for (int i = 0; i < 4; ++i) {
      SetCell(i + 1, 1, QString::number(item->Points[size_t(i)].x));
      SetCell(i + 1, 2, QString::number(item->Points[size_t(i)].y));
    }
  } else {
    RB_Line->setChecked(true);
    StringGrid1->setRowCount(3);
    SetCell(1, 1, QString::number(item->Points[0].x));
    SetCell(1, 2, QString::number(item->Points[0].y));
    SetCell(2, 1, QString::number(item->Points[3].x));
    SetCell(2, 2, QString::number(item->Points[3].y));
  }
  // The unsigned id is shown as a signed number, so 4294967295 appears as -1, and Button2Click
  // casts the number back to unsigned.
  E_MouseConst->setText(QString::number(static_cast<int32_t>(item->ObjectId)));
  PageControl1->setCurrentWidget(Tab_Appearance);
  // Needs the final row count and the RowTitles filled above, as both decide what the title column
  // says.
  UpdateGrid();
  // Called explicitly because checking RB_Line or RB_Curve from code runs no handler, and the size
  // binding controls depend on that choice.
  UpdateEnabling();
}

// The table has no item for a cell that was never set, so a null item reads as empty text.
QString TLineProperties::Cell(int row, int column) const {
  const QTableWidgetItem* cell = StringGrid1->item(row, column);
  return cell ? cell->text() : QString();
}

void TLineProperties::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* cell = StringGrid1->item(row, column);
  if (!cell) {
    // setItem passes ownership of the new item to the table, which deletes it when its row is
    // removed.
    cell = new QTableWidgetItem;
    StringGrid1->setItem(row, column, cell);
  }
  cell->setText(text);
  // The title row and column are not edited.
  if (row == 0 || column == 0) cell->setFlags(Qt::ItemIsEnabled);
}

// Writes the titles that fit the current row count and leaves the coordinates alone. Row 2 is the
// end of a straight line but the first control point of a curve, so this must run after each
// change of the row count.
void TLineProperties::UpdateGrid() {
  SetCell(0, 0, QString());
  SetCell(0, 1, QStringLiteral("  X"));
  SetCell(0, 2, QStringLiteral("  Y"));
  SizeGridColumns();
  SetCell(1, 0, RowTitles[0]);
  if (StringGrid1->rowCount() == 5) {
    SetCell(2, 0, RowTitles[1]);
    SetCell(3, 0, RowTitles[2]);
    SetCell(4, 0, RowTitles[3]);
  } else {
    SetCell(2, 0, RowTitles[3]);
  }
}

void TLineProperties::SizeGridColumns() {
  const QFontMetrics metrics(StringGrid1->font());
  int width = 0;
  // All four titles are measured even when only two are shown, so the title column keeps its width
  // when the shape changes.
  for (const QString& title : RowTitles) width = std::max(width, metrics.horizontalAdvance(title));
  StringGrid1->setColumnWidth(0, width + 6);
  // With a viewport of 230 and a title column of 126, X and Y get (230 - 126 - 4) / 2 = 50 each.
  // With a viewport of 200 the result would be 35, and the minimum of 40 is used instead.
  const int rest = (StringGrid1->viewport()->width() - StringGrid1->columnWidth(0) - 4) / 2;
  StringGrid1->setColumnWidth(1, std::max(rest, 40));
  StringGrid1->setColumnWidth(2, std::max(rest, 40));
}

// The resize is only observed: the event still goes to the base class, whose answer decides
// whether the grid receives it.
bool TLineProperties::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize) SizeGridColumns();
  return TItemPropDialog::eventFilter(watched, event);
}

// Derives the enabled states from the check boxes and radio buttons alone, so it can be called at
// any time and repeatedly. The arrow sizes are open as soon as either arrow is checked.
void TLineProperties::UpdateEnabling() {
  const bool arrows = CB_StartArrow->isChecked() || CB_EndArrow->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Edit6), static_cast<QWidget*>(Edit7),
                     static_cast<QWidget*>(UpDown2), static_cast<QWidget*>(UpDown3)})
    w->setEnabled(arrows);
  // The size binding is open for a straight line only, matching Button2Click, which drops the
  // binding of a curve. The state of XCombo then sets that of the other scale controls.
  Scale->XCombo->setEnabled(RB_Line->isChecked());
  const bool scale = Scale->XCombo->isEnabled();
  for (QWidget* w : {static_cast<QWidget*>(Scale->L_Base), static_cast<QWidget*>(Scale->L_Variable),
                     static_cast<QWidget*>(Scale->CB_HorzScaleBase),
                     static_cast<QWidget*>(Scale->YVarLabel), static_cast<QWidget*>(Scale->YCombo),
                     static_cast<QWidget*>(Scale->YBaseLabel),
                     static_cast<QWidget*>(Scale->CB_VertScaleBase)})
    w->setEnabled(scale);
  // A line has no fill: its colour group is always open.
  ColorLink->UpdateEnabling(true);
}

void TLineProperties::RB_LineClick() {
  // The row count tells whether the grid already has the straight shape, so a repeated click
  // changes nothing.
  if (StringGrid1->rowCount() != 3) {
    // The end point moves from row 4 to row 2 before the rows are cut, otherwise it would be lost
    // with them. The control points are discarded; going back to a curve computes new ones.
    SetCell(2, 1, Cell(4, 1));
    SetCell(2, 2, Cell(4, 2));
    StringGrid1->setRowCount(3);
    UpdateGrid();
  }
  UpdateEnabling();
}

void TLineProperties::RB_CurveClick() {
  // Clicking the button of an existing curve must not replace control points the user has entered,
  // hence the check.
  if (StringGrid1->rowCount() != 5) {
    StringGrid1->setRowCount(5);
    // The end point is saved to row 4 before row 2 is overwritten by the first control point.
    SetCell(4, 1, Cell(2, 1));
    SetCell(4, 2, Cell(2, 2));
    const int32_t x0 = DialogTextToInt(Cell(1, 1));
    const int32_t y0 = DialogTextToInt(Cell(1, 2));
    const int32_t x3 = DialogTextToInt(Cell(4, 1));
    const int32_t y3 = DialogTextToInt(Cell(4, 2));
    // The control points are placed at one third and two thirds of the straight segment, so the
    // new curve starts out along the line. From x0 = 10 to x3 = 100 they get 40 and 70. The
    // division truncates, and taking the second one from the end keeps both symmetric: 0 to 100
    // gives 33 and 67.
    SetCell(2, 1, QString::number(x0 + (x3 - x0) / 3));
    SetCell(2, 2, QString::number(y0 + (y3 - y0) / 3));
    SetCell(3, 1, QString::number(x3 - (x3 - x0) / 3));
    SetCell(3, 2, QString::number(y3 - (y3 - y0) / 3));
    UpdateGrid();
  }
  UpdateEnabling();
}

void TLineProperties::StringGrid1Exit() {
  for (int row = 1; row < StringGrid1->rowCount(); ++row)
    if (!Cell(row, 1).isEmpty()) SetCell(row, 1, CleanCoordText(Cell(row, 1)));
  const int row = StringGrid1->currentRow();
  const int column = StringGrid1->currentColumn();
  // The current row and column are -1 when no cell is current; the test excludes that case as well
  // as the title cells. Empty cells stay empty.
  if (row > 0 && column > 0 && !Cell(row, column).isEmpty())
    SetCell(row, column, CleanCoordText(Cell(row, column)));
}

void TLineProperties::Edit6Exit() {
  CleanSizeEdit(Edit6);
  PaintBox1->update();
}

void TLineProperties::Edit7Exit() {
  CleanSizeEdit(Edit7);
  PaintBox1->update();
}

// Draws one sample arrow pointing right, whichever end is checked; without arrows only the window
// colour is painted. The sample uses colour 0 and not LineColor, so choosing a colour needs no
// repaint.
void TLineProperties::PaintBox1Paint(QPainter& painter) {
  const bool arrows = CB_StartArrow->isChecked() || CB_EndArrow->isChecked();
  const QRect box = PaintBox1->rect();
  painter.fillRect(box, palette().color(arrows ? QPalette::Base : QPalette::Window));
  if (!arrows) return;
  const int32_t h = box.height() / 2;
  // The sample runs at half height with 10 pixels free on either side: in a box of 90 by 40 it
  // goes from (10, 20) to (80, 20).
  const TPoint tail{10, h};
  const TPoint tip{box.width() - 10, h};
  TPoint shortEnd = tip;
  std::array<TPoint, 3> head{};
  // The arrow width is passed before the length, so UpDown3 precedes UpDown2. The shaft is drawn
  // to shortEnd, which starts as the tip and can be moved by this call, and not to the tip itself.
  CalcArrowHead(shortEnd, head, 0, -1, UpDown3->value(), UpDown2->value(), tip, tail);
  TCanvas canvas(&painter);
  canvas.SetClearBrush();
  canvas.SetPen(0, static_cast<uint8_t>(LineStyleToPenStyle(ComboBox1->currentIndex())),
                UpDown1->value());
  canvas.MoveTo(tail.x, tail.y);
  canvas.LineTo(shortEnd.x, shortEnd.y);
  // The head is outlined with a pen of width 1 whatever the line's thickness, and filled, after
  // the shaft so that it lies on top.
  canvas.SetPen(0, 0, 1);
  canvas.SetBrush(0);
  canvas.Polygon({head[0], head[1], head[2]});
}

// Runs from the base dialog's OK handler before the dialog closes.
void TLineProperties::Button2Click() {
  if (!Item) return;
  for (QComboBox* combo : {Scale->XCombo, Scale->YCombo, ColorLink->MainCombo,
                           ColorLink->ConditionCombo})
    combo->setEditText(combo->currentText().trimmed());
  // Enter presses the default OK button without moving the focus, so the exit handlers may not
  // have run for the field being edited; they are run here before the values are read.
  Edit6Exit();
  Edit7Exit();
  StringGrid1Exit();
  Item->IsCurve = RB_Curve->isChecked();
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  const int rows = StringGrid1->rowCount();
  // The grid has 3 or 5 rows, so the index stays within 0 to 3.
  for (int row = 1; row < rows; ++row)
    Item->Points[size_t(row - 1)] =
        TPoint{DialogTextToInt(Cell(row, 1)), DialogTextToInt(Cell(row, 2))};
  if (!Item->IsCurve) {
    // A straight line's end was read from row 2 into Points[1]; it is copied to its proper place,
    // Points[3], before ResetControlPoints deals with the points in between.
    Item->Points[3] = Item->Points[1];
    Item->ResetControlPoints();
  }
  Item->Pen.Width = DialogTextToInt(Edit5->text());
  Item->Pen.Color = LineColor;
  Item->Pen.Style = static_cast<uint8_t>(LineStyleToPenStyle(ComboBox1->currentIndex()));
  Item->Pen.ScaleWidth = CB_Scaled->isChecked();
  Item->StartArrow = CB_StartArrow->isChecked();
  Item->EndArrow = CB_EndArrow->isChecked();
  Item->ArrowLength = DialogTextToInt(Edit6->text());
  Item->ArrowWidth = DialogTextToInt(Edit7->text());
  // A curve keeps no size binding: one that the item had as a straight line is deleted here.
  if (Item->IsCurve)
    Item->SizeBinding.reset();
  else
    Scale->Apply(Item->SizeBinding);
  ColorLink->Apply(Item->ColorBinding, true);
}

bool ShowLinePropertiesDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TLineProperties, TGraphLine>(item, owner);
}
