#include "foundation/e_rect.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/binary_values.h"
#include "foundation/geometry_helpers.h"
#include "foundation/text_keywords.h"

TERect TERect::FromRECT(const RECT& rect) {
  return TERect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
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
  const int32_t right = std::max(Right(), other.Right());
  const int32_t bottom = std::max(Bottom(), other.Bottom());
  Left = std::min(Left, other.Left);
  Top = std::min(Top, other.Top);
  Width = right - Left;
  Height = bottom - Top;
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

void TERect::MoveLeftEdge(int32_t delta, int32_t minimum) {
  if (Width - delta + 1 < minimum) delta = Width - minimum + 1;
  Left += delta;
  Width -= delta;
}

void TERect::MoveTopEdge(int32_t delta, int32_t minimum) {
  if (Height - delta + 1 < minimum) delta = Height - minimum + 1;
  Top += delta;
  Height -= delta;
}

void TERect::MoveRightEdge(int32_t delta, int32_t minimum) {
  Width = Width + delta < minimum ? minimum : Width + delta;
}

void TERect::MoveBottomEdge(int32_t delta, int32_t minimum) {
  Height = Height + delta < minimum ? minimum : Height + delta;
}

void TERect::Clip(const TERect& clip) {
  if (Left < clip.Left) {
    Width -= clip.Left - Left;
    Left = clip.Left;
  }
  if (Top < clip.Top) {
    Height -= clip.Top - Top;
    Top = clip.Top;
  }
  if (clip.Right() < Left || Top > clip.Bottom() || Right() < clip.Left ||
      Bottom() < clip.Top) {
    SetEmpty();
    return;
  }
  if (clip.Right() < Right()) Width = clip.Right() - Left;
  if (Bottom() > clip.Bottom()) Height = clip.Bottom() - Top;
}

int32_t TERect::HitEdges(TPoint p, int32_t tolerance) const {
  if (IsEmpty()) return 0;
  const int32_t t = tolerance;
  const bool alongY = Top - t <= p.y && p.y <= Bottom() + t;
  const bool alongX = Left - t <= p.x && p.x <= Right() + t;
  int32_t edges = 0;
  if (alongY && Left - t <= p.x && p.x <= Left + t) edges += kRectEdgeLeft;
  if (alongY && Right() - t <= p.x && p.x <= Right() + t) edges += kRectEdgeRight;
  if (alongX && Top - t <= p.y && p.y <= Top + t) edges += kRectEdgeTop;
  if (alongX && Bottom() - t <= p.y && p.y <= Bottom() + t) edges += kRectEdgeBottom;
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
