/*
 * Keeps a rectangle and an object id, and turns the rectangle into screen coordinates through
 * GetRect, which Draw and DrawOutline share. Clone and SameAs handle the same two values, so a new
 * field has to be added to both.
 */
#include "pictures/graph_mouse_rect.h"

#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/pen_fill_params.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/picture_geometry_limits.h"

void TGraphMouseRect::Draw(TCanvas&, const TGraphView& view, TERect* drawnRect) {
  // Reports the zone's area to the caller although no pixel changes.
  if (drawnRect) drawnRect->Union(GetRect(view));
}

void TGraphMouseRect::DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t) {
  DrawRectMark(canvas, view);
}

void TGraphMouseRect::DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) {
  canvas.SetPen(0, 0, 1);
  canvas.SetClearBrush();
  const TERect r = GetRect(view);
  // Rectangle leaves out its right and bottom edges, as in GDI, so the added 1 brings the frame
  // onto Right() and Bottom().
  canvas.Rectangle(r.Left, r.Top, r.Right() + 1, r.Bottom() + 1);
}

TERect TGraphMouseRect::GetRect(const TGraphView& view) {
  const TPoint p = view.Map(Rect.Left, Rect.Top);
  return TERect(p.x, p.y, view.Length(Rect.Width), view.Length(Rect.Height));
}

QString TGraphMouseRect::GetStatusText() {
  QString text = GraphItemText(gitMouseZoneFullStatusText);
  text.replace(QStringLiteral("%d"), QString::number(int32_t(ObjectId)));
  return text;
}

void TGraphMouseRect::MakeValid() {
  NormalizeParams();
  // 2 by 2 is the smallest size that IsValid accepts, since it wants both sides above 1.
  Rect.Width = 2;
  Rect.Height = 2;
}

TGraphItem* TGraphMouseRect::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphMouseRect(owner);
  copy->Rect = Rect;
  copy->ObjectId = ObjectId;
  return copy;
}

bool TGraphMouseRect::SameAs(TGraphItem* other) {
  // The kind is checked first because the static_cast relies on it.
  return other && other->GetKind() == gkMouseZone &&
         static_cast<TGraphMouseRect*>(other)->Rect.Equals(Rect) && other->ObjectId == ObjectId;
}

bool TGraphMouseRect::GeometryFits() const { return PictureRectFits(Rect); }
