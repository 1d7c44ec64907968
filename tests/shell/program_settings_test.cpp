#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include "foundation/app_ini_file.h"
#include "foundation/custom_colors.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "shell/program_settings.h"
#include "shell_test_files.h"

namespace {

QStringList gSettingsMessages;

int RecordSettingsMessage(const QString& text, const QString&, int) {
  gSettingsMessages.append(text);
  return 1;
}

class ProgramSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettingsMessages.clear();
    NoMessageBoxes = 0;
    SetMessageBoxPresenter(RecordSettingsMessage);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = 1;
  }
  // The settings read from a file holding `bytes`.
  TProgramSettings Read(const QByteArray& bytes) {
    WriteTestFile(Ini(), bytes);
    TAppIniFile file;
    OpenProgramSettingsFile(file, Ini());
    TProgramSettings settings;
    ReadProgramSettings(file, settings);
    file.Close(false);
    return settings;
  }
  QString Ini() const { return dir_.filePath("Zpx.ini"); }
  QTemporaryDir dir_;
};

TEST_F(ProgramSettingsTest, BackupCountSignRule) {
  const struct {
    const char* Value;
    bool On;
    int32_t Count;
    int32_t Stored;
  } cases[] = {{"-3", false, 3, -3}, {"0", false, 1, -1}, {"4", true, 4, 4}, {"x", false, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    const TProgramSettings s = Read(QByteArray("[MainWindow]\nBakFiles=") + c.Value + "\n");
    EXPECT_EQ(s.BackupsOn, c.On);
    EXPECT_EQ(s.BackupCount, c.Count);
    EXPECT_EQ(StoredBackupSetting(s.BackupsOn, s.BackupCount), c.Stored);
  }
  EXPECT_EQ(StoredBackupSetting(true, 0), 1);
}

TEST_F(ProgramSettingsTest, RangeRulesOnReading) {
  const TProgramSettings s =
      Read("[MainWindow]\nMaxHistorySize=-5\nBakFileExt=  bak \n"
           "[AdaptiveRefresh]\nCheckInterval=0\nUpperLimit=0\nLowerLimit=0\n"
           "[BlockPanel]\nAllBlocks=1\nConfig=usr_config1\n");
  EXPECT_EQ(s.MaxHistorySize, 0);
  EXPECT_EQ(s.BakFileExt, QStringLiteral("bak"));
  EXPECT_EQ(s.CheckInterval, 1000);
  EXPECT_EQ(s.UpperLimit, 50);
  EXPECT_EQ(s.LowerLimit, 0);
  EXPECT_TRUE(s.AllBlocks);
  EXPECT_TRUE(s.PanelConfig.isEmpty());  // read only without AllBlocks
}

TEST_F(ProgramSettingsTest, MissingFileGivesDefaultsWithoutMessage) {
  TAppIniFile file;
  EXPECT_FALSE(OpenProgramSettingsFile(file, dir_.filePath("Zpx.ini")));
  TProgramSettings s;
  ReadProgramSettings(file, s);
  EXPECT_EQ(s.UndoBufferSize, 100);
  EXPECT_EQ(s.DefPort, 1024);
  EXPECT_EQ(s.RunMode, 1);
  EXPECT_EQ(s.WinHeight, 477);
  EXPECT_TRUE(gSettingsMessages.isEmpty());
}

TEST_F(ProgramSettingsTest, HandWrittenBooleanReadsTrueAndIsRewrittenAsOne) {
  WriteTestFile(Ini(), "[MainWindow]\nAskForAdditionalLoad=2\n");
  TAppIniFile file;
  OpenProgramSettingsFile(file, Ini());
  TProgramSettings s;
  ReadProgramSettings(file, s);
  EXPECT_TRUE(s.AskForAdditionalLoad);
  WriteClosingSettings(file, s);
  ASSERT_TRUE(file.Close(true));
  EXPECT_TRUE(ReadTestFile(Ini()).contains("AskForAdditionalLoad=1\r\n"));
}

TEST_F(ProgramSettingsTest, CustomColours) {
  Read("[CustomColors]\nColorA=FF00\nColorB=zz\nColorC=123456\n");
  EXPECT_EQ(CustomColors[0], 0x00FF00u);
  EXPECT_EQ(CustomColors[1], 0xFFFFFFu);
  EXPECT_EQ(CustomColors[2], 0x123456u);
  EXPECT_EQ(CustomColorText(0xFF), QStringLiteral("0000FF"));
}

TEST_F(ProgramSettingsTest, DamagedFileIsPutAsideAndDefaultsApply) {
  QByteArray random;
  for (int i = 0; i < 300; ++i) random.append(static_cast<char>((i * 7919 + 13) & 0xFF));
  const struct {
    const char* Name;
    QByteArray Bytes;
  } cases[] = {
      {"random bytes", random},
      {"cut in a line", "[MainWindow]\nUndoBufferSize=5\nMaxHistor"},
      {"UTF-16", QByteArray("\xFF\xFE[\0M\0a\0i\0n\0]\0", 14)},
      {"UTF-16 without mark", QByteArray("[\0M\0]\0\n\0", 8)},
      {"broken UTF-8 after the mark", "\xEF\xBB\xBF[MainWindow]\nLastPath=\xC3\n"},
      {"key before any section", "MaxHistorySize=3\n[MainWindow]\n"},
      {"unclosed section", "[MainWindow\nMaxHistorySize=3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    gSettingsMessages.clear();
    QFile::remove(Ini() + ".damaged");
    const TProgramSettings s = Read(c.Bytes + "\n[MainWindow]\nMaxHistorySize=3\n");
    EXPECT_EQ(s.MaxHistorySize, 10);  // nothing of the damaged file is used
    ASSERT_EQ(gSettingsMessages.size(), 1);
    EXPECT_TRUE(gSettingsMessages[0].contains(Ini())) << gSettingsMessages[0].toStdString();
    EXPECT_EQ(ReadTestFile(Ini() + ".damaged"), c.Bytes + "\n[MainWindow]\nMaxHistorySize=3\n");
    EXPECT_FALSE(QFile::exists(Ini()));
  }
}

TEST_F(ProgramSettingsTest, ReadableFilesAreNotDamaged) {
  const struct {
    const char* Name;
    QByteArray Bytes;
  } cases[] = {
      {"empty", ""},
      {"comments and blank lines", "; note\n\n# other\n[MainWindow]\r\nMaxHistorySize=3\r\n"},
      {"UTF-8 with mark", "\xEF\xBB\xBF[MainWindow]\nLastPath=/д\nMaxHistorySize=3\n"},
      {"legacy code page", "[MainWindow]\nLastPath=\xE4\xEE\nMaxHistorySize=3\n"},
      {"indented", "  [MainWindow]  \n\tMaxHistorySize=3\n"},
      {"remark after a section", "[Other] ; kept\nx=1\n[MainWindow]\nMaxHistorySize=3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    gSettingsMessages.clear();
    EXPECT_EQ(CheckSettingsBytes(c.Bytes), TSettingsFileState::Good);
    const TProgramSettings s = Read(c.Bytes);
    if (!c.Bytes.isEmpty()) {
      EXPECT_EQ(s.MaxHistorySize, 3);
    }
    EXPECT_TRUE(gSettingsMessages.isEmpty());
    EXPECT_TRUE(QFile::exists(Ini()));
  }
}

TEST_F(ProgramSettingsTest, WritingReplacesTheFileInsteadOfRewritingIt) {
  // A second name of the old file keeps the old bytes: the new file was
  // written beside it and renamed over it, so a failed write never leaves
  // a cut settings file behind.
  WriteTestFile(Ini(), "[MainWindow]\nLeft=1\n");
  const QString second = dir_.filePath("second-name.ini");
  ASSERT_EQ(::link(QFile::encodeName(Ini()).constData(), QFile::encodeName(second).constData()), 0);
  TAppIniFile file;
  OpenProgramSettingsFile(file, Ini());
  TProgramSettings s;
  ReadProgramSettings(file, s);
  s.Left = 25;
  WriteClosingSettings(file, s);
  ASSERT_TRUE(file.Close(true));
  EXPECT_EQ(ReadTestFile(second), "[MainWindow]\nLeft=1\n");
  EXPECT_TRUE(ReadTestFile(Ini()).contains("Left=25\r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files),
            (QStringList{"second-name.ini", "Zpx.ini"}));
}

// The variable menus of a connection end list at most as many entries as
// fit the screen; 0 or less means no limit and stays.
TEST(ConnPopupEntryLimitTest, APositiveLimitFitsTheScreen) {
  struct Case {
    int32_t setting, screen, item, expected;
  } cases[] = {{30, 1000, 20, 30}, {30, 400, 20, 18}, {0, 400, 20, 0}, {-5, 400, 20, -5},
               {30, 400, 0, 30}};
  for (const Case& c : cases)
    EXPECT_EQ(ConnPopupEntryLimit(c.setting, c.screen, c.item), c.expected)
        << c.setting << " " << c.screen << " " << c.item;
}

}  // namespace
