/*
 * Places, draws, hit-tests and edits a group of picture items that has its own origin, angle and
 * scale. ComputeTransform combines the owner's view, the stored geometry and, on request, the
 * bound variables; ItemView packs the result into the view handed to the items, so nested
 * containers repeat the same step. Bindings contribute only after BindVariables has set Block.
 * Draw remembers the binding values it used, and VarsChanged compares them with fresh readings.
 * Interactive editing goes through HitHandle, TrackHandle and DrawSelection, which share
 * HandlePoint. Items are drawn from First to Last and searched from Last to First, so the one
 * drawn on top is found first.
 */
#include "pictures/graph_container.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "pictures/graph_item_factory.h"
#include "pictures/graph_item_texts.h"
#include "pictures/picture_geometry_limits.h"

namespace {

constexpr double kContainerDegreesToRadians = 0.017453292519943295;
constexpr int32_t kMainMarkReach = 10;      // the cross reaches 10 to each side
constexpr int32_t kMainPointHitReach = 3;   // HitTest near the main point
constexpr int32_t kMainPointGripReach = 10; // HitHandle near the main point
// The two rotation handles lie on the line through the main point along RotAngle, 50 pixels ahead
// of it and 25 behind. These are screen distances and do not grow with the zoom.
constexpr int32_t kRotateHandleReach = 3;
constexpr int32_t kRotateHandleFar = 50;
constexpr int32_t kRotateHandleNear = -25;

// The area is a square, not a circle: with a reach of 3 an offset of (3, 3) still hits.
// Subtracting in 64 bits keeps points at opposite ends of the int32 range from overflowing.
bool ContainerWithinReach(TPoint a, TPoint b, int32_t reach) {
  return std::abs(int64_t(a.x) - b.x) <= reach && std::abs(int64_t(a.y) - b.y) <= reach;
}

// +infinity marks a missing value; a value that is no finite number counts
// as unreadable too.
double ReadableBindingValue(double value) { return std::isfinite(value) ? value : 0.0; }

// A displacement: the integer value, or with the multiplier flag the real
// value times the multiplier truncated (0 when that is no finite number).
int32_t BindingDisplacement(TGraphConnector& var, TBlock* block, bool multiplied, double mul) {
  if (!multiplied) return var.ReadInt(block);
  const double value = var.ReadDouble(block);
  if (std::isinf(value) && value > 0) return 0;
  // For example −1.27 with a multiplier of 10 gives −12.7 and so a shift of −12. A NaN value also
  // ends here as 0, because the product is not finite.
  const double product = value * mul;
  return std::isfinite(product) ? TruncateToInt32(product) : 0;
}

// The bounds lie one beyond the int32 range and are exclusive because the later cast drops the
// fraction: −2147483648.5 still fits. Casting anything further out would be undefined behaviour.
bool ContainerFitsPixel(double value) {
  return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

// The selection mark: black with a white disc of the given diameter in a
// 16 × 16 image, drawn by XOR so that drawing it twice removes it.
const QImage& SelectionMarkImage(int diameter) {
  // Each image is built on first use and kept, so the diameter matters only in the first call for
  // its size; callers must keep to one diameter below 15 and one from 15 up. Under XOR the black
  // part leaves the screen as it is and the white disc inverts it.
  static QImage large, small;
  QImage& image = diameter >= 15 ? large : small;
  if (image.isNull()) {
    image = QImage(16, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(0, 0, diameter, diameter);
  }
  return image;
}

QString ContainerNumberText(double value, int32_t decimals) {
  return QString::fromStdString(DoubleToTextPrec(decimals, value));
}

}  // namespace

// The contributions of the bindings alone, before they are combined with the stored geometry. The
// defaults stand for "not bound", and a Scale of 0 is not neutral, so the Bound flag must be
// checked before multiplying by it.
struct TGraphContainer::TBindingValues {
  int32_t Dx = 0, Dy = 0;
  double Angle = 0, Scale = 0;
  bool Visible = false;  // the condition's result (false when not bound)
};

// The loop relies on each item's destructor taking the item out of the list and thereby moving
// First on.
TGraphContainer::~TGraphContainer() {
  while (First) delete First;
}

TGraphContainer::TBindingValues TGraphContainer::ReadBindings() {
  TBindingValues values;
  if (XVar.Bound) values.Dx = BindingDisplacement(XVar, Block, Flags & gcfXMul, XMul);
  if (YVar.Bound) values.Dy = BindingDisplacement(YVar, Block, Flags & gcfYMul, YMul);
  if (AngleVar.Bound) {
    double a = ReadableBindingValue(AngleVar.ReadDouble(Block));
    // The unit is converted before the sign is turned: 90 with both flags set becomes about
    // −1.5708 radians.
    if (Flags & gcfAngleDegrees) a *= kContainerDegreesToRadians;
    if (Flags & gcfAngleClockwise) a = -a;
    values.Angle = a;
  }
  if (ScaleVar.Bound) values.Scale = ReadableBindingValue(ScaleVar.ReadDouble(Block));
  if (ShowCondition.Var.Bound) values.Visible = ShowCondition.Evaluate(Block, true);
  return values;
}

// Computes where this container lies in the owner's view. With useVars the bindings are added,
// provided a block is set; with remember their values are kept for VarsChanged. Measuring and
// hit-testing pass remember as false so that they do not disturb what the last drawing recorded.
TGraphTransform TGraphContainer::ComputeTransform(const TGraphView& owner, bool useVars,
                                                  bool remember) {
  TGraphTransform t;
  t.Angle = InheritAngle ? owner.Angle + RotAngle : RotAngle;
  t.Scale = InheritScale ? owner.Scale * ScaleFactor : ScaleFactor;
  double x = MainX;
  double y = MainY;
  if (useVars && Block) {
    const TBindingValues values = ReadBindings();
    x += values.Dx;
    y += values.Dy;
    t.Angle += values.Angle;
    // An unbound scale reads as 0 in the values and would collapse the drawing, hence the test. A
    // product that overflows becomes 0, which shrinks the items to a point instead of passing
    // infinity on.
    if (ScaleVar.Bound) {
      t.Scale *= values.Scale;
      if (!std::isfinite(t.Scale)) t.Scale = 0;
    }
    if (ShowCondition.Var.Bound) t.Visible = values.Visible;
    if (remember) {
      // The raw contributions are stored, not the finished transform, so VarsChanged can compare
      // them without knowing the owner's view.
      CacheValid = true;
      CachedDx = values.Dx;
      CachedDy = values.Dy;
      CachedAngle = values.Angle;
      CachedScale = values.Scale;
      CachedVisible = values.Visible;
    }
  } else if (remember) {
    // A drawing without variables leaves nothing to compare with, so the next VarsChanged reports
    // a change.
    CacheValid = false;
  }
  // The main point is placed by the owner's angle and scale, also under
  // "fixangle" and "fixscale".
  const double u = owner.Zoom * (owner.Scale * x);
  const double v = owner.Zoom * (owner.Scale * y);
  const double ox = owner.Origin.x + std::cos(owner.Angle) * u + std::sin(owner.Angle) * v;
  const double oy = owner.Origin.y - std::sin(owner.Angle) * u + std::cos(owner.Angle) * v;
  // A position outside the pixel range, or one that is no number, falls back to the owner's
  // origin, since it could not be cast.
  t.Origin = ContainerFitsPixel(ox) && ContainerFitsPixel(oy)
                 ? TPoint{static_cast<int32_t>(ox), static_cast<int32_t>(oy)}
                 : owner.Origin;
  return t;
}

TGraphView TGraphContainer::ItemView(const TGraphView& owner,
                                     const TGraphTransform& transform) const {
  // Zoom is passed on unchanged and stays apart from Scale; only the scale accumulates from level
  // to level.
  TGraphView inner{transform.Origin, transform.Angle, transform.Scale, owner.Zoom, owner.UseVars};
  inner.ShowValues = owner.ShowValues;
  return inner;
}

void TGraphContainer::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  const TGraphTransform t = ComputeTransform(view, view.UseVars, true);
  // The test comes after ComputeTransform, so a hidden container has still recorded its values and
  // VarsChanged can notice when the condition turns true.
  if (!t.Visible) return;
  const TGraphView inner = ItemView(view, t);
  for (TGraphItem* item = First; item; item = item->Next) item->Draw(canvas, inner, drawnRect);
}

// Draws a circle with a cross at the point. Depth 1 gets a radius of 10, deeper levels 5, and
// depth 0 or less draws nothing. Pen style, width and brush are put back afterwards, so it can be
// called in the middle of other drawing.
void TGraphContainer::DrawMainPointMark(TCanvas& canvas, TPoint p, int32_t depth) {
  if (depth <= 0) return;
  const int32_t r = depth == 1 ? 10 : 5;
  const uint8_t style = canvas.PenStyle();
  const int32_t width = canvas.PenWidth();
  const bool clear = canvas.BrushClear();
  const uint32_t brush = canvas.BrushColor();
  canvas.SetPen(canvas.PenColor(), 0, 1);
  canvas.SetClearBrush();
  // The extra 1 makes up for the right and bottom edges that GDI leaves out, and for the last
  // pixel of a line, so the mark is symmetric about p.
  canvas.Ellipse(p.x - r, p.y - r, p.x + r + 1, p.y + r + 1);
  canvas.MoveTo(p.x - kMainMarkReach, p.y);
  canvas.LineTo(p.x + kMainMarkReach + 1, p.y);
  canvas.MoveTo(p.x, p.y - kMainMarkReach);
  canvas.LineTo(p.x, p.y + kMainMarkReach + 1);
  canvas.SetPen(canvas.PenColor(), style, width);
  // A brush that was clear before is still clear, so only a solid one needs restoring.
  if (!clear) canvas.SetBrush(brush);
}

void TGraphContainer::DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) {
  // Marks show the stored geometry, so variables are left out here and also switched off in the
  // view for nested containers.
  const TGraphTransform t = ComputeTransform(view, false, false);
  DrawMainPointMark(canvas, t.Origin, depth);
  TGraphView inner = ItemView(view, t);
  inner.UseVars = false;
  for (TGraphItem* item = First; item; item = item->Next) item->DrawMarks(canvas, inner, depth + 1);
}

