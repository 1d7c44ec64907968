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

// The overlap lines' pen width is taken as a whole number of printer
// pixels where it is edited and drawn.
constexpr double kLargestPrintLineWidth = 2147483647.0;

void AppendPrintLayoutWord(std::string& line, std::string_view word) {
  line += ' ';
  line += word;
}

bool PrintLayoutRealsInRange(double posX, double posY, double scale, double lineWidth) {
  constexpr double kLargestPosition = 2147483647.0;
  auto position = [](double v) { return v >= -kLargestPosition && v <= kLargestPosition; };
  return position(posX) && position(posY) && std::isfinite(scale) && lineWidth >= 0.0 &&
         lineWidth <= kLargestPrintLineWidth;
}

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
  for (int32_t v : {LeftMargin, RightMargin, TopMargin, BottomMargin, OverlapH, OverlapV})
    if (!IOWriteInt(s, v)) return false;
  return IOWriteDouble(s, PosX) && IOWriteDouble(s, PosY) && IOWriteDouble(s, Scale) &&
         IOWriteInt(s, Flags) && IOWriteUtf8(s, LabelText) && IOWriteInt(s, LabelAlign) &&
         LabelFont.Save(s) && IOWriteUtf8(s, PageNumBefore) && IOWriteUtf8(s, PageNumAfter) &&
         IOWriteInt(s, PageNumAlign) && PageNumFont.Save(s) && IOWriteInt(s, FirstPageNum) &&
         IOWriteByte(s, LineStyle) && IOWriteDouble(s, LineWidth) && IOWriteDWord(s, LineColor) &&
         LinksFont.Save(s) && PrintZone.Save(s);
}

bool TPrintLayout::LoadBin(TBaseIO* s) {
  for (int32_t* v : {&LeftMargin, &RightMargin, &TopMargin, &BottomMargin, &OverlapH, &OverlapV})
    if (!IOReadInt(s, *v)) return false;
  double posX = 0, posY = 0, scale = 0, lineWidth = 0;
  const bool read =
      IOReadDouble(s, posX) && IOReadDouble(s, posY) && IOReadDouble(s, scale) &&
      IOReadInt(s, Flags) && IOReadUtf8(s, LabelText) && IOReadInt(s, LabelAlign) &&
      LabelFont.Load(s) && IOReadUtf8(s, PageNumBefore) && IOReadUtf8(s, PageNumAfter) &&
      IOReadInt(s, PageNumAlign) && PageNumFont.Load(s) && IOReadInt(s, FirstPageNum) &&
      IOReadByte(s, LineStyle) && IOReadDouble(s, lineWidth) && IOReadDWord(s, LineColor) &&
      LinksFont.Load(s) && PrintZone.Load(s);
  // The reals are bounded as the text form bounds them: the position and the
  // pen width are used as whole numbers where they are drawn and edited. A
  // refused layout keeps the reals it had, since what was read of a damaged
  // scheme is still shown and saved.
  if (!read || !PrintLayoutRealsInRange(posX, posY, scale, lineWidth)) return false;
  PosX = posX;
  PosY = posY;
  Scale = scale;
  LineWidth = lineWidth;
  return true;
}

// ---------------------------------------------------------------- text

