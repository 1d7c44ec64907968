// CSV tables of model libraries: cells, delimited text with its quoting,
// whole-table text, files as a whole and line by line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "helper_objects/csv_delimited_text.h"
#include "helper_objects/csv_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

class CsvTableTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
  // A model-owned text as a string ("<null>" for null), freed.
  static std::string Taken(const char* text) {
    if (!text) return "<null>";
    std::string copy(text);
    zpxFree(const_cast<char*>(text));
    return copy;
  }
  static std::string Cells(void* t, int32_t line) {
    std::string out;
    for (int32_t c = 0; c < zpxGetObjectInt(t, 5, line); ++c) {
      if (c) out += '|';
      out += zpxCSVGetItemA(t, line, c);
    }
    return out;
  }
  std::string Write(const char* name, const std::string& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path.toStdString();
  }
  std::string Read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
  }
  QTemporaryDir dir_;
};

}  // namespace

TEST(CsvDelimitedText, SplitsByTheLenientRules) {
  const struct {
    const char* Text;
    std::vector<std::string> Cells;
  } cases[] = {
      {"1,\"a,b\",c d", {"1", "a,b", "c", "d"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"  x ,\ty  ", {"x", "y"}},
      {"\"he said \"\"hi\"\"\",2", {"he said \"hi\"", "2"}},
      {"\"two\r\nlines\",z", {"two\r\nlines", "z"}},
      {"\"open quote", {"open quote"}},
      {"\"ab\"cd", {"ab", "cd"}},
      {"\"\"", {""}},
      {"", {}},
      {"Ä,ö ü", {"Ä", "ö", "ü"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SplitCsvRecord(c.Text, TCsvDelimiters{}), c.Cells) << c.Text;
  // A text ends at its first NUL.
  EXPECT_EQ(SplitCsvRecord(std::string_view("a\0b,c", 5), TCsvDelimiters{}),
            (std::vector<std::string>{"a"}));
  // Another quote character and delimiter.
  EXPECT_EQ(SplitCsvRecord("'a;b';c", TCsvDelimiters{'\'', ';'}),
            (std::vector<std::string>{"a;b", "c"}));
}

TEST(CsvDelimitedText, JoinsWithQuotesWhereNeeded) {
  const struct {
    std::vector<std::string> Cells;
    const char* Text;
  } cases[] = {
      {{"a", "b"}, "a,b"},
      {{"a,b", "c"}, "\"a,b\",c"},
      {{"say \"x\""}, "\"say \"\"x\"\"\""},
      {{"two words"}, "\"two words\""},
      {{"line\r\nbreak"}, "\"line\r\nbreak\""},
      {{""}, "\"\""},
      {{"", ""}, ","},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinCsvRecord(c.Cells, TCsvDelimiters{}), c.Text);
    // Every joined record splits back into its cells (a lone empty cell
    // included).
    EXPECT_EQ(SplitCsvRecord(c.Text, TCsvDelimiters{}), c.Cells) << c.Text;
  }
}

TEST(CsvDelimitedText, RecordsGoOnWhileAQuotedFieldIsOpen) {
  const std::vector<std::string> lines = {"", "a,\"first", "", "second\",b", "c", "\"never", "closed"};
  TCsvRecordReader reader(&lines);
  std::string record;
  std::vector<std::string> records;
  while (reader.Next(record)) records.push_back(record);
  EXPECT_EQ(records, (std::vector<std::string>{"a,\"first\r\n\r\nsecond\",b", "c",
                                               "\"never\r\nclosed"}));
  EXPECT_EQ(SplitCsvTextLines("a\rb\nc\r\nd\r\n\re"),
            (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

TEST_F(CsvTableTest, CellsCreateLinesAndCells) {
  void* t = zpxCSVCreate();
  ASSERT_NE(t, nullptr);
  zpxCSVSetItemA(t, 3, 2, "x");
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 4);
  auto* table = HelperObjectAs<TCSVHelper>(t, hocCsv);
  ASSERT_NE(table, nullptr);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(table->Line(i), nullptr) << i;
  EXPECT_EQ(zpxGetObjectInt(t, 5, 3), 3);
  EXPECT_EQ(Cells(t, 3), "||x");
  EXPECT_EQ(zpxGetObjectInt(t, 6, 0), 3);

  zpxCSVSetItemW(t, 0, 0, u"Grüße");
  EXPECT_STREQ(zpxCSVGetItemA(t, 0, 0), "Grüße");
  EXPECT_EQ(std::u16string(zpxCSVGetItemW(t, 0, 0)), u"Grüße");
  // Missing lines and cells read empty, never null; negative indexes and
  // other handles change nothing.
  const struct {
    int32_t Line, Column;
  } missing[] = {{1, 0}, {9, 0}, {3, 7}, {-1, 0}, {0, -1}};
  for (const auto& m : missing) {
    ASSERT_NE(zpxCSVGetItemA(t, m.Line, m.Column), nullptr);
    EXPECT_STREQ(zpxCSVGetItemA(t, m.Line, m.Column), "");
    EXPECT_EQ(std::u16string(zpxCSVGetItemW(t, m.Line, m.Column)), u"");
  }
  zpxCSVSetItemA(t, -1, 0, "no");
  zpxCSVSetItemA(t, 0, -1, "no");
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 4);
  void* parser = zpxSTRCreateTextReader(0);
  zpxCSVSetItemA(parser, 0, 0, "x");
  EXPECT_STREQ(zpxCSVGetItemA(parser, 0, 0), "");
  EXPECT_STREQ(zpxCSVGetItemA(nullptr, 0, 0), "");
}

TEST_F(CsvTableTest, LineTextsParseAndJoin) {
  void* t = zpxCSVCreate();
  zpxSetObjectStrA(t, 10, 0, "1,\"a,b\",c d");
  EXPECT_EQ(Cells(t, 0), "1|a,b|c|d");
  EXPECT_EQ(Taken(zpxGetObjectStrA(t, 10, 0)), "1,\"a,b\",c,d");

  zpxCSVSetItemA(t, 1, 0, "say \"hi\"");
  zpxCSVSetItemA(t, 1, 1, "plain");
  EXPECT_EQ(Taken(zpxGetObjectStrA(t, 10, 1)), "\"say \"\"hi\"\"\",plain");
  zpxSetObjectStrA(t, 10, 2, "");
  zpxCSVSetItemA(t, 2, 0, "");
  EXPECT_EQ(Taken(zpxGetObjectStrA(t, 10, 2)), "\"\"");
  // A null text empties the line; a hole, an empty line and a bad index
  // give null.
  zpxSetObjectStrA(t, 10, 1, nullptr);
  EXPECT_EQ(zpxGetObjectInt(t, 5, 1), 0);
  zpxSetObjectStrA(t, 10, 5, "late");
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 6);
  for (int32_t i : {1, 3, 6, -1}) EXPECT_EQ(Taken(zpxGetObjectStrA(t, 10, i)), "<null>") << i;
  zpxSetObjectStrA(t, 10, -1, "ignored");
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 6);
  // The UTF-16 form of a copied text.
  EXPECT_EQ(std::u16string(zpxGetObjectStrW(t, 10, 5)), u"late");
  EXPECT_EQ(zpxGetObjectStrW(t, 10, 3), nullptr);

  // Other marks.
  zpxSetObjectInt(t, 7, 0, 0x127);  // the low byte: '\''
  zpxSetObjectInt(t, 8, 0, ';');
  EXPECT_EQ(zpxGetObjectInt(t, 7, 0), '\'');
  EXPECT_EQ(zpxGetObjectInt(t, 8, 0), ';');
  zpxSetObjectStrA(t, 10, 0, "'x;y';z");
  EXPECT_EQ(Cells(t, 0), "x;y|z");
  EXPECT_EQ(Taken(zpxGetObjectStrA(t, 10, 0)), "'x;y';z");
}

TEST_F(CsvTableTest, WholeTableText) {
  void* t = zpxCSVCreate();
  zpxSetObjectStrA(t, 11, 0, "a,b\r\n\r\n\"multi\nline\",c\rd\n");
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 3);
  EXPECT_EQ(Cells(t, 0), "a|b");
  EXPECT_EQ(Cells(t, 1), "multi\r\nline|c");
  EXPECT_EQ(Cells(t, 2), "d");
  // Empty lines are left out when joining.
  zpxSetObjectStrA(t, 10, 1, nullptr);
  EXPECT_EQ(Taken(zpxGetObjectStrA(t, 11, 0)), "a,b\nd");
  zpxSetObjectStrA(t, 11, 0, nullptr);
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 0);
  EXPECT_EQ(Taken(zpxGetObjectStrA(t, 11, 0)), "<null>");
  EXPECT_EQ(zpxCommandObject(t, 9), 0);
}