// Started at depth 0, the container draws no mark for itself while its items get depth 1. Unlike
// DrawMarks, this follows the view's choice about variables.
void TGraphContainer::DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                                  int32_t depth) {
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return;
  const TGraphView inner = ItemView(view, t);
  for (TGraphItem* item = First; item; item = item->Next)
    item->DrawOutline(canvas, inner, withMarks, depth + 1);
  if (withMarks) DrawMainPointMark(canvas, t.Origin, depth);
}

TERect TGraphContainer::GetRect(const TGraphView& view) {
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return TERect();
  if (!First) return TERect(true);
  const TGraphView inner = ItemView(view, t);
  TERect rect;
  for (TGraphItem* item = First; item; item = item->Next) rect.Union(item->GetRect(inner));
  return rect;
}

// The second test lets the container be picked at its main point even where no item lies.
bool TGraphContainer::HitTest(TPoint point, const TGraphView& view) {
  if (TGraphItem::HitTest(point, view)) return true;
  return ContainerWithinReach(point, ComputeTransform(view, view.UseVars, false).Origin, kMainPointHitReach);
}

// Fits the container into rect by measuring the reference and carrying its main point and scale
// over proportionally. Without a container as reference it measures itself; this works because the
// old rectangle is taken before any field changes and each assignment reads only its own field of
// the reference.
void TGraphContainer::SetBounds(const TERect& rect, TGraphItem* reference,
                                const TGraphView& view) {
  auto* ref = dynamic_cast<TGraphContainer*>(reference);
  if (!ref) ref = this;
  const TERect r = ref->GetRect(view);
  // With both extents zero there is no ratio to compute. The branches below each divide only by an
  // extent that is not zero.
  if (r.IsEmpty() || (r.Width == 0 && r.Height == 0)) return;
  const auto placed = [](int32_t refMain, int32_t start, int32_t extent, int32_t newExtent,
                         int32_t newStart) {
    // Keeps the main point at the same relative place: main 10 in a range starting at 0 with
    // extent 20, moved to start 100 with extent 40, gives 10 / 20 * 40 + 100 = 120. The 64-bit
    // subtraction avoids overflow.
    return TruncateToInt32(double(int64_t(refMain) - start) / extent * newExtent + newStart);
  };
  if (r.Width == 0) {
    MainY = placed(ref->MainY, r.Top, r.Height, rect.Height, rect.Top);
    MainX = rect.CenterX();
    ScaleFactor = double(rect.Height) / r.Height * ref->ScaleFactor;
  } else if (r.Height == 0) {
    MainX = placed(ref->MainX, r.Left, r.Width, rect.Width, rect.Left);
    MainY = rect.CenterY();
    ScaleFactor = double(rect.Width) / r.Width * ref->ScaleFactor;
  } else {
    MainX = placed(ref->MainX, r.Left, r.Width, rect.Width, rect.Left);
    MainY = placed(ref->MainY, r.Top, r.Height, rect.Height, rect.Top);
    // The width alone decides the scale, as one factor serves both directions. A container with a
    // fixed scale only has its main point moved.
    if (InheritScale) ScaleFactor = double(rect.Width) / r.Width * ref->ScaleFactor;
  }
}

