// The plain kinds D, F, I, H, C, L, S: defaults, value texts and their round
// trips, under the "C" numeric locale and under one whose decimal separator
// is ',' (number texts written by the program never depend on the locale).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>

#include <QLocale>

#include "comma_locale.h"
#include "foundation/local_mem_io.h"
#include "variables/huge_double.h"
#include "variables/plain_vars.h"

namespace {

// A cell as the block data area holds it: unaligned on purpose.
struct TCell {
  // The array is aligned to 8 and the cell starts at byte 1, so its address is always odd. The 16
  // bytes left hold the widest value used here, a double, and leave spare bytes behind it that can
  // reveal an overrun.
  alignas(8) unsigned char bytes[17] = {};
  void* at() { return bytes + 1; }
  template <class T>
  T get() {
    T v;
    // The bytes are copied because reading through a T pointer at this odd address would be
    // undefined behaviour.
    std::memcpy(&v, at(), sizeof v);
    return v;
  }
  // The argument's type decides how many bytes are written. Callers with narrow cells therefore
  // name it, as in set<int16_t>(-300); a bare -300 would write four bytes.
  template <class T>
  void set(T v) {
    std::memcpy(at(), &v, sizeof v);
  }
};

// The parameter selects the locale: false runs a test under the "C" rules, true under a decimal
// comma. Expectations that differ between the runs ask Comma().
class PlainVars : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The default is saved before either branch replaces it, so that TearDown can put it back for
    // the tests that follow.
    oldDefault_ = QLocale();
    if (GetParam()) {
      locale_ = std::make_unique<TScopedCommaLocale>();
      ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
      // The Qt locale must have the comma, but the C library's may be missing on a machine. That
      // gives a note and not a failure, and the tests still run with the Qt half switched.
      if (!locale_->CLocaleSwitched())
        std::cerr << "note: the C numeric locale stays as it was: " << locale_->Why() << "\n";
    } else {
      QLocale::setDefault(QLocale::c());
    }
  }
  void TearDown() override {
    // The comma scope ends first and the saved default is set afterwards, so the last word belongs
    // to the locale found in SetUp.
    locale_.reset();
    QLocale::setDefault(oldDefault_);
  }
  bool Comma() const { return GetParam(); }

 private:
  std::unique_ptr<TScopedCommaLocale> locale_;
  QLocale oldDefault_;
};

