#pragma once
// How a line and an area are drawn: the pen (colour, width, style, whether
// the width follows the zoom) and the fill (colour, or no fill). Picture
// items, connections, line styles and print headers keep them, save them in
// binary streams and write them as keyword phrases of the text formats.

#include <cstdint>
#include <string>

class TBaseIO;
class TTextFileStack;

class TPenParams {
 public:
  // Line styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
  // 5 no line; any other value draws as solid.
  uint32_t Color = 0;  // COLORREF: red in the low byte
  int32_t Width = 1;   // pixels at zoom 1
  uint8_t Style = 0;
  bool ScaleWidth = false;

  // The width at `zoom`: the stored width when the width does not follow the
  // zoom, else the width × zoom truncated toward zero, at least 1.
  int32_t ScaledWidth(double zoom) const;
  // The same with two factors; at least 1 in both cases.
  int32_t ScaledWidthXY(double factor1, double factor2) const;
  // Colour (4), width (4), style (1), scale flag (1): 10 bytes.
  bool Save(TBaseIO* io) const;
  bool Load(TBaseIO* io);
  bool Equals(const TPenParams& other) const;
  // "dash width 3 scalewidth color 255"; empty for style 5.
  std::string ToText() const;
};

class TFillParams {
 public:
  uint32_t Color = 0xFFFFFF;
  uint8_t NoFill = 1;  // 1: not filled; any other value: a solid fill

  bool Save(TBaseIO* io) const;  // colour (4), no-fill byte (1)
  bool Load(TBaseIO* io);
  bool Equals(const TFillParams& other) const;
  // "fill 255"; empty when not filled.
  std::string ToText() const;
};

// The shape keywords of the text formats read straight into a pen and a fill
// (see the word-level ReadShapeKeyword); every target may be null.
bool ReadShapeKeyword(bool* recognised, TTextFileStack& reader, const std::string& word,
                      const char*& cursor, int32_t* rect, TFillParams* fill, TPenParams* pen,
                      bool* centered = nullptr, bool* diameter = nullptr, double* centerX = nullptr,
                      double* centerY = nullptr);
