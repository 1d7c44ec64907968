/*
 * Breaks a text into lines for a rectangle, places them by the alignment and draws them clipped to
 * it. Draw picks the variable's value or the own text, maps the rectangle to the screen and hands
 * both to Layout, which fills Lines for Draw to write out. The lines are kept with the factor and
 * text they were made for, and changes that make them stale set LayoutFactor to -1. VarsChanged
 * uses the same kept text to tell whether a value differs from the one last laid out.
 */
#include "pictures/graph_text_block.h"

#include <algorithm>

#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/pen_fill_params.h"
#include "foundation/symbol_font_text.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_split.h"
#include "foundation/utf_codec.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/graph_text_font.h"
#include "pictures/picture_geometry_limits.h"

namespace {

// Every CR removed, then every LF written as CR LF.
std::string TextBlockCrLfText(const std::string& text) {
  // Dropping each CR first keeps existing CR LF pairs from getting a second CR: "a\r\nb\nc"
  // becomes "a\r\nb\r\nc". A CR without an LF disappears.
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// LayoutText is left as it was, so VarsChanged can still compare with it after the lines are gone.
void TGraphTextBlock::DropLayout() {
  LayoutFactor = -1.0;
  Lines.clear();
}

bool TGraphTextBlock::SetFontOnCanvas(TCanvas& canvas, double factor) const {
  const int32_t height = ScaledGraphFontHeight(Font, factor);
  if (height >= 0) return false;
  SetGraphFontOnCanvas(canvas, Font, height, 0, false);
  return true;
}

// Works in two passes. The first breaks the text and keeps each line's width in X and its height
// in Y; the second replaces them with the line's position, which for centre and bottom alignment
// depends on the total height.
bool TGraphTextBlock::Layout(TCanvas& canvas, int32_t width, int32_t height,
                             const std::string& text, double factor) {
  // The font goes on the canvas before the kept lines are considered, because Draw writes in it
  // even when the lines are reused.
  if (!SetFontOnCanvas(canvas, factor)) {
    LayoutFactor = -1.0;
    return false;
  }
  if (text.empty()) return false;
  if (factor == LayoutFactor && text == LayoutText) return true;
  LayoutFactor = factor;
  LayoutText = text;
  Lines.clear();
  const auto measure = [&canvas](const QString& t) { return canvas.TextExtent(t).width(); };
  int64_t total = 0;
  int32_t widest = 0;
  std::vector<int32_t> widths;
  const char* rest = text.c_str();
  do {
    int lineWidth = 0;
    const char* next = rest;
    const std::string line = FitTextLine(rest, measure, width, &lineWidth, &next);
    TGraphTextBlockLine placed;
    placed.Text = Utf8ToUStr(line);
    int32_t lineHeight = canvas.TextExtent(placed.Text).height();
    // An empty line takes the height of the line before it, which Y still holds in this pass, so
    // blank lines keep the spacing of the text. An empty first line has nothing to copy and keeps
    // its measured height.
    if (line.empty() && !Lines.empty()) lineHeight = Lines.back().Y;
    placed.X = lineWidth;
    placed.Y = lineHeight;
    total += lineHeight;
    if (lineWidth > widest) widest = lineWidth;
    Lines.push_back(placed);
    if (next <= rest) break;  // no progress: nothing more can be taken
    rest = next;
  } while (*rest != '\0');
  if (widest == 0 || total == 0) return false;
  // The two nibbles are read apart: 0x23 is vertically centred and aligned right. Values other
  // than the named ones fall through to bottom or right.
  const int32_t vertical = Align & 0xF0;
  const int32_t horizontal = Align & 0x0F;
  // A rectangle read from outside may be extreme: the places are reckoned
  // wide and kept within pixel range.
  const auto clamped = [](int64_t v) {
    // The limit is just under 2^30, so Draw can add a rectangle corner of similar size without
    // overflowing 32 bits.
    return int32_t(std::clamp<int64_t>(v, -0x3FFFFFFF, 0x3FFFFFFF));
  };
  // For a height of 50 and two lines of 15, the first line is at 0 for top, 10 for centre and 20
  // for bottom. A text taller than the rectangle gets a negative start when centred or at the
  // bottom, and the clipping cuts what sticks out.
  int64_t y = vertical == tbAlignTop       ? 0
              : vertical == tbAlignVCenter ? (int64_t(height) - total) / 2
                                           : int64_t(height) - total;
  for (TGraphTextBlockLine& line : Lines) {
    const int64_t lineWidth = line.X;
    const int32_t lineHeight = line.Y;
    // X still holds the line's width here: 40 in a rectangle of 100 gives 30 when centred and 60
    // when aligned right.
    line.X = clamped(horizontal == tbAlignLeft      ? 0
                     : horizontal == tbAlignHCenter ? (int64_t(width) - lineWidth) / 2
                                                    : int64_t(width) - lineWidth);
    line.Y = clamped(y);
    y += lineHeight;
  }
  return true;
}

TERect TGraphTextBlock::GetRect(const TGraphView& view) {
  const TPoint p = view.Map(Rect.Left, Rect.Top);
  return TERect(p.x, p.y, view.Length(Rect.Width), view.Length(Rect.Height));
}

void TGraphTextBlock::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  const TERect r = GetRect(view);
  // The -1 must match the one in VarsChanged, as the two value texts are compared with each other.
  const std::string text = view.TextValues() && Var.Bound ? Var.ValueText(GraphItemBlock(*this), -1)
                                                     : UStrToUtf8(Text);
  // The whole rectangle is reported as drawn, even when the layout then finds nothing to draw.
  if (drawnRect) drawnRect->Union(r);
  if (!Layout(canvas, r.Width, r.Height, text, view.Factor())) return;
  canvas.SetClearBrush();
  const QRect clip(r.Left, r.Top, r.Width, r.Height);
  // The places are relative to the rectangle's corner, so moving the block needs no new layout.
  for (const TGraphTextBlockLine& line : Lines)
    canvas.TextRect(clip, r.Left + line.X, r.Top + line.Y, line.Text);
}

void TGraphTextBlock::DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t) {
  DrawRectMark(canvas, view);
}

