/*
 * Checks an in-memory ini file class by writing exact bytes to a temporary folder, loading them,
 * and comparing section lines, typed reads and the bytes saved back. Most tests go through a
 * fixture that owns the folder; the table of empty-value cases fills a section directly and needs
 * no disk. Sections are compared as whole line lists, so order and spelling count as well as
 * values. The Modified flag is followed from edit to save. A separate test at the end covers the
 * release result of an allocation list.
 */
#include "tools/uninstaller/utf8_mem_ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Each test gets a fresh fixture, so files of the same name in different tests can't meet;
// QTemporaryDir removes the folder when the fixture is destroyed.
class UninstallerIni : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  // A failed ASSERT here leaves only this helper, not the calling test. The file is closed when f
  // goes out of scope, so the bytes can be read back right after the call.
  void MakeFile(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The marker text keeps a file that can't be opened distinct from an empty one.
  QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir_;
};

TEST_F(UninstallerIni, LinesAreTrimmedAndEmptyValuesKeepTheirKey) {
  MakeFile("a.ini", "lost=1\r\n[Main]\r\n  A = 1  \r\nB=2\r\n");
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("a.ini")));
  EXPECT_EQ(*ini.FindSection(QStringLiteral("main")),
            (QStringList{QStringLiteral("A = 1"), QStringLiteral("B=2")}));
  // The name is everything before "=", blanks included: "A = 1" holds the key "A " with the value
  // " 1", so plain "A" is absent and gives the default.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("A "), QString()),
            QStringLiteral(" 1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("d")),
            QStringLiteral("d"));
  ini.WriteString(QStringLiteral("Main"), QStringLiteral("B"), QString());
  EXPECT_EQ(*ini.FindSection(QStringLiteral("Main")),
            (QStringList{QStringLiteral("A = 1"), QStringLiteral("B=")}));
  // Keys match without regard to case, and the line takes the spelling passed in: "B=" becomes
  // "b=3".
  ini.WriteString(QStringLiteral("Main"), QStringLiteral("b"), QStringLiteral("3"));
  EXPECT_EQ(*ini.FindSection(QStringLiteral("Main")),
            (QStringList{QStringLiteral("A = 1"), QStringLiteral("b=3")}));
  // An empty value moves the key to the end of its section.
  ini.WriteString(QStringLiteral("Main"), QStringLiteral("A "), QString());
  EXPECT_EQ(*ini.FindSection(QStringLiteral("Main")),
            (QStringList{QStringLiteral("b=3"), QStringLiteral("A =")}));
  EXPECT_TRUE(ini.Modified);
}

// A key written empty reads back empty even when the section held further
// lines of that name, which would otherwise surface once the first is gone.
TEST(UninstallerIniEmptyValue, EveryLineOfTheNameGoes) {
  struct Case {
    const char* name;
    QStringList before;
    QString key;
    QStringList after;
  } cases[] = {
      {"one line", {"Language=A", "Selected=1"}, "Language", {"Selected=1", "Language="}},
      {"a duplicate",
       {"Language=A", "x", "Language=../../x", "Selected=1"},
       "Language",
       {"x", "Selected=1", "Language="}},
      {"three, in other letter cases, one empty",
       {"Dir=/a", "DIR=", "dir=/c", "Other=1"},
       "Dir",
       {"Other=1", "Dir="}},
      // Blanks belong to the name: "Dir " and a line without "=" are other lines.
      {"other names stay", {"Dir =/a", "Dir", "Dir=/b", "Dir=/c"}, "Dir", {"Dir =/a", "Dir", "Dir="}},
  };
  for (const Case& c : cases) {
    TUTF8MemIniFile ini;
    *ini.AddSection(QStringLiteral("Main")) = c.before;
    // Cleared after the setup so that the check below can only pass if WriteString set it.
    ini.Modified = false;
    ini.WriteString(QStringLiteral("Main"), c.key, QString());
    EXPECT_EQ(*ini.FindSection(QStringLiteral("Main")), c.after) << c.name;
    // Starts non-empty so that the comparison proves ReadValue stored the empty value.
    QString value = QStringLiteral("x");
    EXPECT_TRUE(ini.ReadValue(QStringLiteral("Main"), c.key, value)) << c.name;
    EXPECT_EQ(value, QString()) << c.name;
    EXPECT_TRUE(ini.Modified) << c.name;
  }
}

