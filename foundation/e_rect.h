#pragma once
// TERect, the rectangle of scheme geometry: a position and a size, both
// edges inside (a rectangle of width 0 is one column of points), and an
// explicit empty state (width or height below 0) that union and inclusion
// start from. Right = Left + Width, Bottom = Top + Height.
//
// Coordinates come from files and pastes as well: every sum and difference
// is taken in 64 bits and saturates at the int32 range, so far-apart or huge
// rectangles give a clipped answer, never a wrapped one.

#include <cstdint>
#include <string>

#include "foundation/points.h"
#include "platform/win_rect.h"

class TBaseIO;

// Edge bits of TERect::HitEdges and TERect::SnapToEdge.
constexpr int32_t kRectEdgeLeft = 1;
constexpr int32_t kRectEdgeRight = 2;
constexpr int32_t kRectEdgeTop = 4;
constexpr int32_t kRectEdgeBottom = 8;

class TERect {
 public:
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = -1;
  int32_t Height = -1;

  // The empty rectangle (0, 0, -1, -1).
  TERect() = default;
  TERect(int32_t left, int32_t top, int32_t width, int32_t height)
      : Left(left), Top(top), Width(width), Height(height) {}
  // true: (0, 0, 0, 0); false: the empty rectangle.
  explicit TERect(bool zero) : Width(zero ? 0 : -1), Height(zero ? 0 : -1) {}

  static TERect FromRECT(const RECT& rect);
  RECT ToRECT() const;
  void Assign(const TERect& other) { *this = other; }

  // A 64-bit value held to the int32 range.
  static constexpr int32_t Saturated(int64_t value) {
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : int32_t(value);
  }

  int32_t Right() const { return Saturated(int64_t(Left) + Width); }
  int32_t Bottom() const { return Saturated(int64_t(Top) + Height); }
  // Halved with truncation towards zero.
  int32_t CenterX() const { return int32_t((int64_t(Left) + Left + Width) / 2); }
  int32_t CenterY() const { return int32_t((int64_t(Top) + Top + Height) / 2); }

  bool IsEmpty() const { return Width < 0 || Height < 0; }
  void SetEmpty() { *this = TERect(); }

  bool ContainsPoint(TPoint p) const { return ContainsXY(p.x, p.y); }
  bool ContainsXY(int32_t x, int32_t y) const;
  // False when `other` is empty.
  bool ContainsRect(const TERect& other) const;
  bool Equals(const TERect& other) const;
  bool SameSize(const TERect& other) const;
  // Touching edges count; emptiness is not looked at.
  bool Intersects(const TERect& other) const;

  // Grows to the bounding box of both; an empty rectangle becomes a copy.
  void Union(const TERect& other);
  // An empty rectangle takes the four values even when width or height is
  // negative; otherwise a negative width or height changes nothing.
  void UnionXYWH(int32_t left, int32_t top, int32_t width, int32_t height);
  void IncludePoint(TPoint p);

  // The left (top) edge moves by `delta` while the opposite edge stays; at
  // least `minimum` columns (rows), Width + 1, remain.
  void MoveLeftEdge(int32_t delta, int32_t minimum);
  void MoveTopEdge(int32_t delta, int32_t minimum);
  // Width (Height) changes by `delta` but stays at least `minimum`.
  void MoveRightEdge(int32_t delta, int32_t minimum);
  void MoveBottomEdge(int32_t delta, int32_t minimum);

  // Cuts the rectangle to `clip`; empty when they do not meet.
  void Clip(const TERect& clip);

  // The kRectEdge bits of the edges within `tolerance` of the point (two near
  // a corner); 0 for an empty rectangle.
  int32_t HitEdges(TPoint p, int32_t tolerance) const;
  // The point moved onto the first edge named in `edges` (left, right, top,
  // bottom in that order); `p` itself when none is named. With a tolerance,
  // a point up to `tolerance` beyond an end of the edge keeps its coordinate
  // along the edge.
  TPoint SnapToEdge(TPoint p, int32_t edges, int32_t tolerance) const;

  // Four little-endian int32 in field order. Load stops at the first failed
  // read, leaving the fields read so far changed.
  bool Save(TBaseIO* io) const;
  bool Load(TBaseIO* io);

  // "from <Left> <Top> size <Width> <Height>".
  std::string ToText() const;
};
