// The frames that edit a block's position and its picture's angle, scale
// and bindings inside block property dialogs.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLabel>
#include <QSpinBox>

#include <memory>

#include "pictures/graph_container.h"
#include "pictures/ui/frame_block_mpoint.h"
#include "pictures/ui/frame_block_pic_params.h"
#include "scheme/block.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// A picture for a block, freed by the test: without the picture library's
// hooks a block leaves its picture alone.
class TBlockOwnPicture {
 public:
  // Lends the block a picture held by this object. It must be declared after the block, so that it
  // is destroyed first and the block never sees a picture that is gone.
  explicit TBlockOwnPicture(TBlock& block) : block_(block) { block.Picture = &picture_; }
  // Runs before the picture member is destroyed, so the block's pointer is cleared while its
  // target still exists.
  ~TBlockOwnPicture() { block_.Picture = nullptr; }

 private:
  TBlock& block_;
  TGraphContainer picture_;
};

QStringList ComboItems(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

TEST(BlockPlacementFramesTest, MPointShowsPositionAndOffersNumberVariablesSorted) {
  TBlock block(nullptr, "B");
  block.X = 120;
  block.Y = -40;
  TPicDlgVarSource vars;
  vars.Vars['D'] = {"speed"};
  vars.Vars['I'] = {"Count"};
  vars.Vars['S'] = {"sig"};
  vars.DynVars['F'] = {"$DYN.f"};
  vars.X = "speed";
  TFrame_BlockMPoint frame(nullptr);
  frame.Setup(&block, &vars);
  EXPECT_EQ(frame.X_Edit->text(), "120");
  EXPECT_EQ(frame.Y_Edit->text(), "-40");
  // The blank entry stands for no variable. After it, plain and dynamic names are sorted together,
  // whatever type they came from.
  EXPECT_EQ(ComboItems(frame.X_ComboBox), (QStringList{"", "$DYN.f", "Count", "speed"}));
  EXPECT_EQ(frame.GetXVarName(), "speed");
  EXPECT_EQ(frame.GetYVarName(), "");
  EXPECT_FALSE(frame.X_ComboBox->isHidden());

  PicDlgType(frame.X_Edit, "77");
  PicDlgType(frame.Y_Edit, "abc");
  // The getters read the text as it stands at the moment, and text that is no number counts as 0.
  EXPECT_EQ(frame.GetX(), 77);
  EXPECT_EQ(frame.GetY(), 0);
  // The padded name is not in the list, yet it is accepted and given back exactly as set.
  frame.SetYVarName(" Count ");
  EXPECT_EQ(frame.GetYVarName(), " Count ");  // not trimmed
}

TEST(BlockPlacementFramesTest, WithoutVariablesTheListsAndTheirLabelsAreHidden) {
  TBlock block(nullptr, "B");
  block.X = 5;
  TFrame_BlockMPoint point(nullptr);
  // A null variable source means bindings cannot be edited here, so the lists go away while the
  // numbers stay.
  point.Setup(&block, nullptr);
  EXPECT_EQ(point.X_Edit->text(), "5");
  // isHidden is asked because the frame itself is never shown: isVisible would be false for every
  // child, hidden on purpose or not.
  for (QWidget* w : {static_cast<QWidget*>(point.X_ComboBox),
                     static_cast<QWidget*>(point.Y_ComboBox),
                     static_cast<QWidget*>(point.Label6), static_cast<QWidget*>(point.Label7)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  TFrame_BlockPicParams pic(nullptr);
  pic.Setup(&block, nullptr);
  for (QWidget* w : {static_cast<QWidget*>(pic.A_ComboBox), static_cast<QWidget*>(pic.S_ComboBox),
                     static_cast<QWidget*>(pic.V_ComboBox), static_cast<QWidget*>(pic.Label9),
                     static_cast<QWidget*>(pic.Label11), static_cast<QWidget*>(pic.L_Radian),
                     static_cast<QWidget*>(pic.L_Visibility)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // No picture: angle 0 in degrees, scale 1.
  EXPECT_EQ(pic.A_Edit->text(), "0.00");
  // Index 1 is degrees, shown with two decimals; index 0 is radians, shown with six.
  EXPECT_EQ(pic.A_UnitCombo->currentIndex(), 1);
  EXPECT_EQ(pic.S_Edit->text(), "1.0000");
  EXPECT_EQ(pic.InitialAngle, 0.0);
  EXPECT_EQ(pic.InitialScale, 1.0);
}

// At the frame's least size the angle and the scale still show their
// whole text beside the unit list and the variable lists.
TEST(BlockPlacementFramesTest, AtItsLeastSizeTheNumbersShowWhole) {
  TBlock block(nullptr, "B");
  TBlockOwnPicture picture(block);
  // Minus a quarter turn makes a long text in radians, -1.570796, with the sign taking room as
  // well.
  block.Picture->RotAngle = -3.14159265358979323846 / 2;
  TFrame_BlockPicParams frame(nullptr);
  frame.Setup(&block, nullptr);
  frame.A_UnitCombo->setCurrentIndex(0);
  frame.resize(frame.minimumSizeHint());
  frame.show();
  // The layout has to be carried out before the widths mean anything.
  QCoreApplication::processEvents();
  for (QLineEdit* edit : {frame.A_Edit, frame.S_Edit}) {
    const int room = edit->contentsRect().width() - 4;
    EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(edit->text()))
        << edit->objectName().toStdString() << " " << edit->text().toStdString();
  }
  EXPECT_EQ(frame.A_Edit->text(), "-1.570796");
}

TEST(BlockPlacementFramesTest, PicParamsShowThePictureAndItsBindings) {
  TBlock block(nullptr, "B");
  TBlockOwnPicture picture(block);
  block.Picture->RotAngle = 3.14159265358979323846 / 2;
  block.Picture->ScaleFactor = 2.5;
  TPicDlgVarSource vars;
  // D suits the angle and L the visibility; the A variable belongs in neither list, which the two
  // lists below confirm.
  vars.Vars['D'] = {"phi"};
  vars.Vars['L'] = {"shown"};
  vars.Vars['A'] = {"name"};
  vars.Angle = "phi";
  vars.Visibility = "shown";
  TFrame_BlockPicParams frame(nullptr);
  frame.Setup(&block, &vars);
  // The picture keeps radians and the frame opens in degrees: pi / 2 shows as 90.00.
  EXPECT_EQ(frame.A_Edit->text(), "90.00");
  EXPECT_EQ(frame.S_Edit->text(), "2.5000");
  EXPECT_EQ(ComboItems(frame.A_ComboBox), (QStringList{"", "phi"}));
  EXPECT_EQ(ComboItems(frame.V_ComboBox), (QStringList{"", "shown"}));
  EXPECT_EQ(frame.GetAngleVarName(), "phi");
  EXPECT_EQ(frame.GetVisibilityVarName(), "shown");
  EXPECT_DOUBLE_EQ(frame.GetAngle(), block.Picture->RotAngle);
  EXPECT_DOUBLE_EQ(frame.GetScale(), 2.5);

  // Switching the unit converts the shown number.
  frame.A_UnitCombo->setCurrentIndex(0);
  EXPECT_EQ(frame.A_Edit->text(), "1.570796");
  frame.A_UnitCombo->setCurrentIndex(1);
  EXPECT_EQ(frame.A_Edit->text(), "90.00");
  PicDlgType(frame.A_Edit, "90");
  // The typed 90 is converted at full precision, so the result is exactly pi / 2 and not the six
  // decimals shown in radians.
  EXPECT_EQ(frame.GetAngle(), 1.5707963267948966);
}

TEST(BlockPlacementFramesTest, AngleStepsWrapAtAFullTurn) {
  struct Case {
    int unit;
    const char* start;
    bool up;
    const char* shown;
  };
  // A step is 10 degrees, or 0.174533 in radians. In degrees the fraction is dropped first: 12.7
  // becomes 12, then 22. Past a full turn one turn is taken off, with the sign kept: 355 + 10 =
  // 365 gives 5, and -355 - 10 = -365 gives -5. In radians, 6.2 + 0.174533 - 6.283185 = 0.091348.
  // Text that is no number starts from 0.
  const Case cases[] = {
      {1, "12.7", true, "22.00"},  {1, "355", true, "5.00"},  {1, "0", false, "-10.00"},
      {1, "-355", false, "-5.00"}, {1, "abc", true, "10.00"}, {0, "6.2", true, "0.091348"},
      {0, "0", false, "-0.174533"},
  };
  for (const Case& c : cases) {
    TFrame_BlockPicParams frame(nullptr);
    frame.Setup(nullptr, nullptr);
    // The unit is set before the text, since changing it converts the number shown.
    frame.A_UnitCombo->setCurrentIndex(c.unit);
    frame.A_Edit->setText(QString::fromUtf8(c.start));
    // The step buttons are driven with the keys that step them.
    PicDlgKey(frame.A_UpDown, c.up ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(frame.A_Edit->text().toStdString(), c.shown) << c.start;
  }
}

TEST(BlockPlacementFramesTest, StepBelowTheUpDownRangeStillStepsDown) {
  TFrame_BlockPicParams frame(nullptr);
  frame.Setup(nullptr, nullptr);
  frame.A_UpDown->setValue(frame.A_UpDown->minimum());  // one step down from 0
  // Set after the spin box value, so that whatever that change did to the angle is overwritten.
  frame.A_Edit->setText("40");
  PicDlgKey(frame.A_UpDown, Qt::Key_Down);  // wraps to the top of the range
  // The spin box jumps from its least to its greatest value, yet the step still counts as down: 40
  // - 10 = 30. Judging by the larger value alone would give 50.
  EXPECT_EQ(frame.A_Edit->text(), "30.00");
}

TEST(BlockPlacementFramesTest, AScaleOfNothingKeepsThePictureScale) {
  TBlock block(nullptr, "B");
  TBlockOwnPicture picture(block);
  block.Picture->ScaleFactor = 1.5;
  TFrame_BlockPicParams frame(nullptr);
  frame.Setup(&block, nullptr);
  // Text that is no number and a scale of zero both fall back to the scale the picture already
  // has.
  for (const char* text : {"abc", "0", "", "0.0"}) {
    PicDlgType(frame.S_Edit, QString::fromUtf8(text));
    EXPECT_EQ(frame.GetScale(), 1.5) << text;
  }
  PicDlgType(frame.S_Edit, "-2.25");
  // A negative scale is a real value and is taken as typed.
  EXPECT_EQ(frame.GetScale(), -2.25);
}

TEST(BlockPlacementFramesTest, GroupResetAndEnabling) {
  TPicDlgVarSource vars;
  vars.Vars['D'] = {"a"};
  vars.Scale = "a";
  TFrame_BlockPicParams frame(nullptr);
  frame.Setup(nullptr, &vars);
  // Clears the frame for a group: plain 0 and 1 in place of the formatted numbers, the unit set to
  // radians, and the lists emptied, so that the binding to a is gone too.
  frame.ResetForGroup();
  EXPECT_EQ(frame.A_Edit->text(), "0");
  EXPECT_EQ(frame.A_UnitCombo->currentIndex(), 0);
  EXPECT_EQ(frame.S_Edit->text(), "1");
  // Not even the blank entry is left.
  EXPECT_EQ(frame.S_ComboBox->count(), 0);
  EXPECT_EQ(frame.GetScaleVarName(), "");
  // The flags work apart from one another: the angle's step buttons come on while the scale field
  // goes off, and Label11 is on while Label9 is off.
  frame.EnableControlsEach(true, false, false, true, false);
  EXPECT_TRUE(frame.A_UpDown->isEnabled());
  EXPECT_FALSE(frame.S_Edit->isEnabled());
  EXPECT_FALSE(frame.Label9->isEnabled());
  EXPECT_TRUE(frame.Label11->isEnabled());
  // One flag for the whole frame, overriding what was just set for the single parts.
  frame.EnableControls(false);
  EXPECT_FALSE(frame.A_UnitCombo->isEnabled());
  EXPECT_FALSE(frame.Label11->isEnabled());
}

TEST(BlockPlacementFramesTest, RefillFromAStructureReplacesTheLists) {
  TPicDlgVarSource block;
  block.Vars['D'] = {"old"};
  TPicDlgVarSource edited;
  edited.Vars['I'] = {"n"};
  edited.Vars['S'] = {"go"};
  TFrame_BlockMPoint point(nullptr);
  point.Setup(nullptr, &block);
  point.RefillFromStruct(&edited);
  EXPECT_EQ(ComboItems(point.Y_ComboBox), (QStringList{"", "n"}));
  TFrame_BlockPicParams pic(nullptr);
  pic.Setup(nullptr, &block);
  pic.RefillFromStruct(&edited);
  EXPECT_EQ(ComboItems(pic.V_ComboBox), (QStringList{"", "go"}));
}

}  // namespace