TEST_F(CsvTableTest, LoadAndSaveWholeFiles) {
  void* t = zpxCSVCreate();
  const std::string in = Write("in.csv", "\xEF\xBB\xBFname,value\r\n\r\nx,\"1,5\"\r\ny,\"two\r\nlines\"\r\n");
  zpxSetObjectStrA(t, 14, 0, in.c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 0);
  ASSERT_EQ(zpxGetObjectInt(t, 4, 0), 3);
  EXPECT_EQ(Cells(t, 1), "x|1,5");
  EXPECT_EQ(Cells(t, 2), "y|two\r\nlines");

  // A saved table loads back to the same cells.
  const std::string out = dir_.filePath("out.csv").toStdString();
  zpxSetObjectStrA(t, 15, 0, out.c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 0);
  EXPECT_EQ(Read(out), "name,value\r\nx,\"1,5\"\r\ny,\"two\r\nlines\"\r\n");
  void* back = zpxCSVCreate();
  zpxSetObjectStrA(back, 14, 0, out.c_str());
  EXPECT_EQ(Cells(back, 2), "y|two\r\nlines");

  // A file that cannot be read or written fails and keeps what was there.
  const std::string blocked = dir_.filePath("sub").toStdString();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  zpxSetObjectStrA(t, 15, 0, blocked.c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  zpxSetObjectStrA(t, 15, 0, dir_.filePath("no/such/folder.csv").toStdString().c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  EXPECT_EQ(Read(out), "name,value\r\nx,\"1,5\"\r\ny,\"two\r\nlines\"\r\n");
  zpxSetObjectStrA(t, 14, 0, dir_.filePath("missing.csv").toStdString().c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 0);
}

TEST_F(CsvTableTest, LineByLineReading) {
  void* t = zpxCSVCreate();
  zpxCSVSetItemA(t, 0, 0, "dropped when the file opens");
  const std::string in = Write("read.csv", ";not a comment,1\n\na,\"b\nc\",d\nlast\n");
  zpxSetObjectStrA(t, 12, 0, in.c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(t, 9, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(t, 4, 0), 0);
  EXPECT_EQ(zpxCommandObjectEx(t, 2, -1, 0), 1);
  EXPECT_EQ(zpxCommandObjectEx(t, 2, -1, 0), 1);
  EXPECT_EQ(Cells(t, 0), ";not|a|comment|1");
  EXPECT_EQ(Cells(t, 1), "a|b\r\nc|d");
  EXPECT_EQ(zpxCommandObjectEx(t, 2, 5, 0), 1);  // into line 5
  EXPECT_EQ(Cells(t, 5), "last");
  EXPECT_EQ(zpxCommandObjectEx(t, 2, -1, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  // Rewinding starts again.
  EXPECT_EQ(zpxCommandObject(t, 4), 1);
  EXPECT_EQ(zpxCommandObjectEx(t, 2, 0, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 0);
  // Writing needs a file open for writing.
  EXPECT_EQ(zpxCommandObjectEx(t, 3, 0, 0), 0);
  EXPECT_EQ(zpxCommandObject(t, 1), 1);
  EXPECT_EQ(zpxGetObjectInt(t, 9, 0), 0);
  EXPECT_EQ(zpxCommandObjectEx(t, 2, -1, 0), 0);
  EXPECT_EQ(zpxCommandObject(t, 4), 0);
  EXPECT_EQ(Cells(t, 0), ";not|a|comment|1");  // lines stay
  zpxSetObjectStrA(t, 12, 0, dir_.filePath("missing.csv").toStdString().c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(t, 9, 0), 0);
}

TEST_F(CsvTableTest, LineByLineWritingReplacesTheFileWhenClosed) {
  const std::string out = Write("write.csv", "old content\r\n");
  void* t = zpxCSVCreate();
  zpxCSVSetItemA(t, 0, 0, "a b");
  zpxCSVSetItemA(t, 2, 0, "c");
  zpxSetObjectStrA(t, 13, 0, out.c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(t, 9, 0), 1);
  EXPECT_EQ(zpxCommandObjectEx(t, 3, 0, 0), 1);
  EXPECT_EQ(zpxCommandObjectEx(t, 3, 1, 0), 0);  // a hole
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  EXPECT_EQ(zpxCommandObjectEx(t, 3, 9, 0), 0);
  EXPECT_EQ(zpxCommandObjectEx(t, 3, 2, 0), 1);
  // Until the file is closed the old content stays whole.
  EXPECT_EQ(Read(out), "old content\r\n");
  EXPECT_EQ(zpxCommandObject(t, 1), 1);
  EXPECT_EQ(Read(out), "\"a b\"\r\nc\r\n");
  EXPECT_EQ(Cells(t, 0), "a b");

  // A file that cannot be made fails to open.
  zpxSetObjectStrA(t, 13, 0, dir_.filePath("no/such/folder.csv").toStdString().c_str());
  EXPECT_EQ(zpxGetObjectInt(t, 16, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(t, 9, 0), 0);
  // Deleting the object closes (and finishes) the file it writes.
  const std::string last = dir_.filePath("last.csv").toStdString();
  zpxSetObjectStrA(t, 13, 0, last.c_str());
  zpxCommandObjectEx(t, 3, 2, 0);
  zpxDeleteObject(t);
  EXPECT_EQ(Read(last), "c\r\n");
}
