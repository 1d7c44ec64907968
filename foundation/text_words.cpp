#include "foundation/text_words.h"

#include <cstring>

#include <QString>

#include "foundation/ascii_case.h"
#include "foundation/dual_string.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/utf_codec.h"

namespace {

bool IsWordBlank(char c) { return c == ' ' || c == '\t'; }
bool IsWordBreak(char c) { return c == '\r' || c == '\n'; }
bool EndsUnquotedWord(char c) { return c == 0 || IsWordBlank(c) || IsWordBreak(c); }

const char* SkipWordBlanks(const char* p) {
  while (IsWordBlank(*p)) ++p;
  return p;
}

// Lower case for keywords; texts with other letters go through Unicode.
std::string LowerCaseWord(const std::string& word) {
  std::string out = word;
  bool ascii = true;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    c = AsciiLower(c);
  }
  if (ascii) return out;
  return UStrToUtf8(Utf8ToUStr(word).toLower());
}

TDualString textWordBuffer;

}  // namespace

std::string NextTextWord(const char* cursor, const char** next, bool* quoted) {
  if (quoted) *quoted = false;
  const char* p = cursor;
  bool continuation = false;
  for (;;) {
    p = SkipWordBlanks(p);
    if (*p == KwJoinChar) {
      continuation = !continuation;
      ++p;
    } else if (continuation && IsWordBreak(*p)) {
      ++p;
    } else {
      break;
    }
  }
  std::string word;
  if (*p == 0) {
    if (next) *next = p;
    return word;
  }
  if (IsWordBreak(*p)) {
    while (IsWordBlank(*p) || IsWordBreak(*p)) ++p;
    if (next) *next = p;
    return "\n";
  }
  if (*p == '"') {
    if (quoted) *quoted = true;
    const char* start = ++p;
    while (*p != 0 && *p != '"' && !IsWordBreak(*p)) {
      // An escape is taken over as it is; it never hides the line end.
      if (*p == '\\' && p[1] != 0 && !IsWordBreak(p[1])) ++p;
      ++p;
    }
    word.assign(start, static_cast<size_t>(p - start));
    if (*p == '"') ++p;
  } else {
    const char* start = p;
    while (!EndsUnquotedWord(*p) && !(*p == KwJoinChar && EndsUnquotedWord(p[1]))) ++p;
    word.assign(start, static_cast<size_t>(p - start));
  }
  if (next) *next = SkipWordBlanks(p);
  return word;
}

char ReadTextWord(const char* cursor, const char** next, bool lowerCase, TDualString& result) {
  bool quoted = false;
  const char* p = cursor;
  std::string word = NextTextWord(p, &p, &quoted);
  char kind;
  if (quoted) {
    word = UnescapeTextValue(word);
    while (*p == KwJoinChar) word += UnescapeTextValue(NextTextWord(p, &p, nullptr));
    kind = '"';
  } else {
    if (lowerCase) word = LowerCaseWord(word);
    kind = word.empty() ? char(0) : word[0];
  }
  result.SetUtf8(word);
  if (next) *next = p;
  return kind;
}

TDualString& TextWordBuffer() { return textWordBuffer; }

char ReadTextWordDefault(const char* cursor, const char** next, bool lowerCase) {
  return ReadTextWord(cursor, next, lowerCase, textWordBuffer);
}

void SkipTextBlock(TTextFileStack& reader, bool seekBegin) {
  if (seekBegin) {
    for (;;) {
      if (!reader.NextLine(true)) return;
      if (MatchTextKeyword(reader.LineChars(), Kw_begin)) break;
    }
  }
  // "additional" sections are plain lines here: only begin and end count.
  int32_t depth = 1;
  while (depth > 0 && reader.NextLine(true)) {
    if (MatchTextKeyword(reader.LineChars(), Kw_begin))
      ++depth;
    else if (MatchTextKeyword(reader.LineChars(), Kw_end))
      --depth;
  }
}

std::string FirstWord(const std::string& text) {
  size_t b = 0;
  while (b < text.size() && IsWordBlank(text[b])) ++b;
  size_t e = b;
  while (e < text.size() && text[e] != 0 && !IsWordBlank(text[e]) && !IsWordBreak(text[e])) ++e;
  return text.substr(b, e - b);
}

namespace {

// A keyword comparison of the shape reader: the length, then the bytes of a
// keyword of known length, inline.
template <size_t N>
__attribute__((always_inline)) inline bool ShapeWordIs(std::string_view word,
                                                       const char (&keyword)[N]) {
  return word.size() == N - 1 && std::memcmp(word.data(), keyword, N - 1) == 0;
}

}  // namespace

bool ReadShapeKeyword(bool* recognised, TTextFileStack& reader, std::string_view word,
                      const char*& cursor, const TShapeKeywordTargets& t) {
  // Compared with views of known length: the length first, no strlen per
  // keyword (the keyword table's entries are the same texts).
  static constexpr const char* styleWords[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
  static constexpr size_t styleLengths[] = {5, 4, 3, 7, 10};
  auto mark = [&] {
    if (recognised) *recognised = true;
  };
  // Each keyword is decided before its values are read: `word` may be a view
  // into a line that a value continued on the next line replaces.
  if (ShapeWordIs(word, "from") || ShapeWordIs(word, "size")) {
    mark();
    const bool from = ShapeWordIs(word, "from");
    int32_t a = 0, b = 0;
    if (!reader.ReadInt(cursor, &a) || !reader.ReadInt(cursor, &b)) return false;
    if (t.Rect) {
      t.Rect[from ? 0 : 2] = a;
      t.Rect[from ? 1 : 3] = b;
    }
    if (from && t.Centered) *t.Centered = false;
    if (!from && t.Diameter) *t.Diameter = false;
    return true;
  }
  if (ShapeWordIs(word, "center")) {
    mark();
    double x = 0, y = 0;
    if (!reader.ReadFiniteDouble(cursor, &x) || !reader.ReadFiniteDouble(cursor, &y))
      return false;
    if (t.CenterX) *t.CenterX = x;
    if (t.CenterY) *t.CenterY = y;
    if (t.Centered) *t.Centered = true;
    return true;
  }
  if (ShapeWordIs(word, "diameter")) {
    mark();
    int32_t d = 0;
    if (!reader.ReadInt(cursor, &d)) return false;
    if (t.Rect) t.Rect[2] = t.Rect[3] = d;
    if (t.Diameter) *t.Diameter = true;
    return true;
  }
  if (ShapeWordIs(word, "fill") || ShapeWordIs(word, "color")) {
    mark();
    const bool fill = ShapeWordIs(word, "fill");
    uint32_t color = 0;
    if (!reader.ReadColor(cursor, &color)) return false;
    if (fill) {
      if (t.FillColor) *t.FillColor = color;
      if (t.FillNone) *t.FillNone = 0;
    } else if (t.PenColor) {
      *t.PenColor = color;
    }
    return true;
  }
  for (uint8_t style = 0; style < 5; ++style) {
    if (word.size() == styleLengths[style] &&
        std::memcmp(word.data(), styleWords[style], styleLengths[style]) == 0) {
      mark();
      if (t.PenStyle) *t.PenStyle = style;
      return true;
    }
  }
  if (ShapeWordIs(word, "width")) {
    mark();
    int32_t w = 0;
    if (!reader.ReadInt(cursor, &w)) return false;
    if (t.PenWidth) *t.PenWidth = w;
    return true;
  }
  if (ShapeWordIs(word, "scalewidth")) {
    mark();
    if (t.PenScaleWidth) *t.PenScaleWidth = true;
    return true;
  }
  return true;
}
