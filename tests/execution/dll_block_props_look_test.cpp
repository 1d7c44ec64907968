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
#include "scheme/block_look_edit_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "tests/common/fake_block_picture_hooks.h"

namespace {

// Pictures and rectangle parameters are stand-in addresses: the hooks
// below only count and name them.
char gLookStorage[8];
TGraphContainer* LookPicture(int i) { return reinterpret_cast<TGraphContainer*>(&gLookStorage[i]); }
TBlockSimpleDispParams* LookParams(int i) {
  return reinterpret_cast<TBlockSimpleDispParams*>(&gLookStorage[i]);
}

class TLookEditHooks : public TBlockLookEditHooks {
 public:
  TInstallScope<TBlockLookEditHooks*> installed_{InstallBlockLookEditHooks, this};
  std::string SimpleDispText(TBlockSimpleDispParams* p) override { return Texts[p]; }
  TBlockSimpleDispParams* MakeSimpleDisp(TBlock*, TBlockSimpleDispParams* base,
                                         const std::string& text) override {
    TBlockSimpleDispParams* made = LookParams(5);
    Texts[made] = text;
    return made;
  }
  bool SameSimpleDisp(TBlockSimpleDispParams* a, TBlockSimpleDispParams* b) override {
    return a && b && Texts[a] == Texts[b];
  }
  double PictureAngle(TGraphContainer*) override { return 0.5; }
  double PictureScale(TGraphContainer*) override { return 1.0; }
  void SetPictureAngleScale(TGraphContainer* p, double angle, double) override {
    Angles[p] = angle;
  }
  TGraphContainer* NewPicture() override { return LookPicture(2); }
  bool PictureEmpty(TGraphContainer*) override { return EditorLeavesEmpty; }
  void EditPicture(TGraphContainer* p, TBlock* placeholder, const std::string& caption) override {
    Edits.push_back(caption);
    EditorSawVars = placeholder->VarStruct != nullptr;
  }
  bool ConfirmDropPicture() override { return DropAllowed; }
  std::map<TBlockSimpleDispParams*, std::string> Texts;
  std::map<TGraphContainer*, double> Angles;
  std::vector<std::string> Edits;
  bool EditorLeavesEmpty = false;
  bool EditorSawVars = false;
  bool DropAllowed = true;
};

int& LookBoxAnswer() {
  static int answer = 6;
  return answer;
}
int LookFakeBox(const QString&, const QString&, int) { return LookBoxAnswer(); }

class DllBlockPropsLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pictures.PictureRect = TERect(0, 0, 30, 20);
    pictures.PictureCopy = [](TGraphContainer* p) { return p ? LookPicture(1) : nullptr; };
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

  TEngineTestScope scope;
  TFakeBlockPictureHooks pictures;
  TLookEditHooks looks;
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = nullptr;
  int resizeOffers = 0;
};

TEST_F(DllBlockPropsLookTest, PictureGivesWayToTheTextRectangleOnOk) {
  block->Picture = LookPicture(0);
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_EQ(props.LookOptions.Look, blPicture);
  EXPECT_EQ(props.WorkPicture, LookPicture(1));
  EXPECT_TRUE(props.Controls.ClearPictureEnabled);
  // Refused by the frame: the stored choice comes back.
  looks.DropAllowed = false;
  props.LookClick(blSimple);
  EXPECT_EQ(props.LookOptions.Look, blPicture);
  looks.DropAllowed = true;
  props.LookClick(blSimple);
  EXPECT_EQ(props.LookOptions.Look, blSimple);
  EXPECT_TRUE(props.Controls.SimpleGroupVisible);
  EXPECT_FALSE(props.Controls.ClearPictureEnabled);
  props.SimpleText = "text";
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->Picture, nullptr);
  EXPECT_EQ(block->SimpleDisp, LookParams(5));
  EXPECT_EQ(looks.Texts[LookParams(5)], "text");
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
  block->SimpleDisp = LookParams(4);
  looks.Texts[LookParams(4)] = "M";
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
  EXPECT_EQ(props.WorkPicture, LookPicture(2));
  EXPECT_TRUE(props.AppearanceChanged);
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->Picture, LookPicture(2));
  EXPECT_EQ(props.WorkPicture, nullptr);
  EXPECT_EQ(resizeOffers, 1);

  // A picture the editor leaves empty is dropped.
  looks.EditorLeavesEmpty = true;
  TDllBlockProps again(block, nullptr, nullptr, nullptr);
  again.ChangePicture();
  EXPECT_EQ(again.WorkPicture, nullptr);
  EXPECT_EQ(pictures.DeletedPictures.back(), LookPicture(1));
}

TEST_F(DllBlockPropsLookTest, ClearingThePictureAsksFirst) {
  block->Picture = LookPicture(0);
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  LookBoxAnswer() = 7;
  props.ClearPicture();
  EXPECT_EQ(props.WorkPicture, LookPicture(1));
  LookBoxAnswer() = 6;
  props.ClearPicture();
  EXPECT_EQ(props.WorkPicture, nullptr);
  EXPECT_FALSE(props.Controls.PointEnabled);
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->Picture, nullptr);
}

TEST_F(DllBlockPropsLookTest, ChangedAngleReachesTheBlocksPicture) {
  block->Picture = LookPicture(0);
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(props.PicAngle, 0.5);
  EXPECT_DOUBLE_EQ(looks.Angles[LookPicture(1)], 0.5);
  props.PicAngleChanged(1.25);
  EXPECT_DOUBLE_EQ(looks.Angles[LookPicture(1)], 1.25);
  ASSERT_TRUE(props.Apply());
  EXPECT_DOUBLE_EQ(looks.Angles[LookPicture(0)], 1.25);
  EXPECT_TRUE(props.AppearanceChanged);
  EXPECT_EQ(resizeOffers, 1);
}

}  // namespace
