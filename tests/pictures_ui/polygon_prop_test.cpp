// The polygon's property dialog, driven through its controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>

#include <vector>

#include "pictures/graph_container.h"
#include "pictures/graph_poly.h"
#include "pictures/ui/polygon_prop.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// Builds small polygons in a picture, edits them through the polygon dialog and compares the
// resulting points and attributes. The grid keeps a header in row 0, the points from row 1 and an
// empty row at the end, so four points take six rows. Edits to rows stay in the grid until OK or
// Enter reads them back into the polygon. Clicks, keys, colour answers and drags are simulated, so
// the dialog's own handlers do the work.
TGraphPoly* Square(TGraphContainer& picture, int points = 4) {
  auto* poly = new TGraphPoly(&picture, false);
  const TPoint corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 15}};
  // The table holds five corners, so points must lie between 0 and 5. Four give the square, and
  // the fifth adds the tip (5, 15).
  for (int i = 0; i < points; ++i) poly->Points.push_back(corners[i]);
  // Filled from the start, so that the polyline test can see OK turn NoFill to 1.
  poly->Brush.NoFill = 0;
  return poly;
}

// Replaces the grid's contents with the given coordinate pairs, keeping the layout the dialog
// expects.
void SetRows(TPolygonProp& form, const std::vector<std::pair<const char*, const char*>>& rows) {
  // Two rows more than points: the header and the empty last one. Three pairs make five rows.
  form.StringGrid1->setRowCount(int(rows.size()) + 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    form.SetCell(int(i) + 1, 0, TPolygonProp::RowLabel(int(i) + 1));
    form.SetCell(int(i) + 1, 1, QString::fromUtf8(rows[i].first));
    form.SetCell(int(i) + 1, 2, QString::fromUtf8(rows[i].second));
  }
  // The last row is blanked explicitly because setRowCount keeps the cells that remain. Going from
  // the square's six rows to five would otherwise leave its fourth point, (0, 10), at the end.
  form.SetCell(int(rows.size()) + 1, 0, QString());
  form.SetCell(int(rows.size()) + 1, 1, QString());
  form.SetCell(int(rows.size()) + 1, 2, QString());
}

TEST(PolygonPropTest, TheGridShowsThePointsWithAnEmptyLastRow) {
  TGraphContainer picture;
  TGraphPoly* poly = Square(picture);
  TPolygonProp form(nullptr, nullptr, poly);
  ASSERT_EQ(form.StringGrid1->rowCount(), 6);
  EXPECT_EQ(form.Cell(0, 1), "  X");
  EXPECT_EQ(form.Cell(2, 0), " 2");
  EXPECT_EQ(form.Cell(2, 1), "10");
  EXPECT_EQ(form.Cell(5, 0), "");
  EXPECT_EQ(form.Cell(5, 1), "");
  // Typing into the empty row adds a row below it and numbers the row.
  form.StringGrid1->item(5, 1)->setText("7");
  EXPECT_EQ(form.StringGrid1->rowCount(), 7);
  EXPECT_EQ(form.Cell(5, 0), " 5");
}

// The X and Y columns share the grid's width as soon as its page shows,
// not only at the next tick of the dialog's timer.
TEST(PolygonPropTest, TheCoordinateColumnsShareTheGridWidthFromTheStart) {
  TGraphContainer picture;
  TPolygonProp form(nullptr, nullptr, Square(picture));
  form.show();
  form.PageControl1->setCurrentWidget(form.Tab_Points);
  // Lets the pending layout and show events run before the widths are measured.
  QApplication::processEvents();
  QTableWidget* grid = form.StringGrid1;
  // The viewport's width less the number column and 4 spare pixels, halved. A 304 pixel viewport
  // with a 50 pixel first column would give (304 - 50 - 4) / 2 = 125.
  const int rest = (grid->viewport()->width() - grid->columnWidth(0) - 4) / 2;
  // Rules out a grid that has not been laid out yet, where the equal widths below would mean
  // little.
  EXPECT_GT(rest, 40);
  EXPECT_EQ(grid->columnWidth(1), rest);
  EXPECT_EQ(grid->columnWidth(2), rest);
}

TEST(PolygonPropTest, PointsAreReadFromTheRowsOnOk) {
  // Case by case: neighbouring equal points merge into one; an equal first and last point both
  // stay; a row with an empty X is skipped, while an empty Y reads as 0; and only the leading
  // whole number of a cell counts, so "12,7abc" is 12 and "-3x" is -3.
  const struct {
    std::vector<std::pair<const char*, const char*>> rows;
    std::vector<TPoint> points;
  } cases[] = {
      {{{"1", "1"}, {"1", "1"}, {"5", "5"}, {"9", "0"}}, {{1, 1}, {5, 5}, {9, 0}}},
      {{{"1", "1"}, {"5", "5"}, {"1", "1"}}, {{1, 1}, {5, 5}, {1, 1}}},
      {{{"1", "1"}, {"", "8"}, {"5", "5"}, {"6", ""}}, {{1, 1}, {5, 5}, {6, 0}}},
      {{{"12,7abc", "-3x"}, {"4", "4"}, {"0", "9"}}, {{12, -3}, {4, 4}, {0, 9}}},
  };
  for (const auto& c : cases) {
    // A new picture for each case, because OK overwrites the polygon's points.
    TGraphContainer picture;
    TGraphPoly* poly = Square(picture);
    TPolygonProp form(nullptr, nullptr, poly);
    SetRows(form, c.rows);
    PicDlgClick(form.Button2);
    EXPECT_EQ(poly->Points, c.points);
  }
}

