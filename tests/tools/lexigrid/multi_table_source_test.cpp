/*
 * Exercises the table source in memory: its columns, cells, records, sorting, distinct values and
 * argument distances, and the byte layout of its saved section. Cells are addressed by record and
 * by a column index that runs over the arguments first and then the values, so a new argument
 * column shifts the values by one. Unfilled cells hold kEmptyCell, which sorts behind the numbers.
 * The section tests build their bytes by hand and so fix the file format: a change there that
 * breaks them would also break existing data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "section_bytes.h"
#include "source_records.h"
#include "tools/lexigrid/multi_table_saver_memory.h"
#include "tools/lexigrid/multi_table_source.h"

namespace lexigrid {
namespace {


TEST(MultiTableSource, ANewSourceSavesAs54Bytes) {
  TMultiTableSource source;
  TMultiTableSaverMemory saver;
  ASSERT_TRUE(source.Save(saver));
  // Each row begins with its tag byte, and the sizes add up to 17 + 5 + 9 + 9 + 13 + 1 = 54. The
  // settings opened by tag 8 have an end byte 255 of their own, apart from the one that closes the
  // section.
  const std::string expected = TSectionBytes()
                                   .Byte(0).Text("MultiTableSource")
                                   .Byte(6).U32(0)
                                   .Byte(7).Double(kEmptyCell)
                                   .Byte(8).Byte(0).Byte(1).Byte(1).U32(0).Byte(255)
                                   .Byte(1).U32(0).U32(0).U32(0)
                                   .Byte(255)
                                   .Bytes();
  EXPECT_EQ(saver.Bytes.size(), 54u);
  EXPECT_EQ(saver.Bytes, expected);
}

TEST(MultiTableSource, ColumnsAddAndDropTheirCellsInEveryRecord) {
  TMultiTableSource source;
  FillSource(source, 3, 1, {{1, 2, 3, 10}, {4, 5, 6, 20}, {7, 8, 9, 30}});
  // The new column takes argument place 3, behind the old ones, so record 0 reads 1, 2, 3, empty,
  // 10.
  source.AddArgumentColumn("w");
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(source.GetCell(r, 3), kEmptyCell) << r;
  EXPECT_EQ(source.GetCell(0, 4), 10.0) << "the value column moved one place on";

  // Removes the new column and then x0. Record 1 goes from 4, 5, 6, empty, 20 to 5, 6, 20.
  source.DeleteArgumentColumn(3);
  source.DeleteArgumentColumn(0);
  EXPECT_EQ(RecordCells(source, 1), (std::vector<double>{5, 6, 20}));
  EXPECT_EQ(source.GetArgumentColumn(0)->Name, "x1");

  // Deleted from the back, because removing a column moves those behind it down by one.
  source.DeleteArgumentColumn(1);
  source.DeleteArgumentColumn(0);
  EXPECT_EQ(source.ArgumentCount(), 0);
  EXPECT_TRUE(source.Records.Item(0)->Args.empty());
  source.AddArgumentColumn("again");
  // The re-added column starts empty and does not bring back old cells; the value 30 was never
  // touched.
  EXPECT_EQ(RecordCells(source, 2), (std::vector<double>{kEmptyCell, 30}));
}

TEST(MultiTableSource, CellsOutOfRangeReadEmptyAndIgnoreWrites) {
  TMultiTableSource source;
  FillSource(source, 1, 1, {{1, 2}});
  EXPECT_EQ(source.GetCell(1, 0), kEmptyCell);
  EXPECT_EQ(source.GetCell(0, 2), kEmptyCell);
  EXPECT_EQ(source.GetCell(-1, 0), kEmptyCell);
  // Column 2 is one past the last one. The write must be dropped without growing the record.
  source.SetCell(0, 2, 5.0);
  source.SetCell(1, 0, 5.0);
  EXPECT_EQ(RecordCells(source, 0), (std::vector<double>{1, 2}));
  EXPECT_EQ(source.GetColumn(2), nullptr);
  int32_t local = 9;
  EXPECT_EQ(source.ClassifyColumn(1, &local), ckValue);
  // The local index counts within the group: column 1 overall is value column 0. An index that
  // fits no column sets it to -1.
  EXPECT_EQ(local, 0);
  EXPECT_EQ(source.ClassifyColumn(2, &local), ckNone);
  EXPECT_EQ(local, -1);
}

struct TMoveCase {
  int32_t from, to;
  // Counted over all columns, not within the group, so 2 is the first of the two value columns.
  int32_t newIndex;
  std::vector<double> row;  // cells of the record 1, 2 | 10, 20 afterwards
};

TEST(MultiTableSource, ColumnMovesStayInTheGroupOfTheirColumn) {
  const std::vector<TMoveCase> cases = {
      {0, 3, 1, {2, 1, 10, 20}},   // onto a value column: the last argument place
      {2, 0, 2, {1, 2, 10, 20}},   // onto an argument column: the first value place
      {3, 2, 2, {1, 2, 20, 10}},   // inside the values
      {1, 0, 0, {2, 1, 10, 20}},   // inside the arguments
      {9, -4, 2, {1, 2, 20, 10}},  // clamped to 3 and 0
  };
  for (const TMoveCase& c : cases) {
    TMultiTableSource source;
    FillSource(source, 2, 2, {{1, 2, 10, 20}});
    // No case expects -5, so a target that is never reported shows up.
    int32_t newIndex = -5;
    source.MoveColumn(c.from, c.to, &newIndex);
    EXPECT_EQ(newIndex, c.newIndex) << c.from << "->" << c.to;
    EXPECT_EQ(RecordCells(source, 0), c.row) << c.from << "->" << c.to;
  }
  TMultiTableSource empty;
  int32_t newIndex = 0;
  empty.MoveColumn(0, 1, &newIndex);
  // With no columns there is no place to clamp to, so the reported index is -1.
  EXPECT_EQ(newIndex, -1);
}

TEST(MultiTableSource, SortingOrdersByArgumentsWithEmptyCellsLast) {
  TMultiTableSource source;
  FillSource(source, 2, 0, {{1, 5}, {1, 2}, {kEmptyCell, 0}, {0, 9}});
  // The parameter is the number of arguments compared. Records 1, 5 and 1, 2 tie on the first, and
  // the second decides.
  source.Records.SortByArguments(2);
  const std::vector<std::vector<double>> expected = {{0, 9}, {1, 2}, {1, 5}, {kEmptyCell, 0}};
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(RecordCells(source, r), expected[static_cast<size_t>(r)]) << r;

  // The selection sort is not stable: p and q (equal keys) before s.
  TMultiTableSource unstable;
  // The first step swaps the record with key 3 with the one in front, giving 3, 3 | 5, 2 | 5, 1.
  // The two equal keys are not swapped afterwards, so their order stays reversed.
  FillSource(unstable, 1, 1, {{5, 1}, {5, 2}, {3, 3}});
  unstable.Records.SortByArguments(1);
  EXPECT_EQ(RecordCells(unstable, 0), (std::vector<double>{3, 3}));
  EXPECT_EQ(RecordCells(unstable, 1), (std::vector<double>{5, 2}));
  EXPECT_EQ(RecordCells(unstable, 2), (std::vector<double>{5, 1}));
}

TEST(MultiTableSource, RecordMovesClampAndReportTheTarget) {
  TMultiTableSource source;
  FillSource(source, 1, 0, {{0}, {1}, {2}});
  int32_t newIndex = -5;
  // Target 7 is clamped to the last place 2. Record 0 is taken out and the others move up, giving
  // 1, 2, 0.
  source.Records.Move(0, 7, &newIndex);
  EXPECT_EQ(newIndex, 2);
  EXPECT_EQ(RecordCells(source, 2), (std::vector<double>{0}));
  EXPECT_EQ(RecordCells(source, 0), (std::vector<double>{1}));
  TMultiTableRecordHolder none;
  // Moving in an empty holder is allowed and reports -1.
  none.Move(0, 1, &newIndex);
  EXPECT_EQ(newIndex, -1);
}

TEST(MultiTableSource, PartlyEmptyRecordsAreFoundWithTheirFirstEmptyCell) {
  TMultiTableSource source;
  // Record 0 is full and record 1 is empty throughout; neither counts as partly empty. Record 2
  // lacks only its second value.
  FillSource(source, 2, 2,
       {{1, 2, 3, 4}, {kEmptyCell, kEmptyCell, kEmptyCell, kEmptyCell}, {1, 2, 3, kEmptyCell}, {1, kEmptyCell, kEmptyCell, 4}});
  int32_t arg = 0, value = 0;
  EXPECT_EQ(source.FindPartlyEmptyRecord(0, &arg, &value), 2);
  EXPECT_EQ(arg, -1);
  EXPECT_EQ(value, 1);
  // The search includes the start record. Here an argument and a value are both empty, but only
  // the argument is reported and the value index stays -1.
  EXPECT_EQ(source.FindPartlyEmptyRecord(3, &arg, &value), 3);
  EXPECT_EQ(arg, 1);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(source.FindPartlyEmptyRecord(4, &arg, &value), -1);
  TMultiTableSource valuesOnly;
  FillSource(valuesOnly, 0, 2, {{1, kEmptyCell}});
  // Without argument columns no record qualifies, even though one of its values is empty.
  EXPECT_EQ(valuesOnly.FindPartlyEmptyRecord(0, &arg, &value), -1);
}

TEST(MultiTableColumn, DistinctValuesWithinTheToleranceAreListedOnce) {
  TMultiTableColumn column;
  column.AddDistinctValue(0.05, 1.0);
  // 1.02 lies 0.02 from the listed 1.0, inside the tolerance of 0.05, so it is dropped. 1.06 lies
  // 0.06 away and is listed.
  column.AddDistinctValue(0.05, 1.02);
  EXPECT_EQ(column.DistinctCount, 1);
  column.AddDistinctValue(0.05, 1.06);
  EXPECT_EQ(column.DistinctCount, 2);
  EXPECT_EQ(column.DistinctCapacity(), 100);
  // Offers 100 down to -19. The value 1.0 is already listed, so 119 are added to the 2 present;
  // 121 no longer fit in 100 and the storage grows to 200.
  for (int i = 0; i < 120; ++i) column.AddDistinctValue(0.05, 100.0 - i);
  EXPECT_EQ(column.DistinctCapacity(), 200);
  column.SortDistinctValues();
  for (int32_t i = 1; i < column.DistinctCount; ++i)
    EXPECT_LT(column.DistinctValues[static_cast<size_t>(i - 1)], column.DistinctValues[static_cast<size_t>(i)]);
  // A comparison with NaN is never true, so no entry can match it.
  EXPECT_EQ(column.FindDistinctValue(0.05, std::nan("")), -1);
  // Three decimals have the unit 0.001, and half of it is 0.0005.
  EXPECT_DOUBLE_EQ(HalfUnitOfDecimals(3), 0.0005);

  // Cleared, the column lists nothing and a new value starts a new storage.
  column.ClearDistinctValues();
  EXPECT_EQ(column.DistinctCount, 0);
  EXPECT_EQ(column.DistinctCapacity(), 0);
  EXPECT_EQ(column.FindDistinctValue(0.05, 1.0), -1);
  column.AddDistinctValue(0.05, 1.0);
  EXPECT_EQ(column.DistinctCount, 1);
  EXPECT_EQ(column.DistinctCapacity(), 100);
}

TEST(MultiTableRecord, SquaredArgumentDistanceSumsOnlyTheArgumentsThatDiffer) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The second case gives 3 * 3 + 4 * 4 = 25. Equal arguments have to be skipped rather than
  // subtracted, because infinity minus infinity is NaN and would spoil the sum.
  const struct {
    std::vector<double> args;
    std::vector<double> point;
    int32_t n;
    double distance;  // NaN: the sum is NaN
    bool equal;
  } cases[] = {
      {{1.0, 2.0}, {1.0, 2.0}, 2, 0.0, true},
      {{1.0, 2.0}, {4.0, 6.0}, 2, 25.0, false},
      {{1.0, 2.0, 9.0}, {4.0, 2.0, 0.0}, 2, 9.0, false},  // only the first n count
      {{1.0, 2.0}, {5.0, 6.0}, 0, 0.0, true},
      {{nan, 2.0}, {nan, 2.0}, 2, nan, false},  // NaN never equals itself
      {{inf, 2.0}, {inf, 3.0}, 2, 1.0, false},  // equal empty cells add nothing
      {{1.0, -3.0}, {-1.0, 3.0}, 2, 40.0, false},
  };
  for (const auto& c : cases) {
    TMultiTableRecord record(static_cast<int32_t>(c.args.size()), 0, 0.0);
    record.Args = c.args;
    // Starts as the opposite of the expected flag, so a function that does not write it fails the
    // case.
    bool equal = !c.equal;
    const double d = SquaredArgumentDistance(record, c.point.data(), c.n, &equal);
    // NaN never compares equal, not even to itself, so it needs a check of its own.
    if (std::isnan(c.distance))
      EXPECT_TRUE(std::isnan(d)) << c.args[0];
    else
      EXPECT_DOUBLE_EQ(d, c.distance) << c.args[0] << " n=" << c.n;
    EXPECT_EQ(equal, c.equal) << c.args[0] << " n=" << c.n;
    // The flag is optional: a null pointer must be accepted and must not change the distance.
    const double again = SquaredArgumentDistance(record, c.point.data(), c.n, nullptr);
    EXPECT_TRUE(again == d || (std::isnan(again) && std::isnan(d))) << "without the flag";
  }
}

TEST(MultiTableSourceSection, ColumnsRecordsAndSettingsSurviveSaveAndLoad) {
  TMultiTableSource source;
  FillSource(source, 2, 1, {{1, 2, 3}, {kEmptyCell, 5, kEmptyCell}});
  // An empty name and a width of -1 are legal and must come back unchanged, not replaced by a
  // default.
  source.GetArgumentColumn(0)->Name.clear();
  source.GetArgumentColumn(1)->Decimals = 10;
  source.GetValueColumn(0)->Width = 77;
  source.GetArgumentColumn(0)->Width = -1;
  source.MakeDefectMap = false;
  source.RestoreMethod = rmNeighbours;
  TMultiTableSaverMemory saver;
  ASSERT_TRUE(source.Save(saver));

  TMultiTableSource back;
  // Load reads what Save has just written to the same saver, with no rewind call in between.
  ASSERT_TRUE(back.Load(saver));
  EXPECT_EQ(back.ArgumentCount(), 2);
  EXPECT_EQ(back.ValueCount(), 1);
  EXPECT_EQ(back.GetArgumentColumn(0)->Name, "");
  EXPECT_EQ(back.GetArgumentColumn(0)->Width, -1);
  EXPECT_EQ(back.GetArgumentColumn(1)->Decimals, 10);
  EXPECT_EQ(back.GetValueColumn(0)->Name, "y0");
  EXPECT_EQ(back.GetValueColumn(0)->Width, 77);
  EXPECT_EQ(RecordCells(back, 1), (std::vector<double>{kEmptyCell, 5, kEmptyCell}));
  EXPECT_FALSE(back.MakeDefectMap);
  EXPECT_EQ(back.RestoreMethod, rmNeighbours);
}

TEST(MultiTableSourceSection, CountsAreHintsAndStrayTagsAreSkipped) {
  // The header announces one argument, no values and five records, but two records follow and two
  // are loaded. The lone tag 5 between them is passed over.
  const std::string bytes = TSectionBytes()
                                .Byte(0).Text("MultiTableSource")
                                .Byte(1).U32(1).U32(0).U32(5)
                                .Byte(2).Counted("x").Byte(2).I32(-1)
                                .Byte(5)
                                .Byte(4).Double(1.5)
                                .Byte(4).Double(2.5)
                                .Byte(255)
                                .Bytes();
  TMultiTableSaverMemory saver(bytes);
  TMultiTableSource source;
  ASSERT_TRUE(source.Load(saver));
  EXPECT_EQ(source.RecordCount(), 2);
  EXPECT_EQ(source.GetCell(1, 0), 2.5);
  // The byte after the name holds the decimals, and the signed number behind it is the width.
  EXPECT_EQ(source.GetArgumentColumn(0)->Decimals, 2);
}

TEST(MultiTableSourceSection, FaultySectionsFailAndLeaveNoColumnsOrRecords) {
  const std::string head = TSectionBytes().Byte(0).Text("MultiTableSource").Bytes();
  const std::string column = TSectionBytes().Byte(2).Counted("x").Byte(1).I32(-1).Bytes();
  // A name is stored as its length, the bitwise complement of that length and then its text. The
  // huge length carries a matching complement, so it has to fail on the missing text instead. The
  // cut record supplies 4 of the 8 bytes of its cell.
  struct TCase {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no end tag", head + column},
      {"wrong signature", TSectionBytes().Byte(0).Text("MultiTableSourcE").Byte(255).Bytes()},
      {"unknown settings sub-tag", head + TSectionBytes().Byte(8).Byte(2).Byte(255).Byte(255).Bytes()},
      {"cut record", head + column + TSectionBytes().Byte(4).U32(0).Bytes()},
      {"column after a record", head + column + TSectionBytes().Byte(4).Double(1).Bytes() + column +
                                    TSectionBytes().Byte(255).Bytes()},
      {"name with a wrong check word", head + TSectionBytes().Byte(3).U32(1).U32(1).Text("x").Byte(1).I32(0).Byte(255).Bytes()},
      {"huge name length", head + TSectionBytes().Byte(3).U32(0x7FFFFFF0).U32(~0x7FFFFFF0u).Text("x").Bytes()},
  };
  for (const TCase& c : cases) {
    TMultiTableSource source;
    // Filled beforehand, so the zero counts show that a failed load leaves neither the old content
    // nor the part already read.
    FillSource(source, 1, 1, {{1, 2}});
    TMultiTableSaverMemory saver(c.bytes);
    EXPECT_FALSE(source.Load(saver)) << c.what;
    EXPECT_EQ(source.ArgumentCount(), 0) << c.what;
    EXPECT_EQ(source.ValueCount(), 0) << c.what;
    EXPECT_EQ(source.RecordCount(), 0) << c.what;
  }
}

}  // namespace
}  // namespace lexigrid
