#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "foundation/shell_services.h"
#include "service_api/zpx_model_api.h"

namespace {

std::string TakeText(char* text) {
  if (!text) return "<null>";
  std::string s(text);
  zpxFree(text);
  return s;
}

std::u16string TakeText(ZPX_WCHAR* text) {
  if (!text) return u"<null>";
  std::u16string s(text);
  zpxFree(text);
  return s;
}

TEST(ConversionServices, IntegerTexts) {
  const struct {
    const char* Text;
    int32_t Value;
    int32_t Base;
  } cases[] = {
      {"0x1A", 26, 16}, {"-0b101", -5, 2}, {"017", 15, 8}, {"0", 0, 0},  {"\"12", 12, 10},
      {" +-7", -7, 10}, {"h1f", 31, 16},   {"abc", 0, 0},  {"", 0, 0},   {"0d19", 19, 10},
  };
  for (const auto& c : cases) {
    int32_t base = -1;
    EXPECT_EQ(zpxAtoIA(c.Text, &base), c.Value) << c.Text;
    EXPECT_EQ(base, c.Base) << c.Text;
    const std::u16string wide(c.Text, c.Text + std::string(c.Text).size());
    EXPECT_EQ(zpxAtoIW(wide.c_str(), nullptr), c.Value) << c.Text;
  }
  int32_t base = -1;
  EXPECT_EQ(zpxAtoIA(nullptr, &base), 0);
  EXPECT_EQ(base, -1);  // left untouched
  EXPECT_EQ(zpxAtoIW(nullptr, &base), 0);
  EXPECT_EQ(base, 0);  // a null UTF-16 text is the empty text
  EXPECT_EQ(zpxAtoDwA("-5", &base), 0u);
  EXPECT_EQ(base, 10);
  EXPECT_EQ(zpxAtoDwA("0xFFFFFFFF", &base), 0xFFFFFFFFu);
  EXPECT_EQ(zpxAtoDwA("99999999999", &base), 0xFFFFFFFFu);
  EXPECT_EQ(zpxAtoDwW(u"0o17", &base), 15u);
  EXPECT_EQ(base, 8);
}

TEST(ConversionServices, IntegersToText) {
  const struct {
    int32_t Value;
    int32_t Base;
    int32_t Width;
    const char* Text;
  } cases[] = {
      {-10, 16, 4, "-0x000a"}, {5, 10, 3, "  5"},  {5, 0, 0, "5"},   {0, 2, 0, "0b0"},
      {8, 8, 3, "0o010"},      {-35, 36, 9, "-z"}, {7, 37, 0, "<null>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TakeText(zpxItoAA(c.Value, c.Base, c.Width)), c.Text) << c.Value << " " << c.Base;
    const std::string text = c.Text;
    EXPECT_EQ(TakeText(zpxItoAW(c.Value, c.Base, c.Width)),
              std::u16string(text.begin(), text.end()));
  }
  EXPECT_EQ(TakeText(zpxDwtoAA(0xFFFFFFFFu, 16, 0)), "0xffffffff");
  EXPECT_EQ(TakeText(zpxDwtoAA(42, 10, 4)), "  42");
  EXPECT_EQ(TakeText(zpxDwtoAW(3, 2, 4)), u"0b0011");
}

TEST(ConversionServices, DoublesAndTheNoValueDouble) {
  double huge = 0;
  EXPECT_EQ(zpxGetHugeDouble(&huge), 1);
  EXPECT_EQ(huge, HUGE_VAL);
  EXPECT_EQ(zpxGetHugeDouble(nullptr), 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double one = 1;
  EXPECT_EQ(zpxIsHugeDoubleSafe(&huge), 1);
  EXPECT_EQ(zpxIsHugeDoubleSafe(nullptr), 1);
  EXPECT_EQ(zpxIsHugeDoubleSafe(&nan), 0);
  EXPECT_EQ(zpxIsHugeDoubleSafe(&one), 0);

  const struct {
    double Value;
    int32_t Precision;
    const char* Text;
  } cases[] = {{HUGE_VAL, 3, "?"}, {0.5, -1, "0.5"}, {2, 3, "2.000"}, {100, -1, "100"},
               {-1.26, 1, "-1.3"}, {1e20, -1, "1e+20"}};
  for (const auto& c : cases) {
    int32_t length = -1;
    EXPECT_EQ(TakeText(zpxDtoAA(c.Value, c.Precision, &length)), c.Text) << c.Value;
    EXPECT_EQ(length, int32_t(std::string(c.Text).size()));
    const std::string text = c.Text;
    EXPECT_EQ(TakeText(zpxDtoAW(c.Value, c.Precision, &length)),
              std::u16string(text.begin(), text.end()));
  }

  const struct {
    const char* Text;
    double Value;
  } texts[] = {{"?", HUGE_VAL}, {"\"?x", HUGE_VAL}, {"1.5", 1.5}, {"1 000.5", 1000.5},
               {"2ю5", 2.5},     {"abc", 0},         {"", 0},       {"\"-3", -3}};
  for (const auto& t : texts) {
    double value = 77;
    zpxAtoDA(t.Text, &value);
    EXPECT_EQ(value, t.Value) << t.Text;
  }
  double value = 77;
  zpxAtoDA(nullptr, &value);
  EXPECT_EQ(value, 0.0);
  zpxAtoDA("1", nullptr);
  zpxAtoDW(u"?", &value);
  EXPECT_EQ(value, HUGE_VAL);
}

TEST(ConversionServices, VariableNames) {
  const struct {
    const char* Text;
    int32_t MaxLength;
    int32_t Valid;
    int32_t ValidWithRemark;
  } cases[] = {
      {"x1", 0, 1, 1},   {"_a", 2, 1, 1},    {"abc", 2, 0, 0},      {"1x", 0, 0, 0},
      {"", 0, 0, 0},     {"a b", 0, 0, 1},   {"k 'gain'", 0, 0, 1}, {"ж", 0, 0, 0},
      {"a-b", 0, 0, 0},  {"x 'r'", 1, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zpxIsValidVarNameA(c.Text, c.MaxLength), c.Valid) << c.Text;
    EXPECT_EQ(zpxIsValidVarNameRemA(c.Text, c.MaxLength, 0), c.Valid) << c.Text;
    EXPECT_EQ(zpxIsValidVarNameRemA(c.Text, c.MaxLength, 1), c.ValidWithRemark) << c.Text;
    const std::string text = c.Text;
    const QString wide = QString::fromStdString(text);
    EXPECT_EQ(zpxIsValidVarNameW(reinterpret_cast<const ZPX_WCHAR*>(wide.utf16()), c.MaxLength),
              c.Valid);
    EXPECT_EQ(zpxIsValidVarNameRemW(reinterpret_cast<const ZPX_WCHAR*>(wide.utf16()),
                                    c.MaxLength, 1),
              c.ValidWithRemark);
  }
  EXPECT_EQ(zpxIsValidVarNameA(nullptr, 0), 0);
  EXPECT_EQ(zpxIsValidVarNameRemA(nullptr, 0, 1), 0);
  EXPECT_EQ(zpxIsValidVarNameW(nullptr, 0), 0);
}

TEST(ConversionServices, FileMasks) {
  const struct {
    const char* Name;
    const char* Mask;
    int32_t Plain;
    int32_t Upper;
  } cases[] = {
      {"Block12", "block*", 1, 1},
      {"Блок", "блок", 0, 1},  // only ASCII letters fold without the flag
      {"a.txt", "*.TXT", 1, 1},
      {"ab", "a?", 1, 1},
      {"a", "a?", 0, 0},
      {"b7", "[a-c][0-9]", 1, 1},
      {"d7", "[a-c][0-9]", 0, 0},
      {"d7", "[!a-c]7", 1, 1},
      {"x", "[x", 0, 0},  // an unclosed set makes the mask invalid
      {"-", "[-a]", 0, 0},  // so does a range without a first character
      {"abcabcabd", "*abc*d", 1, 1},
      {"", "*", 1, 1},
      {"ab", "a*b*", 1, 1},
      {"aXbXc", "a*b*d", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zpxMatchesMaskA(c.Name, c.Mask, 0), c.Plain) << c.Name << " " << c.Mask;
    EXPECT_EQ(zpxMatchesMaskA(c.Name, c.Mask, 1), c.Upper) << c.Name << " " << c.Mask;
    const QString n = QString::fromUtf8(c.Name), m = QString::fromUtf8(c.Mask);
    EXPECT_EQ(zpxMatchesMaskW(reinterpret_cast<const ZPX_WCHAR*>(n.utf16()),
                              reinterpret_cast<const ZPX_WCHAR*>(m.utf16()), 1),
              c.Upper);
  }
  EXPECT_EQ(zpxMatchesMaskA(nullptr, "*", 0), 0);
  EXPECT_EQ(zpxMatchesMaskA("a", nullptr, 0), 0);
  const std::string manyStars(31, '*');
  EXPECT_EQ(zpxMatchesMaskA("a", manyStars.c_str(), 0), 0);
  EXPECT_EQ(zpxMatchesMaskA("a", manyStars.substr(1).c_str(), 0), 1);
  // Long names and masks that would make a naive matcher backtrack forever.
  const std::string name(5000, 'a');
  EXPECT_EQ(zpxMatchesMaskA(name.c_str(), "*a*a*a*a*a*a*a*a*a*a*b", 0), 0);
}

TEST(ConversionServices, Utf8AndUtf16) {
  EXPECT_EQ(TakeText(zpxUTF16toUTF8(u"Жa", 0)), "Жa");
  EXPECT_EQ(TakeText(zpxUTF16toUTF8(u"", 1)), "<null>");
  EXPECT_EQ(TakeText(zpxUTF16toUTF8(u"", 0)), "");
  EXPECT_EQ(TakeText(zpxUTF16toUTF8(nullptr, 1)), "<null>");
  EXPECT_EQ(TakeText(zpxUTF16toUTF8(nullptr, 0)), "");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(TakeText(zpxUTF16toUTF8(lone, 0)), "a_b");
  EXPECT_EQ(TakeText(zpxUTF8toUTF16("Жa", 0)), u"Жa");
  EXPECT_EQ(TakeText(zpxUTF8toUTF16("a\x80", 0)), u"a_");
  EXPECT_EQ(TakeText(zpxUTF8toUTF16(nullptr, 1)), u"<null>");
  EXPECT_EQ(TakeText(zpxUTF8toUTF16(nullptr, 0)), u"");

  const struct {
    const char* Bytes;
    int32_t Length;
    int32_t Result;
  } cases[] = {
      {"plain", 5, 1},         {"\x80", 1, 0},          {"", 0, 1},
      {"\xD0\x96", 2, 1},      {"\xD0", 1, 0},          {"\xD0\x96", 1, 0},  // cut short
      {"\xEF\xBB\xBF\xFF", 4, 1},                       // the byte-order mark decides
      {"ok\0\xFF", 4, 1},      {"\xC0\x80", 2, 0},      // overlong
      {"\xED\xA0\x80", 3, 0},  {"\xF4\x90\x80\x80", 4, 0},  // surrogate, beyond U+10FFFF
      {"\xF7\xBF\xBF\xBF", 4, 0},                     // the highest 4-byte form
      {"\xF0\x9F\x98\x80", 4, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(zpxIsUTF8Text(c.Bytes, c.Length), c.Result) << c.Bytes;
  EXPECT_EQ(zpxIsUTF8Text(nullptr, 0), 0);
}

TEST(ConversionServices, EnvironmentVariables) {
  EXPECT_EQ(TakeText(zpxSetEnvironmentVariableA("ZPX_TEST_ENV", "один", 1)), "<null>");
  EXPECT_EQ(TakeText(zpxGetEnvironmentVariableA("ZPX_TEST_ENV")), "один");
  EXPECT_EQ(TakeText(zpxGetEnvironmentVariableW(u"ZPX_TEST_ENV")), u"один");
  EXPECT_EQ(TakeText(zpxSetEnvironmentVariableW(u"ZPX_TEST_ENV", u"два", 1)), u"один");
  EXPECT_EQ(TakeText(zpxSetEnvironmentVariableW(u"ZPX_TEST_ENV", u"три", 0)), u"<null>");
  EXPECT_STREQ(std::getenv("ZPX_TEST_ENV"), "три");
  // The UTF-8 form sets an empty value for null; the UTF-16 form deletes.
  EXPECT_EQ(TakeText(zpxSetEnvironmentVariableA("ZPX_TEST_ENV", nullptr, 1)), "три");
  EXPECT_EQ(TakeText(zpxGetEnvironmentVariableA("ZPX_TEST_ENV")), "<null>");
  EXPECT_STREQ(std::getenv("ZPX_TEST_ENV"), "");
  zpxSetEnvironmentVariableW(u"ZPX_TEST_ENV", nullptr, 0);
  EXPECT_EQ(std::getenv("ZPX_TEST_ENV"), nullptr);
  EXPECT_EQ(TakeText(zpxGetEnvironmentVariableW(nullptr)), u"<null>");
  EXPECT_EQ(TakeText(zpxGetEnvironmentVariableA(nullptr)), "<null>");
  EXPECT_EQ(TakeText(zpxSetEnvironmentVariableW(nullptr, u"x", 1)), u"<null>");
  // A long value comes back whole.
  const std::string longValue(5000, 'v');
  zpxSetEnvironmentVariableA("ZPX_TEST_ENV", longValue.c_str(), 0);
  EXPECT_EQ(TakeText(zpxGetEnvironmentVariableA("ZPX_TEST_ENV")), longValue);
  zpxSetEnvironmentVariableW(u"ZPX_TEST_ENV", nullptr, 0);
}

TEST(ConversionServices, Flags) {
  EXPECT_EQ(zpxSetFlag(5, 4, 0), 1u);
  EXPECT_EQ(zpxSetFlag(1, 6, 1), 7u);
  EXPECT_EQ(zpxGetFlag(5, 6), 1);
  EXPECT_EQ(zpxGetFlag(5, 2), 0);
  uint32_t value = 8;
  zpxSetFlagP(&value, 3, 1);
  EXPECT_EQ(value, 11u);
  zpxSetFlagP(&value, 8, 0);
  EXPECT_EQ(value, 3u);
  zpxSetFlagP(nullptr, 8, 0);
}

TEST(ConversionServices, VariableTypeLists) {
  EXPECT_EQ(TakeText(zpxListVarTypesA(0, nullptr)), "<null>");
  const std::string plain = TakeText(zpxListVarTypesA(0x40 | 0x20, nullptr));
  const size_t lineBreak = plain.find("\r\n");
  ASSERT_NE(lineBreak, std::string::npos);
  EXPECT_EQ(plain.find("\r\n", lineBreak + 2), std::string::npos) << "two lines";
  const QString saved[2] = {VarTypeChooserTexts[0], VarTypeChooserTexts[1]};
  VarTypeChooserTexts[0] = QStringLiteral("Матрица…");
  VarTypeChooserTexts[1] = QStringLiteral("Массив…");
  EXPECT_EQ(TakeText(zpxListVarTypesA(0x4 | 0x2, nullptr)), "Матрица…\r\nМассив…");
  EXPECT_EQ(TakeText(zpxListVarTypesW(0x4, nullptr)), u"Массив…");
  VarTypeChooserTexts[0] = saved[0];
  VarTypeChooserTexts[1] = saved[1];
}

}  // namespace
