// The look of a model block in its properties: picture, text rectangle and
// model drawing on working copies, and what OK hands to the block.

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "execution/dll_block_props.h"
#include "execution/model_block.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/macro_block.h"
#include "tests/scheme/look_edit_fakes.h"

namespace {

int& LookBoxAnswer() {
  static int answer = 6;
  return answer;
}
int LookFakeBox(const QString&, const QString&, int) { return LookBoxAnswer(); }

class DllBlockPropsLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    looks.Pictures.PictureRect = TERect(0, 0, 30, 20);
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&LookFakeBox);
    block = new TDllBlock(&root, "M");
    AttachTestModel(*block);
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA*, void*) {
      if (mode == ZPX_BFM_RESIZE) ++resizeOffers;
      return 0;
    };
  }
  void TearDown() override { SetMessageBoxPresenter(previous); }
  TLookStandIn* Of(void* look) { return TLookEditFakes::Of(look); }

  TEngineTestScope scope;
  // Pictures and text rectangles are numbered stand-ins; a working copy is
  // numbered 100 above its original.
  TLookEditFakes looks;
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};  // frees its blocks' looks before the fakes go
  TDllBlock* block = nullptr;
  int resizeOffers = 0;
};

TEST_F(DllBlockPropsLookTest, PictureGivesWayToTheTextRectangleOnOk) {
  block->Picture = looks.Make<TGraphContainer>(1);
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_EQ(props.LookOptions.Look, blPicture);
  EXPECT_EQ(Of(props.WorkPicture)->Number, 101);
  EXPECT_TRUE(props.Controls.ClearPictureEnabled);
  // Refused by the frame: the stored choice comes back.
  looks.ConfirmDrop = false;
  props.LookClick(blSimple);
  EXPECT_EQ(props.LookOptions.Look, blPicture);
  looks.ConfirmDrop = true;
  props.LookClick(blSimple);
  EXPECT_EQ(props.LookOptions.Look, blSimple);
  EXPECT_TRUE(props.Controls.SimpleGroupVisible);
  EXPECT_FALSE(props.Controls.ClearPictureEnabled);
  props.SimpleText = "text";
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->Picture, nullptr);
  ASSERT_NE(block->SimpleDisp, nullptr);
  EXPECT_EQ(Of(block->SimpleDisp)->Text, "text");
  EXPECT_EQ(resizeOffers, 1);
}

TEST_F(DllBlockPropsLookTest, FirstTextRectangleWithoutPictureIsScalable) {
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_FALSE(props.LookOptions.Scale);
  props.LookClick(blSimple);
  EXPECT_TRUE(props.LookOptions.Scale);
  EXPECT_TRUE(props.Controls.FixEnabled);
  props.LookOptions.Scale = false;
  props.LookClick(blPicture);
  props.LookClick(blSimple);
  EXPECT_FALSE(props.LookOptions.Scale);
}

TEST_F(DllBlockPropsLookTest, UnchangedTextRectangleOffersNoResize) {
  block->SimpleDisp = looks.Make<TBlockSimpleDispParams>(4);
  Of(block->SimpleDisp)->Text = "M";
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_EQ(props.LookOptions.Look, blSimple);
  EXPECT_EQ(props.SimpleText, "M");
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(resizeOffers, 0);
  EXPECT_FALSE(props.AppearanceChanged);
}

TEST_F(DllBlockPropsLookTest, PictureEditorWorksOnANewPicture) {
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  ASSERT_EQ(props.WorkPicture, nullptr);
  props.ChangePicture();
  ASSERT_EQ(looks.Edits, (std::vector<std::string>{"Картинка: блок M"}));
  EXPECT_TRUE(looks.EditorSawVars);
  ASSERT_NE(props.WorkPicture, nullptr);
  EXPECT_EQ(Of(props.WorkPicture)->Number, 50);  // a new picture
  EXPECT_TRUE(props.AppearanceChanged);
  ASSERT_TRUE(props.Apply());
  ASSERT_NE(block->Picture, nullptr);
  EXPECT_EQ(Of(block->Picture)->Number, 50);
  EXPECT_EQ(props.WorkPicture, nullptr);
  EXPECT_EQ(resizeOffers, 1);

  // A picture the editor leaves empty is dropped.
  looks.EditorLeavesEmpty = true;
  TDllBlockProps again(block, nullptr, nullptr, nullptr);
  const size_t deleted = looks.Pictures.DeletedPictures.size();
  again.ChangePicture();
  EXPECT_EQ(again.WorkPicture, nullptr);
  EXPECT_EQ(looks.Pictures.DeletedPictures.size(), deleted + 1);  // the working copy
}

TEST_F(DllBlockPropsLookTest, ClearingThePictureAsksFirst) {
  block->Picture = looks.Make<TGraphContainer>(1);
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  LookBoxAnswer() = 7;
  props.ClearPicture();
  ASSERT_NE(props.WorkPicture, nullptr);
  EXPECT_EQ(Of(props.WorkPicture)->Number, 101);
  LookBoxAnswer() = 6;
  props.ClearPicture();
  EXPECT_EQ(props.WorkPicture, nullptr);
  EXPECT_FALSE(props.Controls.PointEnabled);
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->Picture, nullptr);
}

TEST_F(DllBlockPropsLookTest, ChangedAngleReachesTheBlocksPicture) {
  block->Picture = looks.Make<TGraphContainer>(1);
  Of(block->Picture)->Angle = 0.5;
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(props.PicAngle, 0.5);
  EXPECT_DOUBLE_EQ(Of(props.WorkPicture)->Angle, 0.5);
  props.PicAngleChanged(1.25);
  EXPECT_DOUBLE_EQ(Of(props.WorkPicture)->Angle, 1.25);
  ASSERT_TRUE(props.Apply());
  EXPECT_DOUBLE_EQ(Of(block->Picture)->Angle, 1.25);
  EXPECT_TRUE(props.AppearanceChanged);
  EXPECT_EQ(resizeOffers, 1);
}

}  // namespace
