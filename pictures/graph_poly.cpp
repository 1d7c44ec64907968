/*
 * Draws, edits and compares a shape kept as one ordered list of points, shown as an open polyline
 * or a closed polygon. The points stay in picture coordinates: painting and hit tests map them
 * through the view at each use, and a drag is divided by the zoom before it is stored. Points[0]
 * doubles as the main point, so an edit at the front of the list can move that point too. Indexes
 * count from 0 in the code and from 1 in labels, captions and dialogs. The colour binding affects
 * only the fill.
 */
#include "pictures/graph_poly.h"

#include <QAction>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/number_label_bitmap.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_helpers.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/optional_binding.h"
#include "pictures/picture_geometry_limits.h"

namespace {

// Two points draw as a line, more as a polyline or a closed polygon.
void DrawPolyPoints(TCanvas& canvas, const std::vector<TPoint>& s, bool polyline) {
  // An empty list or a single point draws nothing. The caller sets the pen and brush beforehand.
  if (s.size() == 2) {
    canvas.MoveTo(s[0].x, s[0].y);
    canvas.LineTo(s[1].x, s[1].y);
  } else if (s.size() > 2) {
    if (polyline)
      canvas.Polyline(s);
    else
      canvas.Polygon(s);
  }
}

constexpr double kPolyPi = 3.141592653589793;

}  // namespace

// Null for a shape without an owner, and that null is then passed on to the colour binding.
TBlock* TGraphPoly::BindingBlock() const { return Owner ? Owner->Block : nullptr; }

void TGraphPoly::EnsureColorBinding() { MadeBinding(ColorBinding); }

std::vector<TPoint> TGraphPoly::ScreenPoints(const TGraphView& view) const {
  std::vector<TPoint> s;
  s.reserve(Points.size());
  for (const TPoint& p : Points) s.push_back(view.Map(p));
  return s;
}

void TGraphPoly::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  // The brush's own colour is the starting value, and it stays in use when the view ignores
  // variables, no binding exists or the fill is not used.
  uint32_t color = Brush.Color;
  if (view.UseVars && ColorBinding && FillUsed())
    ColorBinding->Evaluate(BindingBlock(), color, true);
  canvas.SetPenMode(pmCopy);
  canvas.SetPen(Pen.Color, Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  if (Brush.NoFill == 1)
    canvas.SetClearBrush();
  else
    canvas.SetBrush(color);
  const std::vector<TPoint> s = ScreenPoints(view);
  DrawPolyPoints(canvas, s, IsPolyline);
  if (drawnRect)
    for (const TPoint& p : s) drawnRect->IncludePoint(p);
}

void TGraphPoly::DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                             int32_t depth) {
  // Style 5 is replaced by 0 here, while Draw passes it on unchanged. The binding is not
  // evaluated, as the outline has no fill.
  canvas.SetPen(0, Pen.Style == 5 ? 0 : Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  canvas.SetClearBrush();
  const std::vector<TPoint> s = ScreenPoints(view);
  DrawPolyPoints(canvas, s, IsPolyline);
  if (withMarks) DrawMarks(canvas, view, depth);
}

TERect TGraphPoly::GetRect(const TGraphView& view) {
  if (Points.empty()) return TERect(0, 0, 0, 0);
  const TPoint first = view.Map(Points[0]);
  // The box starts at the first vertex rather than at (0, 0), which would otherwise stretch it to
  // the origin.
  TERect r(first.x, first.y, 0, 0);
  for (const TPoint& p : Points) r.IncludePoint(view.Map(p));
  return r;
}

// Fits the shape into `rect`, with proportions taken from `reference`, or from the shape itself
// when the reference is null or of another type. Point 0 is placed by its relative position in the
// box, and the others follow by their scaled distance from it. With a view that leaves coordinates
// unchanged, a box from 0 to 10 stretched to left 100 and width 20 takes a first point at x = 5 to
// 110 and a point at 10 to 120.
void TGraphPoly::SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) {
  auto* ref = dynamic_cast<TGraphPoly*>(reference);
  if (!ref) ref = this;
  if (Points.empty() || ref->Points.empty()) return;
  const TERect r = ref->GetRect(view);
  // This has to be a copy: the reference may be this very object, whose points are overwritten
  // below.
  const std::vector<TPoint> old = ref->Points;
  // A reference without extent in a direction keeps that coordinate.
  const double rx = r.Width != 0 ? double(old[0].x - r.Left) / r.Width : 0;
  const double ry = r.Height != 0 ? double(old[0].y - r.Top) / r.Height : 0;
  const double sx = r.Width != 0 ? double(rect.Width) / r.Width : 1;
  const double sy = r.Height != 0 ? double(rect.Height) / r.Height : 1;
  Points.resize(old.size());
  Points[0] = TPoint{r.Width != 0 ? TruncateToInt32(rect.Width * rx + rect.Left) : old[0].x,
                     r.Height != 0 ? TruncateToInt32(rect.Height * ry + rect.Top) : old[0].y};
  for (size_t i = 1; i < old.size(); ++i)
    Points[i] = TPoint{TruncateToInt32((old[i].x - old[0].x) * sx + Points[0].x),
                       TruncateToInt32((old[i].y - old[0].y) * sy + Points[0].y)};
}

