/*
 * Checks how a start picks its settings folder from the "/ini" switch, the installation data and
 * write access, and how it then reads language, settings and options from that folder. Tests write
 * small ini files into a temporary folder, run the folder or state setup over them and look at the
 * globals it fills. What the setup reads, such as CommandLineEffects and StartParameters, has to
 * be filled before the call. These globals outlive a test, so the fixture resets the shared ones,
 * and tests that load ProgramSettings or ProgramOptions put those back themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "foundation/app_ini_file.h"
#include "foundation/font_options.h"
#include "foundation/own_copy_arguments.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/message_boxes.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/program_start_state.h"
#include "shell/shell_folders.h"
#include "shell/start_parameters.h"
#include "shell_test_files.h"
#include "variables/link_type_rules.h"
#include "variables/var_edit.h"

namespace {

// GoogleTest builds a new fixture object for each test, so dir_ is a fresh folder each time. It is
// removed when the object is destroyed, which comes after TearDown has closed AppIni.
class ShellFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slash at the end matters: the tests append names such as "Install/ZpxInst.dat" straight
    // to program_.
    program_ = dir_.filePath("prog/");
    // Makes "prog" and "Install" in one go; QFile creates no folders, so Install() could not write
    // its file without this.
    QDir().mkpath(program_ + "Install");
    UseSystemTempFolder = false;
    PortableInstall = true;
    WinTempInstall = false;
  }
  void TearDown() override {
    CurrentInterfaceLanguage.SetUtf8(std::string());
    CommandLineEffects = TCommandLineEffects();
    StartParameters = TStartParameters();
    UseSystemTempFolder = false;
    PortableInstall = true;
    WinTempInstall = false;
    // AppIni is shared by the whole process; closing it keeps the next test from going on with a
    // file in this test's folder.
    AppIni.Close(false);
    SetSettingsFolderSwitches({});
  }
  void Install(const QByteArray& text) { WriteTestFile(program_ + "Install/ZpxInst.dat", text); }
  // Runs the real folder setup and returns the path it chose. Some tests call it only for its side
  // effects on ProgramFolders and on the list behind SettingsFolderSwitches.
  QString Settings(const QString& ini, bool given) {
    SetUpProgramFolders(program_, ini, given);
    return SettingsFolderPath.GetUnicode();
  }
  QTemporaryDir dir_;
  QString program_;
};

// The cases run from the strongest rule to the weakest: "/ini", then UserDir with Portable=0, then
// "UserData" for a portable installation, then "Ini". For UserDir=$ZPX$\data the macro becomes the
// program folder, the backslash a slash, and a slash is added at the end, giving "prog/data/".
TEST_F(ShellFoldersTest, SettingsFolderRules) {
  const QString ini = dir_.filePath("D");
  const struct {
    const char* Name;
    QByteArray InstallData;  // empty: no file
    bool IniGiven;
    QString Expected;
  } cases[] = {
      {"/ini wins over portable", "[Install]\nPortable=1\n", true, ini + "/"},
      {"user folder with a macro", "[Install]\nPortable=0\nUserDir=$ZPX$\\data\n", false,
       program_ + "data/"},
      {"relative user folder", "[Install]\nPortable=0\nUserDir=cfg\\sub\n", false,
       program_ + "cfg/sub/"},
      {"portable", "[Install]\nPortable=1\n", false, program_ + "UserData/"},
      {"not portable, no user folder", "[Install]\nPortable=0\n", false, program_ + "Ini/"},
      {"no installation data", "", false, program_ + "Ini/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one program folder; without this the last case would read the file of the
    // case before it and not test missing data at all.
    QFile::remove(program_ + "Install/ZpxInst.dat");
    if (!c.InstallData.isEmpty()) Install(c.InstallData);
    EXPECT_EQ(Settings(c.IniGiven ? ini : QString(), c.IniGiven), c.Expected);
    // Models move with the settings folder, while model libraries stay beside the program whatever
    // folder was chosen.
    EXPECT_EQ(ProgramFolders.Models.GetUnicode(), c.Expected + "Models/");
    EXPECT_EQ(ProgramFolders.ModelLibraries.GetUnicode(), program_ + "Dll/");
  }
}

// The copies the program starts get "/ini" with the folder it chose, as an
// absolute path (they may start in another working folder); a folder chosen
// without the switch gives them none.
TEST_F(ShellFoldersTest, TheSwitchesThatChoseTheSettingsFolderAreKeptForCopies) {
  // A portable installation alone would lead to "UserData", so the result below can only come from
  // the switch.
  Install("[Install]\nPortable=1\n");
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const QString chosen = Settings(QStringLiteral("rel/cfg"), true);
  // The working folder belongs to the whole process, so it is put back before any check can fail.
  QDir::setCurrent(saved);
  EXPECT_EQ(chosen, dir_.path() + "/rel/cfg/");
  EXPECT_EQ(SettingsFolderSwitches(), QStringList({"/ini", chosen}));
  // The switch without a folder name chooses nothing, so there is nothing to hand on to a copy.
  Settings(QString(), true);
  EXPECT_EQ(SettingsFolderSwitches(), QStringList());
  // Fills the list again; otherwise the next check would find it empty from the call before and
  // prove nothing about a start without the switch.
  Settings(dir_.filePath("D"), true);
  Settings(QString(), false);
  EXPECT_EQ(SettingsFolderSwitches(), QStringList());
}

TEST_F(ShellFoldersTest, WinTempPutsTemporaryFilesInTheSystemFolder) {
  Install("[Install]\nPortable=1\nWinTemp=1\n");
  Settings(QString(), false);
  EXPECT_EQ(ProgramFolders.Temp.GetUnicode(), UserTempFolder());
  // The same file without WinTemp: a missing key counts as off, so the second setup has to undo
  // the choice of the first.
  Install("[Install]\nPortable=1\n");
  Settings(QString(), false);
  EXPECT_EQ(ProgramFolders.Temp.GetUnicode(), program_ + "UserData/Temp/");
}

TEST_F(ShellFoldersTest, FoldersAreMadeExceptWithSavePanel) {
  Install("[Install]\nPortable=1\n");
  Settings(QString(), false);
  // The call that makes nothing still reports success. It has to come first, because folders made
  // by the other call would stay and spoil the check for absence.
  EXPECT_TRUE(MakeProgramFolders(true));
  EXPECT_FALSE(QFileInfo::exists(program_ + "UserData"));
  EXPECT_TRUE(MakeProgramFolders(false));
  EXPECT_TRUE(QFileInfo(program_ + "UserData/Temp").isDir());
  EXPECT_TRUE(QFileInfo(program_ + "UserData/Models").isDir());
}

// Answers the language question with a fixed choice and counts the questions.
class TCountingChooser : public TLanguageChooser {
 public:
  bool NeedsUser() const override { return false; }
  bool Choose(std::string& chosen) override {
    ++Asked;
    chosen = "English";
    return true;
  }
  // Keeps counting over several starts as long as the same chooser is passed, which is how a
  // second question would show.
  int Asked = 0;
};

TEST_F(ShellFoldersTest, ProgramFolderThatCannotBeWrittenSendsSettingsToXdg) {
  const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir_.filePath("xdg").toUtf8());
  // A program folder inside a folder that does not exist cannot take files.
  const QString program = dir_.filePath("missing/prog/");
  // One start without installation data and one with it; both must end in the same XDG folder,
  // since neither "Ini" nor "UserData" can be made under the program folder.
  TInstallData none;
  TInstallData portable;
  portable.Found = true;
  const QString xdg = dir_.filePath("xdg/ZPX/");
  EXPECT_EQ(StartSettingsFolder(program, QString(), false, none), xdg);
  EXPECT_EQ(StartSettingsFolder(program, QString(), false, portable), xdg);
  // "/ini" still wins.
  EXPECT_EQ(StartSettingsFolder(program, dir_.filePath("D"), true, portable), dir_.filePath("D/"));
  qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST_F(ShellFoldersTest, FirstStartAsksForTheLanguageOnce) {
  // SetUpProgramState has no parameter for the settings folder; it takes the one the command line
  // left here.
  CommandLineEffects.IniFolder = dir_.filePath("cfg");
  CommandLineEffects.IniFolderGiven = true;
  const QString languageIni = dir_.filePath("cfg/Language.ini");
  TCountingChooser chooser;
  // Nothing in the test creates "cfg", so the start has to make it before the language choice can
  // be stored there.
  SetUpProgramState(program_, &chooser);
  EXPECT_EQ(chooser.Asked, 1);
  const QByteArray stored = ReadTestFile(languageIni);
  EXPECT_TRUE(stored.contains("Language=English")) << stored.toStdString();
  EXPECT_TRUE(stored.contains("Selected=1"));
  EXPECT_TRUE(stored.contains("ChangeTime="));
  EXPECT_EQ(CurrentInterfaceLanguage.GetUtf8(), "English");
  // The next start takes the stored choice without asking.
  SetUpProgramState(program_, &chooser);
  EXPECT_EQ(chooser.Asked, 1);
  // "Default" in any case is the built-in language.
  WriteTestFile(languageIni, "[Language]\nLanguage=DEFAULT\nSelected=1\n");
  SetUpProgramState(program_, &chooser);
  // The built-in language is held as an empty name. The name was "English" until this start, so an
  // empty one shows that the changed file was read.
  EXPECT_TRUE(CurrentInterfaceLanguage.GetUtf8().empty());
  EXPECT_EQ(chooser.Asked, 1);
}

// Kept outside any class because RecordStartMessage is a free function with no object to store the
// texts in; a test clears it before use.
QStringList gStartMessages;

int RecordStartMessage(const QString& text, const QString&, int) {
  gStartMessages.append(text);
  return 1;
}

// A settings file that would make the start size memory by a wild number:
// the number is refused, the default used, and one message names it.
TEST_F(ShellFoldersTest, StartStateRefusesNumbersOutOfBoundsWithOneMessage) {
  CommandLineEffects.IniFolder = dir_.filePath("cfg");
  CommandLineEffects.IniFolderGiven = true;
  QDir().mkpath(dir_.filePath("cfg"));
  // One number far too large and one that is fine: refusing the first must not cost the second, so
  // MaxHistorySize still comes out as 4.
  WriteTestFile(dir_.filePath("cfg/Zpx.ini"),
                "[System]\nUndoBufferSize=2147483647\n[MainWindow]\nMaxHistorySize=4\n");
  WriteTestFile(dir_.filePath("cfg/Zpx.mod"), "[MainWindow]\nMouseWheelZoomPercent=0\n");
  // Selected=1 marks the language question as answered, so the start can run with a null chooser.
  WriteTestFile(dir_.filePath("cfg/Language.ini"), "[Language]\nSelected=1\n");
  StartParameters.SavePanel = true;
  gStartMessages.clear();
  // Message boxes are let through to the recording presenter for this one start and suppressed
  // again right after it.
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(RecordStartMessage);
  SetUpProgramState(program_, nullptr);
  SetMessageBoxPresenter(nullptr);
  NoMessageBoxes = 1;
  EXPECT_EQ(ProgramSettings.UndoBufferSize, 100);
  EXPECT_EQ(ProgramSettings.MaxHistorySize, 4);
  EXPECT_EQ(ProgramOptions.MouseWheelZoomPercent, 15);
  // Two files hold a bad number each, yet there is a single message with both. It stops the test
  // here if the list is empty, as the next lines index it.
  ASSERT_EQ(gStartMessages.size(), 1);
  EXPECT_TRUE(gStartMessages[0].contains(dir_.filePath("cfg/Zpx.ini")));
  EXPECT_TRUE(gStartMessages[0].contains("System/UndoBufferSize=2147483647"));
  EXPECT_TRUE(gStartMessages[0].contains("Zpx.mod: MainWindow/MouseWheelZoomPercent=0"));
  ProgramOptions.SetDefaults();
  ProgramSettings = TProgramSettings();
}

TEST_F(ShellFoldersTest, StartStateReadsSettingsAndOptions) {
  CommandLineEffects.IniFolder = dir_.filePath("cfg");
  CommandLineEffects.IniFolderGiven = true;
  QDir().mkpath(dir_.filePath("cfg"));
  WriteTestFile(dir_.filePath("cfg/Zpx.ini"),
                "[MainWindow]\nEnableEdit=1\nMaxHistorySize=4\nBakFileExt=old\n");
  // EnableEdit stands in both files with opposite values; the option must follow Zpx.mod, so 0
  // wins over the 1 in Zpx.ini.
  WriteTestFile(dir_.filePath("cfg/Zpx.mod"), "[MainWindow]\nEnableEdit=0\n");
  WriteTestFile(dir_.filePath("cfg/Language.ini"), "[Language]\nSelected=1\n");
  StartParameters.SavePanel = true;
  SetUpProgramState(program_, nullptr);
  EXPECT_FALSE(ProgramOptions.EnableEdit);
  EXPECT_EQ(ProgramSettings.MaxHistorySize, 4);
  EXPECT_EQ(ProgramSettings.BakFileExt, QStringLiteral("old"));
  // With "/savepanel" no folder was made.
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("cfg/Temp")));
  ProgramOptions.SetDefaults();
  ProgramSettings = TProgramSettings();
}


// Settings that lower layers keep in variables of their own reach them at
// the start, not only the shell's copy.
TEST_F(ShellFoldersTest, StartStateHandsSettingsToTheLayersThatUseThem) {
  CommandLineEffects.IniFolder = dir_.filePath("cfg");
  CommandLineEffects.IniFolderGiven = true;
  QDir().mkpath(dir_.filePath("cfg"));
  WriteTestFile(dir_.filePath("cfg/Language.ini"), "[Language]\nSelected=1\n");
  StartParameters.SavePanel = true;
  WriteTestFile(dir_.filePath("cfg/Zpx.ini"),
                "[MainWindow]\nScrollVarEditorToEnd=1\nOldConnTypeCheckNoLoss=1\n"
                "GlobalFontQuality=1\n");
  SetUpProgramState(program_, nullptr);
  EXPECT_EQ(ScrollVarEditorToEnd, 1);
  EXPECT_EQ(OldConnTypeCheckNoLoss, 1);
  // The one key GlobalFontQuality sets two variables: whether a quality is forced, and which one.
  EXPECT_TRUE(GlobalFontQualityOn);
  EXPECT_EQ(GlobalFontQuality, fqNonAntialiased);
  // Switched off again by the next start's file.
  WriteTestFile(dir_.filePath("cfg/Zpx.ini"),
                "[MainWindow]\nScrollVarEditorToEnd=0\nOldConnTypeCheckNoLoss=0\n"
                "GlobalFontQuality=0\n");
  // The shell's copy goes back to its defaults, but the lower layers still hold the values of the
  // first start, so the zeros below prove that the second start wrote to them.
  ProgramSettings = TProgramSettings();
  SetUpProgramState(program_, nullptr);
  EXPECT_EQ(ScrollVarEditorToEnd, 0);
  EXPECT_EQ(OldConnTypeCheckNoLoss, 0);
  EXPECT_FALSE(GlobalFontQualityOn);
  ProgramOptions.SetDefaults();
  ProgramSettings = TProgramSettings();
  // Resetting the shell's copies does not reach the lower layers; the defaults have to be handed
  // on too, or later tests would run with this test's values.
  ApplyProgramSettings(ProgramSettings, ProgramOptions);
}

}  // namespace
