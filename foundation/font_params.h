#pragma once
// How a text is drawn: face, size or height, colour, style and character
// set. Block texts, picture items, print headers and dialogs keep a
// TFontParams, save it in binary streams and write it as a keyword phrase
// ("font "Tahoma" height 17 color 0") of the text formats.

#include <QString>

#include <cstdint>
#include <string>

class QColor;
class QFont;
class QPainter;
class TBaseIO;
class TTextFileStack;

// Style bits.
enum : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFontParams {
 public:
  QString Name = QStringLiteral("Tahoma");
  int32_t Size = 0;      // points; 0: the height applies
  int32_t Height = -17;  // negative: character height in pixels
  uint32_t Color = 0;    // COLORREF
  uint8_t Style = 0;     // fsBold | fsItalic | fsUnderline | fsStrikeOut
  uint8_t Charset = 1;   // character set number; 1 is the default set

  void Assign(const TFontParams& other) { *this = other; }
  // Face name (case-sensitive), height, colour, character set and the four
  // style bits; the size is not compared.
  bool Equals(const TFontParams& other) const;
  // Face name, height, colour, four style bytes, character set. The size is
  // not part of the binary form: Load leaves it as it was. Fields read
  // before a short read keep their new values.
  bool Save(TBaseIO* io) const;
  bool Load(TBaseIO* io);
  // The height of that size in points on the screen; the size is unchanged.
  void SetSizePoints(int32_t points);
  // font "<face>" (size N | height N) [bold] [italic] [underline]
  // [strikeout] [color N] [charset ansi|symbol|rus|oem|N]
  std::string ToText(bool withColor, bool useSize) const;
};

// True when the face name is "SYMBOL" in any letter case.
bool IsSymbolFontName(const QString& name);

// Reads the font keyword `word` (just read by the caller) and its values at
// the cursor: "font", "size", "height", "bold", "italic", "underline",
// "strikeout", "color", "charset". The face and the character set value
// replace `word`. `wasFont` becomes true on a font keyword; `font` (may be
// null) takes the values. False only when a number after "size", "height"
// or "color" cannot be read; any other word gives true and is not marked.
bool ReadFontKeyword(TTextFileStack& reader, const char*& cursor, std::string& word,
                     bool* wasFont, TFontParams* font);

// Sets face, size (with `useSize` and a size) or height, style, and the
// configured quality. A Qt font has no colour: `color` (may be null) takes it.
void ApplyFontParams(QFont* font, const TFontParams& params, bool useSize,
                     QColor* color = nullptr);
// Gives the painter the font (size or height scaled by `zoom`, truncated
// toward zero), its colour as the pen, and a transparent text background.
// `nonZeroHeight` (may be null) tells whether the height used is not 0.
void ApplyFontParamsToCanvas(QPainter* canvas, const TFontParams& params, bool* nonZeroHeight,
                             bool useSize, double zoom);
// Copies face, style and height (and with `withSize` the size in points,
// else 0) from the font and `color`; the character set is the Symbol set
// for the Symbol face, else the default one (Qt fonts carry none).
void GetFontParams(const QFont& font, const QColor& color, TFontParams* params, bool withSize);
