/*
 * Checks the way of the setup dialog's values into the program settings and the settings file, and
 * back. SetupValuesFromSettings gives the values as shown, a test changes some of them, and
 * StoreSetupValues puts them into the settings in memory and into a temporary file. The tests then
 * look at three results: the settings in memory, the set of keys found in the file, and the
 * settings a fresh read of that file gives. The last test stands apart and checks how a typed
 * client address is normalized.
 */
#include "shell/setup_values.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>
#include <string>

#include "execution/calc_run_state.h"
#include "foundation/app_ini_file.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"

namespace {

// The test framework builds a new fixture for each test, so a test starts with default settings
// and an empty directory. Within one test settings_, options_ and the file carry over from one
// Store to the next.
class SetupValuesTest : public ::testing::Test {
 protected:
  QString Ini() const { return dir_.filePath("Zpx.ini"); }
  // Stores `v` into a fresh settings file; gives "Section/Key" of every key
  // in it.
  std::set<std::string> Store(const TSetupValues& v, TRunSettings* run = nullptr) {
    // The file is closed before KeysInFile opens it by name, since that reads what is on disk. A
    // null `run` stands for a dialog without its debug page.
    TAppIniFile ini;
    ini.OpenFile(Ini(), false);
    last_ = StoreSetupValues(v, ini, settings_, options_, run);
    ini.Close(true);
    return KeysInFile();
  }
  std::set<std::string> KeysInFile() const {
    std::set<std::string> keys;
    // Parsed by hand and not through TAppIniFile, so the check of the names does not lean on the
    // class that wrote them. A file that cannot be opened gives the empty set.
    QFile file(Ini());
    if (!file.open(QIODevice::ReadOnly)) return keys;
    QString section;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
      line = line.trimmed();
      // A byte-order mark in front of the first bracket would keep that section from being
      // recognized.
      if (line.startsWith(u'\uFEFF')) line.remove(0, 1);
      // For "[Network]" the closing bracket is at 8, so mid(1, 7) gives "Network". A following
      // "UDPPort=4444" then becomes "Network/UDPPort".
      if (line.startsWith(u'[')) section = line.mid(1, line.indexOf(u']') - 1);
      else if (line.contains(u'='))
        keys.insert((section + u'/' + line.left(line.indexOf(u'='))).toStdString());
    }
    return keys;
  }
  // What a program started on that file would read.
  void ReadBack(TProgramSettings& s, TProgramOptions& o) const {
    // The caller passes fresh objects: whatever the file does not hold keeps its default there, as
    // it would at a program start.
    TAppIniFile ini;
    ini.OpenFile(Ini(), false);
    ReadProgramSettings(ini, s);
    o.ReadFrom(ini);
    ini.Close(false);
  }

  // Removed with everything in it when the fixture goes.
  QTemporaryDir dir_;
  TProgramSettings settings_;
  TProgramOptions options_;
  TSetupStoreResult last_;
};

