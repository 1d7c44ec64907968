// The ellipse dialog, driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <numbers>

#include "../pictures/picture_form_support.h"
#include "pictures/graph_ellipse.h"
#include "pictures/ui/ellipse_prop.h"
#include "item_dialog_driving.h"

namespace {

// Opens the ellipse dialog on an item in a container, works its controls with mouse and key events
// and checks both what it shows and what Button2 writes back. The rectangles are given as left,
// top, width and height, while the dialog can show the position either as the corner or as the
// centre. Shape, fill and frame controls depend on one another, so the tests change the shape and
// watch the others follow. The last test also writes the picture as text and reads it into a
// second container.
TGraphEllipse* AddEllipse(TGraphContainer& picture, TERect rect) {
  auto* ellipse = new TGraphEllipse(&picture);
  ellipse->Rect = rect;
  return ellipse;
}

TEST(EllipsePropTest, CentreOriginShowsThePixelCentreWithoutDrift) {
  TGraphContainer picture;
  // The centre is that of the pixels, left + (width - 1) / 2: 10 + 14 / 2 = 17 and 20 + 15 / 2 =
  // 27.5.
  TGraphEllipse* ellipse = AddEllipse(picture, TERect(10, 20, 15, 16));
  ellipse->CenterOrigin = true;
  {
    TEllipseProp dialog(nullptr, nullptr, ellipse);
    DialogOpen(&dialog);
    EXPECT_EQ(dialog.CB_Origin->currentIndex(), 0);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("17"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("27.5"));
    // Origin 1 is the corner and 0 the centre. Going there and back must give 27.5 again, with the
    // half kept.
    DialogChoose(dialog.CB_Origin, 1);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("20"));
    DialogChoose(dialog.CB_Origin, 0);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("27.5"));
    // A comma is accepted as the decimal sign, and on leaving the field the value snaps to the
    // nearest half: 17.7 becomes 17.5.
    DialogEnter(dialog.Edit1, QStringLiteral("17,7"));
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("17.5"));
    DialogType(dialog.Edit1, QStringLiteral("17"));
    DialogPush(dialog.Button2);
  }
  // The way back subtracts the same halves, 17 - 7 = 10 and 27.5 - 7.5 = 20, so opening and
  // confirming does not move the item.
  EXPECT_EQ(ellipse->Rect.Left, 10);
  EXPECT_EQ(ellipse->Rect.Top, 20);
  EXPECT_TRUE(ellipse->CenterOrigin);
}

TEST(EllipsePropTest, CircleDiameterInCentreMode) {
  TGraphContainer picture;
  TGraphEllipse* ellipse = AddEllipse(picture, TERect(0, 0, 10, 10));
  ellipse->Circle = true;
  TEllipseProp dialog(nullptr, nullptr, ellipse);
  DialogOpen(&dialog);
  EXPECT_EQ(dialog.L_Width->text(), QStringLiteral("Диаметр"));
  EXPECT_FALSE(dialog.Edit4->isVisible());
  DialogChoose(dialog.CB_Origin, 0);
  // For a circle the width field holds the diameter and the height field is hidden, so this one
  // value must set both sides.
  DialogType(dialog.Edit3, QStringLiteral("20"));
  DialogType(dialog.Edit1, QStringLiteral("50"));
  DialogType(dialog.Edit2, QStringLiteral("50"));
  DialogPush(dialog.Button2);
  // 50 - (20 - 1) / 2 is 40.5, and the edge is stored as the whole number 40.
  EXPECT_EQ(ellipse->Rect.Left, 40);
  EXPECT_EQ(ellipse->Rect.Top, 40);
  EXPECT_EQ(ellipse->Rect.Width, 20);
  EXPECT_EQ(ellipse->Rect.Height, 20);
  EXPECT_TRUE(ellipse->Circle);
  EXPECT_TRUE(ellipse->CenterOrigin);

  TEllipseProp again(nullptr, nullptr, ellipse);
  DialogOpen(&again);
  DialogClick(again.CB_Circle);
  EXPECT_EQ(again.L_Width->text(), QStringLiteral("Ширина"));
  EXPECT_TRUE(again.Edit4->isVisible());
}

