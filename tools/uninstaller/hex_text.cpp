#include "tools/uninstaller/hex_text.h"

#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

char* BytesToHexChars(const void* bytes, uint32_t count) {
  if (!bytes || count == 0) return nullptr;
  char* out = new char[2 * static_cast<size_t>(count) + 1];
  const auto* b = static_cast<const uint8_t*>(bytes);
  for (uint32_t i = 0; i < count; ++i) ::ByteToHexChars(b[i], out + 2 * static_cast<size_t>(i));
  out[2 * static_cast<size_t>(count)] = 0;
  return out;
}

std::string BytesToHexText(const void* bytes, uint32_t count) {
  char* chars = BytesToHexChars(bytes, count);
  if (!chars) return {};
  std::string text(chars, 2 * static_cast<size_t>(count));
  delete[] chars;
  return text;
}

uint32_t HexTextToBytes(const char* text, uint8_t* out, uint32_t maximum, const char** stop) {
  uint32_t count = 0;
  const char* p = text;
  if (!p) {
    if (stop) *stop = nullptr;
    return 0;
  }
  while (*p) {
    if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
      ++p;
      continue;
    }
    const int high = HexDigitValue(*p);
    if (high < 0) break;
    const int low = HexDigitValue(p[1]);
    if (low < 0) {
      ++p;  // a lone digit: reading ends at what follows it (the NUL included)
      break;
    }
    // The maximum is compared after the store, so a text that begins with
    // a pair always gives a byte.
    out[count++] = static_cast<uint8_t>(high << 4 | low);
    p += 2;
    if (count >= maximum) break;
  }
  if (stop) *stop = p;
  return count;
}

bool HexTextTo8Bytes(const char* text, uint8_t out[8]) {
  if (!text) return false;
  const char* stop = nullptr;
  if (HexTextToBytes(text, out, 4, &stop) != 4) return false;
  return HexTextToBytes(stop, out + 4, 4, nullptr) == 4;
}

bool WideHexTextTo8Bytes(const char16_t* text, uint8_t out[8]) {
  if (!text) return false;
  char* utf8 = WideToUtf8AllocLen(text, nullptr);
  const bool ok = HexTextTo8Bytes(utf8, out);
  FreeUtf8Buffer(utf8);
  return ok;
}

bool WideHexTextTo8Bytes(const QString& text, uint8_t out[8]) {
  return WideHexTextTo8Bytes(reinterpret_cast<const char16_t*>(text.utf16()), out);
}

}  // namespace uninstaller
