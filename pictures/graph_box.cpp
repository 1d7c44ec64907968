/*
 * Draws, measures, mirrors, copies and compares the plain and the rounded rectangle. Draw and
 * DrawOutline choose pen and brush, then hand over to the virtual DrawShape, the one drawing step
 * the rounded class replaces. An upright box without a size binding is scaled directly; any other
 * goes through ComputeCorners, which stretches first and lets the view map the result. Drawing
 * remembers the variable factors it used, and VarsChanged later compares against them.
 */
#include "pictures/graph_box.h"

#include "foundation/binary_values.h"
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

// The screen rectangle of an upright box, the right and bottom edges
// included (the +1 goes in before the truncation).
void UprightBoxCorners(const TERect& r, const TGraphView& view, int32_t& x1, int32_t& y1,
                       int32_t& x2, int32_t& y2) {
  // With factor 1, origin 10, Left 5 and Right() 25 the edges are 15 and 36. Adding 1 before
  // truncating matters below zero: -0.5 + 1 gives 0, while truncating first and then adding would
  // give 1.
  const double k = view.Factor();
  x1 = TruncateToInt32(k * r.Left + view.Origin.x);
  y1 = TruncateToInt32(k * r.Top + view.Origin.y);
  x2 = TruncateToInt32(k * r.Right() + view.Origin.x + 1);
  y2 = TruncateToInt32(k * r.Bottom() + view.Origin.y + 1);
}

}  // namespace

// Null for an item without an owner; the bindings are then handed a null block.
TBlock* TGraphBox::BindingBlock() const { return Owner ? Owner->Block : nullptr; }

// From this call on the box is drawn as a polygon, even while the binding names no variable,
// because DrawnAsPolygon tests only the pointer.
void TGraphBox::EnsureSizeBinding() { MadeBinding(SizeBinding); }

void TGraphBox::EnsureColorBinding() { MadeBinding(ColorBinding); }

// The stretch happens in picture coordinates, before the view maps the points, so it follows the
// box's own sides even when the view is turned. Pass `remember` as true only when painting.
void TGraphBox::ComputeCorners(const TGraphView& view, bool remember) {
  int32_t left = Rect.Left, top = Rect.Top, right = Rect.Right(), bottom = Rect.Bottom();
  if (view.UseVars && SizeBinding) {
    double l = left, r = right, t = top, b = bottom;
    SizeBinding->Apply(BindingBlock(), l, r, t, b, remember);
    left = TruncateToInt32(l);
    right = TruncateToInt32(r);
    top = TruncateToInt32(t);
    bottom = TruncateToInt32(b);
  }
  // The corners run around the box; in another order the polygon's sides would cross.
  Corners[0] = view.Map(left, top);
  Corners[1] = view.Map(right, top);
  Corners[2] = view.Map(right, bottom);
  Corners[3] = view.Map(left, bottom);
}

void TGraphBox::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  canvas.SetPenMode(pmCopy);
  canvas.SetPen(Pen.Color, Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  // A local copy, so the colour from the variables never overwrites the stored fill colour that is
  // saved and compared.
  uint32_t color = Fill.Color;
  if (view.UseVars && ColorBinding && Fill.NoFill != 1)
    ColorBinding->Evaluate(BindingBlock(), color, true);
  if (Fill.NoFill == 1)
    canvas.SetClearBrush();
  else
    canvas.SetBrush(color);
  DrawShape(canvas, view, drawnRect);
}

// The clear brush leaves what lies inside the box visible, and the null rectangle means an outline
// reports no drawn area.
void TGraphBox::DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                            int32_t depth) {
  canvas.SetPen(0, 0, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  canvas.SetClearBrush();
  TGraphView plain = view;
  DrawShape(canvas, plain, nullptr);
  if (withMarks) DrawMarks(canvas, view, depth);
}

void TGraphBox::DrawShape(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  if (DrawnAsPolygon(view)) {
    ComputeCorners(view, true);
    canvas.Polygon({Corners[0], Corners[1], Corners[2], Corners[3]});
    if (drawnRect)
      for (const TPoint& p : Corners) drawnRect->IncludePoint(p);
    return;
  }
  int32_t x1, y1, x2, y2;
  // The reported area uses the same corners as the drawing call, the extra 1 at right and bottom
  // included.
  UprightBoxCorners(Rect, view, x1, y1, x2, y2);
  canvas.Rectangle(x1, y1, x2, y2);
  if (drawnRect) drawnRect->Union(TERect(x1, y1, x2 - x1, y2 - y1));
}

TERect TGraphBox::GetRect(const TGraphView& view) {
  if (DrawnAsPolygon(view)) {
    // Measuring must not remember the factors: VarsChanged would then miss a change that has not
    // been painted yet. Corners is overwritten all the same.
    ComputeCorners(view, false);
    TERect r(Corners[0].x, Corners[0].y, 0, 0);
    for (int i = 1; i < 4; ++i) r.IncludePoint(Corners[i]);
    return r;
  }
  const double k = view.Factor();
  // The size is truncated apart from the position, so it does not depend on where the box lies:
  // factor 1.5 and width 5 give 7 at every Left.
  return TERect(TruncateToInt32(k * Rect.Left + view.Origin.x),
                TruncateToInt32(k * Rect.Top + view.Origin.y), TruncateToInt32(k * Rect.Width),
                TruncateToInt32(k * Rect.Height));
}

QString TGraphBox::GetStatusText() { return GraphItemText(gitBoxFullStatusText); }

// 2 is the smallest side IsValid accepts. Both sides are set, whatever they were before.
void TGraphBox::MakeValid() {
  NormalizeParams();
  Rect.Width = 2;
  Rect.Height = 2;
}

// The order matters. Style 5 without a fill becomes 0 first and so keeps its width: width 3 stays
// 3. Any style still other than 0 is then forced to an unscaled width of 1.
void TGraphBox::NormalizeParams() {
  if (Pen.Style == 5 && Fill.NoFill == 1) Pen.Style = 0;
  if (Pen.Style != 0) {
    Pen.Width = 1;
    Pen.ScaleWidth = false;
  }
}

// Mirrors about x = 0: Left 10 and Width 30 cover 10 to 40, which become -40 to -10, so Left is
// -40. The binding swaps its anchor too, so the same edge of the shape stays in place.
void TGraphBox::FlipHorizontal(TCanvas*) {
  Rect.Left = -Rect.Left - Rect.Width;
  if (SizeBinding) SizeBinding->FlipHorizontal();
}

void TGraphBox::FlipVertical(TCanvas*) {
  Rect.Top = -Rect.Top - Rect.Height;
  if (SizeBinding) SizeBinding->FlipVertical();
}

// Bindings are cloned because each box owns its own. The target should be newly made: a binding
// missing here does not remove one it already has. Corners is left out, as ComputeCorners refills
// it.
void TGraphBox::CopyBoxTo(TGraphBox& copy) const {
  copy.Rect = Rect;
  copy.Pen = Pen;
  copy.Fill = Fill;
  copy.ObjectId = ObjectId;
  if (SizeBinding) copy.SizeBinding.reset(SizeBinding->Clone());
  if (ColorBinding) copy.ColorBinding.reset(ColorBinding->Clone());
}

TGraphItem* TGraphBox::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphBox(owner);
  CopyBoxTo(*copy);
  return copy;
}

