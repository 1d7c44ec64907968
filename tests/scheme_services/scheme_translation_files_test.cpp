/*
 * Checks how a translation table is written to and read from a CSV file, byte for byte where the
 * layout matters. Owners of a text either sit packed in the second cell of its row or go to a
 * second file, named after the main one with another extension and tied to it by row numbers. The
 * header's coding field tells the reader which layout it has. The fixture builds tables in a
 * temporary directory, and the error cases feed hand-written bytes to the reader to see the code
 * returned and the rows kept.
 */
#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "foundation/transl_text_reader.h"
#include "scheme_services/scheme_translation_files.h"
#include "scheme_services/transl_text_table.h"

namespace {

// Opened without text mode, so line breaks are compared as the bytes on disk. The "<missing>"
// result makes an absent file differ from an empty one.
std::string ReadTranslFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

void WriteTranslFileBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own checks.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Two languages; a row with two owners and a multi-line text, a row
// without owners and without a second text.
void FillTranslFixture(TTranslTextTable& table) {
  table.Languages = {"RU", "EN"};
  TTranslTextItem* first = table.AddItem();
  first->Kind = 1;
  // The line break here is a bare \n and the quotes are plain, so writing has to turn them into
  // \r\n and doubled quotes.
  first->Texts = {"Строка 1\nСтрока \"2\"", "Line 1\nLine \"2\""};
  first->Used = true;
  TTranslTextOwner* owner = first->AddNewOwner();
  owner->Id = "\x01\x2A";
  owner->Type = -1;
  owner->Description = "a.b";
  owner->Used = true;
  owner = first->AddNewOwner();
  owner->Type = 0;
  owner->Used = true;
  TTranslTextItem* second = table.AddItem();
  // One text for two languages: the missing one is written as a bare empty cell, which gives the
  // row its closing comma.
  second->Texts = {"Пуск"};
  second->Used = true;
}

// The UTF-8 byte order mark. The writer puts it first in both files, and the hand-made inputs use
// it to declare their bytes as UTF-8.
const std::string kTranslBomText = "\xEF\xBB\xBF";

// Gives each test a temporary directory of its own, removed with the fixture, so file names such
// as t.csv can repeat between tests.
class SchemeTranslationFiles : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return QDir(dir_.path()).filePath(QLatin1String(name)); }
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(SchemeTranslationFiles, OwnersInTheMainFileRoundTrip) {
  TTranslTextTable table;
  FillTranslFixture(table);
  int32_t error = -1;
  const QString file = PathOf("t.csv");
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, file, QString(), false, &error));
  EXPECT_EQ(error, kTranslOk);
  // The owner added last comes first in the packed cell: "q0qw" stands before the part with 012A,
  // the id bytes 01 and 2A in hexadecimal. A row without owners has a quoted empty cell there.
  EXPECT_EQ(ReadTranslFileBytes(file),
            kTranslBomText +
                "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\",\"RU\",\"EN\"\r\n"
                "\"1\",\"q0qw012Aqj1qaj2Ebw\",\"Строка 1\r\nСтрока \"\"2\"\"\",\"Line 1\r\nLine "
                "\"\"2\"\"\"\r\n"
                "\"0\",\"\",\"Пуск\",\r\n");

  TTranslTextTable back;
  // Starts with a value so that the check below proves the reader empties it when the header names
  // no service file.
  QString extension = QStringLiteral("old");
  ASSERT_TRUE(ReadSchemeTranslationCsv(back, file, &extension, kTranslReadAll, &error));
  EXPECT_TRUE(extension.isEmpty());
  EXPECT_EQ(back.Languages, table.Languages);
  ASSERT_EQ(back.RowCount(), 2);
  EXPECT_EQ(back.Row(0)->Kind, 1);
  EXPECT_EQ(back.Row(0)->RowId, 2);
  // Not equal to the fixture's text: writing made \n into \r\n, and reading keeps the pair as it
  // stands.
  EXPECT_EQ(back.Row(0)->Text(0), "Строка 1\r\nСтрока \"2\"");
  ASSERT_EQ(back.Row(0)->Owners.size(), 2u);
  EXPECT_EQ(back.Row(0)->Owners[0]->Id, "");  // the order written is kept
  EXPECT_EQ(back.Row(0)->Owners[1]->Description, "a.b");
  EXPECT_TRUE(back.Row(1)->Owners.empty());
  // The bare cell reads back as an empty string, just as a quoted empty one would.
  EXPECT_EQ(back.Row(1)->Text(1), "");
}