QString TGraphContainer::GetStatusText() {
  QString text = GraphItemText(gitContainerFullStatusText);
  text.replace(QStringLiteral("%COORD"), PointToText(MainX, MainY));
  // Angles are held in radians and shown in degrees.
  text.replace(QStringLiteral("%ANGLE"), ContainerNumberText(RotAngle / kContainerDegreesToRadians, 2));
  text.replace(QStringLiteral("%SCALE"), ContainerNumberText(ScaleFactor, 4));
  return text;
}

void TGraphContainer::SetMainPoint(TPoint point) {
  MainX = point.x;
  MainY = point.y;
}

// Only the names are stored here; they are resolved by the next BindVariables.
void TGraphContainer::SetBindingNames(const std::string& x, const std::string& y,
                                      const std::string& angle, const std::string& scale) {
  XVar.Unbind();
  YVar.Unbind();
  AngleVar.Unbind();
  ScaleVar.Unbind();
  XVar.Name = x;
  YVar.Name = y;
  AngleVar.Name = angle;
  ScaleVar.Name = scale;
}

void TGraphContainer::SetShowCondition(const std::string& var, const std::string& operand,
                                       double constant, uint8_t relation) {
  ShowCondition.Unbind();
  ShowCondition.Var.Name = var;
  ShowCondition.OperandVar.Name = operand;
  ShowCondition.Constant = constant;
  ShowCondition.Relation = relation;
}