TEST(PolygonPropTest, DeleteNeedsFourPointsAndRowsMoveWithTheButtons) {
  TGraphContainer picture;
  TGraphPoly* poly = Square(picture);
  TPolygonProp form(nullptr, nullptr, poly);
  form.show();
  form.PageControl1->setCurrentWidget(form.Tab_Points);
  form.StringGrid1->setCurrentCell(2, 1);
  EXPECT_TRUE(form.B_Del->isEnabled());
  EXPECT_TRUE(form.B_Up->isEnabled());
  // Row 2, the point (10, 0), changes places with row 1, and the selection goes with it.
  PicDlgClick(form.B_Up);
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  EXPECT_EQ(form.Cell(1, 1), "10");
  EXPECT_EQ(form.Cell(1, 0), " 1");  // numbers stay
  // Deletes the selected row 1, now (10, 0). That leaves (0, 0), (10, 10) and (0, 10), the fewest
  // points the button allows.
  PicDlgClick(form.B_Del);
  EXPECT_EQ(form.StringGrid1->rowCount(), 5);
  EXPECT_EQ(form.Cell(1, 1), "0");
  EXPECT_EQ(form.Cell(4, 0), "");
  EXPECT_FALSE(form.B_Del->isEnabled());  // three points left
  form.StringGrid1->setCurrentCell(2, 1);
  // The new empty row takes the current row's place and pushes (10, 10) from row 2 to row 3. Left
  // unfilled, it adds no point at OK.
  PicDlgClick(form.B_Add);
  EXPECT_EQ(form.StringGrid1->rowCount(), 6);
  EXPECT_EQ(form.Cell(2, 1), "");
  EXPECT_EQ(form.Cell(3, 1), "10");
  EXPECT_EQ(form.Cell(4, 0), " 4");
  PicDlgClick(form.Button2);
  EXPECT_EQ(poly->Points, (std::vector<TPoint>{{0, 0}, {10, 10}, {0, 10}}));
}

