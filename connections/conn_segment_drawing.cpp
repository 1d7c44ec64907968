/*
 * Draws connection segments and answers geometric questions about them. DrawSegment first has
 * PrepareSegmentArrows trim the ends and build the heads, then draws the line and heads, finds the
 * middle, and uses it for the off mark and the model's markers. Editing marks, hit test and bounds
 * derive a curve's control points in the same way, from offsets scaled by the zoom, so they agree
 * with what is drawn. The drawing functions save and restore the painter state. The only state
 * kept between calls is the picture source and the built-in off picture.
 */
#include "connections/conn_segment_drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>

#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "model_api/zpx_conn_records.h"
#include "connections/conn_style.h"
#include "connections/curve_measures.h"
#include "connections/line_geometry.h"
#include "foundation/color_refs.h"
#include "foundation/debug_log.h"
#include "foundation/scaled_pen.h"

namespace {

int32_t SegDrawTrunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// The sum is truncated, not the offset alone: x 100 with offset 15 at zoom 0.5 is 107.5 and gives
// 107.
TPoint SegDrawScaledOffset(TPoint p, int32_t dx, int32_t dy, double zoom) {
  return TPoint{SegDrawTrunc(p.x + dx * zoom), SegDrawTrunc(p.y + dy * zoom)};
}

// Null for a straight segment, so callers use the result both as the test for a curve and as the
// cast pointer.
const TConnBezier* SegDrawAsCurve(const TConnLine& segment) {
  return segment.GetKind() == cskBezier ? static_cast<const TConnBezier*>(&segment) : nullptr;
}

void SegDrawMode(QPainter* canvas, bool inverted) {
  canvas->setCompositionMode(inverted ? QPainter::RasterOp_NotDestination
                                      : QPainter::CompositionMode_SourceOver);
}

QPolygon SegDrawHead(const std::array<TPoint, 3>& head) {
  QPolygon polygon;
  for (const TPoint& p : head) polygon << QPoint(p.x, p.y);
  return polygon;
}

// Leaves its own pen set and the brush empty, so callers draw the line before the heads and
// restore the painter afterwards. The cosmetic pen keeps the outline one pixel wide under any
// painter transform.
void SegDrawHeads(QPainter* canvas, const TSegmentArrows& arrows, uint32_t color) {
  if (!arrows.HasStartHead && !arrows.HasEndHead) return;
  QPen pen(ColorRefToQColor(color));
  pen.setWidth(1);
  pen.setCosmetic(true);
  canvas->setPen(pen);
  canvas->setBrush(ColorRefToQColor(color));
  if (arrows.HasStartHead) canvas->drawPolygon(SegDrawHead(arrows.StartHead));
  if (arrows.HasEndHead) canvas->drawPolygon(SegDrawHead(arrows.EndHead));
  canvas->setBrush(Qt::NoBrush);
}

// drawPath also fills with the current brush, so callers set Qt::NoBrush first; otherwise the area
// under the curve would be painted.
void SegDrawCurve(QPainter* canvas, TPoint p0, TPoint c1, TPoint c2, TPoint p3) {
  QPainterPath path(QPointF(p0.x, p0.y));
  path.cubicTo(QPointF(c1.x, c1.y), QPointF(c2.x, c2.y), QPointF(p3.x, p3.y));
  canvas->drawPath(path);
}

void SegDrawCentred(QPainter* canvas, const QImage* image, TPoint at) {
  if (!image || !canvas) return;
  canvas->drawImage(QPoint(at.x - image->width() / 2, at.y - image->height() / 2), *image);
}

// Calls the model in ask mode pass after pass; in each pass it either draws
// once at the middle or at evenly spaced places along the segment.
void SegDrawMarkerLoop(TSegmentMarkerDrawer& drawer, ZPX_CONNSETUPDATA& record,
                       const TConnLine& segment, const TSegmentArrows& arrows, TPoint middle) {
  const TConnBezier* curve = SegDrawAsCurve(segment);
  record.LineMarkerId = -1;
  int32_t pass = 0;
  bool lengthKnown = false;
  double length = 0;
  TBezierCoefficients coefficients;
  try {
    for (;;) {
      if (pass >= kSegmentMarkerPassLimit) {
        // A model that never answers 0 would hang every redraw.
        DebugLogWriteStr(QStringLiteral("Connection markers: a model kept asking for another pass; stopped"),
                         true);
        return;
      }
      // The record is shared with the model, which may have written to it in the previous pass, so
      // the request fields are set again each time. Mode 2 asks whether there is another pass and
      // at what spacing; mode 3, used below, draws one marker at X, Y.
      record.AdditionalDraw = 1;
      record.DrawMode = 2;
      record.LineMarkerRange = -1;
      record.PointDescr = nullptr;
      record.LineMarkerIteration = pass;
      if (drawer.CallMarkerDraw(record) == 0) return;
      // Counted before drawing, so the single-marker path, which leaves through continue, also
      // moves towards the pass limit.
      ++pass;
      record.AdditionalDraw = 1;
      const int32_t range = record.LineMarkerRange;
      // A straight segment of zero length is handled here as well, which keeps the division by
      // length further down away from zero.
      if (range <= 0 || (!curve && arrows.Start == arrows.End)) {
        record.X = middle.x;
        record.Y = middle.y;
        record.DrawMode = 3;
        drawer.CallMarkerDraw(record);
        continue;
      }
      // Measured only when a pass first asks for spaced markers and then reused, since the segment
      // does not change between passes.
      if (!lengthKnown) {
        if (curve) {
          coefficients = BezierCoefficients(arrows.Start, arrows.C1, arrows.C2, arrows.End);
          length = BezierArcLength(coefficients, 1);
        } else {
          length = PointDistance(arrows.Start, arrows.End);
        }
        lengthKnown = true;
      }
      int32_t count = 0;
      double step = 0;
      MarkerSpacing(length, range, count, step);
      double t = 0;
      // The walk along the curve keeps its position in doubles and truncates only the marker, so
      // rounding does not build up from one marker to the next. Both t and previous start afresh
      // in each pass.
      TDoublePoint previous{double(arrows.Start.x), double(arrows.Start.y)};
      for (int32_t k = 1; k <= count; ++k) {
        TPoint marker;
        if (curve) {
          previous = BezierPointAtChord(coefficients, previous, &t, t, 0.1, step);
          marker = TPoint{SegDrawTrunc(previous.x), SegDrawTrunc(previous.y)};
        } else {
          // Each place is computed from the start rather than from the last marker. From x 0 to
          // 100 with step 25, the third marker has d = 75 and lands at 75.
          const double d = step * k;
          marker = TPoint{
              SegDrawTrunc(arrows.Start.x + (arrows.End.x - arrows.Start.x) * d / length),
              SegDrawTrunc(arrows.Start.y + (arrows.End.y - arrows.Start.y) * d / length)};
        }
        record.X = marker.x;
        record.Y = marker.y;
        record.DrawMode = 3;
        drawer.CallMarkerDraw(record);
      }
    }
  } catch (...) {
    // A model that throws ends its marker drawing; the segment stays drawn.
  }
}

}  // namespace