// Gives the screen position at a pixel distance from the main point along RotAngle. With angle 0 a
// distance of 50 lies 50 pixels to the right; with a quarter turn it lies 50 pixels above, because
// the sine is taken of the negated angle. Only the stored geometry, origin and zoom enter, not the
// bindings.
TPoint TGraphContainer::HandlePoint(int32_t distance, TPoint origin, double zoom) const {
  const double x = origin.x + MainX * zoom +
                   TruncateToInt32(std::cos(-RotAngle) * distance);
  const double y = origin.y + MainY * zoom +
                   TruncateToInt32(std::sin(-RotAngle) * distance);
  return TPoint{TruncateToInt32(x), TruncateToInt32(y)};
}

bool TGraphContainer::HitHandle(TPoint point, const TGraphView& view) {
  return ContainerWithinReach(point, HandlePoint(0, view.Origin, view.Zoom), kMainPointGripReach) ||
         ContainerWithinReach(point, HandlePoint(kRotateHandleFar, view.Origin, view.Zoom),
                     kRotateHandleReach) ||
         ContainerWithinReach(point, HandlePoint(kRotateHandleNear, view.Origin, view.Zoom),
                     kRotateHandleReach);
}

// Runs a handle drag in three phases: 1 picks the handle, 2 draws the preview and fills the
// status, 3 applies the result. The caller must keep start and handle between the calls, since
// phase 1 sets them and the later phases read them. Handle 0 is the main point, 1 the far rotation
// handle, 2 the near one. In phase 2 both canvas and status may be null.
void TGraphContainer::TrackHandle(int32_t phase, TCanvas* canvas, TPoint point,
                                  const TGraphView& view, TPoint& start, int32_t& handle,
                                  QString* status) {
  const double zoom = view.Zoom;
  // The screen vector from the unrotated main point to the pointer; the
  // near handle points the other way.
  const auto rotationVector = [&](double& dx, double& dy) {
    dx = TruncateToInt32(point.x - view.Origin.x - zoom * MainX);
    dy = TruncateToInt32(point.y - view.Origin.y - zoom * MainY);
    // Reversing the vector for the near handle makes both handles yield the same RotAngle,
    // although they lie on opposite sides.
    if (handle == 2) {
      dx = -dx;
      dy = -dy;
    }
  };
  if (phase == 1) {
    const TPoint far = HandlePoint(kRotateHandleFar, view.Origin, zoom);
    const TPoint near = HandlePoint(kRotateHandleNear, view.Origin, zoom);
    if (ContainerWithinReach(point, far, kRotateHandleReach)) {
      handle = 1;
      start = far;
    } else if (ContainerWithinReach(point, near, kRotateHandleReach)) {
      handle = 2;
      start = near;
    } else {
      handle = 0;
      // Any point that misses both rotation handles counts as a grab of the main point. Its exact
      // position becomes the start, not the pointer's, so the later shift leads from the main
      // point to the pointer.
      start = HandlePoint(0, view.Origin, zoom);
    }
    return;
  }
  if (phase == 2) {
    if (status) LoadGraphItemTexts();
    const TPenMode mode = canvas ? canvas->PenMode() : pmCopy;
    if (canvas) {
      // Inverting the screen means that a second call with the same point erases the preview.
      canvas->SetPenMode(pmNot);
      canvas->SetPen(0, 0, 1);
      canvas->SetClearBrush();
    }
    if (handle == 0) {
      if (canvas) DrawMainPointMark(*canvas, point, 1);
      // The shift is divided by the zoom, so a zoom of 0 or one that is not finite leaves the
      // status text as it was.
      if (status && zoom != 0 && std::isfinite(zoom)) {
        const TPoint moved{TruncateToInt32(MainX + (point.x - start.x) / zoom),
                           TruncateToInt32(MainY + (point.y - start.y) / zoom)};
        *status = FormatStatusText(GraphItemText(gitContainerMoveStatus),
                                   PointToText(moved.x, moved.y));
      }
    } else {
      double dx = 0, dy = 0;
      rotationVector(dx, dy);
      const double angle = VectorAngle(dx, dy);
      if (canvas) {
        // The preview turns a temporary clone, so this container keeps its angle until phase 3.
        // The clone has no owner, is freed at the end of the block and has no bound variables,
        // which is why the view is switched to stored geometry too.
        std::unique_ptr<TGraphContainer> turned(static_cast<TGraphContainer*>(Clone(nullptr)));
        turned->RotAngle = angle;
        TGraphView plain = view;
        plain.UseVars = false;
        turned->DrawOutline(*canvas, plain, false, 0);
        canvas->Ellipse(point.x - 3, point.y - 3, point.x + 4, point.y + 4);
        canvas->SetPen(0, 2, 1);
        canvas->MoveTo(point.x, point.y);
        canvas->LineTo(TruncateToInt32(view.Origin.x + zoom * MainX),
                       TruncateToInt32(view.Origin.y + zoom * MainY));
        canvas->SetPen(0, 0, 1);
      }
      if (status)
        *status = FormatStatusText(GraphItemText(gitContainerRotateStatus),
                                   ContainerNumberText(angle / kContainerDegreesToRadians, 2));
    }
    if (canvas) canvas->SetPenMode(mode);
    return;
  }
  if (phase != 3) return;
  // Turning changes the angle only; the items follow through the transform and keep their own
  // coordinates.
  if (handle == 1 || handle == 2) {
    double dx = 0, dy = 0;
    rotationVector(dx, dy);
    RotAngle = VectorAngle(dx, dy);
    return;
  }
  if (zoom == 0 || !std::isfinite(zoom)) return;
  // Screen pixels become owner units: 30 pixels at zoom 2 are 15 units.
  const int32_t ex = TruncateToInt32((point.x - start.x) / zoom);
  const int32_t ey = TruncateToInt32((point.y - start.y) / zoom);
  MoveBy(ex, ey);
  // The items move back so that the drawing stays and only the origin
  // moves; a scale of 0 (or none at all) has no way back and leaves them.
  if (ScaleFactor == 0 || !std::isfinite(ScaleFactor)) return;
  const double c = std::cos(-RotAngle);
  const double s = std::sin(-RotAngle);
  // The shift is turned into the items' own axes and divided by the scale. With angle 0 and scale
  // 2 a shift of (10, 0) becomes (5, 0); with a quarter turn and scale 1 it becomes (0, 10).
  // Truncation can leave the drawing off by less than one item unit.
  const int32_t cx = TruncateToInt32((c * ex + s * ey) / ScaleFactor);
  const int32_t cy = TruncateToInt32((c * ey - s * ex) / ScaleFactor);
  for (TGraphItem* item = First; item; item = item->Next) item->MoveBy(-int64_t{cx}, -int64_t{cy});
}

