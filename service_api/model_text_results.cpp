// Texts between the program and model libraries, and the copies handed to
// them (std::malloc, given back through zpxFree).

#include "service_api/model_text_results.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/utf_codec.h"

QString ModelTextA(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString ModelTextW(const ZPX_WCHAR* text) {
  return text ? QString::fromUtf16(text) : QString();
}

std::string ModelUtf8OfW(const ZPX_WCHAR* text) { return ModelTextW(text).toStdString(); }

// The length counts UTF-8 bytes without the closing zero: "Б" takes 3 bytes and reports 2. It is
// cleared first so that each early return leaves 0.
char* AllocModelTextA(const QString& text, bool nullWhenEmpty, int32_t* length) {
  if (length) *length = 0;
  const QByteArray bytes = text.toUtf8();
  if (nullWhenEmpty && bytes.isEmpty()) return nullptr;
  const size_t n = static_cast<size_t>(bytes.size());
  auto* out = static_cast<char*>(AllocModelBuffer(n + 1));
  if (!out) return nullptr;
  if (n) std::memcpy(out, bytes.constData(), n);
  out[n] = 0;
  if (length) *length = static_cast<int32_t>(n);
  return out;
}

// Here the length counts UTF-16 units, so a character outside the basic plane counts as 2, and the
// buffer size must be multiplied by the unit size.
ZPX_WCHAR* AllocModelTextW(const QString& text, bool nullWhenEmpty, int32_t* length) {
  if (length) *length = 0;
  if (nullWhenEmpty && text.isEmpty()) return nullptr;
  const size_t n = static_cast<size_t>(text.size());
  auto* out = static_cast<ZPX_WCHAR*>(AllocModelBuffer((n + 1) * sizeof(ZPX_WCHAR)));
  if (!out) return nullptr;
  if (n) std::memcpy(out, text.utf16(), n * sizeof(ZPX_WCHAR));
  out[n] = 0;
  if (length) *length = static_cast<int32_t>(n);
  return out;
}

namespace {

// Copies units already in the target encoding. The count comes from the caller rather than from a
// search for zero, so zeros inside the text are copied and counted too; a reader that stops at the
// first zero sees less than the length says.
template <class TChar>
TChar* AllocModelUnits(const TChar* units, size_t n, bool nullWhenEmpty, int32_t* length) {
  if (length) *length = 0;
  if (nullWhenEmpty && n == 0) return nullptr;
  auto* out = static_cast<TChar*>(AllocModelBuffer((n + 1) * sizeof(TChar)));
  if (!out) return nullptr;
  if (n) std::memcpy(out, units, n * sizeof(TChar));
  out[n] = 0;
  if (length) *length = static_cast<int32_t>(n);
  return out;
}

}  // namespace

char* AllocModelUtf8(const std::string& utf8, bool nullWhenEmpty, int32_t* length) {
  return AllocModelUnits(utf8.data(), utf8.size(), nullWhenEmpty, length);
}

ZPX_WCHAR* AllocModelUtf16OfUtf8(const std::string& utf8, bool nullWhenEmpty, int32_t* length) {
  return AllocModelTextW(Utf8StrToUnicode(utf8), nullWhenEmpty, length);
}

ZPX_WCHAR* AllocModelUtf16(const std::u16string& units, bool nullWhenEmpty, int32_t* length) {
  return AllocModelUnits(units.data(), units.size(), nullWhenEmpty, length);
}

namespace {

// Null counts as an empty text, which lets the join and length functions take null without checks
// of their own.
template <class TChar>
size_t ModelUnitsBeforeZero(const TChar* text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// Both lengths are measured before anything is allocated. For "ab" and "c", a is 2 and b is 1, so
// 4 units are allocated and the closing zero lands at index 3. The inputs are only read, so both
// may be the same text.
template <class TChar>
TChar* AllocModelJoined(const TChar* first, const TChar* second, bool nullWhenEmpty) {
  const size_t a = ModelUnitsBeforeZero(first);
  const size_t b = ModelUnitsBeforeZero(second);
  if (nullWhenEmpty && a + b == 0) return nullptr;
  auto* out = static_cast<TChar*>(AllocModelBuffer((a + b + 1) * sizeof(TChar)));
  if (!out) return nullptr;
  // A null input has length 0, and memcpy must not be given a null pointer even for zero bytes.
  if (a) std::memcpy(out, first, a * sizeof(TChar));
  if (b) std::memcpy(out + a, second, b * sizeof(TChar));
  out[a + b] = 0;
  return out;
}

}  // namespace

char* AllocModelJoinedA(const char* first, const char* second, bool nullWhenEmpty) {
  return AllocModelJoined(first, second, nullWhenEmpty);
}

ZPX_WCHAR* AllocModelJoinedW(const ZPX_WCHAR* first, const ZPX_WCHAR* second,
                             bool nullWhenEmpty) {
  return AllocModelJoined(first, second, nullWhenEmpty);
}

// The decoder gets its memory through this callback, so the result is released by FreeModelMemory
// like the other texts here.
ZPX_WCHAR* AllocModelWideOfUtf8(const char* utf8) {
  return Utf8ToWideAlloc(utf8,
                         [](size_t count, size_t unit) { return AllocModelBuffer(count * unit); });
}

size_t ModelTextUnits(const char* text) { return ModelUnitsBeforeZero(text); }

size_t ModelTextUnits(const ZPX_WCHAR* text) { return ModelUnitsBeforeZero(text); }

// malloc(0) may return null, so at least one byte is requested and null can only mean that memory
// ran out.
void* AllocModelBuffer(size_t size) { return std::malloc(size > 0 ? size : 1); }

// The bytes are copied as they are, with no closing zero added. With size 0, `data` may be null
// and the caller still gets a buffer to free.
void* AllocModelBytes(const void* data, size_t size) {
  void* out = AllocModelBuffer(size);
  if (out && size) std::memcpy(out, data, size);
  return out;
}

// Must stay the counterpart of the malloc in AllocModelBuffer; changing one means changing the
// other. Null is ignored.
void FreeModelMemory(void* memory) { std::free(memory); }
