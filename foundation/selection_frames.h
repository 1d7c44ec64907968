#pragma once
// The selection frame of the editors: eight square resize grips around a
// rectangle, their hit test, and the dotted rubber-band rectangle. Grips and
// the rubber band are drawn by inverting pixels, so drawing the same frame
// twice on a raster device erases it again.
//
// Grip codes run clockwise from the top-left corner: 2 top-left, 3 top,
// 4 top-right, 5 right, 6 bottom-right, 7 bottom, 8 bottom-left, 9 left;
// 1 is the rectangle itself, 0 nothing.

#include <array>
#include <cstdint>

#include "foundation/e_rect.h"

class QPainter;

constexpr int32_t kResizeHitNone = 0;
constexpr int32_t kResizeHitInside = 1;

// The top-left corners of the eight s × s grips of `rect`, in grip-code order
// (index 0 is code 2). The grips lie just outside the rectangle grown by s/2.
std::array<TPoint, 8> ResizeHandleCorners(const TERect& rect, int32_t gripSize);
// 0 for an empty rectangle; 1 for a point in the rectangle (edges included);
// else the grip code whose area (s + 1 pixels square, one more than the
// drawn grip) holds the point, or 0.
int32_t HitTestResizeHandles(TPoint point, const TERect& rect, int32_t gripSize);
inline bool IsResizeHandleCode(int32_t code) { return code >= 2 && code <= 9; }

// Inverts the pixels of the rectangle, right and bottom edges excluded.
void InvertRectXYWH(QPainter& painter, const TERect& rect);
// Inverts the eight grips; nothing for an empty rectangle.
void DrawResizeHandles(QPainter& painter, const TERect& rect, int32_t gripSize);
// Inverts a dotted one-pixel outline from (min x, min y) to (max x, max y),
// the right and bottom edges excluded as in every rectangle the program draws.
void DrawRubberBandRect(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
