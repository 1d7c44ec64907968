/*
 * Checks the conversions between numbers and text: short, fixed and trimmed forms, reading a
 * number back, counting decimals, filtering typed text, and angle fields that switch between
 * degrees and radians. The number checks sit in one function that runs twice, the second time
 * under a comma locale, because the results must use a point whatever the locale says. The angle
 * functions are tried on small fake widgets instead of real ones.
 */
#include "foundation/double_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <limits>
#include <string>

#include "comma_locale.h"

namespace {

constexpr double kHuge = std::numeric_limits<double>::infinity();

// Number texts: checked once as is and once more under a locale whose
// decimal separator is "," when the system has one.
void CheckNumberTexts() {
  struct ShortCase {
    double value;
    const char* text;
  } shortCases[] = {
      {2.5, "2.5"},          {100, "100"},      {1.0 / 3, "0.333333333333"},
      {1e20, "1e+20"},       {0.00001, "1e-05"}, {kHuge, "?"},
      {-kHuge, "-INF"},      {-0.5, "-0.5"},    {123456789012.0, "123456789012"},
      {1234567890123.0, "1.23456789012e+12"},
  };
  // The short form keeps 12 significant digits: 123456789012 fits, while the 13 digits of
  // 1234567890123 force an exponent. Positive infinity reads "?" but negative infinity "-INF".
  for (const auto& c : shortCases) EXPECT_EQ(DoubleToShortText(c.value), c.text) << c.text;

  EXPECT_EQ(DoubleToTextPrec(3, 2.5), "2.500");
  EXPECT_EQ(DoubleToTextPrec(0, 2.5), "2");  // round half to even, as printf does
  // A negative precision asks for 30 significant digits, enough to show that the stored double is
  // not exactly 0.1.
  EXPECT_EQ(DoubleToTextPrec(-1, 0.1), "0.100000000000000005551115123126");
  EXPECT_EQ(DoubleToTextPrec(-1, 1e40), "1.0000000000000000303786028427e+40");
  EXPECT_EQ(DoubleToTextPrec(2, kHuge), "?");
  EXPECT_EQ(DoubleToTextPrec(2, std::nan("")), "+NAN");
  EXPECT_EQ(DoubleToTextPrec(2, -std::nan("")), "-NAN");

  struct MaxCase {
    int32_t decimals;
    double value;
    const char* text;
  } maxCases[] = {
      {3, 2.5, "2.5"}, {3, 2.0, "2"}, {1, 0.04, "0"}, {3, 1e20, "1e+20"}, {2, -1.005, "-1"},
      {4, 1234.56789, "1234.5679"}, {3, kHuge, "?"},
  };
  // The value is rounded first and then loses its trailing zeros: 0.04 with one decimal becomes
  // 0.0 and then 0. The double nearest to -1.005 lies slightly closer to zero, so two decimals
  // give -1.00 and then -1.
  for (const auto& c : maxCases)
    EXPECT_EQ(DoubleToTextMaxDecimals(c.decimals, c.value), c.text) << c.text;

  const char* end = nullptr;
  const char* text = "  -12.5e1xyz";
  EXPECT_DOUBLE_EQ(CTextToDouble(text, &end), -125.0);
  EXPECT_STREQ(end, "xyz");
  // The comma ends the number under either locale, so only the 3 is read.
  EXPECT_DOUBLE_EQ(CTextToDouble("3,75"), 3.0);
  EXPECT_EQ(CTextToDouble("abc", &end), 0.0);
  // The C library's reading in the "C" locale, also where it is unusual.
  struct ParseCase {
    const char* text;
    double value;
    // Number of characters taken, leading blanks and sign included. It is 0 when no number was
    // found, and ".5e" takes 2 because an exponent without digits is left alone.
    size_t used;
  } parseCases[] = {
      {"+2.5", 2.5, 4},        {"-0", -0.0, 2},      {"0x1p3", 8.0, 5},  {"-0X10", -16.0, 5},
      {"1e400", kHuge, 5},     {"-1e400", -kHuge, 6}, {"1e-400", 0.0, 6}, {" \t\n7", 7.0, 4},
      {"+-5", 0.0, 0},         {"- 5", 0.0, 0},      {"inf", kHuge, 3},  {".5e", 0.5, 2},
      {"12.", 12.0, 3},        {"", 0.0, 0},
  };
  for (const auto& c : parseCases) {
    const double v = CTextToDouble(c.text, &end);
    EXPECT_EQ(v, c.value) << c.text;
    // -0.0 equals 0.0 in a comparison, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.used) << c.text;
  }
  // NaN is unequal even to itself and therefore can't stand in the table above.
  EXPECT_TRUE(std::isnan(CTextToDouble("nan")));

  // Degrees are written with two decimals and radians with six.
  EXPECT_EQ(AngleEditText(std::numbers::pi / 2, true), "90.00");
  EXPECT_EQ(AngleEditText(std::numbers::pi / 2, false), "1.570796");
  EXPECT_DOUBLE_EQ(AngleFromEditText("180.00", true), std::numbers::pi);
  EXPECT_DOUBLE_EQ(AngleFromEditText(" 1.5 rad", false), 1.5);
}

}  // namespace

