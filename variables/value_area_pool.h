#pragma once
// The value areas of structures (above all a block's variable list) are
// handed out one after another from large chunks, in the order they are
// made: the areas of blocks made together (a scheme being read) lie side by
// side, in the order a calculation pass over those blocks walks them, rather
// than scattered among each block's other objects. An area never moves while
// it lives, so the value pointers models keep stay valid. A chunk goes back
// to the heap when its last area is released (the chunk being filled starts
// over instead). Large areas, and every area in sanitizer builds (so that
// the sanitizer sees each one), come from the heap. Any thread may make and
// release areas.

#include <cstddef>
#include <cstdint>

// A zeroed area of `bytes` (at least one), aligned as the heap aligns; null
// when memory ran out.
uint8_t* NewValueArea(size_t bytes);
// Releases an area NewValueArea made; null is ignored.
void FreeValueArea(uint8_t* area);

// The chunks the pool holds and the areas live in them.
struct TValueAreaPoolCounts {
  int64_t Chunks = 0;
  int64_t LiveAreas = 0;
};
TValueAreaPoolCounts ValueAreaPoolCounts();
// Whether areas of `bytes` come from the pool in this build.
bool ValueAreaPooled(size_t bytes);
