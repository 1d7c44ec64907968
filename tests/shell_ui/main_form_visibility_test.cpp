// The main window's visibility, front, window-check timer, controlling
// program watch and what its close writes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/shell_services.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "platform/process_watch.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "tests/common/main_form_peer.h"

namespace {

// Puts back every program-wide value these tests change.
struct MainFormVisibilityTest : ::testing::Test {
  TProgramOptions savedOptions = ProgramOptions;
  TProgramSettings savedSettings = ProgramSettings;
  bool savedSilent = SilentMode;
  bool savedAttached = ControllerAttached;
  bool savedClosing = ProgramClosing;
  bool savedShow = StartParameters.ShowMainWindow;
  bool savedUnattended = UnattendedMode;
  TDualString savedFolder = SettingsFolderPath;
  ~MainFormVisibilityTest() override {
    ProgramOptions = savedOptions;
    ProgramSettings = savedSettings;
    SilentMode = savedSilent;
    ControllerAttached = savedAttached;
    ProgramClosing = savedClosing;
    StartParameters.ShowMainWindow = savedShow;
    UnattendedMode = savedUnattended;
    SettingsFolderPath = savedFolder;
  }
};

int VisibilityTestTerminations = 0;
void CountVisibilityTestTermination() { ++VisibilityTestTerminations; }

void PressVisibilityTestKey(TMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QApplication::setActiveWindow(&form);
  form.setFocus();
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                          &press);
}

QByteArray ReadSettingsText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST_F(MainFormVisibilityTest, SilentModeKeepsTheMainWindowHidden) {
  TMainForm form;
  form.show();
  SilentMode = true;
  form.Visibility().SetMainWindowVisible(true);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(StartParameters.ShowMainWindow);
  SilentMode = false;
  form.Visibility().SetMainWindowVisible(true);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_TRUE(StartParameters.ShowMainWindow);
  form.Visibility().SetMainWindowVisible(false);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.isEnabled());
}

TEST_F(MainFormVisibilityTest, WindowCheckTimerExistsOnlyWithAnInterval) {
  {
    ProgramOptions.WindowCheckTimer = 0;
    TMainForm form;
    form.Visibility().StartWindowCheckTimer();
    form.Visibility().EnableWindowCheckTimer(true);
    EXPECT_EQ(form.State().DelayTimer, nullptr);
  }
  ProgramOptions.WindowCheckTimer = 700;
  TMainForm form;
  form.Visibility().StartWindowCheckTimer();
  ASSERT_NE(form.State().DelayTimer, nullptr);
  EXPECT_EQ(form.State().DelayTimer->interval(), 700);
  EXPECT_TRUE(form.State().DelayTimer->isActive());
  QTimer* first = form.State().DelayTimer;
  form.Visibility().StartWindowCheckTimer();
  EXPECT_EQ(form.State().DelayTimer, first);
  // Once the program closes, a tick switches the timer off.
  ProgramClosing = true;
  form.Visibility().WindowCheckTimerTick();
  EXPECT_FALSE(form.State().DelayTimer->isActive());
}

TEST_F(MainFormVisibilityTest, BringToFrontFollowsTheMode) {
  struct Case {
    int32_t optionMode;
    int32_t mode;
    bool restored;
  };
  const Case cases[] = {{2, -1, true}, {3, 3, true}, {7, 7, false}, {2, 7, false}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ProgramOptions.BringToFrontMode = c.optionMode;
    TMainForm form;
    form.show();
    form.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(form.isMinimized());
    form.Visibility().BringAppToFront(c.mode);
    QApplication::processEvents();
    EXPECT_EQ(!form.isMinimized(), c.restored);
  }
}

