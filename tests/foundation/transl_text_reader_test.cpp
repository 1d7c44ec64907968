/*
 * Checks the reader and writer of separated-value texts on bytes in memory and on files in a
 * temporary folder. A reader is opened and then yields rows or plain lines until a read returns
 * false; quote, separator and encoding flag are set beforehand, or DetectFormat picks quote and
 * separator after opening without using up the first row. The writer puts its file in place on
 * Close, so the tests close it before reading back. Many buffers are small, so that longer cells
 * and lines run across several fills.
 */
#include "foundation/transl_text_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "foundation/shell_services.h"

namespace {

using TCsvRows = std::vector<std::vector<std::string>>;

TCsvRows CsvReadAllRows(TTranslTextReader& r) {
  TCsvRows rows;
  while (r.ReadRow()) {
    std::vector<std::string> row;
    for (int32_t i = 0; i < r.Row.Count(); ++i) row.push_back(r.Row[i]);
    rows.push_back(row);
  }
  return rows;
}

TCsvRows CsvRowsOf(const std::string& data, char quote = '"', char separator = ',', int32_t buffer = 100) {
  TTranslTextReader r;
  r.Quote = quote;
  r.Separator = separator;
  // Keeps cells as the bytes given; otherwise they would be converted from the legacy code page.
  r.TextsAreUtf8 = true;
  EXPECT_TRUE(r.OpenReadBytes(data.data(), data.size(), buffer));
  return CsvReadAllRows(r);
}

TEST(TranslTextReader, RowsAndCells) {
  const struct {
    const char* name;
    std::string data;
    TCsvRows rows;
  } cases[] = {
      {"doubled quote, then a letter", "\"a\"\"b\",c", {{"a\"b", "c"}}},
      {"letters after the closing quote dropped", "\"x\"yz,w\r\n", {{"x", "w"}}},
      {"quote inside an unquoted cell", "ab\"c,d", {{"ab\"c", "d"}}},
      {"empty lines are no rows", "\r\n\r\n\n\"a\",\"b\"", {{"a", "b"}}},
      {"last row ending in a separator keeps an empty cell", "a,b\r\nc,d,", {{"a", "b"}, {"c", "d", ""}}},
      {"quoted cell spans lines", "\"l1\r\nl2\",v\r\nx,y\r\n", {{"l1\r\nl2", "v"}, {"x", "y"}}},
      {"empty cells", ",,x\r\n", {{"", "", "x"}}},
      {"end inside quotes ends the row", "\"open", {{"open"}}},
      {"NUL ends the data", std::string("a,b\r\nc\0d,e", 10), {{"a", "b"}, {"c"}}},
      {"empty data", "", {}},
  };
  // A separator at the end of the data opens one more cell, so "c,d," gives three, while a final
  // line break opens no row. The NUL case passes its length, 10, because a string built from the
  // bare literal would stop at the NUL.
  for (const auto& c : cases) EXPECT_EQ(CsvRowsOf(c.data), c.rows) << c.name;
}

TEST(TranslTextReader, OtherQuoteAndSeparator) {
  EXPECT_EQ(CsvRowsOf("'a;b';'it''s'\r\nc;d", '\'', ';'), (TCsvRows{{"a;b", "it's"}, {"c", "d"}}));
}

TEST(TranslTextReader, CellsAndLinesCrossBufferFills) {
  // A buffer of 100 bytes: the first line ends exactly at the fill's end,
  // and the next fill begins with its CR LF.
  const std::string first(100, 'a');
  const std::string data = first + "\r\nsecond";
  TTranslTextReader r;
  ASSERT_TRUE(r.OpenReadBytes(data.data(), data.size(), 100));
  ASSERT_TRUE(r.ReadLine());
  EXPECT_EQ(r.Field(), first);
  ASSERT_TRUE(r.ReadLine());
  EXPECT_EQ(r.Field(), "second");
  EXPECT_FALSE(r.ReadLine());

  std::string longCell(5000, 'x');
  longCell[2500] = '"';
  // The quote inside the cell is doubled on a copy, so longCell stays the expected result; its
  // 5000 characters need many fills of 100 bytes.
  const std::string csv = "\"" + std::string(longCell).replace(2500, 1, "\"\"") + "\",z\r\n";
  EXPECT_EQ(CsvRowsOf(csv), (TCsvRows{{longCell, "z"}}));
}

TEST(TranslTextReader, LinesSkipBreakRuns) {
  const std::string data = "\r\n\r\n one \r\r\n\ntwo=2\n";
  TTranslTextReader r;
  ASSERT_TRUE(r.OpenReadBytes(data.data(), data.size(), 100));
  std::vector<std::string> lines;
  while (r.ReadLine()) lines.push_back(r.Field());
  // A mixed run of CR and LF counts as one break and a leading run gives no line, while blanks
  // stay part of the text.
  EXPECT_EQ(lines, (std::vector<std::string>{" one ", "two=2"}));
}

TEST(TranslTextReader, ByteOrderMarkOnlyInALongerFill) {
  // The literal is split because a hex escape takes in the hex digits that follow it, and "ab"
  // would be read as part of \xBF.
  const std::string marked = "\xEF\xBB\xBF" "ab,c";
  TTranslTextReader r;
  ASSERT_TRUE(r.OpenReadBytes(marked.data(), marked.size(), 100));
  EXPECT_TRUE(r.TextsAreUtf8);
  EXPECT_EQ(CsvReadAllRows(r), (TCsvRows{{"ab", "c"}}));

  // Four bytes: the mark and one letter are data, converted as such.
  const std::string shortData = "\xEF\xBB\xBF" "a";
  TTranslTextReader s;
  ASSERT_TRUE(s.OpenReadBytes(shortData.data(), shortData.size(), 100));
  EXPECT_FALSE(s.TextsAreUtf8);
  ASSERT_TRUE(s.ReadRow());
  EXPECT_EQ(s.Row[0].size(), 7u);  // three cp1251 letters and "a", as UTF-8
}

TEST(TranslTextReader, LegacyCellsBecomeUtf8) {
  const int32_t saved = LegacySchemesCodePage;
  LegacySchemesCodePage = 1251;
  const std::string data = "\"\xDF\",b";
  // CsvRowsOf sets TextsAreUtf8, so the lone byte passes through unconverted there; the reader
  // below, with the flag untouched, converts it.
  EXPECT_EQ(CsvRowsOf(data).size(), 1u);
  TTranslTextReader r;
  ASSERT_TRUE(r.OpenReadBytes(data.data(), data.size(), 100));
  ASSERT_TRUE(r.ReadRow());
  EXPECT_EQ(r.Row[0], "\xD0\xAF");  // cp1251 DF is Cyrillic capital Ya
  LegacySchemesCodePage = saved;
}

TEST(TranslTextReader, DetectFormat) {
  const struct {
    std::string data;
    bool ok;
    // For failing rows these are the defaults: a failed detection, such as one with unlike quotes
    // around the word, leaves them in place.
    char quote, separator;
  } cases[] = {
      {"'MAGIC';'rest of the row'", true, '\'', ';'},
      {"MAGIC\trest of the row", true, '"', '\t'},
      {"\xEF\xBB\xBF\"MAGIC\",\"rest of the row\"", true, '"', ','},
      {"'MAGIC\";'rest of the row'", false, '"', ','},
      {"MAGIC,short", false, '"', ','},
      {"OTHER,rest of the row", false, '"', ','},
  };
  for (const auto& c : cases) {
    TTranslTextReader r;
    ASSERT_TRUE(r.OpenReadBytes(c.data.data(), c.data.size(), 100));
    EXPECT_EQ(r.DetectFormat("MAGIC"), c.ok) << c.data;
    EXPECT_EQ(r.Quote, c.quote) << c.data;
    EXPECT_EQ(r.Separator, c.separator) << c.data;
    if (c.ok) {
      ASSERT_TRUE(r.ReadRow());
      EXPECT_EQ(r.Row[0], "MAGIC");
    }
  }
  TTranslTextReader r;
  const std::string data = "MAGIC,long enough";
  ASSERT_TRUE(r.OpenReadBytes(data.data(), data.size(), 100));
  EXPECT_FALSE(r.DetectFormat(""));
}

TEST(TranslTextReader, OversizedInputStopsCleanly) {
  std::string cell(kTranslTextMaxField + 10, 'x');
  TTranslTextReader r;
  r.TextsAreUtf8 = true;
  ASSERT_TRUE(r.OpenReadBytes(cell.data(), cell.size(), 65536));
  EXPECT_FALSE(r.ReadRow());
  EXPECT_TRUE(r.Overflowed());
  // The overflow lasts: further reads fail until the next open, which clears it, as the checks on
  // manyCells show.
  EXPECT_FALSE(r.ReadRow());

  // A run of n separators makes n + 1 empty cells, which puts this row past the limit on cells.
  std::string manyCells(kTranslTextMaxCells + 5, ',');
  ASSERT_TRUE(r.OpenReadBytes(manyCells.data(), manyCells.size(), 65536));
  EXPECT_FALSE(r.Overflowed());
  EXPECT_FALSE(r.ReadRow());
  EXPECT_TRUE(r.Overflowed());

  ASSERT_TRUE(r.OpenReadBytes(cell.data(), cell.size(), 65536));
  EXPECT_FALSE(r.ReadLine());
  EXPECT_TRUE(r.Overflowed());
}

TEST(TranslTextReader, WrittenCellsReadBack) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/t.csv");
  const std::vector<std::string> texts = {"plain", "with \"quotes\"", "two\r\nlines\nthree",
                                          "comma, and ;", "\xD0\xAF"};
  TTranslTextReader w;
  ASSERT_TRUE(w.OpenWrite(path, 4));  // a tiny buffer: most cells go straight to the file
  for (const std::string& t : texts) {
    ASSERT_TRUE(w.WriteQuoted(t.c_str(), true));
    ASSERT_TRUE(w.Write(",", 1));
    ASSERT_TRUE(w.WriteQuoted("", true));  // an empty cell is nothing at all
    ASSERT_TRUE(w.Write("\r\n", -1));
  }
  ASSERT_TRUE(w.Close());

