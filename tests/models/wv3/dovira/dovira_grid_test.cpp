// The grid, chunks and parameter lists of the DovIra search.

#include <gtest/gtest.h>

#include <cmath>

#include "dovira/dovira_parameter.h"
#include "dovira_scheme.h"

namespace wv3test {
namespace {

using wv3::DovIraBuildGrid;

struct TGridCase {
  double Min, Max, Step;
  std::vector<double> Expected;
};

TEST(DovIraGrid, PointsFromMinToMax) {
  const TGridCase cases[] = {
      {0, 1, 0.3, {0, 0.3, 0.6, 0.9, 1}},
      {0, 1, 0.33, {0, 0.33, 0.66, 1}},  // remainder 0.01 is not above 0.033
      {2, 2, 0.5, {2}},                  // max = min
      {0, 1, kMissing, {0}},             // no step: one point, 0
      {0, 1, 0, {0}},                    // step 0: min alone
      {0, 1, 5, {0, 1}},                 // max below min + step
      {-1, 1, 1, {-1, 0, 1}},
      {0, kMissing, 1, {0}},             // max missing: min alone
      {0, std::nan(""), 1, {0}},         // max no number: as missing
  };
  for (const TGridCase& c : cases) {
    const std::vector<double> grid = DovIraBuildGrid(c.Min, c.Max, c.Step, kMissing);
    ASSERT_EQ(grid.size(), c.Expected.size()) << c.Min << " " << c.Max << " " << c.Step;
    for (size_t i = 0; i < grid.size(); ++i) EXPECT_NEAR(grid[i], c.Expected[i], 1e-12);
  }
  EXPECT_EQ(wv3::DovIraGridPointCount(0, 1, kMissing, kMissing), -1);
  EXPECT_EQ(wv3::DovIraGridPointCount(0, 1e30, 1e-30, kMissing), -1);  // too many points
  // A bound or step that is no number counts as missing.
  EXPECT_EQ(wv3::DovIraGridPointCount(0, std::nan(""), 1, kMissing), 1);
  EXPECT_EQ(wv3::DovIraGridPointCount(std::nan(""), 1, 0.5, kMissing), 1);
  EXPECT_EQ(wv3::DovIraGridPointCount(0, 1, std::nan(""), kMissing), -1);
}

TEST(DovIraGrid, ChunksShareTheirEndPoints) {
  struct TCase {
    int32_t N, L;
    std::vector<int32_t> First, Last;
  } cases[] = {
      {10, 4, {0, 3, 6}, {3, 6, 9}},
      {5, 10, {0}, {4}},
      {5, 2, {0, 1, 2, 3}, {1, 2, 3, 4}},
      {1, 1, {0}, {0}},
  };
  for (const TCase& c : cases) {
    std::vector<int32_t> first, last;
    ASSERT_TRUE(wv3::DovIraSplitChunks(c.N, c.L, &first, &last));
    EXPECT_EQ(first, c.First) << c.N << "/" << c.L;
    EXPECT_EQ(last, c.Last) << c.N << "/" << c.L;
  }
  std::vector<int32_t> first, last;
  EXPECT_FALSE(wv3::DovIraSplitChunks(5, 0, &first, &last));
}

TEST(DovIraParams, FromMatrixAndArraysSetAtMostTwoArgumentFlags) {
  // Three rows of five columns, all flagged: only the first two count.
  const std::vector<double> cells = {0, 1, 0.1, 0.01, 1,  2, 3, 0.5, 0.05, 0.7,
                                     4, 5, 1, 0.1, 0.9};
  const wv3::TDovIraDataParameters m = wv3::DovIraParamsFromMatrix(3, 5, cells);
  ASSERT_EQ(m.Count(), 3);
  EXPECT_TRUE(m[0].arg);
  EXPECT_TRUE(m[1].arg);
  EXPECT_FALSE(m[2].arg);
  EXPECT_EQ(m[1].endtstep, 0.05);
  // Three columns: the end step is the start step; two columns: unused.
  const wv3::TDovIraDataParameters three =
      wv3::DovIraParamsFromMatrix(1, 3, {0, 1, 0.25});
  ASSERT_EQ(three.Count(), 1);
  EXPECT_EQ(three[0].endtstep, 0.25);
  EXPECT_EQ(wv3::DovIraParamsFromMatrix(2, 2, {0, 1, 0, 1}).Count(), 0);

  const wv3::TDovIraDataParameters a = wv3::DovIraParamsFromArrays(
      {0, 1, 2}, {10, 11}, {1, 1, 1}, {0.5}, {false, true, true});
  ASSERT_EQ(a.Count(), 2);  // the smallest of min, max and step counts
  EXPECT_EQ(a[0].endtstep, 0.5);
  EXPECT_EQ(a[1].endtstep, 1);  // no end step: the start step
  EXPECT_FALSE(a[0].arg);
  EXPECT_TRUE(a[1].arg);
}

TEST(DovIraParams, OffsetsRunAsAnOdometer) {
  wv3::TDovIraDataParameters list;
  list.Add(0, 1, 1, 1, false);
  list.Add(0, 1, 1, 1, false);
  list.ResetOffsets(-1, 1);
  std::vector<std::pair<int, int>> seen;
  do seen.emplace_back(list[0].Offset, list[1].Offset);
  while (!list.AdvanceOffsets());
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], std::make_pair(-1, -1));
  EXPECT_EQ(seen[1], std::make_pair(0, -1));  // the first parameter fastest
  EXPECT_EQ(seen[8], std::make_pair(1, 1));
}

}  // namespace
}  // namespace wv3test
