#pragma once
// TConnectionStyle: how a connection, a bus or a named line style is drawn:
// the pen, the junction dot size and the arrow heads. Connections keep one
// by value; the binary and text forms are shared by every holder.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/pen_fill_params.h"

class TBaseIO;
class TTextFileStack;

class TConnectionStyle {
 public:
  // A record of its own: dot size 0, black solid pen of width 1 that follows
  // the zoom, arrows 10 by 2.
  TConnectionStyle() { Pen.ScaleWidth = true; }

  uint8_t DotSize = 0;  // diameter of the junction dots
  TPenParams Pen;
  uint8_t ArrowLength = 10;
  uint8_t ArrowWidth = 2;
  // Junction dots and line width do not follow the zoom (kept 0 here).
  uint8_t FixedSize = 0;
  // Models are asked for the appearance at every drawing.
  uint8_t AskModel = 0;

  // Clamped to 0..255.
  void SetDotSize(int32_t value);
  // Compare and copy exactly arrow length and width, dot size, pen colour,
  // width and style; the scale-width flag and the last two bytes are left
  // out of both.
  bool SameAs(const TConnectionStyle& other) const;
  void Assign(const TConnectionStyle& other);
  // What a stored form is read into: a default pen that follows the zoom,
  // no dots and no arrows; the last two bytes are kept.
  void ResetForLoad();

  // 13 bytes: pen colour (4), width (4), style, scale width, arrow length,
  // arrow width, dot size (1 each).
  bool Save(TBaseIO* io) const;
  // Reads the 13 bytes; the dot size is set to 0 before anything is read.
  bool Load(TBaseIO* io);
  // "solid scalewidth color 0 arrow 10 2 dotsize 5": the pen words (none
  // for a pen without line), the arrows when both are non-zero, the dot
  // size.
  std::string ToText() const;
};

inline constexpr int32_t kConnectionStyleBinarySize = 13;

// One pen word of a style line at `cursor` (`word` in lower case): the pen
// style words, "noline", "width", "scalewidth", "noscalewidth", "color",
// and the geometry words of shapes, which are taken with their values and
// change nothing. False for any other word or a malformed value.
bool ReadConnStylePenWord(TTextFileStack& reader, std::string_view word, const char*& cursor,
                          TPenParams& pen);
// One size word of a style line at `cursor` (`word` in lower case):
// "dotsize" with the diameter, "arrow" with length and width. Whether
// `word` is one of them; `malformed` is set (and the style left as it is)
// when its values cannot be read.
bool ReadConnStyleSizeWord(TTextFileStack& reader, std::string_view word, const char*& cursor,
                           TConnectionStyle& style, bool& malformed);
