// The settings of "Zpx.ini" take effect at the start, where the layers use
// them: the program's start routine reads the settings folder, the main
// window is built, and the effect is looked for in the calculation, the
// fonts, the connections, the scheme windows and the loads.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <string>

#include "connections/conn_drawing.h"
#include "editor/ui/sys_win_form.h"
#include "execution/calc_run_state.h"
#include "execution/run_control_host.h"
#include "foundation/app_ini_file.h"
#include "foundation/font_heights.h"
#include "foundation/font_replacement.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/program_start_state.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"

namespace {

// The folder must exist already, as QFile creates none. Truncation lets a test call Start several
// times: the later text replaces the earlier one whole. The file is closed when the function
// returns, so the start that follows reads complete contents. A failed ASSERT leaves just this
// helper, and the caller goes on.
void WriteStartFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// A settings folder of its own; everything the start changes goes back.
class StartSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(dir_.isValid());
    // As the program starts: its services first.
    InstallProgramHosts();
    // The trailing slash is needed: the next line appends the subfolder's name directly.
    program_ = dir_.filePath(QStringLiteral("prog/"));
    QDir().mkpath(program_ + QStringLiteral("Install"));
    QDir().mkpath(dir_.filePath(QStringLiteral("cfg")));
    WriteStartFile(dir_.filePath(QStringLiteral("cfg/Language.ini")), "[Language]\nSelected=1\n");
    // Start hands over only the program folder, so the settings folder is given here, as if by the
    // command line.
    CommandLineEffects.IniFolder = dir_.filePath(QStringLiteral("cfg"));
    CommandLineEffects.IniFolderGiven = true;
    // Nothing is written back into the folder.
    StartParameters.SavePanel = true;
  }
  void TearDown() override {
    AppIni.Close(false);
    CommandLineEffects = TCommandLineEffects();
    StartParameters = TStartParameters();
    // Both structures are restored before ApplyProgramSettings takes them as its arguments. The
    // run and refresh settings follow it, so that their saved copies have the last word.
    ProgramSettings = savedSettings_;
    ProgramOptions = savedOptions_;
    ApplyProgramSettings(ProgramSettings, ProgramOptions);
    RunSettings() = savedRun_;
    AdaptiveRefreshSettings() = savedRefresh_;
    QToolTip::setFont(savedHintFont_);
    ProgramFolders = savedFolders_;
    SettingsFolderPath = savedSettingsFolder_;
    ProgramFolderPath = savedProgramFolder_;
  }
  // The start with this "Zpx.ini", from the built-in defaults.
  void Start(const QByteArray& ini) {
    WriteStartFile(dir_.filePath(QStringLiteral("cfg/Zpx.ini")), ini);
    // One test may start several times in the same process. Without this reset a key missing from
    // the new text would keep the previous start's value, and a case with an empty file would not
    // show the defaults.
    ProgramSettings = TProgramSettings();
    ProgramOptions.SetDefaults();
    SetUpProgramState(program_, nullptr);
  }
  // Relative to the temporary folder itself, not to its "cfg" subfolder.
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // GoogleTest builds a new fixture for each test, so no files pass from one test to the next. The
  // folder is deleted with the fixture, after TearDown.
  QTemporaryDir dir_;
  QString program_;
  // The saved members are copies made while the fixture is constructed, before SetUp changes
  // anything. A global that a new test changes needs a copy here and its restoring in TearDown.
  const TProgramSettings savedSettings_ = ProgramSettings;
  const TProgramOptions savedOptions_ = ProgramOptions;
  const TRunSettings savedRun_ = RunSettings();
  const TAdaptiveRefreshSettings savedRefresh_ = AdaptiveRefreshSettings();
  const QFont savedHintFont_ = QToolTip::font();
  const TProgramFolders savedFolders_ = ProgramFolders;
  const TDualString savedSettingsFolder_ = SettingsFolderPath;
  const TDualString savedProgramFolder_ = ProgramFolderPath;
};

// The adaptive refresh's check with the run's figures as they stand: the
// caption it gives the main window (empty: none).
std::string AdaptiveRefreshCaptionAfterCheck(TMainForm& form) {
  // The window's own start is over before.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // With the title emptied, whatever stands there afterwards was written by the check.
  form.setWindowTitle(QString());
  uint32_t lastCheck = 0;
  bool nominal = true;
  // The last check counts as time 0 and the time passed in is one more than the interval, for
  // example 251 for an interval of 250, so the check is due whatever interval the settings hold.
  CheckAdaptiveRefresh(AdaptiveRefreshSettings().CheckInterval + 1, lastCheck, nominal);
  return form.windowTitle().toStdString();
}

