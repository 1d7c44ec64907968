// The line's property dialog, driven through its controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>

#include "pictures/graph_boolean_connector.h"
#include "pictures/graph_container.h"
#include "pictures/graph_line.h"
#include "pictures/ui/line_properties.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// Edits a TGraphLine through TLineProperties and checks both the controls and the stored item. The
// tests start from the same four-point line, change the form through its grid, combo boxes and
// simulated clicks, and finish with Button2 to store or Button1 to discard. A second form built on
// the same line then shows what was really stored. The grid lists only the two end points of a
// straight line, but all four points of a curve, and switching kinds converts between the two.
TGraphLine* StraightLine(TGraphContainer& picture) {
  auto* line = new TGraphLine(&picture);
  line->Points = {TPoint{0, 0}, TPoint{3, 3}, TPoint{6, 6}, TPoint{10, 10}};
  return line;
}

// Columns 1 and 2 hold X and Y; column 0 is the row title.
QStringList GridRow(const TLineProperties& form, int row) {
  return {form.Cell(row, 1), form.Cell(row, 2)};
}

// The item read back from the picture's text form equals the item.
void ExpectTextRoundTrip(TGraphContainer& picture) {
  TGraphContainer copy;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), copy, reader));
  EXPECT_EQ(ErrorCount(reader), 0);
  ASSERT_NE(copy.First, nullptr);
  // Only the first item is compared, which is enough because these pictures hold a single line.
  EXPECT_TRUE(copy.First->SameAs(picture.First)) << PictureTextOf(picture);
}

TEST(LinePropertiesTest, SwitchingToACurveFillsTheControlRows) {
  TGraphContainer picture;
  TGraphLine* line = StraightLine(picture);
  TLineProperties form(nullptr, nullptr, line);
  form.show();
  // One header row plus the start and end points.
  ASSERT_EQ(form.StringGrid1->rowCount(), 3);
  EXPECT_EQ(GridRow(form, 2), (QStringList{"10", "10"}));
  EXPECT_EQ(form.Cell(0, 1), "  X");
  // Titles go by point, not by row: row 2 is the end point here and takes title 3, but in a curve
  // it is the first inner point and takes title 1.
  EXPECT_EQ(form.Cell(2, 0), form.RowTitles[3]);
  EXPECT_TRUE(form.Scale->XCombo->isEnabled());
  // The line's colour group is the plain colour, not a fill.
  EXPECT_EQ(form.ColorLink->GB_FillColorLink->title(), " Цвет ");
  EXPECT_EQ(form.ColorLink->L_MainColorVar->text(), "переменная:");
  PicDlgClick(form.RB_Curve);
  ASSERT_EQ(form.StringGrid1->rowCount(), 5);
  EXPECT_EQ(GridRow(form, 2), (QStringList{"3", "3"}));
  // The inner points are computed afresh from the ends: two thirds of 10 is 6.67, shown as 7,
  // although the line stores 6.
  EXPECT_EQ(GridRow(form, 3), (QStringList{"7", "7"}));
  EXPECT_EQ(GridRow(form, 4), (QStringList{"10", "10"}));
  EXPECT_EQ(form.Cell(2, 0), form.RowTitles[1]);
  EXPECT_FALSE(form.Scale->XCombo->isEnabled());
  EXPECT_FALSE(form.Scale->CB_VertScaleBase->isEnabled());
  form.SetCell(2, 1, "5");
  // Computing the thirds again would put 3 back over the typed 5.
  form.RB_CurveClick();  // already a curve: nothing changes
  EXPECT_EQ(form.Cell(2, 1), "5");
  form.SetCell(4, 2, "12");
  PicDlgClick(form.RB_Line);
  ASSERT_EQ(form.StringGrid1->rowCount(), 3);
  // The end point moves from row 4 back to row 2 and keeps its edited Y.
  EXPECT_EQ(GridRow(form, 2), (QStringList{"10", "12"}));
  // Cancel after switching back and forth leaves the item alone.
  PicDlgClick(form.Button1);
  EXPECT_FALSE(line->IsCurve);
  EXPECT_EQ(line->Points[3], (TPoint{10, 10}));
}