void TGraphTextBlock::DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) {
  canvas.SetPen(0, 0, 1);
  canvas.SetClearBrush();
  TGraphView plain = view;
  plain.UseVars = false;
  const TERect r = GetRect(plain);
  canvas.Rectangle(r.Left, r.Top, r.Right() + 1, r.Bottom() + 1);
}

void TGraphTextBlock::SetBounds(const TERect& rect, TGraphItem*, const TGraphView&) {
  Rect = rect;
  // The lines were broken to the old width, and the reuse test looks at factor and text only, so a
  // new size has to void them here.
  LayoutFactor = -1.0;
}

QString TGraphTextBlock::GetStatusText() {
  return FormatStatusText(GraphItemText(gitTextBlockFullStatusText), Font.Name);
}

// A side of 2 is the smallest that IsValid accepts. The corner stays where it was.
void TGraphTextBlock::MakeValid() {
  NormalizeParams();
  Rect.Width = 2;
  Rect.Height = 2;
}

// Mirrors the rectangle about x = 0: Left = 10 and Width = 30 give Left = -40. Left and right
// alignment are exchanged without touching the vertical nibble, so 0x21 becomes 0x23, and centring
// stays. The kept lines already contain the old alignment and must go.
void TGraphTextBlock::FlipHorizontal(TCanvas*) {
  Rect.Left = -(Rect.Left + Rect.Width);
  const int32_t h = Align & 0x0F;
  if (h == tbAlignLeft || h == tbAlignRight)
    Align = (Align & ~0x0F) | (h == tbAlignLeft ? tbAlignRight : tbAlignLeft);
  DropLayout();
}

// The same for the high nibble: 0x13 becomes 0x33, top to bottom, still aligned right.
void TGraphTextBlock::FlipVertical(TCanvas*) {
  Rect.Top = -(Rect.Top + Rect.Height);
  const int32_t v = Align & 0xF0;
  if (v == tbAlignTop || v == tbAlignBottom)
    Align = (Align & ~0xF0) | (v == tbAlignTop ? tbAlignBottom : tbAlignTop);
  DropLayout();
}

// Only the variable's name is copied, not its binding, and the copy makes its own layout when
// first drawn.
TGraphItem* TGraphTextBlock::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphTextBlock(owner);
  copy->Rect = Rect;
  copy->ObjectId = ObjectId;
  copy->Align = Align;
  copy->Text = Text;
  copy->Font = Font;
  copy->Var.Name = Var.Name;
  copy->TranslId = TranslId;
  copy->Translate = Translate;
  return copy;
}

bool TGraphTextBlock::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkTextBlock) return false;
  auto* o = static_cast<TGraphTextBlock*>(other);
  return Rect.Equals(o->Rect) && ObjectId == o->ObjectId && Font.Equals(o->Font) &&
         Align == o->Align && Text == o->Text && TranslId == o->TranslId &&
         Translate == o->Translate && Var.SameAs(o->Var);
}

bool TGraphTextBlock::VarsChanged() {
  return Var.Bound && Var.ValueText(GraphItemBlock(*this), -1) != LayoutText;
}

void TGraphTextBlock::CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                                   TBlockTranslation* record, bool& changed) {
  std::string translation;
  if (!TranslateGraphItemText(*this, TranslId, block, table, collect, record, changed, Translate,
                              UStrToUtf8(Text), true, translation) ||
      collect)
    return;
  // Line ends are brought to the CR LF form of Text before the comparison, so a translation that
  // differs only in them is no change.
  const QString text = Utf8ToUStr(TextBlockCrLfText(translation));
  if (text == Text) return;
  BeginGraphTextChange(block, record);
  Text = text;
  changed = true;
  DropLayout();
}

bool TGraphTextBlock::GeometryFits() const { return PictureRectFits(Rect); }
