#pragma once
// How the picture editor's selection frame changes when one of its eight
// grips is dragged by (dx, dy) pixels (grip codes of selection_frames.h:
// 2 top-left clockwise to 9 left). With `keepShape` (the selection holds an
// item that cannot be stretched freely, a text or a nested picture) the
// frame keeps its proportions: a corner follows the horizontal movement, a
// side grows the frame symmetrically in the other direction. Right and
// bottom edges keep a size of at least 2, left and top edges at least 1.

#include <cstdint>

#include "foundation/e_rect.h"

TERect ResizeSelectionRect(int32_t grip, const TERect& start, int32_t dx, int32_t dy,
                           bool keepShape);
