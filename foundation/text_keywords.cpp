/*
 * Recognises keywords at a text cursor and builds keyword-value texts whose string values stay on
 * one line. EscapeTextValue holds the escaping rules: TextKeywordString, EscapeTextValueW and
 * QuoteLongTextValue all go through it. The two unescape functions reverse it but do not remove
 * enclosing quotes, so they expect the value without them. The tables are constant and no function
 * keeps state between calls, so calls need no order.
 */
#include "foundation/text_keywords.h"

#include <charconv>
#include <cstring>

#include "foundation/ascii_case.h"
#include "foundation/utf_codec.h"

const char KwBlank[] = " ";
const char KwJoin[] = "+";
const char KwQuote[] = "\"";
const char KwBackslash[] = "\\";
const char KwComma[] = ",";

namespace {

#define ZPX_LIST_TEXT_KEYWORD(name, text) Kw_##name,
const char* const kKeywords[] = {ZPX_TEXT_KEYWORDS(ZPX_LIST_TEXT_KEYWORD)};
#undef ZPX_LIST_TEXT_KEYWORD
// Adding or removing a keyword in the macro list stops the build here until kTextKeywordCount
// follows.
static_assert(sizeof kKeywords / sizeof kKeywords[0] == kTextKeywordCount);

const char* const kPunctuation[] = {KwBlank, KwJoin, KwQuote, KwBackslash, KwComma};
static_assert(sizeof kPunctuation / sizeof kPunctuation[0] == kTextPunctuationCount);

bool IsKeywordEnd(char c) {
  return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == KwJoinChar;
}

template <class T>
std::string WithNumber(std::string_view keyword, T value) {
  // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars cannot run out of room
  // and its error code is not checked. A 64-bit T could need 20 and a larger buffer.
  char buffer[16];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out(keyword);
  out += ' ';
  out.append(buffer, r.ptr);
  return out;
}

}  // namespace

const char* const* TextKeywordTable() { return kKeywords; }
const char* const* TextPunctuationTable() { return kPunctuation; }

bool MatchTextKeyword(const char* text, const char* keyword, int32_t* skip) {
  if (!text) return false;
  // A null keyword acts as an empty one, which matches only where the text stands at its end or at
  // a separator.
  if (!keyword) keyword = "";
  int32_t n = 0;
  // A text shorter than the keyword ends the loop at its terminator, which differs from the
  // keyword's byte there, so nothing behind it is read.
  for (; keyword[n]; ++n)
    if (AsciiLower(text[n]) != AsciiLower(keyword[n])) return false;
  if (!IsKeywordEnd(text[n])) return false;
  // With keyword "end", the text "end+" gives 4, "end" gives 3, and "ending" has already failed at
  // the "i". Only one separator is passed, and a failed match leaves skip untouched.
  if (skip) *skip = text[n] ? n + 1 : n;
  return true;
}

bool MatchTextKeywordStr(const char* text, const std::string& keyword, int32_t* skip) {
  return MatchTextKeyword(text, keyword.c_str(), skip);
}

std::string TextKeywordString(std::string_view keyword, const std::string& value) {
  std::string out(keyword);
  out += ' ';
  out += EscapeTextValue(value, true);
  return out;
}

std::string TextKeywordInt(std::string_view keyword, int32_t value) {
  return WithNumber(keyword, value);
}

std::string TextKeywordUnsigned(std::string_view keyword, uint32_t value) {
  return WithNumber(keyword, value);
}

// "pos" with 3 and -4 gives "pos 3 -4".
std::string TextKeywordIntPair(std::string_view keyword, int32_t first, int32_t second) {
  std::string out = WithNumber(keyword, first);
  char buffer[16];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, second);
  out += ' ';
  out.append(buffer, r.ptr);
  return out;
}

std::string EscapeTextValue(const std::string& text, bool quote) {
  std::string out;
  out.reserve(text.size() + 2);
  if (quote) out += '"';
  for (char c : text) {
    switch (c) {
      // The backslash must be escaped too: otherwise a backslash followed by the letter n in the
      // value would read back as a line break.
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c; break;
    }
  }
  if (quote) out += '"';
  return out;
}

std::string EscapeTextValueW(const QString& text, bool quote) {
  return EscapeTextValue(UStrToUtf8(text), quote);
}

// The limit counts bytes before escaping, so a written piece can be longer. With a limit of 5, a
// text of 12 ASCII bytes becomes pieces of 5, 5 and 2.
std::string QuoteLongTextValue(const std::string& text, int32_t indentation, int32_t longest) {
  if (longest < 5) longest = 5;
  const size_t limit = static_cast<size_t>(longest);
  if (text.size() <= limit) return EscapeTextValue(text, true);

  std::string joint = "+\r\n";
  if (indentation > 0) joint.append(static_cast<size_t>(indentation), ' ');
  joint += '+';

  std::string out;
  size_t pos = 0;
  while (text.size() - pos > limit) {
    size_t n = limit;
    // Give back bytes until the next piece starts on a character boundary.
    while (n > 0 && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) --n;
    // Reached only when every byte after the first is a continuation byte, which valid UTF-8
    // cannot have over this length. Cutting at the limit keeps the loop advancing.
    if (n == 0) n = limit;
    out += EscapeTextValue(text.substr(pos, n), true);
    out += joint;
    pos += n;
  }
  out += EscapeTextValue(text.substr(pos), true);
  return out;
}

namespace {

// Appends the unescaped bytes of text from first on ("\\n" and "\\r" become
// line breaks, any other escaped byte stands for itself).
void AppendUnescapedFrom(std::string& out, std::string_view text, size_t first) {
  for (size_t i = first; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      // The escaped byte is consumed with its backslash, so two backslashes and an n give one
      // backslash and an n, not a line break.
      c = text[++i];
      if (c == 'n')
        c = '\n';
      else if (c == 'r')
        c = '\r';
    }
    out += c;
  }
}

// The first backslash of a value, or its size. Most values are short names
// without escapes: a plain loop finds it sooner than a library search would
// start.
size_t FirstBackslash(std::string_view text) {
  const char* bytes = text.data();
  const size_t n = text.size();
  if (n <= 32) {
    size_t first = 0;
    while (first < n && bytes[first] != '\\') ++first;
    return first;
  }
  const void* at = std::memchr(bytes, '\\', n);
  return at ? static_cast<size_t>(static_cast<const char*>(at) - bytes) : n;
}

}  // namespace

std::string UnescapeTextValue(const std::string& text) {
  const size_t first = FirstBackslash(text);
  if (first == text.size()) return text;
  std::string out(text.data(), first);
  out.reserve(text.size());
  AppendUnescapedFrom(out, text, first);
  return out;
}

// The text must not view the contents of out, which is cleared before the text is read.
void UnescapeTextValueInto(std::string& out, std::string_view text) {
  out.clear();
  const size_t first = FirstBackslash(text);
  out.append(text.data(), first);
  AppendUnescapedFrom(out, text, first);
}