  TTranslTextReader r;
  r.TextsAreUtf8 = true;
  ASSERT_TRUE(r.OpenRead(path, 100));
  const TCsvRows rows = CsvReadAllRows(r);
  ASSERT_EQ(rows.size(), texts.size());
  EXPECT_EQ(rows[2][0], "two\r\nlines\r\nthree");  // CR dropped, LF as CR LF
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i != 2) {
      EXPECT_EQ(rows[i][0], texts[i]);
    }
    // Nothing was written between the comma and the line break, and that reads back as one empty
    // cell.
    EXPECT_EQ(rows[i][1], "");
  }
}

TEST(TranslTextReader, ATextOfCarriageReturnsIsWrittenAsAnEmptyText) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/cr.csv");
  TTranslTextReader w;
  ASSERT_TRUE(w.OpenWrite(path, 16384));
  for (const char* text : {"\r", "\r\r", ""}) {
    ASSERT_TRUE(w.WriteQuoted(text, true));
    ASSERT_TRUE(w.Write(",", 1));
  }
  ASSERT_TRUE(w.WriteQuoted("\ra\r", true));
  ASSERT_TRUE(w.Close());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A text of nothing but CRs is empty once they are dropped, so it writes nothing, not a pair of
  // quotes. The raw bytes are compared because the reader would give an empty cell either way.
  EXPECT_EQ(f.readAll(), QByteArray(",,,\"a\""));
}

TEST(TranslTextReader, OneLineCellsAndWriterStates) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/one.csv");
  TTranslTextReader w;
  EXPECT_FALSE(w.Write("x", 1));  // not open for writing
  EXPECT_FALSE(w.Flush());
  ASSERT_TRUE(w.OpenWrite(path, 16384));
  // False keeps the cell on one line: CR LF becomes a single blank.
  ASSERT_TRUE(w.WriteQuoted("a\r\nb", false));
  // A null text counts as nothing to write, even with a length of 5.
  EXPECT_TRUE(w.Write(nullptr, 5));
  EXPECT_FALSE(QFile::exists(path));  // the file is put in place on closing
  ASSERT_TRUE(w.Close());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\"a b\""));

  TTranslTextReader r;
  EXPECT_FALSE(r.OpenRead(dir.path() + QStringLiteral("/missing.csv"), 100));
  EXPECT_FALSE(r.ReadRow());
  EXPECT_FALSE(w.OpenWrite(dir.path() + QStringLiteral("/no/such/folder/x.csv"), 100));
}

}  // namespace
