#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "helper_objects/block_picture_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/block.h"
#include "scheme/block_look_edit_hooks.h"
#include "service_api/zpx_model_api.h"

namespace {

// The picture editor as the block-look hooks reach it: each run hands the
// picture being edited to the test's action and records what it was given.
// Not the shared fake: the helper edits the block's real picture, which the
// shared stand-in looks cannot be.
class TRecordingPictureEditor : public TBlockLookEditHooks {
 public:
  TInstallScope<TBlockLookEditHooks*> installed_{InstallBlockLookEditHooks, this};
  void EditPicture(TGraphContainer* picture, TBlock* placeholder,
                   const std::string& caption) override {
    Captions.push_back(caption);
    ItemsSeen.push_back(picture->ItemCount());
    Pictures.push_back(picture);
    PlaceholderBorrowedPicture = placeholder->Picture == picture;
    PlaceholderVars = placeholder->VarStruct;
    if (Action) Action(picture);
  }
  std::function<void(TGraphContainer*)> Action;
  std::vector<std::string> Captions;
  std::vector<int32_t> ItemsSeen;
  std::vector<TGraphContainer*> Pictures;
  bool PlaceholderBorrowedPicture = false;
  TStructVar* PlaceholderVars = nullptr;
};

void AddBox(TGraphContainer* picture) { new TGraphBox(picture); }

void DeleteAllItems(TGraphContainer* picture) {
  while (picture->First) delete picture->First;
}

class BlockPictureHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real pictures: the block clones and frees them through the
    // picture library's hooks.
    looksInstalled_.emplace(InstallBlockPictureHooks, &looks_);
    block_.Picture = new TGraphContainer();
    AddBox(block_.Picture);
  }
  void TearDown() override {
    HelperObjects().DeleteAll();
    block_.DeletePicture();
    looksInstalled_.reset();
  }
  void* NewHelper(TBlock* block) { return LinkNewHelperObject(new TBlockPictureHelper(block)); }
  static TBlockPictureHelper* Helper(void* handle) {
    return HelperObjectAs<TBlockPictureHelper>(handle, hocBlockPicture);
  }

  TPictureLibraryBlockHooks looks_;
  std::optional<TInstallScope<TBlockPictureHooks*>> looksInstalled_;
  TBlock block_{nullptr, "Gain"};
  TRecordingPictureEditor editor_;
};

TEST_F(BlockPictureHelperTest, EditingPassesStartFromTheRightPicture) {
  void* h = NewHelper(&block_);
  TGraphContainer* own = block_.Picture;

  // The first edit works on a copy of the block's picture; the block keeps
  // its own until the copy is applied.
  editor_.Action = AddBox;
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(editor_.ItemsSeen.back(), 1);
  EXPECT_NE(editor_.Pictures.back(), own);
  EXPECT_EQ(block_.Picture, own);
  EXPECT_EQ(own->ItemCount(), 1);
  // A second edit of the same pass goes on with the copy.
  editor_.Action = nullptr;
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(editor_.ItemsSeen.back(), 2);

  // Discarding: the next edit starts with an empty picture. The command
  // clears the out value it is given.
  int32_t out = 5;
  EXPECT_EQ(zpxCommandObjectEx(h, 3, 0, reinterpret_cast<intptr_t>(&out)), 1);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(Helper(h)->Copy(), nullptr);
  editor_.Action = [](TGraphContainer* p) { AddBox(p); AddBox(p); AddBox(p); };
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(editor_.ItemsSeen.back(), 0);

  // Applying hands the copy over; the next edit starts from the block's new
  // picture.
  TGraphContainer* edited = Helper(h)->Copy();
  EXPECT_EQ(zpxCommandObject(h, 2), 1);
  EXPECT_EQ(block_.Picture, edited);
  EXPECT_EQ(block_.Picture->ItemCount(), 3);
  EXPECT_EQ(Helper(h)->Copy(), nullptr);
  EXPECT_FALSE(Helper(h)->Taken());
  editor_.Action = nullptr;
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(editor_.ItemsSeen.back(), 3);
  EXPECT_NE(editor_.Pictures.back(), block_.Picture);
}

TEST_F(BlockPictureHelperTest, AnEditThatEmptiesThePictureRemovesItOnApply) {
  void* h = NewHelper(&block_);
  editor_.Action = DeleteAllItems;
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(Helper(h)->Copy(), nullptr);
  EXPECT_NE(block_.Picture, nullptr);
  EXPECT_EQ(zpxCommandObject(h, 2), 1);
  EXPECT_EQ(block_.Picture, nullptr);
}

TEST_F(BlockPictureHelperTest, ApplyAfterTheBlockWentFailsAndKeepsTheCopy) {
  void* h = NewHelper(&block_);
  editor_.Action = AddBox;
  ASSERT_EQ(zpxCommandObject(h, 1), 1);
  TGraphContainer* copy = Helper(h)->Copy();
  ASSERT_NE(copy, nullptr);

  HelperObjects().NotifyBlockDeleted(&block_);
  EXPECT_EQ(Helper(h)->Block(), nullptr);
  EXPECT_EQ(zpxCommandObject(h, 2), 0);
  EXPECT_EQ(Helper(h)->Copy(), copy);
  EXPECT_EQ(block_.Picture->ItemCount(), 1);  // untouched
  // A later edit goes on with the kept copy, under the caller's caption only.
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(editor_.ItemsSeen.back(), 2);
  EXPECT_EQ(editor_.Captions.back(), "");
  zpxDeleteObject(h);  // frees the copy (the sanitizer build sees a leak otherwise)
}

TEST_F(BlockPictureHelperTest, CaptionsAndTheStandIn) {
  void* h = NewHelper(&block_);
  zpxCommandObject(h, 1);
  EXPECT_EQ(editor_.Captions.back(), "Картинка: блок Gain");
  EXPECT_TRUE(editor_.PlaceholderBorrowedPicture);
  zpxSetObjectStrA(h, 1, 0, "Стрелка");
  EXPECT_EQ(editor_.Captions.back(), "Стрелка");
  zpxSetObjectStrW(h, 1, 0, u"Знак");
  EXPECT_EQ(editor_.Captions.back(), "Знак");
  EXPECT_EQ(editor_.Captions.size(), 3u);

  // Without a block: the given caption (or none) and an empty picture;
  // nothing to apply to.
  void* loose = NewHelper(nullptr);
  EXPECT_EQ(zpxCommandObject(loose, 1), 1);
  EXPECT_EQ(editor_.Captions.back(), "");
  EXPECT_EQ(editor_.ItemsSeen.back(), 0);
  EXPECT_EQ(zpxCommandObject(loose, 2), 0);
  EXPECT_EQ(zpxCommandObject(loose, 9), 0);
}

TEST_F(BlockPictureHelperTest, AFailingEditorGivesZeroAndKeepsTheCopy) {
  void* h = NewHelper(&block_);
  editor_.Action = [](TGraphContainer* p) {
    AddBox(p);
    throw std::runtime_error("editor");
  };
  EXPECT_EQ(zpxCommandObject(h, 1), 0);
  ASSERT_NE(Helper(h)->Copy(), nullptr);
  EXPECT_EQ(Helper(h)->Copy()->ItemCount(), 2);
  editor_.Action = nullptr;
  EXPECT_EQ(zpxCommandObject(h, 1), 1);
  EXPECT_EQ(editor_.ItemsSeen.back(), 2);
}

}  // namespace
