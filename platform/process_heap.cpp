#include "platform/process_heap.h"

#include <malloc.h>

namespace {
// Room grown beyond each request at the top of the heap, and the free top
// above which the heap is trimmed. Left to itself the C library trims the
// top after every large free and raises its threshold for mapping blocks
// apart as large arrays come and go, which after a scheme's teardown can
// make the next load several times slower than the first.
constexpr int kHeapTopPad = 32 << 20;
constexpr int kHeapTrimThreshold = 128 << 20;
// Blocks from this size on are mapped apart. Fixing any of these settings
// stops the library's own adjustment of it, which would leave it at 128 KB:
// every growth of a large table would then map fresh pages.
constexpr int kHeapMapThreshold = 32 << 20;
}  // namespace

bool KeepFreedHeapForReuse() {
  const bool pad = mallopt(M_TOP_PAD, kHeapTopPad) == 1;
  const bool trim = mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold) == 1;
  const bool map = mallopt(M_MMAP_THRESHOLD, kHeapMapThreshold) == 1;
  return pad && trim && map;
}
