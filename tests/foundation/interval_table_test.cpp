/*
 * Checks a growable integer array and a table that keeps a set of unsigned values as runs of start
 * and length. Values go in through Include, and RunsOf turns the parallel Starts and Lengths into
 * pairs that can be compared with an expected list. Runs stay sorted with at least one missing
 * value between neighbours, so a set has one form whatever the order of insertion.
 */
#include "foundation/int_array.h"
#include "foundation/int_interval_table.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<uint32_t, uint32_t>>;

Runs RunsOf(const TIntIntervalTable& t) {
  Runs r;
  for (int32_t i = 0; i < t.Count; ++i) r.emplace_back(t.Starts[i], t.Lengths[i]);
  return r;
}

TIntIntervalTable& With(TIntIntervalTable& t, std::initializer_list<uint32_t> values) {
  for (uint32_t v : values) t.Include(v);
  return t;
}

}  // namespace

TEST(IntArray, FillAndGrowth) {
  TIntArray a;
  a.Fill(5, -1);
  EXPECT_EQ(a.Count, 5);
  EXPECT_EQ(a.Capacity, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Items[i], -1);
  int32_t* storage = a.Items;
  a.Fill(3, 0);
  EXPECT_EQ(a.Items, storage);  // 3 < 5: storage kept
  EXPECT_EQ(a.Count, 3);
  EXPECT_EQ(a.Capacity, 5);
  a.Fill(5, 2);  // n equal to the capacity: new storage of exactly n
  EXPECT_EQ(a.Capacity, 5);
  EXPECT_EQ(a.IndexOf(2), 0);
  EXPECT_EQ(a.IndexOf(0), -1);

  TIntArray b;
  for (int i = 0; i < 10; ++i) b.Add(i * 3);
  // Ten adds end at capacity 10 and the eleventh takes it to 20, which fits a step of ten as well
  // as doubling.
  EXPECT_EQ(b.Capacity, 10);
  b.Add(30);
  EXPECT_EQ(b.Capacity, 20);
  EXPECT_EQ(b.Count, 11);
  EXPECT_EQ(b.IndexOf(30), 10);
  EXPECT_EQ(b.IndexOf(9), 3);
  b.Add(9);
  EXPECT_EQ(b.IndexOf(9), 3);  // the first equal entry
}

// A new value can extend a run at either end, join two runs or change nothing. After 0, 1, 2, 4, 5
// the runs are {0,3} and {4,2}; the 3 touches both, which leaves {0,6}.
TEST(IntervalTable, IncludeMergesRuns) {
  struct Case {
    std::vector<uint32_t> values;
    Runs want;
  } cases[] = {
      {{5, 7, 6}, {{5, 3}}},
      {{5, 7, 6, 4}, {{4, 4}}},
      {{0, 1, 2, 4, 5, 3}, {{0, 6}}},
      {{5, 6, 7, 6}, {{5, 3}}},
      {{10, 1, 5}, {{1, 1}, {5, 1}, {10, 1}}},
      {{10, 9, 8, 11}, {{8, 4}}},
      {{1, 3, 5, 7, 2, 6}, {{1, 3}, {5, 3}}},
      {{4294967295u, 0}, {{0, 1}, {4294967295u, 1}}},
      {{4294967294u, 4294967295u}, {{4294967294u, 2}}},
  };
  // The rows with 4294967295 guard the wrap: start plus length of that run is 0 in 32 bits, yet
  // the run must not count as touching the value 0.
  for (const auto& c : cases) {
    TIntIntervalTable t;
    for (uint32_t v : c.values) t.Include(v);
    EXPECT_EQ(RunsOf(t), c.want) << ::testing::PrintToString(c.values);
  }
}

TEST(IntervalTable, IncludeValidIgnoresNegatives) {
  TIntIntervalTable t;
  t.IncludeValid(-1);
  EXPECT_EQ(t.Count, 0);
  t.IncludeValid(3);
  EXPECT_EQ(RunsOf(t), (Runs{{3, 1}}));
}

