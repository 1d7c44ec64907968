// Whole-number default texts (the usual "0" and "1") take a short road past
// the general number conversion: they must keep exactly what the general
// road gives, texts that only start like whole numbers included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "variables/plain_vars.h"

namespace {

TEST(DefaultTextWholeNumbersTest, TextAndValueMatchTheGeneralConversion) {
  const struct {
    const char* typed;
    const char* kept;
    double value;
  } cases[] = {
      {"0", "0", 0.0},
      {"-0", "0", 0.0},
      {"000", "0", 0.0},
      {"7", "7", 7.0},
      {"-42", "-42", -42.0},
      {"007", "007", 7.0},
      {"999999999999999", "999999999999999", 999999999999999.0},
      {"12345678901234567", "12345678901234567", 12345678901234567.0},
      {"1-2", "1-2", 1.0},
      {"2e3", "2e3", 2000.0},
      {"-", "0", 0.0},
      {"--1", "0", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TDoubleVar d("d");
    d.ParseDefaultText(c.typed);
    EXPECT_EQ(d.DefaultText(), c.kept);
    EXPECT_EQ(d.DefValue, c.value);
    // A zero default is +0 whatever was typed.
    if (c.value == 0.0) {
      EXPECT_FALSE(std::signbit(d.DefValue));
    }
    TFloatVar f("f");
    f.ParseDefaultText(c.typed);
    EXPECT_EQ(f.DefaultText(), c.kept);
    EXPECT_EQ(f.DefValue, static_cast<float>(c.value));
  }
}

}  // namespace
