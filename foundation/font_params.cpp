/*
 * Carries a font description between a binary stream, keyword text, TFontParams and QFont. Save
 * and Load share one field order; ToText writes the words that ReadFontKeyword takes back one per
 * call, its caller driving the loop. The Apply functions put the values on a font or painter, and
 * GetFontParams reads them from a font. Height is the stored size, and a non-zero Size in points
 * replaces it where useSize is given.
 */
#include "foundation/font_params.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include <cmath>

#include "foundation/ascii_case.h"
#include "foundation/binary_values.h"
#include "foundation/color_refs.h"
#include "foundation/font_faces.h"
#include "foundation/font_heights.h"
#include "foundation/font_options.h"
#include "foundation/leading_decimal.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/utf_codec.h"

namespace {

bool WriteStyleBit(TBaseIO* io, uint8_t style, uint8_t bit) {
  return IOWriteByte(io, (style & bit) ? 1 : 0);
}

bool ReadStyleBit(TBaseIO* io, uint8_t& style, uint8_t bit) {
  uint8_t b;
  if (!IOReadByte(io, b)) return false;
  // Just the byte 1 sets the bit; 0 and values such as 2 clear it. The other bits of style stay as
  // they were.
  style = b == 1 ? uint8_t(style | bit) : uint8_t(style & ~bit);
  return true;
}

const char* CharsetWord(uint8_t charset) {
  switch (charset) {
    case 0: return "ansi";
    case 2: return "symbol";
    case 204: return "rus";
    case 255: return "oem";
    default: return nullptr;
  }
}

// A height from a double, truncated toward zero and kept within 32 bits.
int32_t TruncatedFontHeight(double v) {
  // NaN fails both range tests below, and converting it to an integer is undefined behaviour.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483647.0) return -2147483647;
  return static_cast<int32_t>(v);
}

constexpr uint8_t kStyleBits = fsBold | fsItalic | fsUnderline | fsStrikeOut;

void ApplyFontStyle(QFont& font, uint8_t style) {
  font.setBold(style & fsBold);
  font.setItalic(style & fsItalic);
  font.setUnderline(style & fsUnderline);
  font.setStrikeOut(style & fsStrikeOut);
}

}  // namespace

bool TFontParams::Equals(const TFontParams& other) const {
  // Size is not compared, and Style bits beyond the four that Save writes are ignored.
  return Name == other.Name && Height == other.Height && Color == other.Color &&
         Charset == other.Charset && (Style & kStyleBits) == (other.Style & kStyleBits);
}

bool TFontParams::Save(TBaseIO* io) const {
  // The order of this chain is the stream format; a change here needs the same change in Load.
  return IOWriteUnicode(io, Name) && IOWriteInt(io, Height) && IOWriteDWord(io, Color) &&
         WriteStyleBit(io, Style, fsBold) && WriteStyleBit(io, Style, fsItalic) &&
         WriteStyleBit(io, Style, fsUnderline) && WriteStyleBit(io, Style, fsStrikeOut) &&
         IOWriteByte(io, Charset);
}

bool TFontParams::Load(TBaseIO* io) {
  // Reading stops at the first failure, with the earlier fields already overwritten. Size is not
  // in the stream and keeps its former value.
  return IOReadUnicode(io, Name) && IOReadInt(io, Height) && IOReadDWord(io, Color) &&
         ReadStyleBit(io, Style, fsBold) && ReadStyleBit(io, Style, fsItalic) &&
         ReadStyleBit(io, Style, fsUnderline) && ReadStyleBit(io, Style, fsStrikeOut) &&
         IOReadByte(io, Charset);
}

// At 96 pixels per inch, 9 points give Height -12. Size is not touched.
void TFontParams::SetSizePoints(int32_t points) { Height = FontHeightFromPoints(points); }

std::string TFontParams::ToText(bool withColor, bool useSize) const {
  std::string text = "font " + EscapeTextValueW(Name, true);
  // The text form turns the sign round: Height -12 is written as "height 12". The negation is done
  // in 64 bits because INT32_MIN has no 32-bit opposite.
  if (useSize && Size != 0)
    text += " size " + std::to_string(Size);
  else
    text += " height " + std::to_string(-int64_t(Height));
  if (Style & fsBold) text += " bold";
  if (Style & fsItalic) text += " italic";
  if (Style & fsUnderline) text += " underline";
  if (Style & fsStrikeOut) text += " strikeout";
  if (withColor) text += " color " + std::to_string(Color);
  // Character set 1 is left out, and a missing word leaves the reader's Charset alone, so reading
  // must start from 1 to get the same value back.
  if (Charset != 1) {
    const char* word = CharsetWord(Charset);
    text += " charset ";
    text += word ? std::string(word) : std::to_string(Charset);
  }
  return text;
}

bool IsSymbolFontName(const QString& name) {
  return name.compare(QLatin1String("SYMBOL"), Qt::CaseInsensitive) == 0;
}

