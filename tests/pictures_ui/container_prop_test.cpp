// The nested picture's dialog, driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <numbers>

#include "../pictures/picture_form_support.h"
#include "pictures/graph_box.h"
#include "pictures/ui/container_prop.h"
#include "item_dialog_driving.h"

namespace {

// A nested picture holding one rectangle, inside `root`.
TGraphContainer* AddNested(TGraphContainer& root) {
  // The container is itself an item of root, so the dialog edits the nested container while the
  // text form is written from root.
  auto* nested = new TGraphContainer(&root);
  auto* box = new TGraphBox(nested);
  box->Rect = TERect(0, 0, 10, 10);
  return nested;
}

TEST(ContainerPropTest, AngleShowsInDegreesAndSteps) {
  TGraphContainer root;
  TGraphContainer* nested = AddNested(root);
  // The angle is kept in radians, and the dialog opens showing it in degrees: pi / 2 appears as
  // 90.00.
  nested->RotAngle = std::numbers::pi / 2;
  TContainerProp dialog(nullptr, nullptr, nested);
  DialogOpen(&dialog);
  EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("90.00"));
  EXPECT_EQ(dialog.CB_AngleUnits->currentIndex(), 1);
  DialogChoose(dialog.CB_AngleUnits, 0);
  // Changing the unit converts the text in place, with six decimals for radians and two for
  // degrees.
  EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("1.570796"));
  DialogType(dialog.Edit3, QStringLiteral("0"));
  dialog.UpDown1->stepBy(-1);
  // One step is 10 degrees in either unit, here pi / 18 = 0.174533 radians. Stepping down from 0
  // gives a negative angle and does not wrap to just under a full turn.
  EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("-0.174533"));
  DialogChoose(dialog.CB_AngleUnits, 1);
  DialogType(dialog.Edit3, QStringLiteral("350"));
  DialogKey(dialog.UpDown1, Qt::Key_Up);
  // Going up does wrap: 350 + 10 reaches a full turn and shows as 0.00.
  EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("0.00"));
}

// The controls depend on one another in stages: a variable name enables its factor box, and the
// ticked box enables the factor field.
TEST(ContainerPropTest, LinksEnableByTheirNames) {
  TGraphContainer root;
  TGraphContainer* nested = AddNested(root);
  nested->XMul = 2.5;
  nested->Flags = gcfAngleClockwise;
  TContainerProp dialog(nullptr, nullptr, nested);
  DialogOpen(&dialog);
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  EXPECT_EQ(dialog.Edit5->text(), QStringLiteral("2.5"));
  EXPECT_EQ(dialog.Edit6->text(), QStringLiteral("1"));
  EXPECT_FALSE(dialog.CB_LinksOriginFactor->isEnabled());
  DialogType(dialog.ComboBox2, QStringLiteral("x"));
  EXPECT_TRUE(dialog.CB_LinksOriginFactor->isEnabled());
  // The name alone is not enough; the factor field waits for its box.
  EXPECT_FALSE(dialog.Edit5->isEnabled());
  DialogClick(dialog.CB_LinksOriginFactor);
  EXPECT_TRUE(dialog.Edit5->isEnabled());
  EXPECT_TRUE(dialog.SpeedButton3->isEnabled());

  EXPECT_TRUE(dialog.Image5->isVisible());
  EXPECT_FALSE(dialog.Image4->isVisible());
  // The two pictures show the direction of rotation, one at a time. Clicking the visible one
  // switches to the other and moves the list along with it.
  DialogClickAt(dialog.Image5, QPoint(2, 2));
  EXPECT_EQ(dialog.CB_LinksAngleDirection->currentIndex(), 0);
  EXPECT_TRUE(dialog.Image4->isVisible());
  EXPECT_FALSE(dialog.Image5->isVisible());

  EXPECT_FALSE(dialog.CB_VisibilityOperation->isEnabled());
  DialogType(dialog.ComboBox6, QStringLiteral("shown"));
  EXPECT_TRUE(dialog.CB_VisibilityOperation->isEnabled());
  const struct {
    int index;
    bool shown;
  } cases[] = {{0, false}, {1, false}, {4, true}, {2, true}};
  // The comparison value and its help button appear together, for relations 2 and 4 but not for 0
  // and 1.
  for (const auto& c : cases) {
    DialogChoose(dialog.CB_VisibilityOperation, c.index);
    EXPECT_EQ(dialog.Edit7->isVisible(), c.shown) << c.index;
    EXPECT_EQ(dialog.SpeedButton8->isVisible(), c.shown) << c.index;
  }
}