TEST(PolygonPropTest, DraggedRowsMoveTheirPointsAndTheEmptyRowStaysLast) {
  TGraphContainer picture;
  TGraphPoly* poly = Square(picture);
  TPolygonProp form(nullptr, nullptr, poly);
  form.show();
  QHeaderView* rows = form.StringGrid1->verticalHeader();
  // The drop target is the empty row, which has to stay last, so the point (0, 0) ends one row
  // above it, in row 4.
  rows->moveSection(1, 5);  // the first point onto the empty last row
  ASSERT_EQ(form.StringGrid1->rowCount(), 6);
  // The cells' contents are moved and the header's own reordering is undone, so row numbers in the
  // code still match what the user sees.
  EXPECT_EQ(rows->visualIndex(1), 1);  // the grid's own order stays
  EXPECT_EQ(form.Cell(4, 1), "0");
  EXPECT_EQ(form.Cell(4, 2), "0");
  EXPECT_EQ(form.Cell(5, 1), "");
  EXPECT_EQ(form.Cell(5, 0), "");
  EXPECT_EQ(form.StringGrid1->currentRow(), 4);
  rows->moveSection(5, 2);  // the empty row moved up: a new one ends the grid
  ASSERT_EQ(form.StringGrid1->rowCount(), 7);
  EXPECT_EQ(form.Cell(2, 1), "");
  EXPECT_EQ(form.Cell(5, 0), " 5");
  EXPECT_EQ(form.Cell(6, 0), "");
  PicDlgClick(form.Button2);
  // The empty row left in the middle is skipped, and (0, 0) comes last, where it was dragged.
  EXPECT_EQ(poly->Points, (std::vector<TPoint>{{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
}

TEST(PolygonPropTest, PastedTextGivesPointPairs) {
  TGraphContainer picture;
  TGraphPoly* poly = Square(picture);
  TPolygonProp form(nullptr, nullptr, poly);
  form.show();
  // Commas and blanks both separate numbers. Five numbers make two pairs and the odd 5 is dropped,
  // so the grid has a header, two points and the empty row.
  QApplication::clipboard()->setText("1, 2 3,4  5");
  // Built by hand because the click helper sends only a press and a release, not a double click.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.Image1, &click);
  EXPECT_EQ(form.StringGrid1->rowCount(), 4);
  EXPECT_EQ(form.Cell(2, 1), "3");
  EXPECT_EQ(form.Cell(2, 2), "4");
  // Enter in the grid confirms like OK.
  PicDlgKey(form.StringGrid1, Qt::Key_Return);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(poly->Points, (std::vector<TPoint>{{1, 2}, {3, 4}}));
}

TEST(PolygonPropTest, OpeningThePolygonForcesTheLineAndDropsFillAndBinding) {
  TGraphContainer picture;
  TGraphPoly* poly = Square(picture);
  // Bound before the dialog is built, so that the colour link page opens with c in it.
  poly->EnsureColorBinding();
  poly->ColorBinding->ColorVar.Name = "c";
  TPolygonProp form(nullptr, nullptr, poly);
  form.show();
  EXPECT_EQ(form.FillLink->MainCombo->currentText(), "c");
  EXPECT_TRUE(form.FillLink->MainCombo->isEnabled());
  EXPECT_EQ(form.FillLink->BitBtn3->objectName(), "BitBtn7");
  EXPECT_TRUE(form.L_AltColor->isEnabled());
  // Clearing the line while the fill is on, then the fill, brings the line back.
  PicDlgClick(form.LineFill->CB_Frame);
  EXPECT_FALSE(form.LineFill->CB_Frame->isChecked());
  PicDlgClick(form.LineFill->CB_Fill);
  EXPECT_TRUE(form.LineFill->CB_Frame->isChecked());
  // The fill is switched on again so that opening the polygon has something to drop.
  PicDlgClick(form.LineFill->CB_Fill);
  // Unchecking this box makes an open polyline: the line is forced on and locked, and the fill and
  // its colour link are switched off and disabled.
  PicDlgClick(form.CB_Closed);
  EXPECT_TRUE(form.LineFill->CB_Frame->isChecked());
  EXPECT_FALSE(form.LineFill->CB_Frame->isEnabled());
  EXPECT_FALSE(form.LineFill->CB_Fill->isChecked());
  EXPECT_FALSE(form.LineFill->CB_Fill->isEnabled());
  EXPECT_FALSE(form.FillLink->MainCombo->isEnabled());
  EXPECT_FALSE(form.L_AltColor->isEnabled());
  EXPECT_FALSE(form.FillLink->BitBtn3->isEnabled());
  PicDlgClick(form.Button2);
  EXPECT_TRUE(poly->IsPolyline);
  EXPECT_EQ(poly->GetKind(), gkPolyline);
  EXPECT_EQ(poly->Brush.NoFill, 1);
  // OK removes the binding to c from the object, not only from the controls.
  EXPECT_FALSE(poly->ColorBinding);
  EXPECT_NE(PictureLineOf(*poly).find("polyline points 4"), std::string::npos)
      << PictureLineOf(*poly);
}

TEST(PolygonPropTest, ValuesReachThePolygonAndSurviveTheTextForm) {
  TGraphContainer picture;
  TGraphPoly* poly = Square(picture, 5);
  TPolygonProp form(nullptr, nullptr, poly);
  form.show();
  form.LineFill->LineStyle->setCurrentIndex(3);
  PicDlgType(form.LineFill->Thickness, "2");
  PicDlgClick(form.LineFill->CB_Scaled);
  {
    // Lives only for the two clicks below, and its destructor resets the colour dialog services.
    // Blue is in the third byte, so 0xFF0000 is pure blue.
    TPicDlgColorAnswer blue(0xFF0000);
    PicDlgClick(form.LineFill->BitBtn2);
    PicDlgClick(form.FillLink->BitBtn3);
  }
  form.PageControl1->setCurrentWidget(form.Tab_Links);
  // The blanks around the names are there to be trimmed: " col " must be stored as "col".
  form.FillLink->MainCombo->setEditText(" col ");
  form.FillLink->ConditionCombo->setEditText(" on ");
  form.FillLink->CB_AltColorCondition->setCurrentIndex(3);
  form.FillLink->Edit8->setEditText("lim");
  PicDlgType(form.E_MouseConst, "12");
  PicDlgClick(form.Button2);
  EXPECT_EQ(poly->Pen.Style, 3);
  EXPECT_EQ(poly->Pen.Width, 2);
  EXPECT_TRUE(poly->Pen.ScaleWidth);
  EXPECT_EQ(poly->Brush.Color, 0xFF0000u);
  EXPECT_EQ(poly->ObjectId, 12u);
  ASSERT_TRUE(poly->ColorBinding);
  EXPECT_EQ(poly->ColorBinding->ColorVar.Name, "col");
  EXPECT_EQ(poly->ColorBinding->AltCondition.Var.Name, "on");
  EXPECT_EQ(poly->ColorBinding->AltCondition.Relation, 3);
  EXPECT_EQ(poly->ColorBinding->AltCondition.OperandText(), "lim");
  EXPECT_EQ(poly->ColorBinding->AltColor, 0xFF0000u);
  EXPECT_EQ(poly->Count(), 5);

  // Writes the picture as text, reads it into a second container and compares the objects, so an
  // attribute lost on the way fails here.
  TGraphContainer copy;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), copy, reader));
  // Fatal, because the next line dereferences First.
  ASSERT_NE(copy.First, nullptr);
  EXPECT_TRUE(copy.First->SameAs(poly)) << PictureTextOf(picture);
}

}  // namespace
