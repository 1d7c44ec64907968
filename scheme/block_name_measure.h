#pragma once
// The size of a block's plain name in the font it was last measured in:
// the name is shaped once, not each time its rectangle is asked for (hit
// tests and the scheme window's index ask for every block of a subsystem).
// A scheme window keeps one for each block it shows: the name is held as
// the block holds it (one pointer to the shared copy, which lives while it
// is held, so the same copy means the same text) and the font by its
// number among the fonts names were measured in.

#include <QFont>

#include <cstdint>

#include "foundation/dual_string.h"

// The number of `font` among the fonts block names were measured in, the
// same number for fonts that compare equal; kNoMeasureFont when too many
// distinct fonts were asked for (a measure in it is then never kept).
constexpr uint16_t kNoMeasureFont = 0xFFFF;
uint16_t BlockNameMeasureFont(const QFont& font);

struct TBlockNameMeasure {
  TDualString Name;
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t Font = kNoMeasureFont;

  bool Holds(uint16_t font, const TDualString& name) const {
    return font != kNoMeasureFont && Font == font && Name.SameCopy(name);
  }
  void Keep(uint16_t font, const TDualString& name, int32_t width, int32_t height) {
    Font = font;
    Name = name;
    Width = width;
    Height = height;
  }
};