// Everything here is drawn by XOR or inversion, so a second call with the same geometry removes
// the marks. The copy and pen modes are restored at the end.
void TGraphContainer::DrawSelection(TCanvas& canvas, const TGraphView& view) {
  const TCopyMode copyMode = canvas.CopyMode();
  const TPenMode penMode = canvas.PenMode();
  canvas.SetCopyMode(cmSrcInvert);
  const TPoint main = HandlePoint(0, view.Origin, view.Zoom);
  const TPoint far = HandlePoint(kRotateHandleFar, view.Origin, view.Zoom);
  const TPoint near = HandlePoint(kRotateHandleNear, view.Origin, view.Zoom);
  // The offsets centre the discs on their points: 7 for the diameter of 15, 3 for the diameter of
  // 8.
  canvas.Draw(main.x - 7, main.y - 7, SelectionMarkImage(15));
  canvas.Draw(far.x - 3, far.y - 3, SelectionMarkImage(8));
  canvas.Draw(near.x - 3, near.y - 3, SelectionMarkImage(8));
  canvas.SetPenMode(pmNot);
  canvas.SetPen(0, 2, 1);
  // The connecting lines stop 7 pixels from the main point, at the edge of its disc, so they do
  // not invert the disc again.
  const TPoint farFoot = HandlePoint(7, view.Origin, view.Zoom);
  const TPoint nearFoot = HandlePoint(-7, view.Origin, view.Zoom);
  canvas.MoveTo(far.x, far.y);
  canvas.LineTo(farFoot.x, farFoot.y);
  canvas.MoveTo(near.x, near.y);
  canvas.LineTo(nearFoot.x, nearFoot.y);
  canvas.SetPen(0, 0, 1);
  canvas.SetPenMode(penMode);
  canvas.SetCopyMode(copyMode);
}

