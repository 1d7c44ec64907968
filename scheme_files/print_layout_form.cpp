// The print layout read: the "print" section of a subsystem's text and its
// binary record.

#include "scheme_files/print_layout_form.h"

#include <cmath>
#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/font_params.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "scheme/macro_block.h"
#include "scheme/print_layout.h"

namespace {

// The overlap lines' pen width is taken as a whole number of printer
// pixels where it is edited and drawn.
constexpr double kLargestPrintLineWidth = 2147483647.0;

// NaN fails every comparison, so a position or line width that is not a number is refused without
// a test of its own; the scale has no bounds and therefore needs isfinite. A negative scale
// passes, as it must: the text reader itself starts from -1.
bool PrintLayoutRealsInRange(double posX, double posY, double scale, double lineWidth) {
  constexpr double kLargestPosition = 2147483647.0;
  auto position = [](double v) { return v >= -kLargestPosition && v <= kLargestPosition; };
  return position(posX) && position(posY) && std::isfinite(scale) && lineWidth >= 0.0 &&
         lineWidth <= kLargestPrintLineWidth;
}

}  // namespace

// Integers, strings and fonts go straight into the layout as they are read, so a record that
// breaks off leaves it partly overwritten; the four reals alone wait in locals. The record holds
// no field names: the order of the reads is the format, and the chain stops at the first read that
// fails.
bool ReadPrintLayoutBin(TPrintLayout& layout, TBaseIO* s) {
  // The margins come as left, right, top, bottom here, while the text form's spacing gives left,
  // top, right, bottom.
  for (int32_t* v : {&layout.LeftMargin, &layout.RightMargin, &layout.TopMargin, &layout.BottomMargin, &layout.OverlapH, &layout.OverlapV})
    if (!IOReadInt(s, *v)) return false;
  double posX = 0, posY = 0, scale = 0, lineWidth = 0;
  const bool read =
      IOReadDouble(s, posX) && IOReadDouble(s, posY) && IOReadDouble(s, scale) &&
      IOReadInt(s, layout.Flags) && IOReadUtf8(s, layout.LabelText) && IOReadInt(s, layout.LabelAlign) &&
      layout.LabelFont.Load(s) && IOReadUtf8(s, layout.PageNumBefore) && IOReadUtf8(s, layout.PageNumAfter) &&
      IOReadInt(s, layout.PageNumAlign) && layout.PageNumFont.Load(s) && IOReadInt(s, layout.FirstPageNum) &&
      IOReadByte(s, layout.LineStyle) && IOReadDouble(s, lineWidth) && IOReadDWord(s, layout.LineColor) &&
      layout.LinksFont.Load(s) && layout.PrintZone.Load(s);
  // The reals are bounded as the text form bounds them: the position and the
  // pen width are used as whole numbers where they are drawn and edited. A
  // refused layout keeps the reals it had, since what was read of a damaged
  // scheme is still shown and saved.
  if (!read || !PrintLayoutRealsInRange(posX, posY, scale, lineWidth)) return false;
  // The four reals are taken together, after the range check, so the layout never holds a mix of
  // old and new ones.
  layout.PosX = posX;
  layout.PosY = posY;
  layout.Scale = scale;
  layout.LineWidth = lineWidth;
  return true;
}

