#include "foundation/line_breaks.h"

#include <cstring>

#include "foundation/utf_codec.h"

// CR and LF are single bytes that never occur inside a UTF-8 sequence, so the
// replacements work on the bytes directly; any other byte, even of a
// malformed text, passes unchanged.

std::string ToLfText(const char* text) {
  if (!text) return {};
  std::string out;
  out.reserve(std::strlen(text));
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\r' && p[1] == '\n') continue;  // the LF follows
    out += *p;
  }
  return out;
}

std::string ToCrLfText(int32_t multiLine, const char* text) {
  if (!text) return {};
  if (multiLine == 0 || !std::strchr(text, '\n')) return text;
  std::string out;
  out.reserve(std::strlen(text) + 16);
  for (const char* p = text; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') out += '\r';
    out += *p;
  }
  return out;
}

std::string WideToLfText(const char16_t* text) {
  if (!text) return {};
  QString s = UStrFromChars(text);
  if (s.contains(u'\r')) s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return UStrToUtf8(s);
}

std::string LinesToOneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\r') continue;
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

std::string ConvertLineBreaks(int32_t mode, const char* text) {
  switch (mode) {
    case LineBreaksToLf:
      return ToLfText(text);
    case LineBreaksToCrLf:
      return ToCrLfText(1, text);
    case LineBreaksToOneLine:
      return LinesToOneLine(text ? std::string(text) : std::string());
    default:
      return text ? std::string(text) : std::string();
  }
}
