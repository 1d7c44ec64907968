/*
 * Checks the table's shape, cursor and lookup rules, then its byte format. Shape() and
 * MakeExample() build tables in the order the class needs: counts, axis sizes, points, then
 * AllocateValues(). The section tests pass bytes through TMultiTableSaverMemory in both directions
 * and compare them with sequences built by TSectionBytes, so writer and reader are held to a
 * format spelled out apart from them. Failing calls are mostly checked by their return value
 * together with LastError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "section_bytes.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_saver_memory.h"
#include "tools/lexigrid/table_points.h"
#include "tools/lexigrid/two_dwords_size.h"

namespace lexigrid {
namespace {

// A table with the given axes (points 0, 1, 2 …) and V values per node,
// values allocated.
void Shape(TMultiTable& table, const std::vector<int32_t>& counts, int32_t v) {
  // An ASSERT_ macro returns from this helper alone, so the helper must return void, and the
  // calling test runs on after a failure here.
  ASSERT_TRUE(table.SetDimCount(static_cast<int32_t>(counts.size())));
  ASSERT_TRUE(table.SetValueCount(v));
  for (size_t i = 0; i < counts.size(); ++i) {
    ASSERT_TRUE(table.SetAxisSize(static_cast<int32_t>(i), counts[i]));
    for (int32_t p = 0; p < counts[i]; ++p) table.Axes[i].Points[static_cast<size_t>(p)] = p;
  }
  // Allocation comes last because it locks the axis sizes.
  ASSERT_TRUE(table.AllocateValues());
}

std::vector<int32_t> Cursor(const TMultiTable& table) {
  std::vector<int32_t> at;
  for (const TMultiTableIndex& axis : table.Axes) at.push_back(axis.Position);
  return at;
}

TEST(MultiTable, StridesAndNodeWalkFollowStorageOrder) {
  TMultiTable table;
  Shape(table, {2, 3}, 2);
  // Strides count doubles, not nodes: the last axis steps by the 2 values of a node, axis 0 by 3
  // nodes × 2 values = 6, and the total is 2 × 6 = 12.
  EXPECT_EQ(table.Axes[0].Stride, 6);
  EXPECT_EQ(table.Axes[1].Stride, 2);
  EXPECT_EQ(table.ValueTotal, 12);
  table.ResetCursor();
  // The last axis runs fastest. The start {0, 0} is missing from the list because ResetCursor()
  // already stands there and the first NextNode() leaves it.
  const std::vector<std::vector<int32_t>> expected = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  for (size_t step = 0; step < expected.size(); ++step) {
    EXPECT_FALSE(table.NextNode()) << step;
    EXPECT_EQ(Cursor(table), expected[step]) << step;
    EXPECT_EQ(table.CurrentValues() - table.Values.get(), 2 * static_cast<int>(step + 1));
  }
  EXPECT_TRUE(table.NextNode());
  EXPECT_EQ(Cursor(table), (std::vector<int32_t>{0, 0}));
}

TEST(MultiTable, StructureOperationsReportTheirErrors) {
  TMultiTable table;
  EXPECT_FALSE(table.SetDimCount(0));
  EXPECT_EQ(table.LastError, mteBadCount);
  EXPECT_FALSE(table.SetValueCount(0));
  EXPECT_EQ(table.LastError, mteBadCount);
  EXPECT_FALSE(table.AllocateValues());
  EXPECT_EQ(table.LastError, mteNoAxis);
  EXPECT_EQ(table.CurrentValues(), nullptr);
  EXPECT_EQ(table.LastError, mteNoValues);

  ASSERT_TRUE(table.SetDimCount(2));
  ASSERT_TRUE(table.SetValueCount(1));
  EXPECT_FALSE(table.SetAxisSize(2, 3));
  EXPECT_EQ(table.LastError, mteNoAxis);
  ASSERT_TRUE(table.SetAxisSize(0, 3));
  EXPECT_FALSE(table.AllocateValues()) << "axis 1 has no points";
  EXPECT_EQ(table.LastError, mteEmptyAxis);
  EXPECT_EQ(table.Values, nullptr);

  ASSERT_TRUE(table.SetAxisSize(1, 2));
  ASSERT_TRUE(table.AllocateValues());
  // Once values exist, a new axis size or dimension count would no longer fit their strides, so
  // both calls are refused until Clear().
  EXPECT_FALSE(table.SetAxisSize(0, 4));
  EXPECT_EQ(table.LastError, mteLocked);
  EXPECT_FALSE(table.SetDimCount(3));
  EXPECT_EQ(table.LastError, mteLocked);
  // Position 3 is one past the last of three points. Axis 1 is put on a valid point so that axis 0
  // alone causes the error.
  table.Axes[0].Position = 3;
  table.Axes[1].Position = 0;
  EXPECT_EQ(table.CurrentValues(), nullptr);
  EXPECT_EQ(table.LastError, mteCursorOutside);

  table.Clear();
  EXPECT_TRUE(table.SetDimCount(1));
  EXPECT_EQ(table.RestoreMethod, -1);
}

TEST(MultiTable, AProductBeyondTheBoundFailsWithoutAllocating) {
  TMultiTable table;
  ASSERT_TRUE(table.SetDimCount(3));
  ASSERT_TRUE(table.SetValueCount(1));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(table.SetAxisSize(i, 2000));
  EXPECT_FALSE(table.AllocateValues()) << "8e9 nodes overflow 32 bits";
  EXPECT_EQ(table.LastError, mteTooLarge);
  EXPECT_EQ(table.Values, nullptr);
}

struct TLocateCase {
  std::vector<double> points;
  double tolerance;
  double x;
  int32_t position;  // -1: no match
};

TEST(MultiTable, LocateMatchesAxisPointsWithinTheTolerance) {
  // A match needs a point within the tolerance: 1.97 is 0.03 from 2.0 and hits, while 2.01 misses
  // 2.0 at a tolerance of 0.005. With points 1.0 and 1.04, x = 1.02 lies within reach of both, and
  // the lower index is expected.
  const std::vector<TLocateCase> cases = {
      {{1.0, 2.0}, 0.05, 1.03, 0},  {{1.0, 2.0}, 0.05, 1.97, 1},   {{1.0, 2.0}, 0.05, 2.04, 1},
      {{1.0, 2.0}, 0.05, 1.5, -1},  {{1.0, 2.0}, 0.05, 0.9, -1},   {{1.0, 1.04}, 0.05, 1.02, 0},
      {{2.0}, 0.005, 2.004, 0},     {{2.0}, 0.005, 2.01, -1},      {{0.0, 1.0, 2.0, 3.0}, 0.1, 2.05, 2},
      {{0.0, 1.0, 2.0, 3.0}, 0.1, 2.95, 3},
  };
  for (const TLocateCase& c : cases) {
    TMultiTable table;
    ASSERT_TRUE(table.SetDimCount(1));
    ASSERT_TRUE(table.SetValueCount(1));
    ASSERT_TRUE(table.SetAxisSize(0, static_cast<int32_t>(c.points.size())));
    table.Axes[0].Points = c.points;
    ASSERT_TRUE(table.AllocateValues());
    const double* node = table.Locate(&c.x, &c.tolerance);
    if (c.position < 0) {
      EXPECT_EQ(node, nullptr) << c.x;
    } else {
      ASSERT_NE(node, nullptr) << c.x;
      EXPECT_EQ(table.Axes[0].Position, c.position) << c.x;
    }
  }
}

TEST(MultiTable, LocateAddressesTheNodeOfEveryAxis) {
  TMultiTable table;
  Shape(table, {3, 4}, 2);
  const double point[2] = {2.01, 1.0};
  const double tolerance[2] = {0.05, 0.05};
  const double* node = table.Locate(point, tolerance);
  ASSERT_NE(node, nullptr);
  // Axis 0 has stride 4 × 2 = 8 and matches 2.01 at position 2; axis 1 has stride 2 and matches
  // 1.0 at position 1. The node starts at 16 + 2 = 18.
  EXPECT_EQ(node - table.Values.get(), 2 * 8 + 1 * 2);
}

TEST(MultiTable, NamesAreTakenOverOrCopiedAlike) {
  TMultiTable table;
  ASSERT_TRUE(table.SetDimCount(1));
  ASSERT_TRUE(table.SetValueCount(2));
  std::string taken = "Давление";
  table.TakeValueName(1, std::move(taken));
  table.SetValueName(0, "y");
  // A negative index is dropped silently: the count below stays at 2.
  table.TakeValueName(-1, std::string("ignored"));
  ASSERT_EQ(table.ValueNameCount(), 2);
  EXPECT_EQ(table.ValueNames[0], "y");
  EXPECT_EQ(table.ValueNames[1], "Давление");
  table.TakeValueName(3, std::string("z"));  // the names grow to the index
  ASSERT_EQ(table.ValueNameCount(), 4);
  EXPECT_EQ(table.ValueNames[2], "");
  EXPECT_EQ(table.ValueNames[3], "z");
  table.Axes[0].TakeName(std::string("x"));
  EXPECT_EQ(table.Axes[0].Name, "x");
  table.Axes[0].TakeName(std::string());
  EXPECT_TRUE(table.Axes[0].Name.empty());
}

TEST(TablePoints, IntervalsAndLines) {
  const double points[4] = {0.0, 1.0, 2.0, 4.0};
  // -7 is no valid index, so finding it in lo afterwards proves that a call with too few points
  // left it alone.
  int32_t lo = -7, hi = -7;
  EXPECT_EQ(FindInterval(points, 1, 0.5, &lo, &hi), isTooFewPoints);
  EXPECT_EQ(lo, -7);
  // The end points count as outside: x equal to the first point gives isBelowFirst, x equal to the
  // last gives isAboveLast. The indexes still name the nearest interval, 2 and 3 for 4.0.
  EXPECT_EQ(FindInterval(points, 4, 0.0, &lo, &hi), isBelowFirst);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(FindInterval(points, 4, 4.0, &lo, &hi), isAboveLast);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 3);
  // An inner point belongs to the interval it opens: 2.0 gives lo = 2, while 1.99 still gives 1
  // and 2.
  EXPECT_EQ(FindInterval(points, 4, 2.0, &lo, &hi), isInside);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(FindInterval(points, 4, 1.99, &lo, &hi), isInside);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 2);
  // The line through (1, 2) and (3, 6) is y = 2x, and x may lie outside the two points on either
  // side.
  EXPECT_DOUBLE_EQ(LinearThroughPoints(1, 2, 3, 6, 5), 10.0);
  EXPECT_DOUBLE_EQ(LinearThroughPoints(1, 2, 3, 6, 0), 0.0);
}

TEST(TwoDwordsSize, CarriesAndBorrowsBetweenTheWords) {
  // The low word is 16 short of 2^32. Adding 32 carries one into High and leaves 16; subtracting
  // 32 from that 16 must borrow it back.
  TwoDwordsSize size{0, 4294967280u};
  size.Add(32);
  EXPECT_EQ(size.High, 1u);
  EXPECT_EQ(size.Low, 16u);
  size.Subtract(32);
  EXPECT_EQ(size.High, 0u);
  EXPECT_EQ(size.Low, 4294967280u);
}

// The one-axis example table: x {0, 1}, value y, values 5 and 7.
void MakeExample(TMultiTable& table) {
  ASSERT_TRUE(table.SetDimCount(1));
  ASSERT_TRUE(table.SetValueCount(1));
  ASSERT_TRUE(table.SetAxisSize(0, 2));
  table.Axes[0].SetName("x");
  table.Axes[0].Points = {0.0, 1.0};
  table.SetValueName(0, "y");
  ASSERT_TRUE(table.AllocateValues());
  table.Values[0] = 5.0;
  table.Values[1] = 7.0;
  table.RestoreMethod = 0;
}

TEST(MultiTableSection, WritesTheExampleByteForByteAndReadsItBack) {
  TMultiTable table;
  MakeExample(table);
  TMultiTableSaverMemory saver;
  ASSERT_TRUE(table.Save(saver));
  // One byte tags each part. Tag 2 holds the dimension and value counts, 3 an axis with name,
  // point count and points, 4 the value total and the values, 6 the value names, 8 the restore
  // method. Tag 5 closes the section although larger tags precede it.
  const std::string expected = TSectionBytes()
                                   .Byte(0).Text("MultiTableData")
                                   .Byte(1).U32(0)
                                   .Byte(2).I32(1).I32(1)
                                   .Byte(3).Counted("x").I32(2).Double(0.0).Double(1.0)
                                   .Byte(4).I32(2).Double(5.0).Double(7.0)
                                   .Byte(6).I32(1).Counted("y")
                                   .Byte(7).I32(0)
                                   .Byte(8).I32(0)
                                   .Byte(5)
                                   .Bytes();
  EXPECT_EQ(saver.Bytes, expected);

  TMultiTable back;
  ASSERT_TRUE(back.Load(saver));
  EXPECT_EQ(back.DimCount, 1);
  EXPECT_EQ(back.Axes[0].Name, "x");
  EXPECT_EQ(back.Axes[0].Points, (std::vector<double>{0.0, 1.0}));
  ASSERT_TRUE(back.HoldsData());
  EXPECT_EQ(back.Values[1], 7.0);
  EXPECT_EQ(back.ValueNames, (std::vector<std::string>{"y"}));
  EXPECT_EQ(back.RestoreMethod, 0);
}

TEST(MultiTableSection, AnEmptyTableWritesItsHeadAndReadsBackEmpty) {
  TMultiTable table;
  TMultiTableSaverMemory saver;
  ASSERT_TRUE(table.Save(saver));
  const std::string expected =
      TSectionBytes().Byte(0).Text("MultiTableData").Byte(1).U32(0).Byte(2).I32(0).I32(0).Byte(7).I32(0).Byte(8).I32(-1).Byte(5).Bytes();
  EXPECT_EQ(saver.Bytes, expected);
  TMultiTable back;
  // The target is filled first, so its emptiness afterwards must come from the load.
  MakeExample(back);
  ASSERT_TRUE(back.Load(saver));
  EXPECT_EQ(back.DimCount, 0);
  EXPECT_FALSE(back.HoldsData());
  EXPECT_EQ(back.RestoreMethod, -1);
}

TEST(MultiTableSection, UnknownTagsAreSkippedWithoutPayload) {
  // The second 0, then 9, 255 and 200 are skipped as single bytes; a reader that took a length
  // after them would lose its place before tag 2 or 3. Tags 1, 6, 7 and 8 are absent, so a section
  // loads without them.
  const std::string bytes = TSectionBytes()
                                .Byte(0).Text("MultiTableData")
                                .Byte(0).Byte(9).Byte(255)
                                .Byte(2).I32(1).I32(1)
                                .Byte(200)
                                .Byte(3).Counted("").I32(1).Double(3.0)
                                .Byte(4).I32(1).Double(8.0)
                                .Byte(5)
                                .Bytes();
  TMultiTableSaverMemory saver(bytes);
  TMultiTable table;
  ASSERT_TRUE(table.Load(saver));
  EXPECT_EQ(table.Axes[0].Name, "");
  EXPECT_EQ(table.Values[0], 8.0);
  EXPECT_EQ(table.LastError, mteNone);
}

// Faulty sections: each fails the load and leaves an empty table with
// error 8.
TEST(MultiTableSection, FaultySectionsFailAndLeaveAnEmptyTable) {
  const std::string head = TSectionBytes().Byte(0).Text("MultiTableData").Bytes();
  const std::string oneAxis = TSectionBytes().Byte(2).I32(1).I32(1).Byte(3).Counted("x").I32(2).Double(0).Double(1).Bytes();
  // A name's length is followed by its bitwise complement. Repeating the 1 where 0xFFFFFFFE
  // belongs breaks that check.
  const uint32_t badLength = 1;
  struct TCase {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"wrong head byte", TSectionBytes().Byte(1).Text("MultiTableData").Byte(5).Bytes()},
      {"wrong name", TSectionBytes().Byte(0).Text("MultiTableDatA").Byte(5).Bytes()},
      {"no end tag", head + oneAxis},
      {"value count differs from the axes", head + oneAxis + TSectionBytes().Byte(4).I32(3).Double(1).Double(2).Double(3).Byte(5).Bytes()},
      {"check word of a name", head + TSectionBytes().Byte(2).I32(1).I32(1).Byte(3).U32(badLength).U32(badLength).Text("x").I32(0).Byte(5).Bytes()},
      {"an axis beyond the dimension count", head + oneAxis + TSectionBytes().Byte(3).Counted("z").I32(1).Double(0).Byte(5).Bytes()},
      {"an axis before the counts", head + TSectionBytes().Byte(3).Counted("z").I32(1).Double(0).Byte(5).Bytes()},
      {"value names before the counts", head + TSectionBytes().Byte(6).I32(1).Counted("z").Byte(2).I32(1).I32(2).Byte(5).Bytes()},
      {"a second head of counts", head + oneAxis + TSectionBytes().Byte(2).I32(1).I32(1).Byte(5).Bytes()},
      {"a huge point count in a short file", head + TSectionBytes().Byte(2).I32(1).I32(1).Byte(3).Counted("").I32(0x7FFFFFFF).Double(1).Bytes()},
      {"node count overflowing 32 bits",
       head + TSectionBytes().Byte(2).I32(3).I32(1).Bytes() +
           [] {
             // 2048 cubed is 2^33, whose low 32 bits are zero. The value count of 0 that follows
             // would match a product that wrapped, so the overflow itself has to be noticed.
             TSectionBytes axes;
             for (int a = 0; a < 3; ++a) {
               axes.Byte(3).Counted("").I32(2048);
               for (int p = 0; p < 2048; ++p) axes.Double(p);
             }
             return axes.Bytes();
           }() +
           TSectionBytes().Byte(4).I32(0).Byte(5).Bytes()},
  };
  for (const TCase& c : cases) {
    TMultiTableSaverMemory saver(c.bytes);
    TMultiTable table;
    // A filled table makes the checks below prove that a failed load also removes the earlier
    // contents.
    MakeExample(table);
    EXPECT_FALSE(table.Load(saver)) << c.what;
    EXPECT_EQ(table.LastError, mteLoadFailed) << c.what;
    EXPECT_EQ(table.DimCount, 0) << c.what;
    EXPECT_TRUE(table.Axes.empty()) << c.what;
    EXPECT_EQ(table.Values, nullptr) << c.what;
  }
}

TEST(MultiTableSection, AFailedWriteStopsTheSave) {
  // A sink that takes only the first n bytes.
  class TShortSink : public TMultiTableSaver {
   public:
    explicit TShortSink(size_t room) : room_(room) {}
    bool Write(const void*, int32_t n) override {
      if (static_cast<size_t>(n) > room_) return false;
      room_ -= static_cast<size_t>(n);
      return true;
    }
    bool Read(void*, int32_t) override { return false; }

   private:
    size_t room_;
  };
  TMultiTable table;
  MakeExample(table);
  TMultiTableSaverMemory full;
  ASSERT_TRUE(table.Save(full));
  // No room fails the first write. 15 bytes hold exactly the tag 0 and the 14 letters of the name,
  // so the failure comes after the head. One byte short of the full size, the last write fails.
  for (size_t room : {size_t{0}, size_t{15}, full.Bytes.size() - 1}) {
    TShortSink sink(room);
    EXPECT_FALSE(table.Save(sink)) << room;
  }
}

}  // namespace
}  // namespace lexigrid
