/*
 * Paints the relief frame and keeps its settings consistent. Draw scales the rectangle to pixels,
 * then chooses between a one pixel frame made of lines and two polygon bands with slanted ends.
 * Raised only decides which colour goes to which side, so the menu command turns the relief round
 * by changing that flag alone.
 */
#include "pictures/graph_bevel.h"

#include <QAction>
#include <QFont>

#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/picture_geometry_limits.h"

void TGraphBevel::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  const double k = view.Factor();
  const int32_t d = Pen.ScaledWidthXY(view.Scale, view.Zoom);
  int32_t l = TruncateToInt32(k * Rect.Left + view.Origin.x);
  int32_t t = TruncateToInt32(k * Rect.Top + view.Origin.y);
  int32_t r = TruncateToInt32(k * Rect.Right() + view.Origin.x + 1);
  int32_t b = TruncateToInt32(k * Rect.Bottom() + view.Origin.y + 1);
  const uint32_t shadow = Raised ? Pen.Color : LightColor;
  const uint32_t highlight = Raised ? LightColor : Pen.Color;
  canvas.SetPenMode(pmCopy);
  if (Fill.NoFill == 1)
    canvas.SetClearBrush();
  else
    canvas.SetBrush(Fill.Color);
  if (drawnRect)
    drawnRect->Union(TERect(l, t, SaturatingAdd(r, -int64_t{l}), SaturatingAdd(b, -int64_t{t})));
  if (d <= 1) {
    // The whole frame is drawn in one colour first, then the left and top sides are drawn over it
    // in the other.
    canvas.SetPen(shadow, Pen.Style, 1);
    canvas.Rectangle(l, t, r, b);
    canvas.SetPen(highlight, Pen.Style, 1);
    canvas.MoveTo(l, TruncateToInt32(k * Rect.Bottom() + view.Origin.y));
    canvas.LineTo(l, t);
    canvas.LineTo(r, t);
    return;
  }
  canvas.SetPen(0, 5, 1);
  canvas.Rectangle(l, t, r, b);
  // Centres the bands on the edge: l 10 and r 50 with d 4 give a left band from 8 to 12 and a
  // right band from 48 to 52. The additions saturate, so extreme coordinates cannot wrap.
  const int32_t c = d / 2;
  l = SaturatingAdd(l, -c);
  t = SaturatingAdd(t, -c);
  r = SaturatingAdd(r, -c);
  b = SaturatingAdd(b, -c);
  const int32_t ld = SaturatingAdd(l, d), td = SaturatingAdd(t, d);
  const int32_t rd = SaturatingAdd(r, d), bd = SaturatingAdd(b, d);
  canvas.SetBrush(shadow);
  // The bottom and right band. Its slanted ends, at the bottom left and top right, lie on the same
  // lines as those of the next polygon, so the two bands meet there.
  canvas.Polygon({{l, bd}, {rd, bd}, {rd, t}, {r, td}, {r, b}, {ld, b}});
  canvas.SetBrush(highlight);
  canvas.Polygon({{l, bd}, {l, t}, {rd, t}, {r, td}, {ld, td}, {ld, b}});
}

void TGraphBevel::DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) {
  const double k = view.Factor();
  canvas.SetPen(0, Pen.Style, Pen.ScaledWidthXY(view.Scale, view.Zoom));
  canvas.SetClearBrush();
  canvas.Rectangle(TruncateToInt32(k * Rect.Left + view.Origin.x),
                   TruncateToInt32(k * Rect.Top + view.Origin.y),
                   TruncateToInt32(k * Rect.Right() + view.Origin.x + 1),
                   TruncateToInt32(k * Rect.Bottom() + view.Origin.y + 1));
}

// Scales the width apart from the position and adds no extra pixel, so it can be smaller than what
// Draw covers: at factor 1.5 and origin 0, Left 1 and Width 3 give a width of 4, while Draw spans
// 1 to 7.
TERect TGraphBevel::GetRect(const TGraphView& view) {
  const double k = view.Factor();
  return TERect(TruncateToInt32(k * Rect.Left + view.Origin.x),
                TruncateToInt32(k * Rect.Top + view.Origin.y), TruncateToInt32(k * Rect.Width),
                TruncateToInt32(k * Rect.Height));
}

QString TGraphBevel::GetStatusText() {
  return GraphItemText(Raised ? gitBevelRaisedFullStatusText : gitBevelLoweredFullStatusText);
}

bool TGraphBevel::MenuCommand(QWidget*, int32_t phase, int32_t index, bool, int32_t, int32_t,
                              QAction* item, bool& ownCommand) {
  if (index != 0) return false;
  if (phase == 1) {
    ownCommand = false;
    if (item) {
      // The menu text offers the change, so it names the opposite of the present state.
      item->setText(GraphItemText(Raised ? gitBevelRaisedMenuLower : gitBevelLoweredMenuRaise));
      QFont font = item->font();
      font.setBold(false);
      item->setFont(font);
      item->setEnabled(true);
    }
    return true;
  }
  if (phase == 2) {
    Raised = !Raised;
    return true;
  }
  return false;
}

void TGraphBevel::NormalizeParams() {
  // Must come before the next test: a style changed to 0 here keeps its pen width, while other
  // styles are forced to width 1.
  if (Pen.Style == 5 && Fill.NoFill == 1) Pen.Style = 0;
  if (Pen.Style != 0) {
    Pen.Width = 1;
    Pen.ScaleWidth = false;
  }
}

void TGraphBevel::MakeValid() {
  NormalizeParams();
  // 2 is the smallest size that IsValid accepts; both sides are set, whatever they were.
  Rect.Width = 2;
  Rect.Height = 2;
}

TGraphItem* TGraphBevel::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphBevel(owner);
  copy->Rect = Rect;
  copy->Pen = Pen;
  copy->Fill = Fill;
  copy->Raised = Raised;
  copy->LightColor = LightColor;
  copy->ObjectId = ObjectId;
  return copy;
}

bool TGraphBevel::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkBevel) return false;
  auto* o = static_cast<TGraphBevel*>(other);
  return Rect.Equals(o->Rect) && Fill.Equals(o->Fill) && Pen.Equals(o->Pen) &&
         LightColor == o->LightColor && Raised == o->Raised && ObjectId == o->ObjectId;
}

bool TGraphBevel::GeometryFits() const { return PictureRectFits(Rect); }
