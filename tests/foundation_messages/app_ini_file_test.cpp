// The settings file: lazy opening, remembered sections, writing back only
// what changed, and never over a file that could not be read.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/app_ini_file.h"
#include "interface_texts/message_boxes.h"
#include "program_folders_fixture.h"

namespace {

// Shared by the recorder and the tests. SetUp clears it, and tests clear it again where they count
// boxes afresh.
std::vector<QString> gShown;

// Stands in for the real box: it keeps the text, drops caption and flags, and answers at once, so
// a failed load can be checked without a user.
int RecordIniBox(const QString& text, const QString&, int) {
  gShown.push_back(text);
  return 1;
}

class AppIniTest : public ProgramFoldersFixture {
 protected:
  // The base set-up runs first, because iniPath_ is built from the settings_ folder of the base
  // fixture. The recorder goes in last, after the old presenter is saved.
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    iniPath_ = settings_ + "Zpx.ini";
    saved_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(RecordIniBox);
    gShown.clear();
  }
  // Closes without saving while the recorder and the folders are still in place, so that changes a
  // test left pending are not written. The result is ignored, as many tests have closed the file
  // already.
  void TearDown() override {
    ini_.Close(false);
    SetMessageBoxPresenter(saved_);
    ProgramFoldersFixture::TearDown();
  }
  TAppIniFile ini_;
  QString iniPath_;
  TMessageBoxPresenter saved_ = nullptr;
};

// With no file on disk a read gives the default, yet the object counts as open and knows its path.
// Closing with save still succeeds and creates nothing, since nothing was changed.
TEST_F(AppIniTest, ReadingOpensTheFileAndWritesNothing) {
  EXPECT_FALSE(ini_.IsOpen());
  EXPECT_EQ(ini_.ReadInteger("General", "Width", 640), 640);
  EXPECT_TRUE(ini_.IsOpen());
  EXPECT_EQ(ini_.FileName(), iniPath_);
  EXPECT_TRUE(ini_.Close(true));
  EXPECT_FALSE(QFile::exists(iniPath_));
  EXPECT_EQ(ini_.FileName(), QString());

  // An existing file is left byte for byte as it was after reads only.
  const QByteArray original = "[General]\nWidth = 3\nWidth=800\n";
  ASSERT_TRUE(WriteFile(iniPath_, original));
  // Close emptied the name, so this read opens the file anew. It gives 800 from the second line,
  // not 3 from the line with spaces around the equals sign.
  EXPECT_EQ(ini_.ReadInteger("General", "Width", 640), 800);
  EXPECT_TRUE(ini_.Close(true));
  EXPECT_EQ(ReadFile(iniPath_), original);
  EXPECT_FALSE(ini_.Close(true));  // already closed
}

TEST_F(AppIniTest, WritesValuesAndSavesOnlyWhenAsked) {
  ini_.WriteBool("Options", "Grid", true);
  ini_.WriteInteger("Options", "Count", -42);
  ini_.WriteString("Текст", "Имя", "Значение");
  EXPECT_TRUE(ini_.Modified());
  EXPECT_TRUE(ini_.Close(false));
  EXPECT_FALSE(QFile::exists(iniPath_));

  // Close(false) dropped the first round of values, so they are all written again before the save
  // that counts.
  ini_.WriteBool("Options", "Grid", true);
  ini_.WriteInteger("Options", "Count", -42);
  ini_.WriteString("Текст", "Имя", "Значение");
  EXPECT_TRUE(ini_.Close(true));
  // Pins the exact bytes: a UTF-8 mark first, CRLF line ends, a blank line after each section,
  // booleans as 1, and sections and keys in the order they were written.
  EXPECT_EQ(ReadFile(iniPath_),
            "\xEF\xBB\xBF[Options]\r\nGrid=1\r\nCount=-42\r\n\r\n"
            "[Текст]\r\nИмя=Значение\r\n\r\n");
  // Reads the saved file back through names in another case, Cyrillic ones included.
  EXPECT_EQ(ini_.ReadInteger("options", "count", 0), -42);
  EXPECT_EQ(ini_.ReadString("ТЕКСТ", "имя", QString()), "Значение");
}

// A key that is present never falls back to the default: a non-zero number is true, and zero, a
// word or an empty value is false. Only "Absent" returns the default, which is why it is tried
// with both.
TEST_F(AppIniTest, BooleansAsWritten) {
  ASSERT_TRUE(WriteFile(iniPath_, "[B]\nTwo=2\nMinus=-1\nZero=0\nWord=yes\nEmpty=\n"));
  const struct {
    const char* key;
    bool def;
    bool expected;
  } rows[] = {
      {"Two", false, true},   {"Minus", false, true}, {"Zero", true, false},
      {"Word", true, false},  {"Empty", true, false}, {"Absent", true, true},
      {"Absent", false, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ini_.ReadBool("B", row.key, row.def), row.expected) << row.key;
  }
}

