/*
 * Draws, measures, edits and compares ellipses and their parts. Drawing of the curve ends in
 * DrawShape, which uses the pen and brush its caller has set and picks either the canvas's own
 * curve calls on an upright box or a polygon of sampled points. GetRect makes a similar choice for
 * the rectangle, and both may overwrite the shared Corners. Handle editing runs from
 * GetAngleHandles through HandleAt to TrackHandle, which tries changes on a free clone and stores
 * them in its last phase.
 */
#include "pictures/graph_ellipse.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/optional_binding.h"
#include "pictures/picture_geometry_limits.h"

namespace {

constexpr double kEllipseTwoPi = 6.283185307179586;
constexpr double kEllipsePi = 3.141592653589793;

TPoint EllipseScreenPoint(const TGraphView& view, double x, double y) {
  double sx = 0, sy = 0;
  RotateScalePoint(view.Origin, x, y, view.Angle, view.Factor(), sx, sy);
  return TPoint{TruncateToInt32(sx), TruncateToInt32(sy)};
}

QString EllipseDegreesText(double radians) {
  return QString::fromStdString(DoubleToTextPrec(2, radians * 180.0 / kEllipsePi));
}

}  // namespace

void NormalizeEndAngle(double start, double& end) {
  // A difference from 0 to 2π stays as it is, so a full turn is not folded to nothing. Start 0 and
  // end −π/2 give d = −π/2 and an end of 3π/2.
  const double d = end - start;
  if (d < 0)
    end = start + kEllipseTwoPi - std::fmod(-d, kEllipseTwoPi);
  else if (d > kEllipseTwoPi)
    end = start + std::fmod(d, kEllipseTwoPi);
}

void TGraphEllipse::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  canvas.SetPenMode(pmCopy);
  canvas.SetPen(Pen.Color, Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  uint32_t color = Fill.Color;
  if (view.UseVars && ColorBinding && FillUsed())
    ColorBinding->Evaluate(BindingBlock(), color, true);
  if (Fill.NoFill == 1 || Shape == 2)
    canvas.SetClearBrush();
  else
    canvas.SetBrush(color);
  DrawShape(canvas, view, drawnRect);
}

