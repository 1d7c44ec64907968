#include "foundation/utf_codec.h"

#include <unistd.h>

#include <new>

namespace {

inline bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

void* DefaultAlloc(size_t count, size_t unitSize) {
  return ::operator new[](count * unitSize);
}

}  // namespace

int DecodeUtf16Char(TCodePoint* out, const char16_t* p) {
  const char16_t u = p[0];
  if (u < 0xD800 || u > 0xDFFF) {
    *out = u;
    return 1;
  }
  if (u >= 0xDC00) {
    *out = kUtfReplacementChar;
    return 1;
  }
  const char16_t v = p[1];
  if (v >= 0xDC00 && v <= 0xDFFF) {
    *out = 0x10000 + ((TCodePoint(u) & 0x3FF) << 10) + (TCodePoint(v) & 0x3FF);
    return 2;
  }
  *out = kUtfReplacementChar;
  return 1;
}

int Utf8CharLength(TCodePoint c) {
  if (c >= 0x110000) return 1;
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c <= 0xFFFF) return 3;
  return 4;
}

int EncodeUtf8Char(char* out, TCodePoint c) {
  auto* o = reinterpret_cast<unsigned char*>(out);
  if (c >= 0x110000) {
    o[0] = kUtfReplacementChar;
    return 1;
  }
  if (c < 0x80) {
    o[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    o[0] = 0xC0 | ((c >> 6) & 0x1F);
    o[1] = 0x80 | (c & 0x3F);
    return 2;
  }
  if (c <= 0xFFFF) {
    o[0] = 0xE0 | ((c >> 12) & 0x0F);
    o[1] = 0x80 | ((c >> 6) & 0x3F);
    o[2] = 0x80 | (c & 0x3F);
    return 3;
  }
  o[0] = 0xF0 | ((c >> 18) & 0x07);
  o[1] = 0x80 | ((c >> 12) & 0x3F);
  o[2] = 0x80 | ((c >> 6) & 0x3F);
  o[3] = 0x80 | (c & 0x3F);
  return 4;
}

int DecodeUtf8Char(TCodePoint* out, const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  const unsigned char b0 = b[0];
  if (b0 < 0x80) {
    *out = b0;
    return 1;
  }
  int need;
  TCodePoint cp;
  if (b0 >= 0xC0 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF7) {
    need = 3;
    cp = b0 & 0x07;
  } else {
    *out = kUtfReplacementChar;
    return 1;
  }
  // A NUL is never a continuation byte, so this never reads past the end.
  for (int i = 1; i <= need; ++i) {
    if (!IsContinuation(b[i])) {
      *out = kUtfReplacementChar;
      return i;
    }
    cp = (cp << 6) | (b[i] & 0x3F);
  }
  *out = cp;
  return need + 1;
}

int DecodeUtf8CharBounded(TCodePoint* out, const char* p, size_t available) {
  if (out) *out = kUtfReplacementChar;
  if (available == 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  const unsigned char b0 = b[0];
  if (b0 < 0x80) {
    if (out) *out = b0;
    return 1;
  }
  if (available < 2) return 0;
  int need;
  TCodePoint cp;
  if (b0 >= 0xC0 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF7) {
    need = 3;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (available < static_cast<size_t>(need) + 1) return 0;
  for (int i = 1; i <= need; ++i) {
    if (!IsContinuation(b[i])) return 0;
    cp = (cp << 6) | (b[i] & 0x3F);
  }
  if (out) *out = cp;
  return need + 1;
}

int Utf16CharLength(TCodePoint c) { return c > 0xFFFF ? 2 : 1; }

int EncodeUtf16Char(char16_t* out, TCodePoint c) {
  if (c < 0x10000) {
    out[0] = static_cast<char16_t>(c);
    return 1;
  }
  out[0] = static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10));
  out[1] = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  return 2;
}

char* WideToUtf8Alloc(const char16_t* text, TCodecAlloc alloc) {
  if (!text) return nullptr;
  if (!alloc) alloc = DefaultAlloc;
  size_t total = 0;
  TCodePoint c;
  for (const char16_t* p = text; *p;) {
    p += DecodeUtf16Char(&c, p);
    total += Utf8CharLength(c);
  }
  auto* out = static_cast<char*>(alloc(total + 1, 1));
  size_t written = 0;
  for (const char16_t* p = text; *p && written < total;) {
    p += DecodeUtf16Char(&c, p);
    written += EncodeUtf8Char(out + written, c);
  }
  out[written] = 0;
  return out;
}

char16_t* Utf8ToWideAlloc(const char* text, TCodecAlloc alloc) {
  if (!alloc) alloc = DefaultAlloc;
  static const char kEmpty[1] = {0};
  if (!text) text = kEmpty;
  size_t total = 0;
  TCodePoint c;
  for (const char* p = text; *p;) {
    p += DecodeUtf8Char(&c, p);
    total += Utf16CharLength(c);
  }
  auto* out = static_cast<char16_t*>(alloc(total + 1, 2));
  size_t written = 0;
  for (const char* p = text; *p && written < total;) {
    p += DecodeUtf8Char(&c, p);
    written += EncodeUtf16Char(out + written, c);
  }
  out[written] = 0;
  return out;
}

void FreeCodecBuffer(void* buffer) { ::operator delete[](buffer); }

std::string WideToUtf8(const char16_t* text) {
  if (!text || !*text) return {};
  char* buf = WideToUtf8Alloc(text);
  std::string result(buf);
  FreeCodecBuffer(buf);
  return result;
}

std::string UnicodeStrToUtf8(const QString& text) {
  if (text.isEmpty()) return {};
  return WideToUtf8(UStrChars(text));
}

QString Utf8BufToUnicode(const char* text) {
  if (!text || !*text) return {};
  char16_t* buf = Utf8ToWideAlloc(text);
  QString result = QString::fromUtf16(buf);
  FreeCodecBuffer(buf);
  return result;
}

QString Utf8StrToUnicode(const std::string& text) {
  return Utf8BufToUnicode(text.c_str());
}

const char* SkipUtf8Bom(const char* text, bool* hadBom) {
  if (hadBom) *hadBom = false;
  if (!text) return nullptr;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    if (hadBom) *hadBom = true;
    return text + 3;
  }
  return text;
}

bool WriteUtf8Bom(std::FILE* file) {
  static const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
  return file && std::fwrite(kBom, 1, 3, file) == 3;
}

bool WriteUtf8Bom(int fd) {
  static const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
  return fd >= 0 && ::write(fd, kBom, 3) == 3;
}

std::string Utf8SubStr(const std::string& s, int start, int count) {
  if (start < 1) start = 1;
  if (count < 1 || static_cast<size_t>(start) > s.size()) return {};
  return s.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(count));
}