TEST(EllipsePropTest, ArcHasALineAndNoFill) {
  TGraphContainer picture;
  TGraphEllipse* ellipse = AddEllipse(picture, TERect(0, 0, 30, 20));
  ellipse->Fill.NoFill = 0;
  TEllipseProp dialog(nullptr, nullptr, ellipse);
  DialogOpen(&dialog);
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Shape);
  EXPECT_FALSE(dialog.Edit6->isEnabled());
  // An arc encloses no area, so the fill is unticked and locked. The frame is ticked and locked,
  // as without it nothing would be drawn.
  DialogClick(dialog.RB_Arc);
  EXPECT_EQ(dialog.GB_Angles->title(), QStringLiteral(" Дуга "));
  EXPECT_TRUE(dialog.Edit6->isEnabled());
  EXPECT_FALSE(dialog.LineFill->CB_Fill->isChecked());
  EXPECT_FALSE(dialog.LineFill->CB_Fill->isEnabled());
  EXPECT_TRUE(dialog.LineFill->CB_Frame->isChecked());
  EXPECT_FALSE(dialog.LineFill->CB_Frame->isEnabled());
  EXPECT_FALSE(dialog.FillLink->MainCombo->isEnabled());
  DialogClick(dialog.RB_Sector);
  EXPECT_TRUE(dialog.LineFill->CB_Fill->isEnabled());
  EXPECT_TRUE(dialog.LineFill->CB_Frame->isEnabled());
  // Leaving the arc unlocks the boxes but does not bring back the fill that choosing the arc had
  // removed.
  EXPECT_FALSE(dialog.LineFill->CB_Fill->isChecked());
  DialogClick(dialog.RB_FullEllipse);
  EXPECT_EQ(dialog.GB_Angles->title(), QStringLiteral(" Углы "));
  // A full ellipse has no start or end, so its angle fields are locked again.
  EXPECT_FALSE(dialog.Edit7->isEnabled());
}

TEST(EllipsePropTest, ValuesReachTheItemAndRoundTripThroughText) {
  TGraphContainer picture;
  TGraphEllipse* ellipse = AddEllipse(picture, TERect(0, 0, 30, 20));
  TEllipseProp dialog(nullptr, nullptr, ellipse);
  DialogOpen(&dialog);
  DialogType(dialog.Edit1, QStringLiteral("-4"));
  DialogType(dialog.Edit4, QStringLiteral("12"));
  DialogClick(dialog.LineFill->CB_Fill);
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Shape);
  DialogClick(dialog.RB_Segment);
  DialogType(dialog.Edit6, QStringLiteral("30"));
  DialogType(dialog.Edit7, QStringLiteral("120"));
  // Changing the unit converts the shown values: 120 degrees is 2 * pi / 3, shown with six
  // decimals as 2.094395.
  DialogChoose(dialog.ComboBox4, 0);  // radians
  EXPECT_EQ(dialog.Edit7->text(), QStringLiteral("2.094395"));
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  DialogType(dialog.E_MouseConst, QStringLiteral("8"));
  DialogType(dialog.Scale->YCombo, QStringLiteral("ky"));
  DialogChoose(dialog.Scale->CB_VertScaleBase, 1);
  DialogType(dialog.FillLink->MainCombo, QStringLiteral("col"));
  DialogPush(dialog.Button2);

  EXPECT_EQ(ellipse->Rect.Left, -4);
  EXPECT_EQ(ellipse->Rect.Height, 12);
  EXPECT_EQ(ellipse->Shape, 3);
  // The start angle keeps its full precision. The rounded text 0.523599 would miss pi / 6 by about
  // 2e-7, far beyond the tolerance.
  EXPECT_NEAR(ellipse->StartAngle, std::numbers::pi / 6, 1e-9);
  // The end angle does equal the rounded text; the exact 2 * pi / 3 differs from it by about 1e-7.
  EXPECT_NEAR(ellipse->EndAngle, 2.094395, 1e-9);
  EXPECT_EQ(ellipse->ObjectId, 8u);
  // The typed variable must have produced a binding. ASSERT ends the test here instead of
  // following a null pointer.
  ASSERT_NE(ellipse->SizeBinding, nullptr);
  EXPECT_EQ(ellipse->SizeBinding->YAnchor, 4);
  ASSERT_NE(ellipse->ColorBinding, nullptr);
  EXPECT_EQ(ellipse->ColorBinding->ColorVar.Name, "col");

  TGraphContainer back;
  TTextFileStack reader;
  // The text is read into a separate container, so each value checked below comes from the text
  // and not from the first item.
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), back, reader));
  ASSERT_NE(back.First, nullptr);
  auto* read = dynamic_cast<TGraphEllipse*>(back.First);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Rect.Left, -4);
  EXPECT_EQ(read->Shape, 3);
  EXPECT_NEAR(read->StartAngle, ellipse->StartAngle, 1e-9);
  EXPECT_EQ(read->Fill.NoFill, 0);
  ASSERT_NE(read->ColorBinding, nullptr);
  EXPECT_EQ(read->ColorBinding->ColorVar.Name, "col");
  ASSERT_NE(read->SizeBinding, nullptr);
  EXPECT_EQ(read->SizeBinding->YVar.Name, "ky");
}

}  // namespace
