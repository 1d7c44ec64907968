/*
 * Draws lines, figures, images and text through a QPainter with classic raster rules. The setters
 * only store pen, brush, modes and font; PrepareFigure or PrepareImage hands the stored values to
 * the painter just before a figure or image is drawn, so a setter affects later drawing only. Text
 * output sets up its own state and puts the painter back afterwards. The pen position is shared by
 * MoveTo and LineTo, and the small helpers turn corners, line ends and rays into what Qt expects.
 */
#include "foundation/gdi_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <cstdlib>

#include "foundation/scaled_pen.h"
#include "foundation/system_colors.h"

namespace {

constexpr double kCanvasPi = 3.14159265358979323846;

// The last pixel a one-pixel line from `from` to `to` paints when `to`
// itself is left out: one step back along the longer axis.
QPoint CanvasLineEndBefore(TPoint from, TPoint to) {
  const int32_t dx = to.x - from.x;
  const int32_t dy = to.y - from.y;
  const int32_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return QPoint(from.x, from.y);
  // The step is one pixel along the longer axis and 0 or 1 along the other. From (0, 0) to (10, 3)
  // it is (1, 0), so the line ends at (9, 3).
  const int32_t sx = static_cast<int32_t>(std::lround(double(dx) / steps));
  const int32_t sy = static_cast<int32_t>(std::lround(double(dy) / steps));
  return QPoint(to.x - sx, to.y - sy);
}

// The rectangle Qt strokes for the corners of a figure: right and bottom
// edges one pixel inside (x2, y2); the corners in either order.
QRectF CanvasFigureRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A one-pixel Qt outline reaches one pixel past the width, so corners 0 and 11 need a width of
  // 10 to cover pixels 0 to 10. Working in double keeps the subtraction from overflowing.
  return QRectF(x1, y1, double(x2) - x1 - 1, double(y2) - y1 - 1);
}

// The parametric angle (degrees) Qt wants for the polar angle of the ray
// from the centre of `rect` through (x, y).
double CanvasArcParamDegrees(const QRectF& rect, int32_t x, int32_t y) {
  const QPointF c = rect.center();
  // Screen y grows downwards, so it is negated to make angles run counter-clockwise.
  const double polar = std::atan2(-(double(y) - c.y()), double(x) - c.x());
  const double rx = rect.width() / 2;
  const double ry = rect.height() / 2;
  // A point of the ellipse is (rx cos t, ry sin t), so its polar angle differs from t unless the
  // radii are equal. With rx 20 and ry 10, a ray at 45 degrees gives t of about 63.4.
  const double t = std::atan2(rx * std::sin(polar), ry * std::cos(polar));
  return t * 180.0 / kCanvasPi;
}

}  // namespace

TCanvas::TCanvas(QPaintDevice* device) : ownPainter_(std::make_unique<QPainter>(device)) {
  painter_ = ownPainter_.get();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  SetPen(0, 0, 1);
  SetBrush(0xFFFFFF);
}

// The caller's painter must outlive the canvas, and the caller's own save and restore calls must
// nest around its lifetime, since the destructor undoes the save made here. The canvas starts with
// the painter's font but with its own default pen and brush.
TCanvas::TCanvas(QPainter* painter) : painter_(painter), restorePainter_(true) {
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  font_ = painter_->font();
  SetPen(0, 0, 1);
  SetBrush(0xFFFFFF);
}

TCanvas::~TCanvas() {
  if (restorePainter_) painter_->restore();
}

void TCanvas::SetPen(uint32_t color, uint8_t style, int32_t width) {
  penColor_ = color;
  penStyle_ = style;
  penWidth_ = width < 1 ? 1 : width;
}

void TCanvas::SetBrush(uint32_t color) {
  brushColor_ = color;
  brushClear_ = false;
}

// The brush colour is kept, and BrushColor still returns it; the next SetBrush call turns filling
// on again.
void TCanvas::SetClearBrush() { brushClear_ = true; }

// Runs before each figure because images leave another composition mode in the painter. The pen
// that SetScaledPen leaves there is read back to receive the resolved colour, and the wide-line
// joins apply only if that pen is solid.
void TCanvas::PrepareFigure() {
  SetScaledPen(painter_, 0, penStyle_, penWidth_);
  QPen pen = painter_->pen();
  pen.setColor(ResolveColorRef(penColor_));
  if (penWidth_ > 1 && pen.style() == Qt::SolidLine) {
    // Wide lines end and join round, as the classic geometric pens do.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  painter_->setPen(pen);
  painter_->setBrush(brushClear_ ? QBrush(Qt::NoBrush)
                                 : QBrush(ResolveColorRef(brushColor_), Qt::SolidPattern));
  // The "not" operation looks only at the pixels already there, so the pen and brush colours have
  // no effect in that mode.
  painter_->setCompositionMode(penMode_ == pmNot ? QPainter::RasterOp_NotDestination
                                                 : QPainter::CompositionMode_SourceOver);
}

// Plain copying uses Source rather than SourceOver: transparent pixels of an image replace the
// surface instead of blending with it.
void TCanvas::PrepareImage() {
  painter_->setCompositionMode(copyMode_ == cmSrcInvert
                                   ? QPainter::RasterOp_SourceXorDestination
                                   : QPainter::CompositionMode_Source);
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  const TPoint to{x, y};
  if (!(to == penPos_)) {
    PrepareFigure();
    const QPoint end = CanvasLineEndBefore(penPos_, to);
    // From (0, 0) to (1, 0) the shortened end is the start itself, so the one remaining pixel is
    // drawn as a point.
    if (end == QPoint(penPos_.x, penPos_.y))
      painter_->drawPoint(end);
    else
      painter_->drawLine(QPoint(penPos_.x, penPos_.y), end);
  }
  // The position moves to the full end point, not the shortened one, so the next segment paints
  // the pixel left out here. This happens even when nothing was drawn.
  penPos_ = to;
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PrepareFigure();
  painter_->drawRect(CanvasFigureRect(x1, y1, x2, y2));
}

void TCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h) {
  PrepareFigure();
  // Qt takes radii while `w` and `h` are the full axes of the corner ellipse: 10 becomes 5.
  painter_->drawRoundedRect(CanvasFigureRect(x1, y1, x2, y2), std::abs(w) / 2.0,
                            std::abs(h) / 2.0, Qt::AbsoluteSize);
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PrepareFigure();
  painter_->drawEllipse(CanvasFigureRect(x1, y1, x2, y2));
}

