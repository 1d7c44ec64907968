/*
 * Checks the life of the settings file: judging its bytes, reading it with defaults and bounds,
 * writing it at the close and handing the network values on. OpenProgramSettingsFile puts a
 * damaged file aside, ReadProgramSettings fills a TProgramSettings, and WriteClosingSettings
 * followed by Close(true) stores it again. Opening has to come before reading, so that nothing of
 * a damaged file is used and the defaults apply. Message boxes are recorded in a list and not
 * shown, which lets a test assert that one appeared or that none did.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include "foundation/app_ini_file.h"
#include "foundation/custom_colors.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/setting_ranges.h"
#include "network/network_settings.h"
#include "shell_test_files.h"

namespace {

// Emptied in SetUp; a test that loops over cases has to clear it for each case too, or its count
// would include earlier messages.
QStringList gSettingsMessages;

int RecordSettingsMessage(const QString& text, const QString&, int) {
  gSettingsMessages.append(text);
  return 1;
}

class ProgramSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettingsMessages.clear();
    // Lets messages through to the recorder. TearDown sets this back to 1 and removes the
    // recorder, so later tests do not add to the list.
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
    // Closing without saving keeps the bytes the test wrote, so the file can be compared or opened
    // again afterwards.
    file.Close(false);
    return settings;
  }
  // The settings and options read from a file holding `bytes`, as the
  // start-up reads them, with the keys refused as out of bounds.
  TProgramSettings ReadBounded(const QByteArray& bytes, QStringList& refused,
                               TProgramOptions* options = nullptr) {
    WriteTestFile(Ini(), bytes);
    TAppIniFile file;
    OpenProgramSettingsFile(file, Ini());
    TProgramSettings settings;
    // Settings and options add to the same list, settings first, so its size counts the refused
    // keys of both. The options also take in a Zpx.mod lying beside the file.
    ReadProgramSettings(file, settings, &refused);
    TProgramOptions scratch;
    (options ? *options : scratch).Load(file, &refused);
    file.Close(false);
    return settings;
  }
  QString Ini() const { return dir_.filePath("Zpx.ini"); }
  QTemporaryDir dir_;
};

TEST_F(ProgramSettingsTest, BackupCountSignRule) {
  // One stored number holds both the switch and the count: its sign says whether backups are on,
  // its size how many to keep. -3 reads as off with 3 remembered and is stored as -3 again. 0 has
  // no sign to carry this, so it reads as off with a count of 1 and is stored as -1; text that is
  // no number gives the same.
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
  // A count of 0 with backups on is stored as 1, because a stored 0 would read back as off.
  EXPECT_EQ(StoredBackupSetting(true, 0), 1);
}

TEST_F(ProgramSettingsTest, RangeRulesOnReading) {
  const TProgramSettings s =
      Read("[MainWindow]\nMaxHistorySize=-5\nBakFileExt=  bak \n"
           "[AdaptiveRefresh]\nCheckInterval=0\nUpperLimit=0\nLowerLimit=0\n"
           "[BlockPanel]\nAllBlocks=1\nConfig=usr_config1\n");
  // The rules differ by key: a negative history size is raised to 0, a 0 for the interval or the
  // upper limit gives the defaults 1000 and 50, and a 0 for the lower limit is a valid value that
  // stays.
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
  // False does not tell that the file is missing: opening a good existing file returns false too.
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
  // A 2 counts as true, but the close stores the canonical 1 and does not copy the old text. The
  // written line ends in CR LF although the source had a lone LF.
  EXPECT_TRUE(s.AskForAdditionalLoad);
  WriteClosingSettings(file, s);
  ASSERT_TRUE(file.Close(true));
  EXPECT_TRUE(ReadTestFile(Ini()).contains("AskForAdditionalLoad=1\r\n"));
}

TEST_F(ProgramSettingsTest, CustomColours) {
  Read("[CustomColors]\nColorA=FF00\nColorB=zz\nColorC=123456\n");
  // Reading fills a global table, with ColorA in slot 0. The text is hexadecimal and may lack
  // leading zeros, so FF00 is 0x00FF00, while text that is no hexadecimal number gives 0xFFFFFF.
  // The way back pads to six digits.
  EXPECT_EQ(CustomColors[0], 0x00FF00u);
  EXPECT_EQ(CustomColors[1], 0xFFFFFFu);
  EXPECT_EQ(CustomColors[2], 0x123456u);
  EXPECT_EQ(CustomColorText(0xFF), QStringLiteral("0000FF"));
}

TEST_F(ProgramSettingsTest, DamagedFileIsPutAsideAndDefaultsApply) {
  QByteArray random;
  // The multiplier is odd, so the first 256 steps already produce each byte value once, control
  // characters included, and the bytes are the same on every run.
  for (int i = 0; i < 300; ++i) random.append(static_cast<char>((i * 7919 + 13) & 0xFF));
  // The UTF-16 rows pass their lengths, 14 and 8, because the text holds zero bytes and QByteArray
  // would otherwise stop at the first one.
  const struct {
    const char* Name;
    QByteArray Bytes;
  } cases[] = {
      {"random bytes", random},
      {"UTF-16", QByteArray("\xFF\xFE[\0M\0a\0i\0n\0]\0", 14)},
      {"UTF-16 without mark", QByteArray("[\0M\0]\0\n\0", 8)},
      {"broken UTF-8 after the mark", "\xEF\xBB\xBF[MainWindow]\nLastPath=\xC3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    gSettingsMessages.clear();
    // Frees the plain name; otherwise the next copy would be kept as ".damaged.2" and the
    // comparison below would read the previous case's bytes.
    QFile::remove(Ini() + ".damaged");
    // A readable section follows each damaged start. Its 3 must not show up, since damage in one
    // place rejects the whole file.
    const TProgramSettings s = Read(c.Bytes + "\n[MainWindow]\nMaxHistorySize=3\n");
    EXPECT_EQ(s.MaxHistorySize, 10);  // nothing of the damaged file is used
    ASSERT_EQ(gSettingsMessages.size(), 1);
    EXPECT_TRUE(gSettingsMessages[0].contains(Ini())) << gSettingsMessages[0].toStdString();
    EXPECT_EQ(ReadTestFile(Ini() + ".damaged"), c.Bytes + "\n[MainWindow]\nMaxHistorySize=3\n");
    EXPECT_FALSE(QFile::exists(Ini()));
  }
}

TEST_F(ProgramSettingsTest, ReadableFilesAreNotDamaged) {
  // Bytes that are not valid UTF-8 are accepted in a file without a mark, as in the legacy row,
  // while after a UTF-8 mark they make the file damaged. The last row breaks off inside a key;
  // with no "=" that rest is an ordinary line, and the 3 before it still counts.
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
      // Lines before the first section are dropped; one without "=", or
      // "[" without its "]", is an ordinary line of its section.
      {"key before any section", "MaxHistorySize=7\n[MainWindow]\nMaxHistorySize=3\n"},
      {"ordinary lines", "[MainWindow]\nplain words\n[Other\nMaxHistorySize=3\n"},
      {"cut in a line", "[MainWindow]\nMaxHistorySize=3\nMaxHistor"},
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
  // Both names lead to the same stored file, so writing into it in place would change what the
  // second name shows, while a rename over Zpx.ini leaves it alone.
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
  // The listing also shows that no temporary file stays behind. QDir sorts by name without regard
  // to case, which puts second-name.ini before Zpx.ini.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files),
            (QStringList{"second-name.ini", "Zpx.ini"}));
}

TEST_F(ProgramSettingsTest, NumbersOutOfBoundsKeepTheDefaultAndAreReported) {
  using TGet = int32_t (*)(const TProgramSettings&);
  const TGet undo = [](const TProgramSettings& s) { return s.UndoBufferSize; };
  // Folds the switch and the count into one number to compare: 1 is on with one backup, -99 is off
  // with 99.
  const TGet backups = [](const TProgramSettings& s) {
    return StoredBackupSetting(s.BackupsOn, s.BackupCount);
  };
  const TGet history = [](const TProgramSettings& s) { return s.MaxHistorySize; };
  const TGet interval = [](const TProgramSettings& s) { return s.CheckInterval; };
  const TGet upper = [](const TProgramSettings& s) { return s.UpperLimit; };
  // Correcting rules run before the bounds. MaxHistorySize=-5 becomes 0 and CheckInterval=0
  // becomes 1000, and neither is reported. A value still outside afterwards, such as
  // MaxHistorySize=101 or CheckInterval=50, gives way to the default and is reported. 99999999999
  // does not fit in int32_t and must be refused, not wrapped into some other number.
  const struct {
    const char* Text;
    TGet Get;
    int32_t Expected;
    bool Reported;
  } cases[] = {
      {"[System]\nUndoBufferSize=2147483647\n", undo, 100, true},
      {"[System]\nUndoBufferSize=99999999999\n", undo, 100, true},
      {"[System]\nUndoBufferSize=-1\n", undo, 100, true},
      {"[System]\nUndoBufferSize=1000\n", undo, 1000, false},
      {"[System]\nUndoBufferSize=0\n", undo, 0, false},
      {"[MainWindow]\nBakFiles=100\n", backups, 1, true},
      {"[MainWindow]\nBakFiles=-99\n", backups, -99, false},
      {"[MainWindow]\nMaxHistorySize=-5\n", history, 0, false},  // below 0 becomes 0 first
      {"[MainWindow]\nMaxHistorySize=101\n", history, 10, true},
      {"[MainWindow]\nAutoSaveMin=2147483647\n",
       [](const TProgramSettings& s) { return s.AutoSaveMin; }, 1, true},
      {"[MainWindow]\nWidth=40000\n", [](const TProgramSettings& s) { return s.Width; }, 0, true},
      {"[MainWindow]\nLeft=-32768\n", [](const TProgramSettings& s) { return s.Left; }, -32768,
       false},
      {"[MainWindow]\nRunThreadPriority=4\n",
       [](const TProgramSettings& s) { return s.RunThreadPriority; }, 0, true},
      {"[MainWindow]\nSplashScreenDelay=86400\n",
       [](const TProgramSettings& s) { return s.SplashScreenDelay; }, 1, true},
      {"[MainWindow]\nGlobalFontQuality=-7\n",  // every code has a meaning
       [](const TProgramSettings& s) { return s.GlobalFontQuality; }, -7, false},
      {"[AdaptiveRefresh]\nCheckInterval=0\n", interval, 1000, false},
      {"[AdaptiveRefresh]\nCheckInterval=50\n", interval, 1000, true},
      {"[AdaptiveRefresh]\nUpperLimit=0\n", upper, 50, false},
      {"[AdaptiveRefresh]\nUpperLimit=101\n", upper, 50, true},
      {"[Network]\nDefPort=65536\n", [](const TProgramSettings& s) { return s.DefPort; }, 1024,
       true},
      {"[Network]\nUDPSize=2147483647\n", [](const TProgramSettings& s) { return s.UDPSize; },
       512, true},
      // A datagram must hold its 25-byte header and some payload.
      {"[Network]\nUDPSize=25\n", [](const TProgramSettings& s) { return s.UDPSize; }, 512,
       true},
      {"[Network]\nUDPSize=60\n", [](const TProgramSettings& s) { return s.UDPSize; }, 60,
       false},
      {"[UIHintFontReplacement]\nFontSizePercent=5\n",
       [](const TProgramSettings& s) { return s.HintFont.FontSizePercent; }, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    QStringList refused;
    const TProgramSettings s = ReadBounded(c.Text, refused);
    EXPECT_EQ(c.Get(s), c.Expected);
    ASSERT_EQ(refused.size(), c.Reported ? 1 : 0) << refused.join(", ").toStdString();
    if (c.Reported) {
      // "Section/Key=value (min..max)" as the file holds the section and key.
      const QString line = QString::fromUtf8(c.Text).trimmed();
      // For "[System]\nUndoBufferSize=-1" the bracket closes at index 7, so mid(1, 6) gives
      // "System". The key is the text between the line feed and "=", and the report has to start
      // with "System/UndoBufferSize=".
      const QString section = line.mid(1, line.indexOf(u']') - 1);
      const QString key = line.mid(line.indexOf(u'\n') + 1).section(u'=', 0, 0);
      EXPECT_TRUE(refused[0].startsWith(section + u'/' + key + u'='))
          << refused[0].toStdString();
    }
  }
  EXPECT_TRUE(gSettingsMessages.isEmpty());  // reading alone shows nothing
}

// A key read without its bounds, or a bound under a name the readers do not
// use, shows here: one past the upper bound is refused for every bounded key.
TEST_F(ProgramSettingsTest, EveryBoundedKeyIsReadWithItsBounds) {
  for (const TSettingRange& range : SettingRanges()) {
    // A range as wide as int32_t leaves no value outside it to try.
    if (range.Min == INT32_MIN && range.Max == INT32_MAX) continue;
    SCOPED_TRACE(std::string(range.Section) + "/" + range.Key);
    // Max + 1 is computed below in int32_t and would overflow for a range that is open at the top.
    ASSERT_LT(range.Max, INT32_MAX);
    const QByteArray prefix = QByteArray("[") + range.Section + "]\n" + range.Key + "=";
    QStringList refused;
    ReadBounded(prefix + QByteArray::number(range.Max + 1) + "\n", refused);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(QString::fromLatin1(range.Section) + u'/' +
                                      QString::fromLatin1(range.Key) + u'='));
    // Both ends belong to the range. MouseWheelZoomPercent with 1..1000 is refused at 1001 above
    // and has to be accepted at 1 and at 1000.
    for (const int32_t inside : {range.Min, range.Max}) {
      refused.clear();
      ReadBounded(prefix + QByteArray::number(inside) + "\n", refused);
      EXPECT_TRUE(refused.isEmpty()) << inside << " " << refused.join(", ").toStdString();
    }
  }
}

TEST_F(ProgramSettingsTest, OptionsOutOfBoundsKeepTheirValueAndNameTheOverrideFile) {
  WriteTestFile(dir_.filePath("Zpx.mod"), "[MainWindow]\nBringToFrontMode=9\n");
  QStringList refused;
  TProgramOptions options;
  ReadBounded("[MainWindow]\nMouseWheelZoomPercent=0\nBringToFrontMode=2\n", refused, &options);
  EXPECT_EQ(options.MouseWheelZoomPercent, 15);
  EXPECT_EQ(options.BringToFrontMode, 2);  // the settings file's value stays
  // The file name in front tells an entry of the override from one of the settings file, which has
  // no prefix. The settings file's keys are checked first, so they also come first in the list.
  EXPECT_EQ(refused, (QStringList{"MainWindow/MouseWheelZoomPercent=0 (1..1000)",
                                  "Zpx.mod: MainWindow/BringToFrontMode=9 (0..3)"}));
}

TEST_F(ProgramSettingsTest, TheReportIsOneMessageNamingTheFileAndTheKeys) {
  ReportSettingsOutOfRange(Ini(), {});
  EXPECT_TRUE(gSettingsMessages.isEmpty());
  ReportSettingsOutOfRange(Ini(), {"System/UndoBufferSize=2147483647 (0..1000)",
                                   "Network/UDPSize=-1 (0..65507)"});
  ASSERT_EQ(gSettingsMessages.size(), 1);
  EXPECT_TRUE(gSettingsMessages[0].contains(Ini()));
  EXPECT_TRUE(gSettingsMessages[0].contains("System/UndoBufferSize=2147483647 (0..1000)"));
  EXPECT_TRUE(gSettingsMessages[0].contains("Network/UDPSize=-1 (0..65507)"));
}

// What the program writes at its close passes its own check at the next
// start and reads back the same: a value holding line breaks or other
// control characters stays one line.
TEST_F(ProgramSettingsTest, ValuesWithControlCharactersAreWrittenAsOneLine) {
  WriteTestFile(Ini(), "[MainWindow]\nMaxHistorySize=4\n");
  TAppIniFile file;
  OpenProgramSettingsFile(file, Ini());
  TProgramSettings written;
  ReadProgramSettings(file, written);
  // The literal is split after \x01 because a hexadecimal escape takes in all hexadecimal digits
  // that follow, and d is one. The CR, the LF and the \x01 each turn into one space when written,
  // while the tab is kept.
  written.LastPath = QStringLiteral("/tmp/a\rb\nc\x01" "d\te");
  written.Left = 25;
  WriteClosingSettings(file, written);
  ASSERT_TRUE(file.Close(true));
  EXPECT_EQ(CheckSettingsBytes(ReadTestFile(Ini())), TSettingsFileState::Good);

  const TProgramSettings back = Read(ReadTestFile(Ini()));
  EXPECT_TRUE(gSettingsMessages.isEmpty());
  EXPECT_EQ(back.LastPath, QStringLiteral("/tmp/a b c d\te"));
  EXPECT_EQ(back.Left, 25);
  EXPECT_EQ(back.MaxHistorySize, 4);
}

// A lone CR ends a line as a line feed does, and what the close writes of
// such a file is taken again with the same settings.
TEST_F(ProgramSettingsTest, ALoneCrIsJudgedAsTheReaderSplitsLines) {
  // In the third row the CR ends LastPath at "/a" and leaves "b" as an ordinary line, so Left=7
  // after it is still read. In the last row it ends the Left line, and "[Other]" starts a section
  // of its own.
  const struct {
    const char* Name;
    QByteArray Bytes;
    TSettingsFileState State;
    int32_t Left;
  } cases[] = {
      {"CR line ends", "[MainWindow]\rLeft=5\rLastPath=/x\r", TSettingsFileState::Good, 5},
      {"CR between two keys", "[MainWindow]\nLastPath=/x\rLeft=6\n", TSettingsFileState::Good, 6},
      {"CR inside a value", "[MainWindow]\nLastPath=/a\rb\nLeft=7\n", TSettingsFileState::Good, 7},
      {"CR before a section", "[MainWindow]\nLeft=8\r[Other]\rx\n", TSettingsFileState::Good, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    gSettingsMessages.clear();
    QFile::remove(Ini() + ".damaged");
    EXPECT_EQ(CheckSettingsBytes(c.Bytes), c.State);
    const TProgramSettings first = Read(c.Bytes);
    EXPECT_EQ(first.Left, c.Left);
    if (c.State == TSettingsFileState::Damaged) continue;
    // The close's write of what was read.
    TAppIniFile file;
    // Read closed the file without saving, so the original bytes are opened again here, this time
    // to be written back.
    ASSERT_FALSE(OpenProgramSettingsFile(file, Ini()));
    TProgramSettings s;
    ReadProgramSettings(file, s);
    WriteClosingSettings(file, s);
    file.Close(true);
    const QByteArray written = ReadTestFile(Ini());
    EXPECT_EQ(CheckSettingsBytes(written), TSettingsFileState::Good) << written.toStdString();
    const TProgramSettings again = Read(written);
    EXPECT_EQ(again.Left, first.Left);
    EXPECT_EQ(again.LastPath, first.LastPath);
    EXPECT_TRUE(gSettingsMessages.isEmpty());
  }
}

TEST_F(ProgramSettingsTest, EachDamagedFileIsKeptUnderItsOwnNumber) {
  // Each holds a single control character, which is enough to reject the file whether it stands in
  // a value, a section name or a plain line.
  const QByteArray damaged[] = {"MaxHistorySize=1\x02\n", "[MainWindow\x7F\n", "x\x01y\n"};
  const QString kept[] = {Ini() + ".damaged", Ini() + ".damaged.2", Ini() + ".damaged.3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    gSettingsMessages.clear();
    const TProgramSettings s = Read(damaged[i]);
    EXPECT_EQ(s.MaxHistorySize, 10);
    ASSERT_EQ(gSettingsMessages.size(), 1);
    EXPECT_TRUE(gSettingsMessages[0].contains(kept[i])) << gSettingsMessages[0].toStdString();
    // Compares the earlier copies again as well, to catch a new copy that overwrites an old one.
    for (int k = 0; k <= i; ++k) EXPECT_EQ(ReadTestFile(kept[k]), damaged[k]);
  }
  // A copy of the middle number gone, its name is free again.
  QFile::remove(kept[1]);
  // The lowest free number is taken, so this copy goes to ".damaged.2" although ".damaged.3"
  // exists.
  Read(damaged[1]);
  EXPECT_EQ(ReadTestFile(kept[1]), damaged[1]);
  EXPECT_EQ(ReadTestFile(kept[2]), damaged[2]);
}

// The variable menus of a connection end list at most as many entries as
// fit the screen; 0 or less means no limit and stays.
TEST(ConnPopupEntryLimitTest, APositiveLimitFitsTheScreen) {
  // With a screen of 400 and entries of 20, 20 would fit, and the limit comes out two lower at 18.
  // On a screen of 1000 there is room for 50, so the setting of 30 stays. An entry height of 0
  // must not be divided by and leaves the setting as it is.
  struct Case {
    int32_t setting, screen, item, expected;
  } cases[] = {{30, 1000, 20, 30}, {30, 400, 20, 18}, {0, 400, 20, 0}, {-5, 400, 20, -5},
               {30, 400, 0, 30}};
  for (const Case& c : cases)
    EXPECT_EQ(ConnPopupEntryLimit(c.setting, c.screen, c.item), c.expected)
        << c.setting << " " << c.screen << " " << c.item;
}

// The "Network" section: its defaults, and the values read reach the
// network library as they were written.
TEST_F(ProgramSettingsTest, NetworkSectionDefaultsAndHandOver) {
  const TProgramSettings d = Read("");
  const struct {
    const char* Key;
    int32_t Value;
    int32_t Expected;
  } defaults[] = {{"AllowNetConn", d.AllowNetConn, 1}, {"DefPort", d.DefPort, 1024},
                  {"OpenWindow", d.OpenWindow, 0},     {"TCPNoDelay", d.TCPNoDelay, 1},
                  {"MaxReplyDelay", d.MaxReplyDelay, 2}, {"WhiteListOn", d.WhiteListOn, 0},
                  {"ConnRetry", d.ConnRetry, 10},      {"AllowUDP", d.AllowUDP, 1},
                  {"MaxClients", d.MaxClients, 64},
                  {"MaxClientsMemoryMB", d.MaxClientsMemoryMB, 128},
                  {"MaxClientChannels", d.MaxClientChannels, 1024},
                  {"MaxQueueMB", d.MaxQueueMB, 64},
                  {"IdleTimeout", d.IdleTimeout, 60},
                  {"UDPPort", d.UDPPort, 0},           {"UDPSize", d.UDPSize, 512},
                  {"WinWidth", d.WinWidth, 579},       {"WinHeight", d.WinHeight, 477},
                  {"WinMax", d.WinMax, 3}};
  for (const auto& c : defaults) EXPECT_EQ(c.Value, c.Expected) << c.Key;

  // Each number and switch here differs from its default above, so a value that is not read or not
  // handed over shows up as the default. The white list goes across as one text with its comma and
  // is not split.
  const TProgramSettings s = Read(
      "[Network]\nAllowNetConn=0\nDefServer=10.1.2.3\nDefPort=2000\nOpenWindow=1\n"
      "TCPNoDelay=0\nMaxReplyDelay=7\nWhiteListOn=1\nWhiteList=127.0.0.1,::1\n"
      "ConnRetry=3\nAllowUDP=0\nUDPPort=4000\nUDPSize=1400\nMaxClients=5\n"
      "MaxClientsMemoryMB=16\nMaxClientChannels=20\nMaxQueueMB=3\nIdleTimeout=9\n");
  const TNetworkSettings n = NetworkSettingsFrom(s);
  EXPECT_FALSE(n.AllowNetConn);
  EXPECT_EQ(n.DefServer, "10.1.2.3");
  EXPECT_EQ(n.DefPort, 2000);
  EXPECT_TRUE(n.OpenWindow);
  EXPECT_FALSE(n.TCPNoDelay);
  EXPECT_EQ(n.MaxReplyDelay, 7);
  EXPECT_TRUE(n.WhiteListOn);
  EXPECT_EQ(n.WhiteList, "127.0.0.1,::1");
  EXPECT_EQ(n.ConnRetry, 3);
  EXPECT_FALSE(n.AllowUDP);
  EXPECT_EQ(n.UDPPort, 4000);
  EXPECT_EQ(n.UDPSize, 1400);
  EXPECT_EQ(n.MaxClients, 5);
  EXPECT_EQ(n.MaxClientsMemoryMB, 16);
  EXPECT_EQ(n.MaxClientChannels, 20);
  EXPECT_EQ(n.MaxQueueMB, 3);
  EXPECT_EQ(n.IdleTimeout, 9);
}

}  // namespace
