#pragma once
// Lexigrid's own UTF-8 / UTF-16 codec. It never fails: every unit that
// cannot be decoded or encoded becomes "_" and the conversion goes on. It
// differs from the program's codec in one rule: a high surrogate followed by
// anything but a low surrogate takes that unit with it into the "_".

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace lexigrid {

using TCodePoint = uint32_t;

constexpr char16_t kReplacementChar = u'_';

// Single characters. Decoders give the units they used; the terminating
// zero is never used up. Encoders need room for 4 bytes or 2 units.
int Utf16DecodeChar(TCodePoint* out, const char16_t* p);
int Utf8CharLength(TCodePoint c);
int Utf8EncodeChar(char* out, TCodePoint c);
int Utf8DecodeChar(TCodePoint* out, const char* p);
int Utf16CharLength(TCodePoint c);
int Utf16EncodeChar(char16_t* out, TCodePoint c);

// Whole zero-terminated texts into one exactly sized, zero-terminated
// buffer. A null text gives null (UTF-16) or is not allowed (UTF-8).
std::unique_ptr<char[]> WideToUtf8Alloc(const char16_t* text);
std::unique_ptr<char16_t[]> Utf8ToWideAlloc(const char* text);

// String forms; a null or empty input gives an empty string. The result
// ends at the first zero the conversion produced.
std::string WideToUtf8(const char16_t* text);
std::string UnicodeStrToUtf8(const QString& text);
QString Utf8BufToUnicode(const char* text);
QString Utf8StrToUnicode(const std::string& text);
// The text as a UTF-8 round trip through this codec leaves it: every unit
// that cannot be encoded becomes "_", by the same rule; zeros are kept.
QString Utf16Carried(const QString& text);

}  // namespace lexigrid
