/*
 * Writes a subsystem's print settings in two forms and copies their style between layouts. SaveBin
 * puts out each field in a fixed order, whatever its value; SaveText writes a keyword section that
 * leaves out lines for settings at their defaults or without effect. Both stop at the first failed
 * write and return false, so a partial section may already be in the stream. AlignText and
 * ReadAlignWord are the two directions of one bit coding, used for the title and the page number
 * alike.
 */
#include "scheme/print_layout.h"

#include <cmath>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/macro_block.h"

namespace {

// The blank goes in front of the word, so a line starts with its bare keyword and never ends in a
// blank.
void AppendPrintLayoutWord(std::string& line, std::string_view word) {
  line += ' ';
  line += word;
}

// Style 0 and unknown values come out as solid. kPrintNoLine would too, which is why SaveText
// tests for it before asking.
const char* PrintLineStyleWord(uint8_t style) {
  switch (style) {
    case 1: return Kw_dash;
    case 2: return Kw_dot;
    case 3: return Kw_dashdot;
    case 4: return Kw_dashdotdot;
    default: return Kw_solid;
  }
}

}  // namespace

// ---------------------------------------------------------------- binary

bool TPrintLayout::SaveBin(TBaseIO* s) const {
  // The order of the writes is the format: nothing in the stream names a field. Margins go left,
  // right, top, bottom here, but left, top, right, bottom in the text form.
  for (int32_t v : {LeftMargin, RightMargin, TopMargin, BottomMargin, OverlapH, OverlapV})
    if (!IOWriteInt(s, v)) return false;
  return IOWriteDouble(s, PosX) && IOWriteDouble(s, PosY) && IOWriteDouble(s, Scale) &&
         IOWriteInt(s, Flags) && IOWriteUtf8(s, LabelText) && IOWriteInt(s, LabelAlign) &&
         LabelFont.Save(s) && IOWriteUtf8(s, PageNumBefore) && IOWriteUtf8(s, PageNumAfter) &&
         IOWriteInt(s, PageNumAlign) && PageNumFont.Save(s) && IOWriteInt(s, FirstPageNum) &&
         IOWriteByte(s, LineStyle) && IOWriteDouble(s, LineWidth) && IOWriteDWord(s, LineColor) &&
         LinksFont.Save(s) && PrintZone.Save(s);
}

// ---------------------------------------------------------------- text