TEST(DoubleText, NumberTexts) { CheckNumberTexts(); }

TEST(DoubleText, NumberTextsUnderCommaLocale) {
  CommaLocale locale;
  // Without such a locale the second run would only repeat the first, so it is reported as
  // skipped.
  if (!locale.Active()) GTEST_SKIP() << "no locale with a ',' decimal separator on this system";
  CheckNumberTexts();
}

TEST(DoubleText, CountDecimalsInText) {
  struct Case {
    const char* text;
    int32_t decimals;
  } cases[] = {{"12.345", 3}, {"1,5 kg", 1}, {"12.", 0}, {"abc", 0}, {"", 0},
               {"1.25 and 7", 0}, {"v=3.1x", 1}, {".5", 1}};
  // The last run of digits decides, and only if a point or comma stands right before it: "1.25 and
  // 7" ends in a plain 7 and gives 0.
  for (const auto& c : cases) EXPECT_EQ(CountDecimalsInText(c.text), c.decimals) << c.text;
}

TEST(DoubleText, FilterNumericText) {
  struct Case {
    const char* text;
    // A refused minus is just dropped, but a refused fraction cuts the text at the separator:
    // "12.5" gives "12", not "125".
    bool minus, fraction;
    // A comma comes out as a point. The result need not be a valid number, as "1.2.3" and "3-4"
    // pass unchanged.
    const char* result;
  } cases[] = {
      {"-1 234,5 m", true, true, "-1234.5"},
      {"-1 234,5 m", false, true, "1234.5"},
      {"-1 234,5 m", true, false, "-1234"},
      {"1.2.3", false, true, "1.2.3"},
      {"3-4", true, true, "3-4"},
      {"\xD0\x96" "7\xC2\xA0" "8", true, true, "78"},  // non-ASCII bytes and no-break space go
      {"12.5", false, false, "12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterNumericText(c.text, c.minus, c.fraction), c.result) << c.text;
  // The sign here is the typographic minus U+2212, not the ASCII hyphen, so it goes even though a
  // minus is allowed.
  EXPECT_EQ(FilterNumericTextW(QStringLiteral(u"−5,25 мм"), true, true), QStringLiteral("5.25"));
}

TEST(DoubleText, SmallTexts) {
  EXPECT_EQ(PointToText(3, -4), QStringLiteral("(3,-4)"));
  EXPECT_EQ(PointToText(10, -5), QStringLiteral("(10,-5)"));
  EXPECT_EQ(SizeToText(0, 0), QStringLiteral("0x0"));
  EXPECT_EQ(SizeToText(640, 480), QStringLiteral("640x480"));
  EXPECT_EQ(CharToText('x'), "x");
}

namespace {

// Stand-ins for an edit field and a unit combo box.
struct FakeEdit {
  QString value;
  QString text() const { return value; }
  void setText(const QString& t) { value = t; }
};

struct FakeCombo {
  // 0 stands for radians and 1 for degrees.
  int index = 0;
  // Holds one property whatever its name, which is enough as long as the code under test stores
  // just one.
  QVariant tag;
  int currentIndex() const { return index; }
  void setCurrentIndex(int i) { index = i; }
  QVariant property(const char*) const { return tag; }
  void setProperty(const char*, const QVariant& v) { tag = v; }
};

}  // namespace

TEST(DoubleText, AngleFields) {
  FakeEdit edit;
  FakeCombo units;
  SetAngleEditValue(&edit, &units, std::numbers::pi / 2);
  EXPECT_EQ(edit.value, "90.00");
  EXPECT_EQ(units.index, 1);
  // The tag records the unit the text is written in, while the index is the user's choice. A
  // switch converts from the first to the second.
  EXPECT_EQ(units.tag.toInt(), 1);
  EXPECT_NEAR(GetAngleEditValue(&edit, &units), std::numbers::pi / 2, 1e-12);

  units.index = 0;  // the user picks radians
  SwitchAngleEditUnits(&edit, &units);
  EXPECT_EQ(edit.value, "1.570796");
  EXPECT_EQ(units.tag.toInt(), 0);
  // The value is read back from the text, so the digits beyond the sixth decimal of pi / 2 are
  // gone.
  EXPECT_DOUBLE_EQ(GetAngleEditValue(&edit, &units), 1.570796);

  // Index and tag agree now. Converting again regardless would treat 1.570796 as degrees.
  SwitchAngleEditUnits(&edit, &units);  // unit unchanged: nothing happens
  EXPECT_EQ(edit.value, "1.570796");

  units.index = 1;
  edit.value = "-3.14159265";
  SwitchAngleEditUnits(&edit, &units);
  // The text is read as radians, the unit in the tag, and -3.14159265 then becomes -180.00
  // degrees.
  EXPECT_EQ(edit.value, "-180.00");

  edit.value = "garbage";
  EXPECT_EQ(GetAngleEditValue(&edit, &units), 0.0);
}