void TGraphEllipse::DrawShape(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  double w = Rect.Width, h = Rect.Height;
  double rx = w / 2, ry = h / 2;
  double cx = Rect.Left + rx, cy = Rect.Top + ry;
  const bool bound = view.UseVars && SizeBinding;
  if (bound) {
    double left = Rect.Left, right = Rect.Right(), top = Rect.Top, bottom = Rect.Bottom();
    SizeBinding->Apply(BindingBlock(), left, right, top, bottom, true);
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
    w = std::fabs(right - left);
    h = std::fabs(bottom - top);
    rx = w / 2;
    ry = h / 2;
    // A part with no width or height is not drawn and leaves drawnRect alone. A full ellipse at
    // most one unit thin becomes its four mapped corners, so a width of 0 still shows as a line.
    if (Shape != 0 && (w == 0 || h == 0)) return;
    if (Shape == 0 && (h <= 1 || w <= 1)) {
      const int32_t l = TruncateToInt32(left), t = TruncateToInt32(top);
      const int32_t r = TruncateToInt32(right), b = TruncateToInt32(bottom);
      Corners[0] = view.Map(l, t);
      Corners[1] = view.Map(r, t);
      Corners[2] = view.Map(r, b);
      Corners[3] = view.Map(l, b);
      if (drawnRect)
        for (const TPoint& p : Corners) drawnRect->IncludePoint(p);
      canvas.Polygon({Corners[0], Corners[1], Corners[2], Corners[3]});
      return;
    }
  }
  TPoint p1, p2;
  if (Shape != 0) {
    const int32_t tw = TruncateToInt32(w), th = TruncateToInt32(h);
    // p1 and p2 only give the directions of the cutting rays for Pie, Arc and Chord. The larger
    // side as radius puts them outside the curve, and the negated angle suits a y axis that grows
    // downwards: a 40 by 20 box at 0,0 with StartAngle π/2 gives (20, −30) before mapping. Map
    // turns them with the view, which is how a part of a turned circle turns.
    const double r = th < tw ? tw : th;
    p1 = view.Map(TruncateToInt32(cx + r * std::cos(-StartAngle)),
                  TruncateToInt32(cy + r * std::sin(-StartAngle)));
    p2 = view.Map(TruncateToInt32(cx + r * std::cos(-EndAngle)),
                  TruncateToInt32(cy + r * std::sin(-EndAngle)));
  }
  // The canvas's curve calls need an upright box, so a turned ellipse with unequal sides goes to
  // the polygon path. An unbound circle looks the same at any angle and stays with them.
  if (bound || (view.Angle != 0 && Rect.Width != Rect.Height)) {
    const double step = kEllipseTwoPi / Segments;
    std::vector<TPoint> points;
    // At most 129 sampled points, the exact end and the centre: 131, or Segments + 3.
    points.reserve(Segments + 3);
    if (drawnRect) {
      ComputeCorners(view, true);
      for (const TPoint& p : Corners) drawnRect->IncludePoint(p);
    }
    const auto add = [&](double angle) {
      double x = 0, y = 0;
      EllipsePointAtAngle(cx, cy, rx, ry, angle, x, y);
      points.push_back(EllipseScreenPoint(view, x, y));
    };
    if (Shape == 0) {
      double theta = 0;
      for (int32_t i = 0; i < Segments; ++i, theta += step) add(theta);
      canvas.Polygon(points);
      return;
    }
    const double s = StartAngle;
    double e = EndAngle;
    NormalizeEndAngle(s, e);
    double theta = s;
    // Steps are summed, so theta need not meet e exactly; the end is added by itself afterwards. A
    // quarter turn takes about 32 steps.
    for (int32_t i = 0; i < Segments + 1 && theta <= e; ++i, theta += step) add(theta);
    add(e);
    // The centre makes Polygon close a sector with two radii. Without it the closing side is the
    // chord of a segment, and Polyline leaves an arc open.
    if (Shape == 1) points.push_back(EllipseScreenPoint(view, cx, cy));
    if (Shape == 2)
      canvas.Polyline(points);
    else
      canvas.Polygon(points);
    return;
  }
  const TERect box = UnboundScreenBox(view);
  const int32_t l = box.Left, t = box.Top, r = box.Right(), b = box.Bottom();
  if (drawnRect) drawnRect->UnionXYWH(l, t, r - l, b - t);
  switch (Shape) {
    case 0: canvas.Ellipse(l, t, r, b); break;
    case 1: canvas.Pie(l, t, r, b, p1.x, p1.y, p2.x, p2.y); break;
    case 2: canvas.Arc(l, t, r, b, p1.x, p1.y, p2.x, p2.y); break;
    case 3: canvas.Chord(l, t, r, b, p1.x, p1.y, p2.x, p2.y); break;
    default: break;
  }
}

TERect TGraphEllipse::UnboundScreenBox(const TGraphView& view) const {
  const double k = view.Factor();
  int32_t l, t, r, b;
  // With a turned view both callers come here only for equal sides, so it is enough to turn the
  // centre and lay the scaled radii around it.
  if (view.Angle != 0) {
    const double rx = Rect.Width / 2.0, ry = Rect.Height / 2.0;
    double ox = 0, oy = 0;
    RotateScalePoint(view.Origin, Rect.Left + rx, Rect.Top + ry, view.Angle, k, ox, oy);
    l = TruncateToInt32(ox - rx * k);
    t = TruncateToInt32(oy - ry * k);
    r = TruncateToInt32(ox + rx * k) + 1;
    b = TruncateToInt32(oy + ry * k) + 1;
  } else {
    l = TruncateToInt32(k * Rect.Left + view.Origin.x);
    t = TruncateToInt32(k * Rect.Top + view.Origin.y);
    // The 1 makes the right edge exclusive: Left 0, width 10, factor 2 and origin 100 give 100 to
    // 121.
    r = TruncateToInt32(k * Rect.Right() + view.Origin.x + 1);
    b = TruncateToInt32(k * Rect.Bottom() + view.Origin.y + 1);
  }
  return TERect(l, t, r - l, b - t);
}

