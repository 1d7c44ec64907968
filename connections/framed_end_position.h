#pragma once
// The drawn position of an end that sits on a block's frame (block
// variables and bus ports) while a selection is dragged by (dx, dy): it
// moves with its block, or slides along the side its side code names when
// only the block or only the connection is dragged.

#include <cstdint>

#include "foundation/points.h"

class TBlock;
class TConnPoint;
class TPlainConnection;

// Sets the point's current position; true when it moved by a non-zero
// offset. Without a block or a connection the position is (0, 0).
bool UpdateFramedEndPosition(TConnPoint& point, TBlock* block, int32_t sideCode,
                             TPlainConnection* connection, int32_t dx, int32_t dy);

// A stored (x, y) kept relative to `block`'s origin, as drawn (with the
// block's displacement when asked); without a block the pair itself.
TPoint BlockRelativePosition(TBlock* block, int32_t x, int32_t y, bool applyDisplacement);

// The absolute (x, y) stored relative to `block`'s origin; nothing is
// stored without a block.
void StoreBlockRelativePosition(TBlock* block, int32_t x, int32_t y, int32_t& storedX,
                                int32_t& storedY);
