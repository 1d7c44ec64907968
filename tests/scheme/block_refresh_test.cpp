/*
 * Checks how a block holds back and releases refresh calls for its timers, how it owns its list of
 * items, and how a placeholder block gives back parts it borrowed. In the refresh tests a
 * recording gate collects the model calls, so that their mode, canvas and record slots can be read
 * afterwards. The item tests count destructor calls to see what the list deleted.
 */
#include <gtest/gtest.h>

#include "foundation/installed_slot.h"
#include "recording_model_gate.h"
#include "scheme/block.h"
#include "scheme/block_refresh.h"
#include "scheme/picture_hooks.h"
#include "scheme/placeholder_block.h"
#include "tests/common/fake_block_picture_hooks.h"
#include "variables/struct_var.h"

namespace {

// The destructor raises a counter owned by the test, so the counter must outlive the item. Kind,
// id and name are fixed at construction for the lookup functions to match.
class TestBlockItem : public TBlockItem {
 public:
  TestBlockItem(int32_t kind, int* deaths, int32_t id = 0, std::string name = std::string())
      : kind_(kind), deaths_(deaths), id_(id), name_(std::move(name)) {}
  ~TestBlockItem() override { ++*deaths_; }
  int32_t Kind() const override { return kind_; }
  int32_t FunctionId() const override { return id_; }
  std::string Name() const override { return name_; }

 private:
  int32_t kind_;
  int* deaths_;
  int32_t id_;
  std::string name_;
};

// While the hold is on, two ticks of t1 make no model call; they leave Pending at 1 and set flag
// 0x10.
TEST(BlockRefreshTest, HeldTicksAreDoneOncePerTimerAtTheRelease) {
  TRecordingModelGate gate;
  gate.InCalcMode = true;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  TWinRefreshTimer t1, t2;
  block.AddTimer(&t1);
  block.AddTimer(&t2);
  block.DelayedWinRefresh(false, false);
  block.CallWinRefresh(false, &t1, false);
  block.CallWinRefresh(false, &t1, false);
  EXPECT_TRUE(gate.Calls.empty());
  EXPECT_EQ(t1.Pending, 1);
  EXPECT_TRUE(block.BlockData.Flags & 0x10);

  block.DelayedWinRefresh(true, false);
  // The release calls the model once for each listed timer in the order added. t2 is included
  // although it never ticked, and the two ticks of t1 become one call.
  ASSERT_EQ(gate.Modes(), (std::vector<int32_t>{ZPX_BFM_WINREFRESH, ZPX_BFM_WINREFRESH}));
  EXPECT_EQ(ReadRecordSlot<void*>(gate.Calls[0].Record, 0), &t1);
  EXPECT_EQ(ReadRecordSlot<void*>(gate.Calls[1].Record, 0), &t2);
  EXPECT_EQ(ReadRecordSlot<uint32_t>(gate.Calls[0].Record, 8), 1u);
  EXPECT_EQ(gate.Calls[0].CanvasKind, TModelCanvas::StackTop);
  EXPECT_EQ(t1.Pending, 0);
  EXPECT_FALSE(block.BlockData.Flags & 0x18);
  // The timers are declared after the block and so are destroyed before it. Taking them out first
  // keeps the block's list from pointing at dead timers.
  block.RemoveTimer(&t1);
  block.RemoveTimer(&t2);
  EXPECT_EQ(block.SideView().RefreshTimers, nullptr);
}

// The gate is not put into calculation mode here. The release clears the hold bit 0x8, makes no
// call and leaves the pending bit 0x10 set.
TEST(BlockRefreshTest, ReleaseInEditModeOnlyClearsTheHold) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  TWinRefreshTimer timer;
  block.AddTimer(&timer);
  block.BlockData.Flags |= 0x8 | 0x10;
  block.DelayedWinRefresh(true, false);
  EXPECT_TRUE(gate.Calls.empty());
  EXPECT_EQ(block.BlockData.Flags & 0x18, 0x10u);
  block.RemoveTimer(&timer);
}