// Shared by Arc (kind 0), Pie (1) and Chord (any other value). The span is brought above 0 and up
// to 360 degrees: rays at 170 and -170 give -340, which becomes 20, and equal rays give 0, which
// becomes the full 360. Qt counts angles in sixteenths of a degree, so 90 degrees is passed as
// 1440.
void TCanvas::ArcFigure(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                        int32_t y3, int32_t x4, int32_t y4) {
  const QRectF rect = CanvasFigureRect(x1, y1, x2, y2);
  const double start = CanvasArcParamDegrees(rect, x3, y3);
  double span = CanvasArcParamDegrees(rect, x4, y4) - start;
  while (span <= 0) span += 360.0;
  while (span > 360.0) span -= 360.0;
  const int start16 = static_cast<int>(std::lround(start * 16));
  const int span16 = static_cast<int>(std::lround(span * 16));
  PrepareFigure();
  if (kind == 0)
    painter_->drawArc(rect, start16, span16);
  else if (kind == 1)
    painter_->drawPie(rect, start16, span16);
  else
    painter_->drawChord(rect, start16, span16);
}

void TCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
  ArcFigure(0, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
  ArcFigure(1, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Chord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4) {
  ArcFigure(2, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  QPolygon polygon;
  for (const TPoint& p : points) polygon << QPoint(p.x, p.y);
  PrepareFigure();
  painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  QPolygon polyline;
  // Inner points are kept whole and only the last one is pulled back: (0, 0), (5, 0), (5, 5) is
  // drawn to (5, 4).
  for (size_t i = 0; i + 1 < points.size(); ++i) polyline << QPoint(points[i].x, points[i].y);
  const TPoint& last = points.back();
  const TPoint& before = points[points.size() - 2];
  if (!(last == before)) polyline << CanvasLineEndBefore(before, last);
  PrepareFigure();
  if (polyline.size() == 1)
    painter_->drawPoint(polyline.first());
  else
    painter_->drawPolyline(polyline);
}

void TCanvas::PolyBezier(const std::vector<TPoint>& points) {
  if (points.size() < 4) return;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  // Points that do not complete a piece of three are ignored: 7 points make two pieces, 6 make
  // one.
  for (size_t i = 1; i + 2 < points.size(); i += 3)
    path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                 QPointF(points[i + 2].x, points[i + 2].y));
  PrepareFigure();
  // Qt would fill the open path, so the brush is removed. This must follow PrepareFigure, which
  // sets it.
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path);
}

void TCanvas::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1 || brushClear_) return;
  PrepareFigure();
  // No outline is stroked, so the full width is used without the one-pixel reduction of the other
  // figures. The pen mode still applies: in "not" mode the area is inverted.
  painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), painter_->brush());
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage& image) {
  PrepareImage();
  painter_->drawImage(QPoint(x, y), image);
}

void TCanvas::StretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage& image) {
  // Corners in reverse order are swapped, so the image is never mirrored.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  PrepareImage();
  painter_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), image);
}

void TCanvas::SetFont(const QFont& font, uint32_t color) {
  font_ = font;
  fontColor_ = color;
}

// Uses the same metrics as TextOut, so the measured cell matches the drawn one. The text angle is
// ignored.
QSize TCanvas::TextExtent(const QString& text) const {
  const QFontMetrics metrics(font_);
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// Text is painted normally whatever the pen and copy modes are. The save and restore keep the
// moved and turned coordinates, font and pen from reaching later drawing.
void TCanvas::TextOut(int32_t x, int32_t y, const QString& text) {
  const QFontMetrics metrics(font_);
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setFont(font_);
  painter_->setPen(ResolveColorRef(fontColor_));
  painter_->translate(x, y);
  // The cell turns about its top-left corner; the baseline lies one ascent
  // below it.
  if (textAngle_ != 0) painter_->rotate(-textAngle_ / 10.0);
  painter_->drawText(QPoint(0, metrics.ascent()), text);
  painter_->restore();
}

void TCanvas::TextRect(const QRect& clip, int32_t x, int32_t y, const QString& text) {
  painter_->save();
  // An active clip is narrowed, not replaced, so text cannot escape the area the caller allowed.
  // The clip is set before TextOut turns the coordinates, so it stays upright under slanted text.
  painter_->setClipRect(clip, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  TextOut(x, y, text);
  painter_->restore();
}