TERect TGraphEllipse::GetRect(const TGraphView& view) {
  if (!SizeBinding && (view.Angle == 0 || Rect.Width == Rect.Height)) {
    return UnboundScreenBox(view);
  }
  ComputeCorners(view, false);
  TERect rect;
  for (const TPoint& p : Corners) rect.IncludePoint(p);
  return rect;
}

void TGraphEllipse::DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t) {
  const TPoint c = EllipseScreenPoint(view, Rect.Left + Rect.Width / 2.0,
                                      Rect.Top + Rect.Height / 2.0);
  canvas.SetPen(canvas.PenColor(), 0, 1);
  canvas.MoveTo(c.x - 2, c.y);
  canvas.LineTo(c.x + 3, c.y);
  canvas.MoveTo(c.x, c.y - 2);
  canvas.LineTo(c.x, c.y + 3);
}

void TGraphEllipse::DrawRestOfCurve(TCanvas& canvas, const TGraphView& view) {
  // A free clone with swapped angles is the complement: 0 to π/2 becomes π/2 to 0, which runs
  // counter-clockwise through the other three quarters. An arc's rest is drawn as a sector so that
  // its radii appear; a sector or segment only gets the missing curve.
  std::unique_ptr<TGraphEllipse> rest(static_cast<TGraphEllipse*>(Clone(nullptr)));
  std::swap(rest->StartAngle, rest->EndAngle);
  rest->Shape = Shape == 2 ? 1 : 2;
  canvas.SetPen(canvas.PenColor(), 2, 1);
  rest->DrawShape(canvas, view, nullptr);
}