TEST(ContainerPropTest, OkRebuildsTheFlagsAndRoundTripsThroughText) {
  TGraphContainer root;
  TGraphContainer* nested = AddNested(root);
  nested->Flags = 0x1000 | gcfYMul;  // a stray bit and a box whose variable is gone
  nested->ScaleFactor = 1.5;
  TContainerProp dialog(nullptr, nullptr, nested);
  DialogOpen(&dialog);
  EXPECT_EQ(dialog.Edit4->text(), QStringLiteral("1.5000"));
  DialogType(dialog.Edit1, QStringLiteral("12"));
  // The trailing letter is dropped and the sign kept, giving -7.
  DialogType(dialog.Edit2, QStringLiteral("-7x"));
  DialogType(dialog.Edit3, QStringLiteral("45"));
  DialogClick(dialog.CB_DisableScaling);
  // Here the comma is a decimal sign and 2.5 is stored, unlike the whole-number fields of the
  // other dialogs, which cut the text there.
  DialogType(dialog.Edit4, QStringLiteral("2,5"));
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  DialogType(dialog.ComboBox2, QStringLiteral("px"));
  DialogClick(dialog.CB_LinksOriginFactor);
  // A factor that is no number is stored as 0, as checked below.
  DialogType(dialog.Edit5, QStringLiteral("abc"));
  DialogType(dialog.ComboBox4, QStringLiteral("turn"));
  DialogChoose(dialog.CB_LinksAngleUnits, 1);
  DialogType(dialog.ComboBox6, QStringLiteral("on"));
  DialogChoose(dialog.CB_VisibilityOperation, 4);
  DialogType(dialog.Edit7, QStringLiteral("limit"));
  DialogType(dialog.E_MouseConst, QStringLiteral("9"));
  DialogPush(dialog.Button2);

  EXPECT_EQ(nested->MainX, 12);
  EXPECT_EQ(nested->MainY, -7);
  // 45 degrees is stored as pi / 4; the small tolerance allows for rounding in the conversion.
  EXPECT_NEAR(nested->RotAngle, std::numbers::pi / 4, 1e-12);
  EXPECT_DOUBLE_EQ(nested->ScaleFactor, 2.5);
  EXPECT_FALSE(nested->InheritScale);
  EXPECT_TRUE(nested->InheritAngle);
  // The y factor box counts although it is disabled; the stray bit goes.
  EXPECT_EQ(nested->Flags, gcfXMul | gcfYMul | gcfAngleDegrees);
  EXPECT_DOUBLE_EQ(nested->XMul, 0.0);
  EXPECT_EQ(nested->XVar.Name, "px");
  EXPECT_EQ(nested->AngleVar.Name, "turn");
  EXPECT_EQ(nested->ShowCondition.Relation, 4);
  EXPECT_EQ(nested->ShowCondition.OperandVar.Name, "limit");
  EXPECT_EQ(nested->ObjectId, 9u);

  nested->YVar.Name = "py";  // the y factor is written with its variable
  TGraphContainer back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(root), back, reader));
  EXPECT_EQ(ErrorCount(reader), 0);
  ASSERT_NE(back.First, nullptr);
  EXPECT_TRUE(back.First->SameAs(nested)) << PictureTextOf(root);
}

TEST(ContainerPropTest, ScaleFactorZeroKeepsThePreviousScale) {
  // A factor of 0 would shrink the picture to a point, be lost in the text
  // form and be divided by when the main point is dragged.
  const char* typed[] = {"0", "", "abc"};
  for (const char* text : typed) {
    // A new picture for each text, so that one case cannot hand its scale on to the next.
    TGraphContainer root;
    TGraphContainer* nested = AddNested(root);
    nested->ScaleFactor = 1.25;
    TContainerProp dialog(nullptr, nullptr, nested);
    DialogOpen(&dialog);
    DialogType(dialog.Edit4, QString::fromUtf8(text));
    DialogPush(dialog.Button2);
    EXPECT_DOUBLE_EQ(nested->ScaleFactor, 1.25) << text;
  }
}

}  // namespace
