// Selections of a subsystem counted, copied into a library's buffer,
// deleted and pasted back by models.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "execution/sync_actions.h"
#include "service_api/program_value_host.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

// Sets up a scheme with two subsystems, S as the source and T as the target, for copying, deleting
// and pasting selections. S holds the block A with one variable and the empty subsystem Inner.
// Tests mark blocks as selected, copy S into a vector of bytes, and paste that vector into T, so a
// buffer can be reused, cut short or pasted after its source has changed. The engine scope comes
// first because the blocks are created after it and destroyed before it.
struct TSelectionScheme {
  TEngineTestScope Engine;
  TServiceTestCreation Creation;
  TMacroBlock Root{nullptr, "", false};
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TMacroBlock* T = new TMacroBlock(&Root, "T", false);
  TBlock* A = NewServiceTestBlock(S, "A", {{"x", 'D'}});
  TMacroBlock* Inner = new TMacroBlock(S, "Inner", false);
};

// The buffer of the selection, as a vector (the library's buffer freed).
std::vector<uint8_t> CopySelection(TMacroBlock* subsystem, int32_t options) {
  // Starting from -1 shows that the call itself sets the size to 0 when it returns null.
  int32_t size = -1;
  void* buffer = zpxCopySelectedToMem(subsystem, &size, options);
  if (!buffer) {
    EXPECT_EQ(size, 0);
    return {};
  }
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  std::vector<uint8_t> out(bytes, bytes + size);
  zpxFree(buffer);
  return out;
}

int32_t Paste(TMacroBlock* subsystem, const std::vector<uint8_t>& bytes, int32_t options) {
  return zpxPasteFromMem(subsystem, bytes.data(), static_cast<int32_t>(bytes.size()), options);
}

}  // namespace

TEST(SelectionServices, NothingSelectedGivesNothing) {
  TSelectionScheme s;
  // The counters start at 9, so the zeros below prove that they are written even when nothing is
  // selected.
  int32_t blocks = 9, conns = 9;
  EXPECT_EQ(zpxCountSelectedObjects(s.S, &blocks, &conns), 0);
  EXPECT_EQ(blocks, 0);
  EXPECT_EQ(conns, 0);
  EXPECT_TRUE(CopySelection(s.S, 0).empty());
  s.A->SetSelected(1);
  // Either counter may be null; the return value still says whether something is selected.
  EXPECT_EQ(zpxCountSelectedObjects(s.S, nullptr, nullptr), 1);
  EXPECT_EQ(zpxCountSelectedObjects(s.S, &blocks, &conns), 1);
  EXPECT_EQ(blocks, 1);
  EXPECT_EQ(zpxCountSelectedObjects(s.A, &blocks, nullptr), 0);  // not a subsystem
}

TEST(SelectionServices, CopiedBlocksPasteWithTheirValuesAndCarryStates) {
  TSelectionScheme s;
  AttachTestModel(*s.A);
  // The model writes one byte when asked for its state, which is what makes the copy with states
  // larger than the plain one.
  TestModelBehaviour() = [](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SAVESTATE) zpxWriteBlockData("q", 1);
    return 0;
  };
  s.A->SetVarValueTextByPath("x", "1.25");
  s.A->SetSelected(1);
  const std::vector<uint8_t> plain = CopySelection(s.S, 0);
  const std::vector<uint8_t> withStates = CopySelection(s.S, 1);
  ASSERT_FALSE(plain.empty());
  ASSERT_GT(withStates.size(), plain.size());
  // The value changes after copying, so finding 1.25 in the pasted block shows that it came from
  // the buffer and not from A.
  s.A->SetVarValueTextByPath("x", "9");

  ASSERT_EQ(Paste(s.T, plain, 0), 1);
  ASSERT_EQ(ServiceTestChildCount(s.T), 1);
  EXPECT_EQ(s.T->FirstChild->NameUtf8(), "A");
  EXPECT_EQ(s.T->FirstChild->GetVarValueTextByPath("x"), "1.25");
  // The buffer with states pastes with and without applying them.
  ASSERT_EQ(Paste(s.T, withStates, 0), 1);
  ASSERT_EQ(Paste(s.T, withStates, 4), 1);
  EXPECT_EQ(ServiceTestChildCount(s.T), 3);
  EXPECT_EQ(s.T->LastChild->GetVarValueTextByPath("x"), "1.25");
}

// Inner is a subsystem, and its copy was made with states. Asking to apply them refuses the whole
// paste, while the same buffer pastes when they are not applied.
TEST(SelectionServices, ASubsystemSnapshotCannotBeAppliedToAPaste) {
  TSelectionScheme s;
  s.Inner->SetSelected(1);
  const std::vector<uint8_t> bytes = CopySelection(s.S, 1);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Paste(s.T, bytes, 4), 0);
  EXPECT_EQ(Paste(s.T, bytes, 0), 1);
}