// The first word of a line picks a branch, which then reads the rest of that line. A bad line is
// reported and reading goes on, so true means that "end" was reached, not that every line was
// good.
bool ReadPrintLayoutText(TPrintLayout& layout, TTextFileStack& reader, TMacroBlock* owner) {
  // The flags start with portrait alone, so page numbers, links and the print zone are on only
  // when the section says so. Fonts, alignments, the first page number and the line's width and
  // colour are not reset: a section that leaves them out keeps what the layout held.
  layout.Flags = plPortrait;
  layout.LeftMargin = layout.RightMargin = layout.TopMargin = layout.BottomMargin = 0;
  layout.OverlapH = layout.OverlapV = 5;
  layout.Scale = -1;
  layout.PosX = layout.PosY = 0;
  layout.LineStyle = kPrintNoLine;
  layout.LabelText.clear();
  layout.PageNumBefore.clear();
  layout.PageNumAfter.clear();
  layout.PrintZone.SetEmpty();
  const std::string prefix = (owner ? owner->GetFullNameOrRoot() : std::string()) + ", <print>";

  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) return true;
    bool bad = false;
    // The lambdas share the cursor `c`, so each read starts where the one before it stopped. A
    // failed number only marks the line; the reads after it still run.
    auto readInt = [&](int32_t& value) {
      if (!reader.ReadInt(c, &value)) bad = true;
    };
    // Font keywords and alignment words of the label and page-number
    // lines; false for a word neither knows.
    auto readFontOrAlign = [&](std::string& wordText, TFontParams& font, int32_t& align) {
      bool recognised = false;
      TPrintLayout::ReadAlignWord(wordText, &recognised, &align);
      if (recognised) return true;
      bool wasFont = false;
      // Alignment words were tried first, so only the remaining words get here. A font keyword
      // with a bad value counts as known, since the line is already marked.
      if (!ReadFontKeyword(reader, c, wordText, &wasFont, &font)) {
        bad = true;
        return true;
      }
      return wasFont;
    };
    // Walks the rest of the line; `apply` answers whether it knew the word.
    auto eachWord = [&](auto&& apply) {
      // An empty word ends the line. An unknown word marks the line bad but does not stop the
      // walk, so good words after it still take effect.
      for (;;) {
        std::string original(reader.ReadValueView(c));
        if (original.empty()) break;
        const TLowerWord w(original);
        if (!apply(w, original)) bad = true;
      }
    };

    if (word == Kw_page) {
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_portrait) layout.Flags |= plPortrait;
        else if (w == Kw_landscape) layout.Flags &= ~plPortrait;
        else if (w == Kw_spacing) {
          // Spacing followed by 10 20 30 40 gives left 10, top 20, right 30 and bottom 40.
          readInt(layout.LeftMargin);
          readInt(layout.TopMargin);
          readInt(layout.RightMargin);
          readInt(layout.BottomMargin);
        } else return false;
        return true;
      });
    } else if (word == Kw_field) {
      eachWord([&](const TLowerWord& w, std::string&) {
        // A real that is not finite would not read back from what is written.
        if (w == Kw_scale) {
          if (!reader.ReadFiniteDouble(c, &layout.Scale)) bad = true;
        } else if (w == Kw_pos) {
          // The position is whole numbers in the text, although the layout and the binary record
          // keep it as doubles.
          int32_t x = 0;
          int32_t y = 0;
          readInt(x);
          readInt(y);
          layout.PosX = x;
          layout.PosY = y;
        } else return false;
        return true;
      });
    } else if (word == Kw_zone) {
      readInt(layout.OverlapH);
      readInt(layout.OverlapV);
    } else if (word == Kw_label) {
      eachWord([&](const TLowerWord& w, std::string& original) {
        if (w == Kw_text) layout.LabelText = UnescapeTextValue(reader.ReadValue(c));
        else if (w == Kw_combine) layout.Flags |= plCombineBands;
        else return readFontOrAlign(original, layout.LabelFont, layout.LabelAlign);
        return true;
      });
    } else if (word == Kw_pgnum) {
      // The line's presence turns page numbers on, even when no word follows.
      layout.Flags |= plPageNumber;
      eachWord([&](const TLowerWord& w, std::string& original) {
        if (w == Kw_from) readInt(layout.FirstPageNum);
        else if (w == Kw_before) layout.PageNumBefore = UnescapeTextValue(reader.ReadValue(c));
        else if (w == Kw_after) layout.PageNumAfter = UnescapeTextValue(reader.ReadValue(c));
        else if (w == Kw_combine) layout.Flags |= plCombineBands;
        else return readFontOrAlign(original, layout.PageNumFont, layout.PageNumAlign);
        return true;
      });
    } else if (word == Kw_line) {
      eachWord([&](const TLowerWord& w, std::string&) {
        // The style starts as kPrintNoLine, so a line that gives only a width or a colour still
        // draws nothing new: one of these five words has to choose the style.
        if (w == Kw_dash) layout.LineStyle = 1;
        else if (w == Kw_dot) layout.LineStyle = 2;
        else if (w == Kw_dashdot) layout.LineStyle = 3;
        else if (w == Kw_dashdotdot) layout.LineStyle = 4;
        else if (w == Kw_solid) layout.LineStyle = 0;
        else if (w == Kw_width) {
          // The same bounds as in the binary check, so a width accepted from one form is accepted
          // from the other.
          if (!reader.ReadDoubleIn(c, &layout.LineWidth, 0.0, kLargestPrintLineWidth)) bad = true;
        } else if (w == Kw_color) {
          if (!reader.ReadColor(c, &layout.LineColor)) bad = true;
        } else return false;
        return true;
      });
    } else if (word == Kw_links) {
      layout.Flags |= plPageLinks;
      eachWord([&](const TLowerWord&, std::string& original) {
        bool wasFont = false;
        if (!ReadFontKeyword(reader, c, original, &wasFont, &layout.LinksFont)) bad = true;
        return wasFont;
      });
    } else if (word == Kw_rect) {
      // The owner's show flag is cleared first and set again only by the show word, so with
      // several such lines the last one decides. The layout's own print zone flag changes only on
      // an explicit on or off.
      if (owner) owner->EditorFlags &= ~uint32_t(efShowPrintZone);
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_from) {
          readInt(layout.PrintZone.Left);
          readInt(layout.PrintZone.Top);
        } else if (w == Kw_size) {
          readInt(layout.PrintZone.Width);
          readInt(layout.PrintZone.Height);
        } else if (w == Kw_on) layout.Flags |= plUsePrintZone;
        else if (w == Kw_off) layout.Flags &= ~plUsePrintZone;
        else if (w == Kw_show) {
          if (owner) owner->EditorFlags |= efShowPrintZone;
        } else return false;
        return true;
      });
    } else if (word == Kw_options) {
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_match) layout.Flags |= plGlueMarks;
        else if (w == Kw_fill) layout.Flags |= plFillBackground;
        else if (w == Kw_wallpaper) layout.Flags |= plWallpaper;
        else if (w == Kw_combine) layout.Flags |= plCombineBands;
        else return false;
        return true;
      });
    } else {
      bad = true;
    }
    // Reported once per line, however many words were bad; values taken from the line stay in the
    // layout.
    if (bad) reader.SyntaxError(prefix.c_str());
  }
  // The lines ran out before "end"; what was read up to there stays in the layout.
  return false;
}
