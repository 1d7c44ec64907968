#pragma once
// What the small-object pool holds, in bytes, for measurements: the pieces
// in use (at their size-class sizes) and the chunks taken from the heap.
// The heap counts a chunk as used from the moment it is taken, also for the
// pieces freed since: the pieces in use tell what objects really hold.

#include <cstdint>

struct TSmallObjectBytes {
  int64_t Pieces = 0;
  int64_t Chunks = 0;
};
TSmallObjectBytes SmallObjectBytes();
