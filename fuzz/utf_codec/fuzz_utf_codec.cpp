// The UTF-8 / UTF-16 codec on any bytes, as files, clipboard texts and model
// libraries hand texts over. The whole-text conversions (which take blocks
// of plain characters at a time) must give exactly what the character rules
// give one character at a time; the bounded decoder never reads past the
// bytes it is given; texts that Qt takes as valid UTF-8 convert exactly as Qt
// converts them (a leading byte-order mark, which Qt drops, stays U+FEFF)
// and come back unchanged.
//
// Input: the bytes, read as UTF-8 and, in pairs, as UTF-16 units.

#include <QString>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/utf_codec.h"
#include "fuzz_support.h"

namespace {

// The character rules one character at a time. An overlong form of 0
// (C0 80) decodes to 0, which ends the converted text.
std::u16string ReferenceUtf8ToUtf16(const char* p) {
  std::u16string out;
  while (*p) {
    TCodePoint c;
    p += DecodeUtf8Char(&c, p);
    char16_t buf[2];
    out.append(buf, static_cast<size_t>(EncodeUtf16Char(buf, c)));
  }
  return out.substr(0, out.find(u'\0'));
}

std::string ReferenceUtf16ToUtf8(const char16_t* p) {
  std::string out;
  while (*p) {
    TCodePoint c;
    p += DecodeUtf16Char(&c, p);
    char buf[4];
    out.append(buf, static_cast<size_t>(EncodeUtf8Char(buf, c)));
  }
  return out;
}

std::u16string Units(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.constData()), static_cast<size_t>(s.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bounded decoder over exactly the given bytes (no terminator).
  {
    std::unique_ptr<char[]> exact(new char[size > 0 ? size : 1]);
    std::memcpy(exact.get(), data, size);
    size_t at = 0;
    while (at < size) {
      TCodePoint c = 0;
      const int n = DecodeUtf8CharBounded(&c, exact.get() + at, size - at);
      // 0 for an incomplete or malformed sequence: step over its lead byte.
      FUZZ_CHECK(n >= 0 && n <= 4 && static_cast<size_t>(n) <= size - at);
      FUZZ_CHECK(n > 0 || c == static_cast<TCodePoint>(kUtfReplacementChar));
      at += n > 0 ? static_cast<size_t>(n) : 1;
    }
  }

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, bytes.find('\0'));

  // UTF-8 to UTF-16.
  const std::u16string want16 = ReferenceUtf8ToUtf16(text.c_str());
  char16_t* wide = Utf8ToWideAlloc(text.c_str());
  FUZZ_CHECK(wide != nullptr);
  FUZZ_CHECK(std::u16string(wide) == want16 && wide[want16.size()] == 0);
  FreeCodecBuffer(wide);
  FUZZ_CHECK(Units(Utf8StrToUnicode(text)) == want16);
  FUZZ_CHECK(Units(Utf8BufToUnicode(text.c_str())) == want16);

  // Valid UTF-8 (as Qt sees it): the same characters as Qt's conversion, and
  // back to the same bytes.
  // Qt drops a leading byte-order mark; the codec keeps U+FEFF as the
  // character it is, so the oracle gets it back.
  QString qt = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) qt.prepend(QChar(0xFEFF));
  if (!qt.contains(QChar(0xFFFD))) {
    FUZZ_CHECK(Units(qt) == want16);
    FUZZ_CHECK(UStrToUtf8(qt) == text);
  }

  // UTF-16 to UTF-8: the bytes in pairs, little-endian.
  std::u16string units(size / 2 + 1, u'\0');
  for (size_t i = 0; i + 1 < size; i += 2)
    units[i / 2] = static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const char16_t* u = units.c_str();
  const std::string want8 = ReferenceUtf16ToUtf8(u);
  char* narrow = WideToUtf8Alloc(u);
  FUZZ_CHECK(narrow != nullptr);
  FUZZ_CHECK(std::string(narrow) == want8);
  FreeCodecBuffer(narrow);
  FUZZ_CHECK(WideToUtf8(u) == want8);
  const size_t length = std::u16string(u).size();
  FUZZ_CHECK(UStrToUtf8(UStrFromChars(u, static_cast<qsizetype>(length))) == want8);
  // Whatever came out is valid UTF-8 that converts back without loss of
  // characters (malformed units became "_").
  FUZZ_CHECK(UStrToUtf8(Utf8StrToUnicode(want8)) == want8);

  bool hadBom = false;
  const char* after = SkipUtf8Bom(text.c_str(), &hadBom);
  FUZZ_CHECK(after == text.c_str() + (hadBom ? 3 : 0));
  Utf8SubStr(bytes, static_cast<int>(size % 7), static_cast<int>(size % 5) - 1);
  return 0;
}
