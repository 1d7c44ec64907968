#pragma once
// What printing one subsystem needs: paper orientation, margins, the
// overlap zones between neighbouring pages, scale and position of the
// scheme on the paper, the page number and the title with their texts,
// fonts and places, the pen of the overlap lines, the printing options and
// the print zone. Lengths are millimetres unless said otherwise.

#include <cstdint>
#include <string>

#include "foundation/e_rect.h"
#include "foundation/font_params.h"

class TBaseIO;
class TMacroBlock;
class TTextFileStack;

// Bits of TPrintLayout::Flags.
enum : int32_t {
  plPortrait = 0x01,
  plCombineBands = 0x02,  // page number and title share one band
  plPageNumber = 0x04,
  plGlueMarks = 0x08,
  plPageLinks = 0x10,  // references to the neighbouring pages
  plFillBackground = 0x20,
  plWallpaper = 0x40,
  plUsePrintZone = 0x80,
};

// Line style that draws no overlap line.
inline constexpr uint8_t kPrintNoLine = 5;

class TPrintLayout {
 public:
  int32_t LeftMargin = 0;
  int32_t RightMargin = 0;
  int32_t TopMargin = 0;
  int32_t BottomMargin = 0;
  int32_t OverlapH = 5;
  int32_t OverlapV = 5;
  // Scheme units per millimetre; not above 0: fitted on one page, centred.
  double Scale = -1.0;
  // Scheme's offset in the content area (only while Scale is above 0).
  double PosX = 0.0;
  double PosY = 0.0;
  int32_t Flags = plPortrait | plUsePrintZone;
  std::string LabelText;
  // Bit 0: top (clear: bottom); bits 0x06: 2 left, 4 right, 0 or 6 centred.
  int32_t LabelAlign = 7;
  TFontParams LabelFont;
  std::string PageNumBefore;
  std::string PageNumAfter;
  int32_t PageNumAlign = 7;
  TFontParams PageNumFont;
  int32_t FirstPageNum = 1;
  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
  uint8_t LineStyle = kPrintNoLine;
  double LineWidth = 0.0;  // printer pixels; below 1 draws 1
  uint32_t LineColor = 0;
  TFontParams LinksFont;
  TERect PrintZone;  // scheme units

  // The binary form. The texts in front of and behind the page number
  // follow each other (files of older versions hold the text in front in
  // both places).
  // (scheme_files/print_layout_form.h reads both forms.)
  bool SaveBin(TBaseIO* stream) const;
  // The "print" section at `level` (negative: no indentation); `showZone`
  // is the owner's show-print-zone flag, written on the "rect" line.
  bool SaveText(TBaseIO* stream, int32_t level, bool showZone) const;
  // Margins, overlaps, flags, alignments, the page number's texts, the
  // line and the three fonts; nothing for a null source.
  void CopyStyleFrom(const TPrintLayout* other);

  // "up"/"down", a blank, "left"/"right"/"center".
  static std::string AlignText(int32_t align);
  // Applies an alignment word; `recognised` is set only for one of "up",
  // "down", "left", "right", "center". Always true.
  static bool ReadAlignWord(std::string_view word, bool* recognised, int32_t* align);
};