// The container has one command of its own, index 0. Phase 1 fills the menu entry, where item may
// be null, and phase 2 runs it by opening the editor; other indices and phases return false.
bool TGraphContainer::MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven,
                                  int32_t x, int32_t y, QAction* item, bool& ownCommand) {
  if (phase == 1) {
    if (index != 0) return false;
    if (item) {
      item->setText(GraphItemText(gitContainerEnterMenu));
      item->setEnabled(true);
      QFont font = item->font();  // the default entry shows in bold
      font.setBold(true);
      item->setFont(font);
    }
    ownCommand = true;
    return true;
  }
  return phase == 2 && index == 0 ? Edit(editor) : false;
}

void TGraphContainer::FlipHorizontal(TCanvas* canvas) {
  MainX = -MainX;
  // Mirroring reverses the sense of rotation. The test keeps an angle of 0 from becoming minus
  // zero.
  if (RotAngle != 0) RotAngle = -RotAngle;
  for (TGraphItem* item = First; item; item = item->Next) item->FlipHorizontal(canvas);
}

void TGraphContainer::FlipVertical(TCanvas* canvas) {
  MainY = -MainY;
  if (RotAngle != 0) RotAngle = -RotAngle;
  for (TGraphItem* item = First; item; item = item->Next) item->FlipVertical(canvas);
}

// Block and the remembered drawing values are not copied, and the connectors bring only their
// names, so the target has to be bound before its variables count.
void TGraphContainer::CopyPropertiesFrom(const TGraphContainer& other) {
  MainX = other.MainX;
  MainY = other.MainY;
  ObjectId = other.ObjectId;
  RotAngle = other.RotAngle;
  ScaleFactor = other.ScaleFactor;
  InheritAngle = other.InheritAngle;
  InheritScale = other.InheritScale;
  XVar = other.XVar;
  YVar = other.YVar;
  AngleVar = other.AngleVar;
  ScaleVar = other.ScaleVar;
  ShowCondition.CopyFrom(other.ShowCondition);
  Flags = other.Flags;
  XMul = other.XMul;
  YMul = other.YMul;
  TranslId = other.TranslId;
  LastChildTranslId = other.LastChildTranslId;
}

// Makes a deep copy: each item clones itself into the new container, which recurses through nested
// ones.
TGraphItem* TGraphContainer::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphContainer(owner);
  copy->CopyPropertiesFrom(*this);
  for (TGraphItem* item = First; item; item = item->Next) item->Clone(copy);
  return copy;
}

void TGraphContainer::CopyFrom(TGraphContainer* other) {
  if (!other || other == this) return;
  CopyPropertiesFrom(*other);
  // The last item is noted before cloning starts and ends the walk, so items appended to the list
  // meanwhile are not visited.
  TGraphItem* const last = other->Last;
  for (TGraphItem* item = other->First; item; item = item->Next) {
    item->Clone(this);
    if (item == last) break;
  }
}

bool TGraphContainer::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkContainer) return false;
  auto* o = static_cast<TGraphContainer*>(other);
  if (Flags != o->Flags || TranslId != o->TranslId || LastChildTranslId != o->LastChildTranslId)
    return false;
  // For a container without an owner the position and its bindings are not compared, so two
  // pictures placed differently can still be equal.
  if (Owner) {
    if (MainX != o->MainX || MainY != o->MainY || !XVar.SameAs(o->XVar) || !YVar.SameAs(o->YVar))
      return false;
    // A multiplier matters only while its flag is set. Testing one side is enough because the
    // flags were found equal above.
    if ((Flags & gcfXMul) && XMul != o->XMul) return false;
    if ((Flags & gcfYMul) && YMul != o->YMul) return false;
  }
  if (RotAngle != o->RotAngle || ScaleFactor != o->ScaleFactor || ObjectId != o->ObjectId ||
      InheritAngle != o->InheritAngle || InheritScale != o->InheritScale ||
      !AngleVar.SameAs(o->AngleVar) || !ScaleVar.SameAs(o->ScaleVar) ||
      !ShowCondition.SameAs(o->ShowCondition))
    return false;
  TGraphItem* a = First;
  TGraphItem* b = o->First;
  for (; a && b; a = a->Next, b = b->Next)
    if (!a->SameAs(b)) return false;
  // Both lists must end together; if one is longer, the containers differ. The order of the items
  // counts as well.
  return a == nullptr && b == nullptr;
}

// One valid item is enough. A container that is empty, or holds only empty containers, is not
// valid.
bool TGraphContainer::IsValid() {
  for (TGraphItem* item = First; item; item = item->Next)
    if (item->IsValid()) return true;
  return false;
}

// The counter is passed by reference, so the numbering runs on through nested containers in list
// order.
void TGraphContainer::NumberBitmaps(int32_t& next) {
  for (TGraphItem* item = First; item; item = item->Next) item->NumberBitmaps(next);
}

