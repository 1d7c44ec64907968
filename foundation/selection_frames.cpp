#include "foundation/selection_frames.h"

#include <QPainter>
#include <QList>
#include <QPen>
#include <QPoint>

#include <algorithm>

namespace {

// The grip columns xL, xM, xR and rows yT, yM, yB, and the grown rectangle.
// Kept in 64 bits: a rectangle held at the int32 range still has its grips
// beyond it, and a hit test adds the grip size to them.
struct TGripLayout {
  int64_t left, top, right, bottom;  // the grown rectangle's edges
  int64_t xl, xm, xr, yt, ym, yb;
};

TGripLayout LayOutGrips(const TERect& rect, int32_t s) {
  const int32_t h = s / 2;
  TERect grown = rect;
  grown.MoveLeftEdge(-h, 0);
  grown.MoveRightEdge(h, 0);
  grown.MoveTopEdge(-h, 0);
  grown.MoveBottomEdge(h, 0);
  TGripLayout g;
  g.left = grown.Left;
  g.top = grown.Top;
  g.right = int64_t(grown.Left) + grown.Width;
  g.bottom = int64_t(grown.Top) + grown.Height;
  g.xl = g.left - s;
  g.xm = g.left + (int64_t(grown.Width) - s) / 2;
  g.xr = g.right + 1;
  g.yt = g.top - s;
  g.ym = g.top + (int64_t(grown.Height) - s) / 2;
  g.yb = g.bottom + 1;
  return g;
}

int32_t Held(int64_t v) { return TERect::Saturated(v); }

void InvertFramePixels(QPainter& painter, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  // Beyond the int32 range no device has pixels, and the rectangle's far
  // edge could not be told.
  if (int64_t(left) + width > INT32_MAX || int64_t(top) + height > INT32_MAX) return;
  painter.fillRect(QRect(left, top, width, height), Qt::black);
}

}  // namespace

std::array<TPoint, 8> ResizeHandleCorners(const TERect& rect, int32_t gripSize) {
  const TGripLayout g = LayOutGrips(rect, gripSize);
  const int32_t xl = Held(g.xl), xm = Held(g.xm), xr = Held(g.xr);
  const int32_t yt = Held(g.yt), ym = Held(g.ym), yb = Held(g.yb);
  return {TPoint{xl, yt}, TPoint{xm, yt}, TPoint{xr, yt}, TPoint{xr, ym},
          TPoint{xr, yb}, TPoint{xm, yb}, TPoint{xl, yb}, TPoint{xl, ym}};
}

int32_t HitTestResizeHandles(TPoint point, const TERect& rect, int32_t gripSize) {
  if (rect.IsEmpty()) return kResizeHitNone;
  if (rect.ContainsPoint(point)) return kResizeHitInside;
  const int32_t s = gripSize;
  const TGripLayout g = LayOutGrips(rect, s);
  const int64_t x = point.x, y = point.y;
  const bool top = g.yt <= y && y <= g.top;
  const bool middle = g.ym <= y && y <= g.ym + s;
  const bool bottom = g.yb <= y && y <= g.yb + s;
  if (g.xl <= x && x <= g.left) {
    if (top) return 2;
    if (middle) return 9;
    if (bottom) return 8;
  } else if (g.xm <= x && x <= g.xm + s) {
    if (top) return 3;
    if (bottom) return 7;
  } else if (g.xr <= x && x <= g.xr + s) {
    if (top) return 4;
    if (middle) return 5;
    if (bottom) return 6;
  }
  return kResizeHitNone;
}

void InvertRectXYWH(QPainter& painter, const TERect& rect) {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  InvertFramePixels(painter, rect.Left, rect.Top, rect.Width, rect.Height);
  painter.restore();
}

void DrawResizeHandles(QPainter& painter, const TERect& rect, int32_t gripSize) {
  if (rect.IsEmpty()) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  for (const TPoint& corner : ResizeHandleCorners(rect, gripSize))
    InvertFramePixels(painter, corner.x, corner.y, gripSize, gripSize);
  painter.restore();
}

void DrawRubberBandRect(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
  const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (right - left < 1 || bottom - top < 1) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Every pixel of the outline is inverted exactly once: the four sides are
  // laid out so that no corner belongs to two of them, and the dots run on
  // around the frame.
  const int32_t w = right - left, h = bottom - top;  // covered: left..right-1
  QList<QPoint> dots;
  dots.reserve(w + h);
  int32_t step = 0;
  auto dot = [&](int32_t x, int32_t y) {
    if ((step++ & 1) == 0) dots.append(QPoint(x, y));
  };
  for (int32_t x = left; x < left + w; ++x) dot(x, top);
  for (int32_t y = top + 1; y < top + h; ++y) dot(left + w - 1, y);
  if (h > 1)
    for (int32_t x = left + w - 2; x >= left; --x) dot(x, top + h - 1);
  if (w > 1)
    for (int32_t y = top + h - 2; y > top; --y) dot(left, y);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawPoints(dots.constData(), int(dots.size()));
  painter.restore();
}