TEST_F(StartSettingsTest, TheCalculationSettingsReachTheEngineAtTheStart) {
  const struct {
    const char* Name;
    QByteArray Ini;
    // Called after Start, so it reads the settings as they are then, not as they were when the
    // table was built.
    std::function<bool()> Effect;  // true when the setting is in force
  } cases[] = {
      {"RunMode", "[MainWindow]\nRunMode=0\n", [] { return RunSettings().RunMode == 0; }},
      {"RunThreadPriority", "[MainWindow]\nRunThreadPriority=2\n",
       [] { return RunSettings().RunThreadPriority == 2; }},
      {"Alow2ndThreadSleep", "[MainWindow]\nAlow2ndThreadSleep=0\n",
       [] { return !RunSettings().Alow2ndThreadSleep; }},
      {"Enable", "[AdaptiveRefresh]\nEnable=0\n", [] { return !AdaptiveRefreshSettings().Enable; }},
      {"CheckInterval", "[AdaptiveRefresh]\nCheckInterval=250\n",
       [] { return AdaptiveRefreshSettings().CheckInterval == 250u; }},
      {"UpperLimit", "[AdaptiveRefresh]\nUpperLimit=70\n",
       [] { return AdaptiveRefreshSettings().UpperLimit == 70; }},
      {"LowerLimit", "[AdaptiveRefresh]\nLowerLimit=10\n",
       [] { return AdaptiveRefreshSettings().LowerLimit == 10; }},
      {"ConnLineDrag", "[MainWindow]\nConnLineDrag=0\n", [] { return !ConnLineDragEnabled(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The start without the key comes first to show that the case's value differs from the
    // default; otherwise a key that is ignored could pass. It also clears what the previous case
    // set.
    Start("");
    EXPECT_FALSE(c.Effect()) << "in force without the key";
    Start(c.Ini);
    EXPECT_TRUE(c.Effect());
  }
}

TEST_F(StartSettingsTest, TheRefreshIndicatorShowsWhenTheSettingAsksForIt) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    Start(on ? "[AdaptiveRefresh]\nDebugRefreshInd=1\n" : "");
    TMainForm form;
    const std::string caption = AdaptiveRefreshCaptionAfterCheck(form);
    // The percent sign alone is looked for, since the figures around it vary from run to run.
    if (on)
      EXPECT_NE(caption.find('%'), std::string::npos) << caption;
    else
      EXPECT_EQ(caption, "");
  }
}

TEST_F(StartSettingsTest, TheReplacementFontsAreThoseOfTheMainWindowAndTheHints) {
  Start("[UIWindowFontReplacement]\nAllow=1\nFontName=Courier New\n"
        "[UIHintFontReplacement]\nAllow=1\nFontName=DejaVu Serif\nFontSizePercent=150\n");
  // Taken after the start but before the window is built, because the hint font is replaced along
  // with the window. Read later, it would already be the enlarged font.
  const QFont hintBefore = QToolTip::font();
  TMainForm form;
  // QFont::family() gives the name that was asked for, so this holds even where the font is not
  // installed.
  EXPECT_EQ(form.font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(QToolTip::font().family(), QStringLiteral("DejaVu Serif"));
  // In whole numbers the fraction is dropped: a height of 13 gives 1950 / 100 = 19.
  EXPECT_EQ(FontHeightOf(QToolTip::font()), FontHeightOf(hintBefore) * 150 / 100);
  // Not allowed: nothing is replaced.
  QToolTip::setFont(savedHintFont_);
  // The font names stay in the text, so it is Allow=0 that must hold them back. The hint font
  // belongs to the whole application and was therefore put back first; the earlier replacement
  // would otherwise still be found below.
  Start("[UIWindowFontReplacement]\nAllow=0\nFontName=Courier New\n"
        "[UIHintFontReplacement]\nAllow=0\nFontName=DejaVu Serif\n");
  TMainForm plain;
  EXPECT_NE(plain.font().family(), QStringLiteral("Courier New"));
  EXPECT_NE(QToolTip::font().family(), QStringLiteral("DejaVu Serif"));
}

TEST_F(StartSettingsTest, ANewSchemesWindowTakesTheRectangleOfTheSettings) {
  const struct {
    const char* Name;
    QByteArray Ini;
    // The rectangle counts as a whole: with the height missing, the given width of 420 is ignored
    // too and the window gets 640.
    bool Placed;
  } cases[] = {
      {"all four", "[MainWindow]\nNewLeft=30\nNewTop=40\nNewWidth=420\nNewHeight=300\n", true},
      {"no height", "[MainWindow]\nNewLeft=30\nNewTop=40\nNewWidth=420\n", false},
      {"none", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Start(c.Ini);
    TMainForm form;
    form.Item("M_NewSystem")->trigger();
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->Window, nullptr);
    QApplication::processEvents();
    const QRect shown = root->Window->geometry();
    if (c.Placed) {
      // The position is compared in the block's own fields, the size on the window.
      EXPECT_EQ(root->WinLeft, 30);
      EXPECT_EQ(root->WinTop, 40);
      EXPECT_EQ(shown.size(), QSize(420, 300));
    } else {
      EXPECT_EQ(shown.width(), 640) << "the built-in width";
    }
  }
}

TEST_F(StartSettingsTest, ALoadedSchemeIsCheckedOnlyWhenTheSettingSaysSo) {
  // Two blocks of one name, as a text edited by hand may have them.
  WriteStartFile(Path("twins.txt"),
                 "\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
                 "  content\r\n   begin\r\n"
                 "    dllblock name \"A\" id 1\r\n     begin\r\n      pos 60 100\r\n     end\r\n"
                 "    dllblock name \"A\" id 2\r\n     begin\r\n      pos 160 100\r\n     end\r\n"
                 "   end\r\n end\r\n");
  // The empty text and CheckAfterLoad=1 expect the same result: checking is the default.
  const struct {
    const char* Ini;
    bool Unique;
  } cases[] = {{"", true}, {"[MainWindow]\nCheckAfterLoad=1\n", true},
               {"[MainWindow]\nCheckAfterLoad=0\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ini);
    Start(c.Ini);
    TMainForm form;
    // The check lists the renamed block in the load's error list, a modal
    // window: it is closed as the user closes it.
    int listsShown = 0;
    QTimer closer;
    // Loading blocks in the modal window's own event loop, where the timer still fires. Without it
    // OpenSchemeFile would not return. Ticks with no dialog open do nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++listsShown;
        dialog->reject();
      }
    });
    closer.start(10);
    form.FileCommands().OpenSchemeFile(Path("twins.txt"));
    closer.stop();
    // The count also catches a list that comes up twice.
    EXPECT_EQ(listsShown, c.Unique ? 1 : 0);
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->FirstChild, nullptr);
    ASSERT_NE(root->FirstChild->Next, nullptr);
    // With the check on, one of the twins was renamed; with it off, both are still "A".
    EXPECT_EQ(root->FirstChild->NameUtf8() != root->FirstChild->Next->NameUtf8(), c.Unique);
  }
}

