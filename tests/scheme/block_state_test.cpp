/*
 * Checks that a block's variable values and its model's private state survive a trip through one
 * byte buffer, and that a bad buffer is refused as a whole. The tests save with
 * BlockStateToBuffer, change the block, then call BlockStateFromBuffer and look at both the values
 * and the calls the model received. A script stands in for the model: it answers by block name and
 * logs the modes it was called with. The last test leaves buffers aside and drives CallSaveState
 * directly, where a filter chooses the blocks that enter a snapshot list and can end the run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "block_services_support.h"
#include "foundation/local_mem_io.h"
#include "scheme/block_state.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// A model that writes "abc" as its private state and records what it reads
// back.
struct TStateModel {
  // The script keeps a lambda holding this, so the model must stay at its address for as long as
  // the script can be called. The tests declare script, model and block in that order, so the
  // block is destroyed first.
  explicit TStateModel(TModelScript& script, const std::string& block) {
    script.Answers[block] = [this](int32_t mode, void*) -> int32_t {
      if (mode == ZPX_BFM_SAVESTATE && StateSaveStream()) StateSaveStream()->Write("abc", 3);
      if (mode == ZPX_BFM_LOADSTATE && StateLoadSource()) {
        // Larger than the three bytes saved, so surplus bytes handed to the model would show up in
        // Read instead of being cut off.
        char bytes[8] = {};
        const int32_t n = StateLoadSource()->ReadPartial(bytes, sizeof bytes);
        Read.assign(bytes, bytes + n);
      }
      return 0;
    };
  }
  std::string Read;
};

TEST(BlockStateTest, BlockWithoutVariablesOrModel) {
  TBlock block(nullptr, "B");
  // The 17 bytes are a type length (4), the snapshot mark (1), then type length, value size and
  // private byte count (4 each).
  const std::vector<uint8_t> buffer = BlockStateToBuffer(&block);
  // Empty type text, a snapshot follows, it has no type, values or bytes.
  const std::vector<uint8_t> expected = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(buffer, expected);
  EXPECT_TRUE(BlockStateFromBuffer(&block, buffer.data(), static_cast<int32_t>(buffer.size())));
}

TEST(BlockStateTest, BufferRestoresValuesAndPrivateState) {
  TRecordingModelGate gate;
  TModelScript script;
  TStateModel model(script, "B");
  TBlock block(nullptr, "B");
  AddNamedVars(block, {{"x", 'D'}, {"s", 'A'}});
  AttachFakeModel(block);
  block.SetVarValueTextByPath("x", "1.5");
  block.SetVarValueTextByPath("s", "\"first\"");
  // The expected text is read back from the block, so the test does not depend on how a string
  // value is formatted.
  const std::string savedText = block.GetVarValueTextByPath("s");

  const std::vector<uint8_t> buffer = BlockStateToBuffer(&block);
  ASSERT_FALSE(buffer.empty());
  // Measured, then written: the model saves twice.
  EXPECT_EQ(script.ModesOf("B"), (std::vector<int32_t>{ZPX_BFM_SAVESTATE, ZPX_BFM_SAVESTATE}));

  block.SetVarValueTextByPath("x", "7");
  block.SetVarValueTextByPath("s", "\"second, and longer\"");
  // Drops the two save calls, so that the check below sees just what the restore caused.
  script.Calls.clear();
  ASSERT_TRUE(BlockStateFromBuffer(&block, buffer.data(), static_cast<int32_t>(buffer.size())));
  EXPECT_EQ(block.GetVarValueTextByPath("x"), "1.5");
  EXPECT_EQ(block.GetVarValueTextByPath("s"), savedText);
  EXPECT_EQ(script.ModesOf("B"), std::vector<int32_t>{ZPX_BFM_LOADSTATE});
  EXPECT_EQ(model.Read, "abc");
  // The load source is set only around the model's call; a pointer left behind would refer to a
  // finished restore.
  EXPECT_EQ(StateLoadSource(), nullptr);
}

TEST(BlockStateTest, RefusedBuffersChangeNothing) {
  TRecordingModelGate gate;
  TModelScript script;
  TStateModel model(script, "B");
  TBlock block(nullptr, "B");
  AddNamedVars(block, {{"x", 'D'}});
  AttachFakeModel(block);
  block.SetVarValueTextByPath("x", "1.5");
  const std::vector<uint8_t> buffer = BlockStateToBuffer(&block);
  // Differs from the saved 1.5, so even a partly applied buffer would be visible in x.
  block.SetVarValueTextByPath("x", "9");

  // Every shorter piece of the buffer is refused.
  for (size_t n = 1; n < buffer.size(); ++n)
    EXPECT_FALSE(BlockStateFromBuffer(&block, buffer.data(), static_cast<int32_t>(n))) << n;
  // A damaged value size inside the snapshot.
  std::vector<uint8_t> damaged = buffer;
  int32_t typeLength = 0;
  std::memcpy(&typeLength, damaged.data(), 4);
  // Skips the type length and text, the one-byte mark, and the snapshot's own type length and
  // text. With an empty type text that gives 4 + 0 + 1 + 4 + 0 = 9.
  const size_t valueSizeAt = 4 + size_t(typeLength) + 1 + 4 + size_t(typeLength);
  int32_t valueSize = 0;
  std::memcpy(&valueSize, damaged.data() + valueSizeAt, 4);
  // Confirms that the offset really hits the value size before it is overwritten.
  EXPECT_GT(valueSize, 0);
  // This is 15 below the largest int32, so adding an offset of 16 or more to it in 32 bits would
  // overflow.
  const int32_t huge = 0x7FFFFFF0;
  std::memcpy(damaged.data() + valueSizeAt, &huge, 4);
  EXPECT_FALSE(BlockStateFromBuffer(&block, damaged.data(), static_cast<int32_t>(damaged.size())));
  EXPECT_EQ(block.GetVarValueTextByPath("x"), "9");

  // Another variable structure: refused.
  TBlock changed(nullptr, "B");
  // Same variable name but another type letter, so a matching name is not enough for a buffer to
  // be accepted.
  AddNamedVars(changed, {{"x", 'I'}});
  changed.SetVarValueTextByPath("x", "4");
  EXPECT_FALSE(
      BlockStateFromBuffer(&changed, buffer.data(), static_cast<int32_t>(buffer.size())));
  EXPECT_EQ(changed.GetVarValueTextByPath("x"), "4");
  // No refusal got as far as the model, not even for buffers cut short near their end.
  EXPECT_TRUE(model.Read.empty());
}

TEST(BlockStateTest, SwitchedOffModelGetsValuesOnly) {
  TRecordingModelGate gate;
  TModelScript script;
  TStateModel model(script, "B");
  TBlock block(nullptr, "B");
  AddNamedVars(block, {{"x", 'I'}});
  AttachFakeModel(block);
  block.SetVarValueTextByPath("x", "3");
  const std::vector<uint8_t> buffer = BlockStateToBuffer(&block);
  block.SetVarValueTextByPath("x", "5");
  // Set after saving, so the buffer does hold private state; the restore must still succeed and
  // leave the model uncalled.
  block.ModelState = 1;
  script.Calls.clear();
  ASSERT_TRUE(BlockStateFromBuffer(&block, buffer.data(), static_cast<int32_t>(buffer.size())));
  EXPECT_EQ(block.GetVarValueTextByPath("x"), "3");
  EXPECT_TRUE(script.Calls.empty());
}

// Accepts the block it is asked about and clears the flag, so the current block is still recorded
// and the next one is not.
int32_t StopAfterFirst(void*, int32_t* continueFlag) {
  *continueFlag = 0;
  return 1;
}

// Refuses the block but leaves the flag alone, which skips without stopping.
int32_t SkipEverything(void*, int32_t*) { return 0; }

TEST(BlockStateTest, FilterDecidesAndStops) {
  TBlock a(nullptr, "A");
  TBlock b(nullptr, "B");
  TBlockSnapShots list;
  TSnapShotSaveAux context;
  context.List = &list;
  context.Filter = &StopAfterFirst;
  a.CallSaveState(context);
  b.CallSaveState(context);
  ASSERT_NE(list.First, nullptr);
  EXPECT_EQ(list.First->Block, &a);
  EXPECT_EQ(list.First->Next, nullptr);

  TBlockSnapShots none;
  TSnapShotSaveAux skipping;
  skipping.List = &none;
  skipping.Filter = &SkipEverything;
  a.CallSaveState(skipping);
  EXPECT_EQ(none.First, nullptr);
  // Still 1: a refusal by itself does not end the run for later blocks.
  EXPECT_EQ(skipping.Continue, 1);
}

}  // namespace
