/*
 * Implements a line held in four points: 0 and 3 are the ends, 1 and 2 the control points of a
 * Bezier curve, which count only while IsCurve is set. Drawing and measuring both start from
 * ScreenPoints, which applies the size variables and maps to the screen. Draw and DrawOutline set
 * up the pen and then share DrawLine for the stroke and the arrow heads. Handles are found, marked
 * and dragged on the stored points, without variable values. The size and colour bindings are
 * optional objects, and a copy of the line gets its own clones of them.
 */
#include "pictures/graph_line.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "connections/line_geometry.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/number_label_bitmap.h"
#include "foundation/segment_measures.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/optional_binding.h"
#include "pictures/picture_geometry_limits.h"

namespace {

constexpr double kLinePi = 3.141592653589793;

// The mark is drawn by inverting copy: its black corners leave the screen as it is and the white
// disc inverts what lies below.
QImage LineHandleMark() {
  QImage mark(TGraphLine::HandleSize + 1, TGraphLine::HandleSize + 1, QImage::Format_RGB32);
  mark.fill(Qt::black);
  QPainter painter(&mark);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(0, 0, TGraphLine::HandleSize + 1, TGraphLine::HandleSize + 1);
  return mark;
}

}  // namespace

// A free line, such as the temporary copy made while a handle is dragged, has no owner and
// therefore no block.
TBlock* TGraphLine::BindingBlock() const { return Owner ? Owner->Block : nullptr; }

void TGraphLine::EnsureSizeBinding() { MadeBinding(SizeBinding); }

void TGraphLine::EnsureColorBinding() { MadeBinding(ColorBinding); }

// Gives the points in screen coordinates. DrawLine passes `store` as true and GetRect as false,
// since VarsChanged compares with the values of the last drawing and measuring must not disturb
// them. When the size binding is applied only entries 0 and 3 are filled; 1 and 2 stay at (0, 0).
std::array<TPoint, 4> TGraphLine::ScreenPoints(const TGraphView& view, bool store) {
  std::array<TPoint, 4> s{};
  if (!SizeBindingApplies() || !view.UseVars) {
    for (int i = 0; i < 4; ++i) s[i] = view.Map(Points[i]);
    return s;
  }
  // The binding works on a left-right and top-bottom box, so the line's direction is remembered
  // here and restored afterwards. With end 0 at x 50 and end 3 at x 10, left is 10 and right 50;
  // if the binding moves right to 80, end 0 lands on 80 and end 3 stays on 10.
  const bool x0Left = Points[0].x < Points[3].x;
  const bool y0Top = Points[0].y < Points[3].y;
  double left = x0Left ? Points[0].x : Points[3].x;
  double right = x0Left ? Points[3].x : Points[0].x;
  double top = y0Top ? Points[0].y : Points[3].y;
  double bottom = y0Top ? Points[3].y : Points[0].y;
  SizeBinding->Apply(BindingBlock(), left, right, top, bottom, store);
  TPoint p0{TruncateToInt32(x0Left ? left : right), TruncateToInt32(y0Top ? top : bottom)};
  TPoint p3{TruncateToInt32(x0Left ? right : left), TruncateToInt32(y0Top ? bottom : top)};
  s[0] = view.Map(p0);
  s[3] = view.Map(p3);
  return s;
}

