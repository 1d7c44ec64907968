/*
 * Compares, copies and stores the appearance of a connection, as 13 bytes or as a line of words.
 * Both stored forms carry the scale-width flag, which comparing and copying pass over. The word
 * readers take one word at a time and tell by their result whether they used it, so a style line
 * can be read by offering each word to them in turn. ResetForLoad gives the state that words left
 * out of the text stand for.
 */
#include "connections/conn_style.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_words.h"

void TConnectionStyle::SetDotSize(int32_t value) {
  // Clamped before it is narrowed: 300 gives 255, where a bare cast to a byte would give 44.
  DotSize = static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

bool TConnectionStyle::SameAs(const TConnectionStyle& other) const {
  return ArrowLength == other.ArrowLength && ArrowWidth == other.ArrowWidth &&
         DotSize == other.DotSize && Pen.Color == other.Pen.Color &&
         Pen.Width == other.Pen.Width && Pen.Style == other.Pen.Style;
}

void TConnectionStyle::ResetForLoad() {
  Pen = TPenParams();
  Pen.ScaleWidth = true;
  DotSize = 0;
  // The arrows go to 0 rather than to the constructor's 10 by 2, because ToText leaves out the
  // arrow words of a style without arrows; one read back must not gain them.
  ArrowLength = 0;
  ArrowWidth = 0;
}

void TConnectionStyle::Assign(const TConnectionStyle& other) {
  ArrowLength = other.ArrowLength;
  ArrowWidth = other.ArrowWidth;
  DotSize = other.DotSize;
  // The pen is copied value by value, since assigning it whole would also overwrite this style's
  // ScaleWidth.
  Pen.Color = other.Pen.Color;
  Pen.Width = other.Pen.Width;
  Pen.Style = other.Pen.Style;
}

bool TConnectionStyle::Save(TBaseIO* io) const {
  return Pen.Save(io) && IOWriteByte(io, ArrowLength) && IOWriteByte(io, ArrowWidth) &&
         IOWriteByte(io, DotSize);
}

// The read order must match Save. A read that fails midway leaves the values read before it in
// place.
bool TConnectionStyle::Load(TBaseIO* io) {
  DotSize = 0;
  return Pen.Load(io) && IOReadByte(io, ArrowLength) && IOReadByte(io, ArrowWidth) &&
         IOReadByte(io, DotSize);
}

std::string TConnectionStyle::ToText() const {
  // A pen without line and a width that does not follow the zoom get words
  // of their own, so that the text form gives back what the binary form
  // keeps; the usual pens are written as before.
  std::string text;
  // The pen's own text has no words for style 5, so a copy is written with style 0 and its first
  // word exchanged: "solid scalewidth color 0" becomes "noline scalewidth color 0".
  if (Pen.Style == 5) {
    TPenParams shown = Pen;
    shown.Style = 0;
    text = shown.ToText();
    text.replace(0, text.find(' '), "noline");
  } else {
    text = Pen.ToText();
  }
  // ResetForLoad turns scaling on, so a fixed width needs its own word to survive a reload. It
  // goes before the colour, or at the end when there is none.
  if (!Pen.ScaleWidth) {
    const size_t color = text.find(" color ");
    text.insert(color == std::string::npos ? text.size() : color, " noscalewidth");
  }
  auto word = [&text](const std::string& w) {
    if (!text.empty()) text += ' ';
    text += w;
  };
  if (ArrowLength != 0 && ArrowWidth != 0)
    word("arrow " + std::to_string(ArrowLength) + " " + std::to_string(ArrowWidth));
  word("dotsize " + std::to_string(DotSize));
  return text;
}

bool ReadConnStylePenWord(TTextFileStack& reader, std::string_view word, const char*& cursor,
                          TPenParams& pen) {
  if (word == "noline") {
    pen.Style = 5;
    return true;
  }
  if (word == "noscalewidth") {
    pen.ScaleWidth = false;
    return true;
  }
  // The shape reader also takes rectangle, fill and centre words. Their values land in these
  // locals and are dropped; only the pen targets reach the caller.
  int32_t rect[4];
  uint32_t fillColor = 0;
  uint8_t fillNone = 1;
  bool centered = false, diameter = false;
  double cx = 0, cy = 0;
  TShapeKeywordTargets targets;
  targets.Rect = rect;
  targets.FillColor = &fillColor;
  targets.FillNone = &fillNone;
  targets.Centered = &centered;
  targets.Diameter = &diameter;
  targets.CenterX = &cx;
  targets.CenterY = &cy;
  targets.PenColor = &pen.Color;
  targets.PenWidth = &pen.Width;
  targets.PenStyle = &pen.Style;
  targets.PenScaleWidth = &pen.ScaleWidth;
  bool recognised = false;
  const bool ok = ReadShapeKeyword(&recognised, reader, word, cursor, targets);
  return ok && recognised;
}

bool ReadConnStyleSizeWord(TTextFileStack& reader, std::string_view word, const char*& cursor,
                           TConnectionStyle& style, bool& malformed) {
  if (word == "dotsize") {
    int32_t size = 0;
    malformed = !reader.ReadInt(cursor, &size);
    if (!malformed) style.SetDotSize(size);
    return true;
  }
  if (word == "arrow") {
    int32_t length = 0, width = 0;
    // Both numbers are read before either is stored, so "arrow 12" without a width changes
    // nothing.
    malformed = !reader.ReadInt(cursor, &length) || !reader.ReadInt(cursor, &width);
    if (!malformed) {
      style.ArrowLength = static_cast<uint8_t>(length);
      style.ArrowWidth = static_cast<uint8_t>(width);
    }
    return true;
  }
  // For any other word `malformed` is not touched, so it has a meaning only after a true result.
  return false;
}
