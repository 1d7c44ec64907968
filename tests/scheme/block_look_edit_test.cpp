// The look choices of a block's properties dialog: which controls may be
// used, the options written back, and the picture and text rectangle handed
// to the block.
#include <gtest/gtest.h>

#include "look_edit_fakes.h"
#include "scheme/block.h"
#include "scheme/block_look_edit.h"
#include "scheme/block_look_options.h"

namespace {

TEST(BlockLookOptionsTest, EnablingFollowsTheLookAndTheModel) {
  using L = TBlockLookOptions;
  // Inputs come first, up to setupChecked, then the expected results. The width and height locks
  // follow Scale, so they are off in the text rectangle row, where scaling may be chosen but is
  // not. In the last row the model cannot draw, so lkModel becomes lkPicture, and the picture that
  // exists then enables clear, point and scale.
  const struct {
    const char* name;
    int32_t look;
    bool scale;
    bool picture, canDraw, setup, setupChecked;
    int32_t lookAfter;
    bool modelLook, clear, point, scaleOn, fixW, modelSize, setupClick, simpleGroup;
  } cases[] = {
      {"picture with scaling", L::lkPicture, true, true, false, false, false, L::lkPicture, false,
       true, true, true, true, false, false, false},
      {"picture without one clears point and scale", L::lkPicture, true, false, false, false, false,
       L::lkPicture, false, false, false, false, false, false, false, false},
      {"text rectangle", L::lkSimple, false, true, true, false, false, L::lkSimple, true, false,
       false, true, false, false, false, true},
      {"model drawing", L::lkModel, true, false, true, true, true, L::lkModel, true, false, false,
       true, true, true, true, false},
      {"model that cannot draw falls back", L::lkModel, true, true, false, true, false,
       L::lkPicture, false, true, true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    TBlockLookOptions o;
    o.Look = c.look;
    o.Scale = c.scale;
    // Both options start as true so that Update() has something to clear.
    o.Point = true;
    o.SetupOnDoubleClick = true;
    o.Update({c.picture, c.canDraw, c.setup, c.setupChecked});
    EXPECT_EQ(o.Look, c.lookAfter) << c.name;
    EXPECT_EQ(o.Enabled.ModelLook, c.modelLook) << c.name;
    EXPECT_EQ(o.Enabled.ClearPicture, c.clear) << c.name;
    EXPECT_EQ(o.Enabled.Point, c.point) << c.name;
    EXPECT_EQ(o.Enabled.Scale, c.scaleOn) << c.name;
    EXPECT_EQ(o.Enabled.FixWidth, c.fixW) << c.name;
    EXPECT_EQ(o.Enabled.FixHeight, c.fixW) << c.name;
    EXPECT_EQ(o.Enabled.ModelSize, c.modelSize) << c.name;
    EXPECT_EQ(o.Enabled.SetupClick, c.setupClick) << c.name;
    // Update() resets the option itself along with its control, so a choice that is no longer
    // allowed cannot be written back.
    EXPECT_EQ(o.SetupOnDoubleClick, c.setupClick) << c.name;
    EXPECT_EQ(o.Enabled.SimpleGroup, c.simpleGroup) << c.name;
    // Uses the look put in, not the one after Update(), so it picks just the row that had the
    // picture look from the start without a picture.
    if (c.look == L::lkPicture && !c.picture) {
      EXPECT_FALSE(o.Point || o.Scale) << c.name;
    }
  }
}

TEST(BlockLookOptionsTest, OptionsAndFlagsGoBackAsRead) {
  TBlock block(nullptr, "B");
  // Some bits are read inverted: boNameHidden means NameShown is false, and the absent
  // boPositionFixed means Movable is true. boNameAtOffset and bmCycle have no choice here and must
  // survive the round trip.
  block.Options = boNameHidden | boShowCross | boNameAtOffset | boHidden;
  block.ModelFlags = bmLockH | bmAuto | bmCycle;
  TBlockLookOptions o;
  o.ReadFrom(&block);
  EXPECT_FALSE(o.NameShown);
  EXPECT_TRUE(o.Point);
  EXPECT_TRUE(o.Movable);
  EXPECT_TRUE(o.Hide);
  EXPECT_TRUE(o.FixHeight);
  EXPECT_TRUE(o.SetupOnDoubleClick);
  EXPECT_EQ(o.Look, TBlockLookOptions::lkPicture);
  // Every choice flipped; bits the dialog does not own stay.
  o.NameShown = true;
  o.Point = false;
  o.Scale = true;
  o.Movable = false;
  o.NameTranslate = true;
  o.Hide = false;
  o.FixWidth = true;
  o.FixHeight = false;
  o.Look = TBlockLookOptions::lkModel;
  // SetupOnDoubleClick is still true in the options; the false argument overrides it, and bmAuto
  // goes.
  o.ApplyTo(&block, false);  // the setup box is off: no setup double click
  // boNameHidden, boShowCross and boHidden are cleared, while boSizeable comes from Scale,
  // boPositionFixed from Movable being false and boNameTranslated from NameTranslate.
  EXPECT_EQ(block.Options, boSizeable | boNameAtOffset | boPositionFixed | boNameTranslated);
  EXPECT_EQ(block.ModelFlags, bmLockW | bmDraw | bmCycle);
}

TEST(BlockLookOptionsTest, FirstTextRectangleChoiceChecksScaling) {
  TBlockLookOptions o;
  // The second argument tells whether there is a picture. Without one, the first switch to the
  // text rectangle turns scaling on; with one, as at the end of this test, scaling is left alone.
  o.ChooseLook(TBlockLookOptions::lkSimple, false);
  EXPECT_TRUE(o.Scale);
  // The user's own choice must survive a switch away and back.
  o.Scale = false;
  o.ChooseLook(TBlockLookOptions::lkPicture, false);
  o.ChooseLook(TBlockLookOptions::lkSimple, false);
  EXPECT_FALSE(o.Scale);  // only the first time
  TBlockLookOptions withPicture;
  withPicture.ChooseLook(TBlockLookOptions::lkSimple, true);
  EXPECT_FALSE(withPicture.Scale);
}

TEST(BlockLookEditTest, UnappliedEditLeavesTheBlockPicture) {
  TLookEditFakes fakes;
  TBlock block(nullptr, "B");
  block.Picture = fakes.Make<TGraphContainer>(1);
  {
    TBlockLookEdit edit;
    edit.Load(&block);
    // Load() works on a copy, so everything done to the edit stays away from the block until
    // Apply().
    ASSERT_NE(edit.Picture(), block.Picture);
    edit.PictureToEdit();
    edit.PictureEdited();
    edit.ClearPicture();
  }
  EXPECT_EQ(TLookEditFakes::Of(block.Picture)->Number, 1);
  // Only the block's picture is left: the edit's destructor, run at the end of the scope above,
  // freed its copies.
  EXPECT_EQ(fakes.Live.size(), 1u);  // the copies went
  block.DeletePicture();
}

TEST(BlockLookEditTest, ApplyHandsTheLookToTheBlock) {
  using L = TBlockLookOptions;
  // Pictures and text rectangles are told apart by number. The test compares modulo 100, so the
  // 102 in the last row matches 2 as well as 102.
  struct TCase {
    const char* name;
    bool blockPicture, blockSimple;
    int32_t look;
    int step;  // 0 nothing, 1 edit a new picture, 2 turn by 90
    bool changed;
    int picture;  // number of the block's picture after, 0 none
    int simple;   // number of the block's text rectangle after, 0 none
  };
  const TCase cases[] = {
      {"nothing changed", true, false, L::lkPicture, 0, false, 1, 0},
      {"new picture", false, false, L::lkPicture, 1, true, 50, 0},
      {"turned picture", true, false, L::lkPicture, 2, false, 1, 0},
      {"text rectangle replaces the picture", true, false, L::lkSimple, 0, true, 0, 70},
      {"picture replaces the text rectangle", false, true, L::lkPicture, 1, true, 50, 0},
      {"same text rectangle", false, true, L::lkSimple, 0, false, 0, 102},
  };
  for (const TCase& c : cases) {
    TLookEditFakes fakes;
    TBlock block(nullptr, "B");
    if (c.blockPicture) block.Picture = fakes.Make<TGraphContainer>(1);
    if (c.blockSimple) block.SimpleDisp = fakes.Make<TBlockSimpleDispParams>(2);
    TBlockLookOptions options;
    // The look at opening is kept so that Apply() can tell a switched look from an unchanged one.
    // In the fourth row nothing was edited, yet picture to text rectangle counts as a change.
    options.ReadFrom(&block);
    TBlockLookEdit edit;
    edit.Load(&block);
    if (c.step == 1) {
      // The rows with this step start without a picture, so the call creates the one to be edited.
      edit.PictureToEdit();
      edit.PictureEdited();
    }
    if (c.step == 2) edit.SetAngle(90.0);
    EXPECT_EQ(edit.Apply(&block, c.look, options.LookAtOpen), c.changed) << c.name;
    EXPECT_EQ(block.Picture ? TLookEditFakes::Of(block.Picture)->Number % 100 : 0, c.picture % 100)
        << c.name;
    EXPECT_EQ(block.SimpleDisp ? TLookEditFakes::Of(block.SimpleDisp)->Number % 100 : 0,
              c.simple % 100)
        << c.name;
    // Turning does not count as a change in Apply()'s result, but the new angle must still reach
    // the block's picture.
    if (c.step == 2) {
      EXPECT_EQ(TLookEditFakes::Of(block.Picture)->Angle, 90.0);
    }
    block.DeletePicture();
    block.SetSimpleDispParams(nullptr);
  }
}

TEST(BlockLookEditTest, EmptyEditedPictureIsDropped) {
  TLookEditFakes fakes;
  TBlock block(nullptr, "B");
  TBlockLookEdit edit;
  edit.Load(&block);
  TGraphContainer* picture = edit.PictureToEdit();
  ASSERT_TRUE(picture);
  // Stands for a user who closes the picture editor without drawing anything.
  TLookEditFakes::Of(picture)->Empty = true;
  edit.PictureEdited();
  EXPECT_EQ(edit.Picture(), nullptr);
  // The edit ends with no picture, just as it began, but still reports a change.
  EXPECT_TRUE(edit.PictureChanged());
}

}  // namespace