void TGraphContainer::BindVariables(TBlock* block) {
  // ReadBindings reads through this pointer, and without it ComputeTransform ignores the bindings.
  Block = block;
  XVar.Bind(block);
  YVar.Bind(block);
  ScaleVar.Bind(block);
  AngleVar.Bind(block);
  ShowCondition.Bind(block);
  for (TGraphItem* item = First; item; item = item->Next) item->BindVariables(block);
}

void TGraphContainer::UnbindVariables() {
  XVar.Unbind();
  YVar.Unbind();
  ScaleVar.Unbind();
  AngleVar.Unbind();
  ShowCondition.Unbind();
  for (TGraphItem* item = First; item; item = item->Next) item->UnbindVariables();
}

// Tells whether a redraw would look different. Without remembered values or a block it answers
// true to be on the safe side. Exact comparison of angle and scale works because unreadable values
// were replaced by 0; a NaN would differ from itself and report a change each time.
bool TGraphContainer::VarsChanged() {
  if (!CacheValid || !Block) return true;
  const TBindingValues now = ReadBindings();
  if (XVar.Bound && now.Dx != CachedDx) return true;
  if (YVar.Bound && now.Dy != CachedDy) return true;
  if (ShowCondition.Var.Bound && now.Visible != CachedVisible) return true;
  if (AngleVar.Bound && now.Angle != CachedAngle) return true;
  if (ScaleVar.Bound && now.Scale != CachedScale) return true;
  for (TGraphItem* item = First; item; item = item->Next)
    if (item->VarsChanged()) return true;
  return false;
}

// This looks at the Bound flags and not at the names, so names that were never resolved do not
// count.
bool TGraphContainer::HasVarBindings() {
  if (XVar.Bound || YVar.Bound || ShowCondition.Var.Bound || AngleVar.Bound || ScaleVar.Bound)
    return true;
  for (TGraphItem* item = First; item; item = item->Next)
    if (item->HasVarBindings()) return true;
  return false;
}

void TGraphContainer::ClearDrawCache() {
  for (TGraphItem* item = First; item; item = item->Next) item->ClearDrawCache();
}

void TGraphContainer::ClearTranslId() {
  TranslId = 0;
  // Resetting the counter too makes the numbering of the items start again at 1.
  LastChildTranslId = 0;
  for (TGraphItem* item = First; item; item = item->Next) item->ClearTranslId();
}

void TGraphContainer::CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                                   TBlockTranslation* record, bool& changed) {
  for (TGraphItem* item = First; item; item = item->Next)
    item->CollectTexts(block, table, collect, record, changed);
}

int32_t TGraphContainer::NestingDepth() const {
  int32_t depth = 0;
  for (const TGraphContainer* c = Owner; c; c = c->Owner) ++depth;
  return depth;
}

int32_t TGraphContainer::ItemCount() const {
  int32_t n = 0;
  for (TGraphItem* item = First; item; item = item->Next) ++n;
  return n;
}

// Selection is kept per level: the flags of items inside nested containers stay as they are, and
// SelectedCount likewise counts direct items only.
void TGraphContainer::ClearSelection() {
  for (TGraphItem* item = First; item; item = item->Next) item->Selected = false;
}

int32_t TGraphContainer::SelectedCount() const {
  int32_t n = 0;
  for (TGraphItem* item = First; item; item = item->Next)
    if (item->Selected) ++n;
  return n;
}

// Walk the selection by passing null first and then the previous result. That item must still be
// in the list, so fetch the next one before deleting it.
TGraphItem* TGraphContainer::NextSelected(TGraphItem* after) const {
  for (TGraphItem* item = after ? after->Next : First; item; item = item->Next)
    if (item->Selected) return item;
  return nullptr;
}

// The result stays empty when the container is hidden or nothing is selected.
TERect TGraphContainer::SelectedRect(const TGraphView& view) {
  TERect rect;
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return rect;
  const TGraphView inner = ItemView(view, t);
  for (TGraphItem* item = First; item; item = item->Next)
    if (item->Selected) rect.Union(item->GetRect(inner));
  return rect;
}

void TGraphContainer::DrawSelectedOutlines(TCanvas& canvas, const TGraphView& view,
                                           bool withMarks) {
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return;
  const TGraphView inner = ItemView(view, t);
  const TPenMode mode = canvas.PenMode();
  canvas.SetPenMode(pmNot);
  canvas.SetPen(0, 0, 1);
  canvas.SetClearBrush();
  TERect rect;
  for (TGraphItem* item = First; item; item = item->Next) {
    if (!item->Selected) continue;
    // Depth 1 gives selected containers the large main point mark when marks are wanted.
    item->DrawOutline(canvas, inner, withMarks, 1);
    rect.Union(item->GetRect(inner));
  }
  // A frame around the whole selection follows the outlines, again by inversion, so repeating the
  // call removes both.
  if (!rect.IsEmpty()) {
    canvas.SetPen(0, 2, 1);
    canvas.MoveTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Right(), rect.Top);
    canvas.LineTo(rect.Right(), rect.Bottom());
    canvas.LineTo(rect.Left, rect.Bottom());
    canvas.LineTo(rect.Left, rect.Top);
  }
  canvas.SetPen(0, 0, 1);
  canvas.SetPenMode(mode);
}

