#include "foundation/e_rect.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/binary_values.h"
#include "foundation/geometry_helpers.h"
#include "foundation/text_keywords.h"

TERect TERect::FromRECT(const RECT& rect) {
  return TERect(rect.left, rect.top, Saturated(int64_t(rect.right) - rect.left),
                Saturated(int64_t(rect.bottom) - rect.top));
}

RECT TERect::ToRECT() const { return RECT{Left, Top, Right(), Bottom()}; }

bool TERect::ContainsXY(int32_t x, int32_t y) const {
  return !IsEmpty() && Left <= x && x <= Right() && Top <= y && y <= Bottom();
}

bool TERect::ContainsRect(const TERect& other) const {
  return !other.IsEmpty() && other.Left >= Left && other.Top >= Top &&
         other.Right() <= Right() && other.Bottom() <= Bottom();
}

bool TERect::Equals(const TERect& other) const {
  return Left == other.Left && Top == other.Top && Width == other.Width &&
         Height == other.Height;
}

bool TERect::SameSize(const TERect& other) const {
  return Width == other.Width && Height == other.Height;
}

bool TERect::Intersects(const TERect& other) const {
  return other.Left <= Right() && other.Right() >= Left && other.Top <= Bottom() &&
         other.Bottom() >= Top;
}

void TERect::Union(const TERect& other) {
  if (IsEmpty()) {
    *this = other;
    return;
  }
  if (other.IsEmpty()) return;
  const int64_t right = std::max(int64_t(Left) + Width, int64_t(other.Left) + other.Width);
  const int64_t bottom = std::max(int64_t(Top) + Height, int64_t(other.Top) + other.Height);
  Left = std::min(Left, other.Left);
  Top = std::min(Top, other.Top);
  Width = Saturated(right - Left);
  Height = Saturated(bottom - Top);
}

void TERect::UnionXYWH(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (IsEmpty()) {
    *this = TERect(left, top, width, height);
  } else if (width >= 0 && height >= 0) {
    Union(TERect(left, top, width, height));
  }
}

void TERect::IncludePoint(TPoint p) {
  if (IsEmpty()) {
    *this = TERect(p.x, p.y, 0, 0);
    return;
  }
  Union(TERect(p.x, p.y, 0, 0));
}

namespace {

// The near edge moves by `delta` while the far one stays, keeping `minimum`
// columns; the far edge's place is kept in 64 bits.
void MoveRectNearEdge(int32_t& start, int32_t& size, int64_t delta, int32_t minimum) {
  if (int64_t(size) - delta + 1 < minimum) delta = int64_t(size) - minimum + 1;
  const int64_t end = int64_t(start) + size;
  start = TERect::Saturated(start + delta);
  size = TERect::Saturated(end - start);
}

int32_t MovedRectFarEdge(int32_t size, int32_t delta, int32_t minimum) {
  const int64_t moved = int64_t(size) + delta;
  return moved < minimum ? minimum : TERect::Saturated(moved);
}

}  // namespace

void TERect::MoveLeftEdge(int32_t delta, int32_t minimum) {
  MoveRectNearEdge(Left, Width, delta, minimum);
}

void TERect::MoveTopEdge(int32_t delta, int32_t minimum) {
  MoveRectNearEdge(Top, Height, delta, minimum);
}

void TERect::MoveRightEdge(int32_t delta, int32_t minimum) {
  Width = MovedRectFarEdge(Width, delta, minimum);
}

void TERect::MoveBottomEdge(int32_t delta, int32_t minimum) {
  Height = MovedRectFarEdge(Height, delta, minimum);
}

void TERect::Clip(const TERect& clip) {
  int64_t left = Left, top = Top;
  int64_t right = left + Width, bottom = top + Height;
  const int64_t clipRight = int64_t(clip.Left) + clip.Width;
  const int64_t clipBottom = int64_t(clip.Top) + clip.Height;
  left = std::max(left, int64_t(clip.Left));
  top = std::max(top, int64_t(clip.Top));
  if (clipRight < left || top > clipBottom || right < clip.Left || bottom < clip.Top) {
    SetEmpty();
    return;
  }
  right = std::min(right, clipRight);
  bottom = std::min(bottom, clipBottom);
  Left = int32_t(left);
  Top = int32_t(top);
  Width = Saturated(right - left);
  Height = Saturated(bottom - top);
}

int32_t TERect::HitEdges(TPoint p, int32_t tolerance) const {
  if (IsEmpty()) return 0;
  const int64_t t = tolerance;
  const int64_t left = Left, top = Top, right = left + Width, bottom = top + Height;
  const bool alongY = top - t <= p.y && p.y <= bottom + t;
  const bool alongX = left - t <= p.x && p.x <= right + t;
  int32_t edges = 0;
  if (alongY && left - t <= p.x && p.x <= left + t) edges += kRectEdgeLeft;
  if (alongY && right - t <= p.x && p.x <= right + t) edges += kRectEdgeRight;
  if (alongX && top - t <= p.y && p.y <= top + t) edges += kRectEdgeTop;
  if (alongX && bottom - t <= p.y && p.y <= bottom + t) edges += kRectEdgeBottom;
  return edges;
}

TPoint TERect::SnapToEdge(TPoint p, int32_t edges, int32_t tolerance) const {
  TPoint a, b;
  bool vertical;
  if (edges & kRectEdgeLeft) {
    a = {Left, Top}, b = {Left, Bottom()}, vertical = true;
  } else if (edges & kRectEdgeRight) {
    a = {Right(), Top}, b = {Right(), Bottom()}, vertical = true;
  } else if (edges & kRectEdgeTop) {
    a = {Left, Top}, b = {Right(), Top}, vertical = false;
  } else if (edges & kRectEdgeBottom) {
    a = {Left, Bottom()}, b = {Right(), Bottom()}, vertical = false;
  } else {
    return p;
  }
  TPoint q = NearestPointOnSegment(a, b, p);
  if (tolerance != 0) {
    if (vertical && std::abs(int64_t(q.y) - p.y) <= tolerance) q.y = p.y;
    if (!vertical && std::abs(int64_t(q.x) - p.x) <= tolerance) q.x = p.x;
  }
  return q;
}

bool TERect::Save(TBaseIO* io) const {
  return IOWriteInt(io, Left) && IOWriteInt(io, Top) && IOWriteInt(io, Width) &&
         IOWriteInt(io, Height);
}

bool TERect::Load(TBaseIO* io) {
  return IOReadInt(io, Left) && IOReadInt(io, Top) && IOReadInt(io, Width) &&
         IOReadInt(io, Height);
}

std::string TERect::ToText() const {
  std::string text = Kw_from;
  for (int32_t value : {Left, Top}) {
    text += KwBlank;
    text += std::to_string(value);
  }
  text += KwBlank;
  text += Kw_size;
  for (int32_t value : {Width, Height}) {
    text += KwBlank;
    text += std::to_string(value);
  }
  return text;
}