// Every control away from its default.
TSetupValues ChangedValues() {
  TSetupValues v;
  v.EnableUndo = true;
  v.UndoSteps = 42;
  v.HistorySize = 7;
  v.WarnEditLibraryBlocks = false;
  v.MoveConnPointsWithBlocks = false;
  v.MoveConnLines = false;
  v.AlwaysSaveConfigChanges = true;
  v.ReuseZpxExe = true;
  v.CloseWithLastWindow = false;
  v.NoSplashScreen = true;
  v.MouseWheelZoomPercent = 25;
  // The size of the window font has no key of its own and is not compared afterwards; the hint
  // font's size is stored and compared.
  v.WindowFont = {true, QStringLiteral("DejaVu Sans"), 100};
  v.HintFont = {true, QStringLiteral("DejaVu Serif"), 120};
  v.UseIndentsInSchemeFiles = false;
  v.MakeBackupFiles = false;
  v.BackupFilesCount = 4;
  v.BackupFileExt = QStringLiteral("bak");
  // Auto-save needs a delay above 0 to stay on. With "0" the box would read back unticked and the
  // comparison would fail.
  v.AutoSaveScheme = true;
  v.AutoSaveDelay = QStringLiteral("5");
  v.AdjustRefreshRate = false;
  v.RefreshCheckInterval = 700;
  v.MaxRefreshLoad = 60;
  v.MinRefreshLoad = 20;
  v.SingleThread = true;
  v.StdCursors = true;
  v.DisableBadScales = true;
  v.CheckSchemeOnLoad = false;
  v.RunThreadNoWaitState = true;
  v.AllowNetwork = false;
  v.DefaultServer = QStringLiteral("example.org");
  v.DefaultPort = QStringLiteral("5000");
  v.AutoOpenNetConnWindow = true;
  v.NagleOff = false;
  v.WaitForServer = 9;
  v.ClientWhiteList = true;
  v.Clients = {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")};
  v.AutoRestoreConnection = 33;
  v.ServerAddress = QStringLiteral("127.0.0.1");
  v.UseUDP = false;
  // The port is stored only while this box is ticked; without it 4444 would come back as 0.
  v.FixedUDPPort = true;
  v.UDPPort = QStringLiteral("4444");
  v.UDPMaxBlockSize = QStringLiteral("1024");
  v.SymbolFontCorrection = false;
  v.SymbolReplacementFont = QStringLiteral("DejaVu Sans");
  v.LegacyCodePage = QStringLiteral("866");
  // For these two names the round trip checks just that their keys are written; ExpectSameValues
  // does not compare them.
  v.LastDatFile = QStringLiteral("Main.dat");
  v.LastExportFile = QStringLiteral("/tmp/export.csv");
  return v;
}

// Compares field by field so that a failure names the field. A new setting that is stored needs a
// line here, a non-default value in ChangedValues and its key in the expected set below. The debug
// values are left out, as they are stored under a different condition.
void ExpectSameValues(const TSetupValues& a, const TSetupValues& b) {
#define ZPX_SAME(field) EXPECT_EQ(a.field, b.field) << #field
  ZPX_SAME(EnableUndo); ZPX_SAME(UndoSteps); ZPX_SAME(HistorySize);
  ZPX_SAME(WarnEditLibraryBlocks); ZPX_SAME(MoveConnPointsWithBlocks); ZPX_SAME(MoveConnLines);
  ZPX_SAME(AlwaysSaveConfigChanges); ZPX_SAME(ReuseZpxExe); ZPX_SAME(CloseWithLastWindow);
  ZPX_SAME(NoSplashScreen); ZPX_SAME(MouseWheelZoomPercent);
  ZPX_SAME(WindowFont.Allow); ZPX_SAME(WindowFont.FontName);
  ZPX_SAME(HintFont.Allow); ZPX_SAME(HintFont.FontName); ZPX_SAME(HintFont.FontSizePercent);
  ZPX_SAME(UseIndentsInSchemeFiles); ZPX_SAME(MakeBackupFiles); ZPX_SAME(BackupFilesCount);
  ZPX_SAME(BackupFileExt); ZPX_SAME(AutoSaveScheme); ZPX_SAME(AutoSaveDelay);
  ZPX_SAME(AdjustRefreshRate); ZPX_SAME(RefreshCheckInterval); ZPX_SAME(MaxRefreshLoad);
  ZPX_SAME(MinRefreshLoad); ZPX_SAME(SingleThread); ZPX_SAME(StdCursors);
  ZPX_SAME(DisableBadScales); ZPX_SAME(CheckSchemeOnLoad); ZPX_SAME(RunThreadNoWaitState);
  ZPX_SAME(AllowNetwork); ZPX_SAME(DefaultServer); ZPX_SAME(DefaultPort);
  ZPX_SAME(AutoOpenNetConnWindow); ZPX_SAME(NagleOff); ZPX_SAME(WaitForServer);
  ZPX_SAME(ServerAddress); ZPX_SAME(ClientWhiteList); ZPX_SAME(Clients); ZPX_SAME(AutoRestoreConnection);
  ZPX_SAME(UseUDP); ZPX_SAME(FixedUDPPort); ZPX_SAME(UDPPort); ZPX_SAME(UDPMaxBlockSize);
  ZPX_SAME(SymbolFontCorrection); ZPX_SAME(SymbolReplacementFont); ZPX_SAME(LegacyCodePage);
#undef ZPX_SAME
}

TEST_F(SetupValuesTest, EveryShownKeyIsWrittenAndReadsBackAsShown) {
  const TSetupValues shown = ChangedValues();
  const std::set<std::string> keys = Store(shown);
  const std::set<std::string> expected = {
      "System/UndoBufferSize",
      "MainWindow/BakFiles", "MainWindow/BakFileExt", "MainWindow/MaxHistorySize",
      "MainWindow/ShowSplashScreen", "MainWindow/RunMode", "MainWindow/Alow2ndThreadSleep",
      "MainWindow/StdCursorsOnly", "MainWindow/PreventDangerousScales",
      "MainWindow/CheckAfterLoad", "MainWindow/TextFormatIndents",
      "MainWindow/EnableSymbolFontCorrection", "MainWindow/ReplacementFontForSymbol",
      "MainWindow/LegacySchemesCodePage", "MainWindow/NewDrag",
      "MainWindow/CloseWithLastWindow", "MainWindow/ConnLineDrag",
      "MainWindow/AllowFixConfigFlag", "MainWindow/ReuseApp", "MainWindow/MouseWheelZoomPercent",
      "MainWindow/AutoSave", "MainWindow/AutoSaveMin",
      "AdaptiveRefresh/Enable", "AdaptiveRefresh/CheckInterval", "AdaptiveRefresh/UpperLimit",
      "AdaptiveRefresh/LowerLimit",
      "Network/AllowNetConn", "Network/DefServer", "Network/DefPort", "Network/OpenWindow",
      "Network/TCPNoDelay", "Network/MaxReplyDelay", "Network/ConnRetry", "Network/ServerAddress", "Network/WhiteListOn",
      "Network/WhiteList", "Network/AllowUDP", "Network/UDPPort", "Network/UDPSize",
      "UIWindowFontReplacement/Allow", "UIWindowFontReplacement/FontName",
      "UIHintFontReplacement/Allow", "UIHintFontReplacement/FontName",
      "UIHintFontReplacement/FontSizePercent",
      "Language/LastDatFile", "Language/LastExportFile"};
  // Whole sets are compared, so a key too many fails as well as a missing one.
  // MainWindow/RunThreadPriority is absent because Store was called without run settings.
  EXPECT_EQ(keys, expected);

  TProgramSettings s;
  TProgramOptions o;
  ReadBack(s, o);
  TSetupValues reread = SetupValuesFromSettings(s, o, TRunSettings());
  // The library-block warning lives in memory until the program closes.
  EXPECT_TRUE(reread.WarnEditLibraryBlocks);
  // The fresh read cannot know this value, so it is taken from the settings that Store changed in
  // memory. The comparison then still covers it: it must be false, as in `shown`.
  reread.WarnEditLibraryBlocks = settings_.LibBlockProp;
  ExpectSameValues(reread, shown);
  EXPECT_FALSE(settings_.LibBlockProp);
}

// Pressing OK without touching anything: the keys that are written only on a change must be
// absent, and other keys may be written as long as they read back to the same values.
TEST_F(SetupValuesTest, StoringTheShownDefaultsChangesNoSetting) {
  TRunSettings run;
  const TSetupValues shown = SetupValuesFromSettings(settings_, options_, run);
  const TProgramSettings before = settings_;
  const std::set<std::string> keys = Store(shown, &run);
  EXPECT_EQ(keys.count("System/UndoBufferSize"), 0u);
  EXPECT_EQ(keys.count("MainWindow/MaxHistorySize"), 0u);
  EXPECT_EQ(keys.count("UIHintFontReplacement/Allow"), 0u);
  EXPECT_FALSE(last_.UndoSizeChanged || last_.HistoryLimitChanged || last_.FontsChanged ||
               last_.ReuseAppChanged);
  TProgramSettings s;
  TProgramOptions o;
  ReadBack(s, o);
  ExpectSameValues(SetupValuesFromSettings(s, o, run), shown);
  EXPECT_EQ(settings_.DefServer, before.DefServer);
}

// Each case changes a few controls, stores them and runs its Check twice, on the settings in
// memory and on those read back from the file. Change and Check are plain function pointers, so
// the lambdas cannot capture anything.
TEST_F(SetupValuesTest, OkRulesOfSingleControls) {
  const struct {
    const char* Name;
    void (*Change)(TSetupValues&);
    void (*Check)(const TProgramSettings&);
  } cases[] = {
      {"backup count 0 is stored as 1", [](TSetupValues& v) { v.BackupFilesCount = 0; },
       [](const TProgramSettings& s) { EXPECT_EQ(s.BackupCount, 1); }},
      {"extension loses blanks and one point",
       [](TSetupValues& v) { v.BackupFileExt = QStringLiteral("  ..old "); },
       [](const TProgramSettings& s) { EXPECT_EQ(s.BakFileExt, QStringLiteral(".old")); }},
      {"auto-save interval 0 switches auto-save off",
       [](TSetupValues& v) {
         // The box is ticked on purpose: it is the interval of 0 that must switch auto-save off.
         v.AutoSaveScheme = true;
         v.AutoSaveDelay = QStringLiteral("0");
       },
       [](const TProgramSettings& s) {
         EXPECT_FALSE(s.AutoSave);
         EXPECT_EQ(s.AutoSaveMin, 0);
       }},
      {"auto-save text without a number stores 0",
       [](TSetupValues& v) {
         // Text without a leading number counts as 0 and so ends like the case above.
         v.AutoSaveScheme = true;
         v.AutoSaveDelay = QStringLiteral("soon");
       },
       [](const TProgramSettings& s) {
         EXPECT_FALSE(s.AutoSave);
         EXPECT_EQ(s.AutoSaveMin, 0);
       }},
      {"refresh interval and upper limit 0 take their defaults",
       [](TSetupValues& v) {
         v.RefreshCheckInterval = 0;
         v.MaxRefreshLoad = 0;
       },
       [](const TProgramSettings& s) {
         EXPECT_EQ(s.CheckInterval, 1000);
         EXPECT_EQ(s.UpperLimit, 50);
       }},
      {"UDP port only with its box; sizes by their leading number",
       [](TSetupValues& v) {
         // The typed 4000 is dropped because the box is off, and 0 is stored. "2048 bytes" gives
         // 2048, as reading stops at the first character that is no digit.
         v.FixedUDPPort = false;
         v.UDPPort = QStringLiteral("4000");
         v.UDPMaxBlockSize = QStringLiteral("2048 bytes");
       },
       [](const TProgramSettings& s) {
         EXPECT_EQ(s.UDPPort, 0);
         EXPECT_EQ(s.UDPSize, 2048);
       }},
      {"numbers typed beyond their bounds are stored at the bound",
       [](TSetupValues& v) {
         v.DefaultPort = QStringLiteral("-5");
         v.FixedUDPPort = true;
         v.UDPPort = QStringLiteral("70000");
         // This number does not fit into 32 bits, so the conversion must not wrap round before the
         // bound is applied.
         v.UDPMaxBlockSize = QStringLiteral("99999999999");
         v.AutoSaveScheme = true;
         v.AutoSaveDelay = QStringLiteral("1000000");
         v.HintFont = {true, QStringLiteral("DejaVu Serif"), 100000};
       },
       [](const TProgramSettings& s) {
         EXPECT_EQ(s.DefPort, 0);
         EXPECT_EQ(s.UDPPort, 65535);
         EXPECT_EQ(s.UDPSize, 65507);
         EXPECT_TRUE(s.AutoSave);
         // The bound is 10080, so the typed 1000000 is cut to it while auto-save stays on.
         EXPECT_EQ(s.AutoSaveMin, 7 * 24 * 60);
         EXPECT_EQ(s.HintFont.FontSizePercent, 1000);
       }},
      {"port and code page as signed numbers, server trimmed",
       [](TSetupValues& v) {
         // The 0x prefix is understood, so "0x10" is 16 and not 0. A code page may be negative and
         // keeps its -1, whereas a port below 0 is raised to 0.
         v.DefaultPort = QStringLiteral("0x10");
         v.LegacyCodePage = QStringLiteral("-1");
         v.DefaultServer = QStringLiteral("  host ");
       },
       [](const TProgramSettings& s) {
         EXPECT_EQ(s.DefPort, 16);
         EXPECT_EQ(s.LegacySchemesCodePage, -1);
         EXPECT_EQ(s.DefServer, QStringLiteral("host"));
       }},
      {"a negative hint percent (no size change) is stored as typed",
       [](TSetupValues& v) { v.HintFont = {true, QStringLiteral("DejaVu Serif"), -5}; },
       [](const TProgramSettings& s) { EXPECT_EQ(s.HintFont.FontSizePercent, -5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The settings start from their defaults again, but the file stays from case to case. A key
    // that is written only on a change may still hold an earlier case's value, so a Check should
    // look just at fields its own case sets.
    settings_ = TProgramSettings();
    TSetupValues v = SetupValuesFromSettings(settings_, options_, TRunSettings());
    c.Change(v);
    Store(v);
    c.Check(settings_);
    TProgramSettings s;
    TProgramOptions o;
    ReadBack(s, o);
    // The file must hold the corrected value too, not the text as typed, or the next program start
    // would differ from the running one.
    c.Check(s);
  }
}

TEST_F(SetupValuesTest, UndoSizeIsWrittenOnlyWhenItChanged) {
  TSetupValues v = SetupValuesFromSettings(settings_, options_, TRunSettings());
  // Undo switched off is stored as a size of 0; there is no separate key for the box.
  v.EnableUndo = false;
  std::set<std::string> keys = Store(v);
  EXPECT_TRUE(last_.UndoSizeChanged);
  EXPECT_EQ(settings_.UndoBufferSize, 0);
  ASSERT_EQ(keys.count("System/UndoBufferSize"), 1u);
  // Without the removal the key written by the first Store could still be found, and the count of
  // 0 below would prove nothing.
  QFile::remove(Ini());
  keys = Store(SetupValuesFromSettings(settings_, options_, TRunSettings()));
  EXPECT_FALSE(last_.UndoSizeChanged);
  EXPECT_EQ(keys.count("System/UndoBufferSize"), 0u);
  // Shown again: off, with the count of 100 offered.
  const TSetupValues again = SetupValuesFromSettings(settings_, options_, TRunSettings());
  // A stored 0 no longer tells how many steps there were, so the dialog offers 100 for the case
  // that undo is switched on again.
  EXPECT_FALSE(again.EnableUndo);
  EXPECT_EQ(again.UndoSteps, 100);
}

TEST_F(SetupValuesTest, DebugValuesChangeOnlyWithTheDebugPage) {
  TRunSettings run;
  run.SyncType = 1;
  settings_.RunThreadPriority = 2;
  TSetupValues v = SetupValuesFromSettings(settings_, options_, run);
  v.ThreadSyncType = 2;
  v.RunThreadPriority = -1;
  // Both debug values differ from the stored ones here, but without run settings they are ignored:
  // 1 and 2 stay as they were and no key is written.
  const std::set<std::string> keys = Store(v, nullptr);
  EXPECT_EQ(run.SyncType, 1);
  EXPECT_EQ(settings_.RunThreadPriority, 2);
  EXPECT_EQ(keys.count("MainWindow/RunThreadPriority"), 0u);
  // Beyond the upper bound: 9 is stored as 3, both in the settings and in the run settings.
  // ThreadSyncType still holds the 2 set above and now takes effect.
  v.RunThreadPriority = 9;
  Store(v, &run);
  EXPECT_EQ(run.SyncType, 2);
  EXPECT_EQ(settings_.RunThreadPriority, 3);
  EXPECT_EQ(run.RunThreadPriority, 3);
}

TEST_F(SetupValuesTest, FontSectionsAreWrittenWhenEitherChoiceChanged) {
  TSetupValues v = SetupValuesFromSettings(settings_, options_, TRunSettings());
  v.HintFont.Allow = true;
  v.HintFont.FontName = QStringLiteral(" Courier ");
  const std::set<std::string> keys = Store(v);
  EXPECT_TRUE(last_.FontsChanged);
  // The window font was not touched, yet its section is written too, as the two are stored
  // together. The blanks around the typed face are cut.
  EXPECT_EQ(keys.count("UIWindowFontReplacement/Allow"), 1u);
  EXPECT_EQ(keys.count("UIHintFontReplacement/FontSizePercent"), 1u);
  EXPECT_EQ(settings_.HintFont.FontName, QStringLiteral("Courier"));
  // A face typed while the replacement stays off is no change.
  QFile::remove(Ini());
  v = SetupValuesFromSettings(settings_, options_, TRunSettings());
  v.WindowFont.FontName = QStringLiteral("Other");
  // The hint font now shown is the one stored above, so the window face is the single difference,
  // and it does not count while its replacement is off.
  Store(v);
  EXPECT_FALSE(last_.FontsChanged);
}

TEST(SetupClientAddress, BlanksGoAndOnlyDigitsAndPointsPass) {
  const struct {
    const char* Typed;
    bool Ok;
    const char* Address;
  } cases[] = {{" 10.0. 0.1 ", true, "10.0.0.1"},
               {"192.168.1.20", true, "192.168.1.20"},
               {"host", false, "host"},
               {"10.0.0.1:80", false, "10.0.0.1:80"},
               {"   ", false, ""}};
  for (const auto& c : cases) {
    QString address;
    EXPECT_EQ(NormalizeClientAddress(QString::fromUtf8(c.Typed), &address), c.Ok) << c.Typed;
    EXPECT_EQ(address, QString::fromUtf8(c.Address)) << c.Typed;
  }
}

}  // namespace