void ScaledArrowSize(const TConnectionStyle& style, double zoom, int32_t& length,
                     int32_t& width) {
  // With an arrow length of 10, zoom 2 gives 20 for a scaling pen and 10 for a fixed one; zoom 0.5
  // gives 5 for both. Small arrows can reach 0, for example length 3 at zoom 0.25, and then
  // callers draw no heads.
  const double f = style.Pen.ScaleWidth ? zoom : std::min(zoom, 1.0);
  length = SegDrawTrunc(style.ArrowLength * f);
  width = SegDrawTrunc(style.ArrowWidth * f);
}

// Start and End begin as the given positions and stay there when no head is drawn. The untrimmed s
// and e are passed as tips and directions throughout, so the result for one end does not depend on
// the other having been trimmed first.
TSegmentArrows PrepareSegmentArrows(const TConnLine& segment, int32_t startGap, int32_t endGap,
                                    TPoint s, TPoint e, double zoom,
                                    const TConnectionStyle& style) {
  TSegmentArrows a;
  a.Start = s;
  a.End = e;
  bool ok = true;
  // Length and Width stay at -1 when neither end has a gap of 0 or more.
  if (startGap >= 0 || endGap >= 0) {
    ScaledArrowSize(style, zoom, a.Length, a.Width);
    if (a.Length < 1 || a.Width < 1) ok = false;
  } else {
    ok = false;
  }
  if (const TConnBezier* curve = SegDrawAsCurve(segment)) {
    // Control points hang on the original ends, not on the trimmed ones, so adding or removing a
    // head does not shift them.
    a.C1 = SegDrawScaledOffset(s, curve->DX1, curve->DY1, zoom);
    a.C2 = SegDrawScaledOffset(e, curve->DX2, curve->DY2, zoom);
    // A curve's arrows follow its tangents and never share room.
    if (startGap >= 0 && ok) {
      CalcArrowHead(a.Start, a.StartHead, startGap, -1, a.Width, a.Length, s, a.C1);
      a.HasStartHead = true;
    }
    if (endGap >= 0 && ok) {
      CalcArrowHead(a.End, a.EndHead, endGap, -1, a.Width, a.Length, e, a.C2);
      a.HasEndHead = true;
    }
    return a;
  }
  // A straight segment also passes the gap of the opposite end, where a curve passes -1, because
  // both heads lie on the same line.
  if (startGap >= 0 && ok) {
    CalcArrowHead(a.Start, a.StartHead, startGap, endGap, a.Width, a.Length, s, e);
    a.HasStartHead = true;
  }
  if (endGap >= 0 && ok) {
    CalcArrowHead(a.End, a.EndHead, endGap, startGap, a.Width, a.Length, e, s);
    a.HasEndHead = true;
  }
  return a;
}