TEST_F(SchemeTranslationFiles, OwnersInAServiceFileRoundTrip) {
  TTranslTextTable table;
  FillTranslFixture(table);
  int32_t error = -1;
  const QString file = PathOf("t.csv");
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, file, QStringLiteral("csvd"), false, &error));
  const std::string main = ReadTranslFileBytes(file);
  // Only the header line is compared here: the coding field gains \EXT\csvd, from which the reader
  // learns the second file's extension.
  EXPECT_EQ(main.substr(0, main.find("\r\n")),
            kTranslBomText + "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\\EXT\\csvd\",\"RU\",\"EN\"");
  // With a service file the second cell holds the row's number instead of packed owners, here 2
  // for the second row.
  EXPECT_NE(main.find("\r\n\"0\",\"2\",\"Пуск\",\r\n"), std::string::npos);
  // One line for each owner: row number, id in hexadecimal, type, description. Both lines start
  // with 1 as both owners belong to the first row; row 2 has no owners and so no line. An empty id
  // is a bare cell.
  EXPECT_EQ(ReadTranslFileBytes(PathOf("t.csvd")),
            kTranslBomText + "\"1\",,\"0\",\r\n\"1\",\"012A\",\"-1\",\"a.b\"\r\n");

  TTranslTextTable back;
  QString extension;
  ASSERT_TRUE(ReadSchemeTranslationCsv(back, file, &extension, kTranslReadAll, &error));
  EXPECT_EQ(extension, QStringLiteral("csvd"));
  ASSERT_EQ(back.RowCount(), 2);
  ASSERT_EQ(back.Row(0)->Owners.size(), 2u);
  // Equal in the order the table holds after writing, so the id, type and description survive the
  // trip through the second file.
  EXPECT_EQ(CompareTranslOwners(*back.Row(0)->Owners[1], *table.Row(0)->Owners[1]), 0);
  EXPECT_TRUE(back.Row(1)->Owners.empty());
}

TEST_F(SchemeTranslationFiles, NothingUsedWritesNoFile) {
  TTranslTextTable table;
  FillTranslFixture(table);
  for (int32_t i = 0; i < table.RowCount(); ++i) table.Row(i)->Used = false;
  int32_t error = -1;
  // The fourth argument true limits writing to what is marked Used. With no such row the call must
  // fail before it creates the file.
  EXPECT_FALSE(WriteSchemeTranslationCsv(table, PathOf("t.csv"), QString(), true, &error));
  EXPECT_EQ(error, kTranslNoRows);
  EXPECT_FALSE(QFile::exists(PathOf("t.csv")));
  // An empty path is a write error, reported apart from the case of no rows.
  EXPECT_FALSE(WriteSchemeTranslationCsv(table, QString(), QString(), false, &error));
  EXPECT_EQ(error, kTranslWriteError);
}

TEST_F(SchemeTranslationFiles, UsedOnlyLeavesOutUnusedRowsAndOwners) {
  TTranslTextTable table;
  FillTranslFixture(table);
  // Owners[1] is the owner with the id, so the cell shrinks to the "q0qw" that opened it in the
  // first round trip.
  table.Row(0)->Owners[1]->Used = false;
  table.Row(1)->Used = false;
  int32_t error = -1;
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, PathOf("t.csv"), QString(), true, &error));
  const std::string bytes = ReadTranslFileBytes(PathOf("t.csv"));
  EXPECT_NE(bytes.find("\"1\",\"q0qw\","), std::string::npos);
  EXPECT_EQ(bytes.find("Пуск"), std::string::npos);
}