bool TPrintLayout::SaveText(TBaseIO* s, int32_t level, bool showZone) const {
  const int32_t l1 = level < 0 ? level : level + 1;
  const int32_t l2 = level < 0 ? level : level + 2;
  if (!IOWriteIndentedLine(s, Kw_print, level) || !IOWriteIndentedLine(s, Kw_begin, l1))
    return false;
  std::string line;
  auto put = [&]() { return IOWriteIndentedLine(s, line, l2); };

  line = Kw_page;
  if (!(Flags & plPortrait)) AppendPrintLayoutWord(line, Kw_landscape);
  if (LeftMargin > 0 || TopMargin > 0 || RightMargin > 0 || BottomMargin > 0) {
    AppendPrintLayoutWord(line, Kw_spacing);
    for (int32_t v : {LeftMargin, TopMargin, RightMargin, BottomMargin})
      AppendPrintLayoutWord(line, std::to_string(v));
  }
  if (line.size() > std::string_view(Kw_page).size() && !put()) return false;

  if (Scale > 0) {
    line = std::string(Kw_field) + ' ' + Kw_scale + ' ' + StoredRealText(Scale);
    if (PosX != 0 || PosY != 0)
      AppendPrintLayoutWord(line, TextKeywordIntPair(Kw_pos, static_cast<int32_t>(PosX),
                                                     static_cast<int32_t>(PosY)));
    if (!put()) return false;
  }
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

bool TPrintLayout::LoadText(TTextFileStack& reader, TMacroBlock* owner) {
  Flags = plPortrait;
  LeftMargin = RightMargin = TopMargin = BottomMargin = 0;
  OverlapH = OverlapV = 5;
  Scale = -1;
  PosX = PosY = 0;
  LineStyle = kPrintNoLine;
  LabelText.clear();
  PageNumBefore.clear();
  PageNumAfter.clear();
  PrintZone.SetEmpty();
  const std::string prefix = (owner ? owner->GetFullNameOrRoot() : std::string()) + ", <print>";

  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) return true;
    bool bad = false;
    auto readInt = [&](int32_t& value) {
      if (!reader.ReadInt(c, &value)) bad = true;
    };
    // Font keywords and alignment words of the label and page-number
    // lines; false for a word neither knows.
    auto readFontOrAlign = [&](std::string& wordText, TFontParams& font, int32_t& align) {
      bool recognised = false;
      ReadAlignWord(wordText, &recognised, &align);
      if (recognised) return true;
      bool wasFont = false;
      if (!ReadFontKeyword(reader, c, wordText, &wasFont, &font)) {
        bad = true;
        return true;
      }
      return wasFont;
    };
    // Walks the rest of the line; `apply` answers whether it knew the word.
    auto eachWord = [&](auto&& apply) {
      for (;;) {
        std::string original(reader.ReadValueView(c));
        if (original.empty()) break;
        const TLowerWord w(original);
        if (!apply(w, original)) bad = true;
      }
    };

    if (word == Kw_page) {
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_portrait) Flags |= plPortrait;
        else if (w == Kw_landscape) Flags &= ~plPortrait;
        else if (w == Kw_spacing) {
          readInt(LeftMargin);
          readInt(TopMargin);
          readInt(RightMargin);
          readInt(BottomMargin);
        } else return false;
        return true;
      });
    } else if (word == Kw_field) {
      eachWord([&](const TLowerWord& w, std::string&) {
        // A real that is not finite would not read back from what is written.
        if (w == Kw_scale) {
          if (!reader.ReadFiniteDouble(c, &Scale)) bad = true;
        } else if (w == Kw_pos) {
          int32_t x = 0;
          int32_t y = 0;
          readInt(x);
          readInt(y);
          PosX = x;
          PosY = y;
        } else return false;
        return true;
      });
    } else if (word == Kw_zone) {
      readInt(OverlapH);
      readInt(OverlapV);
    } else if (word == Kw_label) {
      eachWord([&](const TLowerWord& w, std::string& original) {
        if (w == Kw_text) LabelText = UnescapeTextValue(reader.ReadValue(c));
        else if (w == Kw_combine) Flags |= plCombineBands;
        else return readFontOrAlign(original, LabelFont, LabelAlign);
        return true;
      });
    } else if (word == Kw_pgnum) {
      Flags |= plPageNumber;
      eachWord([&](const TLowerWord& w, std::string& original) {
        if (w == Kw_from) readInt(FirstPageNum);
        else if (w == Kw_before) PageNumBefore = UnescapeTextValue(reader.ReadValue(c));
        else if (w == Kw_after) PageNumAfter = UnescapeTextValue(reader.ReadValue(c));
        else if (w == Kw_combine) Flags |= plCombineBands;
        else return readFontOrAlign(original, PageNumFont, PageNumAlign);
        return true;
      });
    } else if (word == Kw_line) {
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_dash) LineStyle = 1;
        else if (w == Kw_dot) LineStyle = 2;
        else if (w == Kw_dashdot) LineStyle = 3;
        else if (w == Kw_dashdotdot) LineStyle = 4;
        else if (w == Kw_solid) LineStyle = 0;
        else if (w == Kw_width) {
          if (!reader.ReadDoubleIn(c, &LineWidth, 0.0, kLargestPrintLineWidth)) bad = true;
        } else if (w == Kw_color) {
          if (!reader.ReadColor(c, &LineColor)) bad = true;
        } else return false;
        return true;
      });
    } else if (word == Kw_links) {
      Flags |= plPageLinks;
      eachWord([&](const TLowerWord&, std::string& original) {
        bool wasFont = false;
        if (!ReadFontKeyword(reader, c, original, &wasFont, &LinksFont)) bad = true;
        return wasFont;
      });
    } else if (word == Kw_rect) {
      if (owner) owner->EditorFlags &= ~uint32_t(efShowPrintZone);
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_from) {
          readInt(PrintZone.Left);
          readInt(PrintZone.Top);
        } else if (w == Kw_size) {
          readInt(PrintZone.Width);
          readInt(PrintZone.Height);
        } else if (w == Kw_on) Flags |= plUsePrintZone;
        else if (w == Kw_off) Flags &= ~plUsePrintZone;
        else if (w == Kw_show) {
          if (owner) owner->EditorFlags |= efShowPrintZone;
        } else return false;
        return true;
      });
    } else if (word == Kw_options) {
      eachWord([&](const TLowerWord& w, std::string&) {
        if (w == Kw_match) Flags |= plGlueMarks;
        else if (w == Kw_fill) Flags |= plFillBackground;
        else if (w == Kw_wallpaper) Flags |= plWallpaper;
        else if (w == Kw_combine) Flags |= plCombineBands;
        else return false;
        return true;
      });
    } else {
      bad = true;
    }
    if (bad) reader.SyntaxError(prefix.c_str());
  }
  return false;
}

// ---------------------------------------------------------------- style

void TPrintLayout::CopyStyleFrom(const TPrintLayout* other) {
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
  switch (align & 6) {
    case 2: text += Kw_left; break;
    case 4: text += Kw_right; break;
    default: text += Kw_center; break;
  }
  return text;
}

bool TPrintLayout::ReadAlignWord(std::string_view word, bool* recognised, int32_t* align) {
  const TLowerWord w(word);
  bool known = true;
  if (w == Kw_up) *align |= 1;
  else if (w == Kw_down) *align &= ~1;
  else if (w == Kw_left) *align = (*align & ~6) | 2;
  else if (w == Kw_right) *align = (*align & ~6) | 4;
  else if (w == Kw_center) *align |= 6;
  else known = false;
  if (known && recognised) *recognised = true;
  return true;
}
