/*
 * Computes and draws the guides of a dragged label. PointGuideLines and RectGuideLine work out the
 * lines without a painter; the two draw functions switch the painter to inverting, draw the
 * outline and the lines, and restore it. Erasing repeats the call with the same arguments, so the
 * drawing must hit the same pixels each time.
 */
#include "editor/edit_guides.h"

#include <QPainter>
#include <QPolygon>

namespace {

void InvertOutline(QPainter& painter, const TERect& rect) {
  painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
  // QPainter's outline reaches one pixel past the given width and height, so a width of 10 is
  // passed as 9 to cover 10 pixels.
  painter.drawRect(rect.Left, rect.Top, rect.Width - 1, rect.Height - 1);
}

void InvertDotted(QPainter& painter, const std::vector<TPoint>& line) {
  if (line.size() < 2) return;
  QPolygon polygon;
  for (const TPoint& p : line) polygon.append(QPoint(p.x, p.y));
  painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
  painter.drawPolyline(polygon);
}

// Pixels inverted, no smoothing, no fill.
void BeginInverting(QPainter& painter) {
  painter.save();
  // This mode flips what is already there and ignores the pen colour; smoothing is off so that a
  // pixel is flipped whole or not at all.
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

std::vector<std::vector<TPoint>> PointGuideLines(TPoint point, const TERect& rect) {
  const int32_t left = rect.Left, top = rect.Top, right = rect.Right(), bottom = rect.Bottom();
  TPoint a, b;
  if (point.x < left) {
    a = {left, top};
    b = {left, bottom};
  } else if (point.x <= right) {
    // For a rectangle from (10, 10) to (50, 30), the point (30, 5) is tied to (10, 10) and (50,
    // 10).
    if (point.y < top) {
      a = {left, top};
      b = {right, top};
    } else if (point.y > bottom) {
      a = {left, bottom};
      b = {right, bottom};
    } else {
      return {};
    }
  } else {
    a = {right, top};
    b = {right, bottom};
  }
  return {{a, point}, {b, point}};
}

std::vector<TPoint> RectGuideLine(const TERect& rect, const TERect& target) {
  const int32_t left = rect.Left, top = rect.Top, right = rect.Right(), bottom = rect.Bottom();
  const int32_t tLeft = target.Left, tTop = target.Top, tRight = target.Right(),
                tBottom = target.Bottom();
  // Sides that just touch count as apart, and a target both above and to the left is handled as
  // above.
  if (tBottom <= top) return {{left, top}, {tLeft, tBottom}, {tRight, tBottom}, {right, top}};
  if (tTop >= bottom)
    return {{left, bottom}, {tLeft, tTop}, {tRight, tTop}, {right, bottom}};
  if (tLeft >= right) return {{right, top}, {tLeft, tTop}, {tLeft, tBottom}, {right, bottom}};
  if (tRight <= left) return {{left, top}, {tRight, tTop}, {tRight, tBottom}, {left, bottom}};
  return {};
}

void DrawPointGuide(QPainter& painter, TPoint point, const TERect& rect) {
  if (rect.Width < 1 || rect.Height < 1) return;
  BeginInverting(painter);
  InvertOutline(painter, rect);
  for (const std::vector<TPoint>& line : PointGuideLines(point, rect)) InvertDotted(painter, line);
  painter.restore();
}

void DrawRectGuide(QPainter& painter, const TERect& rect, const TERect& target) {
  if (rect.Width < 1 || rect.Height < 1) return;
  BeginInverting(painter);
  InvertOutline(painter, rect);
  InvertDotted(painter, RectGuideLine(rect, target));
  painter.restore();
}
