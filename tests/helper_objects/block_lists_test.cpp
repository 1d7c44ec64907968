// Block and connection lists (BCL) and global block lists (GBL) of model
// libraries.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "helper_objects/block_list_helper.h"
#include "helper_objects/global_list_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block.h"
#include "scheme/global_block_lists.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_model_call_gate.h"

namespace {

// Reports bkModel, so that the tests' blocks count as model blocks.
class TListTestBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Only its address is used here, as a non-null ModelFunc. In the broadcast test the gate's Answer
// decides what a model call returns.
int32_t ListTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

TBlock* NewListBlock(TMacroBlock* parent, const char* name) {
  TBlock* b = new TListTestBlock(parent, name);
  b->ModelFunc = reinterpret_cast<void*>(&ListTestModel);
  return b;
}

// Model calls of the broadcast: which block, and whether it says it
// supports the function (blocks named "no" do not); a block named "stop"
// sets Stop.
struct TBroadcastModels {
  // Answer captures this, so the object has to stay where it was built: calls through a copy would
  // still be logged in the first object's Called.
  TBroadcastModels() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      const std::string name = call.Block->NameUtf8();
      answer = 0;
      if (call.Mode == ZPX_BFM_CHECKFUNCSUPPORT) {
        answer = name == "no" ? 0 : 1;
      } else if (call.Mode == ZPX_BFM_FUNCTIONCALL) {
        auto* r = static_cast<ZPX_FUNCTIONCALLDATA*>(call.Record);
        // Logs the block with its BroadcastCnt, the number of blocks called before it in this
        // broadcast: "stop:2" is the third call.
        Called.push_back(name + ":" + std::to_string(r->BroadcastCnt));
        EXPECT_EQ(r->Function, 77);
        EXPECT_EQ(r->Broadcast, 1);
        if (name == "stop") r->Stop = 1;
      }
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::vector<std::string> Called;
};

class BlockListsTest : public ::testing::Test {
 protected:
  // Runs before root_ is destroyed, so the helper objects and global lists are gone before the
  // remaining blocks are, and nothing carries over to the next test.
  void TearDown() override {
    HelperObjects().DeleteAll();
    GlobalBlockLists().Clear();
  }
  TMacroBlock root_{nullptr, "", false};
};

TEST_F(BlockListsTest, BlockListNullsDestroyedEntriesAndReverses) {
  TBlock* a = NewListBlock(&root_, "A");
  TBlock* b = NewListBlock(&root_, "B");
  TBlock* c = NewListBlock(&root_, "C");
  TPlainConnection* k = new TPlainConnection(&root_);
  // With and without dropDeleted: a destroyed block never stays in a list.
  for (int32_t drop : {1, 0}) {
    auto* list = new TListHelper();
    void* h = LinkNewHelperObject(list);
    zpxSetObjectInt(h, 0, 0, drop);
    EXPECT_EQ(zpxGetObjectInt(h, 0, 0), drop);
    list->Fill(&root_, 0, false);
    EXPECT_EQ(zpxGetObjectInt(h, 1, 0), drop ? 3 : 2) << drop;
    EXPECT_EQ(zpxGetObjectInt(h, 2, 0), drop ? 1 : 0) << drop;
    if (drop) {
      // Command 4 turns A, B, C into C, B, A, which keeps b in the middle, where its loss cannot
      // be hidden by trimming the end.
      EXPECT_EQ(zpxCommandObject(h, 4), 1);
      int32_t count = 0;
      auto** items = static_cast<TBlock**>(zpxGetObjectArray(h, 0, 0, &count));
      ASSERT_EQ(count, 3);
      EXPECT_EQ(items[0], c);
      EXPECT_EQ(items[1], b);
      EXPECT_EQ(items[2], a);
      delete b;
      delete k;
      EXPECT_EQ(zpxGetObjectInt(h, 1, 0), 3);
      // items was fetched before the delete, so the entry has to be nulled in the same array, not
      // in a new one.
      EXPECT_EQ(items[1], nullptr);
      EXPECT_EQ(static_cast<void**>(zpxGetObjectArray(h, 1, 0, &count))[0], nullptr);
      EXPECT_EQ(count, 1);
    } else {
      delete a;
      int32_t count = 0;
      auto** items = static_cast<TBlock**>(zpxGetObjectArray(h, 0, 0, &count));
      ASSERT_EQ(count, 2);
      EXPECT_EQ(items[0], nullptr);
      EXPECT_EQ(items[1], c);
    }
    EXPECT_EQ(zpxCommandObject(h, 3), 1);
    EXPECT_EQ(zpxGetObjectInt(h, 1, 0), 0);
    int32_t count = 5;
    EXPECT_EQ(zpxGetObjectArray(h, 2, 0, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(zpxCommandObject(h, 6), 0);
  }
}

TEST_F(BlockListsTest, GlobalListsAreSharedByName) {
  TBlock* a = NewListBlock(&root_, "A");
  TBlock* b = NewListBlock(&root_, "B");
  EXPECT_EQ(zpxGBLCreateA(nullptr), nullptr);
  EXPECT_EQ(zpxGBLCreateA(""), nullptr);
  EXPECT_EQ(zpxGBLCreateW(nullptr), nullptr);
  // Two objects, one list: what is added through one is counted and read through the other.
  void* one = zpxGBLCreateA("shared");
  void* two = zpxGBLCreateW(u"shared");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, one);
  zpxGBLBlockOp(one, a, 0);
  zpxGBLBlockOp(two, b, 0);
  zpxGBLBlockOp(two, a, 0);  // once only
  EXPECT_EQ(zpxGetObjectInt(two, 0, 0), 2);
  int32_t error = -1;
  EXPECT_EQ(zpxGBLGetBlock(two, 0, &error), a);
  EXPECT_EQ(error, 0);
  // The error value tells two nulls apart: 1 for an index outside the list, here 2 with two
  // entries, and 0 for a place whose block was removed, as below.
  EXPECT_EQ(zpxGBLGetBlock(one, 2, &error), nullptr);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(zpxGBLGetBlock(nullptr, 0, &error), nullptr);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(zpxGBLGetBlock(one, -1, nullptr), nullptr);

  // Removing the first of two leaves a null first entry.
  zpxGBLBlockOp(one, a, 1);
  EXPECT_EQ(zpxGetObjectInt(one, 0, 0), 2);
  EXPECT_EQ(zpxGBLGetBlock(one, 0, &error), nullptr);
  EXPECT_EQ(error, 0);
  zpxGBLBlockOp(one, b, 1);
  EXPECT_EQ(zpxGetObjectInt(one, 0, 0), 0);
  // A block that is not live, or a plain pointer, is refused.
  int notABlock = 0;
  zpxGBLBlockOp(one, &notABlock, 0);
  EXPECT_EQ(zpxGetObjectInt(one, 0, 0), 0);

  // Deleting one object keeps the list for the other; deleting both ends it.
  TGlobalBlockList* list = HelperObjectAs<TGlobalListHelper>(one, hocGlobalList)->List();
  zpxDeleteObject(one);
  EXPECT_TRUE(GlobalBlockLists().Contains(list));
  zpxDeleteObject(two);
  EXPECT_FALSE(GlobalBlockLists().Contains(list));
  EXPECT_EQ(GlobalBlockLists().FindByName("shared"), nullptr);
}

TEST_F(BlockListsTest, ListsOutliveTheSchemesLists) {
  TBlock* a = NewListBlock(&root_, "A");
  void* h = zpxGBLCreateA("closing");
  zpxGBLBlockOp(h, a, 0);
  // h stays a valid object but loses its list: reads report error 1, the count is 0, and a
  // broadcast after another add still calls no block.
  GlobalBlockLists().Clear();  // the scheme was closed
  int32_t error = 0;
  EXPECT_EQ(zpxGBLGetBlock(h, 0, &error), nullptr);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(zpxGetObjectInt(h, 0, 0), 0);
  zpxGBLBlockOp(h, a, 0);
  EXPECT_EQ(zpxGBLBroadcastFunctionCalls(h, 77, nullptr, 0), 0);
  zpxDeleteObject(h);
}

TEST_F(BlockListsTest, BroadcastCallsTheListedBlocks) {
  TBroadcastModels gate;
  TBlock* a = NewListBlock(&root_, "A");
  TBlock* gone = NewListBlock(&root_, "gone");
  TBlock* no = NewListBlock(&root_, "no");
  TBlock* stop = NewListBlock(&root_, "stop");
  TBlock* last = NewListBlock(&root_, "last");
  void* h = zpxGBLCreateA("calls");
  for (TBlock* b : {a, gone, no, stop, last}) zpxGBLBlockOp(h, b, 0);
  // gone sits between others, so its place stays as a null entry that the broadcast must pass over
  // without raising BroadcastCnt: "no" is still number 1.
  zpxGBLBlockOp(h, gone, 1);
  // Flag 2 asks each block for support first and leaves out those that refuse; flag 4 ends the
  // broadcast at a block that sets Stop, which is ignored without it. Count is the number of calls
  // made, the stopping one included: with 6, A and stop give 2.
  const struct {
    int32_t Flags;
    int32_t Count;
    std::vector<std::string> Called;
  } cases[] = {
      {0, 4, {"A:0", "no:1", "stop:2", "last:3"}},
      {2, 3, {"A:0", "stop:1", "last:2"}},
      {4, 3, {"A:0", "no:1", "stop:2"}},
      {6, 2, {"A:0", "stop:1"}},
  };
  for (const auto& c : cases) {
    gate.Called.clear();
    EXPECT_EQ(zpxGBLBroadcastFunctionCalls(h, 77, nullptr, c.Flags), c.Count) << c.Flags;
    EXPECT_EQ(gate.Called, c.Called) << c.Flags;
  }
  EXPECT_EQ(zpxGBLBroadcastFunctionCalls(nullptr, 77, nullptr, 0), 0);
}

}  // namespace