// The caller must have set the pen's style and width on the canvas already: only the colour is
// replaced here, and the stroke takes the other two from the canvas.
void TGraphLine::DrawLine(TCanvas& canvas, const TGraphView& view, uint32_t penColor,
                          uint32_t fillColor, bool solidHeads, TERect* drawnRect) {
  const std::array<TPoint, 4> s = ScreenPoints(view, true);
  const int32_t width = Pen.ScaledWidthXY(view.Scale, view.Zoom);
  if (drawnRect && !IsCurve) drawnRect->Union(ThickSegmentBounds(s[0], s[3], width));
  TPoint start = s[0], end = s[3];
  std::array<TPoint, 3> startHead{}, endHead{};
  bool startShown = false, endShown = false;
  if (StartArrow || EndArrow) {
    // Arrow sizes follow the zoom, and the scale only when the pen width does. A length of 10 at
    // scale 2 and zoom 1.5 becomes 30 with scaling and 15 without.
    const double f = Pen.ScaleWidth ? view.Scale * view.Zoom : view.Zoom;
    const int32_t length = TruncateToInt32(ArrowLength * f);
    const int32_t half = TruncateToInt32(ArrowWidth * f);
    if (StartArrow) {
      TPoint shortEnd;
      // The head points along the line's direction at this end, which on a curve is given by the
      // nearest control point and on a straight line by the other end. If no head can be
      // calculated, the stroke keeps its full length; otherwise it stops at the shortened end.
      startShown = CalcArrowHead(shortEnd, startHead, 0, -1, half, length, s[0],
                                 IsCurve ? s[1] : s[3]);
      if (startShown) start = shortEnd;
    }
    if (EndArrow) {
      TPoint shortEnd;
      endShown = CalcArrowHead(shortEnd, endHead, 0, -1, half, length, s[3],
                               IsCurve ? s[2] : s[0]);
      if (endShown) end = shortEnd;
    }
  }
  canvas.SetClearBrush();
  canvas.SetPen(penColor, canvas.PenStyle(), canvas.PenWidth());
  if (IsCurve) {
    canvas.PolyBezier({start, s[1], s[2], end});
    if (drawnRect) drawnRect->Union(BezierBoundingRect(start, s[1], s[2], end));
  } else {
    canvas.MoveTo(start.x, start.y);
    canvas.LineTo(end.x, end.y);
  }
  if (startShown || endShown) {
    // The heads get a thin pen of their own, so the line's width and style do not spread to their
    // edges.
    canvas.SetPen(penColor, 0, 1);
    if (solidHeads)
      canvas.SetBrush(fillColor);
    else
      canvas.SetClearBrush();
    if (startShown) canvas.Polygon({startHead[0], startHead[1], startHead[2]});
    if (endShown) canvas.Polygon({endHead[0], endHead[1], endHead[2]});
    canvas.SetClearBrush();
  }
}

void TGraphLine::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  canvas.SetPenMode(pmCopy);
  uint32_t color = Pen.Color;
  if (view.UseVars && ColorBinding) ColorBinding->Evaluate(BindingBlock(), color, true);
  canvas.SetPen(color, Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  DrawLine(canvas, view, color, color, true, drawnRect);
}

