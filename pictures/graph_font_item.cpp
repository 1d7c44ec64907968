/*
 * Writes single font properties straight into the item's Font, converting the name from UTF-8 on
 * the way; the four style setters share SetGraphFontStyleBit and differ only in the style they
 * pass.
 */
#include "pictures/graph_font_item.h"

#include "foundation/utf_codec.h"
#include "pictures/graph_text_font.h"

void TGraphFontItem::SetFontName(const std::string& name) {
  if (!name.empty()) Font.Name = Utf8ToUStr(name);
}

void TGraphFontItem::SetFontSize(int32_t points) {
  if (points != 0) Font.SetSizePoints(points);
}

void TGraphFontItem::SetFontHeight(int32_t height) {
  // A negative height passes, as only 0 is refused.
  if (height != 0) Font.Height = height;
}

void TGraphFontItem::SetFontBold(bool on) { SetGraphFontStyleBit(Font, fsBold, on); }
void TGraphFontItem::SetFontItalic(bool on) { SetGraphFontStyleBit(Font, fsItalic, on); }
void TGraphFontItem::SetFontUnderline(bool on) { SetGraphFontStyleBit(Font, fsUnderline, on); }
void TGraphFontItem::SetFontStrikeOut(bool on) { SetGraphFontStyleBit(Font, fsStrikeOut, on); }