void TGraphEllipse::DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                                int32_t depth) {
  canvas.SetPen(0, Pen.Style == 5 ? 0 : Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  canvas.SetClearBrush();
  DrawShape(canvas, view, nullptr);
  if (Shape != 0) DrawRestOfCurve(canvas, view);
  if (withMarks) DrawMarks(canvas, view, depth);
}

void TGraphEllipse::DrawSelection(TCanvas& canvas, const TGraphView& view) {
  if (Shape == 0) return;
  const TPenMode mode = canvas.PenMode();
  canvas.SetPenMode(pmNot);
  canvas.SetPen(0, 2, 1);
  canvas.SetClearBrush();
  TGraphView plain = view;
  plain.UseVars = false;
  DrawRestOfCurve(canvas, plain);
  canvas.SetPenMode(mode);
  QImage disc(HandleSize + 1, HandleSize + 1, QImage::Format_RGB32);
  // Under the source-invert copy black leaves the screen as it is and white inverts it, so only
  // the disc shows, and drawing it a second time removes it.
  disc.fill(Qt::black);
  {
    QPainter painter(&disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(0, 0, HandleSize + 1, HandleSize + 1);
  }
  QImage square(HandleSize + 1, HandleSize + 1, QImage::Format_RGB32);
  square.fill(Qt::white);
  TPoint handles[3];
  GetAngleHandles(view, handles);
  const TCopyMode copyMode = canvas.CopyMode();
  canvas.SetCopyMode(cmSrcInvert);
  const int32_t half = HandleSize / 2;
  canvas.Draw(handles[0].x - half, handles[0].y - half, disc);
  canvas.Draw(handles[1].x - half, handles[1].y - half, disc);
  canvas.Draw(handles[2].x - half, handles[2].y - half, square);
  canvas.SetCopyMode(copyMode);
}

void TGraphEllipse::GetAngleHandles(const TGraphView& view, TPoint handles[3]) const {
  const double rx = Rect.Width / 2.0, ry = Rect.Height / 2.0;
  const double cx = Rect.Left + rx, cy = Rect.Top + ry;
  const double s = StartAngle;
  double e = EndAngle;
  NormalizeEndAngle(s, e);
  // The middle uses the normalised end so that it lies on the drawn part: 3π/2 to π/2 becomes 3π/2
  // to 5π/2 with the middle at 2π, while the raw mean π would be on the far side.
  const double angles[3] = {s, e, (s + e) / 2};
  for (int i = 0; i < 3; ++i) {
    double x = 0, y = 0;
    EllipsePointAtAngle(cx, cy, rx, ry, angles[i], x, y);
    handles[i] = EllipseScreenPoint(view, x, y);
  }
}

int32_t TGraphEllipse::HandleAt(TPoint point, const TGraphView& view) const {
  if (Shape == 0) return -1;
  TPoint handles[3];
  GetAngleHandles(view, handles);
  for (int32_t i = 0; i < 3; ++i)
    if (std::abs(int64_t(point.x) - handles[i].x) <= HandleSize &&
        std::abs(int64_t(point.y) - handles[i].y) <= HandleSize)
      return i;
  return -1;
}

bool TGraphEllipse::HitHandle(TPoint point, const TGraphView& view) {
  return HandleAt(point, view) >= 0;
}

void TGraphEllipse::TrackHandle(int32_t phase, TCanvas* canvas, TPoint point,
                                const TGraphView& view, TPoint& start, int32_t& handle,
                                QString* status) {
  // Phase 1 picks the handle and puts start on it, taking the start handle when none is hit. Phase
  // 2 previews and phase 3 stores; other values do nothing.
  if (phase == 1) {
    handle = HandleAt(point, view);
    if (handle < 0) handle = 0;
    TPoint handles[3];
    GetAngleHandles(view, handles);
    start = handles[handle];
    return;
  }
  if (phase != 2 && phase != 3) return;
  std::unique_ptr<TGraphEllipse> turned(static_cast<TGraphEllipse*>(Clone(nullptr)));
  double cx = 0, cy = 0;
  RotateScalePoint(view.Origin, Rect.Left + Rect.Width / 2.0, Rect.Top + Rect.Height / 2.0,
                   view.Angle, view.Factor(), cx, cy);
  const double zoom = view.Zoom != 0 ? view.Zoom : 1;
  const double v = VectorAngle((point.x - cx) / zoom, (point.y - cy) / zoom);
  if (handle == 0) {
    turned->StartAngle = v;
  } else if (handle == 1) {
    turned->EndAngle = v;
  } else {
    // Both angles turn by the same d, which keeps the span: 0 to π/2 has its middle at π/4, so a
    // pointer at π gives 3π/4 to 5π/4.
    const double s = StartAngle;
    double e = EndAngle;
    NormalizeEndAngle(s, e);
    const double d = v - (s + e) / 2;
    turned->StartAngle += d;
    turned->EndAngle += d;
  }
  if (phase == 3) {
    StartAngle = turned->StartAngle;
    EndAngle = turned->EndAngle;
    // Dragging the start past the end can leave the end smaller: start 2 and end 1 are stored as 2
    // and about 7.283.
    NormalizeEndAngle(StartAngle, EndAngle);
    return;
  }
  if (status) *status = turned->GetStatusText();
  if (!canvas) return;
  const TPenMode mode = canvas->PenMode();
  canvas->SetPenMode(pmNot);
  canvas->SetClearBrush();
  TGraphView plain = view;
  plain.UseVars = false;
  turned->DrawOutline(*canvas, plain, false, 0);
  canvas->SetPen(0, 0, 1);
  canvas->Rectangle(point.x - 3, point.y - 3, point.x + 4, point.y + 4);
  // A segment's outline shows no radius, unlike a sector or the rest of an arc, so a line from the
  // centre to the pointer shows the angle.
  if (Shape == 3) {
    canvas->SetPen(0, 2, 1);
    canvas->MoveTo(TruncateToInt32(cx), TruncateToInt32(cy));
    canvas->LineTo(point.x, point.y);
  }
  canvas->SetPenMode(mode);
}

void TGraphEllipse::SetBounds(const TERect& rect, TGraphItem*, const TGraphView&) {
  Rect = rect;
  // A circle takes the mean of both sides and keeps its top left corner: 30 by 20 becomes 25 by
  // 25. The sum is 64-bit to avoid overflow.
  if (Circle && Rect.Width != Rect.Height)
    Rect.Width = Rect.Height = int32_t((int64_t(Rect.Width) + Rect.Height) / 2);
}

QString TGraphEllipse::GetStatusText() {
  TGraphItemText which;
  switch (Shape) {
    case 0: which = Circle ? gitCircleFullStatusText : gitEllipseFullStatusText; break;
    case 1: which = gitSectorFullStatusText; break;
    case 2: which = gitArcFullStatusText; break;
    case 3: which = gitSegmentFullStatusText; break;
    default: return QString();
  }
  QString text = GraphItemText(which);
  text.replace(QStringLiteral("%COORD"),
               PointToText(Rect.Left + Rect.Width / 2, Rect.Top + Rect.Height / 2));
  if (Shape != 0) {
    text.replace(QStringLiteral("%STARTANGLE"), EllipseDegreesText(StartAngle));
    text.replace(QStringLiteral("%ENDANGLE"), EllipseDegreesText(EndAngle));
  }
  return text;
}

TPoint TGraphEllipse::GetMainPoint() const {
  if (CenterOrigin) return TPoint{Rect.Left + Rect.Width / 2, Rect.Top + Rect.Height / 2};
  return TPoint{Rect.Left, Rect.Top};
}

void TGraphEllipse::SetMainPoint(TPoint point) {
  Rect.Left = point.x;
  Rect.Top = point.y;
  // The same integer halves as in GetMainPoint make the two agree: with width 5, x = 10 gives Left
  // 8 and reads back as 10.
  if (CenterOrigin) {
    Rect.Left -= Rect.Width / 2;
    Rect.Top -= Rect.Height / 2;
  }
}

void TGraphEllipse::FlipHorizontal(TCanvas* canvas) {
  TGraphBox::FlipHorizontal(canvas);
  if (Shape == 0) return;
  // Mirroring maps an angle a to π − a and reverses the direction, so the old end becomes the new
  // start: 0 to π/2 gives π/2 to π. The span is taken before StartAngle changes.
  const double d = EndAngle - StartAngle;
  StartAngle = kEllipsePi - EndAngle;
  EndAngle = StartAngle + d;
}

void TGraphEllipse::FlipVertical(TCanvas* canvas) {
  TGraphBox::FlipVertical(canvas);
  if (Shape == 0) return;
  // Here a becomes −a: 0 to π/2 gives −π/2 to 0.
  const double d = EndAngle - StartAngle;
  StartAngle = -EndAngle;
  EndAngle = StartAngle + d;
}

TGraphItem* TGraphEllipse::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphEllipse(owner);
  CopyBoxTo(*copy);
  copy->Circle = Circle;
  copy->CenterOrigin = CenterOrigin;
  copy->Shape = Shape;
  copy->StartAngle = StartAngle;
  copy->EndAngle = EndAngle;
  return copy;
}

bool TGraphEllipse::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkEllipse) return false;
  auto* o = static_cast<TGraphEllipse*>(other);
  if (!Rect.Equals(o->Rect) || !Pen.Equals(o->Pen) || Circle != o->Circle ||
      CenterOrigin != o->CenterOrigin || Shape != o->Shape || ObjectId != o->ObjectId)
    return false;
  // Values that do not show are not compared: the fill of an arc, the angles of a full ellipse.
  // Angles are compared as stored, so 0 and 2π differ.
  if (Shape != 2 && !Fill.Equals(o->Fill)) return false;
  if (Shape != 0 && (StartAngle != o->StartAngle || EndAngle != o->EndAngle)) return false;
  if (bool(SizeBinding) != bool(o->SizeBinding) || bool(ColorBinding) != bool(o->ColorBinding))
    return false;
  if (SizeBinding && !SizeBinding->SameAs(*o->SizeBinding)) return false;
  return !ColorBinding || ColorBinding->SameAs(*o->ColorBinding);
}

bool TGraphEllipse::VarsChanged() {
  if (SizeBinding && SizeBinding->VarsChanged(BindingBlock())) return true;
  // The colour counts only where Draw reads it, so a variable behind an unused fill reports no
  // change.
  return ColorBinding && FillUsed() && ColorBinding->VarsChanged(BindingBlock());
}

bool TGraphEllipse::HasVarBindings() {
  if (SizeBinding && SizeBinding->HasBindings()) return true;
  return ColorBinding && FillUsed() && ColorBinding->HasBindings();
}