TEST(LinePropertiesTest, TheCoordinateColumnsShareTheGridWidthFromTheStart) {
  TGraphContainer picture;
  TGraphLine* line = StraightLine(picture);
  TLineProperties form(nullptr, nullptr, line);
  form.show();
  const auto expectShared = [&form](const char* when) {
    QTableWidget* grid = form.StringGrid1;
    // The two coordinate columns split what the title column leaves, less 4 pixels: a viewport of
    // 301 with a title column of 100 gives 98 each.
    const int rest = (grid->viewport()->width() - grid->columnWidth(0) - 4) / 2;
    // Guards against equal but collapsed columns passing the check.
    EXPECT_GT(rest, 40) << when;
    EXPECT_EQ(grid->columnWidth(1), rest) << when;
    EXPECT_EQ(grid->columnWidth(2), rest) << when;
  };
  expectShared("opened");
  // A wider dialog widens the grid, and the columns follow it.
  form.resize(form.width() + 60, form.height());
  // Lets the pending layout work reach the grid before it is measured again.
  QApplication::processEvents();
  expectShared("widened");
}

TEST(LinePropertiesTest, OkWritesTheLineAndItSurvivesTheTextForm) {
  TGraphContainer picture;
  TGraphLine* line = StraightLine(picture);
  TPicDlgVarSource vars;
  vars.Vars['D'] = {"w", "h"};
  TLineProperties form(nullptr, nullptr, line);
  form.show();
  form.SetCell(1, 1, "-5");
  form.SetCell(1, 2, "abc");  // no number: read as 0
  form.SetCell(2, 1, "20");
  form.SetCell(2, 2, "40");
  form.ComboBox1->setCurrentIndex(2);
  PicDlgType(form.Edit5, "3");
  PicDlgClick(form.CB_Scaled);
  {
    // The braces limit the prepared colour answer to this one click.
    TPicDlgColorAnswer red(0x0000FF);
    PicDlgClick(form.BitBtn1);
  }
  PicDlgClick(form.CB_EndArrow);
  EXPECT_TRUE(form.Edit6->isEnabled());
  PicDlgType(form.Edit6, "");
  // An arrow length left empty becomes 1.
  EXPECT_EQ(form.Edit6->text(), "1");
  PicDlgType(form.Edit6, "14");
  PicDlgType(form.Edit7, "4");
  form.PageControl1->setCurrentWidget(form.Tab_Links);
  form.Scale->XCombo->setEditText("  w ");
  form.Scale->CB_HorzScaleBase->setCurrentIndex(2);
  form.Scale->YCombo->setEditText("h");
  form.ColorLink->MainCombo->setEditText("w");
  form.ColorLink->ConditionCombo->setEditText(" h ");
  form.ColorLink->CB_AltColorCondition->setCurrentIndex(4);
  EXPECT_FALSE(form.ColorLink->Edit8->isHidden());
  form.ColorLink->Edit8->setEditText(" 2.5 ");
  PicDlgType(form.E_MouseConst, "-3");
  PicDlgClick(form.Button2);
  EXPECT_EQ(form.result(), 1);

  EXPECT_FALSE(line->IsCurve);
  EXPECT_EQ(line->Points[0], (TPoint{-5, 0}));
  EXPECT_EQ(line->Points[3], (TPoint{20, 40}));
  // From (-5, 0) to (20, 40) the thirds are (3.33, 13.33) and (11.67, 26.67), taken to the nearest
  // whole number. They replace the old inner points even though only the ends were edited.
  EXPECT_EQ(line->Points[1], (TPoint{3, 13}));  // the thirds of the segment
  EXPECT_EQ(line->Points[2], (TPoint{12, 27}));
  EXPECT_EQ(line->Pen.Style, 2);
  EXPECT_EQ(line->Pen.Width, 3);
  EXPECT_TRUE(line->Pen.ScaleWidth);
  EXPECT_EQ(line->Pen.Color, 0x0000FFu);
  EXPECT_FALSE(line->StartArrow);
  EXPECT_TRUE(line->EndArrow);
  EXPECT_EQ(line->ArrowLength, 14);
  EXPECT_EQ(line->ArrowWidth, 4);
  // The id is unsigned, so -3 is stored wrapped around as 4294967293; the reopened form shows it
  // as -3 again.
  EXPECT_EQ(line->ObjectId, uint32_t(-3));
  ASSERT_TRUE(line->SizeBinding);
  EXPECT_EQ(line->SizeBinding->XVar.Name, "w");
  EXPECT_EQ(line->SizeBinding->XAnchor, 2);
  // The vertical base was never touched, so 3 is the form's own initial choice.
  EXPECT_EQ(line->SizeBinding->YAnchor, 3);
  ASSERT_TRUE(line->ColorBinding);
  EXPECT_EQ(line->ColorBinding->AltCondition.Var.Name, "h");  // trimmed
  EXPECT_EQ(line->ColorBinding->AltCondition.Relation, 4);
  EXPECT_EQ(line->ColorBinding->AltCondition.OperandText(), "2.5");
  ExpectTextRoundTrip(picture);

  // Opening it again shows what was stored.
  TLineProperties again(nullptr, nullptr, line);
  EXPECT_EQ(again.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(again.Edit6->text(), "14");
  EXPECT_EQ(again.Scale->CB_HorzScaleBase->currentIndex(), 2);
  EXPECT_EQ(again.ColorLink->CB_AltColorCondition->currentIndex(), 4);
  EXPECT_EQ(again.E_MouseConst->text(), "-3");
}

TEST(LinePropertiesTest, ACurveLosesItsSizeBinding) {
  TGraphContainer picture;
  TGraphLine* line = StraightLine(picture);
  // The binding has to exist before its XVar can be named in the next line.
  line->EnsureSizeBinding();
  line->SizeBinding->XVar.Name = "w";
  TLineProperties form(nullptr, nullptr, line);
  form.show();
  EXPECT_EQ(form.Scale->XCombo->currentText(), "w");
  PicDlgClick(form.RB_Curve);
  PicDlgClick(form.Button2);
  EXPECT_TRUE(line->IsCurve);
  // The binding goes although the combo box still held "w" when the kind was switched.
  EXPECT_FALSE(line->SizeBinding);
  EXPECT_EQ(line->Points[1], (TPoint{3, 3}));
  // 7 instead of the original 6 shows that the computed thirds were stored.
  EXPECT_EQ(line->Points[2], (TPoint{7, 7}));
  ExpectTextRoundTrip(picture);
}

TEST(LinePropertiesTest, RelationsWithoutOperandHideTheCompareValue) {
  TGraphContainer picture;
  TGraphLine* line = StraightLine(picture);
  TLineProperties form(nullptr, nullptr, line);
  form.show();
  EXPECT_FALSE(form.ColorLink->CB_AltColorCondition->isEnabled());
  form.ColorLink->ConditionCombo->setEditText("flag");
  EXPECT_TRUE(form.ColorLink->CB_AltColorCondition->isEnabled());
  for (int relation = 0; relation < 8; ++relation) {
    form.ColorLink->CB_AltColorCondition->setCurrentIndex(relation);
    // Relations 0 and 1 take no compare value; 2 to 7 show the field.
    EXPECT_EQ(form.ColorLink->Edit8->isHidden(), relation <= 1) << relation;
  }
  form.ColorLink->CB_AltColorCondition->setCurrentIndex(1);
  form.ColorLink->Edit8->setEditText("7");
  PicDlgClick(form.Button2);
  ASSERT_TRUE(line->ColorBinding);
  EXPECT_EQ(line->ColorBinding->AltCondition.Relation, 1);
  // Hiding the field does not clear it: relation 1 ignores the 7, yet OK stores it.
  EXPECT_EQ(line->ColorBinding->AltCondition.Constant, 7.0);  // stored anyway
  // Emptying both names drops the binding again.
  TLineProperties again(nullptr, nullptr, line);
  // Blanks count as empty once trimmed. The main name was never filled in, so both names are now
  // empty.
  again.ColorLink->ConditionCombo->setEditText("  ");
  PicDlgClick(again.Button2);
  EXPECT_FALSE(line->ColorBinding);
}

}  // namespace