void TGraphLine::DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) {
  canvas.SetPen(canvas.PenColor(), Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  DrawLine(canvas, view, 0, 0, false, nullptr);
}

TERect TGraphLine::GetRect(const TGraphView& view) {
  const std::array<TPoint, 4> s = ScreenPoints(view, false);
  if (IsCurve) return BezierBoundingRect(s[0], s[1], s[2], s[3]);
  return ThickSegmentBounds(s[0], s[3], Pen.ScaledWidthXY(view.Scale, view.Zoom));
}

// Tests the bounding rectangle, not the distance to the stroke. A thin side is widened so that
// horizontal and vertical lines can be hit: left 10 and width 1 become left 7 and width 6.
bool TGraphLine::HitTest(TPoint point, const TGraphView& view) {
  TERect r = GetRect(view);
  if (r.Width < 5) {
    r.Left -= 3;
    r.Width += 5;
  }
  if (r.Height < 5) {
    r.Top -= 3;
    r.Height += 5;
  }
  return r.ContainsPoint(point);
}

int32_t TGraphLine::FindHandle(TPoint point, const TGraphView& view) const {
  // Where handles overlap, the first in this order wins. The end point comes before the start, so
  // a line of zero size is pulled out by its end.
  static const int32_t curveOrder[] = {1, 2, 3, 0};
  static const int32_t lineOrder[] = {3, 0};
  const int32_t* order = IsCurve ? curveOrder : lineOrder;
  const int32_t count = IsCurve ? 4 : 2;
  for (int32_t n = 0; n < count; ++n) {
    const TPoint h = view.Map(Points[size_t(order[n])]);
    if (std::abs(int64_t(point.x) - h.x) <= HandleSize &&
        std::abs(int64_t(point.y) - h.y) <= HandleSize)
      return order[n];
  }
  return -1;
}

// Puts the control points at one and two thirds of the way, with the thirds truncated: ends at x 0
// and 10 give 3 and 7, the second being counted back from the end.
void TGraphLine::ResetControlPoints() {
  const int32_t dx = Points[3].x - Points[0].x, dy = Points[3].y - Points[0].y;
  Points[1] = TPoint{Points[0].x + dx / 3, Points[0].y + dy / 3};
  Points[2] = TPoint{Points[3].x - dx / 3, Points[3].y - dy / 3};
}

void TGraphLine::TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                             TPoint& start, int32_t& handle, QString* status) {
  if (phase == 1) {
    handle = FindHandle(point, view);
    // A point that hits no handle falls back to the start point, so phase 1 leaves a usable index.
    if (handle < 0) handle = 0;
    start = view.Map(Points[size_t(handle)]);
    return;
  }
  if ((phase != 2 && phase != 3) || handle < 0 || handle > 3) return;
  // A zero zoom is taken as 1 to avoid dividing by zero.
  const double zoom = view.Zoom != 0 ? view.Zoom : 1;
  const int32_t dx = TruncateToInt32((point.x - start.x) / zoom);
  const int32_t dy = TruncateToInt32((point.y - start.y) / zoom);
  if (phase == 3) {
    Points[size_t(handle)].x += dx;
    Points[size_t(handle)].y += dy;
    if (!IsCurve) ResetControlPoints();
    return;
  }
  // The feedback moves a free copy, so the line itself stays unchanged until phase 3. The status
  // text is made from this copy, and before the canvas test, so it is delivered even without a
  // canvas.
  std::unique_ptr<TGraphLine> moved(static_cast<TGraphLine*>(Clone(nullptr)));
  moved->Points[size_t(handle)].x += dx;
  moved->Points[size_t(handle)].y += dy;
  if (status) *status = moved->GetStatusText();
  if (!canvas) return;
  const TPenMode mode = canvas->PenMode();
  // Inverting pen: drawing the same feedback a second time restores the screen.
  canvas->SetPenMode(pmNot);
  canvas->SetPen(0, Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  canvas->SetClearBrush();
  TGraphView plain = view;
  // The outline must follow the dragged points, which variable values would override.
  plain.UseVars = false;
  moved->DrawOutline(*canvas, plain, false, 0);
  if (IsCurve) {
    for (int i : {1, 2}) {
      const TPoint c = plain.Map(moved->Points[size_t(i)]);
      const TPoint e = plain.Map(moved->Points[i == 1 ? 0 : 3]);
      canvas->SetPen(0, 0, 1);
      canvas->Ellipse(c.x - 3, c.y - 3, c.x + 4, c.y + 4);
      canvas->SetPen(0, 2, 1);
      canvas->MoveTo(c.x, c.y);
      canvas->LineTo(e.x, e.y);
    }
  }
  canvas->SetPenMode(mode);
}

void TGraphLine::DrawSelection(TCanvas& canvas, const TGraphView& view) {
  std::array<TPoint, 4> s{};
  for (int i = 0; i < 4; ++i) s[size_t(i)] = view.Map(Points[size_t(i)]);
  const QImage mark = LineHandleMark();
  const TCopyMode copyMode = canvas.CopyMode();
  // Marks and numbers are drawn by inversion, so a second call with the same points and view
  // removes them; the copy mode is put back at the end.
  canvas.SetCopyMode(cmSrcInvert);
  const int32_t half = HandleSize / 2;
  for (int i = 0; i < 4; ++i)
    if (IsCurve || i == 0 || i == 3) canvas.Draw(s[size_t(i)].x - half, s[size_t(i)].y - half, mark);
  if (IsCurve) {
    const TPenMode mode = canvas.PenMode();
    canvas.SetPenMode(pmNot);
    canvas.SetPen(0, 2, 1);
    canvas.SetClearBrush();
    canvas.MoveTo(s[0].x, s[0].y);
    canvas.LineTo(s[1].x, s[1].y);
    canvas.MoveTo(s[3].x, s[3].y);
    canvas.LineTo(s[2].x, s[2].y);
    canvas.SetPenMode(mode);
  }
  // The numbers of the two ends, outside the line.
  const QImage one = NumberLabelBitmap(1, 7), two = NumberLabelBitmap(2, 7);
  // A number is placed by the line's direction at its end, so a curve uses the neighbouring
  // control point here.
  const TPoint q0 = IsCurve ? s[1] : s[3], q3 = IsCurve ? s[2] : s[0];
  const TPoint at1 = VertexLabelPoint(s[0], q0, q0, one.width(), one.height(), 2.0);
  const TPoint at2 = VertexLabelPoint(s[3], q3, q3, two.width(), two.height(), 2.0);
  canvas.Draw(at1.x - one.width() / 2, at1.y - one.height() / 2, one);
  canvas.Draw(at2.x - two.width() / 2, at2.y - two.height() / 2, two);
  canvas.SetCopyMode(copyMode);
}

// Scales from the reference, not from the current points, so truncation does not add up during a
// long drag. For a reference box with left 10 and width 100 and a new one with left 20 and width
// 50, start x 10 goes to 20 and end x 110 to 70. A side of zero size keeps factor 1.
void TGraphLine::SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) {
  auto* ref = dynamic_cast<TGraphLine*>(reference);
  if (!ref) ref = this;
  const TERect r = ref->GetRect(view);
  // A copy is needed, because the reference may be this very line and Points[0] is overwritten
  // before the other points are calculated.
  const std::array<TPoint, 4> old = ref->Points;
  const double rx = r.Width != 0 ? double(old[0].x - r.Left) / r.Width : 0;
  const double ry = r.Height != 0 ? double(old[0].y - r.Top) / r.Height : 0;
  const double sx = r.Width != 0 ? double(rect.Width) / r.Width : 1;
  const double sy = r.Height != 0 ? double(rect.Height) / r.Height : 1;
  Points[0] = TPoint{TruncateToInt32(rect.Width * rx + rect.Left),
                     TruncateToInt32(rect.Height * ry + rect.Top)};
  for (size_t i = 1; i < 4; ++i)
    Points[i] = TPoint{TruncateToInt32((old[i].x - old[0].x) * sx + Points[0].x),
                       TruncateToInt32((old[i].y - old[0].y) * sy + Points[0].y)};
}