TEST(SelectionServices, LayersCopiedAreCreatedWhenKept) {
  TSelectionScheme s;
  const int32_t layer = s.S->AddLayer("Wires", false, 0);
  s.A->LayerId = layer;
  s.A->SetSelected(1);
  // Option 4 puts the layers into the buffer. The paste decides by option 8 whether they are
  // created: without it the block falls back to the default layer of T, with it the layer is made
  // and found by name.
  const std::vector<uint8_t> bytes = CopySelection(s.S, 4);
  ASSERT_EQ(s.T->FindLayerByName("Wires"), nullptr);
  ASSERT_EQ(Paste(s.T, bytes, 0), 1);
  EXPECT_EQ(s.T->FindLayerByName("Wires"), nullptr);
  EXPECT_EQ(s.T->LastChild->LayerId, s.T->DefaultLayerId());
  ASSERT_EQ(Paste(s.T, bytes, 8), 1);
  ASSERT_NE(s.T->FindLayerByName("Wires"), nullptr);
  EXPECT_EQ(s.T->LastChild->LayerId, s.T->FindLayerByName("Wires")->Id);
}

TEST(SelectionServices, DeleteAndPasteAreRefusedInCalculationMode) {
  TSelectionScheme s;
  s.A->SetSelected(1);
  const std::vector<uint8_t> bytes = CopySelection(s.S, 0);
  s.Engine.Host.InCalcMode = true;  // calculation stopped, mode still on
  zpxDeleteSelected(s.S, 0);
  // Nothing was deleted: A and Inner are both still there.
  EXPECT_EQ(ServiceTestChildCount(s.S), 2);
  EXPECT_EQ(Paste(s.T, bytes, 0), 0);
  EXPECT_EQ(ServiceTestChildCount(s.T), 0);
  s.Engine.Host.InCalcMode = false;
  zpxDeleteSelected(s.S, 0);
  EXPECT_EQ(ServiceTestChildCount(s.S), 1);
  EXPECT_EQ(Paste(s.T, bytes, 0), 1);
}

// A model that deletes the selection holding its own block (or the
// subsystem it is in) deletes the others at once; its block outlives its
// call and goes when the main thread runs its queue.
TEST(SelectionServices, TheCallingBlockOfADeletionGoesAfterItsCall) {
  TSelectionScheme s;
  TBlock* other = NewServiceTestBlock(s.S, "B", {{"x", 'D'}});
  s.A->SetSelected(1);
  other->SetSelected(1);
  // Drops anything queued earlier, so that the later run carries out just the deletion this test
  // asks for.
  SyncActions().Clear();
  TFPState fp;
  // Makes A the calling block, as if its model had asked for the deletion.
  BFStack().Push(s.A, nullptr, fp);
  zpxDeleteSelected(s.S, 0);
  EXPECT_EQ(s.S->FindBlockByName("B"), nullptr);
  EXPECT_EQ(s.S->FindBlockByName("A"), s.A) << "the calling block is still there";
  // The block is kept but no longer selected, so a second deletion would not pick it up again.
  EXPECT_NE(s.A->Selected, 1);
  // The call has to end before the queue runs, because the deletion waits for a block that is no
  // longer being called.
  BFStack().Pop(fp);
  SyncActions().Run();
  EXPECT_EQ(s.S->FindBlockByName("A"), nullptr);
  EXPECT_EQ(ServiceTestChildCount(s.S), 1);  // Inner
}

TEST(SelectionServices, PasteFlagHoldsOnlyDuringThePaste) {
  TSelectionScheme s;
  s.A->SetSelected(1);
  const std::vector<uint8_t> bytes = CopySelection(s.S, 0);
  // Clears the flag first, so the zero after the paste cannot be a leftover from another test.
  SetServicePasteFlag(0);
  ASSERT_EQ(Paste(s.T, bytes, 16), 1);
  EXPECT_EQ(zpxGetSystemInt(13), 0);
}

TEST(SelectionServices, DamagedBuffersAreRefusedWithoutReadingPastThem) {
  TSelectionScheme s;
  AttachTestModel(*s.A);
  TestModelBehaviour() = [](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SAVESTATE) zpxWriteBlockData("state", 5);
    return 0;
  };
  s.A->SetSelected(1);
  s.Inner->SetSelected(1);
  // Copies states and layers too, so that the cuts below also fall inside those parts.
  const std::vector<uint8_t> bytes = CopySelection(s.S, 1 | 4);
  ASSERT_FALSE(bytes.empty());
  // Tries each shorter length from one byte up to one less than the full buffer. The cut is a
  // vector of its own size, so a memory checker can notice a read past its end.
  for (size_t n = 1; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(Paste(s.T, cut, 4), 0) << n;
  }
  EXPECT_EQ(zpxPasteFromMem(s.T, nullptr, 5, 0), 0);
  EXPECT_EQ(zpxPasteFromMem(s.T, bytes.data(), 0, 0), 0);
  EXPECT_EQ(zpxPasteFromMem(nullptr, bytes.data(), 5, 0), 0);
}
