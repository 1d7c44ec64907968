/*
 * Copies values between variables of different types through CopyValueFrom and checks what the
 * destination holds afterwards. Each case builds a source and a destination as TConvValue, which
 * owns the type made from a type string together with one raw cell of that type. The destination
 * is the object called, and it gets both its own cell and the source's cell and type. Destinations
 * mostly start from a known value, so a copy that carries nothing shows up as that value left
 * unchanged. Results are read back as a double or as text.
 */
#include "variables/value_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/huge_double.h"
#include "variables/runtime_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A variable made from its type string with one value cell (at an odd
// address, as cells inside a block's value area may lie).
class TConvValue {
 public:
  // The order matters: the kinds must be registered before a type string can be turned into a
  // type, and the cell must be initialised before a text is parsed into it. Registration runs for
  // every value built, so it has to bear repetition.
  explicit TConvValue(const std::string& type, const std::string& text = std::string()) {
    RegisterBuiltInVarKinds();
    size_t position = 0;
    var_.reset(VarFromTypeString(type, position));
    var_->InitValue(cell());
    if (!text.empty()) var_->ParseValueFull(cell(), text, true);
  }
  // The destructor body runs before the members go, so the type is still alive to release its own
  // cell.
  ~TConvValue() { var_->ReleaseValue(cell()); }
  TConvValue(const TConvValue&) = delete;
  TConvValue& operator=(const TConvValue&) = delete;

  TVar* var() { return var_.get(); }
  // The buffer is 16-byte aligned, so offset 3 is misaligned for 2, 4 and 8 byte reads on every
  // run, not just by chance.
  unsigned char* cell() { return bytes_ + 3; }
  std::string Text() { return var_->FormatValue(cell(), true); }
  double Number() { return var_->ValueAsDouble(cell()); }

 private:
  std::unique_ptr<TVar> var_;
  alignas(16) unsigned char bytes_[32] = {};
};

struct TConvCase {
  const char* srcType;
  const char* srcText;  // empty: the fresh value
  const char* dstType;
  const char* dstText;  // the destination before the copy
  double expected;      // the destination's number afterwards
};

TEST(ValueConversion, NumbersFollowTheConversionTable) {
  // A double loses its fraction towards zero (-2.9 gives -2) and saturates, while a wider integer
  // keeps its low bits: 70000 becomes 4464 in H and -200 becomes 56 in C. A number sets a signal
  // to 1 even when it is 0, but a signal of 0 leaves a number as it was.
  const TConvCase cases[] = {
      {"D", "2.9", "I", "5", 2},        {"D", "-2.9", "I", "5", -2},
      {"D", "-2.9", "H", "5", -2},      {"D", "300.7", "C", "5", 127},  // saturates
      {"D", "1e300", "I", "0", 2147483647},
      {"F", "2.5", "D", "0", 2.5},      {"D", "0.5", "L", "0", 1},
      {"D", "0", "L", "1", 0},          {"I", "70000", "H", "0", 70000 - 65536},
      {"I", "-200", "C", "0", 56},      {"C", "-3", "D", "0", -3},
      {"I", "0", "S", "0", 1},          {"D", "0", "S", "0", 1},
      {"S", "0", "D", "4", 4},          {"S", "1", "D", "4", 1},
      {"S", "0", "I", "4", 4},          {"S", "1", "L", "0", 1},
      {"\"A\"", "\"12.5\"", "D", "0", 12.5},
      {"A", "\"\"", "D", "7", 0},       {"A", "\"42abc\"", "F", "0", 42},
      {"A", "\"-17\"", "I", "0", -17},  {"A", "\"3\"", "L", "0", 1},
      {"A", "\"x\"", "S", "0", 1},      {"MD", "[2,2] 1", "D", "6", 6},
      {"MD", "[2,2] 1", "S", "0", 1},
  };
  for (const TConvCase& c : cases) {
    // A row may write its source type in quotes; it still means the text type A.
    const std::string srcType = c.srcType[0] == '"' ? "A" : c.srcType;
    TConvValue src(srcType, c.srcText);
    TConvValue dst(c.dstType, c.dstText);
    dst.var()->CopyValueFrom(dst.cell(), src.cell(), src.var());
    // Exact comparison works because the expected numbers are whole or end in .5, which binary
    // floating point holds without rounding.
    EXPECT_EQ(dst.Number(), c.expected)
        << c.srcType << " " << c.srcText << " -> " << c.dstType << " " << c.dstText;
  }
}

