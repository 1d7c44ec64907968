// The bevel and mouse zone dialogs, driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "../pictures/picture_form_support.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/ui/bevel_properties.h"
#include "pictures/ui/mouse_zone_prop_form.h"
#include "item_dialog_driving.h"

namespace {

TEST(BevelPropertiesTest, ValuesReachTheBevelAndRoundTripThroughText) {
  TGraphContainer picture;
  auto* bevel = new TGraphBevel(&picture);
  bevel->Rect = TERect(1, 2, 30, 20);
  TBevelProperties dialog(nullptr, bevel);
  DialogOpen(&dialog);
  EXPECT_TRUE(dialog.RB_Raised->isChecked());
  // The button for the fill colour is off until the fill box is ticked.
  EXPECT_FALSE(dialog.BitBtn2->isEnabled());
  // DialogEnter also leaves the field, which cleans the text at once: a width of 0 becomes 1.
  // DialogType leaves the text as typed until OK.
  DialogEnter(dialog.Edit5, QStringLiteral("0"));
  EXPECT_EQ(dialog.Edit5->text(), QStringLiteral("1"));
  DialogType(dialog.Edit5, QStringLiteral("4"));
  DialogClick(dialog.RB_Lowered);
  DialogClick(dialog.CB_Scaled);
  DialogClick(dialog.CB_Fill);
  EXPECT_TRUE(dialog.BitBtn2->isEnabled());
  dialog.LightColor = 0x0000FF;  // as the colour dialog leaves them
  dialog.DarkColor = 0x000080;
  dialog.FillColor = 0x00FFFF;
  // The events are real ones, so the tab must be in front before its fields can take them.
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Coords);
  DialogType(dialog.Coords->Edit1, QStringLiteral("-7"));
  DialogType(dialog.Coords->Edit3, QStringLiteral("0"));  // cleaned to 1 on OK
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  DialogType(dialog.E_MouseConst, QStringLiteral("5"));
  // Button2 is OK; the checks below see what it carried over to the bevel.
  DialogPush(dialog.Button2);

  EXPECT_FALSE(bevel->Raised);
  EXPECT_EQ(bevel->Pen.Width, 4);
  EXPECT_TRUE(bevel->Pen.ScaleWidth);
  // The dark colour has no field of its own in the bevel: it is the pen's colour, while the light
  // one is kept apart.
  EXPECT_EQ(bevel->Pen.Color, 0x000080u);
  EXPECT_EQ(bevel->LightColor, 0x0000FFu);
  // The box says fill and the field says no fill, so ticking the box gives 0.
  EXPECT_EQ(bevel->Fill.NoFill, 0);
  EXPECT_EQ(bevel->Fill.Color, 0x00FFFFu);
  EXPECT_EQ(bevel->Rect.Left, -7);
  EXPECT_EQ(bevel->Rect.Width, 1);
  EXPECT_EQ(bevel->ObjectId, 5u);
  bevel->Rect.Width = 30;  // valid again, so that it is written
  TGraphContainer back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), back, reader));
  ASSERT_NE(back.First, nullptr);
  EXPECT_TRUE(back.First->SameAs(bevel)) << PictureTextOf(picture);
}

// A new bevel's light and dark colours are the system's button highlight
// and shadow: their buttons show them as the palette draws them.
TEST(BevelPropertiesTest, TheSystemColoursShowAsThePaletteDrawsThem) {
  TGraphContainer picture;
  auto* bevel = new TGraphBevel(&picture);
  bevel->Rect = TERect(1, 2, 30, 20);
  TBevelProperties dialog(nullptr, bevel);
  DialogOpen(&dialog);
  // Reads one pixel from inside the colour patch of the button's icon, so the check is on what the
  // user sees and not on the stored number.
  const auto swatch = [](QPushButton* button) {
    return button->icon().pixmap(button->iconSize()).toImage().pixelColor(15, 6);
  };
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(swatch(dialog.BitBtn1).rgb(), palette.color(QPalette::Light).rgb());
  EXPECT_EQ(swatch(dialog.BitBtn3).rgb(), palette.color(QPalette::Dark).rgb());
  EXPECT_NE(swatch(dialog.BitBtn1), QColor(0x14, 0, 0));
  // Closes the dialog without writing anything to the bevel.
  dialog.reject();
}

TEST(BevelPropertiesTest, CancelKeepsTheColours) {
  TGraphContainer picture;
  auto* bevel = new TGraphBevel(&picture);
  bevel->Rect = TERect(0, 0, 10, 10);
  // Taken before the dialog opens, so the check does not depend on which colour a new bevel has.
  const uint32_t light = bevel->LightColor;
  TBevelProperties dialog(nullptr, bevel);
  DialogOpen(&dialog);
  // The dialog works on its own copy of the colours, and Button1 drops that copy together with the
  // clicked radio button.
  dialog.LightColor = 0x123456;
  DialogClick(dialog.RB_Lowered);
  DialogPush(dialog.Button1);
  EXPECT_EQ(bevel->LightColor, light);
  EXPECT_TRUE(bevel->Raised);
}

TEST(MouseZonePropFormTest, FieldsAreSignedAndAZoneMayBecomeInvalid) {
  TGraphContainer picture;
  auto* zone = new TGraphMouseRect(&picture);
  zone->Rect = TERect(10, 20, 30, 40);
  zone->ObjectId = 3;
  TMouseZonePropForm dialog(nullptr, zone);
  DialogOpen(&dialog);
  EXPECT_EQ(dialog.E_MouseConst->text(), QStringLiteral("3"));
  // A zone's width may be negative: leaving the field keeps -5, where the bevel's dialog would
  // raise a width of 0 to 1.
  DialogEnter(dialog.Coords->Edit3, QStringLiteral("-5"));
  EXPECT_EQ(dialog.Coords->Edit3->text(), QStringLiteral("-5"));
  // Leaving the field keeps the number at the front and drops the rest.
  DialogEnter(dialog.E_MouseConst, QStringLiteral("12x"));
  EXPECT_EQ(dialog.E_MouseConst->text(), QStringLiteral("12"));
  // The field keeps its raw text until OK, which then reads up to the comma and stores -8.
  DialogType(dialog.Coords->Edit2, QStringLiteral("-8,9"));  // never left
  DialogPush(dialog.Button2);
  EXPECT_EQ(zone->Rect.Width, -5);
  EXPECT_EQ(zone->Rect.Top, -8);
  EXPECT_EQ(zone->ObjectId, 12u);
  // The dialog stores the negative width without objecting; it is the zone that reports itself
  // invalid.
  EXPECT_FALSE(zone->IsValid());

  // A valid zone round-trips through the text form.
  TMouseZonePropForm again(nullptr, zone);
  DialogOpen(&again);
  // Only the width stood in the way: with 25 the zone is valid although its top is still -8.
  DialogType(again.Coords->Edit3, QStringLiteral("25"));
  DialogPush(again.Button2);
  ASSERT_TRUE(zone->IsValid());
  TGraphContainer back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), back, reader));
  ASSERT_NE(back.First, nullptr);
  EXPECT_TRUE(back.First->SameAs(zone)) << PictureTextOf(picture);
}

}  // namespace
