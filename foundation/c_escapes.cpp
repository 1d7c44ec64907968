/*
 * Turns text into C string escapes and back. The two char* functions allocate the result with
 * malloc, and the caller must free it; the std::string versions wrap them, free the buffer
 * themselves and return an empty string when the allocation fails.
 */
#include "foundation/c_escapes.h"

#include <cstdlib>
#include <cstring>

#include "foundation/hex_data.h"

char* EscapeCString(const char* text, bool escapeSlash, const char* hexSet) {
  if (!text) text = "";
  const size_t length = std::strlen(text);
  // The longest escape, a backslash, 'x' and two digits, takes four characters, so a text of 3
  // gets 3 * 4 + 1 = 13 bytes.
  char* out = static_cast<char*>(std::malloc(length * 4 + 1));
  if (!out) return nullptr;
  char* o = out;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    // This test comes first, so a character in `hexSet` is written in hexadecimal even if it has a
    // short escape such as \n.
    if (hexSet && std::strchr(hexSet, c)) {
      *o++ = '\\';
      *o++ = 'x';
      ByteToHexChars(static_cast<uint8_t>(c), o);
      o += 2;
      continue;
    }
    if (escapeSlash && c == '/') {
      std::memcpy(o, "\\x2f", 4);
      o += 4;
      continue;
    }
    char escape = 0;
    switch (c) {
      case 7: escape = 'a'; break;
      case 8: escape = 'b'; break;
      case 9: escape = 't'; break;
      case 10: escape = 'n'; break;
      case 11: escape = 'v'; break;
      case 12: escape = 'f'; break;
      case 13: escape = 'r'; break;
      case '"': case '\'': case '\\': escape = c; break;
      default: break;
    }
    if (escape) {
      *o++ = '\\';
      *o++ = escape;
    } else {
      *o++ = c;
    }
  }
  *o = 0;
  return out;
}

std::string EscapeCText(const std::string& text, bool escapeSlash, const char* hexSet) {
  // Passing c_str() means the text is taken up to its first NUL only.
  char* buf = EscapeCString(text.c_str(), escapeSlash, hexSet);
  if (!buf) return {};
  std::string result(buf);
  std::free(buf);
  return result;
}

char* UnescapeCString(const char* text) {
  if (!text) text = "";
  // Unescaping never lengthens a text, so the source length is enough.
  char* out = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  if (!out) return nullptr;
  char* o = out;
  for (const char* p = text; *p;) {
    if (*p != '\\') {
      *o++ = *p++;
      continue;
    }
    const char e = p[1];
    if (e == 0) break;  // a backslash at the very end
    if (e == 'x' || e == 'X') {
      const int hi = p[2] ? HexDigitValue(p[2]) : -1;
      // p[3] is read only after p[2] proved to be a digit, which keeps the read inside the string.
      const int lo = hi >= 0 && p[3] ? HexDigitValue(p[3]) : -1;
      // Exactly two digits are used: "\x414" gives "A4". With fewer, as in "\x4", the result is
      // "x4".
      if (hi >= 0 && lo >= 0) {
        *o++ = static_cast<char>(hi * 16 + lo);
        p += 4;
      } else {
        ++p;  // only the backslash is dropped; the 'x' is copied next
      }
      continue;
    }
    switch (e) {
      case 'a': *o++ = 7; break;
      case 'b': *o++ = 8; break;
      case 'f': *o++ = 12; break;
      case 'n': *o++ = 10; break;
      case 'r': *o++ = 13; break;
      case 't': *o++ = 9; break;
      case 'v': *o++ = 11; break;
      // Any other character stands for itself, which restores escaped quotes and backslashes.
      default: *o++ = e; break;
    }
    p += 2;
  }
  *o = 0;
  return out;
}

std::string UnescapeCText(const std::string& text) {
  char* buf = UnescapeCString(text.c_str());
  if (!buf) return {};
  // A NUL decoded from \x00 ends the result here.
  std::string result(buf);
  std::free(buf);
  return result;
}