TEST_F(StartSettingsTest, BlocksMayBeCreatedInTheCalculationModeWhenTheSettingAllowsIt) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    Start(allowed ? "[MainWindow]\nEnableBlockCreateInCalc=1\n" : "");
    TMainForm form;
    form.Item("M_NewSystem")->trigger();
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->Window, nullptr);
    TSysWinForm* window = root->Window;
    window->show();
    QApplication::processEvents();
    // A scroll area receives its mouse and context menu events on the viewport, so the events go
    // there and the point is in its coordinates.
    QWidget* box = window->Widgets().ScrollBox1->viewport();
    const QPoint at(60, 60);
    // In the editing mode the items are there either way.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    // sendEvent delivers at once, so the menu can be checked on the next line.
    QApplication::sendEvent(box, &menu);
    EXPECT_TRUE(window->Widgets().PopupMenu1->isVisible());
    EXPECT_TRUE(window->PopupItem("M_CreateSub")->isVisible());
    // Closed here so that the menu found open later must come from the press in the calculation
    // mode.
    window->Widgets().PopupMenu1->hide();
    form.Item("M_CalcMode")->trigger();
    // Had the mode not changed, the checks below would only repeat those of the editing mode.
    ASSERT_TRUE(RunControlHost()->CalcMode());
    // The calculation mode's mouse opens the menu at the right press.
    QTest::mousePress(box, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(box, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_TRUE(window->Widgets().PopupMenu1->isVisible());
    // The menu opens with either setting; it is the item alone that depends on it.
    EXPECT_EQ(window->PopupItem("M_CreateSub")->isVisible(), allowed);
    window->Widgets().PopupMenu1->hide();
    // The mode is reached through RunControlHost(), outside the form, so it is left before this
    // form goes and the next round builds another.
    form.Item("M_EditMode")->trigger();
  }
}

}  // namespace