// An unknown word returns true without touching *wasFont, so the caller clears that flag
// beforehand and checks it afterwards. False means that a number or colour could not be read. With
// a null font the value is still consumed, which keeps the cursor in step. For "font" and
// "charset", word comes back holding the value.
bool ReadFontKeyword(TTextFileStack& reader, const char*& cursor, std::string& word,
                     bool* wasFont, TFontParams* font) {
  const auto mark = [wasFont] {
    if (wasFont) *wasFont = true;
  };
  if (word == "font") {
    mark();
    word = UnescapeTextValue(reader.ReadValue(cursor));
    if (font) font->Name = Utf8ToUStr(word);
    return true;
  }
  if (word == "size") {
    mark();
    int32_t points = 0;
    if (!reader.ReadInt(cursor, &points)) return false;
    if (font) {
      font->Height = FontHeightFromPoints(points);
      font->Size = points;
    }
    return true;
  }
  if (word == "height") {
    mark();
    int32_t height = 0;
    if (!reader.ReadInt(cursor, &height)) return false;
    if (font) {
      font->Height = height == INT32_MIN ? INT32_MAX : -height;
      // Cleared so that a height given after a size wins even where useSize is on.
      font->Size = 0;
    }
    return true;
  }
  static constexpr struct {
    const char* Word;
    uint8_t Bit;
  } kStyleWords[] = {{"bold", fsBold}, {"italic", fsItalic}, {"underline", fsUnderline},
                     {"strikeout", fsStrikeOut}};
  for (const auto& s : kStyleWords) {
    if (word != s.Word) continue;
    mark();
    // Style words only add bits, so Style must start at 0 for a missing word to mean off.
    if (font) font->Style |= s.Bit;
    return true;
  }
  if (word == "color") {
    mark();
    uint32_t color = 0;
    if (!reader.ReadColor(cursor, &color)) return false;
    if (font) font->Color = color;
    return true;
  }
  if (word == "charset") {
    word = AsciiLower(reader.ReadValue(cursor));
    mark();
    if (font) {
      // Anything but the four words is read as a decimal number and cut to its low byte: 300 gives
      // 44.
      if (word == "ansi")
        font->Charset = 0;
      else if (word == "rus")
        font->Charset = 204;
      else if (word == "oem")
        font->Charset = 255;
      else if (word == "symbol")
        font->Charset = 2;
      else
        font->Charset = uint8_t(LeadingDecimalInt32(std::string_view(word)) & 0xFF);
    }
    return true;
  }
  return true;
}

void ApplyFontParams(QFont* font, const TFontParams& params, bool useSize, QColor* color) {
  if (font == nullptr) return;
  if (color) *color = ColorRefToQColor(params.Color);
  SetFontFace(*font, params.Name);
  if (useSize && params.Size != 0)
    SetFontHeight(*font, FontHeightFromPoints(params.Size));
  else
    SetFontHeight(*font, params.Height);
  ApplyFontStyle(*font, params.Style);
  // Qt chooses glyphs by Unicode, so the character set is not applied: it
  // only mattered for the Symbol face, whose texts are converted before they
  // are drawn (symbol_font_text.h).
  ApplyFontQuality(font);
}

void ApplyFontParamsToCanvas(QPainter* canvas, const TFontParams& params, bool* nonZeroHeight,
                             bool useSize, double zoom) {
  int32_t height;
  // Zoom is applied and truncated before the points become pixels: Size 10 at zoom 1.25 gives 12
  // points, which is height -16 at 96 pixels per inch.
  if (useSize && params.Size != 0)
    height = FontHeightFromPoints(TruncatedFontHeight(params.Size * zoom));
  else
    height = TruncatedFontHeight(params.Height * zoom);
  // Height -12 at zoom 0.05 truncates to 0, and SetFontHeight then leaves the painter's font size
  // alone, so the caller needs this flag. It is set before the null test and can be had without a
  // painter.
  if (nonZeroHeight) *nonZeroHeight = height != 0;
  if (canvas == nullptr) return;
  canvas->setBackgroundMode(Qt::TransparentMode);
  canvas->setBrush(Qt::NoBrush);
  canvas->setPen(ColorRefToQColor(params.Color));
  QFont font = canvas->font();
  SetFontFace(font, params.Name);
  SetFontHeight(font, height);
  ApplyFontStyle(font, params.Style);
  ApplyFontQuality(&font);
  canvas->setFont(font);
}

void GetFontParams(const QFont& font, const QColor& color, TFontParams* params, bool withSize) {
  if (params == nullptr) return;
  params->Color = QColorToColorRef(color);
  params->Name = FontFaceOf(font);
  params->Style = uint8_t((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                          (font.underline() ? fsUnderline : 0) |
                          (font.strikeOut() ? fsStrikeOut : 0));
  params->Height = FontHeightOf(font);
  // pointSize() is -1 for a font sized in pixels; the points then come from Height, which must be
  // set first. Height -12 gives 9 at 96 pixels per inch.
  params->Size = withSize ? (font.pointSize() > 0 ? font.pointSize()
                                                  : FontPointsFromHeight(params->Height))
                          : 0;
  params->Charset = EffectiveFontCharset(IsSymbolFontName(params->Name) ? 2 : 1);
}