bool TPrintLayout::SaveText(TBaseIO* s, int32_t level, bool showZone) const {
  // A negative level is passed on unchanged: adding to it would turn -1 into 0 and 1 and bring
  // indentation back. At level 2 the keyword stands at 2, begin and end at 3, the settings at 4.
  const int32_t l1 = level < 0 ? level : level + 1;
  const int32_t l2 = level < 0 ? level : level + 2;
  if (!IOWriteIndentedLine(s, Kw_print, level) || !IOWriteIndentedLine(s, Kw_begin, l1))
    return false;
  std::string line;
  // Captures line by reference, so each call writes what line holds at that moment.
  auto put = [&]() { return IOWriteIndentedLine(s, line, l2); };

  line = Kw_page;
  if (!(Flags & plPortrait)) AppendPrintLayoutWord(line, Kw_landscape);
  // One margin above 0 brings out all four, since the numbers are told apart by position alone.
  if (LeftMargin > 0 || TopMargin > 0 || RightMargin > 0 || BottomMargin > 0) {
    AppendPrintLayoutWord(line, Kw_spacing);
    for (int32_t v : {LeftMargin, TopMargin, RightMargin, BottomMargin})
      AppendPrintLayoutWord(line, std::to_string(v));
  }
  // A portrait page without margins has added nothing to the keyword, so no line is written.
  if (line.size() > std::string_view(Kw_page).size() && !put()) return false;

  if (Scale > 0) {
    line = std::string(Kw_field) + ' ' + Kw_scale + ' ' + StoredRealText(Scale);
    // The position counts only beside a scale above 0, so it shares that line; its fractions are
    // cut off, 12.7 being written as 12.
    if (PosX != 0 || PosY != 0)
      AppendPrintLayoutWord(line, TextKeywordIntPair(Kw_pos, static_cast<int32_t>(PosX),
                                                     static_cast<int32_t>(PosY)));
    if (!put()) return false;
  }
  // 5 and 5 are the member defaults and go unwritten; 5 and 8 writes both.
  if (OverlapH != 5 || OverlapV != 5) {
    line = TextKeywordIntPair(Kw_zone, OverlapH, OverlapV);
    if (!put()) return false;
  }
  if (!LabelText.empty()) {
    line = Kw_label;
    AppendPrintLayoutWord(line, TextKeywordString(Kw_text, LabelText));
    AppendPrintLayoutWord(line, LabelFont.ToText(true, true));
    AppendPrintLayoutWord(line, AlignText(LabelAlign));
    if (!put()) return false;
  }
  if (Flags & plPageNumber) {
    line = Kw_pgnum;
    AppendPrintLayoutWord(line, TextKeywordInt(Kw_from, FirstPageNum));
    AppendPrintLayoutWord(line, TextKeywordString(Kw_before, PageNumBefore));
    AppendPrintLayoutWord(line, TextKeywordString(Kw_after, PageNumAfter));
    AppendPrintLayoutWord(line, PageNumFont.ToText(true, true));
    AppendPrintLayoutWord(line, AlignText(PageNumAlign));
    if (Flags & plCombineBands) AppendPrintLayoutWord(line, Kw_combine);
    if (!put()) return false;
  }
  // The pen matters only where pages overlap and a line is drawn.
  if ((OverlapH > 0 || OverlapV > 0) && LineStyle != kPrintNoLine) {
    line = Kw_line;
    AppendPrintLayoutWord(line, PrintLineStyleWord(LineStyle));
    AppendPrintLayoutWord(line, Kw_width);
    AppendPrintLayoutWord(line, LineWidth > 0 ? StoredRealText(LineWidth) : "0");
    AppendPrintLayoutWord(line, TextKeywordUnsigned(Kw_color, LineColor));
    if (!put()) return false;
  }
  if (Flags & plPageLinks) {
    line = Kw_links;
    AppendPrintLayoutWord(line, LinksFont.ToText(true, true));
    if (!put()) return false;
  }
  if (!PrintZone.IsEmpty()) {
    line = Kw_rect;
    AppendPrintLayoutWord(line, PrintZone.ToText());
    // The on word carries plUsePrintZone, show the caller's flag; neither is written for an empty
    // zone.
    if (Flags & plUsePrintZone) AppendPrintLayoutWord(line, Kw_on);
    if (showZone) AppendPrintLayoutWord(line, Kw_show);
    if (!put()) return false;
  }
  if (Flags & (plGlueMarks | plFillBackground | plWallpaper)) {
    line = Kw_options;
    if (Flags & plGlueMarks) AppendPrintLayoutWord(line, Kw_match);
    if (Flags & plFillBackground) AppendPrintLayoutWord(line, Kw_fill);
    if (Flags & plWallpaper) AppendPrintLayoutWord(line, Kw_wallpaper);
    if (!put()) return false;
  }
  return IOWriteIndentedLine(s, Kw_end, l1);
}

// ---------------------------------------------------------------- style

void TPrintLayout::CopyStyleFrom(const TPrintLayout* other) {
  // Title text, scale, position, first page number and print zone stay as they are. Flags are
  // taken whole, so plUsePrintZone comes along although the zone itself does not.
  if (!other) return;
  LeftMargin = other->LeftMargin;
  RightMargin = other->RightMargin;
  TopMargin = other->TopMargin;
  BottomMargin = other->BottomMargin;
  OverlapH = other->OverlapH;
  OverlapV = other->OverlapV;
  Flags = other->Flags;
  LabelAlign = other->LabelAlign;
  PageNumBefore = other->PageNumBefore;
  PageNumAfter = other->PageNumAfter;
  PageNumAlign = other->PageNumAlign;
  LineStyle = other->LineStyle;
  LineWidth = other->LineWidth;
  LineColor = other->LineColor;
  LabelFont = other->LabelFont;
  PageNumFont = other->PageNumFont;
  LinksFont = other->LinksFont;
}

std::string TPrintLayout::AlignText(int32_t align) {
  std::string text = (align & 1) ? Kw_up : Kw_down;
  text += ' ';
  // Bit 0 is masked away first, so 7 gives "up center" and 4 gives "down right".
  switch (align & 6) {
    case 2: text += Kw_left; break;
    case 4: text += Kw_right; break;
    default: text += Kw_center; break;
  }
  return text;
}

// Each word changes only its own bits, so the two words may come in either order: from 7, "left"
// gives 3 and "down" then gives 2. Centre sets both side bits, so "down center" written for 0
// reads back as 6, which means the same.
bool TPrintLayout::ReadAlignWord(std::string_view word, bool* recognised, int32_t* align) {
  const TLowerWord w(word);
  bool known = true;
  if (w == Kw_up) *align |= 1;
  else if (w == Kw_down) *align &= ~1;
  else if (w == Kw_left) *align = (*align & ~6) | 2;
  else if (w == Kw_right) *align = (*align & ~6) | 4;
  else if (w == Kw_center) *align |= 6;
  else known = false;
  // The flag is never cleared here: the caller sets it to false beforehand. It may be null.
  if (known && recognised) *recognised = true;
  return true;
}
