#pragma once
// The geometry of resizing with the mouse: a block's rectangle dragged at
// one of its eight grips (freely, or keeping the proportions of a picture),
// and the print zone dragged at an edge or a corner. Rectangles are in
// scheme units; no edge move leaves a width or height below 2.
// Grips: 2 top-left, 3 top, 4 top-right, 5 right, 6 bottom-right,
// 7 bottom, 8 bottom-left, 9 left.

#include <cstdint>

#include "foundation/e_rect.h"

// The smallest width and height an edge move leaves.
constexpr int32_t kResizeMinExtent = 2;

// Edge moves: the opposite edge stays; a move that would leave less than
// the minimum is cut so that exactly the minimum remains (a rectangle
// already narrower keeps its extent).
void ResizeMoveLeftEdge(TERect& rect, int32_t delta);
void ResizeMoveTopEdge(TERect& rect, int32_t delta);
void ResizeMoveRightEdge(TERect& rect, int32_t delta);
void ResizeMoveBottomEdge(TERect& rect, int32_t delta);

struct TResizeOptions {
  // Plain and simple-appearance blocks: each axis on its own; otherwise
  // (pictures) the proportions are kept and the locks are not consulted.
  bool Free = true;
  bool WidthFixed = false;
  bool HeightFixed = false;
  // Snapping the grabbed edges to the grid (steps above 0).
  bool Snap = false;
  int32_t GridX = 1;
  int32_t GridY = 1;
};

// The rectangle dragged at `grip` by (dx, dy). In the proportional mode the
// driving extent is limited to the minimum first and the other extent is
// derived from it, so a grip pulled past the opposite edge never makes the
// picture grow again.
TERect ResizeRectByGrip(const TERect& rect, int32_t grip, int32_t dx, int32_t dy,
                        const TResizeOptions& options);

// The print zone with the edges of `grip` moved by (dx, dy).
TERect PrintZoneDragRect(const TERect& zone, int32_t grip, int32_t dx, int32_t dy);
