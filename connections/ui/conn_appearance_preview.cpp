/*
 * Draws a sample connection into a w by h area: a horizontal line with an arrowhead, and two
 * vertical branches joined to it by dots. Both public overloads end in the same drawing code, one
 * fed from loose settings and the other from a finished style.
 */
#include "connections/ui/conn_appearance_preview.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <array>

#include "connections/conn_style.h"
#include "connections/line_geometry.h"
#include "foundation/color_refs.h"
#include "foundation/line_style_codes.h"
#include "foundation/points.h"
#include "foundation/scaled_pen.h"

namespace {

// With w = 100 and h = 40 the main line runs at y = 20 from x = 10 towards 90, one branch goes
// down from it at x = 50, and the other crosses it at x = 25 from y = 5 to 35.
void PaintPreviewWithPen(QPainter& p, int32_t w, int32_t h, uint32_t color, uint8_t penStyle,
                         int32_t penWidth, int32_t arrowLength, int32_t arrowWidth,
                         int32_t dotSize) {
  const int32_t y = h / 2;
  TPoint shortEnd;
  std::array<TPoint, 3> head;
  CalcArrowHead(shortEnd, head, 0, 0, arrowWidth, arrowLength, TPoint{w - 10, y}, TPoint{10, y});
  p.setBrush(Qt::NoBrush);
  SetScaledPen(&p, color, penStyle, penWidth);
  // The line stops at shortEnd, which CalcArrowHead sets along with the head's corners.
  p.drawLine(10, y, shortEnd.x, shortEnd.y);
  p.drawLine(w / 2, y, w / 2, h - 5);
  p.drawLine(w / 4, 5, w / 4, h - 5);
  const QColor colour = ColorRefToQColor(color);
  // A solid pen of width 1 replaces the line's own, so a dashed or thick style does not spoil the
  // outlines of the head and dots.
  p.setPen(QPen(colour, 1));
  p.setBrush(colour);
  const QPoint poly[3] = {QPoint(head[0].x, head[0].y), QPoint(head[1].x, head[1].y),
                          QPoint(head[2].x, head[2].y)};
  p.drawPolygon(poly, 3);
  // A dot of size 6 at x = 50 gets r = 3 and covers 6 pixels from x = 47.
  const int32_t r = dotSize / 2;
  p.drawEllipse(QRect(w / 2 - r, y - r, dotSize, dotSize));
  p.drawEllipse(QRect(w / 4 - r, y - r, dotSize, dotSize));
}

}  // namespace

// PenStyleItem is a line style code and is converted to a pen style here; the other overload
// passes Pen.Style as it is.
void PaintConnAppearancePreview(QPainter& p, int32_t w, int32_t h, const TConnPreviewLook& look) {
  PaintPreviewWithPen(p, w, h, look.Color,
                      static_cast<uint8_t>(LineStyleToPenStyle(look.PenStyleItem)), look.Width,
                      look.ArrowLength, look.ArrowWidth, look.DotSize);
}

void PaintConnAppearancePreview(QPainter& p, int32_t w, int32_t h, const TConnectionStyle& style) {
  PaintPreviewWithPen(p, w, h, style.Pen.Color, style.Pen.Style, style.Pen.Width,
                      style.ArrowLength, style.ArrowWidth, style.DotSize);
}