TEST_F(AppIniTest, LastSection) {
  ASSERT_TRUE(WriteFile(iniPath_, "[General]\nSize=12\nOn=1\n"));
  // The file holds Size=12, but with no section remembered the default 5 comes back.
  EXPECT_EQ(ini_.ReadIntegerInLastSection("Size", 5), 5);
  EXPECT_FALSE(ini_.ReadBoolInLastSection("On", false));
  ini_.WriteIntegerInLastSection("Size", 1);  // no section yet: nothing
  EXPECT_FALSE(ini_.Modified());

  // A read that finds no key still makes "General" the remembered section, and the calls below
  // depend on that.
  EXPECT_EQ(ini_.ReadString("General", "Missing", "d"), "d");
  EXPECT_EQ(ini_.LastSection(), "General");
  EXPECT_EQ(ini_.ReadIntegerInLastSection("Size", 5), 12);
  EXPECT_TRUE(ini_.ReadBoolInLastSection("On", false));
  ini_.WriteStringInLastSection("Name", "x");
  ini_.WriteBoolInLastSection("Off", false);
  ini_.WriteIntegerInLastSection("Size", 13);
  EXPECT_EQ(ini_.ReadString("General", "Name", QString()), "x");
  EXPECT_EQ(ini_.ReadInteger("General", "Size", 0), 13);
  EXPECT_FALSE(ini_.ReadBool("General", "Off", true));
  EXPECT_TRUE(ini_.Close(true));
  EXPECT_EQ(ini_.LastSection(), QString());
}

TEST_F(AppIniTest, OpenFileDiscardsUnsavedWrites) {
  const QString other = root_ + "other.mod";
  ASSERT_TRUE(WriteFile(other, "[MainWindow]\nMenu=1\n"));
  // This write opens the settings file by itself. OpenFile then replaces it without saving, so X
  // is lost and iniPath_ is still missing at the end.
  ini_.WriteInteger("General", "X", 1);
  EXPECT_TRUE(ini_.OpenFile(other, true));
  EXPECT_FALSE(ini_.Modified());
  EXPECT_EQ(ini_.FileName(), other);
  EXPECT_EQ(ini_.ReadInteger("MainWindow", "Menu", 0), 1);
  EXPECT_TRUE(ini_.Close(true));
  EXPECT_FALSE(QFile::exists(iniPath_));
  // Open does nothing while a file is open.
  ASSERT_TRUE(ini_.OpenFile(other, true));
  EXPECT_TRUE(ini_.Open(true));
  EXPECT_EQ(ini_.FileName(), other);
}

TEST_F(AppIniTest, NeverOverwritesASettingsFileThatFailedToLoad) {
  // A settings "file" that exists but cannot be read.
  ASSERT_TRUE(QDir().mkpath(iniPath_));
  // The inner file shows afterwards that the folder was neither replaced nor emptied by the
  // refused save.
  ASSERT_TRUE(WriteFile(iniPath_ + "/keep.txt", "k"));

  // A failed load still counts as open, so reads give defaults and writes are accepted in memory.
  // The refusal comes only at Close.
  EXPECT_TRUE(ini_.Open(true));  // empty settings, reported once
  EXPECT_EQ(gShown.size(), 1u);
  EXPECT_EQ(ini_.ReadInteger("General", "X", 7), 7);
  ini_.WriteInteger("General", "X", 1);
  EXPECT_FALSE(ini_.Close(true));  // refused
  EXPECT_TRUE(QFileInfo(iniPath_).isDir());
  EXPECT_EQ(ReadFile(iniPath_ + "/keep.txt"), "k");

  // Opened silently by a read: no message.
  gShown.clear();
  ini_.WriteInteger("General", "X", 1);
  EXPECT_TRUE(gShown.empty());
  EXPECT_FALSE(ini_.Close(true));
}

TEST_F(AppIniTest, NoSettingsFolderNoFile) {
  // With no folder there is no path to open, so Open gives false here, unlike the unreadable file
  // above, which opens as empty settings.
  SettingsFolderPath.SetUnicode(QString());
  EXPECT_FALSE(ini_.Open(true));
  EXPECT_EQ(gShown.size(), 1u);
  EXPECT_EQ(ini_.ReadInteger("General", "X", 7), 7);
  ini_.WriteInteger("General", "X", 1);  // dropped, yet counted as a change
  EXPECT_TRUE(ini_.Modified());
  EXPECT_FALSE(ini_.Close(true));
  // An empty folder joined with the file name would be a relative path, so this looks for a stray
  // file in the current folder.
  EXPECT_FALSE(QFile::exists("Zpx.ini"));
}

// Looks at the shared AppIni, not the fixture's ini_. It holds only while no earlier test in the
// same process leaves AppIni open.
TEST_F(AppIniTest, TheProgramWideObjectStartsClosed) {
  EXPECT_FALSE(AppIni.IsOpen());
  EXPECT_FALSE(AppIni.Modified());
  EXPECT_EQ(AppIni.FileName(), QString());
}

}  // namespace
