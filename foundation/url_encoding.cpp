#include "foundation/url_encoding.h"

#include <cstdlib>
#include <cstring>

#include "foundation/hex_data.h"

namespace {

bool KeptAsIs(unsigned char c, bool keepLineBreaks, bool encodeMarks) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c == '\r' || c == '\n') return keepLineBreaks;
  if (c == '!' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '~') return !encodeMarks;
  return false;
}

}  // namespace

char* UrlEncode(const std::string& text, bool keepLineBreaks, bool encodeMarks) {
  if (text.empty()) return nullptr;
  size_t length = 0;
  for (unsigned char c : text) length += KeptAsIs(c, keepLineBreaks, encodeMarks) ? 1 : 3;
  char* out = static_cast<char*>(std::malloc(length + 1));
  if (!out) return nullptr;
  char* o = out;
  for (unsigned char c : text) {
    if (KeptAsIs(c, keepLineBreaks, encodeMarks)) {
      *o++ = static_cast<char>(c);
    } else {
      *o++ = '%';
      ByteToHexChars(c, o);
      o += 2;
    }
  }
  *o = 0;
  return out;
}

std::string UrlEncodeText(const std::string& text, bool keepLineBreaks, bool encodeMarks) {
  char* buf = UrlEncode(text, keepLineBreaks, encodeMarks);
  if (!buf) return {};
  std::string result(buf);
  std::free(buf);
  return result;
}

char* UrlDecode(const std::string& text) {
  char* out = static_cast<char*>(std::calloc(text.size() + 1, 1));
  if (!out) return nullptr;
  char* o = out;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    if (*p != '%') {
      *o++ = *p++;
      continue;
    }
    const int hi = p + 1 < end ? HexDigitValue(p[1]) : -1;
    const int lo = hi >= 0 && p + 2 < end ? HexDigitValue(p[2]) : -1;
    if (hi < 0 || lo < 0) break;
    *o++ = static_cast<char>(hi * 16 + lo);
    p += 3;
  }
  if (out[0] == 0) {
    std::free(out);
    return nullptr;
  }
  return out;
}

std::string UrlDecodeText(const std::string& text) {
  char* buf = UrlDecode(text);
  if (!buf) return {};
  std::string result(buf);
  std::free(buf);
  return result;
}

std::string CopyUtf8String(const std::string& text) { return text; }