// Mirrors the items and then shifts them so that the left or top edge stays where it was. Content
// from 10 to 30 flips to −30 to −10, so dx is 10 − (−30) = 40 and brings it back to 10 to 30. Both
// measurements must use the same view and the same selection. Returns false only for an empty
// container.
bool TGraphContainer::FlipContent(TCanvas* canvas, bool horizontal, bool selectedOnly) {
  if (!First) return false;
  const TGraphView plain = PlainGraphView();
  const auto measure = [&] { return selectedOnly ? SelectedRect(plain) : GetRect(plain); };
  const TERect before = measure();
  for (TGraphItem* item = First; item; item = item->Next) {
    if (selectedOnly && !item->Selected) continue;
    if (horizontal)
      item->FlipHorizontal(canvas);
    else
      item->FlipVertical(canvas);
  }
  const TERect after = measure();
  // Items far out may have flipped across the whole coordinate range.
  const int32_t dx = horizontal ? TERect::Saturated(int64_t(before.Left) - after.Left) : 0;
  const int32_t dy = horizontal ? 0 : TERect::Saturated(int64_t(before.Top) - after.Top);
  if (dx != 0 || dy != 0)
    for (TGraphItem* item = First; item; item = item->Next)
      if (!selectedOnly || item->Selected) item->MoveBy(dx, dy);
  return true;
}

// Looks at direct items only, so a nested container is returned as a whole.
TGraphItem* TGraphContainer::FindItemAt(TPoint point, const TGraphView& view) {
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return nullptr;
  const TGraphView inner = ItemView(view, t);
  for (TGraphItem* item = Last; item; item = item->Prev)
    if (item->HitTest(point, inner)) return item;
  return nullptr;
}

// Descends into nested containers and returns the innermost item that is hit. A container itself
// is never the result, so a point near its main point alone finds nothing.
TGraphItem* TGraphContainer::FindObjectAt(TPoint point, const TGraphView& view) {
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return nullptr;
  const TGraphView inner = ItemView(view, t);
  for (TGraphItem* item = Last; item; item = item->Prev) {
    if (item->GetKind() == gkContainer) {
      if (TGraphItem* found = static_cast<TGraphContainer*>(item)->FindObjectAt(point, inner))
        return found;
    } else if (item->HitTest(point, inner)) {
      return item;
    }
  }
  return nullptr;
}

// Finds the rectangle of the item with this id at any depth. An item is checked before its
// contents, so a container wins over an item inside it. Hidden containers are skipped with all
// they hold, and this container's own id is not tested.
bool TGraphContainer::FindObjectRect(uint32_t id, TERect& rect, const TGraphView& view) {
  rect.SetEmpty();
  const TGraphTransform t = ComputeTransform(view, view.UseVars, false);
  if (!t.Visible) return false;
  const TGraphView inner = ItemView(view, t);
  for (TGraphItem* item = Last; item; item = item->Prev) {
    if (item->ObjectId == id) {
      rect = item->GetRect(inner);
      return true;
    }
    if (item->GetKind() == gkContainer &&
        static_cast<TGraphContainer*>(item)->FindObjectRect(id, rect, inner))
      return true;
  }
  return false;
}

uint32_t TGraphContainer::NewTranslId() {
  // A container needs an id of its own before it numbers its items; asking the owner repeats this
  // up to the outermost container, which stays at 0.
  if (TranslId == 0 && Owner) TranslId = Owner->NewTranslId();
  const uint32_t start = LastChildTranslId;
  if (start == 0) {
    LastChildTranslId = 1;
    return 1;
  }
  // The search goes on from the last number given out and skips those in use: after 4, with 5
  // taken, it returns 6. It passes over 0 when the counter wraps, because 0 means "no id".
  for (;;) {
    ++LastChildTranslId;
    if (LastChildTranslId == 0) LastChildTranslId = 1;
    if (LastChildTranslId == start) break;
    bool used = false;
    for (TGraphItem* item = First; item && !used; item = item->Next)
      used = item->GetTranslId() == LastChildTranslId;
    if (!used) return LastChildTranslId;
  }
  const uint32_t next = start + 1;
  return next == 0 ? 1 : next;
}

// Only the main point is checked here; the items are not asked.
bool TGraphContainer::GeometryFits() const { return PicturePointFits(TPoint{MainX, MainY}); }
