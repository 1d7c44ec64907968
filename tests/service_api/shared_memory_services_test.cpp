// Shared memory areas and remote operation sets reached by models: the
// calling block is the one on the block-call stack.

#include <gtest/gtest.h>

#include <string>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"

namespace {

// Runs `body` as if the model of `block` were being called.
template <class TBody>
auto AsSharedAreaCaller(TBlock* block, TBody body) {
  TFPState fp;
  BFStack().Push(block, nullptr, fp);
  auto result = body();
  BFStack().Pop(fp);
  return result;
}

int32_t StopAtSecondUser(void* block, ZPX_SHAREDMEMPARAMS* params, void* userData) {
  auto* seen = static_cast<int32_t*>(userData);
  EXPECT_EQ(params->Block, block);
  return ++*seen == 2 ? 0 : 1;
}

// Services accept model blocks, not bare blocks of kind 0.
class TSharedAreaModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

struct TSharedAreaServiceScheme {
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* a = new TSharedAreaModelBlock(sub, "A");
  TBlock* b = new TSharedAreaModelBlock(sub, "B");
  TBlock* c = new TSharedAreaModelBlock(sub, "C");
};

}  // namespace

TEST(SharedMemoryServices, CallersJoinLeaveAndWalkTheirOwnAreas) {
  TSharedAreaServiceScheme s;
  EXPECT_EQ(zpxCreateSharedMemPlainA(1, "buf", 16), nullptr);  // no calling block

  auto* ra = AsSharedAreaCaller(s.a, [] { return zpxCreateSharedMemPlainA(1, "buf", 16); });
  auto* rb = AsSharedAreaCaller(s.b, [] { return zpxCreateSharedMemPlainW(1, u"buf", 16); });
  ASSERT_TRUE(ra && rb);
  EXPECT_NE(ra, rb);
  EXPECT_EQ(ra->Data, rb->Data);
  EXPECT_EQ(ra->Block, s.a);
  EXPECT_STREQ(rb->NameA, "buf");
  // Another size is another area; a size of 0 is refused.
  auto* rc = AsSharedAreaCaller(s.c, [] { return zpxCreateSharedMemPlainA(1, "buf", 8); });
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc->Data, ra->Data);
  EXPECT_EQ(AsSharedAreaCaller(s.c, [] { return zpxCreateSharedMemPlainA(1, "z", 0); }), nullptr);

  // B cannot remove A's link with A's record.
  AsSharedAreaCaller(s.b, [&] { zpxDeleteSharedMem(ra); return 0; });
  int32_t seen = 0;
  void* stoppedAt = AsSharedAreaCaller(
      s.a, [&] { return zpxEnumSharedMemUsers(ra, StopAtSecondUser, &seen); });
  EXPECT_EQ(stoppedAt, s.b);
  EXPECT_EQ(seen, 2);
  // Without the caller's own record nothing is walked.
  seen = 0;
  EXPECT_EQ(AsSharedAreaCaller(
                s.c, [&] { return zpxEnumSharedMemUsers(ra, StopAtSecondUser, &seen); }),
            nullptr);
  EXPECT_EQ(seen, 0);

  // After the last user leaves, joining again gives a fresh area.
  AsSharedAreaCaller(s.a, [&] { zpxDeleteSharedMem(ra); return 0; });
  AsSharedAreaCaller(s.b, [&] { zpxDeleteSharedMem(rb); return 0; });
  auto* again = AsSharedAreaCaller(s.a, [] { return zpxCreateSharedMemPlainA(1, "buf", 16); });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Size, 16);
}

TEST(SharedMemoryServices, RemoteOperationSetIsKeptOncePerName) {
  TSharedAreaServiceScheme s;
  int32_t index = -1;
  AsSharedAreaCaller(s.a, [] {
    zpxExecutesRemoteOpsSetA("ops", 1);
    zpxExecutesRemoteOpsSetW(u"ops", 1);
    return 0;
  });
  ASSERT_NE(s.a->FindRemoteOpSet("ops", index), nullptr);
  EXPECT_EQ(s.a->Items->size(), 1u);
  AsSharedAreaCaller(s.a, [] { zpxExecutesRemoteOpsSetA("ops", 0); return 0; });
  EXPECT_EQ(s.a->FindRemoteOpSet("ops", index), nullptr);
}
