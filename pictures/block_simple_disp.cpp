/*
 * Lays out and paints a block's framed text in pixels. Layout turns the block size, the pooled
 * text and the zoom into line offsets and a pen width, which the drawing methods add to their own
 * corner. It sets the font on the canvas only when it recomputes, so after a cache hit the drawing
 * method must set the font itself. The drag and resize images are drawn by inverting pixels and
 * end with an outline around the text.
 */
#include "pictures/block_simple_disp.h"

#include <algorithm>

#include "foundation/binary_values.h"
#include "foundation/geometry_helpers.h"
#include "foundation/gdi_canvas.h"
#include "foundation/symbol_font_text.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "pictures/graph_item_words.h"
#include "pictures/graph_text_font.h"

namespace {

// The limit is about half the int32 range, so the sum of two clamped values cannot overflow.
int32_t ClampedSimpleDispPixel(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, -0x3FFFFFFF, 0x3FFFFFFF));
}

}  // namespace

// Without trScaleWidth the frame may shrink with the zoom but not grow: thickness 4 gives 2 at
// zoom 0.5 and stays 4 at zoom 2, where the flag would give 8. Thickness 0 gives 1.
int32_t SimpleDispPenWidth(int32_t lineWidth, int32_t flags, double zoom) {
  int32_t width = 0;
  if (lineWidth != 0) {
    const int32_t scaled = TruncateToInt32(lineWidth * zoom);
    width = (flags & trScaleWidth) ? scaled : std::min(scaled, lineWidth);
  }
  return width < 1 ? 1 : width;
}

// Drops the offsets as well as the zoom, since they belong to the old text. PenWidth stays until
// the next Layout sets it.
void TBlockSimpleDispParams::Reset() {
  LinePos.clear();
  LayoutZoom = -1.0;
}

void TBlockSimpleDispParams::SetTextRect(const TSharedTextRectParams& value) {
  Reset();
  TextRect.Assign(value);
}

// The layout is not copied; the copy makes its own when first drawn.
TBlockSimpleDispParams* TBlockSimpleDispParams::Clone() const {
  auto* copy = new TBlockSimpleDispParams;
  copy->Width = Width;
  copy->Height = Height;
  copy->Translate = Translate;
  copy->TextRect.AssignFrom(TextRect);
  return copy;
}

TSharedTextRectParams* TBlockSimpleDispParams::Layout(TCanvas& canvas, double zoom,
                                                      bool& fontApplied, bool& textVisible) {
  fontApplied = textVisible = false;
  TSharedTextRectParams* p = TextRect.Params();
  if (!p) return nullptr;
  // On a hit both flags stay false, even if the text is visible, until the caller sets the font. A
  // text without lines is never a hit.
  if (!LinePos.empty() && p->LinesBuilt() && zoom == LayoutZoom) return p;
  p->BuildLines();
  if (int32_t(LinePos.size()) != p->LineCount()) {
    Reset();
    LinePos.assign(size_t(p->LineCount()), {0, 0});
  }
  LayoutZoom = zoom;
  PenWidth = SimpleDispPenWidth(p->LineWidth, p->Flags, zoom);
  const int32_t half = PenWidth == 1 ? 0 : PenWidth / 2;
  const int32_t height = ScaledGraphFontHeight(p->Font, zoom, true);
  SetGraphFontOnCanvas(canvas, p->Font, height, 0, false);
  textVisible = height != 0;
  fontApplied = true;
  const int32_t mx = half + canvas.TextExtent(QStringLiteral(" ")).width() / 2;
  const int32_t my = half > 1 ? half : 0;
  const int32_t emptyHeight = canvas.TextExtent(QStringLiteral("0")).height();
  const int32_t w = TruncateToInt32(Width * zoom);
  const int32_t h = TruncateToInt32(Height * zoom);
  const int32_t horizontal = p->Flags & trAlignHMask;
  const int32_t vertical = p->Flags & trAlignVMask;
  int32_t sum = 0;
  for (int32_t i = 0; i < int32_t(LinePos.size()); ++i) {
    const QString line = p->Line(i).toString();
    const QSize extent = line.isEmpty() ? QSize(0, emptyHeight) : canvas.TextExtent(line);
    // Sizes read from outside may be extreme: the offsets are reckoned
    // wide and kept within pixel range.
    int64_t x;
    if (horizontal == trAlignLeft)
      x = int64_t(mx) + 1;
    else if (horizontal == trAlignRight)
      x = int64_t(w) - extent.width() - mx - 1;
    else
      x = (int64_t(w) - extent.width()) / 2;
    // For now the second value is the top within the text alone; the vertical shift needs the
    // total height, known only after the loop.
    LinePos[size_t(i)] = {ClampedSimpleDispPixel(x), sum};
    sum = ClampedSimpleDispPixel(int64_t(sum) + extent.height());
  }
  // With h 60, two lines of 15 and my 0, the shift is 0 at the top, 28 at the bottom and 15
  // centred.
  const int64_t offset = vertical == trAlignTop      ? my
                         : vertical == trAlignBottom ? int64_t(h) - sum - my - 2
                                                     : (int64_t(h) - sum) / 2;
  for (auto& pos : LinePos) pos.second = ClampedSimpleDispPixel(pos.second + offset);
  return p;
}