bool TGraphBox::SameBox(const TGraphBox& o) const {
  if (!Rect.Equals(o.Rect) || !Pen.Equals(o.Pen) || !Fill.Equals(o.Fill) || ObjectId != o.ObjectId)
    return false;
  // Both sides must have the same bindings before any is compared; the dereferences below rely on
  // it.
  if (bool(SizeBinding) != bool(o.SizeBinding) || bool(ColorBinding) != bool(o.ColorBinding))
    return false;
  if (SizeBinding && !SizeBinding->SameAs(*o.SizeBinding)) return false;
  return !ColorBinding || ColorBinding->SameAs(*o.ColorBinding);
}

// The kind is checked before the cast, so a plain box never equals a rounded one.
bool TGraphBox::SameAs(TGraphItem* other) {
  return other && other->GetKind() == gkBox && SameBox(*static_cast<TGraphBox*>(other));
}

void TGraphBox::BindVariables(TBlock* block) {
  if (SizeBinding) SizeBinding->Bind(block);
  if (ColorBinding) ColorBinding->Bind(block);
}

void TGraphBox::UnbindVariables() {
  if (SizeBinding) SizeBinding->Unbind();
  if (ColorBinding) ColorBinding->Unbind();
}

// Without a fill Draw never evaluates the colour binding, so a change of its variables would only
// cause a useless redraw.
bool TGraphBox::VarsChanged() {
  if (SizeBinding && SizeBinding->VarsChanged(BindingBlock())) return true;
  return ColorBinding && Fill.NoFill != 1 && ColorBinding->VarsChanged(BindingBlock());
}

bool TGraphBox::HasVarBindings() {
  if (SizeBinding && SizeBinding->HasBindings()) return true;
  return ColorBinding && Fill.NoFill != 1 && ColorBinding->HasBindings();
}

// --- Text form ---

// --- Rounded rectangle ---

QString TGraphRoundRect::GetStatusText() { return GraphItemText(gitRoundBoxFullStatusText); }

// A field added to this class has to be copied here and compared in SameAs, since the shared box
// helpers do not know it.
TGraphItem* TGraphRoundRect::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphRoundRect(owner);
  CopyBoxTo(*copy);
  copy->CornerWidth = CornerWidth;
  copy->CornerHeight = CornerHeight;
  return copy;
}

bool TGraphRoundRect::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkRoundRect) return false;
  auto* o = static_cast<TGraphRoundRect*>(other);
  return SameBox(*o) && CornerWidth == o->CornerWidth && CornerHeight == o->CornerHeight;
}

void TGraphRoundRect::DrawShape(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  if (DrawnAsPolygon(view)) {
    TGraphBox::DrawShape(canvas, view, drawnRect);
    return;
  }
  int32_t x1, y1, x2, y2;
  UprightBoxCorners(Rect, view, x1, y1, x2, y2);
  const double k = view.Factor();
  // The corner sizes are scaled by the same factor as the box, so the rounding keeps its
  // proportion when zoomed.
  canvas.RoundRect(x1, y1, x2, y2, TruncateToInt32(k * CornerWidth),
                   TruncateToInt32(k * CornerHeight));
  if (drawnRect) drawnRect->Union(TERect(x1, y1, x2 - x1, y2 - y1));
}

bool TGraphBox::GeometryFits() const { return PictureRectFits(Rect); }

// The corner sizes are checked as well because DrawShape multiplies them by the view's factor.
bool TGraphRoundRect::GeometryFits() const {
  return TGraphBox::GeometryFits() && PictureValueFits(CornerWidth) &&
         PictureValueFits(CornerHeight);
}
