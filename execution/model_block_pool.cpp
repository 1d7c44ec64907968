#include "execution/model_block_pool.h"

#include <cstdlib>
#include <new>

#include "execution/model_block.h"
#include "foundation/ordered_chunk_pool.h"

namespace {

// Below the heap's threshold for mapping a request apart, so that the pool's
// chunks count among the heap's blocks as the blocks did.
constexpr size_t kModelBlockChunkBytes = 64 * 1024;

// Never destroyed: blocks may be deleted while the program ends.
TOrderedChunkPool& ModelBlockChunks() {
  static auto* chunks = new TOrderedChunkPool(kModelBlockChunkBytes, kModelBlockAlignment);
  return *chunks;
}

}  // namespace

void* TDllBlock::operator new(std::size_t bytes) {
  if (OrderedChunkPoolsOn()) {
    if (void* block = ModelBlockChunks().Take(bytes)) return block;
  }
  if (void* block = std::malloc(bytes)) return block;
  throw std::bad_alloc();
}

void TDllBlock::operator delete(void* block) noexcept {
  if (!block) return;
  if (OrderedChunkPoolsOn() && ModelBlockChunks().Give(block)) return;
  std::free(block);
}

int64_t LiveModelBlocksInPool() {
  if (!OrderedChunkPoolsOn()) return 0;
  return ModelBlockChunks().Counts().LivePieces;
}

// A running scheme holds thousands of model blocks: each takes six cache
// lines of the pool (the run fields in the second and third).
static_assert(sizeof(TDllBlock) <= 6 * kModelBlockAlignment, "a model block grew past six lines");