TEST_F(MainFormVisibilityTest, TheProgramEndsWhenItsControllingProgramEnds) {
  QProcess controller;
  controller.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(controller.waitForStarted(5000));
  TMainForm form;
  MainFormState(form).TerminateProgram = &CountVisibilityTestTermination;
  VisibilityTestTerminations = 0;
  ControllerAttached = true;
  ProgramClosing = false;
  form.Visibility().StartControllerWatch(controller.processId());
  ASSERT_NE(form.State().ControllerWatchTimer, nullptr);
  EXPECT_EQ(form.State().ControllerWatchTimer->interval(), 10000);
  // Still running: a tick changes nothing.
  form.Visibility().ControllerWatchTick();
  EXPECT_EQ(VisibilityTestTerminations, 0);
  controller.kill();
  ASSERT_TRUE(controller.waitForFinished(5000));
  form.Visibility().ControllerWatchTick();
  EXPECT_EQ(VisibilityTestTerminations, 1);
  // Once the program closes, the watch only stops.
  ProgramClosing = true;
  form.Visibility().ControllerWatchTick();
  EXPECT_EQ(VisibilityTestTerminations, 1);
  EXPECT_FALSE(form.State().ControllerWatchTimer->isActive());
  // Detached: the watch removes itself.
  ControllerAttached = false;
  form.Visibility().ControllerWatchTick();
  EXPECT_EQ(form.State().ControllerWatchTimer, nullptr);
}

TEST_F(MainFormVisibilityTest, CloseOfAMaximisedWindowKeepsItsNormalPlace) {
  QTemporaryDir dir;
  SettingsFolderPath.SetUnicode(dir.path() + u'/');
  const QString ini = dir.filePath(QStringLiteral("Zpx.ini"));
  ProgramSettings.Left = 11;
  ProgramSettings.Top = 12;
  ProgramSettings.Width = 613;
  ProgramSettings.Height = 414;
  TMainForm form;
  form.showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(form.isMaximized());
  form.Closing().FormClose();
  EXPECT_TRUE(ProgramClosing);
  const QByteArray text = ReadSettingsText(ini);
  EXPECT_TRUE(text.contains("Maximized=1")) << text.constData();
  EXPECT_TRUE(text.contains("Left=11")) << text.constData();
  EXPECT_TRUE(text.contains("Width=613")) << text.constData();
}

TEST_F(MainFormVisibilityTest, ACopyThatHandedItsSchemeOnWritesNoSettings) {
  QTemporaryDir dir;
  SettingsFolderPath.SetUnicode(dir.path() + u'/');
  TMainForm form;
  form.show();
  MainFormState(form).HandedToMasterCopy = true;
  form.Closing().FormClose();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Zpx.ini"))));
}

// "Exit" ends the program without the close query, but the window's place
// is kept as a close keeps it, once.
TEST_F(MainFormVisibilityTest, ExitEndsTheProgramAndKeepsTheWindowsPlace) {
  QTemporaryDir dir;
  SettingsFolderPath.SetUnicode(dir.path() + u'/');
  TMainForm form;
  MainFormState(form).TerminateProgram = &CountVisibilityTestTermination;
  VisibilityTestTerminations = 0;
  form.show();
  form.setGeometry(23, 34, 456, 150);
  QApplication::processEvents();
  ASSERT_NE(form.Item("M_Quit"), nullptr);
  form.Item("M_Quit")->trigger();
  EXPECT_EQ(VisibilityTestTerminations, 1);
  EXPECT_TRUE(ProgramClosing);
  const QString ini = dir.filePath(QStringLiteral("Zpx.ini"));
  const QByteArray text = ReadSettingsText(ini);
  for (const char* key : {"Left=23", "Top=34", "Width=456", "Height=150", "Maximized=0"})
    EXPECT_TRUE(text.contains(key)) << key << "\n" << text.constData();
  // A close that follows writes nothing more.
  ASSERT_TRUE(QFile::remove(ini));
  form.Closing().FormClose();
  EXPECT_FALSE(QFile::exists(ini));
}

