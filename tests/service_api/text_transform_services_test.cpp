// The numbered text conversions offered to models.

#include <gtest/gtest.h>

#include <string>

#include "foundation/shell_services.h"
#include "service_api/zpx_model_api.h"
#include "variables/type_letters.h"

namespace {

// The result of zpxProcessTextA as a string; "<null>" for null (length 0).
std::string ProcessedText(const char* text, int32_t kind) {
  // Starts at -1, so a service that never writes the length fails both the null and the text
  // check.
  int32_t length = -1;
  char* out = zpxProcessTextA(text, kind, &length);
  if (!out) {
    EXPECT_EQ(length, 0) << kind;
    return "<null>";
  }
  std::string result(out);
  EXPECT_EQ(length, static_cast<int32_t>(result.size())) << kind;
  // The caller owns the returned text. It is copied into result first and then released with
  // zpxFree.
  zpxFree(out);
  return result;
}

}  // namespace

TEST(TextTransformServices, KindsGiveTheirConversions) {
  struct TCase {
    int32_t kind;
    const char* in;
    std::string out;
  };
  // An empty result comes back as null, as kinds 7 and 16 show, and so does a kind without a
  // conversion, such as 20 or -1. Kind 1 undoes the escapes of kind 0 and drops the backslash of
  // an unknown one, so \q becomes q. Kind 13 turns CR LF into one space, not two.
  const TCase cases[] = {
      {0, "a\tb\"/", "a\\tb\\\"/"},
      {1, "a\\tb\\x41\\q", "a\tbAq"},
      {2, "Zq", "<null>"},
      {4, "abc", "<null>"},
      {5, "abc", "<null>"},
      {20, "abc", "<null>"},
      {-1, "abc", "<null>"},
      {6, "a b!\n", "a%20b!%0A"},
      {7, "a%20b", "a b"},
      {7, "", "<null>"},
      {8, "a/b", "a\\x2fb"},
      {9, "\xc3\xa9x", "\xc3\xa9x"},
      {11, "ab\xc3\xa9", "AB\xc3\x89"},
      {12, "AB", "ab"},
      {13, "a\r\nb\nc", "a b c"},
      {14, " x1 'speed' ", "x1"},
      {15, " x1 'speed' ", "speed"},
      {16, "  \t ", "<null>"},
      {16, "  a b ", "a b"},
      {17, "\xc3\xa9", "\\xC3\\xA9"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ProcessedText(c.in, c.kind), c.out) << c.kind;
  EXPECT_EQ(ProcessedText(nullptr, 0), "<null>");
}

TEST(TextTransformServices, TypeLettersAndTheirNamesGoBothWays) {
  // The expected name is asked from the program, so the test does not depend on its wording.
  const std::string name = VarTypeDisplayName('D', false).toStdString();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(ProcessedText("D", 2), name);
  EXPECT_EQ(ProcessedText(name.c_str(), 3), "D");
}

TEST(TextTransformServices, LegacyBytesAndSymbolLettersBecomeUnicode) {
  const int32_t saved = LegacySchemesCodePage;
  // In code page 1251 the bytes C0 and E1 are the two Cyrillic letters expected below, each two
  // bytes long in UTF-8.
  LegacySchemesCodePage = 1251;
  EXPECT_EQ(ProcessedText("\xc0\xe1", 10), "\xd0\x90\xd0\xb1");  // А б
  // a, b, c as the Symbol font showed them: alpha, beta, chi.
  EXPECT_EQ(ProcessedText("abc", 19), "\xce\xb1\xce\xb2\xcf\x87");
  int32_t length = -1;
  ZPX_WCHAR* wide = zpxProcessTextW(u"ab", 19, &length);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"\u03b1\u03b2");
  EXPECT_EQ(length, 2);
  zpxFree(wide);
  LegacySchemesCodePage = saved;
}

TEST(TextTransformServices, WideMembersCountUtf16UnitsAndRefuseCodecKinds) {
  int32_t length = -1;
  // Kinds 9 and 10 work on encoded bytes, which a UTF-16 text does not have, so the wide call
  // gives null and length 0.
  EXPECT_EQ(zpxProcessTextW(u"abc", 9, &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(zpxProcessTextW(u"abc", 10, &length), nullptr);
  ZPX_WCHAR* upper = zpxProcessTextW(u"a\U0001F600\u00e9", 11, &length);
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(std::u16string(upper), u"A\U0001F600\u00c9");
  // The emoji takes a surrogate pair, so the length is 1 + 2 + 1 = 4 units for three characters.
  EXPECT_EQ(length, 4);
  zpxFree(upper);
  EXPECT_EQ(zpxProcessTextW(u"   ", 16, &length), nullptr);
  EXPECT_EQ(length, 0);
}