INSTANTIATE_TEST_SUITE_P(Locales, PlainVars, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CommaLocale" : "CLocale"; });

TEST_P(PlainVars, NewObjectsAndInitValue) {
  const char letters[] = {'D', 'F', 'I', 'H', 'C', 'L', 'S'};
  for (char letter : letters) {
    SCOPED_TRACE(letter);
    std::unique_ptr<TVar> v;
    switch (letter) {
      case 'D': v = std::make_unique<TDoubleVar>("v"); break;
      case 'F': v = std::make_unique<TFloatVar>("v"); break;
      case 'I': v = std::make_unique<TIntVar>("v"); break;
      case 'H': v = std::make_unique<TShortVar>("v"); break;
      case 'C': v = std::make_unique<TCharVar>("v"); break;
      case 'L': v = std::make_unique<TLogicalVar>("v"); break;
      default: v = std::make_unique<TSignalVar>("v"); break;
    }
    EXPECT_EQ(v->DefaultText(), "0");
    TCell cell;
    // The cell is filled with a pattern other than zero, so the zeros found below must have been
    // written by InitValue, and the first byte after the value must still show the pattern.
    std::memset(cell.bytes, 0xAB, sizeof cell.bytes);
    v->InitValue(cell.at());
    for (int32_t i = 0; i < v->ValueSize(); ++i) EXPECT_EQ(cell.bytes[1 + i], 0);
    EXPECT_EQ(cell.bytes[1 + v->ValueSize()], 0xAB);  // nothing beyond the cell
    EXPECT_EQ(v->FormatValue(cell.at(), false), "0");
    EXPECT_EQ(v->StructDepth(), 0);
    EXPECT_EQ(v->Depth(), 0);
    EXPECT_EQ(v->IndexCount(), 0);
  }
}

TEST_P(PlainVars, DoubleDefaultTexts) {
  // Each row gives the text kept and the number read, once per locale; the two halves agree
  // because default texts do not follow the locale. A text that reads as zero is kept as "0",
  // whether it was "0.000", "0,0" or "abc", while others stay as typed, such as "1 000".
  const struct {
    const char* text;
    const char* storedC;
    double valueC;
    const char* storedComma;
    double valueComma;
  } cases[] = {
      {"0.000", "0", 0.0, "0", 0.0},
      {"?", "?", HugeDouble, "?", HugeDouble},
      {"2.5", "2.5", 2.5, "2.5", 2.5},
      {"1,5", "1,5", 1.5, "1,5", 1.5},   // ',' reads as the separator in every locale
      {"0,0", "0", 0.0, "0", 0.0},
      {"3ю14", "3ю14", 3.14, "3ю14", 3.14},
      {"1 000", "1 000", 1000.0, "1 000", 1000.0},
      {"abc", "0", 0.0, "0", 0.0},
      {"-1e-3", "-1e-3", -0.001, "-1e-3", -0.001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TDoubleVar v("d");
    v.ParseDefaultText(c.text);
    EXPECT_EQ(v.DefaultText(), Comma() ? c.storedComma : c.storedC);
    EXPECT_EQ(v.DefValue, Comma() ? c.valueComma : c.valueC);
    TCell cell;
    v.InitValue(cell.at());
    // A new cell receives the number already read from the text, which for "?" is the huge value.
    EXPECT_EQ(cell.get<double>(), v.DefValue);
  }
  TDoubleVar v("d");
  v.ParseDefaultText("4.5");
  // This differs from the integer kinds, where an empty text sets the default to 0.
  v.ParseDefaultText("");  // an empty text leaves the default
  EXPECT_EQ(v.DefaultText(), "4.5");
  EXPECT_EQ(v.DefValue, 4.5);
}

TEST_P(PlainVars, FloatDefaultTexts) {
  TFloatVar v("f");
  v.ParseDefaultText("0.000");
  EXPECT_EQ(v.DefaultText(), "0");
  EXPECT_EQ(v.DefValue, 0.0f);
  v.ParseDefaultText("2.5");
  EXPECT_EQ(v.DefaultText(), "2.5");
  EXPECT_EQ(v.DefValue, 2.5f);
  // The number of a float default is read by the double rule.
  v.ParseDefaultText("1,5");
  // As with doubles, the typed text is kept with its comma while the number is 1.5, under both
  // locales.
  EXPECT_EQ(v.DefaultText(), "1,5");
  EXPECT_EQ(v.DefValue, 1.5f);
  v.ParseDefaultText("");
  EXPECT_EQ(v.DefaultText(), "1,5");
  // "?" is the huge value, so that a float default survives its own text.
  v.ParseDefaultText("?");
  EXPECT_EQ(v.DefaultText(), "?");
  EXPECT_TRUE(std::isinf(v.DefValue) && v.DefValue > 0);
}

TEST_P(PlainVars, IntegerDefaultTexts) {
  // The narrow kinds keep the low bits of the number: 70000 becomes 70000 - 65536 = 4464 as a
  // short and 112 as a char, since 70000 = 273 * 256 + 112. Likewise 200 becomes 200 - 256 = -56
  // as a char. The last column serves both the logical and the signal kind.
  const struct {
    const char* text;
    int32_t i;
    int16_t h;
    int8_t c;
    uint8_t l;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"12", 12, 12, 12, 1},
      {"-12", -12, -12, -12, 1},
      {"0x1F", 31, 31, 31, 1},
      {"017", 15, 15, 15, 1},
      {"0b101", 5, 5, 5, 1},
      {"200", 200, 200, -56, 1},
      {"256", 256, 256, 0, 1},  // logical: any number other than 0 is true
      {"257", 257, 257, 1, 1},
      {"70000", 70000, 4464, 112, 1},
      {"65535", 65535, -1, -1, 1},
      {"abc", 0, 0, 0, 0},
      {"1.5", 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TIntVar i("i");
    TShortVar h("h");
    TCharVar ch("c");
    TLogicalVar l("l");
    TSignalVar s("s");
    i.DefValue = 99;  // an empty text sets 0 rather than keeping the old default
    i.ParseDefaultText(c.text);
    h.ParseDefaultText(c.text);
    ch.ParseDefaultText(c.text);
    l.ParseDefaultText(c.text);
    s.ParseDefaultText(c.text);
    EXPECT_EQ(i.DefValue, c.i);
    EXPECT_EQ(h.DefValue, c.h);
    EXPECT_EQ(ch.DefValue, c.c);
    EXPECT_EQ(l.DefValue, c.l);
    EXPECT_EQ(s.DefValue, c.l);
    // The default text is written from the stored number and not from what was typed: "0x1F" gives
    // "31", and "1.5" gives "1".
    EXPECT_EQ(i.DefaultText(), std::to_string(c.i));
    EXPECT_EQ(h.DefaultText(), std::to_string(c.h));
    EXPECT_EQ(ch.DefaultText(), std::to_string(c.c));  // the signed value
    EXPECT_EQ(l.DefaultText(), std::to_string(c.l));
  }
}

TEST_P(PlainVars, TakeValueAsDefault) {
  TCell cell;
  TDoubleVar d("d");
  cell.set(0.1);
  d.TakeValueAsDefault(cell.at());
  // The text carries up to 30 significant digits, enough to show that the double nearest to 0.1 is
  // slightly larger than 0.1. Trailing zeros are dropped, as -2.5 shows below.
  EXPECT_EQ(d.DefaultText(), "0.100000000000000005551115123126");
  EXPECT_EQ(d.DefValue, 0.1);
  cell.set(HugeDouble);
  d.TakeValueAsDefault(cell.at());
  EXPECT_EQ(d.DefaultText(), "?");
  cell.set(-2.5);
  d.TakeValueAsDefault(cell.at());
  EXPECT_EQ(d.DefaultText(), "-2.5");
  cell.set(1e300);
  d.TakeValueAsDefault(cell.at());
  EXPECT_EQ(d.DefaultText(), "1.0000000000000000525047602552e+300");

  TFloatVar f("f");
  cell.set(0.1f);
  f.TakeValueAsDefault(cell.at());
  // The float nearest to 0.1 has an exact decimal form of 27 digits, so the whole value appears
  // and nothing is rounded.
  EXPECT_EQ(f.DefaultText(), "0.100000001490116119384765625");
  EXPECT_EQ(f.DefValue, 0.1f);

  TIntVar i("i");
  cell.set<int32_t>(-7);
  i.TakeValueAsDefault(cell.at());
  EXPECT_EQ(i.DefaultText(), "-7");
  TShortVar h("h");
  cell.set<int16_t>(-300);
  h.TakeValueAsDefault(cell.at());
  EXPECT_EQ(h.DefaultText(), "-300");
  TCharVar c("c");
  cell.set<int8_t>(-56);
  c.TakeValueAsDefault(cell.at());
  EXPECT_EQ(c.DefaultText(), "-56");
  TLogicalVar l("l");
  cell.set<uint8_t>(1);
  l.TakeValueAsDefault(cell.at());
  EXPECT_EQ(l.DefaultText(), "1");

  // Every default taken from a value reads back from its text as that value.
  for (double value : {0.1, -1.0 / 3, 1e-310, 6.02214076e23, HugeDouble, -HugeDouble}) {
    SCOPED_TRACE(value);
    cell.set(value);
    d.TakeValueAsDefault(cell.at());
    // A fresh variable reads the text, so its number can come from nowhere else. The list includes
    // values too small for the normal range, 1e-310 here and 1e-40f below, and both signs of the
    // huge value.
    TDoubleVar back("b");
    back.ParseDefaultText(d.DefaultText());
    EXPECT_EQ(back.DefValue, value);
  }
  for (float value : {0.1f, -1.0f / 3, 1e-40f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(value);
    cell.set(value);
    f.TakeValueAsDefault(cell.at());
    TFloatVar back("b");
    back.ParseDefaultText(f.DefaultText());
    EXPECT_EQ(back.DefValue, value);
  }
}

TEST_P(PlainVars, FormatValueExamples) {
  TCell cell;
  TDoubleVar d("d");
  // Large and small values switch to an exponent of at least two digits, and trailing zeros
  // disappear. The huge value is "?" only when positive; its negative is "-INF".
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {2.50, "2.5"},     {1e20, "1e+20"},    {HugeDouble, "?"},     {0.0, "0"},
      {100.0, "100"},    {1e-5, "1e-05"},    {-0.25, "-0.25"},      {0.5e-20, "5e-21"},
      {-HugeDouble, "-INF"},
  };
  for (const auto& c : doubles) {
    SCOPED_TRACE(c.text);
    cell.set(c.value);
    EXPECT_EQ(d.FormatValue(cell.at(), false), c.text);
  }
  cell.set(2.5);
  // A precision of 3 asks for exactly three decimals and keeps the zeros; -1 falls back to the
  // short form.
  EXPECT_EQ(d.FormatValuePrec(cell.at(), 3), "2.500");
  EXPECT_EQ(d.FormatValuePrec(cell.at(), -1), "2.5");

  TFloatVar f("f");
  cell.set(0.1f);
  EXPECT_EQ(f.FormatValue(cell.at(), false), "0.100000001490116119384765625");
  EXPECT_EQ(f.FormatValuePrec(cell.at(), 2), "0.10");
  cell.set(std::numeric_limits<float>::infinity());
  EXPECT_EQ(f.FormatValue(cell.at(), true), "?");

  TCharVar c("c");
  cell.set<int8_t>(-56);
  EXPECT_EQ(c.FormatValue(cell.at(), false), "-56");
  // An integer kind has no decimals to show, so the precision changes nothing.
  EXPECT_EQ(c.FormatValuePrec(cell.at(), 5), "-56");
  TLogicalVar l("l");
  cell.set<uint8_t>(1);
  EXPECT_EQ(l.FormatValue(cell.at(), false), "1");
  TShortVar h("h");
  cell.set<int16_t>(-32768);
  EXPECT_EQ(h.FormatValue(cell.at(), false), "-32768");
}

TEST_P(PlainVars, DoubleValueTextsReadBackExactly) {
  // The short text has 12 digits; values that need more get them, so that a
  // value sent as text (remote control, network) arrives unchanged.
  TCell cell, back;
  TDoubleVar d("d");
  // 1/3 needs 16 digits and 0.1 + 0.2 needs 17. With 12 digits the sum would be written as 0.3 and
  // read back as a different double.
  cell.set(1.0 / 3);
  EXPECT_EQ(d.FormatValue(cell.at(), false), "0.3333333333333333");
  cell.set(0.1 + 0.2);
  EXPECT_EQ(d.FormatValue(cell.at(), false), "0.30000000000000004");
  cell.set(123456789012345.0);
  EXPECT_EQ(d.FormatValue(cell.at(), false), "123456789012345");
  for (double value : {0.1 + 0.2, 1.0 / 3, -2.0 / 7, 123456789012345.0, 1e-310, 1.7976931348623157e308,
                       -0.0, 4.9406564584124654e-324, HugeDouble, -HugeDouble}) {
    SCOPED_TRACE(value);
    cell.set(value);
    const std::string text = d.FormatValue(cell.at(), false);
    // The target starts with another number, so a parse that wrote nothing could not pass as a
    // round trip.
    back.set(12345.0);
    d.ParseValueFull(back.at(), text, false);
    // Bytes are compared because == would accept 0.0 for -0.0, which differs in the sign bit.
    EXPECT_EQ(std::memcmp(cell.at(), back.at(), 8), 0) << text;
  }
  // A NaN is unequal even to itself and its bits may vary, so this test asks only that a NaN comes
  // back.
  cell.set(std::numeric_limits<double>::quiet_NaN());
  d.ParseValue(back.at(), d.FormatValue(cell.at(), false));
  EXPECT_TRUE(std::isnan(back.get<double>()));
}

TEST_P(PlainVars, EveryKindReadsItsOwnValueTextBack) {
  TCell cell, back;
  // The check reads the shared cell, which the caller must set first. It compares only the
  // ValueSize() bytes of the kind, and the 0x5A fill exposes bytes that the parse did not write.
  const auto check = [&](TVar& v) {
    const std::string text = v.FormatValue(cell.at(), false);
    std::memset(back.bytes, 0x5A, sizeof back.bytes);
    v.ParseValueFull(back.at(), text, false);
    EXPECT_EQ(std::memcmp(cell.at(), back.at(), static_cast<size_t>(v.ValueSize())), 0)
        << v.TypeLetter() << " " << text;
  };
  TFloatVar f("f");
  for (float value : {0.1f, -3.25f, 1e-40f, 3.4028235e38f, 0.0f,
                      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    cell.set(value);
    check(f);
  }
  TIntVar i("i");
  for (int32_t value : {0, 1, -1, INT32_MAX, INT32_MIN + 1}) {
    cell.set(value);
    check(i);
  }
  TShortVar h("h");
  for (int16_t value : {int16_t(0), int16_t(-32768), int16_t(32767)}) {
    cell.set(value);
    check(h);
  }
  TCharVar c("c");
  for (int8_t value : {int8_t(0), int8_t(-128), int8_t(127)}) {
    cell.set(value);
    check(c);
  }
  TLogicalVar l("l");
  TSignalVar s("s");
  for (uint8_t value : {uint8_t(0), uint8_t(1)}) {
    cell.set(value);
    check(l);
    check(s);
  }
}

TEST_P(PlainVars, ParseValueTexts) {
  TCell cell;
  TDoubleVar d("d");
  d.ParseValue(cell.at(), "?");
  EXPECT_TRUE(IsHugeDouble(cell.get<double>()));
  d.ParseValue(cell.at(), "2,5");
  // Here the locale matters, unlike for default texts: under the comma locale the whole text is
  // 2.5, while under "C" reading stops at the comma and leaves 2.
  EXPECT_EQ(cell.get<double>(), Comma() ? 2.5 : 2.0);
  d.ParseValue(cell.at(), "2.5");
  EXPECT_EQ(cell.get<double>(), 2.5);
  d.ParseValue(cell.at(), "junk");
  EXPECT_EQ(cell.get<double>(), 0.0);

  TFloatVar f("f");
  f.ParseValue(cell.at(), "2,5");  // the C conversion: '.' only
  // The float result is the same in both runs: reading stops at the comma even where the locale
  // uses it as its separator.
  EXPECT_EQ(cell.get<float>(), 2.0f);
  f.ParseValue(cell.at(), "?");
  EXPECT_TRUE(std::isinf(cell.get<float>()));

  TShortVar h("h");
  h.ParseValue(cell.at(), "70000");
  // ParseValue wraps a number that is too large, 70000 - 65536 = 4464, and the char below takes
  // 255 as -1. ParseTypedValue refuses both texts.
  EXPECT_EQ(cell.get<int16_t>(), 4464);
  TCharVar c("c");
  c.ParseValue(cell.at(), "0xFF");
  EXPECT_EQ(cell.get<int8_t>(), -1);

  TLogicalVar l("l");
  // "0.5" is true, so the text is not first cut to an integer. "0,5" is false in both runs,
  // because reading stops at the comma after the 0.
  const struct {
    const char* text;
    uint8_t value;
  } logicals[] = {{"0", 0}, {"1", 1}, {"0.5", 1}, {"-3", 1}, {"abc", 0}, {"", 0}, {"0,5", 0}};
  for (const auto& c : logicals) {
    SCOPED_TRACE(c.text);
    // The start value 7 is neither 0 nor 1, so a parse that leaves the cell alone fails in every
    // row.
    cell.set<uint8_t>(7);
    l.ParseValue(cell.at(), c.text);
    EXPECT_EQ(cell.get<uint8_t>(), c.value);
  }
}

// A typed value is taken only when the whole text is a value of the kind;
// a refused text leaves the cell as it was.
TEST_P(PlainVars, TypedValuesMustReadWholeInTheirKind) {
  TDoubleVar d("d");
  TFloatVar f("f");
  TIntVar i("i");
  TShortVar h("h");
  TCharVar c("c");
  TLogicalVar l("l");
  TSignalVar s("s");
  // Refusals come from leftover characters ("12abc"), an empty text, a number of the wrong form
  // ("5.5" for an int) or one out of range: 2147483648 is one above the int maximum, and 0xFF =
  // 255 exceeds the char maximum of 127.
  const struct {
    TVar* var;
    const char* text;
    const char* after;  // the value text afterwards; null: refused
  } cases[] = {
      {&d, "5.5", "5.5"},         {&d, "?", "?"},         {&d, "abc", nullptr},
      {&d, "1e400", nullptr},     {&d, "", nullptr},      {&d, "5,5", Comma() ? "5.5" : nullptr},
      {&f, "0.5", "0.5"},         {&f, "?", "?"},         {&f, "5,5", nullptr},
      {&f, "3.5e38", nullptr},    {&i, "0x10", "16"},     {&i, "-2147483648", "-2147483648"},
      {&i, "2147483648", nullptr}, {&i, "5.5", nullptr},  {&i, "12abc", nullptr},
      {&h, "-32768", "-32768"},   {&h, "70000", nullptr}, {&c, "127", "127"},
      {&c, "0xFF", nullptr},      {&l, "2", "1"},         {&l, "0", "0"},
      {&l, "yes", nullptr},       {&s, "0.5", "1"},       {&s, "", nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(1, k.var->TypeLetter()) + " " + k.text);
    TCell cell;
    k.var->ParseValue(cell.at(), "7");
    // The old text is read from the cell, since the "7" stored above becomes "1" in a logical or
    // signal.
    const std::string before = k.var->FormatValue(cell.at(), false);
    EXPECT_EQ(k.var->ParseTypedValue(cell.at(), k.text), k.after != nullptr);
    // An accepted value is compared in its written form, so "0x10" shows as "16" and a logical "2"
    // as "1".
    EXPECT_EQ(k.var->FormatValue(cell.at(), false), k.after ? k.after : before);
  }
}

TEST(PlainValues, NumbersAndTruth) {
  TCell cell;
  TDoubleVar d("d");
  // Conversion to int cuts towards zero and stops at the int limits: 1e20 gives INT32_MAX where a
  // plain cast would be undefined. A NaN gives 0 as an int and yet is true, so truth cannot be
  // derived from the int.
  const struct {
    double value;
    int32_t asInt;
    bool isTrue;
  } doubles[] = {
      {-2.7, -2, true}, {2.7, 2, true}, {0.0, 0, false}, {-0.0, 0, false},
      {1e20, INT32_MAX, true}, {-1e20, INT32_MIN, true}, {HugeDouble, INT32_MAX, true},
      {std::numeric_limits<double>::quiet_NaN(), 0, true},  // a NaN counts as true
  };
  for (const auto& c : doubles) {
    SCOPED_TRACE(c.value);
    cell.set(c.value);
    EXPECT_EQ(d.ValueAsInt(cell.at()), c.asInt);
    EXPECT_EQ(d.ValueIsTrue(cell.at()), c.isTrue);
  }
  TCharVar c("c");
  cell.set<int8_t>(-5);
  EXPECT_EQ(c.ValueAsInt(cell.at()), -5);
  EXPECT_EQ(c.ValueAsDouble(cell.at()), -5.0);
  TShortVar h("h");
  cell.set<int16_t>(-300);
  EXPECT_EQ(h.ValueAsInt(cell.at()), -300);
  TLogicalVar l("l");
  // The stored byte is 5, but a logical reports 1 as a number, whatever nonzero byte it holds.
  cell.set<uint8_t>(5);
  EXPECT_EQ(l.ValueAsInt(cell.at()), 1);
  EXPECT_EQ(l.ValueAsDouble(cell.at()), 1.0);
  EXPECT_TRUE(l.ValueIsTrue(cell.at()));
  TFloatVar f("f");
  cell.set(-2.7f);
  EXPECT_EQ(f.ValueAsInt(cell.at()), -2);
}

TEST(PlainValues, CompareValuesWithTolerance) {
  TCell cell;
  TDoubleVar d("d");
  cell.set(1.0);
  // The cell holds 1.0 and the stream 1.05. The nearest double to 1.05 lies slightly above it, so
  // the difference exceeds 0.05 and that tolerance fails too. A tolerance of zero or less does not
  // make different values equal.
  const struct {
    double tolerance;
    bool equal;
  } cases[] = {{0.0, false}, {-1.0, false}, {0.1, true}, {0.05, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tolerance);
    TLocalMemIO stream;
    stream.Create(0, 0);
    const double stored = 1.05;
    ASSERT_TRUE(stream.Write(&stored, 8));
    // Writing leaves the position after the value, and the comparison reads from the current
    // position, so the stream must be rewound first.
    stream.Seek(0);
    EXPECT_EQ(d.CompareValues(cell.at(), &stream, c.tolerance), c.equal);
  }
  TFloatVar f("f");
  cell.set(1.0f);
  TLocalMemIO fstream;
  fstream.Create(0, 0);
  const float fstored = 1.0f;
  fstream.Write(&fstored, 4);
  fstream.Seek(0);
  EXPECT_TRUE(f.CompareValues(cell.at(), &fstream, 0.0));

  // Other kinds compare bytes and ignore the tolerance.
  TIntVar i("i");
  cell.set<int32_t>(10);
  TLocalMemIO istream;
  istream.Create(0, 0);
  const int32_t istored = 11;
  istream.Write(&istored, 4);
  istream.Seek(0);
  // 10 and 11 lie well within a tolerance of 100, so false here shows that it is not used.
  EXPECT_FALSE(i.CompareValues(cell.at(), &istream, 100.0));
  // A short stream never compares equal.
  TLocalMemIO empty;
  empty.Create(0, 0);
  EXPECT_FALSE(i.CompareValues(cell.at(), &empty, 0.0));
}

TEST(PlainValues, BinaryValueForm) {
  TCell cell, back;
  TShortVar h("h");
  cell.set<int16_t>(0x1234);
  TLocalMemIO stream;
  stream.Create(0, 0);
  ASSERT_TRUE(h.SaveValueBin(cell.at(), &stream));
  // The binary form is the bare value, two bytes for a short, with no header.
  EXPECT_EQ(stream.GetPosition(), 2);
  EXPECT_FALSE(h.SaveValueBin(nullptr, &stream));
  stream.Seek(0);
  ASSERT_TRUE(h.LoadValueBin(back.at(), &stream));
  EXPECT_EQ(back.get<int16_t>(), 0x1234);
  EXPECT_FALSE(h.LoadValueBin(nullptr, &stream));
  // A short read leaves the cell as it was.
  back.set<int16_t>(7);
  // The first load consumed both bytes, so nothing is left to read here.
  EXPECT_FALSE(h.LoadValueBin(back.at(), &stream));
  EXPECT_EQ(back.get<int16_t>(), 7);
}

TEST(PlainValues, OutputResetAndSignals) {
  TCell cell;
  TDoubleVar d("d");
  d.DirLetter = 'i';
  cell.set(3.0);
  // An input is not touched. With an output letter, in either case, a double becomes the huge
  // value and a signal becomes 0, while logical and int cells keep their contents.
  d.ResetOutputValue(cell.at());
  EXPECT_EQ(cell.get<double>(), 3.0);
  d.DirLetter = 'O';
  d.ResetOutputValue(cell.at());
  EXPECT_TRUE(IsHugeDouble(cell.get<double>()));

  TSignalVar s("s");
  TLogicalVar l("l");
  TIntVar i("i");
  s.DirLetter = l.DirLetter = i.DirLetter = 'o';
  cell.set<uint8_t>(1);
  l.ResetOutputValue(cell.at());
  // The logical cell has the same size and holds the same 1 as a signal would, yet neither call
  // changes it: clearing depends on the kind of variable.
  l.ClearSignals(cell.at());
  EXPECT_EQ(cell.get<uint8_t>(), 1);
  s.ResetOutputValue(cell.at());
  EXPECT_EQ(cell.get<uint8_t>(), 0);
  cell.set<uint8_t>(1);
  s.DirLetter = 'i';
  s.ResetOutputValue(cell.at());
  EXPECT_EQ(cell.get<uint8_t>(), 1);
  s.ClearSignals(cell.at());  // inputs too
  EXPECT_EQ(cell.get<uint8_t>(), 0);
  cell.set<int32_t>(5);
  i.ResetOutputValue(cell.at());
  EXPECT_EQ(cell.get<int32_t>(), 5);
}

TEST(PlainValues, PathsAndAddresses) {
  TDoubleVar d("d");
  uint8_t mode = VarPathFixed;
  int32_t indices[2] = {};
  // An empty or null path ends at the variable itself. A plain variable has no parts, so a name
  // finds nothing, and the mode passed by reference keeps its value.
  EXPECT_EQ(d.FindByPath("", indices, mode, 0), &d);
  EXPECT_EQ(d.FindByPath(nullptr, indices, mode, 0), &d);
  EXPECT_EQ(d.FindByPath("x", indices, mode, 1), nullptr);
  EXPECT_EQ(mode, VarPathFixed);
  TCell cell;
  EXPECT_EQ(d.CellAddress(indices, false, cell.at(), 0), cell.at());
  EXPECT_EQ(d.CellAddress(indices, true, cell.at(), 1), nullptr);
  EXPECT_EQ(d.TypeDisplayText(), QStringLiteral("double"));
  TSignalVar s("s");
  EXPECT_EQ(s.TypeDisplayText(), QString::fromUtf16(u"Сигнал"));
  EXPECT_EQ(s.DescriptionText(), "signal");
}

TEST(PlainValues, CloneAndSameAs) {
  TDoubleVar d("d");
  // The text "2.50" is chosen because it survives as typed and so differs from "2.5", although
  // both read as the same number.
  d.ParseDefaultText("2.50");
  d.DirLetter = 'I';
  d.RunMark = 1;
  d.SetRem("gain");
  d.ShowRemMark = 1;
  std::unique_ptr<TVar> clone(d.Clone());
  auto* dc = dynamic_cast<TDoubleVar*>(clone.get());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->NameUtf8(), "d");
  EXPECT_EQ(dc->DefaultText(), "2.50");
  EXPECT_EQ(dc->DefValue, 2.5);
  EXPECT_EQ(dc->DirLetter, 'I');
  EXPECT_EQ(dc->GetRem(), "gain");
  EXPECT_TRUE(d.SameAs(dc, 0));

  // 'D' and 'F' compare their default texts, not their numbers.
  dc->ParseDefaultText("2.5");
  EXPECT_EQ(dc->DefValue, d.DefValue);
  EXPECT_FALSE(d.SameAs(dc, 0));
  EXPECT_FALSE(d.SameAs(dc, VarSameDefault));
  // With flags given, only the named aspects count, so the different default text no longer
  // matters. A mask of 0, used above, does include the default.
  EXPECT_TRUE(d.SameAs(dc, VarSameName | VarSameRun));

  const auto cloneOf = [](TVar& v) { return std::unique_ptr<TVar>(v.Clone()); };
  TIntVar i("i");
  i.ParseDefaultText("5");
  TLogicalVar l("l");
  l.ParseDefaultText("1");
  TSignalVar s("s");
  TCharVar c("c");
  c.ParseDefaultText("-3");
  TShortVar h("h");
  h.ParseDefaultText("300");
  TFloatVar f("f");
  f.ParseDefaultText("0.5");
  for (TVar* v : std::initializer_list<TVar*>{&i, &l, &s, &c, &h, &f}) {
    SCOPED_TRACE(v->TypeLetter());
    auto copy = cloneOf(*v);
    EXPECT_EQ(copy->TypeLetter(), v->TypeLetter());
    EXPECT_EQ(copy->DefaultText(), v->DefaultText());
    EXPECT_TRUE(v->SameAs(copy.get(), 0));
    // The replacement is picked to differ from the present default: "0" turns into "1" and
    // anything else into "0". The signal, still at its initial "0", is thus covered as well.
    copy->ParseDefaultText(v->DefaultText() == "0" ? "1" : "0");
    EXPECT_FALSE(v->SameAs(copy.get(), VarSameDefault));
  }
  // A logical and a char of the same default differ by type letter.
  TCharVar one("l");
  // Name and default now match those of the logical variable, which leaves the kind as the
  // difference.
  one.ParseDefaultText("1");
  EXPECT_FALSE(l.SameAs(&one, VarSameDefault));
  EXPECT_FALSE(i.SameAs(nullptr, 0));
}

TEST(LogicalDefaults, AnyNumberOtherThanZeroIsTrue) {
  // The numbers 256, 512 and 65536 have a zero low byte, so cutting them to one byte before the
  // test for zero would turn them false. Texts without a number count as 0.
  const struct {
    const char* text;
    int8_t value;
  } cases[] = {
      {"256", 1}, {"512", 1}, {"-256", 1}, {"0x100", 1}, {"65536", 1},
      {"1", 1},   {"0", 0},   {"", 0},     {"abc", 0},   {"0x0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TLogicalVar l("l");
    TSignalVar s("s");
    l.ParseDefaultText(c.text);
    s.ParseDefaultText(c.text);
    EXPECT_EQ(l.DefValue, c.value);
    EXPECT_EQ(s.DefValue, c.value);
    // The default text is the truth value, so "256" is written back as "1".
    EXPECT_EQ(l.DefaultText(), std::to_string(c.value));
  }
}

}  // namespace