QString TGraphLine::GetStatusText() {
  QString text = GraphItemText(IsCurve ? gitBezierFullStatusText : gitLineFullStatusText);
  text.replace(QStringLiteral("%C1"), PointToText(Points[0].x, Points[0].y));
  text.replace(QStringLiteral("%C2"), PointToText(Points[3].x, Points[3].y));
  text.replace(QStringLiteral("%C3"), PointToText(Points[1].x, Points[1].y));
  text.replace(QStringLiteral("%C4"), PointToText(Points[2].x, Points[2].y));
  return text;
}

// Shifts all four points by the same 64-bit offset, which cannot overflow; each coordinate is then
// saturated on its own.
void TGraphLine::SetMainPoint(TPoint point) {
  const int64_t dx = int64_t(point.x) - Points[0].x, dy = int64_t(point.y) - Points[0].y;
  for (TPoint& p : Points) {
    p.x = TERect::Saturated(p.x + dx);
    p.y = TERect::Saturated(p.y + dy);
  }
}

// Entry 0 flips or rotates and entry 1 switches between line and curve. Phase 2 returns false when
// the question is cancelled, as nothing has changed then.
bool TGraphLine::MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool, int32_t,
                             int32_t, QAction* item, bool& ownCommand) {
  if (index != 0 && index != 1) return false;
  if (phase == 1) {
    ownCommand = false;
    if (item) {
      item->setText(GraphItemText(index == 0 ? gitGeneralMenuFlipRotate
                                  : IsCurve  ? gitBezierMenuMakeLine
                                             : gitLineMenuMakeBezier));
      item->setEnabled(true);
    }
    return true;
  }
  if (phase != 2) return false;
  if (index == 1) {
    ToggleCurve();
    return true;
  }
  int32_t mode = 0;
  double degrees = 0;
  if (!AskFlipRotate(editor, mode, degrees, "m_GraphFlipRotate")) return false;
  FlipRotate(mode, degrees);
  return true;
}

