#include "foundation/scaled_pen.h"

#include <QPainter>
#include <QTransform>

#include "foundation/color_refs.h"
#include "foundation/geometry_helpers.h"

namespace {

// The dash patterns in units of the pen width; Qt's dash patterns are in
// the same units, so they are handed over unscaled.
const QList<qreal>* PenDashUnits(uint8_t style) {
  static const QList<qreal> dash{18, 6};
  static const QList<qreal> dot{3, 3};
  static const QList<qreal> dashDot{9, 6, 3, 6};
  static const QList<qreal> dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case 1: return &dash;
    case 2: return &dot;
    case 3: return &dashDot;
    case 4: return &dashDotDot;
    default: return nullptr;
  }
}

}  // namespace

QPen ScaledPen(uint32_t color, uint8_t style, int32_t width, const QTransform& deviceToLogical) {
  const QColor qcolor = ColorRefToQColor(color);
  const int32_t effective = width <= 0 ? 1 : width;
  if (effective > 1 && PenDashUnits(style) != nullptr) {
    // The width in logical units: half the sum of the two axes' lengths of
    // a device square `effective` wide.
    // In doubles, and truncated with saturation: a width at the top of the
    // int32 range (a hostile picture's) has no int32 successor.
    const double far = double(effective) + 1;
    const QPointF p1 = deviceToLogical.map(QPointF(1, 1));
    const QPointF p2 = deviceToLogical.map(QPointF(far, far));
    const int32_t logical = TruncateToInt32(((p2.x() + p2.y()) - (p1.x() + p1.y())) / 2);
    QPen pen(QBrush(qcolor), logical, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setDashPattern(*PenDashUnits(style));
    return pen;
  }
  QPen pen(qcolor);
  pen.setWidth(effective);
  if (effective > 1 && style >= 6 && style <= 8) {
    pen.setStyle(Qt::SolidLine);
  } else {
    switch (style) {
      case 1: pen.setStyle(Qt::DashLine); break;
      case 2: pen.setStyle(Qt::DotLine); break;
      case 3: pen.setStyle(Qt::DashDotLine); break;
      case 4: pen.setStyle(Qt::DashDotDotLine); break;
      case 5: pen.setStyle(Qt::NoPen); break;
      case 8: pen.setDashPattern({1, 1}); break;  // every other pixel
      default: pen.setStyle(Qt::SolidLine); break;
    }
  }
  // One pixel wide lines stay one device pixel wide at any zoom.
  if (effective == 1) pen.setCosmetic(true);
  return pen;
}

void SetScaledPen(QPainter* canvas, uint32_t color, uint8_t style, int32_t width) {
  if (canvas == nullptr) return;
  bool invertible = false;
  QTransform toLogical = canvas->combinedTransform().inverted(&invertible);
  if (!invertible) toLogical = QTransform();  // the width stays as it is
  canvas->setPen(ScaledPen(color, style, width, toLogical));
}