// A write that fails leaves the old translation file as it was.
TEST_F(SchemeTranslationFiles, FailedWriteKeepsTheOldFiles) {
  const QString file = PathOf("t.csv");
  WriteTranslFileBytes(file, "old translations");
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("t.csvd")));  // no service file can be made
  TTranslTextTable table;
  FillTranslFixture(table);
  int32_t error = -1;
  // A directory already has the name t.csvd, so the service file cannot be made. The main file
  // could still be written, and the test holds that it must not be: a new main file beside no
  // service file would lose both the old texts and the owners.
  EXPECT_FALSE(WriteSchemeTranslationCsv(table, file, QStringLiteral("csvd"), false, &error));
  EXPECT_EQ(error, kTranslWriteError);
  EXPECT_EQ(ReadTranslFileBytes(file), "old translations");
}

// The field is a list of parts split by backslashes. Blanks and tabs around it do not count, a
// repeated EXT takes the last value ("a" then "b" gives "b"), and CODING is found even behind
// other letters. In the case with an empty extension the scan stops before CODING is reached, so
// the coding is not accepted; with CODING first the same empty extension does no harm.
TEST(TranslationCodingField, PartsInAnyOrder) {
  const struct {
    const char* field;
    bool hasExtension;
    bool codingOk;
    const char* extension;
  } cases[] = {
      {"CODING\\АБВГД", false, true, ""},
      {" CODING\\АБВГД\\EXT\\csvd\t", true, true, "csvd"},
      {"EXT\\csvd\\CODING\\АБВГД", true, true, "csvd"},
      {"EXT\\a\\EXT\\b\\CODING\\АБВГД", true, true, "b"},
      {"EXT\\\\CODING\\АБВГД", true, false, ""},  // an empty extension ends the scan
      {"CODING\\АБВГД\\EXT\\", true, true, ""},
      {"CODING\\ABCDE", false, false, ""},
      {"xxCODING\\АБВГД", false, true, ""},
  };
  for (const auto& c : cases) {
    // Each result starts as the opposite of what is expected, so a value the parser leaves
    // untouched fails the check.
    bool has = !c.hasExtension, coding = !c.codingOk;
    std::string extension = "?";
    ParseTranslationCodingField(c.field, &has, &coding, &extension);
    EXPECT_EQ(has, c.hasExtension) << c.field;
    EXPECT_EQ(coding, c.codingOk) << c.field;
    EXPECT_EQ(extension, c.extension) << c.field;

    // The same field as the second of a header row the reader holds.
    const std::string row = std::string("\"ZPXTRANSLATESERV\",\"") + c.field + "\",\"RU\"\r\n";
    TTranslTextReader reader;
    reader.TextsAreUtf8 = true;
    ASSERT_TRUE(reader.OpenReadBytes(row.data(), row.size(), 1000));
    // The header function looks at the row the reader currently holds, so a row must have been
    // read first.
    ASSERT_TRUE(reader.ReadRow());
    has = !c.hasExtension;
    coding = !c.codingOk;
    extension = "?";
    // Must agree with the plain parser on each case above, though here the field comes out of a
    // quoted cell.
    ReadTranslationServiceHeader(reader, &has, &coding, &extension);
    EXPECT_EQ(has, c.hasExtension) << "row " << c.field;
    EXPECT_EQ(coding, c.codingOk) << "row " << c.field;
    EXPECT_EQ(extension, c.extension) << "row " << c.field;
  }
  // A header row of one field has no coding field.
  const std::string lone = "\"ZPXTRANSLATESERV\"\r\n";
  TTranslTextReader reader;
  reader.TextsAreUtf8 = true;
  ASSERT_TRUE(reader.OpenReadBytes(lone.data(), lone.size(), 1000));
  ASSERT_TRUE(reader.ReadRow());
  // Starts as true, so both false results below were really set for the header without a coding
  // field.
  bool has = true, coding = true;
  std::string extension = "?";
  ReadTranslationServiceHeader(reader, &has, &coding, &extension);
  EXPECT_FALSE(has);
  EXPECT_FALSE(coding);
  EXPECT_EQ(extension, "");
}

