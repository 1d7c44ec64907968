/*
 * Calls a block's model through its public methods and checks which modes go out, what their
 * records hold and how the answer comes back. A test creates a TRecordingModelGate first, then a
 * block with the fake model attached, and sets FakeModelBehaviour where the answer or side effects
 * matter. The gate logs the calls in order, so after a method returns the test compares the modes
 * and reads record fields by byte offset with ReadRecordSlot. The gate's switches stand in for a
 * throwing hook or a running calculation.
 */
#include <gtest/gtest.h>


#include "recording_model_gate.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

TEST(BlockModelCallsTest, NoCallWithoutCallableModel) {
  // Two separate reasons to make no call: no model although the state is 2, and a model whose
  // state is 1.
  struct Case {
    bool withModel;
    uint8_t state;
  };
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    TRecordingModelGate gate;
    TBlock block(nullptr, "B");
    if (c.withModel) AttachFakeModel(block);
    // Set after attaching, so the case's own state stands whatever attaching leaves there.
    block.ModelState = c.state;
    // Starts at a value other than 0, so the check below proves that the refused call cleared it.
    int32_t out = 7;
    block.CallModeWithData(1000, nullptr, &out, false);
    block.CallMenuFunction(1, 2);
    block.CallManualDelete(true, false);
    block.SetPos(5, 5);
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(gate.Calls.empty()) << c.withModel;
  }
}

TEST(BlockModelCallsTest, AnswerGoesThroughOutAndFailureGivesZero) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  // Mode 77 throws and other modes answer 42. The exception must not leave CallModeWithData: it is
  // counted in Failures and the answer becomes 0.
  FakeModelBehaviour() = [](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == 77) throw 1;
    return 42;
  };
  int32_t out = 0;
  block.CallModeWithData(1000, nullptr, &out, false);
  EXPECT_EQ(out, 42);
  // `out` still holds 42 from the call before, so a 0 here can only come from the failed call.
  block.CallModeWithData(77, nullptr, &out, false);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(gate.Failures, 1);
}

TEST(BlockModelCallsTest, HookFailureStopsBeforeTheModel) {
  TRecordingModelGate gate;
  // The hook runs before the model. When it throws, the attempt is still logged in Calls, but
  // ModelCalls stays empty and the answer is 0.
  gate.HookThrows = true;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  int32_t out = 5;
  block.CallConnChangeOn(nullptr, &out);
  EXPECT_EQ(out, 0);
  ASSERT_EQ(gate.Calls.size(), 1u);
  EXPECT_EQ(gate.Calls[0].HookList, bhlConnChangeOn);
  EXPECT_TRUE(gate.ModelCalls.empty());
}

TEST(BlockModelCallsTest, NetConnectModeFollowsTheConnectFlag) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  TDualString host, channel;
  host.SetUtf8("host");
  channel.SetUtf8("chan");
  std::string seenHost, seenChannel;
  // The strings are copied while the model runs, because the record is handed to it just for that
  // call.
  FakeModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void* record) -> int32_t {
    seenHost = static_cast<ZPX_NETCONNDATA*>(record)->HostA;
    seenChannel = static_cast<ZPX_NETCONNDATA*>(record)->ChannelA;
    return 0;
  };
  // The first flag picks the mode: false disconnects and true connects. The last argument goes
  // into the record at offset 48, as 1 here and 0 in the second call.
  block.CallNetConnect(9, host, 4000, channel, false, true);
  EXPECT_EQ(seenHost, "host");
  EXPECT_EQ(seenChannel, "chan");
  block.CallNetConnect(9, host, 4000, channel, true, false);
  ASSERT_EQ(gate.Modes(), (std::vector<int32_t>{ZPX_BFM_NETDISCONNECT, ZPX_BFM_NETCONNECT}));
  const auto& r = gate.Calls[0].Record;
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 0), 9);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 24), 4000);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 48), 1);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[1].Record, 48), 0);
}

TEST(BlockModelCallsTest, NetworkNoticeRecords) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  TDualString host, channel, text;
  host.SetUtf8("h");
  channel.SetUtf8("c");
  text.SetUtf8("привет");
  const char bytes[] = {1, 2, 3};
  std::string seenText;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    // The cast is made for this mode alone, since the three notices pass records of different
    // types.
    if (mode == ZPX_BFM_NETDATARECEIVED) seenText = static_cast<ZPX_NETRECEIVEDDATA*>(record)->StrA;
    return 0;
  };
  // The two 64-bit arguments land in reverse order: the first at offset 96 and the second, 0, at
  // 88. The byte count 3 is at 80 and the final 6 at 48.
  block.CallNetDataReceived(4, host, 80, channel, 0x1122334455667788ull, 0, bytes, 3, text, 6);
  // Of the two 64-bit arguments the second is the one read back at offset 56.
  block.CallNetError(4, host, 80, channel, 0, 0x0102030405060708ull, -7);
  block.CallNetAccept(4, host, 80, channel, 9);
  ASSERT_EQ(gate.Modes(), (std::vector<int32_t>{ZPX_BFM_NETDATARECEIVED, ZPX_BFM_NETERROR,
                                                ZPX_BFM_NETACCEPT}));
  const auto& received = gate.Calls[0].Record;
  EXPECT_EQ(seenText, "привет");
  EXPECT_EQ(ReadRecordSlot<int32_t>(received, 48), 6);
  EXPECT_EQ(ReadRecordSlot<int32_t>(received, 80), 3);
  EXPECT_EQ(ReadRecordSlot<uint64_t>(received, 88), 0u);
  EXPECT_EQ(ReadRecordSlot<uint64_t>(received, 96), 0x1122334455667788ull);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[1].Record, 48), -7);
  EXPECT_EQ(ReadRecordSlot<uint64_t>(gate.Calls[1].Record, 56), 0x0102030405060708ull);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[2].Record, 48), 9);
}

