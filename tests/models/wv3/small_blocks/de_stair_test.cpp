// Step removal over small tables: which rows stay, and every input that is
// passed through unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "small_blocks/de_stair.h"

namespace {

// DeStairRows gets this as its last argument, and the tables below use it wherever an entry has to
// count as missing, so both must stay the same value.
constexpr double kMissing = -1.5e308;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A table of (argument, value) rows.
std::vector<double> Table(const std::vector<double>& args, const std::vector<double>& values) {
  // Row r takes x[2r] and x[2r + 1], argument first. That is why the calls below pass 2 columns,
  // with column 0 as the argument and 1 as the value. `values` must be at least as long as `args`.
  std::vector<double> x;
  for (size_t r = 0; r < args.size(); ++r) {
    x.push_back(args[r]);
    x.push_back(values[r]);
  }
  return x;
}

TEST(Wv3DeStair, KeepsTheFirstRowOfEveryStep) {
  // Kept holds row indices. In "steps" rows 3 and 5 differ from the row before by 1, over the
  // tolerance 0.5, so 0, 3 and 5 stay. In "slow ramp" each step is about 0.1, under 0.15, so only
  // row 0 stays although the values climb to 0.6.
  struct Case {
    const char* Name;
    std::vector<double> Values;
    double Tolerance;
    std::vector<int32_t> Kept;
  } const cases[] = {
      {"steps", {1, 1, 1, 2, 2, 3}, 0.5, {0, 3, 5}},
      // each step is compared with the row before it, not the last kept one
      {"slow ramp", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 0.15, {0}},
      {"strictly less", {1, 1.5, 2}, 0.5, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<double> args;
    for (size_t i = 0; i < c.Values.size(); ++i) args.push_back(static_cast<double>(i));
    const std::vector<double> x = Table(args, c.Values);
    const auto kept = wv3::DeStairRows(x.data(), static_cast<int32_t>(c.Values.size()), 2, 0, 1,
                                       c.Tolerance, false, kMissing);
    // When no row is to go, the function answers with no value instead of a list of all rows.
    // "strictly less" takes this way: its differences are exactly 0.5, which is not below the
    // tolerance.
    if (c.Kept.size() == c.Values.size()) {
      EXPECT_FALSE(kept.has_value()) << c.Name;
      continue;
    }
    ASSERT_TRUE(kept.has_value()) << c.Name;
    EXPECT_EQ(*kept, c.Kept) << c.Name;
  }
}

TEST(Wv3DeStair, InputsThatCannotBeProcessedArePassedThrough) {
  // A pass-through shows as an empty result. Most values here repeat within the tolerance, so rows
  // would be dropped if the named obstacle were not respected.
  struct Case {
    const char* Name;
    std::vector<double> Args, Values;
    int32_t Arg, Value;
    double Tolerance;
    bool PassThrough;
  } const cases[] = {
      {"pass-through flag", {0, 1, 2}, {1, 1, 2}, 0, 1, 0.5, true},
      {"empty table", {}, {}, 0, 1, 0.5, false},
      {"one row", {0}, {1}, 0, 1, 0.5, false},
      {"argument decreases", {0, 2, 1, 3}, {1, 1, 2, 2}, 0, 1, 0.5, false},
      {"equal arguments are fine but nothing to remove", {0, 0, 1}, {1, 2, 3}, 0, 1, 0.5, false},
      {"missing argument", {0, kMissing, 2}, {1, 1, 2}, 0, 1, 0.5, false},
      {"missing first argument", {kMissing, 1, 2}, {1, 1, 2}, 0, 1, 0.5, false},
      {"missing first value", {0, 1, 2}, {kMissing, 1, 1}, 0, 1, 0.5, false},
      {"missing later value", {0, 1, 2, 3}, {1, 1, kMissing, 2}, 0, 1, 0.5, false},
      {"tolerance 0", {0, 1, 2}, {1, 1, 1}, 0, 1, 0.0, false},
      {"negative tolerance", {0, 1, 2}, {1, 1, 1}, 0, 1, -1.0, false},
      {"tolerance not a number", {0, 1, 2}, {1, 1, 1}, 0, 1, kNaN, false},
      {"value column = column count", {0, 1, 2}, {1, 1, 1}, 0, 2, 0.5, false},
      {"negative argument column", {0, 1, 2}, {1, 1, 1}, -1, 1, 0.5, false},
  };
  for (const Case& c : cases) {
    const std::vector<double> x = Table(c.Args, c.Values);
    EXPECT_FALSE(wv3::DeStairRows(x.data(), static_cast<int32_t>(c.Args.size()), 2, c.Arg, c.Value,
                                  c.Tolerance, c.PassThrough, kMissing)
                     .has_value())
        << c.Name;
  }
  // An equal-argument table that has something to remove is processed.
  const std::vector<double> x = Table({0, 0, 1}, {1, 1, 3});
  // Row 1 repeats the value of row 0 and can go, which shows that the equal arguments 0, 0 do not
  // count as decreasing.
  EXPECT_TRUE(wv3::DeStairRows(x.data(), 3, 2, 0, 1, 0.5, false, kMissing).has_value());
}

}  // namespace
