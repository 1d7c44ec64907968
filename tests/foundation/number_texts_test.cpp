/*
 * Checks how number texts are read and written: finding the base of an integer, lenient readers
 * that give a value for whatever text they get, strict readers that refuse anything but one whole
 * number, and writers with a base and a width. The readers of doubles depend on global settings,
 * namely QLocale's default, StdAtof and the typed number locale. Tests that change the first two
 * use the NumberLocale fixture, which starts from the C locale with StdAtof off and restores both.
 * The typed number locale is not covered by the fixture, so the test that names one resets it
 * itself.
 */
#include "foundation/number_texts.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <string>

#include "comma_locale.h"
#include "foundation/shell_services.h"

namespace {

// Sets the class library's locale (QLocale's default) and the StdAtof
// setting for one test and restores both.
class NumberLocale : public ::testing::Test {
 protected:
  // QLocale() copies the current default, so it has to be taken before setDefault replaces it.
  void SetUp() override {
    savedLocale_ = QLocale();
    savedStdAtof_ = StdAtof;
    StdAtof = false;
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override {
    QLocale::setDefault(savedLocale_);
    StdAtof = savedStdAtof_;
  }
  // German writes ',' before the decimals and '.' between groups of thousands. TearDown undoes the
  // change.
  static void UseCommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

 private:
  QLocale savedLocale_;
  bool savedStdAtof_ = false;
};

}  // namespace

// Base 0 means that no base was found, which includes a plain zero. Signs and blanks in front are
// skipped, and one minus among them is enough: "--7" is negative. The prefix alone decides,
// whether or not digits follow: "Oops" counts as octal from offset 1. Of several leading zeros one
// stays with the octal digits, so "007" starts at offset 1.
TEST(NumberTexts, DetectNumberBase) {
  struct Case {
    const char* text;
    int32_t base;
    int digitsAt;  // offset of the digits; -1 for the start of the text
    bool negative;
  } cases[] = {
      {"0x1F", 16, 2, false},   {"x1F", 16, 1, false},    {"0h1F", 16, 2, false},
      {"000x1F", 16, 4, false}, {"0X1f", 16, 2, false},   {"0b101", 2, 2, false},
      {"b101", 2, 1, false},    {"0o17", 8, 2, false},    {"017", 8, 0, false},
      {"007", 8, 1, false},     {"0d12", 10, 2, false},   {"19abc", 10, 0, false},
      {"0", 0, -1, false},      {"00", 0, -1, false},     {"-0", 0, -1, true},
      {"abc", 0, -1, false},    {"", 0, -1, false},       {"0 5", 0, -1, false},
      {"  +-0x1F", 16, 6, true}, {"- 5", 10, 2, true},    {"--7", 10, 2, true},
      {"\t+12", 10, 2, false},  {"0x", 16, 2, false},     {"Oops", 8, 1, false},
  };
  for (const auto& c : cases) {
    const char* digits = nullptr;
    // Starts as the opposite of the expected value, so the check fails if the function never
    // writes it.
    bool negative = !c.negative;
    EXPECT_EQ(DetectNumberBase(c.text, &digits, &negative), c.base) << c.text;
    // Compares pointers, not characters: the result must point into the caller's text. Without a
    // base it is the very start, even for "-0" with its sign.
    EXPECT_EQ(digits, c.text + (c.digitsAt < 0 ? 0 : c.digitsAt)) << c.text;
    EXPECT_EQ(negative, c.negative) << c.text;
  }
  EXPECT_EQ(DetectNumberBase(nullptr), 0);
  EXPECT_EQ(DetectNumberBase("0x5"), 16);  // the out places may be absent
}

// Values outside 32 bits stop at the limit of the type: "4294967296" gives 2147483647 signed and
// 4294967295 unsigned. A minus before the prefix makes the unsigned result 0, but one after it is
// left to the digit conversion and wraps, so "x-5" gives 4294967296 - 5 = 4294967291.
TEST(NumberTexts, TextToIntegers) {
  struct Case {
    const char* text;
    int32_t base;
    int32_t asSigned;
    uint32_t asUnsigned;
  } cases[] = {
      {"0", 0, 0, 0},
      {"-0", 0, 0, 0},
      {"0x0", 16, 0, 0},
      {"0x", 16, 0, 0},
      {"  +-0x1F", 16, -31, 0},  // negative: no unsigned value
      {"017", 8, 15, 15},
      {"0d017", 10, 17, 17},
      {"19abc", 10, 19, 19},
      {"abc", 0, 0, 0},
      {"0b101", 2, 5, 5},
      {"0b1012", 2, 5, 5},  // stops at the first non-digit of the base
      {"0o78", 8, 7, 7},
      {"-12", 10, -12, 0},
      {"0xffffffff", 16, 2147483647, 4294967295u},
      {"4294967295", 10, 2147483647, 4294967295u},
      {"4294967296", 10, 2147483647, 4294967295u},
      {"99999999999999999999999", 10, 2147483647, 4294967295u},
      {"2147483647", 10, 2147483647, 2147483647u},
      {"-2147483647", 10, -2147483647, 0},
      {"-2147483648", 10, INT32_MIN, 0},
      {"-99999999999", 10, INT32_MIN, 0},
      {"x0x1F", 16, 31, 31},  // the digits may carry strtol's own "0x"
      {"0x 1F", 16, 31, 31},  // and its leading white space
      {"x-5", 16, -5, 4294967291u},  // and its sign
  };
  for (const auto& c : cases) {
    // No row expects -1, so a base of 0 must really have been written. It is set again before the
    // second reader for the same reason.
    int32_t base = -1;
    EXPECT_EQ(TextToSigned(c.text, &base), c.asSigned) << c.text;
    EXPECT_EQ(base, c.base) << c.text;
    base = -1;
    EXPECT_EQ(TextToUnsigned(std::string(c.text), &base), c.asUnsigned) << c.text;
    EXPECT_EQ(base, c.base) << c.text;
  }
  EXPECT_EQ(TextToSigned(nullptr), 0);
  EXPECT_EQ(TextToUnsigned(nullptr), 0u);
}

// Base 0 writes decimal, and a base outside 2..36 gives empty text. The width is a minimum that
// never cuts digits. In base 16 and 2 it counts digits without the prefix and fills with zeros
// (255 at width 4 is "0x00ff"); in base 10 it fills with spaces; base 3 is not filled at all.
TEST(NumberTexts, IntegersToText) {
  struct Case {
    uint32_t value;
    int32_t base, width;
    const char* text;
  } unsignedCases[] = {
      {255, 16, 4, "0x00ff"}, {0, 8, 0, "0o0"},         {7, 10, 3, "  7"},
      {7, 1, 0, ""},          {7, 37, 0, ""},           {7, -2, 0, ""},
      {5, 2, 8, "0b00000101"}, {5, 2, 2, "0b101"},      {4294967295u, 0, 0, "4294967295"},
      {12345, 10, 3, "12345"}, {35, 36, 0, "z"},        {8, 3, 5, "22"},
      {0xDEADBEEF, 16, 0, "0xdeadbeef"}, {7, 10, -4, "7"},
  };
  for (const auto& c : unsignedCases)
    EXPECT_EQ(UnsignedToText(c.value, c.base, c.width), c.text)
        << c.value << " base " << c.base << " width " << c.width;

  // The sign goes before the prefix and outside the digit width, so -5 at width 4 is "-0b0101". In
  // decimal the width includes the sign: -10 at width 5 gets two spaces. INT32_MIN has no positive
  // counterpart in 32 signed bits, yet its digits must come out whole.
  struct SignedCase {
    int32_t value;
    int32_t base, width;
    const char* text;
  } signedCases[] = {
      {-10, 16, 0, "-0xa"},         {-10, 10, 5, "  -10"},       {-10, 0, 0, "-10"},
      {10, 16, 4, "0x000a"},        {-5, 2, 4, "-0b0101"},       {-8, 8, 0, "-0o10"},
      {INT32_MIN, 16, 0, "-0x80000000"}, {INT32_MIN, 10, 0, "-2147483648"},
      {-7, 3, 0, "-21"},            {7, 1, 0, ""},
  };
  for (const auto& c : signedCases)
    EXPECT_EQ(SignedToText(c.value, c.base, c.width), c.text)
        << c.value << " base " << c.base << " width " << c.width;
}

TEST(NumberTexts, IntegerTextsRoundTrip) {
  // These bases can be told from the text alone, by prefix or, for decimal, by its absence.
  // INT32_MIN is included because its magnitude is one more than INT32_MAX.
  for (int32_t v : {0, 1, -1, 255, -256, 65535, INT32_MAX, INT32_MIN + 1, INT32_MIN})
    for (int32_t base : {2, 8, 10, 16}) {
      const std::string text = SignedToText(v, base, 0);
      int32_t detected = -1;
      EXPECT_EQ(TextToSigned(text, &detected), v) << text;
      // A decimal zero is written as "0", for which the reader reports base 0 and not 10.
      if (v != 0) {
        EXPECT_EQ(detected, base) << text;
      }
    }
}

// Reading stops at the first character that does not fit and keeps what came before: "2,5" gives
// 2, and "1.5e" drops the exponent that has no digits.
TEST_F(NumberLocale, DotConversion) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2.5", 2.5},  {"2,5", 2.0},  {"  7.5xyz", 7.5}, {"abc", 0.0}, {"", 0.0},
      {"-1e3", -1000.0}, {"+.5", 0.5}, {"1.5e", 1.5}, {"0x10", 16.0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToDoubleLocale(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(TextToDoubleLocale("inf")));
  EXPECT_TRUE(std::isnan(TextToDoubleLocale("nan")));
}

// With a ',' locale both separators are accepted, but the text must fit as a whole: "2,5abc" gives
// 0, where the point reading takes 7.5 from "  7.5xyz". Group separators are refused too, hence 0
// for "1.000,5".
TEST_F(NumberLocale, LocaleSeparatorConversion) {
  UseCommaLocale();
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2,5", 2.5},       {"2.5", 2.5},   {"2,5.1", 0.0},  {"1.000,5", 0.0},
      {"-3,25e2", -325.0}, {"2,5abc", 0.0}, {",5", 0.5},    {"7", 7.0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToDoubleLocale(c.text), c.value) << c.text;
  // StdAtof overrides the locale: the German default is still set, yet reading stops at the comma.
  StdAtof = true;
  EXPECT_EQ(TextToDoubleLocale("2,5"), 2.0);
  EXPECT_EQ(TextToDoubleLocale("2.5"), 2.5);
}

// TextToDouble first drops blanks and tabs, even between digits, so " 1 \t5 " reads as 15. It also
// takes "ю" in either case as the decimal point, the letter that shares a key with '.' on Russian
// keyboards.
TEST_F(NumberLocale, TextToDoublePreparesTheText) {
  EXPECT_DOUBLE_EQ(TextToDouble("3ю14"), 3.14);
  EXPECT_DOUBLE_EQ(TextToDouble("3Ю14"), 3.14);
  EXPECT_EQ(TextToDouble(" 1 \t5 "), 15.0);
  EXPECT_EQ(TextToDouble(""), 0.0);
  EXPECT_EQ(TextToDouble(static_cast<const char*>(nullptr)), 0.0);
  EXPECT_EQ(TextToDouble("- 2.5"), -2.5);
  UseCommaLocale();
  EXPECT_EQ(TextToDouble("1 000,5"), 1000.5);
  EXPECT_DOUBLE_EQ(TextToDouble(std::string("3ю14")), 3.14);
}

// The process's C locale (which Qt sets from the environment) never changes
// how number texts are read or written.
TEST_F(NumberLocale, IndependentOfTheProcessLocale) {
  CommaLocale comma;
  // Without such a locale on the machine the checks still run, under whatever locale is set, and
  // the note says which.
  if (!comma.Active())
    std::printf("note: no locale with a ',' decimal separator here; checked under %s\n",
                std::setlocale(LC_NUMERIC, nullptr));
  EXPECT_EQ(TextToDoubleLocale("2.5"), 2.5);
  EXPECT_EQ(TextToDoubleLocale("2,5"), 2.0);
  EXPECT_DOUBLE_EQ(TextToDouble("3ю14"), 3.14);
  EXPECT_EQ(SignedToText(-1234567, 10, 10), "  -1234567");
  EXPECT_EQ(TextToSigned("-1234567"), -1234567);
  // The same text now gives 2.5 instead of 2: QLocale's default decides, not the C locale.
  UseCommaLocale();
  EXPECT_EQ(TextToDoubleLocale("2,5"), 2.5);
}

// The interface's number locale, once named, holds whatever the default
// locale is; StdAtof still keeps to the point.
TEST_F(NumberLocale, TheInterfacesCommaHoldsInEveryDefaultLocale) {
  UseInterfaceNumberLocale();
  struct TDefaultAgain {
    // Runs even if the test is left early, so the named locale cannot leak into later tests.
    ~TDefaultAgain() { SetTypedNumberLocale(nullptr); }
  } defaultAgain;
  // Neither default has ',' as its decimal separator, so a 2.5 from "2,5" can come only from the
  // named locale.
  for (const QLocale& byDefault : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    SCOPED_TRACE(byDefault.name().toStdString());
    QLocale::setDefault(byDefault);
    EXPECT_EQ(TextToDouble("2,5"), 2.5);
    EXPECT_EQ(TextToDouble("2.5"), 2.5);
    double value = 0;
    EXPECT_TRUE(ReadWholeDouble("1 000,5", value));
    EXPECT_EQ(value, 1000.5);
    StdAtof = true;
    EXPECT_EQ(TextToDouble("2,5"), 2.0);
    StdAtof = false;
  }
  // With the named locale dropped, the default set last in the loop counts again, and reading
  // "2,5" stops at the comma.
  SetTypedNumberLocale(nullptr);
  EXPECT_EQ(TextToDouble("2,5"), 2.0);
}

// A typed value is a number only when the number is the whole text: what
// the lenient readers make of the rest of it (0, the leading digits, an
// infinity) must not pass for what the user meant.
TEST_F(NumberLocale, WholeReadingsRefuseWhatIsNotOneNumber) {
  struct Case {
    const char* text;
    bool comma;  // read with a ',' locale
    bool whole;
    double value;
  } doubles[] = {
      {"5.5", false, true, 5.5},     {"  -2.5e2 ", false, true, -250.0},
      {"3ю14", false, true, 3.14},   {"1 000.5", false, true, 1000.5},
      {"0", false, true, 0.0},       {"1e-400", false, true, 0.0},
      {"5,5", false, false, 0},      {"abc", false, false, 0},
      {"", false, false, 0},         {"5.5x", false, false, 0},
      {"1e400", false, false, 0},    {"-1e400", false, false, 0},
      {"inf", false, false, 0},      {"nan", false, false, 0},
      {"5,5", true, true, 5.5},      {"5.5", true, true, 5.5},
      {"2,5.1", true, false, 0},     {"1e400", true, false, 0},
  };
  for (const Case& c : doubles) {
    // Nothing switches back to the C locale within the loop, so rows that need the point reading
    // must stand before the first comma row.
    if (c.comma) UseCommaLocale();
    // A refused text must leave the caller's variable as it was, here -7. Too small a number is
    // accepted as 0 ("1e-400"), but too large a one is refused ("1e400").
    double value = -7;
    EXPECT_EQ(ReadWholeDouble(c.text, value), c.whole) << c.text;
    EXPECT_DOUBLE_EQ(value, c.whole ? c.value : -7) << c.text;
  }
  // The C reading knows '.' only, whatever the locale.
  double value = 0;
  // The German default from the last rows is still set here, so refusing "5,5" shows that the
  // locale has no say.
  EXPECT_FALSE(ReadWholeCDouble("5,5", value));
  EXPECT_TRUE(ReadWholeCDouble(" 5.25 ", value));
  EXPECT_EQ(value, 5.25);
  EXPECT_FALSE(ReadWholeCDouble("3.5e39x", value));
  EXPECT_FALSE(ReadWholeCDouble("1e400", value));
}

// Blanks around the number are allowed, and values may exceed 32 bits. Texts for which the lenient
// readers give 19 or 0, such as "19abc" and "0x", are refused, as is a sign after the prefix.
TEST(NumberTexts, WholeIntegerReadings) {
  struct Case {
    const char* text;
    bool whole;
    int64_t value;
  } cases[] = {
      {"42", true, 42},          {" -17 ", true, -17},       {"0x1F", true, 31},
      {"017", true, 15},         {"0b101", true, 5},         {"0", true, 0},
      {"-0", true, 0},           {"000", true, 0},           {"99999999999", true, 99999999999},
      {"-2147483648", true, -2147483648LL},
      {"", false, 0},            {"abc", false, 0},          {"5.5", false, 0},
      {"19abc", false, 0},       {"0x", false, 0},           {"0x-5", false, 0},
      {"1 2", false, 0},         {"-", false, 0},
  };
  for (const Case& c : cases) {
    int64_t value = -7;
    EXPECT_EQ(ReadWholeInteger(c.text, value), c.whole) << c.text;
    EXPECT_EQ(value, c.whole ? c.value : -7) << c.text;
  }
}