QString TGraphPoly::GetStatusText() {
  QString text = GraphItemText(IsPolyline ? gitPolylineFullStatusText : gitPolygonFullStatusText);
  text.replace(QStringLiteral("%d"), QString::number(Count()));
  const TPoint first = GetMainPoint();
  text.replace(QStringLiteral("%COORD"), PointToText(first.x, first.y));
  return text;
}

void TGraphPoly::SetMainPoint(TPoint point) {
  if (Points.empty()) return;
  // The shift is taken before the loop because the loop changes Points[0] itself. It is 64-bit so
  // that the difference of two distant coordinates cannot overflow. Moving a first point from (10,
  // 10) to (15, 8) shifts each vertex by (5, -2).
  const int64_t dx = int64_t(point.x) - Points[0].x, dy = int64_t(point.y) - Points[0].y;
  for (TPoint& p : Points) {
    p.x = TERect::Saturated(p.x + dx);
    p.y = TERect::Saturated(p.y + dy);
  }
}

// Returns the vertex nearest to a screen point, or -1 if none lies within HandleSize on both axes.
// On equal distances the lower index wins, because the comparison is strict.
int32_t TGraphPoly::FindVertex(TPoint point, const TGraphView& view) const {
  int32_t best = -1;
  int64_t bestDistance = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const TPoint v = view.Map(Points[size_t(i)]);
    const int64_t dx = int64_t(point.x) - v.x, dy = int64_t(point.y) - v.y;
    if (std::abs(dx) > HandleSize || std::abs(dy) > HandleSize) continue;
    const int64_t d = dx * dx + dy * dy;
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// Phase 1 picks a vertex, phase 2 previews the drag without changing the points, and phase 3
// stores the move. `handle` and `start` live with the caller between the calls.
void TGraphPoly::TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                             TPoint& start, int32_t& handle, QString* status) {
  if (phase == 1) {
    // Takes the first vertex in list order within reach, not the nearest one as FindVertex does.
    // Without a match `handle` and `start` keep the caller's values.
    for (int32_t i = 0; i < Count(); ++i) {
      const TPoint v = view.Map(Points[size_t(i)]);
      if (std::abs(int64_t(point.x) - v.x) <= HandleSize &&
          std::abs(int64_t(point.y) - v.y) <= HandleSize) {
        handle = i;
        // The start is the vertex's own screen position, not the mouse position, so the vertex
        // ends up under the pointer.
        start = v;
        return;
      }
    }
    return;
  }
  if (handle < 0 || handle >= Count()) return;
  // A zero zoom counts as 1 to avoid dividing by zero. A drag of 15 pixels at zoom 2 moves the
  // vertex by 7, as the fraction is cut off.
  const double zoom = view.Zoom != 0 ? view.Zoom : 1;
  const int32_t dx = TruncateToInt32((point.x - start.x) / zoom);
  const int32_t dy = TruncateToInt32((point.y - start.y) / zoom);
  TPoint& vertex = Points[size_t(handle)];
  if (phase == 3) {
    vertex.x += dx;
    vertex.y += dy;
    return;
  }
  if (phase != 2) return;
  if (status) *status = PointToText(vertex.x + dx, vertex.y + dy);
  if (!canvas) return;
  const int32_t p = PrevIndex(handle), n = NextIndex(handle);
  const TPoint pp = view.Map(Points[size_t(p)]), np = view.Map(Points[size_t(n)]);
  const TPenMode mode = canvas->PenMode();
  // Inverting pixels lets the caller erase the preview by drawing the same one again.
  canvas->SetPenMode(pmNot);
  canvas->SetPen(0, Pen.Style == 5 ? 0 : Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  canvas->SetClearBrush();
  // A polygon vertex has two edges, and so does an inner polyline vertex, whose neighbours are
  // exactly one index away. At a polyline's end one neighbour index wraps round, and the branches
  // below draw just the single real edge.
  if (!IsPolyline || (handle == p + 1 && handle + 1 == n)) {
    canvas->MoveTo(pp.x, pp.y);
    canvas->LineTo(point.x, point.y);
    // With two points both neighbours are the same vertex, and a second inverting line would wipe
    // out the first.
    if (p != n) canvas->LineTo(np.x, np.y);
  } else if (handle == p + 1) {
    canvas->MoveTo(point.x, point.y);
    canvas->LineTo(pp.x, pp.y);
  } else {
    canvas->MoveTo(point.x, point.y);
    canvas->LineTo(np.x, np.y);
  }
  canvas->SetPenMode(mode);
}

// Draws a round mark and a number at each vertex by XOR, so the same call repeated removes them.
// Black pixels of the mark leave the picture as it is, and white ones invert it.
void TGraphPoly::DrawSelection(TCanvas& canvas, const TGraphView& view) {
  QImage mark(HandleSize + 1, HandleSize + 1, QImage::Format_RGB32);
  mark.fill(Qt::black);
  {
    // The inner block ends the painter before the image is used.
    QPainter painter(&mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(0, 0, HandleSize + 1, HandleSize + 1);
  }
  const TCopyMode copyMode = canvas.CopyMode();
  canvas.SetCopyMode(cmSrcInvert);
  const std::vector<TPoint> s = ScreenPoints(view);
  for (int32_t i = 0; i < Count(); ++i) {
    const TPoint p = s[size_t(i)];
    canvas.Draw(p.x - HandleSize / 2, p.y - HandleSize / 2, mark);
    const QImage label = NumberLabelBitmap(i + 1, 7);
    const TPoint at = VertexLabelPoint(p, s[size_t(PrevIndex(i))], s[size_t(NextIndex(i))],
                                       label.width(), label.height(), 2.0);
    canvas.Draw(at.x - label.width() / 2, at.y - label.height() / 2, label);
  }
  canvas.SetCopyMode(copyMode);
}

void TGraphPoly::InsertPoint(int32_t index, int32_t x, int32_t y) {
  // An index outside the list appends, which is how AddPointAt, passing -1, adds the first point.
  if (index < 0 || index >= Count())
    Points.push_back(TPoint{x, y});
  else
    Points.insert(Points.begin() + index, TPoint{x, y});
}

void TGraphPoly::DeletePoint(int32_t index) {
  // Ignores a bad index, such as the -1 that FindVertex gives when it finds nothing.
  if (index >= 0 && index < Count()) Points.erase(Points.begin() + index);
}

// Squared distances from p to both ends of edge i, less the edge's squared length; lower means a
// better fit. For an edge from (0, 0) to (10, 0), the point (5, 1) gives 26 + 26 - 100 = -48, and
// (20, 0) gives 400 + 100 - 100 = 400. Doubles keep the squares from overflowing an integer.
double TGraphPoly::EdgeInsertCost(int32_t i, TPoint p) const {
  const TPoint a = Points[size_t(i)], b = Points[size_t(NextIndex(i))];
  const auto sq = [](double dx, double dy) { return dx * dx + dy * dy; };
  return sq(double(p.x) - a.x, double(p.y) - a.y) + sq(double(p.x) - b.x, double(p.y) - b.y) -
         sq(double(b.x) - a.x, double(b.y) - a.y);
}

void TGraphPoly::MakeLastPoint(int32_t i) {
  if (Points.empty() || i < 0 || i >= Count() - 1) return;
  // Rotates the list so that its cyclic order survives: A B C D with i = 1 becomes C D A B. The
  // point after i becomes the new main point.
  std::rotate(Points.begin(), Points.begin() + i + 1, Points.end());
}

void TGraphPoly::AddPointAt(int32_t x, int32_t y) {
  if (Points.empty()) {
    InsertPoint(-1, x, y);
    return;
  }
  int32_t best = 0;
  double bestCost = EdgeInsertCost(0, TPoint{x, y});
  // The last index stands for the edge from the last point back to the first, and it is tried for
  // a polyline too. If it wins, the new point goes to the front of the list.
  for (int32_t i = 1; i < Count(); ++i) {
    const double cost = EdgeInsertCost(i, TPoint{x, y});
    if (cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  const int32_t at = NextIndex(best);
  if (at == 0)
    Points.insert(Points.begin(), TPoint{x, y});
  else
    InsertPoint(at, x, y);
}

void TGraphPoly::FlipRotate(int32_t mode, double degrees) {
  if (Points.empty()) return;
  int32_t minX = Points[0].x, maxX = minX, minY = Points[0].y, maxY = minY;
  for (const TPoint& p : Points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The sums are 64-bit so that large coordinates cannot overflow before the halving.
  const int32_t cx = int32_t((int64_t(minX) + maxX) / 2), cy = int32_t((int64_t(minY) + maxY) / 2);
  for (TPoint& p : Points) {
    const int32_t x = p.x, y = p.y;
    if (mode == 0)
      p.x = 2 * cx - x;
    else if (mode == 1)
      p.y = 2 * cy - y;
    else if (degrees == 90)
      p = TPoint{y + cx - cy, cx + cy - x};
    else if (degrees == 180)
      p = TPoint{2 * cx - x, 2 * cy - y};
    else if (degrees == 270)
      p = TPoint{cx + cy - y, x + cy - cx};
    else
      p = TransformPoint(TPoint{cx, cy}, TPoint{x - cx, y - cy}, degrees * kPolyPi / 180, 1.0);
  }
}

// Turns two 1-based texts into an ordered 0-based range and returns how many points would remain.
// With 5 points, "4" and "2" give s = 1, e = 3 and the result 2. Text that is no number reads as 0
// and ends up at the first point.
int32_t TGraphPoly::PointRangeOfTexts(const QString& first, const QString& last, int32_t& s,
                                      int32_t& e) const {
  const int32_t n = Count();
  s = first.trimmed().toInt() - 1;
  e = last.trimmed().toInt() - 1;
  if (e < s) std::swap(s, e);
  // The inner max keeps the upper bound from falling below 0 for an empty list, which std::clamp
  // does not allow.
  s = std::clamp(s, 0, std::max(n - 1, 0));
  e = std::clamp(e, 0, std::max(n - 1, 0));
  return n - (e - s + 1);
}

QString TGraphPoly::DeletingAllPointsNumbers(int32_t s, int32_t e) const {
  // An empty result means that at least three points remain and no question is needed.
  if (Count() - (e - s + 1) >= 3) return QString();
  return QStringLiteral("%1...%2").arg(s + 1).arg(e + 1);
}

bool TGraphPoly::DeleteRangeCommand(QWidget* editor) {
  QString first = QStringLiteral("1");
  QString last = QString::number(Count());
  for (;;) {
    if (!AskPointRange(editor, Count(), first, last)) return false;
    int32_t s = 0, e = 0;
    PointRangeOfTexts(first, last, s, e);
    // The cleaned-up range goes back into the texts, so after a refusal the dialog reopens with
    // the range the question was about.
    first = QString::number(s + 1);
    last = QString::number(e + 1);
    const QString numbers = DeletingAllPointsNumbers(s, e);
    if (!numbers.isEmpty()) {
      // A named string, because the argument array holds only a pointer into it during the call.
      const std::string text = numbers.toStdString();
      const int answer = MessageBoxByKeyFmt(
          kMbYesNo | kMbIconWarning, "GraphPolyDeletingAllPoints",
          u"В результате удаления точек %NUMBERS в многоугольнике останется менее трех точек "
          u"и он будет удален целиком. Продолжать?",
          std::array<const char*, 3>{"%NUMBERS", text.c_str(), nullptr}.data());
      if (answer != kIdYes) continue;
    }
    DeletePointRange(s, e);
    return true;
  }
}

void TGraphPoly::DeletePointRange(int32_t s, int32_t e) {
  if (s < 0 || e < s || e >= Count()) return;
  // `e` is inclusive while erase wants the position past the end, hence the 1.
  Points.erase(Points.begin() + s, Points.begin() + e + 1);
}

// Phase 1 prepares the menu item and returns whether it is visible; phase 2 runs the command and
// returns false if it was refused or cancelled. The index has to mean the same in the captions,
// the enabling rules and the switch.
bool TGraphPoly::MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven,
                             int32_t x, int32_t y, QAction* item, bool& ownCommand) {
  if (index < 0 || index > 4) return false;
  // The vertex is looked up again on each call, so both phases need the same x and y, given in the
  // plain view's coordinates.
  const int32_t vertex = FindVertex(TPoint{x, y}, PlainGraphView());
  if (phase == 1) {
    ownCommand = false;
    if (!item) return true;
    static const TGraphItemText captions[] = {gitGeneralMenuFlipRotate, gitPolyMenuAddPoint,
                                              gitPolyMenuDelPoint, gitPolyMenuContinuePoint,
                                              gitPolyMenuDelPointsSet};
    QString caption = GraphItemText(captions[index]);
    bool enabled = true;
    if (index == 2) enabled = vertex >= 0;
    if (index == 3) {
      enabled = vertex >= 0;
      if (enabled) caption += QStringLiteral(" (%1)").arg(vertex + 1);
    }
    if (index == 4) enabled = Count() > 1;
    item->setText(caption);
    item->setEnabled(enabled);
    const bool visible = index == 0 || index == 4 || pointGiven;
    item->setVisible(visible);
    return visible;
  }
  if (phase != 2) return false;
  switch (index) {
    case 0: {
      if (Count() <= 2) return false;
      int32_t mode = 0;
      double degrees = 0;
      if (!AskFlipRotate(editor, mode, degrees, "m_GraphFlipRotateP")) return false;
      FlipRotate(mode, degrees);
      return true;
    }
    case 1:
      if (!pointGiven) return false;
      AddPointAt(x, y);
      return true;
    case 2:
      if (!pointGiven) return false;
      DeletePoint(vertex);
      return true;
    case 3:
      // Drawing on after the point is the editor's mode; the point is made
      // last here.
      if (!pointGiven || vertex < 0) return false;
      MakeLastPoint(vertex);
      return true;
    default:
      return DeleteRangeCommand(editor);
  }
}

void TGraphPoly::FlipHorizontal(TCanvas*) {
  // Mirrors about the line x = 0 of the picture, not about the shape's own centre as FlipRotate
  // does: 10 becomes -10.
  for (TPoint& p : Points) p.x = -p.x;
}

void TGraphPoly::FlipVertical(TCanvas*) {
  for (TPoint& p : Points) p.y = -p.y;
}

TGraphItem* TGraphPoly::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphPoly(owner, IsPolyline);
  copy->Pen = Pen;
  copy->Brush = Brush;
  copy->Points = Points;
  copy->ObjectId = ObjectId;
  // The copy gets a binding of its own, since each shape owns its binding through its pointer.
  if (ColorBinding) copy->ColorBinding.reset(ColorBinding->Clone());
  return copy;
}

bool TGraphPoly::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  auto* o = static_cast<TGraphPoly*>(other);
  // A polyline ignores differences in the brush. Points are compared in order, so equal outlines
  // that start at different vertices count as different.
  if (!Pen.Equals(o->Pen) || (!IsPolyline && !Brush.Equals(o->Brush)) || Points != o->Points ||
      ObjectId != o->ObjectId || bool(ColorBinding) != bool(o->ColorBinding))
    return false;
  return !ColorBinding || ColorBinding->SameAs(*o->ColorBinding);
}

void TGraphPoly::NormalizeParams() {
  // This comes first because the style it sets to 0 then keeps its width below. Style 5 with
  // NoFill 1 and width 3 ends as style 0 and width 3, whereas style 2 with width 3 ends with width
  // 1.
  if (Pen.Style == 5 && Brush.NoFill == 1) Pen.Style = 0;
  if (Pen.Style != 0) {
    Pen.Width = 1;
    Pen.ScaleWidth = false;
  }
}

void TGraphPoly::BindVariables(TBlock* block) {
  if (ColorBinding) ColorBinding->Bind(block);
}

void TGraphPoly::UnbindVariables() {
  if (ColorBinding) ColorBinding->Unbind();
}

bool TGraphPoly::VarsChanged() {
  return ColorBinding && Brush.NoFill != 1 && ColorBinding->VarsChanged(BindingBlock());
}

bool TGraphPoly::HasVarBindings() {
  // A binding counts only while the fill is used, the same condition under which Draw evaluates
  // it.
  return ColorBinding && FillUsed() && ColorBinding->HasBindings();
}

bool TGraphPoly::GeometryFits() const {
  // One vertex outside the limits fails the whole shape; an empty list passes.
  for (const TPoint& p : Points)
    if (!PicturePointFits(p)) return false;
  return true;
}
