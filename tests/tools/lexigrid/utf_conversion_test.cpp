/*
 * Runs the UTF-8 and UTF-16 converters over tables of intact and broken texts. Both table tests go
 * through the helpers Utf8Of and UnitsOf, which hand over zero-terminated buffers, so a text ends
 * at its first zero. Broken input costs an underscore instead of failing, but the two directions
 * differ on surrogates: wide to UTF-8 replaces a lone one, while UTF-8 to wide keeps an encoded
 * one as its unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {
namespace {

std::string Utf8Of(std::u16string units) { return WideToUtf8(units.c_str()); }

std::u16string UnitsOf(const std::string& bytes) {
  const QString text = Utf8BufToUnicode(bytes.c_str());
  return std::u16string(reinterpret_cast<const char16_t*>(text.constData()), static_cast<size_t>(text.size()));
}

struct TWideCase {
  const char* what;
  std::u16string units;
  std::string utf8;
};

TEST(UtfConversion, WideTextsBecomeUtf8WithUnderscoresForBrokenUnits) {
  // A high surrogate takes the following unit with it: D83D 41 43 gives _C, not _AC. A lone low
  // surrogate costs itself alone.
  const std::vector<TWideCase> cases = {
      {"lone low surrogate", {0x41, 0xDC00, 0x42}, "A_B"},
      {"high surrogate swallows the next unit", {0xD83D, 0x41}, "_"},
      {"high surrogate swallows, the rest goes on", {0xD83D, 0x41, 0x43}, "_C"},
      {"high surrogate at the end", {0x41, 0xD83D}, "A_"},
      {"pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"Cyrillic", u"Таблица", "Таблица"},
      {"three-byte form", {0x20AC}, "\xE2\x82\xAC"},
  };
  for (const TWideCase& c : cases) EXPECT_EQ(Utf8Of(c.units), c.utf8) << c.what;
}

struct TUtf8Case {
  const char* what;
  std::string utf8;
  std::u16string units;
};

TEST(UtfConversion, Utf8TextsBecomeWideWithUnderscoresForBrokenBytes) {
  // E2 82 41 gives one underscore for the two cut bytes, and 41 is read afresh. C0 80 decodes to
  // zero and so ends the text, dropping the b after it.
  const std::vector<TUtf8Case> cases = {
      {"two bytes of a cut three-byte form", "\xE2\x82\x41", {0x5F, 0x41}},
      {"lone continuation byte", "\x80", {0x5F}},
      {"lead byte at the end", "\xC3", {0x5F}},
      {"encoded surrogate kept as its unit", "\xED\xA0\x80", {0xD800}},
      {"beyond the last code point", "\xF4\x90\x80\x80", {0x5F}},
      {"four-byte form", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"overlong zero ends the text", std::string("a\xC0\x80" "b", 4), {0x61}},
      {"Cyrillic", "Восстановление", u"Восстановление"},
      {"bytes F8..FF", "\xF8\xFF", {0x5F, 0x5F}},
  };
  for (const TUtf8Case& c : cases) EXPECT_EQ(UnitsOf(c.utf8), c.units) << c.what;
}

TEST(UtfConversion, NullAndEmptyTextsGiveEmptyStrings) {
  EXPECT_EQ(WideToUtf8(nullptr), "");
  EXPECT_EQ(WideToUtf8(u""), "");
  EXPECT_TRUE(Utf8BufToUnicode(nullptr).isEmpty());
  EXPECT_TRUE(Utf8StrToUnicode("").isEmpty());
  // Null in gives null out, not an allocated empty text.
  EXPECT_EQ(WideToUtf8Alloc(nullptr), nullptr);
  EXPECT_EQ(UnicodeStrToUtf8(QString()), "");
}

TEST(UtfConversion, StringFormsRoundTripAndKeepALeadingFeff) {
  const QString text = QString::fromUtf16(u"x\U0001F600 Ж");
  EXPECT_EQ(Utf8StrToUnicode(UnicodeStrToUtf8(text)), text);
  // U+FEFF at the start is a character of the text, not a byte-order mark.
  EXPECT_EQ(Utf8StrToUnicode("\xEF\xBB\xBF" "a").size(), 2);
}

TEST(UtfConversion, CharacterLengthsMatchTheEncoders) {
  // The values sit on both sides of the points where a length changes, such as 7F and 80. 110000
  // lies one past the last code point and must count as the single underscore written for it.
  for (TCodePoint c : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu, 0x110000u}) {
    char bytes[4];
    char16_t units[2];
    EXPECT_EQ(Utf8EncodeChar(bytes, c), Utf8CharLength(c)) << c;
    EXPECT_EQ(Utf16EncodeChar(units, c), Utf16CharLength(c)) << c;
  }
  char bytes[4];
  EXPECT_EQ(Utf8EncodeChar(bytes, 0x110000), 1);
  EXPECT_EQ(bytes[0], '_');
}

}  // namespace
}  // namespace lexigrid
