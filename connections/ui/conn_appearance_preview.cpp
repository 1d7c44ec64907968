#include "connections/ui/conn_appearance_preview.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <array>

#include "connections/line_geometry.h"
#include "foundation/color_refs.h"
#include "foundation/line_style_codes.h"
#include "foundation/points.h"
#include "foundation/scaled_pen.h"

void PaintConnAppearancePreview(QPainter& p, int32_t w, int32_t h, const TConnPreviewLook& look) {
  const int32_t y = h / 2;
  TPoint shortEnd;
  std::array<TPoint, 3> head;
  CalcArrowHead(shortEnd, head, 0, 0, look.ArrowWidth, look.ArrowLength, TPoint{w - 10, y},
                TPoint{10, y});
  p.setBrush(Qt::NoBrush);
  SetScaledPen(&p, look.Color, static_cast<uint8_t>(LineStyleToPenStyle(look.PenStyleItem)),
               look.Width);
  p.drawLine(10, y, shortEnd.x, shortEnd.y);
  p.drawLine(w / 2, 5, w / 2, h - 5);
  p.drawLine(w / 4, 5, w / 4, h - 5);
  const QColor colour = ColorRefToQColor(look.Color);
  p.setPen(QPen(colour, 1));
  p.setBrush(colour);
  const QPoint poly[3] = {QPoint(head[0].x, head[0].y), QPoint(head[1].x, head[1].y),
                          QPoint(head[2].x, head[2].y)};
  p.drawPolygon(poly, 3);
  const int32_t d = look.DotSize;
  const int32_t r = d / 2;
  p.drawEllipse(QRect(w / 2 - r, y - r, d, d));
  p.drawEllipse(QRect(w / 4 - r, y - r, d, d));
}
