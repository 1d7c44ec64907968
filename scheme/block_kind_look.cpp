/*
 * Paints a simple picture of a block from its kind alone: a grey arrow for the two ports, a grey
 * rectangle for the rest, with an inner white frame for a subsystem and a black bar for a bus
 * port. DrawBlockKindLook paints into a caller's rectangle, BlockKindPicture uses it to fill a
 * transparent image, and InvertBlockKindOutline flips the pixels of the same area. Port edges come
 * from PortShape in each case, so the forms coincide.
 */
#include "scheme/block_kind_look.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr int32_t kSubsystemKind = 1;
constexpr int32_t kInputPortKind = 3;
constexpr int32_t kOutputPortKind = 4;
constexpr int32_t kBusPortKind = 5;

const QColor kLookFill(192, 192, 192);

bool IsPortKind(int32_t kind) { return kind == kInputPortKind || kind == kOutputPortKind; }

// The edge of a port's picture in the picture's own units: an input port is
// an arrow pointing into the subsystem's content, an output port the same
// arrow with a notched tail.
QPolygonF PortShape(int32_t kind, const QRect& r) {
  const double sx = r.width() / double(kBlockKindLookSize);
  const double sy = r.height() / double(kBlockKindLookSize);
  auto at = [&](double x, double y) { return QPointF(r.left() + x * sx, r.top() + y * sy); };
  QPolygonF shape;
  // Clockwise from the upper left; the tip at y 15 lies midway between the edges at 3 and 27.
  shape << at(0, 3) << at(19, 3) << at(29, 15) << at(19, 27) << at(0, 27);
  // The closing edge now runs through (9, 15), which cuts the notch into the left side.
  if (kind == kOutputPortKind) shape << at(9, 15);
  return shape;
}

}  // namespace

void DrawBlockKindLook(QPainter* canvas, int32_t kind, const QRect& r) {
  if (!canvas || r.width() <= 0 || r.height() <= 0) return;
  canvas->save();
  canvas->setPen(QPen(Qt::black, 1));
  canvas->setBrush(kLookFill);
  if (IsPortKind(kind)) {
    canvas->setRenderHint(QPainter::Antialiasing, false);
    canvas->drawPolygon(PortShape(kind, r));
  } else {
    // A one-pixel pen makes a rectangle one pixel larger each way, so 1 is taken off to stay
    // inside `r`.
    canvas->drawRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
    if (kind == kSubsystemKind && r.width() > 8 && r.height() > 8) {
      // A subsystem holds a scheme of its own: a frame within the frame.
      const int32_t dx = r.width() / 6, dy = r.height() / 6;
      canvas->setBrush(Qt::white);
      // At a width of 30, dx is 5 and the drawn width 19, which the pen makes 20, leaving 5 on
      // both sides.
      canvas->drawRect(r.left() + dx, r.top() + dy, r.width() - 1 - 2 * dx,
                       r.height() - 1 - 2 * dy);
    } else if (kind == kBusPortKind && r.height() > 6) {
      // A bus port: the bus passing through.
      const int32_t bar = std::max(2, r.height() / 7);
      canvas->setPen(Qt::NoPen);
      canvas->setBrush(Qt::black);
      // Without a pen the size is exact. A height of 35 gives a bar of 5 at top + 15; a height of
      // 7 still gives 2.
      canvas->drawRect(r.left() + r.width() / 10, r.top() + (r.height() - bar) / 2,
                       r.width() - 2 * (r.width() / 10), bar);
    }
  }
  canvas->restore();
}

void InvertBlockKindOutline(QPainter* canvas, int32_t kind, const QRect& r) {
  if (!canvas || r.width() <= 0 || r.height() <= 0) return;
  canvas->save();
  // This mode ignores the source colour, so a second identical call brings the old pixels back.
  canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
  canvas->setRenderHint(QPainter::Antialiasing, false);
  if (IsPortKind(kind)) {
    canvas->setPen(QPen(Qt::black, 1));
    canvas->setBrush(Qt::NoBrush);
    canvas->drawPolygon(PortShape(kind, r));
  } else {
    canvas->setPen(Qt::NoPen);
    canvas->setBrush(Qt::black);
    // With no pen this covers exactly `r`, so nothing is taken off here.
    canvas->drawRect(r);
  }
  canvas->restore();
}

QImage BlockKindPicture(int32_t kind, bool alternative) {
  QImage picture(kBlockKindLookSize, kBlockKindLookSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels until it is filled.
  picture.fill(Qt::transparent);
  QPainter canvas(&picture);
  const QRect r(0, 0, kBlockKindLookSize, kBlockKindLookSize);
  // `alternative` changes ports only, leaving their inside transparent.
  if (alternative && IsPortKind(kind)) {
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPolygon(PortShape(kind, r));
  } else {
    DrawBlockKindLook(&canvas, kind, r);
  }
  return picture;
}