// The sum is made in 64 bits because two large coordinates, such as 2000000000 twice, would
// overflow 32. For a curve 0.5 is the curve parameter, which need not be half of its length.
TPoint SegmentArrowsMiddle(const TConnLine& segment, const TSegmentArrows& arrows) {
  if (SegDrawAsCurve(segment)) return BezierPoint(arrows.Start, arrows.C1, arrows.C2, arrows.End, 0.5);
  return TPoint{int32_t((int64_t(arrows.Start.x) + arrows.End.x) / 2),
                int32_t((int64_t(arrows.Start.y) + arrows.End.y) / 2)};
}

void DrawSegment(const TConnLine& segment, const TSegmentDrawArgs& args) {
  // When one of these is missing nothing is drawn and MiddleOut is left unwritten.
  if (!args.Canvas || !args.StartPoint || !args.EndPoint || !args.Style) return;
  QPainter* canvas = args.Canvas;
  const TConnectionStyle& style = *args.Style;
  const TPoint s = args.StartAt ? *args.StartAt : args.StartPoint->Current;
  const TPoint e = args.EndAt ? *args.EndAt : args.EndPoint->Current;
  const int32_t startGap = args.StartPoint->GetArrowGap();
  const int32_t endGap = args.EndPoint->GetArrowGap();
  TSegmentArrows arrows = PrepareSegmentArrows(segment, startGap, endGap, s, e, args.Zoom, style);
  const bool curve = SegDrawAsCurve(segment) != nullptr;

  canvas->save();
  canvas->setBrush(Qt::NoBrush);
  SegDrawMode(canvas, args.Inverted);
  SetScaledPen(canvas, style.Pen.Color, style.Pen.Style, style.Pen.ScaledWidth(args.Zoom));
  if (curve)
    SegDrawCurve(canvas, arrows.Start, arrows.C1, arrows.C2, arrows.End);
  else
    canvas->drawLine(arrows.Start.x, arrows.Start.y, arrows.End.x, arrows.End.y);
  SegDrawHeads(canvas, arrows, style.Pen.Color);

  // The mark is a picture painted normally, so a second drawing would not erase it; inverted
  // drawing therefore leaves it out.
  const bool offMark = args.Off && !args.Inverted;
  // The middle stays where the base appearance's arrows put it, so an
  // alternative appearance does not move the off mark or the markers.
  if ((args.MiddleOut || offMark) && args.BaseStyle && args.BaseStyle != args.Style)
    arrows = PrepareSegmentArrows(segment, startGap, endGap, s, e, args.Zoom, *args.BaseStyle);
  // Taken after the possible recalculation, so the off mark, MiddleOut and the marker loop all use
  // the same arrows.
  const TPoint middle = SegmentArrowsMiddle(segment, arrows);
  if (offMark) {
    const QImage image = ConnOffMarkImage();
    canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The straight form halves once, after subtracting the picture size. Ends at x 10 and 30 with
    // a picture 9 wide give (40 - 9) / 2 + 1 = 16, while the curve form would give 20 - 4 + 1 =
    // 17.
    if (curve)
      canvas->drawImage(QPoint(middle.x - image.width() / 2 + 1, middle.y - image.height() / 2 + 1),
                        image);
    else
      canvas->drawImage(
          QPoint((arrows.Start.x + arrows.End.x - image.width()) / 2 + 1,
                 (arrows.Start.y + arrows.End.y - image.height()) / 2 + 1),
          image);
  }
  // The painter state is put back before the model is called, so the pen and mode set here do not
  // reach its drawing.
  canvas->restore();
  // Markers also need MiddleOut: with Markers and Record but no MiddleOut the loop does not run.
  if (args.MiddleOut) {
    *args.MiddleOut = middle;
    if (args.Markers && args.Record)
      SegDrawMarkerLoop(*args.Markers, *args.Record, segment, arrows, middle);
  }
}