// Becoming a curve always sets fresh control points at 33 and 66 hundredths of the way, so the
// curve starts out looking straight. Going back leaves them stored but unused.
void TGraphLine::ToggleCurve() {
  IsCurve = !IsCurve;
  if (!IsCurve) return;
  const double dx = Points[3].x - Points[0].x, dy = Points[3].y - Points[0].y;
  Points[1] = TPoint{TruncateToInt32(Points[0].x + 0.33 * dx), TruncateToInt32(Points[0].y + 0.33 * dy)};
  Points[2] = TPoint{TruncateToInt32(Points[0].x + 0.66 * dx), TruncateToInt32(Points[0].y + 0.66 * dy)};
}

void TGraphLine::FlipRotate(int32_t mode, double degrees) {
  // Unused control points are moved onto the start, or their leftover positions would enlarge the
  // box and shift its centre.
  if (!IsCurve) Points[1] = Points[2] = Points[0];
  const auto minMax = [&](int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) {
    minX = maxX = Points[0].x;
    minY = maxY = Points[0].y;
    for (const TPoint& p : Points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  };
  int32_t minX, minY, maxX, maxY;
  minMax(minX, minY, maxX, maxY);
  const int32_t cx = int32_t((int64_t(minX) + maxX) / 2), cy = int32_t((int64_t(minY) + maxY) / 2);
  for (TPoint& p : Points) {
    const int32_t x = p.x, y = p.y;
    if (mode == 0) {
      p.x = 2 * cx - x;
    } else if (mode == 1) {
      p.y = 2 * cy - y;
    } else if (degrees == 90) {
      // The right angles use whole-number formulas, free of the rounding in the general case.
      // Around the centre (0, 0) the point (1, 0) goes to (0, -1), which is counter-clockwise with
      // y growing downward.
      p = TPoint{y + cx - cy, cx + cy - x};
    } else if (degrees == 180) {
      p = TPoint{2 * cx - x, 2 * cy - y};
    } else if (degrees == 270) {
      p = TPoint{cx + cy - y, x + cy - cx};
    } else {
      p = TransformPoint(TPoint{cx, cy}, TPoint{x - cx, y - cy}, degrees * kLinePi / 180, 1.0);
    }
  }
  if (mode != 0 && mode != 1) return;
  int32_t newMinX, newMinY, newMaxX, newMaxY;
  minMax(newMinX, newMinY, newMaxX, newMaxY);
  // The halved centre may have lost a half, and mirroring then shifts the box by one. With x from
  // 0 to 5 the centre is 2 and the ends become 4 and -1; moving by 1 gives 5 and 0, the old box
  // again.
  if (newMinX != minX || newMinY != minY)
    for (TPoint& p : Points) {
      p.x += minX - newMinX;
      p.y += minY - newMinY;
    }
}

void TGraphLine::MakeValid() {
  NormalizeParams();
  Points[3] = TPoint{Points[0].x + 1, Points[0].y + 1};
}

void TGraphLine::NormalizeParams() {
  // Style 5 is replaced first, so such a pen keeps its width; the other non-zero styles are held
  // to an unscaled width of 1.
  if (Pen.Style == 5) Pen.Style = 0;
  if (Pen.Style != 0) {
    Pen.Width = 1;
    Pen.ScaleWidth = false;
  }
}

void TGraphLine::FlipHorizontal(TCanvas*) {
  for (size_t i = 0; i < 4; ++i)
    if (IsCurve || i == 0 || i == 3) Points[i].x = -Points[i].x;
  // The binding is flipped along with the points, so that its anchors fit the mirrored line.
  if (SizeBinding) SizeBinding->FlipHorizontal();
}

void TGraphLine::FlipVertical(TCanvas*) {
  for (size_t i = 0; i < 4; ++i)
    if (IsCurve || i == 0 || i == 3) Points[i].y = -Points[i].y;
  if (SizeBinding) SizeBinding->FlipVertical();
}

TGraphItem* TGraphLine::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphLine(owner);
  if (SizeBinding) copy->SizeBinding.reset(SizeBinding->Clone());
  if (ColorBinding) copy->ColorBinding.reset(ColorBinding->Clone());
  copy->Points = Points;
  copy->Pen = Pen;
  copy->StartArrow = StartArrow;
  copy->EndArrow = EndArrow;
  copy->ArrowLength = ArrowLength;
  copy->ArrowWidth = ArrowWidth;
  copy->IsCurve = IsCurve;
  copy->ObjectId = ObjectId;
  return copy;
}

