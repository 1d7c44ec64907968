#include "foundation/utf_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

std::u16string Units(const QString& s) { return std::u16string(UStrChars(s), static_cast<size_t>(s.size())); }

}  // namespace

TEST(UtfCodec, Utf16ToUtf8Cases) {
  struct Case {
    std::u16string in;
    const char* hex;
  } cases[] = {
      {u"A\xD800" u"B", "41 5F 42"},
      {std::u16string(1, char16_t(0xDC00)), "5F"},
      {u"x\xD800", "78 5F"},
      {std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, "F0 9F 98 80"},
      {u"\x0416", "D0 96"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(WideToUtf8(c.in.c_str())), c.hex);
}

TEST(UtfCodec, Utf8ToUtf16Cases) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"\xE2\x82x", u"_x"},
      {"\xFF", u"_"},
      {"\xC3", u"_"},
      {std::string("\xC0\x80x", 3), u""},
      {"\xF0\x9F\x98\x80", std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
      {"\xF7\xBF\xBF\xBF", std::u16string{char16_t(0xDFBF), char16_t(0xDFFF)}},
      {std::string("ab\0cd", 5), u"ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(Units(Utf8StrToUnicode(c.in)), c.out) << Hex(c.in);
}

TEST(UtfCodec, NullAndEmptyInputs) {
  EXPECT_EQ(WideToUtf8Alloc(nullptr), nullptr);
  char16_t* w = Utf8ToWideAlloc("");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w[0], 0);
  FreeCodecBuffer(w);
  EXPECT_TRUE(WideToUtf8(nullptr).empty());
  EXPECT_TRUE(Utf8CStrToUStr(nullptr).isEmpty());
}

TEST(UtfCodec, EncodeOutOfRangeAndBoundedDecode) {
  char buf[4];
  EXPECT_EQ(EncodeUtf8Char(buf, 0x110000), 1);
  EXPECT_EQ(buf[0], '_');
  TCodePoint cp = 0;
  EXPECT_EQ(DecodeUtf8CharBounded(&cp, "\xE2\x82", 2), 0);
  EXPECT_EQ(cp, TCodePoint('_'));
  EXPECT_EQ(DecodeUtf8CharBounded(&cp, "A", 1), 1);
  EXPECT_EQ(cp, TCodePoint('A'));
}

TEST(UtfCodec, BomAndSubStr) {
  bool had = false;
  const char* t = "\xEF\xBB\xBF" "a";
  EXPECT_EQ(SkipUtf8Bom(t, &had), t + 3);
  EXPECT_TRUE(had);
  EXPECT_EQ(SkipUtf8Bom("ab", &had), std::string("ab"));
  EXPECT_FALSE(had);
  EXPECT_EQ(Utf8SubStr("abcdef", 0, 3), "abc");
  EXPECT_EQ(Utf8SubStr("abcdef", 5, 10), "ef");
  EXPECT_EQ(Utf8SubStr("abc", 4, 1), "");
  EXPECT_EQ(Utf8SubStr("abc", 1, 0), "");
}
