/*
 * Shows one line of text, either the item's own or a bound variable's value, and keeps its place
 * and size in picture units. Measuring is done at scale 1 on a shared canvas; GetTextRect turns
 * that into a rectangle, and the view then maps it to the screen for GetRect, GetCorners and Draw.
 * The optional Connection holds the alignment, the width of the own text and the value last drawn.
 * Draw stores that value and VarsChanged compares against it, so a value counts as shown only once
 * it has been drawn.
 */
#include "pictures/graph_text.h"

#include <vector>

#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/symbol_font_text.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/graph_text_font.h"
#include "pictures/picture_geometry_limits.h"

namespace {

// The text measured in the font at scale 1, not turned; (0, 0) when the
// font is too small to draw.
QSize MeasuredGraphText(const TGraphTxt& item, const QString& text) {
  // The canvas is shared by everything that measures, so the font has to be put on it before each
  // measurement.
  TCanvas& canvas = GraphMeasureCanvas();
  if (!item.SetFontOnCanvas(canvas, 0, 1)) return QSize(0, 0);
  return canvas.TextExtent(text);
}

}  // namespace

TGraphTxt::~TGraphTxt() = default;

void TGraphTxt::EnsureConnection() {
  if (!Connection) Connection = std::make_unique<TGraphTxtConnection>();
}

// Drawable heights are negative here. A small font times a small factor truncates to 0, and that
// is reported as a failure, so callers skip the drawing or measure nothing.
bool TGraphTxt::SetFontOnCanvas(TCanvas& canvas, double angle, double factor) const {
  const int32_t height = ScaledGraphFontHeight(Font, factor);
  if (height >= 0) return false;
  SetGraphFontOnCanvas(canvas, Font, height, TextEscapementOfAngle(angle), true);
  return true;
}

std::string TGraphTxt::GetShownText(bool useVars, bool remember) {
  if (!useVars || !Connection || !Connection->Var.Bound) return UStrToUtf8(Text);
  std::string value = Connection->Var.ValueText(GraphItemBlock(*this), Connection->Decimals);
  // Only Draw asks to remember. GetTextRect passes false, because measuring a new value must not
  // make VarsChanged believe it is already on the screen.
  if (remember) {
    Connection->LastValue = value;
    Connection->ValueShown = true;
  }
  return value;
}

TERect TGraphTxt::GetTextRect(bool useVars) {
  int32_t w = 0, h = 0;
  TCanvas& canvas = GraphMeasureCanvas();
  if (SetFontOnCanvas(canvas, 0, 1)) {
    const QSize size = canvas.TextExtent(Utf8ToUStr(GetShownText(useVars, false)));
    w = size.width();
    h = size.height();
    // The template width is measured once, while the unscaled font is on the canvas, and kept
    // until something sets it back to 0.
    if (Connection && Connection->RefWidth == 0)
      Connection->RefWidth = canvas.TextExtent(Text).width();
  }
  int32_t left = X;
  // The value is placed inside the width of the own text. With X = 10, a template 50 wide and a
  // value 30 wide, right alignment starts at 30 and centring at 20. A value wider than the
  // template gives a negative shift and starts left of X: 70 wide and aligned right, it starts at
  // -10.
  if (Connection && Connection->Var.Bound) {
    if (Connection->Align == 1)
      left = X + (Connection->RefWidth - w);
    else if (Connection->Align == 2)
      left = X + (Connection->RefWidth - w) / 2;
  }
  return TERect(left, Y, w, h);
}

// The corners run round the rectangle, so DrawOutline can pass them on as a polygon. Each is
// mapped by itself because a turned view does not keep the sides upright.
void TGraphTxt::GetCorners(const TGraphView& view, TPoint corners[4]) {
  const TERect r = GetTextRect(view.TextValues());
  corners[0] = view.Map(r.Left, r.Top);
  corners[1] = view.Map(r.Right(), r.Top);
  corners[2] = view.Map(r.Right(), r.Bottom());
  corners[3] = view.Map(r.Left, r.Bottom());
}

TERect TGraphTxt::GetRect(const TGraphView& view) {
  if (view.Angle != 0) {
    TPoint corners[4];
    GetCorners(view, corners);
    // The box starts at the first corner with no size. Starting from an empty rectangle at (0, 0)
    // would draw the origin into the result.
    TERect r(corners[0].x, corners[0].y, 0, 0);
    for (int i = 1; i < 4; ++i) r.IncludePoint(corners[i]);
    return r;
  }
  const TERect r = GetTextRect(view.TextValues());
  const TPoint p = view.Map(r.Left, r.Top);
  return TERect(p.x, p.y, view.Length(r.Width), view.Length(r.Height));
}