TEST(ValueConversion, TextsBothWays) {
  {
    TConvValue src("A", "\"?\"");
    TConvValue dst("D", "1");
    dst.var()->CopyValueFrom(dst.cell(), src.cell(), src.var());
    // The text "?" stands for the huge double; the table below checks the way back, where such a
    // double is written as "?".
    EXPECT_TRUE(IsHugeDouble(dst.Number()));
  }
  struct {
    const char* srcType;
    const char* srcText;
    const char* expected;
  } const cases[] = {
      {"D", "0.1", "\"0.100000000000000005551115123126\""},  // 30 digits
      {"D", "?", "\"?\""},
      {"H", "-5", "\"-5\""},
      {"I", "123456", "\"123456\""},
      {"S", "1", "\"1\""},
      {"S", "0", "\"keep\""},
      {"MD", "[1,1] 1", "\"keep\""},
  };
  // The two "keep" rows carry nothing into a text: a signal of 0 and a matrix.
  for (const auto& c : cases) {
    TConvValue src(c.srcType, c.srcText);
    TConvValue dst("A", "\"keep\"");
    dst.var()->CopyValueFrom(dst.cell(), src.cell(), src.var());
    EXPECT_EQ(dst.Text(), c.expected) << c.srcType << " " << c.srcText;
  }
}

TEST(ValueConversion, MatricesResizeOrRaiseSignals) {
  TConvValue src("MD", "{{1, 2}, {3, 4}, {5, 6}}");
  TConvValue doubles("MD");
  doubles.var()->CopyValueFrom(doubles.cell(), src.cell(), src.var());
  EXPECT_EQ(doubles.Text(), src.Text());

  // The destination takes the source's size in both directions, so 1 x 5 shrinks in columns and
  // grows in rows.
  TConvValue ints("MI", "[1,5] 9");
  ints.var()->CopyValueFrom(ints.cell(), src.cell(), src.var());
  EXPECT_EQ(ints.Text(), "{{1, 2}, {3, 4}, {5, 6}}");

  // A 2 x 2 signal matrix grows to 3 x 2; every element inside the source
  // becomes 1.
  TConvValue signals("MS", "[2,2] 0");
  signals.var()->CopyValueFrom(signals.cell(), src.cell(), src.var());
  EXPECT_EQ(signals.Text(), "{{1, 1}, {1, 1}, {1, 1}}");
  // A larger signal matrix keeps its size and its elements outside.
  TConvValue wide("MS", "[1,4] 0");
  // Each dimension takes the larger of the two: max(1, 3) rows by max(4, 2) columns gives 3 x 4.
  wide.var()->CopyValueFrom(wide.cell(), src.cell(), src.var());
  EXPECT_EQ(wide.Text(), "{{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}}");

  TConvValue empty("MD");
  // The destination still holds the 3 x 2 copy from above, so this shows that an empty source
  // empties it.
  doubles.var()->CopyValueFrom(doubles.cell(), empty.cell(), empty.var());
  EXPECT_EQ(doubles.Text(), empty.Text());
}

TEST(ValueConversion, RunTimeValuesAreResolvedAndRetyped) {
  TConvValue held("V");
  TConvValue number("D", "2.5");
  // Into an empty run-time value: it takes the source's type.
  held.var()->CopyValueFrom(held.cell(), number.cell(), number.var());
  ASSERT_NE(TRuntimeVar::ValueType(held.cell()), nullptr);
  EXPECT_EQ(TRuntimeVar::ValueType(held.cell())->TypeLetter(), 'D');
  // Out of it: the held value is what is carried.
  TConvValue integer("I", "0");
  // The held 2.5 is a D, so it is cut to 2 just as a plain D would be.
  integer.var()->CopyValueFrom(integer.cell(), held.cell(), held.var());
  EXPECT_EQ(integer.Number(), 2);
  // An empty run-time source carries nothing.
  TConvValue empty("V");
  TConvValue signal("S", "0");
  // Even a number 0 would have set the signal to 1, so a remaining 0 proves that nothing was
  // carried.
  signal.var()->CopyValueFrom(signal.cell(), empty.cell(), empty.var());
  EXPECT_EQ(signal.Number(), 0);
}

}  // namespace
