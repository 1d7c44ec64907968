/*
 * Computes the width a pen is drawn with, and moves pen and fill settings between memory, binary
 * streams and keyword text. Save and Load of each class handle the same fields in the same order,
 * so changing one side alone misreads stored data. ToText builds the keyword phrase, while
 * ReadShapeKeyword gives the word-level reader pointers straight to the fields.
 */
#include "foundation/pen_fill_params.h"

#include <cmath>

#include "foundation/binary_values.h"
#include "foundation/text_words.h"

namespace {

// A pixel width from a double, truncated toward zero and kept within 32 bits.
int32_t TruncatedPenWidth(double v) {
  // The range checks come before the cast, because converting NaN or an out-of-range double to an
  // integer is undefined in C++.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

const char* PenStyleWord(uint8_t style) {
  switch (style) {
    case 1: return "dash";
    case 2: return "dot";
    case 3: return "dashdot";
    case 4: return "dashdotdot";
    default: return "solid";
  }
}

}  // namespace

int32_t TPenParams::ScaledWidth(double zoom) const {
  if (!ScaleWidth) return Width;
  // Width 3 at zoom 0.5 gives 1.5, truncated to 1; at zoom 0.1 it gives 0.3, truncated to 0 and
  // raised to 1.
  const int32_t w = TruncatedPenWidth(Width * zoom);
  return w < 1 ? 1 : w;
}

int32_t TPenParams::ScaledWidthXY(double factor1, double factor2) const {
  const int32_t w = ScaleWidth ? TruncatedPenWidth(Width * factor1 * factor2) : Width;
  return w < 1 ? 1 : w;
}

bool TPenParams::Save(TBaseIO* io) const {
  return IOWriteDWord(io, Color) && IOWriteInt(io, Width) && IOWriteByte(io, Style) &&
         IOWriteBool(io, ScaleWidth);
}

bool TPenParams::Load(TBaseIO* io) {
  // Reading stops at the first failure, and fields read before it keep their new values.
  return IOReadDWord(io, Color) && IOReadInt(io, Width) && IOReadByte(io, Style) &&
         IOReadBool(io, ScaleWidth);
}

bool TPenParams::Equals(const TPenParams& other) const {
  return Color == other.Color && Width == other.Width && Style == other.Style &&
         ScaleWidth == other.ScaleWidth;
}

std::string TPenParams::ToText() const {
  if (Style == 5) return {};
  std::string text = PenStyleWord(Style);
  // Width 1 is left out, so a default pen gives "solid color 0".
  if (Width != 1) text += " width " + std::to_string(Width);
  if (ScaleWidth) text += " scalewidth";
  text += " color " + std::to_string(Color);
  return text;
}

bool TFillParams::Save(TBaseIO* io) const { return IOWriteDWord(io, Color) && IOWriteByte(io, NoFill); }

bool TFillParams::Load(TBaseIO* io) { return IOReadDWord(io, Color) && IOReadByte(io, NoFill); }

bool TFillParams::Equals(const TFillParams& other) const {
  // Compares the raw byte: 0 and 2 both mean filled, yet count as different.
  return Color == other.Color && NoFill == other.NoFill;
}

std::string TFillParams::ToText() const {
  if (NoFill == 1) return {};
  return "fill " + std::to_string(Color);
}

bool ReadShapeKeyword(bool* recognised, TTextFileStack& reader, const std::string& word,
                      const char*& cursor, int32_t* rect, TFillParams* fill, TPenParams* pen,
                      bool* centered, bool* diameter, double* centerX, double* centerY) {
  TShapeKeywordTargets targets;
  targets.Rect = rect;
  if (fill) {
    targets.FillColor = &fill->Color;
    targets.FillNone = &fill->NoFill;
  }
  if (pen) {
    targets.PenColor = &pen->Color;
    targets.PenWidth = &pen->Width;
    targets.PenStyle = &pen->Style;
    targets.PenScaleWidth = &pen->ScaleWidth;
  }
  targets.Centered = centered;
  targets.Diameter = diameter;
  targets.CenterX = centerX;
  targets.CenterY = centerY;
  // Five arguments select the word-level overload; this one needs at least seven, so the call does
  // not recurse.
  return ReadShapeKeyword(recognised, reader, word, cursor, targets);
}