void TGraphTxt::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  TPoint anchor{X, Y};
  // A left-aligned text starts at (X, Y) whatever its width, so only the other alignments need the
  // measurement.
  if (view.TextValues() && Connection && Connection->Align != 0) {
    const TERect r = GetTextRect(true);
    anchor = TPoint{r.Left, r.Top};
  }
  const TPoint at = view.Map(anchor);
  // With a font too small to draw, the method leaves before the value is remembered and before
  // drawnRect grows.
  if (!SetFontOnCanvas(canvas, view.Angle, view.Factor())) return;
  const QString shown = Utf8ToUStr(GetShownText(view.TextValues(), true));
  canvas.SetClearBrush();
  canvas.TextOut(at.x, at.y, shown);
  if (!drawnRect) return;
  if (view.Angle == 0) {
    // The unturned extent is measured in the font as drawn, rather than scaled up from the size at
    // scale 1.
    const QSize size = canvas.TextExtent(shown);
    drawnRect->UnionXYWH(at.x, at.y, size.width(), size.height());
  } else {
    TPoint corners[4];
    GetCorners(view, corners);
    for (const TPoint& p : corners) drawnRect->IncludePoint(p);
  }
}

void TGraphTxt::DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) {
  TPoint corners[4];
  GetCorners(view, corners);
  canvas.SetPen(0, 0, 1);
  canvas.SetClearBrush();
  canvas.Polygon(std::vector<TPoint>(corners, corners + 4));
}

void TGraphTxt::SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) {
  X = rect.Left;
  Y = rect.Top;
  auto* ref = dynamic_cast<TGraphTxt*>(reference);
  if (!ref) return;
  const TERect r = ref->GetTextRect(view.TextValues());
  // A reference that measures nothing gives no proportion: the font stays.
  if (r.Width <= 0) return;
  // The proportion comes from the reference's font and width, not from this item's current ones. A
  // reference of height -20 and width 100 stretched to 150 gives -30. The product is formed in
  // double so that it cannot overflow, and a result truncated to 0 leaves the font alone.
  const int32_t height = TruncateToInt32(double(ref->Font.Height) * rect.Width / r.Width);
  if (height != 0) Font.Height = height;
}

QString TGraphTxt::GetStatusText() {
  return FormatStatusText(GraphItemText(gitTextLineFullStatusText), Font.Name);
}

// Mirrors the place about x = 0, not the letters: X = 10 and width 30 cover 10 to 40, and the new
// X is -40. The own text is measured even when a value is shown, since it is the template the
// value is aligned in. Left and right alignment change places and centring stays. The test is on
// the variable's name, so this also works while it is unbound.
void TGraphTxt::FlipHorizontal(TCanvas*) {
  X = -(X + MeasuredGraphText(*this, Text).width());
  if (Connection && !Connection->Var.Name.empty()) {
    if (Connection->Align == 0)
      Connection->Align = 1;
    else if (Connection->Align == 1)
      Connection->Align = 0;
  }
}

void TGraphTxt::FlipVertical(TCanvas*) { Y = -(Y + MeasuredGraphText(*this, Text).height()); }

// Of the connection only the name, alignment and decimals are copied. The copy starts unbound,
// unmeasured and with no value shown, so it needs its own BindVariables call.
TGraphItem* TGraphTxt::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphTxt(owner);
  copy->X = X;
  copy->Y = Y;
  copy->Font = Font;
  copy->Text = Text;
  copy->ObjectId = ObjectId;
  copy->TranslId = TranslId;
  copy->Translate = Translate;
  if (Connection) {
    copy->EnsureConnection();
    copy->Connection->Var.Name = Connection->Var.Name;
    copy->Connection->Align = Connection->Align;
    copy->Connection->Decimals = Connection->Decimals;
  }
  return copy;
}

// Both items must have a connection or both lack one; this is settled first, so the last
// comparison can use the other's connection. The measured width and the last value are left out,
// being results of drawing.
bool TGraphTxt::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkText) return false;
  auto* o = static_cast<TGraphTxt*>(other);
  if (!Font.Equals(o->Font) || X != o->X || Y != o->Y || Text != o->Text ||
      ObjectId != o->ObjectId || TranslId != o->TranslId || Translate != o->Translate ||
      bool(Connection) != bool(o->Connection))
    return false;
  return !Connection || (Connection->Var.SameAs(o->Connection->Var) &&
                         Connection->Align == o->Connection->Align &&
                         Connection->Decimals == o->Connection->Decimals);
}

void TGraphTxt::BindVariables(TBlock* block) {
  if (Connection) Connection->Var.Bind(block);
}

void TGraphTxt::UnbindVariables() {
  if (Connection) Connection->Var.Unbind();
}

bool TGraphTxt::VarsChanged() {
  if (!Connection) return false;
  if (!Connection->ValueShown) return true;
  if (!Connection->Var.Bound) return false;
  // Formatted texts are compared, so a change in the variable that leaves its text the same is not
  // reported.
  return Connection->Var.ValueText(GraphItemBlock(*this), Connection->Decimals) != Connection->LastValue;
}

void TGraphTxt::CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                             TBlockTranslation* record, bool& changed) {
  std::string translation;
  // While collecting, the call may give the item an id, but the text itself is never replaced.
  if (!TranslateGraphItemText(*this, TranslId, block, table, collect, record, changed, Translate,
                              UStrToUtf8(Text), false, translation) ||
      collect)
    return;
  const QString text = Utf8ToUStr(translation);
  if (text == Text) return;
  // The undo record is begun while the old text is still in place, and only when the text really
  // differs.
  BeginGraphTextChange(block, record);
  Text = text;
  changed = true;
}

bool TGraphTxt::GeometryFits() const { return PicturePointFits(TPoint{X, Y}); }
