// The files behind the interface language that cannot serve are reported at
// start-up instead of being passed over in silence.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

#include "interface_texts/interface_paths.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/language_file_checks.h"
#include "interface_texts/message_boxes.h"
#include "language_fixture.h"

namespace {

// Texts in the order the boxes were raised. The presenter is a plain function with no object
// behind it, so the record lives at namespace scope and SetUp must clear it between tests.
std::vector<QString> gLanguageFileBoxes;
int RecordLanguageFileBox(const QString& text, const QString&, int) {
  gLanguageFileBoxes.push_back(text);
  return 1;
}

// Replaces whatever the file held, because WriteOnly truncates; tests rely on this to spoil a file
// that was good a moment before. No text mode is set, so CR LF pairs reach the disk unchanged. A
// failed ASSERT_TRUE here returns from this helper alone, and the calling test runs on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

class LanguageFileChecks : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    gLanguageFileBoxes.clear();
    SetMessageBoxPresenter(RecordLanguageFileBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    TLanguageFixture::TearDown();
  }
};

TEST_F(LanguageFileChecks, ADamagedLanguageIniIsToldFromAGoodOne) {
  const QString path = SettingsFolder() + QStringLiteral("Language.ini");
  // The table is read as bytes on disk to expected verdict. An empty file, a lone BOM at the start
  // and bytes above 0x7F in a value all count as good; what counts as damage is a line without
  // "=", a section name left open, or binary bytes. The binary row passes its length because a
  // QByteArray built from a bare char pointer would stop at the NUL.
  struct Case {
    const char* what;
    QByteArray bytes;  // "<folder>": a folder in its place
    bool damaged;
  } cases[] = {
      {"a choice", "\xEF\xBB\xBF[Language]\r\nLanguage=English\r\nSelected=1\r\n", false},
      {"remarks and blank lines", "; mine\n\n[Language]\nLanguage=\n", false},
      {"empty", "", false},
      {"binary bytes", QByteArray("\x01\x02\0\xFF[Language]", 13), true},
      {"a legacy code page", "[Language]\nLanguage=\xC0\xC1\n", false},
      {"a line that is no setting", "[Language]\nLanguage English\n", true},
      {"an open section name", "[Language\nLanguage=English\n", true},
      {"<folder>", "", true},
  };
  // Has to be asked before the loop, which creates the file.
  EXPECT_FALSE(LanguageIniDamaged(path)) << "missing";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous row may have left a file or a folder at this path. One of these two calls fails
    // and is ignored; without the pair, the folder row could not create its folder over a file.
    QFile::remove(path);
    QDir().rmdir(path);
    // The comparison goes through std::string because == on two char pointers would compare
    // addresses.
    if (std::string(c.what) == "<folder>")
      ASSERT_TRUE(QDir().mkpath(path));
    else
      WriteBytes(path, c.bytes);
    EXPECT_EQ(LanguageIniDamaged(path), c.damaged);
  }
}

TEST_F(LanguageFileChecks, ATranslationFileThatCannotBeReadIsTold) {
  const QString good = WriteLanguageFile(ProgramFolder(), "English",
                                         {{"Messages", "Hello", 2, "Hello"}});
  // Absence is not a problem to report: a missing file and an empty path both give false, just as
  // a readable file does.
  EXPECT_FALSE(TranslationFileUnreadable(good));
  EXPECT_FALSE(TranslationFileUnreadable(ProgramFolder() + QStringLiteral("missing.bin")));
  EXPECT_FALSE(TranslationFileUnreadable(QString()));
  const QString bad = ProgramFolder() + QStringLiteral("bad.bin");
  WriteBytes(bad, "ZPXINTERFACE");
  EXPECT_TRUE(TranslationFileUnreadable(bad));
  WriteBytes(bad, "ZPXINTERFACEBINARY\x07\0\0\0");
  EXPECT_TRUE(TranslationFileUnreadable(bad)) << "unknown version";
  const QString folder = ProgramFolder() + QStringLiteral("folder.bin");
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(TranslationFileUnreadable(folder));
}

// Each problem is one warning box naming the file.
TEST_F(LanguageFileChecks, StartUpReportsEachProblemNamingTheFile) {
  EXPECT_EQ(ReportLanguageFileProblems(), 0);
  EXPECT_TRUE(gLanguageFileBoxes.empty());

  WriteBytes(LanguageIniPath(), QByteArray("\0\0\0", 3));
  UseLanguage("English");
  // A valid file is written first, so that the path the program looks up is confirmed before the
  // content is spoiled in place.
  const QString translation = WriteLanguageFile(ProgramFolder(), "English", {});
  ASSERT_EQ(GetLanguageFilePath(), translation);
  WriteBytes(translation, "garbage");
  // The result is the number of problems found, here two. The ini file is reported before the
  // translation, which is what the indexes 0 and 1 below depend on.
  EXPECT_EQ(ReportLanguageFileProblems(), 2);
  ASSERT_EQ(gLanguageFileBoxes.size(), 2u);
  EXPECT_TRUE(gLanguageFileBoxes[0].contains(LanguageIniPath()))
      << gLanguageFileBoxes[0].toStdString();
  EXPECT_TRUE(gLanguageFileBoxes[0].contains(QStringLiteral("повреждён")));
  EXPECT_TRUE(gLanguageFileBoxes[1].contains(translation)) << gLanguageFileBoxes[1].toStdString();
  EXPECT_TRUE(gLanguageFileBoxes[1].contains(QStringLiteral("не читается")));
}

}  // namespace
