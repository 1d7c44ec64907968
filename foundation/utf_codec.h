#pragma once
// The program's own UTF-8 / UTF-16 codec. It never fails: every malformed
// sequence becomes "_" (U+005F) and the conversion goes on, so all
// deliverables convert texts alike whatever the platform library does.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using TCodePoint = uint32_t;

// Allocates a buffer of `count` units (bytes for UTF-8, 16-bit units for
// UTF-16). The default allocator uses operator new[]; release its buffers
// with FreeCodecBuffer.
using TCodecAlloc = void* (*)(size_t count, size_t unitSize);

constexpr char kUtfReplacementChar = '_';

// Single-character steps.
int DecodeUtf16Char(TCodePoint* out, const char16_t* p);
int Utf8CharLength(TCodePoint c);
int EncodeUtf8Char(char* out, TCodePoint c);
int DecodeUtf8Char(TCodePoint* out, const char* p);
int DecodeUtf8CharBounded(TCodePoint* out, const char* p, size_t available);
int Utf16CharLength(TCodePoint c);
int EncodeUtf16Char(char16_t* out, TCodePoint c);

// Whole-text conversions into one exactly sized buffer.
char* WideToUtf8Alloc(const char16_t* text, TCodecAlloc alloc = nullptr);
char16_t* Utf8ToWideAlloc(const char* text, TCodecAlloc alloc = nullptr);
void FreeCodecBuffer(void* buffer);

// String-level conversions; null or empty input gives an empty string.
std::string WideToUtf8(const char16_t* text);
std::string UnicodeStrToUtf8(const QString& text);
QString Utf8BufToUnicode(const char* text);
QString Utf8StrToUnicode(const std::string& text);

// The UTF-16 units of a QString, NUL-terminated. Unlike QString::utf16(),
// which re-allocates literals inside the (const) string it is called on, this
// only reads, so threads may share the string. Not for strings made with
// QString::fromRawData, which need not end in a NUL.
inline const char16_t* UStrChars(const QString& s) {
  return reinterpret_cast<const char16_t*>(s.constData());
}

// A QString holding exactly the given UTF-16 units (up to the terminator when
// `length` is -1); null gives an empty string. QString::fromUtf16 would treat
// a leading U+FEFF or U+FFFE as a byte-order mark and drop or swap it.
QString UStrFromChars(const char16_t* text, qsizetype length = -1);

inline QString Utf8ToUStr(const std::string& s) { return Utf8StrToUnicode(s); }
inline std::string UStrToUtf8(const QString& s) { return UnicodeStrToUtf8(s); }
inline QString Utf8CStrToUStr(const char* s) { return Utf8BufToUnicode(s); }

// Byte-order mark helpers.
const char* SkipUtf8Bom(const char* text, bool* hadBom);
bool WriteUtf8Bom(std::FILE* file);
bool WriteUtf8Bom(int fd);

// Byte-wise substring; `start` counts from 1.
std::string Utf8SubStr(const std::string& s, int start, int count);
