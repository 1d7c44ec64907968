/*
 * Builds small installation trees and translation files in a temporary folder and checks what the
 * program derives from them. SetupInterfaceLanguage turns the program path into the root and user
 * folders, the language, the translation path and the font settings, all kept in globals.
 * OpenLanguageFile and the group holder then work from those globals. Files must therefore be
 * written before the setup call that is to see them, and each fixture clears the globals it
 * touched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tools/lexigrid/file_read.h"
#include "tools/lexigrid/font_replacement_settings.h"
#include "tools/lexigrid/interface_translation.h"
#include "common/translation_file_builder.h"

namespace lexigrid {
namespace {

using namespace translation_test;

// An installation: root/Bin/Linux64/Lexigrid.
class InterfaceSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/root/";
    // Only the folder is created; the program itself is just a path here and no file stands behind
    // it.
    program_ = root_ + "Bin/Linux64/Lexigrid";
    ASSERT_TRUE(QDir().mkpath(root_ + "Bin/Linux64"));
  }
  // The globals outlive the fixture while its temporary folder does not, so paths left in them
  // would lead the next test to files that are gone.
  void TearDown() override {
    RootFolder.clear();
    UserDataFolder.clear();
    InterfaceLanguage.clear();
    TranslationFilePath.clear();
    FontReplacement = {};
  }
  // Writes a file below the root and creates its parent folders. A failed assertion leaves only
  // this helper; the test records the failure and goes on.
  void Put(const QString& relative, const QByteArray& bytes) {
    const QString path = root_ + relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(WriteBytes(path, bytes));
  }
  QTemporaryDir dir_;
  QString root_;
  QString program_;
};

TEST_F(InterfaceSetupTest, FindsTheRootTwoLevelsUpAndTheDefaultUserFolder) {
  SetupInterfaceLanguage(program_);
  // Folder names end in a slash, so the other expected paths are built by plain joining.
  EXPECT_EQ(RootFolder, root_);
  EXPECT_EQ(UserDataFolder, root_ + "UserData/");
  EXPECT_TRUE(InterfaceLanguage.isEmpty());
  EXPECT_TRUE(TranslationFilePath.isEmpty());
}

TEST_F(InterfaceSetupTest, AnInstalledUserFolderReplacesTheRootMacro) {
  // The macro stands for the root folder. Backslashes become slashes, the slash at the joint is
  // not doubled and a closing one is added, giving root/Users/Data/.
  Put("Install/ZpxInst.dat", "[Install]\r\nPortable=0\r\nUserDir=$ZPX$\\Users\\Data\r\n");
  SetupInterfaceLanguage(program_);
  EXPECT_EQ(UserDataFolder, root_ + "Users/Data/");
}

TEST_F(InterfaceSetupTest, APortableInstallationKeepsUserData) {
  // The user folder named here must be ignored, because Portable=1 takes precedence over it.
  Put("Install/ZpxInst.dat", "[Install]\r\nPortable=1\r\nUserDir=/elsewhere\r\n");
  SetupInterfaceLanguage(program_);
  EXPECT_EQ(UserDataFolder, root_ + "UserData/");
}

TEST_F(InterfaceSetupTest, TheDefaultLanguageInAnyCaseMeansNoTranslation) {
  // Each round overwrites the same file and runs the setup again, as the language is read only
  // during that call.
  for (const char* language : {"Default", "DEFAULT", "default"}) {
    Put("UserData/Language.ini", QByteArray("[Language]\nLanguage=") + language + "\n");
    SetupInterfaceLanguage(program_);
    EXPECT_TRUE(InterfaceLanguage.isEmpty()) << language;
    EXPECT_TRUE(TranslationFilePath.isEmpty());
    // With no translation chosen both ways of reading must refuse, which lets callers fall back to
    // their built-in texts.
    TInterfaceGroupHolder holder;
    EXPECT_FALSE(holder.ReadGroup("General"));
    TFileRead reader;
    EXPECT_FALSE(OpenLanguageFile(reader));
  }
}

TEST_F(InterfaceSetupTest, OpenLanguageFileOpensTheChosenTranslationOnly) {
  Put("UserData/Language.ini", "[Language]\nLanguage=English\n");
  // A group without any objects is enough: reading it succeeds because the group is found, not
  // because it holds texts.
  const QByteArray file = TranslationFileBytes({{"General", {}}});
  Put("Interface/Language/English/Bin/Lexigrid.bin", file);
  SetupInterfaceLanguage(program_);
  {
    TFileRead reader;
    ASSERT_TRUE(OpenLanguageFile(reader));
    EXPECT_EQ(reader.Position.Value(), 0u);  // read from the start
    char first = 0;
    EXPECT_TRUE(reader.Read(&first, 1));
    EXPECT_EQ(first, file[0]);
  }
  TInterfaceGroupHolder holder;
  EXPECT_TRUE(holder.ReadGroup("General"));
  // The file gone after the choice: nothing opens, and the holder reads no group.
  ASSERT_TRUE(QFile::remove(root_ + "Interface/Language/English/Bin/Lexigrid.bin"));
  TFileRead reader;
  // The path chosen at setup is still in the global, so the failure comes from opening the file
  // and not from a missing choice.
  EXPECT_FALSE(OpenLanguageFile(reader));
  EXPECT_FALSE(holder.ReadGroup("General"));
}

TEST_F(InterfaceSetupTest, TheUsersTranslationFileWinsOverTheRootOne) {
  Put("UserData/Language.ini", "[Language]\nLanguage=English\n");
  const QByteArray file = TranslationFileBytes({{"General", {}}});
  Put("Interface/Language/English/Bin/Lexigrid.bin", file);
  // The first setup shows that the file below the root is used while the user has none.
  SetupInterfaceLanguage(program_);
  EXPECT_EQ(InterfaceLanguage, "English");
  EXPECT_EQ(TranslationFilePath, root_ + "Interface/Language/English/Bin/Lexigrid.bin");
  Put("UserData/Interface/Language/English/Bin/Lexigrid.bin", file);
  // The choice is made during setup, so the user's new file counts only after a second call.
  SetupInterfaceLanguage(program_);
  EXPECT_EQ(TranslationFilePath, root_ + "UserData/Interface/Language/English/Bin/Lexigrid.bin");
}

TEST_F(InterfaceSetupTest, ReadsTheFontSettingsOfTheUsersZpxIni) {
  Put("UserData/Zpx.ini",
      "[UIWindowFontReplacement]\nAllow=1\nFontName=DejaVu Sans\n[UIHintFontReplacement]\nAllow=1\n"
      "FontName=Serif\nFontSizePercent=150\n[MainWindow]\nGlobalFontQuality=3\n");
  SetupInterfaceLanguage(program_);
  EXPECT_TRUE(FontReplacement.WindowFontAllowed);
  EXPECT_EQ(FontReplacement.WindowFontName, "DejaVu Sans");
  EXPECT_EQ(FontReplacement.HintFontName, "Serif");
  EXPECT_EQ(FontReplacement.HintFontSizePercent, 150);
  EXPECT_TRUE(FontReplacement.FontQualityEnabled);
  // The setting 3 is not stored as it is but mapped to 5, as the table for MapFontQuality shows.
  EXPECT_EQ(FontReplacement.FontQuality, 5);
}

TEST(FontReplacementSettings, MapsTheGlobalQuality) {
  // Setting 0 is the only one here that leaves the quality disabled. Settings 1 to 4 give the
  // setting plus 2, and 5, 6 and 7 give 0, 1 and 2. Values outside that range, such as 8 and -1,
  // give 0 but stay enabled.
  const struct {
    int32_t setting;
    uint8_t quality;
    bool enabled;
  } cases[] = {{0, 0, false}, {1, 3, true}, {2, 4, true}, {3, 5, true}, {4, 6, true}, {5, 0, true},
               {6, 1, true},  {7, 2, true}, {8, 0, true}, {-1, 0, true}};
  for (const auto& c : cases) {
    // No case expects 99, so an output that is never written shows up.
    uint8_t quality = 99;
    bool enabled = false;
    MapFontQuality(c.setting, quality, enabled);
    EXPECT_EQ(quality, c.quality) << c.setting;
    EXPECT_EQ(enabled, c.enabled) << c.setting;
  }
  // The exact result would be -16.5 and it becomes -16, not -17. The sign of the height is kept.
  EXPECT_EQ(ScaledHintHeight(-11, 150), -16);
  EXPECT_EQ(ScaledHintHeight(-11, 100), -11);
  EXPECT_EQ(ScaledHintHeight(-25, 116), -29);
}

class TranslationFileTest : public ::testing::Test {
 protected:
  // Sets the language and the path directly instead of through SetupInterfaceLanguage, so these
  // tests need no installation tree.
  void Use(const QByteArray& bytes) {
    path_ = dir_.path() + "/t.bin";
    ASSERT_TRUE(WriteBytes(path_, bytes));
    TranslationFilePath = path_;
    InterfaceLanguage = "Test";
  }
  void TearDown() override {
    TranslationFilePath.clear();
    InterfaceLanguage.clear();
  }
  QTemporaryDir dir_;
  QString path_;
};

TEST_F(TranslationFileTest, ReadsTheLanguageFileWithLexigridsRules) {
  // A record without a kind stays apart from the caption before it.
  Use(TranslationFileBytes({{"TMainForm", {{"M_Load", {{1, 'S', "Open..."}, {-1, 'S', "loose"}}}}}}));
  TInterfaceGroupHolder holder;
  ASSERT_TRUE(holder.ReadGroup("TMainForm"));
  EXPECT_EQ(InterfaceText(holder, "M_Load", itkCaption, "x"), "Open...");
  // Both records are kept as parameters of their own, so the loose text is not joined to the
  // caption.
  EXPECT_EQ(holder.Object->ParamCount(), 2);
  // Without a file to read the group read before is dropped.
  TranslationFilePath = dir_.path() + "/missing.bin";
  // A failed read must also forget the old group. Otherwise the lookup below would still return
  // "Open..." instead of the built-in text.
  EXPECT_FALSE(holder.ReadGroup("TMainForm"));
  EXPECT_EQ(holder.Group, nullptr);
  EXPECT_EQ(InterfaceText(holder, "M_Load", itkCaption, "built-in"), "built-in");
}

TEST_F(TranslationFileTest, NoFileMeansNoGroup) {
  TranslationFilePath = dir_.path() + "/missing.bin";
  TInterfaceGroupHolder holder;
  EXPECT_FALSE(holder.ReadGroup("TMainForm"));
  // An empty path fails in the same way as a path to a missing file.
  TranslationFilePath.clear();
  EXPECT_FALSE(holder.ReadGroup("TMainForm"));
}

}  // namespace
}  // namespace lexigrid
