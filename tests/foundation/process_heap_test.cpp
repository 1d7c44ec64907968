#include "platform/process_heap.h"

#include <malloc.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/common/sanitizer_build.h"

namespace {

// A scheme's teardown: millions of small blocks freed together. The heap
// they leave stays with the process for the next load.
TEST(ProcessHeap, FreedSmallBlocksStayForReuse) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "the sanitizer replaces the C library's heap";
  ASSERT_TRUE(KeepFreedHeapForReuse());
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(150000);
  for (int i = 0; i < 150000; ++i) blocks.push_back(std::make_unique<char[]>(240));
  const size_t grown = mallinfo2().arena;
  blocks.clear();
  blocks.shrink_to_fit();
  // The top of the heap is not trimmed away below what was grown.
  EXPECT_GE(mallinfo2().arena + (1u << 20), grown);
}

}  // namespace