void DrawSegmentEditMarks(const TConnLine& segment, QPainter* canvas, TPoint p1, TPoint p2,
                          const TConnPoint* startPoint, const TConnPoint* endPoint,
                          const TConnectionStyle& style, double zoom, const QImage* handle,
                          const QImage* middle, bool show) {
  if (!canvas || !show) return;
  // Measured straight between the two ends, for curves too, so a long curve whose ends nearly meet
  // gets no middle handle.
  const bool longEnough = PointDistance(p1, p2) > 10;
  const TConnBezier* curve = SegDrawAsCurve(segment);
  if (!curve) {
    if (middle && longEnough)
      SegDrawCentred(canvas, middle,
                     TPoint{int32_t((int64_t(p1.x) + p2.x) / 2), int32_t((int64_t(p1.y) + p2.y) / 2)});
    return;
  }
  const TPoint c1 = SegDrawScaledOffset(p1, curve->DX1, curve->DY1, zoom);
  const TPoint c2 = SegDrawScaledOffset(p2, curve->DX2, curve->DY2, zoom);
  SegDrawCentred(canvas, handle, c1);
  SegDrawCentred(canvas, handle, c2);
  canvas->save();
  canvas->setBrush(Qt::NoBrush);
  // Only the guide lines are inverted; the handle pictures are drawn in whatever mode the canvas
  // already has.
  canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
  QPen guide(Qt::black);
  guide.setWidth(1);
  guide.setCosmetic(true);
  guide.setStyle(Qt::DotLine);
  canvas->setPen(guide);
  canvas->drawLine(p1.x, p1.y, c1.x, c1.y);
  canvas->drawLine(p2.x, p2.y, c2.x, c2.y);
  canvas->restore();
  // The end points are needed only for their arrow gaps, which place the handle on the trimmed
  // curve. A straight segment uses the plain middle of p1 and p2 and ignores them.
  if (middle && longEnough && startPoint && endPoint) {
    const TSegmentArrows arrows = PrepareSegmentArrows(
        segment, startPoint->GetArrowGap(), endPoint->GetArrowGap(), p1, p2, zoom, style);
    SegDrawCentred(canvas, middle, SegmentArrowsMiddle(segment, arrows));
  }
}

