/*
 * Converts between doubles and texts through the program's own functions and builds the literals
 * of generated source on top of that. Texts the program allocates pass through TakeProgramUtf8,
 * which copies and frees them. The conversions call `Svc` unchecked and so need a completed
 * binding.
 */
#include "number_texts.h"

#include "foundation/utf_codec.h"
#include "library_state.h"
#include "text_helpers.h"

namespace wv3 {

namespace {
// A program-allocated UTF-8 text taken over and freed.
std::string TakeProgramUtf8(char* text) {
  if (!text) return std::string();
  std::string copy(text);
  Svc.zpxFree(text);
  return copy;
}
}  // namespace

std::string DoubleToText(double value) { return TakeProgramUtf8(Svc.zpxDtoAA(value, -1, nullptr)); }

QString DoubleToTextW(double value) { return Utf8ToUStr(DoubleToText(value)); }

double ParseDoubleA(const char* text) {
  // Preset to 0, the result when the program does not write a value.
  double value = 0.0;
  Svc.zpxAtoDA(text ? text : "", &value);
  return value;
}

double ParseDoubleUtf8(const std::string& text) { return ParseDoubleA(text.c_str()); }

double ParseDoubleW(const QString& text) {
  double value = 0.0;
  Svc.zpxAtoDW(UStrChars(text), &value);
  return value;
}

// A plain == against the constant fetched on load; before that the constant is infinity.
bool IsHugeDouble(double value) { return value == Library.HugeDouble; }

// Walks the text once, with flags for what may still come. In "1.5e-3" the point bars signs and
// further points, "e" allows a sign again, and the 3 supplies the exponent's digit, so it passes.
// "1e" fails at the end for want of that digit, and "1e5.2" fails at its second point.
bool IsNumberText(const std::string& text) {
  const std::string t = TrimControlsAndBlanks(text);
  if (t == "?" || t == kCppHugeDouble) return true;
  bool signAllowed = true, pointAllowed = true, exponentSeen = false;
  bool digitSeen = false, exponentDigitSeen = false;
  for (char c : t) {
    if (c == '+' || c == '-') {
      if (!signAllowed) return false;
      signAllowed = false;
    } else if (c == '.') {
      if (!pointAllowed) return false;
      pointAllowed = signAllowed = false;
    } else if (IsDigitChar(c)) {
      digitSeen = true;
      if (exponentSeen) exponentDigitSeen = true;
    } else if (c == 'E' || c == 'e') {
      if (exponentSeen || !digitSeen) return false;
      signAllowed = true;
      pointAllowed = false;
      exponentSeen = true;
    } else {
      return false;
    }
  }
  return !exponentSeen || exponentDigitSeen;
}

std::string TextToDeclString(const std::string& text) {
  std::string out = text;
  // Byte by byte is enough for UTF-8, because the bytes of a multibyte character are never equal
  // to these ASCII ones. The length stays the same.
  for (char& c : out)
    if (c == '"' || c == '\n' || c == '\r') c = ' ';
  return out;
}

std::string ValueToCppLiteral(const std::string& text) {
  // Quotes and line breaks become blanks before trimming, so those at the ends disappear: a "?"
  // followed by a line break still gives the no-value name.
  const std::string t = TrimControlsAndBlanks(TextToDeclString(text));
  if (t == "?") return kCppHugeDouble;
  if (t == kCppHugeDouble) return t;
  return DoubleToText(ParseDoubleUtf8(t));
}

// Goes by way of the text, so a value the program writes as "?" comes out as the no-value name.
std::string DoubleToCppLiteral(double value) { return ValueToCppLiteral(DoubleToText(value)); }

std::string QuoteProcessedText(const std::string& text) {
  char* escaped = Svc.zpxProcessTextA(text.c_str(), 0, nullptr);
  // Checked here because TakeProgramUtf8 turns null into an empty text, which would then come out
  // as a pair of quotes instead of nothing.
  if (!escaped) return std::string();
  return '"' + TakeProgramUtf8(escaped) + '"';
}

}  // namespace wv3
