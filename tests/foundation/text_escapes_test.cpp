#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "foundation/c_escapes.h"
#include "foundation/c_identifiers.h"
#include "foundation/scrambled_text.h"
#include "foundation/url_encoding.h"

namespace {

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
using CText = std::unique_ptr<char, FreeDeleter>;

std::string Str(const CText& p) { return p ? std::string(p.get()) : std::string("<null>"); }

}  // namespace

TEST(CEscapes, Escape) {
  struct Case {
    const char* text;
    bool slash;
    const char* hexSet;
    const char* want;
  } cases[] = {
      {"\t\"\\", false, nullptr, "\\t\\\"\\\\"},
      {"\t\"\\", false, "\t", "\\x09\\\"\\\\"},
      {"a/b", true, nullptr, "a\\x2fb"},
      {"a/b", false, nullptr, "a/b"},
      {"say \"hi\"", false, "\"", "say \\x22hi\\x22"},
      {"/", true, "/", "\\x2F"},  // the hex set comes first
      {"\a\b\n\v\f\r'", false, nullptr, "\\a\\b\\n\\v\\f\\r\\'"},
      {"Ж\x01", false, nullptr, "Ж\x01"},
      {"", false, nullptr, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(CText(EscapeCString(c.text, c.slash, c.hexSet))), c.want) << c.text;
    EXPECT_EQ(EscapeCText(c.text, c.slash, c.hexSet), c.want) << c.text;
  }
  EXPECT_EQ(Str(CText(EscapeCString(nullptr, false, nullptr))), "");
  // Four bytes per input byte is the most it takes.
  EXPECT_EQ(EscapeCText("////", true, nullptr).size(), 16u);
}

TEST(CEscapes, Unescape) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"\\x4a", "J"},       {"\\X4A", "J"},          {"\\x4", "x4"},     {"\\x4g", "x4g"},
      {"\\q", "q"},         {"ab\\", "ab"},          {"\\\\", "\\"},     {"\\\"\\'", "\"'"},
      {"\\0", "0"},         {"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
      {"\\x41\\x42c", "ABc"}, {"Жук\\n", "Жук\n"},     {"", ""},           {"a\\x00b", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(CText(UnescapeCString(c.text))), c.want) << c.text;
    EXPECT_EQ(UnescapeCText(c.text), c.want) << c.text;
  }
}

TEST(CEscapes, RoundTrip) {
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    std::string s;
    for (int i = 0; i < 30; ++i) s += static_cast<char>(1 + rng() % 255);
    EXPECT_EQ(UnescapeCText(EscapeCText(s, round % 2 == 0, round % 3 ? "\x7f\x01" : nullptr)), s);
  }
}