void TBlockSimpleDispParams::Draw(TCanvas& canvas, int32_t x, int32_t y, double zoom,
                                  TERect* drawn) {
  bool fontApplied = false, textVisible = false;
  TSharedTextRectParams* p = Layout(canvas, zoom, fontApplied, textVisible);
  const int32_t w = TruncateToInt32(Width * zoom);
  const int32_t h = TruncateToInt32(Height * zoom);
  if (drawn) *drawn = TERect(x, y, w, h);
  if (!p) return;
  if (!fontApplied) {
    const int32_t height = ScaledGraphFontHeight(p->Font, zoom, true);
    SetGraphFontOnCanvas(canvas, p->Font, height, 0, false);
    textVisible = height != 0;
  }
  canvas.SetCopyMode(cmSrcCopy);
  canvas.SetPenMode(pmCopy);
  const bool frame = !(p->Flags & trNoBorder);
  const bool fill = !(p->Flags & trNoFill);
  int32_t x1 = x, y1 = y, x2 = x + w, y2 = y + h;
  if (frame || fill) {
    if (fill)
      canvas.SetBrush(uint32_t(p->FillColor));
    else
      canvas.SetClearBrush();
    if (frame) {
      canvas.SetPen(uint32_t(p->LineColor), 0, PenWidth);
      canvas.Rectangle(x1, y1, x2, y2);
      // Narrows the text clip by one pixel on each side, whatever the pen width.
      ++x1, ++y1, --x2, --y2;
    } else {
      canvas.FillRect(x1, y1, x2, y2);
    }
  }
  // The pooled value is shared, so its line count is checked against the offsets before both are
  // indexed together.
  if (!textVisible || LinePos.empty() || int32_t(LinePos.size()) != p->LineCount()) return;
  canvas.SetClearBrush();
  const QRect clip(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
  for (int32_t i = 0; i < int32_t(LinePos.size()); ++i)
    canvas.TextRect(clip, x + LinePos[size_t(i)].first, y + LinePos[size_t(i)].second,
                    p->Line(i).toString());
}

// The rectangle runs from the leftmost line start to the rightmost line end, and from the top of
// the first line to the bottom of the last, cut off inside the block.
void TBlockSimpleDispParams::DrawTextOutline(TCanvas& canvas, int32_t x, int32_t y,
                                             double zoom) {
  bool fontApplied = false, textVisible = false;
  TSharedTextRectParams* p = Layout(canvas, zoom, fontApplied, textVisible);
  if (!p || LinePos.empty() || int32_t(LinePos.size()) != p->LineCount()) return;
  if (!fontApplied) {
    const int32_t height = ScaledGraphFontHeight(p->Font, zoom, true);
    SetGraphFontOnCanvas(canvas, p->Font, height, 0, false);
    textVisible = height != 0;
  }
  if (!textVisible) return;
  const int32_t w = TruncateToInt32(Width * zoom);
  const int32_t h = TruncateToInt32(Height * zoom);
  const int32_t last = int32_t(LinePos.size()) - 1;
  int32_t top = y + LinePos.front().second;
  int32_t bottom = y + LinePos.back().second + canvas.TextExtent(p->Line(last).toString()).height();
  int32_t left = x + LinePos.front().first;
  int32_t right = left;
  for (int32_t i = 0; i <= last; ++i) {
    const int32_t lineLeft = x + LinePos[size_t(i)].first;
    left = std::min(left, lineLeft);
    right = std::max(right, lineLeft + canvas.TextExtent(p->Line(i).toString()).width());
  }
  // Text that reaches the left edge gets no outline. Text that reaches the top gets none when
  // centred vertically; otherwise the outline starts one pixel inside.
  if (left <= x) return;
  if (top <= y) {
    if ((p->Flags & trAlignVMask) == trAlignVCenter) return;
    top = y + 1;
  }
  bottom = std::min(bottom, y + h - 1);
  right = std::min(right, x + w - 1);
  const TPenMode mode = canvas.PenMode();
  canvas.SetPenMode(pmNot);
  canvas.SetPen(0, 0, 1);
  canvas.SetClearBrush();
  canvas.Rectangle(left, top, right, bottom);
  canvas.SetPenMode(mode);
}

void TBlockSimpleDispParams::DrawInverted(TCanvas& canvas, int32_t x, int32_t y, double zoom) {
  bool fontApplied = false, textVisible = false;
  Layout(canvas, zoom, fontApplied, textVisible);
  const TPenMode mode = canvas.PenMode();
  canvas.SetPenMode(pmNot);
  canvas.SetBrush(0);
  canvas.FillRect(x, y, x + TruncateToInt32(Width * zoom), y + TruncateToInt32(Height * zoom));
  canvas.SetPenMode(mode);
  // Inverts the outline's pixels once more, so that it shows against the inverted area.
  DrawTextOutline(canvas, x, y, zoom);
}

// Changes the block's own Width and Height, not only the image; the position in `rect` serves just
// for drawing.
void TBlockSimpleDispParams::DrawResizeOutline(TCanvas& canvas, const TERect& rect, int32_t dx,
                                               int32_t dy, double zoom) {
  const int32_t a = TruncateToInt32(rect.Left * zoom + dx);
  const int32_t b = TruncateToInt32(rect.Top * zoom + dy);
  Width = rect.Width;
  Height = rect.Height;
  // Layout compares the zoom, not the size, so without this the old offsets would be used again.
  LayoutZoom = -1.0;
  bool fontApplied = false, textVisible = false;
  Layout(canvas, zoom, fontApplied, textVisible);
  const TPenMode mode = canvas.PenMode();
  canvas.SetPenMode(pmNot);
  canvas.SetPen(0, 0, 1);
  canvas.SetClearBrush();
  canvas.Rectangle(a, b, TruncateToInt32(a + Width * zoom), TruncateToInt32(b + Height * zoom));
  canvas.SetPenMode(mode);
  DrawTextOutline(canvas, a, b, zoom);
}

// Two appearances without a pooled value count as different.
bool TBlockSimpleDispParams::SameAs(const TBlockSimpleDispParams* other) const {
  if (!other || TextRect.IsEmpty() || other->TextRect.IsEmpty()) return false;
  if (Width != other->Width || Height != other->Height || Translate != other->Translate)
    return false;
  return TextRect.Params()->Equals(*other->TextRect.Params());
}

