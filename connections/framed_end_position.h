#pragma once
// The drawn position of an end that sits on a block's frame (block
// variables and bus ports) while a selection is dragged by (dx, dy): it
// moves with its block, or slides along the side its side code names when
// only the block or only the connection is dragged.

#include <cstdint>

class TBlock;
class TConnPoint;
class TPlainConnection;

// Sets the point's current position; true when it moved by a non-zero
// offset. Without a block or a connection the position is (0, 0).
bool UpdateFramedEndPosition(TConnPoint& point, TBlock* block, int32_t sideCode,
                             TPlainConnection* connection, int32_t dx, int32_t dy);
