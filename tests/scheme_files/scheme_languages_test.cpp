// The scheme's language list: its text block reads back what was written,
// odd lines are handled as a user expects, and a whole text scheme keeps
// the block on a round trip while a partial load leaves it alone.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/bitmap_pool.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/scheme_languages.h"
#include "scheme/macro_block.h"
#include "scheme_file_test_support.h"

namespace {

// The level sets the indentation of the keyword line, and -1 writes the block without any.
std::string LanguagesText(const TTranslLanguages& languages, int32_t level) {
  TLocalMemIO out;
  out.CreateAdaptive(256, 0, 0);
  EXPECT_TRUE(WriteSchemeLanguagesText(&out, &languages, level));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

// Reads `text`, whose first line is the block's keyword line.
bool ReadLanguages(std::string text, TTranslLanguages& into, bool* errors = nullptr) {
  // The text is taken by value because the reader needs a writable buffer that lives as long as it
  // does.
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("t"), false);
  EXPECT_TRUE(reader.NextLine(true));
  const bool ok = ReadSchemeLanguagesText(reader, &into);
  // Errors are reported apart from the result, since a block cut short gives false without
  // counting as a reader error.
  if (errors) *errors = reader.HasErrors();
  return ok;
}

TEST(SchemeLanguages, TwoLanguagesWriteSevenLinesAndReadBack) {
  TTranslLanguages languages;
  languages.Names = {"Русский", "English"};
  // Current is an index from zero, so 1 marks the second name. It is not stored as a number: the
  // word "current" follows that language's name.
  languages.Current = 1;
  languages.Delimiter = ';';
  const std::string text = LanguagesText(languages, 1);
  EXPECT_EQ(text,
            " languages\r\n"
            "  begin\r\n"
            "   lang \"Русский\"\r\n"
            "   lang \"English\" current\r\n"
            "   csvdelim \";\"\r\n"
            "  end\r\n"
            "\r\n");
  TTranslLanguages read;
  // A name already in the list must be gone after reading, so the block replaces the list and does
  // not extend it.
  read.Names = {"stale"};
  ASSERT_TRUE(ReadLanguages(text, read));
  EXPECT_EQ(read.Names, languages.Names);
  EXPECT_EQ(read.Current, 1);
  EXPECT_EQ(read.Delimiter, ';');
  EXPECT_TRUE(read.File.isEmpty());
}

TEST(SchemeLanguages, EscapedNamesAndFileReadBackUnchanged) {
  TTranslLanguages languages;
  languages.Names = {"say \"hi\"\nback\\slash"};
  languages.Current = 0;
  languages.File = QStringLiteral("/tmp/перевод \"1\".csv");
  const std::string flat = LanguagesText(languages, -1);
  // The line break inside the name is written as an escape, so a raw one followed by a space could
  // only come from indentation.
  EXPECT_EQ(flat.find("\n "), std::string::npos);  // no indentation at all
  TTranslLanguages read;
  ASSERT_TRUE(ReadLanguages(flat, read));
  EXPECT_EQ(read.Names, languages.Names);
  EXPECT_EQ(read.Current, 0);
  EXPECT_EQ(read.File, languages.File);
  EXPECT_EQ(read.Delimiter, ',');
}

TEST(SchemeLanguages, EmptyListWritesNothing) {
  EXPECT_EQ(LanguagesText(TTranslLanguages{}, 0), "");
  TLocalMemIO out;
  out.CreateAdaptive(16, 0, 0);
  // A missing list counts as success, just like an empty one, and nothing is written.
  EXPECT_TRUE(WriteSchemeLanguagesText(&out, nullptr, 0));
  EXPECT_EQ(out.GetPosition(), 0);
}

TEST(SchemeLanguages, OddLinesAreReadAsAUserExpects) {
  struct Row {
    const char* body;
    bool ok;
    std::vector<std::string> names;
    int32_t current;
    char delimiter;
  };
  // Names lose their outer spaces and "current" is matched in any case. In the second row the bare
  // "lang" adds nothing, so "b" gets index 0. An index of -1 means that no language is marked. The
  // delimiter text "\t;" gives the letter t, because this escape is not turned into a tab.
  const Row rows[] = {
      // an empty name adds nothing and its "current" mark is ignored
      {"lang \"\" current\r\nlang \"a\"\r\nend\r\n", true, {"a"}, -1, ','},
      {"lang\r\nlang \" b \" CURRENT\r\nend\r\n", true, {"b"}, 0, ','},
      // an empty delimiter keeps the comma; a longer one gives its first byte
      {"csvdelim \"\"\r\nend\r\n", true, {}, -1, ','},
      {"csvdelim \"\\t;\"\r\nend\r\n", true, {}, -1, 't'},
      // other words, also a nested keyword, are skipped
      {"languages\r\nwhatever 1 2\r\nlang x\r\nend\r\n", true, {"x"}, -1, ','},
      // cut before "end": false, what was read stays
      {"lang \"a\"\r\n", false, {"a"}, -1, ','},
      {"", false, {}, -1, ','},
  };
  int index = 0;
  for (const Row& row : rows) {
    TTranslLanguages read;
    // Starts as true so that the check below passes only if the reader really reported no errors.
    bool errors = true;
    EXPECT_EQ(ReadLanguages(std::string("languages\r\nbegin\r\n") + row.body, read, &errors),
              row.ok)
        << "row " << index;
    EXPECT_FALSE(errors) << "row " << index;
    EXPECT_EQ(read.Names, row.names) << "row " << index;
    EXPECT_EQ(read.Current, row.current) << "row " << index;
    EXPECT_EQ(read.Delimiter, row.delimiter) << "row " << index;
    ++index;
  }
}

// The language list is shared by the whole process, so it is cleared on both sides of each test.
// The bitmap pool, shared as well, is emptied afterwards.
class SchemeLanguagesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SchemeLanguages().Clear();
  }
  void TearDown() override {
    SchemeLanguages().Clear();
    BitmapPool().Clear();
  }
  QString Write(const std::string& name, const std::string& bytes) {
    const QString path = dir_.filePath(QString::fromStdString(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  // Only a whole load may touch the shared language list. Besides the failure flag, the list of
  // load errors must be empty, so a block that is merely reported as odd fails the test too.
  std::unique_ptr<TBlock> Load(const QString& path, bool whole) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = whole;
    auto root = std::unique_ptr<TBlock>(LoadSchemeFile(nullptr, params));
    EXPECT_FALSE(params.Failed);
    EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
    return root;
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

// The byte order mark is a literal of its own because a hex escape takes in as many hex digits as
// follow: joined to the next literal, the E of EXPSYSUT8 would become part of the last escape.
const char kSchemeWithLanguages[] =
    "\xEF\xBB\xBF"
    "EXPSYSUT8\r\n"
    "version 1 rev 0 2024.3.5.14.7.2\r\n"
    "\r\n"
    "languages\r\n"
    " begin\r\n"
    "  lang \"Русский\"\r\n"
    "  lang \"English\" current\r\n"
    "  csvdelim \";\"\r\n"
    "  file \"tr.csv\"\r\n"
    " end\r\n"
    "\r\n"
    "system\r\n"
    " begin\r\n"
    " end\r\n";

TEST_F(SchemeLanguagesFile, WholeSchemeKeepsTheBlockOnARoundTrip) {
  const QString in = Write("in.txt", kSchemeWithLanguages);
  auto root = Load(in, true);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(SchemeLanguages().Names.size(), 2u);
  const QString out = dir_.filePath("out.txt");
  // The writer is given no language list; it takes the shared one that the load has just filled.
  ASSERT_TRUE(SaveSchemeText(true, static_cast<TMacroBlock*>(root.get()), 0, nullptr, out,
                             nullptr, false, false, nullptr));
  const std::string saved = ReadWholeFile(out);
  EXPECT_NE(saved.find("  lang \"English\" current\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("  file \"tr.csv\"\r\n"), std::string::npos) << saved;
  // and the saved text reads back to the same list
  SchemeLanguages().Clear();
  // The list was emptied just before, so the names checked below can only come from the saved
  // text.
  auto again = Load(Write("again.txt", saved), true);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(SchemeLanguages().Names, (std::vector<std::string>{"Русский", "English"}));
  EXPECT_EQ(SchemeLanguages().Current, 1);
  EXPECT_EQ(SchemeLanguages().Delimiter, ';');
}

TEST_F(SchemeLanguagesFile, PartialLoadSkipsTheBlockAndWholeLoadDropsAStaleList) {
  SchemeLanguages().Names = {"old"};
  // The file names two languages, but a partial load must read past them and keep "old".
  auto partial = Load(Write("in.txt", kSchemeWithLanguages), false);
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(SchemeLanguages().Names, std::vector<std::string>{"old"});

  const std::string plain =
      "\xEF\xBB\xBF"
      "EXPSYSUT8\r\nversion 1\r\n\r\nsystem\r\n begin\r\n end\r\n";
  // Here a missing block means an empty list. The scheme global parameters behave the other way: a
  // whole scheme without their section leaves them as they are.
  auto whole = Load(Write("plain.txt", plain), true);
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(SchemeLanguages().Empty());
}

}  // namespace

TEST(SchemeLanguages, OnlyAnAsciiDelimiterIsTakenAndEveryOneReadsBackAsWritten) {
  struct Case {
    const char* value;  // the escaped text of "csvdelim"
    char delimiter;
  };
  const Case cases[] = {
      {"\";\"", ';'}, {"\"|x\"", '|'}, {"\"\\\"\"", '"'},
      // A character of several bytes, or a lone byte of one, is refused.
      {"\"\xC3\xA9\"", ','}, {"\"\xE2\x80\x94\"", ','}, {"\"\xA9\"", ','}, {"\"\"", ','},
  };
  // Each delimiter is read, written and read again. The quote shows why the second pass matters:
  // it has to be escaped on writing to come back as itself. The one language is needed because an
  // empty list writes no text to read back.
  for (const Case& c : cases) {
    // Adds the delimiter text to any failure message in this round.
    SCOPED_TRACE(c.value);
    TTranslLanguages read;
    ASSERT_TRUE(ReadLanguages(std::string("languages\r\n begin\r\n  lang \"Ru\"\r\n  csvdelim ") +
                                  c.value + "\r\n end\r\n",
                              read));
    EXPECT_EQ(read.Delimiter, c.delimiter);
    TTranslLanguages again;
    ASSERT_TRUE(ReadLanguages(LanguagesText(read, 0), again));
    EXPECT_EQ(again.Delimiter, c.delimiter);
  }
  // A delimiter that came in otherwise is not written as a lone byte.
  TTranslLanguages odd;
  odd.Names = {"Ru"};
  // Set directly, this byte bypasses the check made on reading, so the writer has to refuse it as
  // well and puts a comma in its place.
  odd.Delimiter = '\xE9';
  EXPECT_NE(LanguagesText(odd, 0).find("csvdelim \",\""), std::string::npos);
}