// Tests against the full span between p1 and p2, without trimming for arrows, so the stretch
// covered by a head still counts as the segment.
bool SegmentHitTest(const TConnLine& segment, TPoint position, TPoint p1, TPoint p2,
                    int32_t tolerance, double zoom) {
  if (const TConnBezier* curve = SegDrawAsCurve(segment))
    return PointNearBezier(p1, SegDrawScaledOffset(p1, curve->DX1, curve->DY1, zoom),
                           SegDrawScaledOffset(p2, curve->DX2, curve->DY2, zoom), p2, position,
                           tolerance);
  return PointNearSegment(p1, p2, position, tolerance);
}

TERect SegmentBounds(const TConnLine& segment, TPoint p1, TPoint p2, double zoom) {
  if (const TConnBezier* curve = SegDrawAsCurve(segment))
    return BezierBoundingRect(p1, SegDrawScaledOffset(p1, curve->DX1, curve->DY1, zoom),
                              SegDrawScaledOffset(p2, curve->DX2, curve->DY2, zoom), p2);
  TERect r;
  // Only the two ends are included; neither the pen width nor the arrow heads are added here.
  r.IncludePoint(p1);
  r.IncludePoint(p2);
  return r;
}

void DrawBezierInverted(QPainter* canvas, const std::array<TPoint, 4>& points, int32_t gap1,
                        int32_t gap2, double zoom, const TConnectionStyle& style,
                        int32_t offsetX, int32_t offsetY) {
  if (!canvas) return;
  std::array<TPoint, 4> p;
  // Scheme points become window units before anything else is computed: x 30 at zoom 1.5 with
  // offset -10 gives 35. The arrow sizes are scaled separately below.
  for (size_t i = 0; i < 4; ++i)
    p[i] = TPoint{SegDrawTrunc(points[i].x * zoom + offsetX), SegDrawTrunc(points[i].y * zoom + offsetY)};
  int32_t length = 0, width = 0;
  ScaledArrowSize(style, zoom, length, width);
  const bool arrowsOk = length >= 1 && width >= 1;
  TSegmentArrows arrows;
  // Copies of the real ends, because p[0] and p[3] are handed over to be moved behind the heads
  // while the tips must stay where they were.
  const TPoint tip1 = p[0], tip2 = p[3];
  if (gap1 >= 0 && arrowsOk) {
    CalcArrowHead(p[0], arrows.StartHead, gap1, -1, width, length, tip1, p[1]);
    arrows.HasStartHead = true;
  }
  if (gap2 >= 0 && arrowsOk) {
    CalcArrowHead(p[3], arrows.EndHead, gap2, -1, width, length, tip2, p[2]);
    arrows.HasEndHead = true;
  }
  canvas->save();
  canvas->setBrush(Qt::NoBrush);
  // Repeating the call with the same arguments removes the band again, so a caller has to keep the
  // old values until it has erased the old curve.
  canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
  SetScaledPen(canvas, style.Pen.Color, style.Pen.Style, style.Pen.ScaledWidth(zoom));
  SegDrawCurve(canvas, p[0], p[1], p[2], p[3]);
  SegDrawHeads(canvas, arrows, style.Pen.Color);
  canvas->restore();
}

namespace {
// Null until a source is set; ConnListImage then returns a null image, which ConnOffMarkImage
// takes as the sign to use its own picture.
TConnImageSource gConnImageSource = nullptr;
}  // namespace

void SetConnImageSource(TConnImageSource source) { gConnImageSource = source; }

QImage ConnListImage(int32_t index) {
  return gConnImageSource ? gConnImageSource(index) : QImage();
}

QImage ConnOffMarkImage() {
  // Asked on each call, so a list installed later takes over even after the built-in picture has
  // been made.
  const QImage installed = ConnListImage(kConnImageOff);
  if (!installed.isNull()) return installed;
  // A small red cross on white: the segment carries no data while off.
  static const QImage image = [] {
    QImage img(9, 9, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 1));
    p.drawRect(0, 0, 8, 8);
    p.drawLine(2, 2, 6, 6);
    p.drawLine(2, 6, 6, 2);
    return img;
  }();
  return image;
}
