/*
 * Checks the CSV import from raw bytes to table cells: decoding into lines, splitting a line into
 * fields, guessing whether the first line is a header, and filling a source through
 * ReadCsvRecords. The fake host stands in for the user: it answers how the columns split into
 * arguments and values and may flip the header guess. The host is asked only from three fields on;
 * two fields become one argument and one value, and a single field fails the import.
 */
#include <gtest/gtest.h>

#include "source_records.h"
#include "tests/tools/lexigrid/fake_csv_host.h"
#include "tools/lexigrid/csv_records.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {
namespace {

// Blanks and tabs separate fields as commas do, but blanks around a comma add no field: "1 , 2"
// gives two fields while "1,,3" keeps an empty one. A trailing comma adds an empty last field.
// Inside quotes separators are plain text, a doubled quote stands for one, and an unclosed quote
// runs to the end of the line.
TEST(CsvFields, FollowTheCommaTextRules) {
  const struct {
    const char* line;
    QStringList fields;
  } cases[] = {
      {"1,2,3", {"1", "2", "3"}},
      {"1,,3", {"1", "", "3"}},
      {"1 2\t3", {"1", "2", "3"}},
      {"1 , 2", {"1", "2"}},
      {"1,", {"1", ""}},
      {"1;2", {"1;2"}},
      {"\"2,5\",3", {"2,5", "3"}},
      {"\"a \"\"b\"\"\",c", {"a \"b\"", "c"}},
      {"\"open", {"open"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCsvFields(c.line), c.fields) << c.line;
}

TEST(CsvFields, GuessTheHeaderLine) {
  EXPECT_TRUE(IsCsvHeaderLine("x,y,z"));
  EXPECT_FALSE(IsCsvHeaderLine("1.5,2,3E-2,-4"));
  // Quotes of either kind do not make a number into text, so both fields still count as data.
  EXPECT_FALSE(IsCsvHeaderLine("\"2,5\" '3'"));
  // The semicolon does not separate, so this is one field that is no number and the line passes
  // for a header.
  EXPECT_TRUE(IsCsvHeaderLine("1;2"));
}

TEST(CsvFields, LinesDecodeByMarkOrAsUtf8) {
  // The pair CR LF is one line break, but LF CR is two, which yields the empty third line.
  EXPECT_EQ(DecodeCsvLines(QStringLiteral("х,у\r\n1,2\n\r3,4").toUtf8()),
            (QStringList{QStringLiteral("х,у"), "1,2", "", "3,4"}));
  // The literal is split in two because the letter a is a hex digit and would otherwise be read
  // into the last escape.
  EXPECT_EQ(DecodeCsvLines(QByteArray("\xEF\xBB\xBF" "a,b")), QStringList{"a,b"});
}

// The index runs over the arguments first and then the values, so with two arguments column 2 is
// the first value.
QString ColumnName(const TMultiTableSource& s, int32_t c) { return Utf8StrToUnicode(s.GetColumn(c)->Name); }

TEST(CsvRecords, AHeaderLineNamesTheColumnsAndAddsNoRecord) {
  TMultiTableSource source;
  TFakeCsvHost host;
  // The empty first line is skipped, so the header is the first line with text; blanks around its
  // names are dropped.
  ASSERT_TRUE(ReadCsvRecords({"", "  x, y ,z", "1,2,3"}, source, host, u'.'));
  EXPECT_EQ(host.asked, 3);
  EXPECT_TRUE(host.guessed);
  ASSERT_EQ(source.ArgumentCount(), 2);
  ASSERT_EQ(source.ValueCount(), 1);
  EXPECT_EQ(ColumnName(source, 0), "x");
  EXPECT_EQ(ColumnName(source, 1), "y");
  EXPECT_EQ(ColumnName(source, 2), "z");
  EXPECT_EQ(source.GetColumn(0)->Decimals, 8);
  ASSERT_EQ(source.RecordCount(), 1);
  EXPECT_EQ(RecordCells(source, 0), (std::vector<double>{1, 2, 3}));
}

TEST(CsvRecords, ADataFirstLineGetsNumberedNamesAndIsTheFirstRecord) {
  TMultiTableSource source;
  TFakeCsvHost host;
  ASSERT_TRUE(ReadCsvRecords({"1.5,2,3,4"}, source, host, u'.'));
  EXPECT_FALSE(host.guessed);
  // Numbering starts at 0 in each group: the host's two arguments take x0 and x1, the other two
  // columns y0 and y1.
  EXPECT_EQ(ColumnName(source, 0), "x0");
  EXPECT_EQ(ColumnName(source, 1), "x1");
  EXPECT_EQ(ColumnName(source, 2), "y0");
  EXPECT_EQ(ColumnName(source, 3), "y1");
  EXPECT_EQ(RecordCells(source, 0), (std::vector<double>{1.5, 2, 3, 4}));
}

TEST(CsvRecords, TwoFieldsNeedNoQuestion) {
  TMultiTableSource source;
  TFakeCsvHost host;
  ASSERT_TRUE(ReadCsvRecords({"t,u", "1,2"}, source, host, u'.'));
  EXPECT_EQ(host.asked, 0);
  EXPECT_EQ(ColumnName(source, 0), "t");
  EXPECT_EQ(ColumnName(source, 1), "u");
  TMultiTableSource plain;
  ASSERT_TRUE(ReadCsvRecords({"1,2"}, plain, host, u'.'));
  EXPECT_EQ(ColumnName(plain, 0), "x0");
  EXPECT_EQ(ColumnName(plain, 1), "y0");
}

TEST(CsvRecords, OneFieldOrARefusedQuestionFailsWithNothingImported) {
  TMultiTableSource source;
  // The source holds a record beforehand, so the zero counts below show that a failed import also
  // clears the old content.
  FillSource(source, 1, 1, {{1, 2}});
  TFakeCsvHost host;
  EXPECT_FALSE(ReadCsvRecords({"1;2", "3,4"}, source, host, u'.'));
  EXPECT_EQ(host.notEnough, 1);
  EXPECT_EQ(source.ArgumentCount() + source.ValueCount() + source.RecordCount(), 0);
  host.accept = false;
  EXPECT_FALSE(ReadCsvRecords({"1,2,3", "4,5,6"}, source, host, u'.'));
  EXPECT_EQ(source.ArgumentCount() + source.ValueCount() + source.RecordCount(), 0);
}

TEST(CsvRecords, ShortAndLongLinesAndEmptyFields) {
  TMultiTableSource source;
  TFakeCsvHost host;
  host.args = 1;
  // One argument and two values make three cells per record. The line "4" is filled up with empty
  // cells, and "5,6,7,8,9" loses its last two fields.
  ASSERT_TRUE(ReadCsvRecords({"1,2,3", "4", "5,6,7,8,9", "1,,3", "abc,2,3", "7,8,"}, source, host, u'.'));
  EXPECT_EQ(RecordCells(source, 1), (std::vector<double>{4, kEmptyCell, kEmptyCell}));
  EXPECT_EQ(RecordCells(source, 2), (std::vector<double>{5, 6, 7}));
  // Empty or non-numeric fields stay empty cells instead of becoming 0.
  EXPECT_EQ(RecordCells(source, 3), (std::vector<double>{1, kEmptyCell, 3}));
  EXPECT_EQ(RecordCells(source, 4), (std::vector<double>{kEmptyCell, 2, 3}));
  EXPECT_EQ(RecordCells(source, 5), (std::vector<double>{7, 8, kEmptyCell}));
}

TEST(CsvRecords, QuotedNumbersFollowTheDecimalSeparator) {
  TMultiTableSource comma;
  TFakeCsvHost host;
  // With a comma as separator the quoted 2,5 is read whole, and a point is accepted as well, so
  // both cells become 2.5.
  ASSERT_TRUE(ReadCsvRecords({"\"2,5\",2.5"}, comma, host, u','));
  EXPECT_EQ(RecordCells(comma, 0), (std::vector<double>{2.5, 2.5}));
  TMultiTableSource point;
  // With a point as separator reading stops at the comma, which leaves 2 from the quoted field.
  ASSERT_TRUE(ReadCsvRecords({"\"2,5\",2.5"}, point, host, u'.'));
  EXPECT_EQ(RecordCells(point, 0), (std::vector<double>{2.0, 2.5}));
}

TEST(CsvRecords, TheUserCanOverruleTheHeaderGuess) {
  TMultiTableSource source;
  TFakeCsvHost host;
  // The guess for "1,2,3" is data; flipped, the numbers become column names and no record is left,
  // yet the import succeeds.
  host.flipHeader = true;
  ASSERT_TRUE(ReadCsvRecords({"1,2,3"}, source, host, u'.'));
  EXPECT_EQ(ColumnName(source, 0), "1");
  EXPECT_EQ(source.RecordCount(), 0);
}

}  // namespace
}  // namespace lexigrid
