/*
 * Converts between UTF-8 and UTF-16 one code point at a time; the string forms are loops over the
 * single-character functions. Decoders return how many units they used, and the loops advance by
 * that, so it must be at least 1. The allocating forms pass over the text twice, first adding up
 * lengths and then writing, which works only while the length functions agree with the encoders
 * for every code point, "_" included. Apart from Utf16Carried, the loops stop at the first zero.
 */
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {

namespace {

// Continuation bytes are 80 to BF. A zero byte fails this test, which is what stops Utf8DecodeChar
// at the end of a text.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

int Utf16DecodeChar(TCodePoint* out, const char16_t* p) {
  const char16_t u0 = p[0];
  if (u0 < 0xD800 || u0 > 0xDFFF) {
    *out = u0;
    return 1;
  }
  // A low surrogate with no high one before it is used up alone.
  if (u0 >= 0xDC00) {
    *out = kReplacementChar;
    return 1;
  }
  const char16_t u1 = p[1];
  // D83D DE00: 3D shifted by ten bits is F400, with 200 added F600, plus 10000 gives U+1F600.
  if (u1 >= 0xDC00 && u1 <= 0xDFFF) {
    *out = ((static_cast<TCodePoint>(u0 & 0x3FF) << 10) | (u1 & 0x3FF)) + 0x10000;
    return 2;
  }
  *out = kReplacementChar;
  // A zero after the high surrogate is left for the caller, or its loop would run past the end of
  // the text.
  return u1 == 0 ? 1 : 2;
}

int Utf8CharLength(TCodePoint c) {
  // Values above 10FFFF count as 1 because the encoder writes them as a single "_".
  if (c > 0x10FFFF || c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

int Utf8EncodeChar(char* out, TCodePoint c) {
  if (c > 0x10FFFF) {
    out[0] = '_';
    return 1;
  }
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | ((c >> 6) & 0x1F));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    // U+20AC splits into 2, 02 and 2C, written as E2 82 AC.
    out[0] = static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

int Utf8DecodeChar(TCodePoint* out, const char* p) {
  const auto b0 = static_cast<unsigned char>(p[0]);
  auto tail = [&](int i) { return static_cast<TCodePoint>(static_cast<unsigned char>(p[i]) & 0x3F); };
  if (b0 < 0x80) {
    *out = b0;
    return 1;
  }
  int length = 0;
  TCodePoint lead = 0;
  if (b0 >= 0xC0 && b0 <= 0xDF) {
    length = 2;
    lead = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    lead = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF7) {
    length = 4;
    lead = b0 & 0x07;
  } else {
    *out = kReplacementChar;
    return 1;
  }
  TCodePoint c = lead;
  for (int i = 1; i < length; ++i) {
    // The next byte is looked at only after the previous one proved a
    // continuation, so the terminating zero is never passed.
    if (!IsContinuation(p[i])) {
      *out = kReplacementChar;
      // Only the bytes before the offending one are used up, so it is decoded afresh: E2 41 gives
      // "_" and then "A".
      return i;
    }
    // Each step makes room for six more bits: E2 82 AC goes from 2 to 82 to 20AC.
    c = (c << 6) | tail(i);
  }
  *out = c;
  return length;
}

int Utf16CharLength(TCodePoint c) { return c >= 0x10000 && c <= 0x10FFFF ? 2 : 1; }

int Utf16EncodeChar(char16_t* out, TCodePoint c) {
  if (c < 0x10000) {
    out[0] = static_cast<char16_t>(c);
    return 1;
  }
  if (c > 0x10FFFF) {
    out[0] = kReplacementChar;
    return 1;
  }
  // U+1F600 less 10000 is F600, whose upper bits 3D give D83D. The subtraction leaves the low ten
  // bits alone, so the second unit takes them from c directly: 200 gives DE00.
  out[0] = static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10));
  out[1] = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  return 2;
}

std::unique_ptr<char[]> WideToUtf8Alloc(const char16_t* text) {
  if (!text) return nullptr;
  size_t sum = 0;
  TCodePoint c = 0;
  for (const char16_t* p = text; *p;) {
    p += Utf16DecodeChar(&c, p);
    sum += static_cast<size_t>(Utf8CharLength(c));
  }
  // The extra element holds the terminating zero; sum counts the text alone.
  auto out = std::make_unique<char[]>(sum + 1);
  size_t written = 0;
  for (const char16_t* p = text; *p && written < sum;) {
    p += Utf16DecodeChar(&c, p);
    written += static_cast<size_t>(Utf8EncodeChar(out.get() + written, c));
  }
  out[written] = 0;
  return out;
}

// The text is read at once without a null test; Utf8BufToUnicode makes that test for its callers.
std::unique_ptr<char16_t[]> Utf8ToWideAlloc(const char* text) {
  size_t sum = 0;
  TCodePoint c = 0;
  for (const char* p = text; *p;) {
    p += Utf8DecodeChar(&c, p);
    sum += static_cast<size_t>(Utf16CharLength(c));
  }
  auto out = std::make_unique<char16_t[]>(sum + 1);
  size_t written = 0;
  for (const char* p = text; *p && written < sum;) {
    p += Utf8DecodeChar(&c, p);
    written += static_cast<size_t>(Utf16EncodeChar(out.get() + written, c));
  }
  out[written] = 0;
  return out;
}

std::string WideToUtf8(const char16_t* text) {
  const std::unique_ptr<char[]> buffer = WideToUtf8Alloc(text);
  return buffer ? std::string(buffer.get()) : std::string();
}

// A NUL inside the text ends the result there; a caller that must keep what follows has to convert
// the pieces between NULs itself, as UpdateFile does.
std::string UnicodeStrToUtf8(const QString& text) {
  // A QString's units always end in a zero.
  return WideToUtf8(reinterpret_cast<const char16_t*>(text.constData()));
}

QString Utf8BufToUnicode(const char* text) {
  if (!text) return QString();
  const std::unique_ptr<char16_t[]> buffer = Utf8ToWideAlloc(text);
  qsizetype length = 0;
  while (buffer[static_cast<size_t>(length)]) ++length;
  // Every unit is kept: a leading U+FEFF is a character here, no byte-order
  // mark.
  return QString(reinterpret_cast<const QChar*>(buffer.get()), length);
}

QString Utf8StrToUnicode(const std::string& text) { return Utf8BufToUnicode(text.c_str()); }

QString Utf16Carried(const QString& text) {
  QString out;
  out.reserve(text.size());
  // A QString's units always end in a zero, so p[1] is always readable.
  const auto* p = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* end = p + text.size();
  TCodePoint c = 0;
  char16_t units[2];
  // Bounded by the length, not by a zero, so NULs inside the text are carried over. A high
  // surrogate in last place sees the closing zero and uses one unit, so p does not pass end.
  while (p < end) {
    p += Utf16DecodeChar(&c, p);
    // The encoder fills units while the arguments are evaluated, before append reads them.
    out.append(reinterpret_cast<const QChar*>(units), Utf16EncodeChar(units, c));
  }
  return out;
}

}  // namespace lexigrid
