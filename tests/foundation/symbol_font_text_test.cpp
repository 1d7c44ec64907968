/*
 * Checks the conversion of text written for the Symbol font into real Unicode characters, together
 * with the switch to a replacement font. Single characters are tested first, then whole texts in
 * both string types, and finally the conditions that leave everything untouched. The correction is
 * steered by global options, which the fixture sets before each test and resets after it.
 */
#include "foundation/symbol_font_text.h"

#include <gtest/gtest.h>

#include "foundation/dual_string.h"
#include "foundation/font_faces.h"
#include "foundation/font_params.h"
#include "foundation/shell_services.h"

namespace {

// The correction options set for one test and put back afterwards.
class SymbolFontText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected results depend on which byte each character has in this code page, so another
    // setting would invalidate the tables below.
    ASSERT_EQ(LegacySchemesCodePage, 1251);
    EnableSymbolFontCorrection = 1;
    ReplacementFontForSymbol.SetUtf8("DejaVu Sans");
  }
  void TearDown() override {
    EnableSymbolFontCorrection = 0;
    ReplacementFontForSymbol = TDualString();
  }
};

}  // namespace

// A character is first turned into its legacy byte, and that byte is looked up among the Symbol
// codes: U+0410 becomes C0 and then U+2135. Whatever has no byte or no listed code comes back
// unchanged.
TEST_F(SymbolFontText, CharactersOfTheLegacyCodePage) {
  struct {
    uint32_t Code;
    uint32_t Unicode;
  } cases[] = {
      {0x0410, 0x2135},  // А: byte C0 in cp1251
      {u'a', 0x03B1},    {u'A', 0x0391},    {u'7', u'7'},      {u'(', u'('},
      {0x0436, 0x239B},  // ж: byte E6 in cp1251
      {0x20AC, 0x20AC},  // € is byte 88, not listed
      {0, 0},            // a code the code page cannot give never matches
      {0x1F600, 0x1F600},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SymbolCharToUnicode(c.Code), c.Unicode) << std::hex << c.Code;
}

TEST_F(SymbolFontText, Texts) {
  // The last character takes two UTF-16 units, so it checks that a surrogate pair survives the
  // conversion whole.
  const QString text = QStringLiteral("a+b=7 А") + QString::fromUcs4(U"\U0001F600");
  EXPECT_EQ(SymbolTextToUnicode(text),
            QStringLiteral("α+β=7 ℵ") + QString::fromUcs4(U"\U0001F600"));

  TFontParams font;
  font.Name = QStringLiteral("SYMBOL");
  QString converted = QStringLiteral("p");
  // Text and font name are changed together, in place. The font is then no longer Symbol, so a
  // second call would leave the text alone.
  EXPECT_TRUE(CorrectSymbolFontText(true, &converted, &font));
  EXPECT_EQ(converted, QStringLiteral("π"));
  EXPECT_EQ(font.Name, QStringLiteral("DejaVu Sans"));

  TDualString dual;
  dual.SetUtf8("W");
  QString face = QStringLiteral("symbol");
  EXPECT_TRUE(CorrectSymbolFontDualText(true, &dual, &face));
  EXPECT_EQ(dual.GetUnicode(), QStringLiteral("Ω"));
  EXPECT_EQ(face, QStringLiteral("DejaVu Sans"));
}

TEST_F(SymbolFontText, LeftAloneUnlessEverythingAsks) {
  TFontParams font;  // Tahoma
  QString text = QStringLiteral("p");
  // Each refused call here lacks one condition: the Symbol face, the flag, a font, or the global
  // option. They share one text, so the checks at the end cover them all.
  EXPECT_FALSE(CorrectSymbolFontText(true, &text, &font));
  font.Name = QStringLiteral("Symbol");
  EXPECT_FALSE(CorrectSymbolFontText(false, &text, &font));
  EXPECT_FALSE(CorrectSymbolFontText(true, &text, nullptr));
  EnableSymbolFontCorrection = 0;
  EXPECT_FALSE(CorrectSymbolFontText(true, &text, &font));
  EXPECT_EQ(text, QStringLiteral("p"));
  EXPECT_EQ(font.Name, QStringLiteral("Symbol"));

  // With no replacement face set, an installed one.
  EnableSymbolFontCorrection = 1;
  ReplacementFontForSymbol = TDualString();
  EXPECT_TRUE(CorrectSymbolFontText(true, &text, &font));
  EXPECT_EQ(font.Name, DefaultInstalledFace());
  EXPECT_FALSE(font.Name.isEmpty());
}