TEST_F(SchemeTranslationFiles, ReadingErrors) {
  const std::string header = kTranslBomText + "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\",\"RU\",\"EN\"\r\n";
  const std::string serviceHeader =
      kTranslBomText + "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\\EXT\\csvd\",\"RU\",\"EN\"\r\n";
  // Cases pair a main file, and perhaps a service file, with the expected code and row count. A
  // reading error does not clear the table: rows taken before it stay.
  const struct {
    const char* name;
    std::string main;
    const char* service;  // null: none written
    int32_t mode;
    int32_t error;
    // Shows how far reading got. A short second row leaves the first, so 1. A malformed owner
    // leaves 1 too, as its row is already in the table, while an empty kind leaves 0. Errors in
    // the service file come after the main rows are in, so all of these stay.
    int32_t rowsKept;
  } cases[] = {
      {"no magic", kTranslBomText + "\"OTHER\",\"x\",\"RU\"\r\n", nullptr, kTranslReadAll,
       kTranslBadFormat, 0},
      {"short header", kTranslBomText + "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\"\r\n", nullptr,
       kTranslReadAll, kTranslBadFormat, 0},
      {"legacy header read as UTF-8",
       "\"ZPXTRANSLATESERV\",\"CODING\\\xC0\xC1\xC2\xC3\xC4\",\"RU\"\r\n", nullptr,
       kTranslReadAll, kTranslBadCoding, 0},
      {"row with too few fields", header + "\"0\",\"\",\"a\",\"b\"\r\n\"0\",\"\"\r\n", nullptr,
       kTranslReadAll, kTranslReadError, 1},
      {"row with an empty kind", header + ",\"\",\"a\",\"b\"\r\n", nullptr, kTranslReadAll,
       kTranslReadError, 0},
      {"malformed owner", header + "\"0\",\"0q1x\",\"a\",\"b\"\r\n", nullptr, kTranslReadAll,
       kTranslReadError, 1},
      {"header only ignores malformed rows", header + "\"0\"\r\n", nullptr, kTranslReadHeader,
       kTranslOk, 0},
      {"extra fields dropped", header + "\"0\",\"\",\"a\",\"b\",\"c\"\r\n", nullptr,
       kTranslReadAll, kTranslOk, 1},
      {"last row without a line break", header + "\"0\",\"\",\"a\",", nullptr, kTranslReadAll,
       kTranslOk, 1},
      {"service file missing", serviceHeader + "\"0\",\"1\",\"a\",\"b\"\r\n", nullptr,
       kTranslReadAll, kTranslServiceFile, 1},
      {"service row names a missing row",
       serviceHeader + "\"0\",\"1\",\"a\",\"b\"\r\n\"0\",\"2\",\"c\",\"d\"\r\n",
       "\xEF\xBB\xBF\"1\",\"01\",\"0\",\"\"\r\n\"7\",\"02\",\"0\",\"\"\r\n", kTranslReadAll,
       kTranslCoherence, 2},
      {"short service row", serviceHeader + "\"0\",\"1\",\"a\",\"b\"\r\n", "\"1\",\"01\",\"0\"\r\n",
       kTranslReadAll, kTranslReadError, 1},
  };
  for (const auto& c : cases) {
    const QString file = PathOf("r.csv");
    // An earlier case may have left a service file behind, and a case with a null service must
    // find none.
    QFile::remove(PathOf("r.csvd"));
    WriteTranslFileBytes(file, c.main);
    if (c.service) WriteTranslFileBytes(PathOf("r.csvd"), c.service);
    TTranslTextTable table;
    int32_t error = -1;
    // The extension result is optional: null is passed where the caller has no use for it.
    const bool ok = ReadSchemeTranslationCsv(table, file, nullptr, c.mode, &error);
    EXPECT_EQ(ok, c.error == kTranslOk) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(table.RowCount(), c.rowsKept) << c.name;
  }
  TTranslTextTable table;
  int32_t error = -1;
  EXPECT_FALSE(ReadSchemeTranslationCsv(table, PathOf("none.csv"), nullptr, kTranslReadAll, &error));
  // A main file that does not exist gives the same code as a malformed row, unlike a missing
  // service file, which has its own.
  EXPECT_EQ(error, kTranslReadError);
}