TEST(BlockModelCallsTest, MenuFunctionRefreshesTheWindowWhenTheModelKeepsBitZero) {
  for (const bool keep : {true, false}) {
    TRecordingModelGate gate;
    TFakeSchemeProgramServices program;
    // Declared after the gate and the program services, so the root and its block are destroyed
    // while both still exist.
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    AttachFakeModel(*block);
    FakeModelBehaviour() = [keep](int32_t, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      EXPECT_TRUE(data->Flags & 0x1);  // set before the call
      EXPECT_EQ(static_cast<ZPX_MENUFUNCDATA*>(record)->Function, 3);
      EXPECT_EQ(static_cast<ZPX_MENUFUNCDATA*>(record)->MenuData, 4);
      // The block sets bit 0 before the call and looks at it afterwards. A model that clears it
      // declines the refresh, so RefreshMark stays false.
      if (!keep) data->Flags &= ~0x1u;
      return 0;
    };
    block->CallMenuFunction(3, 4);
    EXPECT_EQ(gate.Modes(), std::vector<int32_t>{ZPX_BFM_MENUFUNCTION});
    EXPECT_EQ(root.RefreshMark, keep);
  }
}

TEST(BlockModelCallsTest, SetPosNotifiesAtOnceQueuesDuringARunAndIgnoresNoMove) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  // Writing the fields directly sends no notice, which gives a known start for the moves below.
  block.X = 10;
  block.Y = 20;
  block.SetPos(10, 20);
  EXPECT_TRUE(gate.Calls.empty());
  EXPECT_TRUE(gate.QueuedMoves.empty());

  // The record holds reason 0, then the old position (10, 20) and the new one (11, 22).
  block.SetPos(11, 22);
  ASSERT_EQ(gate.Modes(), std::vector<int32_t>{ZPX_BFM_MOVED});
  const auto& r = gate.Calls[0].Record;
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 0), 0);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 8), 10);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 16), 20);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 24), 11);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 32), 22);

  // During a run the position changes at once but the notice is queued. Two moves of one block
  // merge into a single entry that holds the latest target, 13.
  gate.Running = true;
  block.SetPos(12, 22);
  block.SetPos(13, 22);
  EXPECT_EQ(gate.Calls.size(), 1u);  // nothing from the calculation thread
  ASSERT_EQ(gate.QueuedMoves.size(), 1u);
  EXPECT_EQ(gate.QueuedMoves[0].NewX, 13);
  EXPECT_EQ(block.X, 13);
}

TEST(BlockModelCallsTest, MovedCallsAtOnceWithTheReason) {
  TRecordingModelGate gate;
  gate.Running = true;  // Moved never queues
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  block.X = 1;
  block.Y = 2;
  block.Moved(0, 0, 4, 0);
  EXPECT_TRUE(gate.Calls.empty());
  // Moved takes offsets, not a position: 1 + 5 = 6 and 2 - 1 = 1. The third argument, 4, becomes
  // the reason in the record, and a zero offset above sends nothing.
  block.Moved(5, -1, 4, 0);
  ASSERT_EQ(gate.Modes(), std::vector<int32_t>{ZPX_BFM_MOVED});
  const auto& r = gate.Calls[0].Record;
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 0), 4);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 24), 6);
  EXPECT_EQ(ReadRecordSlot<int32_t>(r, 32), 1);
  EXPECT_EQ(block.X, 6);
}

TEST(BlockModelCallsTest, ManualInsertAndDeleteRecords) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  // The two flags are stored in argument order as 0 and 1. Insertion stores its number first and
  // its flag second.
  block.CallManualDelete(false, true);
  block.CallManualInsert(17, true);
  ASSERT_EQ(gate.Modes(), (std::vector<int32_t>{ZPX_BFM_MANUALDELETE, ZPX_BFM_MANUALINSERT}));
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[0].Record, 0), 0);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[0].Record, 8), 1);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[1].Record, 0), 17);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate.Calls[1].Record, 8), 1);
}

}  // namespace