// The window opens where it was when the program last ended, as far as
// that place lies on the screen; at the first start at its top-left corner.
TEST_F(MainFormVisibilityTest, TheWindowOpensAtItsStoredPlaceOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QWidget form0;
  struct Case {
    const char* name;
    QRect stored;
    QRect opened;
  } cases[] = {
      {"stored and on the screen", QRect(area.left() + 37, area.top() + 41, 500, 150),
       QRect(area.left() + 37, area.top() + 41, 500, 150)},
      {"below the screen: up to its lower edge",
       QRect(area.left() + 37, area.bottom() + 300, 500, 150),
       QRect(area.left() + 37, area.bottom() + 1 - 150, 500, 150)},
      // Below a title bar the window manager may put above it.
      {"nothing stored: the top-left corner", QRect(0, 0, 0, 0),
       QRect(area.topLeft() + QPoint(0, form0.style()->pixelMetric(QStyle::PM_TitleBarHeight)),
             QSize(800, 120))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramSettings.Left = c.stored.left();
    ProgramSettings.Top = c.stored.top();
    ProgramSettings.Width = c.stored.width();
    ProgramSettings.Height = c.stored.height();
    TMainForm form;
    EXPECT_EQ(form.geometry().topLeft(), c.opened.topLeft());
    EXPECT_EQ(form.geometry().height(), c.opened.height());
    EXPECT_EQ(form.geometry().width(), std::min(c.opened.width(), area.width()));
  }
}

// Ctrl+Shift+Home brings back a main window left where no monitor is: to
// the primary screen's top-left corner, with the screen's width.
TEST_F(MainFormVisibilityTest, CtrlShiftHomeBringsTheWindowToThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (bool maximized : {false, true}) {
    SCOPED_TRACE(maximized);
    TMainForm form;
    form.show();
    // The start places the window first.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    form.setGeometry(screen.right() + 50, screen.bottom() + 50, 400, 300);
    if (maximized) form.showMaximized();
    QApplication::processEvents();
    const QRect before = form.geometry();
    // Home without both Ctrl and Shift is not this key.
    PressVisibilityTestKey(form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form.geometry(), before);
    PressVisibilityTestKey(form, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_FALSE(form.isMaximized());
    EXPECT_EQ(form.frameGeometry().topLeft(), screen.topLeft());
    EXPECT_EQ(form.frameGeometry().width(), screen.width());
    if (!maximized) { EXPECT_EQ(form.geometry().height(), 300); }
  }
}

// The scheme stays reachable: hiding the main window opens the root
// subsystem's window (not in an unattended run), and when something took
// every window of the program off the screen, the window check brings the
// scheme's windows back, and the main window when it is meant to be seen.
TEST_F(MainFormVisibilityTest, TheSchemeStaysReachableWhenTheWindowsAreHidden) {
  ProgramClosing = false;
  SilentMode = false;
  TMainForm form;
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "root", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  MainFormState(form).SchemeRoot = root;
  form.show();
  UnattendedMode = true;
  form.Visibility().SetMainWindowVisible(false);
  EXPECT_EQ(root->Window, nullptr);
  UnattendedMode = false;
  form.Visibility().SetMainWindowVisible(true);
  form.Visibility().SetMainWindowVisible(false);
  ASSERT_NE(root->Window, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(root->Window->isVisible());

  for (bool mainMeantVisible : {true, false}) {
    SCOPED_TRACE(mainMeantVisible);
    form.Visibility().SetMainWindowVisible(mainMeantVisible);
    // A model hides every window of the program.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    form.Visibility().WindowCheckTimerTick();
    QApplication::processEvents();
    EXPECT_TRUE(root->Window->isVisible());
    EXPECT_EQ(form.isVisible(), mainMeantVisible);
  }
  // Nothing to restore while one window is on the screen.
  form.Visibility().SetMainWindowVisible(true);
  form.hide();
  form.Visibility().WindowCheckTimerTick();
  EXPECT_FALSE(form.isVisible());
  MainFormState(form).SchemeRoot = nullptr;
  delete root->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}
