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

char* AllocModelTextA(const QString& text, bool nullWhenEmpty, int32_t* length) {
  if (length) *length = 0;
  const QByteArray bytes = text.toUtf8();
  if (nullWhenEmpty && bytes.isEmpty()) return nullptr;
  const size_t n = static_cast<size_t>(bytes.size());
  auto* out = static_cast<char*>(std::malloc(n + 1));
  if (!out) return nullptr;
  if (n) std::memcpy(out, bytes.constData(), n);
  out[n] = 0;
  if (length) *length = static_cast<int32_t>(n);
  return out;
}

ZPX_WCHAR* AllocModelTextW(const QString& text, bool nullWhenEmpty, int32_t* length) {
  if (length) *length = 0;
  if (nullWhenEmpty && text.isEmpty()) return nullptr;
  const size_t n = static_cast<size_t>(text.size());
  auto* out = static_cast<ZPX_WCHAR*>(std::malloc((n + 1) * sizeof(ZPX_WCHAR)));
  if (!out) return nullptr;
  if (n) std::memcpy(out, text.utf16(), n * sizeof(ZPX_WCHAR));
  out[n] = 0;
  if (length) *length = static_cast<int32_t>(n);
  return out;
}

namespace {

template <class TChar>
TChar* AllocModelUnits(const TChar* units, size_t n, bool nullWhenEmpty, int32_t* length) {
  if (length) *length = 0;
  if (nullWhenEmpty && n == 0) return nullptr;
  auto* out = static_cast<TChar*>(std::malloc((n + 1) * sizeof(TChar)));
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