TEST(BlockRefreshTest, ModelTimeGivesTheTimerAverage) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  // The model answers through the record: the Delay it writes ends up in the timer's AverageTime.
  FakeModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void* record) -> int32_t {
    static_cast<ZPX_WINREFRESHDATA*>(record)->Delay = 2.5;
    return 0;
  };
  TWinRefreshTimer timer;
  block.CallWinRefresh(true, &timer, true);
  EXPECT_DOUBLE_EQ(timer.AverageTime, 2.5);
  EXPECT_EQ(ReadRecordSlot<uint32_t>(gate.Calls[0].Record, 8), 3u);
  EXPECT_DOUBLE_EQ(ReadRecordSlot<double>(gate.Calls[0].Record, 16), -1.0);
  block.CallWinRefresh(false, &timer, false);
  EXPECT_DOUBLE_EQ(timer.AverageTime, 2.5);
}

TEST(BlockRefreshTest, ItemListsAndKeptItems) {
  int deaths = 0;
  TBlock block(nullptr, "B");
  auto* menu = new TestBlockItem(1, &deaths);
  auto* provider = new TestBlockItem(2, &deaths, 7);
  auto* shared = new TestBlockItem(5, &deaths);
  shared->Keep = true;
  auto* opSet = new TestBlockItem(3, &deaths, 0, "ops");
  for (TBlockItem* item : {static_cast<TBlockItem*>(menu), static_cast<TBlockItem*>(provider),
                           static_cast<TBlockItem*>(shared), static_cast<TBlockItem*>(opSet)})
    block.AddItem(item);
  block.AddItem(menu);  // listed once
  EXPECT_EQ(block.Items->size(), 4u);
  EXPECT_EQ(block.FindFuncProviderItem(7), provider);
  int32_t index = 0;
  EXPECT_EQ(block.FindRemoteOpSet("ops", index), opSet);
  // The index is the position in the list, not the kind: the operation set was added fourth.
  EXPECT_EQ(index, 3);
  block.RemoveItemAt(9);  // ignored
  block.ClearItems(false);
  // Clearing deletes the three items without Keep, and the kept one moves to index 0. Removing it
  // as well drops the list itself, so Items becomes null and later searches give index -1.
  EXPECT_EQ(deaths, 3);
  ASSERT_NE(block.Items, nullptr);
  EXPECT_EQ(block.FindItem(shared, index), shared);
  EXPECT_EQ(index, 0);
  block.RemoveMenuItem(shared);
  EXPECT_EQ(deaths, 4);
  EXPECT_EQ(block.Items, nullptr);
  EXPECT_EQ(block.FindItem(shared, index), nullptr);
  EXPECT_EQ(index, -1);
}

TEST(PlaceholderBlockTest, DeletingAfterReleaseLeavesTheBorrowedPartsAlone) {
  TFakeBlockPictureHooks hooks;
  int pictureTag = 0;
  // The picture is only the address of a local int, so the block may store and compare it but must
  // never use or delete it as a container.
  auto* picture = reinterpret_cast<TGraphContainer*>(&pictureTag);
  auto* structure = new TStructVar();
  auto* block = new TDummyBlock();
  EXPECT_EQ(block->LayerId, 0);
  EXPECT_EQ(block->Parent, nullptr);
  block->BorrowParts(picture, structure, nullptr);
  EXPECT_EQ(block->VarStruct, structure);
  EXPECT_EQ(block->Picture, picture);
  EXPECT_EQ(hooks.Binds, std::vector<TBlock*>{nullptr});  // old references dropped
  // The parts must be released before the block is deleted. The structure still belongs to the
  // test, which reads it afterwards and deletes it itself.
  block->ReleaseBorrowed();
  delete block;
  EXPECT_TRUE(hooks.DeletedPictures.empty());
  EXPECT_EQ(structure->FieldCount(), 0);  // still alive (checked under ASan)
  delete structure;
}

}  // namespace
