/*
 * Checks named, reference-counted lists of blocks: sharing by name, entry numbers that survive
 * removals, clean-up when a block is destroyed, and a function call broadcast over a list. Most
 * tests use a local holder, while the destruction test uses the shared GlobalBlockLists() and must
 * empty it again. The broadcast test is table-driven: scripted answers stand in for the models of
 * three blocks and log who was called, and the log and both counts are compared with the table
 * row.
 */
#include <gtest/gtest.h>

#include "block_services_support.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme/global_block_lists.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

TEST(GlobalBlockListsTest, NamesShareListsExactly) {
  TGlobalBlockListHolder holder;
  TGlobalBlockList* a = holder.Acquire("list");
  TGlobalBlockList* b = holder.Acquire("list");
  TGlobalBlockList* c = holder.Acquire("List");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a->RefCount, 2);
  EXPECT_EQ(holder.First, a);
  EXPECT_EQ(holder.Last, c);
  // The count goes from 2 to 1 here, so the name is still found; the second Release takes it to 0
  // and the list leaves the chain.
  holder.Release(a);
  EXPECT_EQ(holder.FindByName("list"), a);
  holder.Release(b);
  EXPECT_EQ(holder.FindByName("list"), nullptr);
  EXPECT_EQ(holder.First, c);
  EXPECT_EQ(c->Prev, nullptr);
  holder.Release(nullptr);
  // Clear drops the list "List" although its one reference was never released.
  holder.Clear();
  EXPECT_EQ(holder.First, nullptr);
  EXPECT_EQ(holder.Last, nullptr);
}

TEST(GlobalBlockListsTest, RemovalsLeaveHolesUntilTheEnd) {
  TGlobalBlockListHolder holder;
  TGlobalBlockList* list = holder.Acquire("l");
  TBlock a(nullptr, "A"), b(nullptr, "B"), c(nullptr, "C");
  EXPECT_EQ(list->AddBlock(&a), 0);
  EXPECT_EQ(list->AddBlock(&b), 1);
  EXPECT_EQ(list->AddBlock(&c), 2);
  // Adding a block that is already listed returns its existing index, and null gives -1; neither
  // adds an entry, so the count stays 3.
  EXPECT_EQ(list->AddBlock(&b), 1);
  EXPECT_EQ(list->AddBlock(nullptr), -1);
  EXPECT_EQ(list->EntryCount(), 3);

  // B leaves a hole at index 1, so C keeps index 2. The error output tells a hole (0) from an
  // index out of range (1), as both return null.
  list->RemoveBlock(&b);
  int32_t error = -1;
  EXPECT_EQ(list->GetBlock(1, error), nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(list->EntryCount(), 3);
  EXPECT_EQ(list->GetBlock(3, error), nullptr);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(list->GetBlock(-1, error), nullptr);
  EXPECT_EQ(error, 1);

  // Removing the last block drops every trailing hole.
  list->RemoveBlock(&c);
  // C at index 2 goes and the hole at index 1 goes with it, so the count drops from 3 to 1.
  EXPECT_EQ(list->EntryCount(), 1);
  EXPECT_EQ(list->GetBlock(0, error), &a);
  EXPECT_EQ(error, 0);
}

TEST(GlobalBlockListsTest, DestroyedBlockLeavesEveryList) {
  TGlobalBlockList* first = GlobalBlockLists().Acquire("one");
  TGlobalBlockList* second = GlobalBlockLists().Acquire("two");
  auto* a = new TBlock(nullptr, "A");
  TBlock b(nullptr, "B");
  first->AddBlock(&b);
  first->AddBlock(a);
  second->AddBlock(a);
  delete a;
  EXPECT_EQ(first->EntryCount(), 1);
  EXPECT_EQ(second->EntryCount(), 0);
  GlobalBlockLists().Release(first);
  GlobalBlockLists().Release(second);
  // Both lists had one reference, so the shared holder ends up empty for the tests that follow.
  EXPECT_EQ(GlobalBlockLists().First, nullptr);
}

struct TBroadcastCase {
  uint32_t flags;
  const char* stopper;  // the block whose model sets Stop, or null
  int32_t expected;
  std::vector<std::string> called;  // blocks called in mode FUNCTIONCALL
};

class BroadcastTest : public ::testing::TestWithParam<TBroadcastCase> {};

TEST_P(BroadcastTest, CallsTheBlocksInOrder) {
  const TBroadcastCase& c = GetParam();
  TRecordingModelGate gate;
  TModelScript script;
  std::vector<std::string> called;
  TBlock a(nullptr, "A"), b(nullptr, "B"), cc(nullptr, "C");
  for (TBlock* block : {&a, &b, &cc}) {
    AttachFakeModel(*block);
    const std::string name = block->NameUtf8();
    script.Answers[name] = [&called, name, &c](int32_t mode, void* record) -> int32_t {
      // B denies support for the function, which matters only with flag 2: with flags 0 it is
      // called all the same.
      if (mode == ZPX_BFM_CHECKFUNCSUPPORT) return name == "B" ? 0 : 1;
      if (mode == ZPX_BFM_FUNCTIONCALL) {
        called.push_back(name);
        if (c.stopper && name == c.stopper) static_cast<ZPX_FUNCTIONCALLDATA*>(record)->Stop = 1;
      }
      return 0;
    };
  }
  TGlobalBlockListHolder holder;
  TGlobalBlockList* list = holder.Acquire("l");
  TBlock gone(nullptr, "Gone");
  for (TBlock* block : {&a, &gone, &b, &cc}) list->AddBlock(block);
  list->RemoveBlock(&gone);  // a hole is skipped

  ZPX_FUNCTIONCALLDATA record{};
  record.Function = 9;
  record.Broadcast = 1;
  EXPECT_EQ(list->BroadcastFunctionCall(record, c.flags), c.expected);
  EXPECT_EQ(called, c.called);
  EXPECT_EQ(record.BroadcastCnt, c.expected);
}

// With flags 6 both rules apply: B is left out for lack of support, and C's Stop comes at the last
// block, so A and C are called and the count is 2.
INSTANTIATE_TEST_SUITE_P(
    Flags, BroadcastTest,
    ::testing::Values(TBroadcastCase{0, nullptr, 3, {"A", "B", "C"}},
                      TBroadcastCase{2, nullptr, 2, {"A", "C"}},
                      TBroadcastCase{4, "A", 1, {"A"}},
                      TBroadcastCase{6, "C", 2, {"A", "C"}},
                      // Without stop-early, Stop changes nothing.
                      TBroadcastCase{0, "A", 3, {"A", "B", "C"}}));

}  // namespace
