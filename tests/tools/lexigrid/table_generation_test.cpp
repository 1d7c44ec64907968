/*
 * Builds small sets of records, runs the equal-argument search, the grid generation or the
 * weighted restoration on them, and checks result codes, node values and progress reports. Records
 * go into a source, generation turns the distinct arguments of each column into an axis, and a
 * node without a record is restored from the others. A second table of the same grid, the map,
 * holds 1 for a restored node and 0 for one taken from a record. Expected numbers are worked out
 * by hand, except in one test that compares whole tables with a plain reference implementation.
 * The restoration called on its own reads the argument buffer of the source and writes its value
 * buffer, so both have to be reserved first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "source_records.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_generation.h"

namespace lexigrid {
namespace {


// The values of the node at the given axis positions.
const double* NodeAt(TMultiTable& table, const std::vector<int32_t>& at) {
  // Moves the axis positions of the table itself and leaves them there, so the table is not const.
  // Positions are indices on the axes, not arguments: with y {0, 2}, position 1 means y = 2. The
  // pointer leads to the first value of the node, which callers with one value column simply
  // dereference.
  for (size_t i = 0; i < at.size(); ++i) table.Axes[i].Position = at[i];
  return table.CurrentValues();
}

// Records progress reports and refuses the first report of one stage.
class TRecordingProgress : public TMultiTableCreateProgress {
 public:
  // The stages reported in these tests run from 0 to 3, so -1 matches none of them and the default
  // refuses nothing.
  int32_t RefuseStage = -1;
  std::vector<std::vector<int32_t>> Reports;
  // The report is stored before it is judged, so a refused one is still the last entry of Reports.
  // The cancellation test relies on that.
  bool Report(int32_t stage, int32_t position, int32_t total) override {
    Reports.push_back({stage, position, total});
    return stage != RefuseStage;
  }
};

// Half a unit of one decimal is 0.05, so 1.00 and 1.04, which are 0.04 apart, count as equal; with
// two decimals it is 0.005 and they differ. An argument left empty in both records matches, yet
// two records with nothing in them are not reported as equal.
TEST(EqualArgs, ArgumentsWithinHalfAUnitOfTheLastDecimalAreEqual) {
  struct TCase {
    const char* what;
    int32_t decimals;
    TRecords records;
    bool found;
    std::vector<bool> marked;
  } cases[] = {
      {"1.00 and 1.04 with one decimal", 1, {{1.00, 5}, {1.04, 6}, {3, 7}}, true, {true, true, false}},
      {"1.00 and 1.04 with two decimals", 2, {{1.00, 5}, {1.04, 6}}, false, {false, false}},
      {"two all-empty records", 1, {{kEmptyCell, kEmptyCell}, {kEmptyCell, kEmptyCell}}, false, {false, false}},
      {"the same argument empty in both", 1, {{kEmptyCell, 2, 1}, {kEmptyCell, 2, 3}}, true, {true, true}},
  };
  for (const TCase& c : cases) {
    TMultiTableSource source;
    // Each case has one value column, so the width of the first record gives the argument count:
    // {kEmptyCell, 2, 1} has two arguments and the value 1.
    const int32_t a = static_cast<int32_t>(c.records[0].size()) - 1;
    FillSource(source, a, 1, c.records, c.decimals);
    // Starts as true so that the check below proves the search wrote the flag.
    bool cancelled = true;
    EXPECT_EQ(SearchEqualArgs(&source, nullptr, &cancelled), c.found) << c.what;
    EXPECT_FALSE(cancelled) << c.what;
    for (size_t r = 0; r < c.marked.size(); ++r)
      EXPECT_EQ(source.IsRecordMarked(static_cast<int32_t>(r)), c.marked[r]) << c.what << " record " << r;

    TMultiTable table;
    // Runs on the source the search has already marked. Equal arguments must end generation with
    // grEqualArgs, since one node cannot take the values of two records.
    const int32_t result = GenerateTable(&source, &table, nullptr, nullptr, nullptr, nullptr);
    if (c.found) {
      EXPECT_EQ(result, grEqualArgs) << c.what;
    }
  }
}

TEST(Generation, AFullGridNeedsNoRestoration) {
  TMultiTableSource source;
  // Both axes become {0, 1} and each of the four nodes has its record. The last axis runs fastest,
  // so the values lie in the order (0,0), (0,1), (1,0), (1,1), which is 1, 2, 3, 4.
  FillSource(source, 2, 1, {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}});
  TMultiTable table, map;
  // A count of -1 cannot come from a run, so the 0 expected below must have been written by it.
  int32_t restored = -1;
  ASSERT_EQ(GenerateTable(&source, &table, nullptr, nullptr, &map, &restored), grDone);
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(table.RestoredCount, 0);
  // Without settings the table records method 0; the run with rmNeighbours further down records 1.
  EXPECT_EQ(table.RestoreMethod, 0);
  ASSERT_EQ(table.ValueTotal, 4);
  EXPECT_EQ(std::vector<double>(table.Values.get(), table.Values.get() + 4), (std::vector<double>{1, 2, 3, 4}));
  ASSERT_EQ(map.ValueTotal, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(map.Values[i], 0.0);
  EXPECT_EQ(table.Axes[0].Name, "x0");
  EXPECT_EQ(table.ValueNames, (std::vector<std::string>{"y0"}));
}

TEST(Generation, WeightingRestoresByInverseSquareDistance) {
  TMultiTableSource source;
  // The axes are x {0, 1} and y {0, 2}, so two of the four nodes lack a record. Node (1, 0) lies
  // at squared distance 1 from the first record and 4 from the second: (2/1 + 8/4) / (1 + 1/4) =
  // 3.2. For node (0, 1) the distances swap: (2/4 + 8/1) / 1.25 = 6.8.
  FillSource(source, 2, 1, {{0, 0, 2}, {1, 2, 8}});
  TMultiTable table, map;
  int32_t restored = 0;
  ASSERT_EQ(GenerateTable(&source, &table, nullptr, nullptr, &map, &restored), grDone);
  EXPECT_EQ(restored, 2);
  EXPECT_DOUBLE_EQ(*NodeAt(table, {1, 0}), 3.2);
  EXPECT_DOUBLE_EQ(*NodeAt(table, {0, 1}), 6.8);
  EXPECT_EQ(*NodeAt(map, {1, 0}), 1.0);
  EXPECT_EQ(*NodeAt(map, {0, 0}), 0.0);
}

TEST(Generation, NeighboursInterpolateAlongEachAxisAndAverage) {
  TMultiTableSource source;
  // x {0, 1, 2, 3}, y {0, 1}; node (2, 0) has no record.
  FillSource(source, 2, 1, {{0, 0, 1}, {1, 0, 2}, {3, 0, 10}, {0, 1, 5}, {1, 1, 6}, {2, 1, 7}, {3, 1, 8}});
  TMultiTableCreateSettings settings{true, rmNeighbours};
  TMultiTable table, map;
  int32_t restored = 0;
  ASSERT_EQ(GenerateTable(&source, &table, &settings, nullptr, &map, &restored), grDone);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(table.RestoreMethod, 1);
  // Along x between (1, 2) and (3, 10): 6; along y only the sample 7 above.
  EXPECT_DOUBLE_EQ(*NodeAt(table, {2, 0}), (6.0 + 7.0) / 2);
  EXPECT_EQ(*NodeAt(map, {2, 0}), 1.0);
}

TEST(Generation, NeighboursExtrapolateFromOneSide) {
  TMultiTableSource source;
  // One axis of values per row; the node (3, 0) lies beyond two samples
  // on x, and the y axis has only the sample at y = 1 above it.
  FillSource(source, 2, 1, {{0, 0, 1}, {1, 0, 3}, {2, 0, 5}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 4}});
  // The first setting decides whether the defect map passed in is filled. With false it must stay
  // without data although a pointer to it is given.
  TMultiTableCreateSettings settings{false, rmNeighbours};
  TMultiTable table, givenMap;
  ASSERT_EQ(GenerateTable(&source, &table, &settings, nullptr, &givenMap, nullptr), grDone);
  // On y = 0 the samples 1, 3, 5 rise by 2 per step, so the line through the last two reaches 7 at
  // x = 3. The y axis adds its single sample 4, and the mean is 5.5.
  EXPECT_DOUBLE_EQ(*NodeAt(table, {3, 0}), (7.0 + 4.0) / 2);
  EXPECT_FALSE(givenMap.HoldsData()) << "no defect map was asked for; the run used its own";
}

TEST(Generation, ResultCodesOfFaultyRecordsAndMethods) {
  const TMultiTableCreateSettings neighbours{true, rmNeighbours};
  // The value 2 is neither of the two methods used here. It matters once a node has to be
  // restored: the records (0, 0) and (1, 1) leave two nodes open and the run ends with grRestore,
  // while the one-axis case has a record at each node and ends with grDone.
  const TMultiTableCreateSettings unknown{true, 2};
  struct TCase {
    const char* what;
    int32_t a, v;
    TRecords records;
    const TMultiTableCreateSettings* settings;
    int32_t result;
    int32_t lastError;  // checked for code 4
  } cases[] = {
      {"no argument column", 0, 1, {{1}}, nullptr, grInternal, mteBadCount},
      {"no value column", 1, 0, {{1}}, nullptr, grInternal, mteBadCount},
      {"no records", 1, 1, {}, nullptr, grInternal, mteEmptyAxis},
      {"an empty argument", 2, 1, {{0, 0, 1}, {kEmptyCell, 1, 2}}, nullptr, grEmptyArgument, 0},
      {"an empty value", 2, 1, {{0, 0, 1}, {1, 1, kEmptyCell}}, nullptr, grEmptyValue, 0},
      // The line along x through (0, 1, 0) holds no record.
      {"an axis line without samples", 3, 1, {{0, 0, 0, 1}, {1, 1, 1, 2}}, &neighbours, grRestore, 0},
      {"an unknown method with a missing node", 2, 1, {{0, 0, 1}, {1, 1, 2}}, &unknown, grRestore, 0},
      {"an unknown method and no missing node", 1, 1, {{0, 1}, {1, 2}}, &unknown, grDone, 0},
  };
  for (const TCase& c : cases) {
    TMultiTableSource source;
    FillSource(source, c.a, c.v, c.records);
    TMultiTable table;
    EXPECT_EQ(GenerateTable(&source, &table, c.settings, nullptr, nullptr, nullptr), c.result) << c.what;
    if (c.result == grInternal) {
      EXPECT_EQ(table.LastError, c.lastError) << c.what;
    }
    // Reads the method through the settings of the case, so a case that ends with grDone has to
    // give settings and not a null pointer.
    if (c.result == grDone) {
      EXPECT_EQ(table.RestoreMethod, static_cast<int32_t>(c.settings->RestoreMethod)) << c.what;
    }
  }
}

TEST(Generation, EveryStageReportsItsStartAndEndAndStopsWhenRefused) {
  TMultiTableSource source;
  // Three records with three distinct values on each axis give a grid of 3 * 3 = 9 nodes. That is
  // why the last report of stage 3 reads 9 of 9, while the reports of the earlier stages count to
  // 3.
  FillSource(source, 2, 1, {{0, 0, 2}, {1, 2, 8}, {2, 1, 4}});
  {
    TRecordingProgress progress;
    TMultiTable table;
    ASSERT_EQ(GenerateTable(&source, &table, nullptr, &progress, nullptr, nullptr), grDone);
    // The first and the last report of every stage (reports in between
    // come only after a second has passed).
    const std::vector<std::vector<int32_t>> expected = {{0, 0, 3}, {0, 3, 3}, {1, 0, 3}, {1, 3, 3},
                                                        {2, 0, 3}, {2, 3, 3}, {3, 0, 3}, {3, 9, 9}};
    std::vector<std::vector<int32_t>> bounds;
    for (size_t k = 0; k < progress.Reports.size(); ++k) {
      // A report is kept if the stage changes just before or just after it. A stage with a single
      // report would show up once, so the expected list also proves that each stage reports at
      // least twice.
      const bool first = k == 0 || progress.Reports[k - 1][0] != progress.Reports[k][0];
      const bool last = k + 1 == progress.Reports.size() || progress.Reports[k + 1][0] != progress.Reports[k][0];
      if (first || last) bounds.push_back(progress.Reports[k]);
    }
    EXPECT_EQ(bounds, expected);
  }
  // Counts through the stage constants, which therefore have to be consecutive. The same source
  // serves each run, so a cancelled run must leave it fit for the next one.
  for (int32_t stage = csSearchEqualArgs; stage <= csRestore; ++stage) {
    TRecordingProgress progress;
    progress.RefuseStage = stage;
    TMultiTable table;
    EXPECT_EQ(GenerateTable(&source, &table, nullptr, &progress, nullptr, nullptr), grCancelled) << stage;
    // Nothing may be reported after the refusal, so the refused stage has to be the last one
    // recorded.
    EXPECT_EQ(progress.Reports.back()[0], stage);
  }
  TRecordingProgress refuse;
  refuse.RefuseStage = csSearchEqualArgs;
  bool cancelled = false;
  // The search returns false both when it finds nothing and when it is stopped; the flag is what
  // tells the two apart.
  EXPECT_FALSE(SearchEqualArgs(&source, &refuse, &cancelled));
  EXPECT_TRUE(cancelled);
}

// A record whose cells are all empty (what adding a record gives) takes no
// part in generation: it is neither located nor weighted.
TEST(Generation, AllEmptyRecordsAreLeftOut) {
  for (uint32_t method : {uint32_t{rmWeighting}, uint32_t{rmNeighbours}}) {
    TMultiTableSource source;
    // The empty records stand first and last, so skipping has to work at both ends. The filled
    // ones leave node (1, 1) open: weighting gives (1/2 + 2 + 3) / 2.5 = 2.2 and neighbours (2 +
    // 3) / 2 = 2.5. An empty cell drawn into either sum would spoil the result, hence the check
    // for a finite value.
    FillSource(source, 2, 1, {{kEmptyCell, kEmptyCell, kEmptyCell}, {0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {kEmptyCell, kEmptyCell, kEmptyCell}});
    TMultiTableCreateSettings settings{true, method};
    TMultiTable table, map;
    int32_t restored = 0;
    ASSERT_EQ(GenerateTable(&source, &table, &settings, nullptr, &map, &restored), grDone) << method;
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(std::isfinite(*NodeAt(table, {1, 1}))) << method;
    EXPECT_TRUE(source.Records.Item(0)->Blank);
    EXPECT_FALSE(source.Records.Item(1)->Blank);
  }
}

// Reference generation written apart from the library: the axes are the
// sorted distinct arguments, a node with a record takes its values, every
// other node Σ(y/d²)/Σ(1/d²) over the records that are not all empty.
struct TReference {
  std::vector<std::vector<double>> axes;
  std::vector<double> values;  // row-major, value index fastest
  // One entry for each node, however many value columns there are: 1 where the node was computed,
  // 0 where a record gave it.
  std::vector<double> map;
  int32_t restored = 0;
};

// Works in plain steps: drop the empty records, build the axes, then visit the nodes in storage
// order. Expects no two records with equal arguments; if there were, the last one would win.
TReference Reference(int32_t a, int32_t v, const TRecords& records) {
  TRecords filled;
  // Empty records go first, since their cells would otherwise become points on the axes.
  for (const auto& r : records)
    if (std::any_of(r.begin(), r.end(), [](double c) { return c != kEmptyCell; })) filled.push_back(r);
  TReference ref;
  ref.axes.resize(static_cast<size_t>(a));
  for (int32_t c = 0; c < a; ++c) {
    auto& axis = ref.axes[static_cast<size_t>(c)];
    for (const auto& r : filled) axis.push_back(r[static_cast<size_t>(c)]);
    std::sort(axis.begin(), axis.end());
    axis.erase(std::unique(axis.begin(), axis.end()), axis.end());
  }
  size_t nodes = 1;
  for (const auto& axis : ref.axes) nodes *= axis.size();
  for (size_t n = 0; n < nodes; ++n) {
    std::vector<double> at(static_cast<size_t>(a));
    // Splits the node number into axis positions, last axis first because it runs fastest. With
    // axes of 2 and 3 points, node 4 gives 4 % 3 = 1 on the second, then 4 / 3 = 1 on the first.
    size_t rest = n;
    for (int32_t c = a - 1; c >= 0; --c) {
      const auto& axis = ref.axes[static_cast<size_t>(c)];
      at[static_cast<size_t>(c)] = axis[rest % axis.size()];
      rest /= axis.size();
    }
    const std::vector<double>* exact = nullptr;
    // The comparison covers the a arguments in `at` and stops before the values. Exact equality is
    // enough, because the axis points were copied from these same records.
    for (const auto& r : filled)
      if (std::equal(at.begin(), at.end(), r.begin())) exact = &r;
    for (int32_t i = 0; i < v; ++i) {
      if (exact) {
        ref.values.push_back((*exact)[static_cast<size_t>(a + i)]);
        continue;
      }
      // Summed in long double, so that where this type is wider than double the rounding of the
      // reference stays well below the tolerance of the comparison.
      long double num = 0, den = 0;
      for (const auto& r : filled) {
        long double d2 = 0;
        for (int32_t c = 0; c < a; ++c) {
          const long double d = at[static_cast<size_t>(c)] - r[static_cast<size_t>(c)];
          d2 += d * d;
        }
        // A record at the node has been handled above, so with the arguments used here d2 is
        // greater than zero.
        num += r[static_cast<size_t>(a + i)] / d2;
        den += 1 / d2;
      }
      ref.values.push_back(static_cast<double>(num / den));
    }
    ref.map.push_back(exact ? 0.0 : 1.0);
    if (!exact) ++ref.restored;
  }
  return ref;
}

TEST(Generation, WeightedTablesMatchAReferenceComputedApart) {
  // The uneven case has axes of 3, 2 and 3 points: 18 nodes for 5 records, so 13 are restored.
  // Axes of different length reveal a mixed-up axis order that equal ones could hide.
  struct TCase {
    const char* what;
    int32_t a, v;
    TRecords records;
  } cases[] = {
      {"one dimension with an empty record", 1, 1, {{0, 1}, {3, 5}, {kEmptyCell, kEmptyCell}, {1, 2}}},
      {"two dimensions", 2, 1, {{0, 0, 1}, {1, 2, 4}, {2, 1, 3}, {0, 2, 7}}},
      {"two dimensions, two values, empty records between",
       2, 2, {{kEmptyCell, kEmptyCell, kEmptyCell, kEmptyCell}, {0, 0, 1, -1}, {1.5, 2, 4, 9}, {kEmptyCell, kEmptyCell, kEmptyCell, kEmptyCell},
              {3, 1, 3, 0.5}, {0, 1, 7, 2}}},
      {"three dimensions", 3, 1, {{0, 0, 0, 1}, {1, 1, 1, 2}, {0, 1, 0, 5}, {1, 0, 1, -3}, {kEmptyCell, kEmptyCell, kEmptyCell, kEmptyCell}}},
      {"three dimensions, uneven axes", 3, 1, {{0, 0, 0, 1}, {2, 1, 0, 2}, {1, 0, 4, 5}, {0, 1, 2, 8}, {2, 0, 2, 0}}},
  };
  for (const TCase& c : cases) {
    TMultiTableSource source;
    FillSource(source, c.a, c.v, c.records);
    TMultiTable table, map;
    int32_t restored = -1;
    ASSERT_EQ(GenerateTable(&source, &table, nullptr, nullptr, &map, &restored), grDone) << c.what;
    const TReference ref = Reference(c.a, c.v, c.records);
    ASSERT_EQ(table.DimCount, c.a) << c.what;
    // Axis points are the arguments themselves, not computed values, so they are compared exactly.
    for (int32_t i = 0; i < c.a; ++i) EXPECT_EQ(table.Axes[static_cast<size_t>(i)].Points, ref.axes[static_cast<size_t>(i)]) << c.what;
    // With two values per node the table holds twice as many numbers as the map: 18 against 9 in
    // the case with two value columns. The assertion also keeps the loop below within both arrays.
    ASSERT_EQ(static_cast<size_t>(table.ValueTotal), ref.values.size()) << c.what;
    // The tolerance is relative for values above 1 in size and a flat 1e-12 below that, so results
    // near zero do not fail on rounding.
    for (size_t k = 0; k < ref.values.size(); ++k)
      EXPECT_NEAR(table.Values[k], ref.values[k], 1e-12 * std::max(1.0, std::fabs(ref.values[k]))) << c.what << " value " << k;
    ASSERT_EQ(static_cast<size_t>(map.ValueTotal), ref.map.size()) << c.what;
    for (size_t k = 0; k < ref.map.size(); ++k) EXPECT_EQ(map.Values[k], ref.map[k]) << c.what << " node " << k;
    EXPECT_EQ(restored, ref.restored) << c.what;
  }
}

// A record at the node gives the values it has; a value it leaves empty is
// still weighted from all the others, before and after it.
TEST(Generation, WeightingTakesTheValuesOfARecordAtTheNode) {
  // Infinity marks the cell the second record leaves empty.
  const double e = std::numeric_limits<double>::infinity();
  TMultiTableSource source;
  FillSource(source, 1, 2, {{0, 1, 10}, {2, 7, e}, {4, 3, 40}});
  source.ReserveArgumentBuffer(1);
  source.ReserveValueBuffers(2);
  // Sits exactly on the second record, whose distance is 0. Its first value is returned as it is,
  // while the empty second value is weighted from the records at 0 and 4, both at squared distance
  // 4.
  source.ArgumentBuffer[0] = 2;
  ASSERT_TRUE(RestoreByWeighting(&source));
  EXPECT_EQ(source.ValueBuffer[0], 7.0);
  EXPECT_DOUBLE_EQ(source.ValueBuffer[1], 25.0);  // (10/4 + 40/4) / (1/4 + 1/4)
  source.ArgumentBuffer[0] = 3;
  // Fills the empty cell, so from here on all three records count for both values.
  source.Records.Item(1)->Values[1] = 20;
  ASSERT_TRUE(RestoreByWeighting(&source));
  // 1/9 from 0, 1/1 from 2 and from 4.
  EXPECT_DOUBLE_EQ(source.ValueBuffer[0], (1.0 / 9 + 7 + 3) / (1.0 / 9 + 2));
  EXPECT_DOUBLE_EQ(source.ValueBuffer[1], (10.0 / 9 + 20 + 40) / (1.0 / 9 + 2));

  // The same with a single value column and two arguments.
  TMultiTableSource single;
  // The second argument is 5 in each record and in the buffer, so it adds nothing to the distances
  // and the results for the first value above must come out again.
  FillSource(single, 2, 1, {{0, 5, 1}, {2, 5, 7}, {4, 5, 3}});
  single.ReserveArgumentBuffer(2);
  single.ReserveValueBuffers(1);
  single.ArgumentBuffer[0] = 2;
  single.ArgumentBuffer[1] = 5;
  ASSERT_TRUE(RestoreByWeighting(&single));
  EXPECT_EQ(single.ValueBuffer[0], 7.0);
  single.ArgumentBuffer[0] = 3;
  ASSERT_TRUE(RestoreByWeighting(&single));
  EXPECT_DOUBLE_EQ(single.ValueBuffer[0], (1.0 / 9 + 7 + 3) / (1.0 / 9 + 2));
}

TEST(Generation, WeightingFailsOnArithmeticFaults) {
  TMultiTableSource source;
  // The arguments are so close that the squares of their distances leave the range of double:
  // (5e-201)² would be 2.5e-401 and becomes 0, while (1e-160)² is about 1e-320, and dividing 1e308
  // by it overflows. Both have to be reported as a failure, not returned as infinity or NaN.
  FillSource(source, 1, 1, {{0, 1e308}, {1e-200, 1e308}});
  source.ReserveArgumentBuffer(1);
  source.ReserveValueBuffers(1);
  source.ArgumentBuffer[0] = 5e-201;  // squared distances underflow to 0
  EXPECT_FALSE(RestoreByWeighting(&source));
  source.ArgumentBuffer[0] = 1e-160;  // the sums overflow
  EXPECT_FALSE(RestoreByWeighting(&source));
  // Nothing was reserved here, so the restoration has neither a place to read the node from nor
  // one to write to, and has to refuse.
  TMultiTableSource noBuffers;
  FillSource(noBuffers, 1, 1, {{0, 1}});
  EXPECT_FALSE(RestoreByWeighting(&noBuffers));
}

}  // namespace
}  // namespace lexigrid