TEST(CIdentifiers, IsCIdentifier) {
  struct Case {
    const char* text;
    int32_t max;
    bool want;
  } cases[] = {
      {"_1", 0, true},    {"1a", 0, false},  {"", 0, false},      {"abcd", 3, false},
      {"abcd", 0, true},  {"abcd", -1, true}, {"abc", 3, true},   {"a b", 0, false},
      {"Блок", 0, false}, {"a$", 0, false},  {"Z_9", 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCIdentifier(c.text, c.max), c.want) << c.text;
  EXPECT_FALSE(IsCIdentifier(nullptr, 0));
}

TEST(CIdentifiers, MakeCIdentifier) {
  struct Case {
    const char* name;
    const char* want;
    bool changed;
  } cases[] = {
      {"Блок 1", "Blok_1", true},
      {"2x", "_2x", true},
      {"Var2", "Var2", false},
      {"", "Var1", true},
      {"Щука", "Suka", true},
      {"Подъём-Ь", "Pod_em__", true},
      {"a€b", "a___b", true},  // one '_' per byte of a character without an entry
      {"ЁжЯ", "EzJ", true},
  };
  for (const auto& c : cases) {
    bool changed = !c.changed;
    EXPECT_EQ(MakeCIdentifier(c.name, &changed), c.want) << c.name;
    EXPECT_EQ(changed, c.changed) << c.name;
  }
  EXPECT_EQ(MakeCIdentifier(nullptr), "Var1");
  // Every letter of the alphabet has a one-character replacement.
  const std::string all = MakeCIdentifier("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
  EXPECT_EQ(all, "ABVGDEEZZIIKLMNOPRSTUFHCCSS_Y_EUJabvgdeezziiklmnoprstufhccss_y_euj");
}

TEST(CIdentifiers, MakeCIdentifierTranslit) {
  struct Case {
    const char* name;
    const char* want;
    bool changed;
  } cases[] = {
      {"Щука", "Schuka", true},
      {"ЩУКА", "SCHUKA", true},
      {"Шар", "Shar", true},
      {"ШАР", "SHAR", true},
      {"уЖа", "uZha", true},
      {"ЖЯ", "ZHJA", true},
      {"Ж", "Zh", true},
      {"a  b", "a_b", true},
      {"a _ b", "a_b", true},
      {"123456789", "_123456789", true},
      {"объём", "ob_yom", true},  // the hard sign has no entry: an underscore
      {"x€y", "x_y", true},
      {"Var2", "Var2", false},
      {"", "Var1", true},
      {"ёлка-2", "yolka_2", true},
  };
  for (const auto& c : cases) {
    bool changed = !c.changed;
    EXPECT_EQ(MakeCIdentifierTranslit(c.name, &changed), c.want) << c.name;
    EXPECT_EQ(changed, c.changed) << c.name;
  }
}

TEST(CIdentifiers, IsAllChar) {
  EXPECT_TRUE(IsAllChar("___", '_'));
  EXPECT_FALSE(IsAllChar("_a_", '_'));
  EXPECT_TRUE(IsAllChar("", 'x'));
  EXPECT_TRUE(IsAllChar(nullptr, 0));
  EXPECT_FALSE(IsAllChar(nullptr, '_'));
}

TEST(UrlEncoding, Encode) {
  struct Case {
    const char* text;
    bool keep, marks;
    const char* want;
  } cases[] = {
      {"a b", false, false, "a%20b"},
      {"\r\n", false, false, "%0D%0A"},
      {"\r\n", true, false, "\r\n"},
      {"(x)", false, false, "(x)"},
      {"(x)", false, true, "%28x%29"},
      {"!'*~", false, false, "!'*~"},
      {"-._", false, false, "%2D%2E%5F"},
      {"Ж", false, false, "%D0%96"},
      {"Az09", false, true, "Az09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(CText(UrlEncode(c.text, c.keep, c.marks))), c.want) << c.text;
    EXPECT_EQ(UrlEncodeText(c.text, c.keep, c.marks), c.want) << c.text;
  }
  EXPECT_EQ(UrlEncode("", false, false), nullptr);
  EXPECT_EQ(UrlEncodeText("", false, false), "");
}

TEST(UrlEncoding, Decode) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"a%20b", "a b"}, {"a%2", "a"},   {"%zz1", "<null>"}, {"a+b", "a+b"},
      {"%d0%96", "Ж"},  {"%D0%96", "Ж"}, {"", "<null>"},    {"x%%41", "x"},
      {"%41%", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(CText(UrlDecode(c.text))), c.want) << c.text;
  EXPECT_EQ(UrlDecodeText("%zz1"), "");
  EXPECT_EQ(UrlDecodeText("a%20b"), "a b");
  const std::string any = "Схема №1: (x+y)/2 ~ 100%\r\n";
  EXPECT_EQ(UrlDecodeText(UrlEncodeText(any, false, true)), any);
  EXPECT_EQ(CopyUtf8String(any), any);
}

TEST(ScrambledText, DescrambleLines) {
  EXPECT_TRUE(DescrambleTextLines(TScrambledText{}).isEmpty());
  const std::string text = "ZPX\r\nВерсия 1.0\nАвторы\rконец";
  const std::vector<unsigned char> stored = ScrambleText(text, 42);
  ASSERT_EQ(stored.size(), 2 * text.size());
  EXPECT_NE(std::string(stored.begin(), stored.begin() + long(text.size())), text);
  const QStringList lines =
      DescrambleTextLines(TScrambledText{int32_t(text.size()), stored.data()});
  EXPECT_EQ(lines, (QStringList{QStringLiteral("ZPX"), QStringLiteral("Версия 1.0"),
                                QStringLiteral("Авторы"), QStringLiteral("конец")}));

  // Byte i is stored XOR noise XOR key byte (i mod k).
  const unsigned char raw[] = {'a' ^ 1 ^ 'k', 'b' ^ 2 ^ 'e', 'c' ^ 3 ^ 'k', 1, 2, 3};
  EXPECT_EQ(DescrambleTextLines(TScrambledText{3, raw}, "ke"), QStringList{QStringLiteral("abc")});
  // A trailing line break makes no empty last line.
  const std::vector<unsigned char> two = ScrambleText("a\r\n", 1);
  EXPECT_EQ(DescrambleTextLines(TScrambledText{3, two.data()}), QStringList{QStringLiteral("a")});
}
