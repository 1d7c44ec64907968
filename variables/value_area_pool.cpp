#include "variables/value_area_pool.h"

#include <cstdlib>

#include "foundation/ordered_chunk_pool.h"

namespace {

// The heap's alignment, so that an area is aligned as a heap block was.
constexpr size_t kValueAreaAlignment = 16;
// A gain block's area is a few dozen bytes; a scheme's big structures gain
// nothing from sitting beside their neighbours.
constexpr size_t kLargestPooledValueArea = 512;
constexpr size_t kValueAreaChunkBytes = 64 * 1024;

// Never destroyed: areas may be released while the program ends.
TOrderedChunkPool& ValueAreaChunks() {
  static auto* chunks = new TOrderedChunkPool(kValueAreaChunkBytes, kValueAreaAlignment);
  return *chunks;
}

}  // namespace

bool ValueAreaPooled(size_t bytes) {
  return OrderedChunkPoolsOn() && ValueAreaChunks().PieceSize(bytes) <= kLargestPooledValueArea;
}

uint8_t* NewValueArea(size_t bytes) {
  if (ValueAreaPooled(bytes)) {
    if (void* area = ValueAreaChunks().Take(bytes)) return static_cast<uint8_t*>(area);
  }
  return static_cast<uint8_t*>(std::calloc(1, bytes == 0 ? 1 : bytes));
}

void FreeValueArea(uint8_t* area) {
  if (!area) return;
  if (OrderedChunkPoolsOn() && ValueAreaChunks().Give(area)) return;
  std::free(area);
}

TValueAreaPoolCounts ValueAreaPoolCounts() {
  if (!OrderedChunkPoolsOn()) return {};
  const TOrderedChunkPool::TCounts counts = ValueAreaChunks().Counts();
  return {counts.Chunks, counts.LivePieces};
}