TEST_F(SchemeTranslationFiles, TwoLanguageModeChecksAndKeepsOnlyThoseTexts) {
  const QString file = PathOf("r.csv");
  WriteTranslFileBytes(file, kTranslBomText +
                                 "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\",\"A\",\"B\",\"C\"\r\n"
                                 "\"0\",\"\",\"a\",\"b\",\"c\"\r\n");
  TTranslTextTable table;
  table.SourceLanguage = 0;
  table.TargetLanguage = 2;
  int32_t error = -1;
  ASSERT_TRUE(ReadSchemeTranslationCsv(table, file, nullptr, kTranslReadTwoLanguages, &error));
  // Texts keep the positions they have in the file: the skipped language leaves an empty text at
  // index 1, and the target stays at index 2 instead of moving down.
  EXPECT_EQ(table.Row(0)->Text(0), "a");
  EXPECT_EQ(table.Row(0)->Text(1), "");
  EXPECT_EQ(table.Row(0)->Text(2), "c");
  // The file has languages 0 to 2, so 3 lies just past the end and the read is refused.
  table.TargetLanguage = 3;
  EXPECT_FALSE(ReadSchemeTranslationCsv(table, file, nullptr, kTranslReadTwoLanguages, &error));
  EXPECT_EQ(error, kTranslNoLanguage);
}

TEST_F(SchemeTranslationFiles, QuoteAndSeparatorComeFromTheFile) {
  const QString file = PathOf("r.csv");
  // The reader takes its marks from the header: an apostrophe as quote and a semicolon as
  // separator. Hence the semicolon in 'a;b' is text, and the doubled apostrophe in 'it''s' stands
  // for one.
  WriteTranslFileBytes(file, kTranslBomText +
                                 "'ZPXTRANSLATESERV';'CODING\\АБВГД';'RU';'EN'\r\n"
                                 "'0';'';'a;b';'it''s'\r\n");
  TTranslTextTable table;
  int32_t error = -1;
  ASSERT_TRUE(ReadSchemeTranslationCsv(table, file, nullptr, kTranslReadAll, &error));
  EXPECT_EQ(table.Quote, '\'');
  EXPECT_EQ(table.Separator, ';');
  EXPECT_EQ(table.Row(0)->Text(0), "a;b");
  EXPECT_EQ(table.Row(0)->Text(1), "it's");
  // Written again, every cell keeps those marks.
  const QString copy = PathOf("copy.csv");
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, copy, QString(), false, &error));
  EXPECT_EQ(ReadTranslFileBytes(copy), kTranslBomText +
                                           "'ZPXTRANSLATESERV';'CODING\\АБВГД';'RU';'EN'\r\n"
                                           "'0';'';'a;b';'it''s'\r\n");
}

// Only a dot in the last path component starts an extension: the one in the directory b.c stays,
// and a name without an extension gets one added. An empty name or extension gives an empty result
// instead of half a path.
TEST(TranslationFileNames, ReplaceFileExtension) {
  EXPECT_EQ(ReplaceFileExtension(QStringLiteral("/a/b.c/t.csv"), QStringLiteral("csvd")),
            QStringLiteral("/a/b.c/t.csvd"));
  EXPECT_EQ(ReplaceFileExtension(QStringLiteral("/a/b.c/t"), QStringLiteral("csvd")),
            QStringLiteral("/a/b.c/t.csvd"));
  EXPECT_EQ(ReplaceFileExtension(QString(), QStringLiteral("csvd")), QString());
  EXPECT_EQ(ReplaceFileExtension(QStringLiteral("t.csv"), QString()), QString());
}