// Unused control points of a straight line are left out of the comparison, since they can differ
// after edits that do not show.
bool TGraphLine::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkLine) return false;
  auto* o = static_cast<TGraphLine*>(other);
  if (!Pen.Equals(o->Pen) || StartArrow != o->StartArrow || EndArrow != o->EndArrow ||
      ArrowWidth != o->ArrowWidth || ArrowLength != o->ArrowLength || IsCurve != o->IsCurve ||
      ObjectId != o->ObjectId)
    return false;
  // Both lines must have the same bindings present before the contents are compared, as the calls
  // below dereference the other line's pointers.
  if (bool(SizeBinding) != bool(o->SizeBinding) || bool(ColorBinding) != bool(o->ColorBinding))
    return false;
  if (SizeBinding && !SizeBinding->SameAs(*o->SizeBinding)) return false;
  if (ColorBinding && !ColorBinding->SameAs(*o->ColorBinding)) return false;
  if (!(Points[0] == o->Points[0]) || !(Points[3] == o->Points[3])) return false;
  return !IsCurve || (Points[1] == o->Points[1] && Points[2] == o->Points[2]);
}

void TGraphLine::BindVariables(TBlock* block) {
  if (SizeBinding && !IsCurve) SizeBinding->Bind(block);
  if (ColorBinding) ColorBinding->Bind(block);
}

// Releases the size binding even on a curve, because ToggleCurve may have switched a line whose
// variables were already bound.
void TGraphLine::UnbindVariables() {
  if (SizeBinding) SizeBinding->Unbind();
  if (ColorBinding) ColorBinding->Unbind();
}

bool TGraphLine::VarsChanged() {
  if (SizeBindingApplies() && SizeBinding->VarsChanged(BindingBlock())) return true;
  return ColorBinding && ColorBinding->VarsChanged(BindingBlock());
}

bool TGraphLine::HasVarBindings() {
  if (SizeBindingApplies() && SizeBinding->HasBindings()) return true;
  return ColorBinding && ColorBinding->HasBindings();
}

// All four points are checked, on a straight line too, although its control points are not drawn.
bool TGraphLine::GeometryFits() const {
  for (const TPoint& p : Points)
    if (!PicturePointFits(p)) return false;
  return PictureValueFits(ArrowLength) && PictureValueFits(ArrowWidth);
}