TEST(IntervalTable, FirstFree) {
  struct Case {
    std::initializer_list<uint32_t> values;
    uint32_t fromOne, fromZero;
  } cases[] = {
      {{}, 1, 0},         {{0}, 1, 1},       {{0, 1, 2}, 3, 3}, {{1, 2, 5}, 3, 0},
      {{2, 3}, 1, 0},     {{1}, 2, 0},       {{0, 1}, 2, 2},    {{0, 2}, 1, 1},
  };
  // The flag says whether 0 may be handed out. For {1, 2, 5} the search from one gives 3 and the
  // search from zero gives 0.
  for (const auto& c : cases) {
    TIntIntervalTable t;
    With(t, c.values);
    EXPECT_EQ(t.FirstFree(false), c.fromOne) << ::testing::PrintToString(RunsOf(t));
    EXPECT_EQ(t.FirstFree(true), c.fromZero) << ::testing::PrintToString(RunsOf(t));
  }
}

TEST(IntervalTable, FindRun) {
  TIntIntervalTable t;
  int32_t at = -1;
  EXPECT_EQ(t.FindRun(5, &at), -1);
  EXPECT_EQ(at, 0);
  With(t, {10, 20, 30, 40, 50});
  struct Case {
    uint32_t v;
    int32_t result, insertAt;
  } cases[] = {{10, 0, -1}, {50, 4, -1}, {30, 2, -1}, {40, 3, -1}, {5, -1, 0},
               {11, -1, 1}, {35, -1, 3}, {49, -1, 4}, {51, -1, 5}, {20, 1, -1}};
  for (const auto& c : cases) {
    // Reset so that a hit shows the insert position left unwritten. A miss gives the index where a
    // new run belongs: 35 lies between 30 at index 2 and 40 at index 3, so it gets 3.
    at = -1;
    EXPECT_EQ(t.FindRun(c.v, &at), c.result) << c.v;
    EXPECT_EQ(at, c.insertAt) << c.v;
  }
  TIntIntervalTable one;
  With(one, {7});
  EXPECT_EQ(one.FindRun(9, &at), -1);
  EXPECT_EQ(at, 1);
}

// Random inclusions keep the runs sorted, disjoint and never touching, and
// describe exactly the values included.
TEST(IntervalTable, RandomIncludesMatchASet) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    TIntIntervalTable t;
    // Steps from 1 to 5 make the storage grow at different counts from round to round.
    t.GrowthStep = 1 + round % 5;
    std::set<uint32_t> want;
    for (int i = 0; i < 200; ++i) {
      const uint32_t v = rng() % 150;
      t.Include(v);
      want.insert(v);
    }
    std::set<uint32_t> got;
    for (int32_t i = 0; i < t.Count; ++i) {
      ASSERT_GE(t.Lengths[i], 1u);
      if (i > 0) {
        // Strictly greater, because a start equal to the end of the previous run would mean two
        // touching runs that were not merged.
        ASSERT_GT(t.Starts[i], t.Starts[i - 1] + t.Lengths[i - 1]);
      }
      for (uint32_t k = 0; k < t.Lengths[i]; ++k) got.insert(t.Starts[i] + k);
    }
    ASSERT_EQ(got, want);
    ASSERT_LE(t.Count, t.Capacity);
    uint32_t free1 = 1, free0 = 0;
    while (want.count(free1)) ++free1;
    while (want.count(free0)) ++free0;
    EXPECT_EQ(t.FirstFree(false), free1);
    EXPECT_EQ(t.FirstFree(true), free0);
    // Inclusions stop at 149, so 150 to 159 also test misses behind the last run.
    for (uint32_t v = 0; v < 160; ++v) EXPECT_EQ(t.Contains(v), want.count(v) == 1) << v;
  }
}

TEST(IntervalTable, GrowthAndClear) {
  TIntIntervalTable t;
  t.GrowthStep = 2;
  With(t, {10, 20});
  EXPECT_EQ(t.Capacity, 2);
  t.Include(15);  // full: grows by the step, the later runs move up
  EXPECT_EQ(t.Capacity, 4);
  EXPECT_EQ(RunsOf(t), (Runs{{10, 1}, {15, 1}, {20, 1}}));
  t.Clear();
  EXPECT_EQ(t.Count, 0);
  EXPECT_EQ(t.Capacity, 0);
  EXPECT_EQ(t.Starts, nullptr);
  EXPECT_EQ(t.FirstFree(false), 1u);
  TIntIntervalTable z;
  // A step of 0 must still make room for the entry being added.
  z.GrowthStep = 0;
  z.Include(1);
  EXPECT_EQ(z.Capacity, 1);
}
