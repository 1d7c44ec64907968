#include "foundation/scrambled_text.h"

#include <cstring>

#include "foundation/utf_codec.h"

namespace {

unsigned char KeyByte(const char* key, size_t keyLength, size_t i) {
  return keyLength ? static_cast<unsigned char>(key[i % keyLength]) : 0;
}

}  // namespace

const char* ProgramScrambleKey() { return "ZPX: block diagrams of dynamic systems"; }

QStringList DescrambleTextLines(const TScrambledText& text, const char* key) {
  QStringList lines;
  if (text.Count <= 0 || !text.Bytes) return lines;
  const size_t n = static_cast<size_t>(text.Count);
  const size_t k = key ? std::strlen(key) : 0;
  std::string utf8(n, '\0');
  for (size_t i = 0; i < n; ++i)
    utf8[i] = static_cast<char>(text.Bytes[i] ^ text.Bytes[n + i] ^ KeyByte(key, k, i));
  const QString all = Utf8ToUStr(utf8);
  qsizetype start = 0;
  const qsizetype size = all.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = all[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.append(all.mid(start, i - start));
    if (c == u'\r' && i + 1 < size && all[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < size) lines.append(all.mid(start));
  return lines;
}

std::vector<unsigned char> ScrambleText(const std::string& text, uint32_t seed, const char* key) {
  const size_t n = text.size();
  const size_t k = key ? std::strlen(key) : 0;
  std::vector<unsigned char> bytes(2 * n);
  uint32_t state = seed ? seed : 0x9E3779B9u;
  for (size_t i = 0; i < n; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const auto noise = static_cast<unsigned char>(state >> 24);
    bytes[n + i] = noise;
    bytes[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ noise ^
                                          KeyByte(key, k, i));
  }
  return bytes;
}
