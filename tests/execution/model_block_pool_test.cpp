#include "execution/model_block_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "execution/model_block.h"
#include "scheme/macro_block.h"
#include "tests/common/sanitizer_build.h"
#include "variables/builtin_var_kinds.h"

namespace {

uintptr_t PoolTestAddress(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

// Blocks made one after another follow one another on whole cache lines,
// and everything a model step reads of a block (its options and flags, the
// model function and state, the hooks, the parent and the model's record)
// lies on the two lines from its Options on.
TEST(ModelBlockPool, BlocksMadeInTurnLieSideBySideWithTheirStepFieldsOnTwoLines) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "every block comes from the sanitizer's heap";
  RegisterBuiltInVarKinds();
  TMacroBlock root(nullptr, "root", false);
  constexpr size_t kLine = kModelBlockAlignment;
  const size_t stride = (sizeof(TDllBlock) + kLine - 1) / kLine * kLine;
  std::vector<TDllBlock*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(new TDllBlock(&root, "G" + std::to_string(i)));
  int adjacent = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const TDllBlock* b = blocks[i];
    EXPECT_EQ(PoolTestAddress(b) % kLine, 0u) << i;
    const uintptr_t first = PoolTestAddress(&b->Options);
    EXPECT_EQ(first % kLine, 0u) << i;
    for (const void* field : {static_cast<const void*>(&b->ModelFlags), static_cast<const void*>(&b->Parent),
                              static_cast<const void*>(&b->ModelFunc), static_cast<const void*>(&b->Hooks),
                              static_cast<const void*>(&b->ModelState)}) {
      EXPECT_GE(PoolTestAddress(field), first) << i;
      EXPECT_LT(PoolTestAddress(field), first + 2 * kLine) << i;
    }
    EXPECT_GE(PoolTestAddress(&b->BlockData), first) << i;
    EXPECT_LE(PoolTestAddress(&b->BlockData) + sizeof(ZPX_BLOCKDATA), first + 2 * kLine) << i;
    if (i > 0) adjacent += PoolTestAddress(b) == PoolTestAddress(blocks[i - 1]) + stride;
  }
  // A chunk's end may part one pair.
  EXPECT_GE(adjacent, 6);
}

// Deleted blocks go back to the pool; a block made on the stack or as a
// member is none of the pool's and leaves it alone.
TEST(ModelBlockPool, DeletedBlocksGoBack) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "every block comes from the sanitizer's heap";
  RegisterBuiltInVarKinds();
  const int64_t before = LiveModelBlocksInPool();
  {
    TMacroBlock root(nullptr, "root", false);
    for (int i = 0; i < 300; ++i) new TDllBlock(&root, "M" + std::to_string(i));  // several chunks
    auto single = std::make_unique<TDllBlock>(nullptr, "single");
    EXPECT_EQ(LiveModelBlocksInPool(), before + 301);
    TDllBlock onStack(nullptr, "stack");
    EXPECT_EQ(LiveModelBlocksInPool(), before + 301);
  }
  EXPECT_EQ(LiveModelBlocksInPool(), before);
}