TEST(TranslationFileNames, ErrorMessagesNameTheFiles) {
  EXPECT_EQ(TranslationErrorMessage(kTranslCoherence, QStringLiteral("/d/t.csv"),
                                    QStringLiteral("csvd")),
            QStringLiteral("Ошибка связности двух файлов при чтении\nОсновной файл: "
                           "/d/t.csv\nСлужебный файл: /d/t.csvd"));
  EXPECT_EQ(TranslationErrorMessage(kTranslReadError, QStringLiteral("/d/t.csv"), QString()),
            QStringLiteral("Ошибка чтения файла:\n/d/t.csv"));
  EXPECT_TRUE(TranslationErrorMessage(kTranslOk, QStringLiteral("x"), QString()).isEmpty());
  // A code without a message of its own gives an empty text, the same as success.
  EXPECT_TRUE(TranslationErrorMessage(42, QStringLiteral("x"), QString()).isEmpty());
}

// A file that says it is UTF-8 (its mark) but holds other bytes: every text
// read is valid UTF-8, each bad sequence one U+FFFD, the good texts as they
// stand; written again the file reads back the same texts.
TEST_F(SchemeTranslationFiles, TextsThatAreNotUtf8AreMadeValidWhenRead) {
  const QString file = PathOf("r.csv");
  // C9 opens a two-byte sequence, yet the quote after it must still close the cell. Keep the
  // character after each hex escape outside 0-9 and A-F, or the compiler takes it into the escape.
  WriteTranslFileBytes(file, kTranslBomText +
                                 "\"ZPXTRANSLATESERV\",\"CODING\\АБВГД\",\"RU\",\"E\xC9\"\r\n"
                                 "\"0\",\"\",\"Насос\",\"P\xFFmp\"\r\n"
                                 "\"0\",\"\",\"\xC3\x28\",\"\xED\xA0\x80ok\"\r\n"
                                 "\"0\",\"\",\"\xEF\xBB\xBFN\xFF\",\"x\"\r\n");
  TTranslTextTable table;
  int32_t error = -1;
  ASSERT_TRUE(ReadSchemeTranslationCsv(table, file, nullptr, kTranslReadAll, &error));
  ASSERT_EQ(table.Languages.size(), 2u);
  EXPECT_EQ(table.Languages[1], "E\xEF\xBF\xBD");
  ASSERT_EQ(table.RowCount(), 3);
  // In C3 28 only the first byte is bad: 28 is an ordinary bracket and must survive behind the
  // U+FFFD.
  const struct {
    int32_t row, language;
    std::string text;
  } expected[] = {
      {0, 0, "Насос"},
      {0, 1, "P\xEF\xBF\xBDmp"},
      {1, 0, "\xEF\xBF\xBD("},
      {2, 0, "\xEF\xBB\xBFN\xEF\xBF\xBD"},  // a leading U+FEFF is the text's own
  };
  for (const auto& e : expected)
    EXPECT_EQ(table.Row(e.row)->Text(e.language), e.text) << e.row << " " << e.language;
  // A surrogate's bytes are no UTF-8 either.
  const std::string surrogate = table.Row(1)->Text(1);
  // How many U+FFFD replace the three surrogate bytes is left open here; only validity and the
  // "ok" behind them are checked.
  EXPECT_TRUE(QByteArrayView(surrogate.data(), qsizetype(surrogate.size())).isValidUtf8());
  EXPECT_EQ(surrogate.substr(surrogate.size() - 2), "ok");

  // The copy is compared for these two rows only; the third, with its leading U+FEFF, is not part
  // of the second half.
  for (TTranslTextItem* row : {table.Row(0), table.Row(1)}) row->Used = true;
  const QString copy = PathOf("copy.csv");
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, copy, QString(), false, &error));
  TTranslTextTable again;
  ASSERT_TRUE(ReadSchemeTranslationCsv(again, copy, nullptr, kTranslReadAll, &error));
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t l = 0; l < 2; ++l) EXPECT_EQ(again.Row(r)->Text(l), table.Row(r)->Text(l));
}