TEST_F(UninstallerIni, PresentKeysWithoutNumbersReadZero) {
  MakeFile("b.ini", "[Install]\r\nPortable=yes\r\nEmpty=\r\nNumber= -12x\r\n[]\r\n");
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("b.ini")));
  // The default is for missing keys only: "yes" is present but holds no number, so it reads false
  // although the default is true.
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("Install"), QStringLiteral("Portable"), true));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("Install"), QStringLiteral("Empty"), true));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Install"), QStringLiteral("Missing"), true));
  // The leading blank is skipped and parsing stops at "x", so " -12x" gives -12, not the default
  // 5.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Install"), QStringLiteral("Number"), 5), -12);
  // "[]" is an ordinary line of the section before it.
  EXPECT_EQ(ini.FindSection(QStringLiteral("Install"))->back(), QStringLiteral("[]"));
}

TEST_F(UninstallerIni, SavedWithMarkCrLfAndAnEmptyLineAfterEverySection) {
  // Bare line feeds, no mark and an unfinished last line: the bytes expected below differ in each,
  // so the file must be rewritten even though no value was edited.
  MakeFile("c.ini", "[A]\nx=Ж\n[B]\ny=2");
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("c.ini")));
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_FALSE(ini.Modified);
  EXPECT_EQ(ReadFile(Path("c.ini")),
            QByteArray("\xEF\xBB\xBF[A]\r\nx=\xD0\x96\r\n\r\n[B]\r\ny=2\r\n\r\n"));
}

// UTF-8 without a byte-order mark stays UTF-8 when written back; only bytes
// that are not UTF-8 are read in the legacy code page.
TEST_F(UninstallerIni, Utf8WithoutMarkIsNeverGarbled) {
  MakeFile("d.ini", "[ManualUpdate]\r\nDir=/home/\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n");
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("d.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("ManualUpdate"), QStringLiteral("Dir"), QString()),
            QStringLiteral("/home/Иван"));
  // 0xC8 opens a two-byte UTF-8 sequence, but 0xE2 can't continue it, so the text is not valid
  // UTF-8 and the legacy reading applies.
  MakeFile("e.ini", "[M]\r\nDir=\xC8\xE2\xE0\xED\r\n");  // Windows-1251
  ASSERT_TRUE(ini.LoadFromFile(Path("e.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("M"), QStringLiteral("Dir"), QString()),
            QStringLiteral("Иван"));
}

TEST_F(UninstallerIni, UpdateFileCreatesTheFolderAndNeedsAName) {
  TUTF8MemIniFile ini;
  // No load has given the object a file name yet, so there is nowhere to save.
  EXPECT_FALSE(ini.UpdateFile());
  ASSERT_TRUE(ini.LoadFromFile(Path("new/sub/x.ini")));  // missing: empty, true
  ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QString());
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadFile(Path("new/sub/x.ini")), QByteArray("\xEF\xBB\xBF[S]\r\nK=\r\n\r\n"));
  // An ordinary file now stands where the folder would have to be, so saving must fail, and
  // Modified stays set because the edit hasn't reached the disk.
  MakeFile("file", "x");
  ASSERT_TRUE(ini.LoadFromFile(Path("file/x.ini")));
  ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(ini.Modified);
}

TEST(UninstallerAllocManager, ReleaseAll) {
  TCustomAllocManager manager;
  EXPECT_TRUE(manager.ReleaseAll());
  // A null entry doesn't count as a block, so the result stays true; the real allocation below
  // turns it false, and the list is emptied all the same.
  manager.Add(nullptr);
  EXPECT_TRUE(manager.ReleaseAll());
  manager.Add(std::malloc(4));
  EXPECT_FALSE(manager.ReleaseAll());
  EXPECT_TRUE(manager.Blocks.empty());
}

}  // namespace
}  // namespace uninstaller
