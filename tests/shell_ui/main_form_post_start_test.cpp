// What the main window does once its event loop runs, as the command line
// asked: a session (its file read, its name in the caption, its watcher
// started, or the program ended), a network server, and the return of the
// program from the task bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

#include "editor/sys_win_shell_host.h"
#include "execution/model_block.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "interface_texts/general_words.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/macro_block.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/session_and_server_host.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/program_exit_code.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/common/main_form_peer.h"

namespace {

// The networking side as the start-up reaches it; the session file itself
// is read by the default.
class TPostStartTestNetwork : public TSessionAndServerHost {
 public:
  bool ServerOpens = true;
  std::vector<int32_t> ServerPorts;
  int32_t WatchersStarted = 0;
  bool WatcherStarts = true;
  bool StartSessionWatcher(QString* failure) override {
    ++WatchersStarted;
    if (!WatcherStarts && failure) *failure = QStringLiteral("the inbox /x is no folder");
    return WatcherStarts;
  }
  int32_t WatchersStopped = 0;
  void StopSessionWatcher() override { ++WatchersStopped; }
  bool StartServer(int32_t port) override {
    ServerPorts.push_back(port);
    return ServerOpens;
  }
};

int PostStartTestTerminations = 0;
void CountPostStartTestTermination() { ++PostStartTestTerminations; }

// The start state a command line leaves, put back as the tests found it.
struct MainFormPostStartTest : ::testing::Test {
  MainFormPostStartTest() {
    PostStartTestTerminations = 0;
  }
  ~MainFormPostStartTest() override {
    ProgramExitCode() = 0;
    TStartParameters& start = StartParameters;
    start.TaskPending = false;
    start.ServerMode = false;
    start.ServerPort = 0;
    start.ShowMainWindow = true;
    start.ReuseRunningCopy = true;
    CommandLineEffects.SessionName.clear();
    SessionMode = false;
    ControllerAttached = false;
    UnattendedMode = false;
    QGuiApplication::setApplicationDisplayName(savedDisplayName);
  }
  // Builds the window and lets the event loop deliver its start message.
  static void RunStart(TMainForm& form) {
    MainFormState(form).TerminateProgram = &CountPostStartTestTermination;
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  TPostStartTestNetwork network;
  const TInstallScope<TSessionAndServerHost*> networkInstalled{InstallSessionAndServerHost, &network};
  QString savedDisplayName = QGuiApplication::applicationDisplayName();
};

}  // namespace

TEST_F(MainFormPostStartTest, ASessionStartsFromItsFileOrEndsTheProgram) {
  struct TSessionCase {
    const char* File;
    const char* Text;  // null: no such file
    bool HiddenTask;   // started with a task and without the main window
    bool Ends;
    const char* Caption;
    bool WatcherStarts = true;  // false: the inbox cannot be watched, the program ends
  };
  const TSessionCase cases[] = {
      {"gone.ini", nullptr, false, true, nullptr},
      {"lab_7.ini", "[Session]\r\nInboxSub=1\r\n", false, false, " (сессия lab)"},
      {"night.ini", "\xEF\xBB\xBF[Session]\r\nId=Night run\r\n", true, false, " (сессия Night run)"},
      {"file_inbox.ini", "[Session]\r\n", false, true, nullptr, false},
  };
  for (const TSessionCase& c : cases) {
    SCOPED_TRACE(c.File);
    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromUtf8(c.File));
    if (c.Text) {
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.Text);
    }
    // As the start routine leaves a "/session" run.
    CommandLineEffects.SessionName = file.toStdString();
    SessionMode = true;
    ControllerAttached = true;
    StartParameters.TaskPending = c.HiddenTask;
    StartParameters.ShowMainWindow = !c.HiddenTask;
    StartParameters.ReuseRunningCopy = false;
    network.WatchersStarted = 0;
    network.WatcherStarts = c.WatcherStarts;
    ProgramExitCode() = 0;
    PostStartTestTerminations = 0;
    TMainForm form;
    form.show();
    EXPECT_EQ(UnattendedMode, c.HiddenTask);
    RunStart(form);
    EXPECT_EQ(PostStartTestTerminations, c.Ends ? 1 : 0);
    EXPECT_EQ(ProgramExitCode(), c.Ends ? kSessionFailedExitCode : 0) << "a failed start ends with an error";
    EXPECT_EQ(form.State().StartDone, !c.Ends);
    EXPECT_EQ(network.WatchersStarted, c.Ends && c.WatcherStarts ? 0 : 1);
    if (c.Caption) {
      EXPECT_TRUE(form.State().BaseCaption.endsWith(QString::fromUtf8(c.Caption)))
          << form.State().BaseCaption.toStdString();
      EXPECT_TRUE(form.windowTitle().contains(QString::fromUtf8(c.Caption)))
          << form.windowTitle().toStdString();
      // An unattended session runs without the main window.
      EXPECT_EQ(form.isVisible(), !c.HiddenTask);
    }
    // The window's close stops the session's watcher through the host.
    network.WatchersStopped = 0;
    const bool savedClosing = ProgramClosing;
    form.Closing().FormClose();
    ProgramClosing = savedClosing;
    EXPECT_EQ(network.WatchersStopped, 1);
  }
}

TEST(MainCaptionWords, ADebugLibraryAddsTheTranslatedPlatformWord) {
  const TGeneralWord platform = sizeof(void*) == 8 ? gw64BitVersion : gw32BitVersion;
  const QString before = GeneralWord(platform);
  SetGeneralWord(platform, QStringLiteral("Platform"));
  TMainForm form;
  MainFormState(form).DebugLibraryLoaded = true;
  form.UpdateCaptionW(QString(), QString());
  SetGeneralWord(platform, before);
  EXPECT_TRUE(form.windowTitle().contains(form.State().DebugTitle + QStringLiteral(" Platform")))
      << form.windowTitle().toStdString();
}

TEST_F(MainFormPostStartTest, AServerStartOpensTheServerOrShowsTheWindowWhenItCannot) {
  for (bool opens : {true, false}) {
    SCOPED_TRACE(opens);
    // As "/server 4711" leaves the start parameters.
    StartParameters.TaskPending = true;
    StartParameters.ServerMode = true;
    StartParameters.ServerPort = 4711;
    StartParameters.ShowMainWindow = false;
    StartParameters.ReuseRunningCopy = false;
    network.ServerOpens = opens;
    network.ServerPorts.clear();
    TMainForm form;
    RunStart(form);
    EXPECT_EQ(network.ServerPorts, std::vector<int32_t>{4711});
    EXPECT_EQ(form.State().ServerCaption, QStringLiteral("сервер"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(),
              form.State().BaseCaption + QStringLiteral(" - сервер"));
    // A server runs without the main window; without one the program
    // stays where it can be seen.
    EXPECT_EQ(form.isVisible(), !opens);
    EXPECT_FALSE(form.State().StartPending);
    EXPECT_FALSE(StartParameters.TaskPending);
    EXPECT_TRUE(form.State().StartDone);
  }
}

// The program comes back from the task bar when one of its windows leaves
// the minimised state: the window to restore, recorded when a scheme window
// minimised the program, is activated again.
TEST_F(MainFormPostStartTest, ReturningFromTheTaskBarActivatesTheWindowToRestore) {
  TMainForm form;
  RunStart(form);
  form.show();
  QWidget scheme;
  ASSERT_TRUE(form.WindowCommands().RegisterWindow(nullptr, reinterpret_cast<uintptr_t>(&scheme),
                                                   nullptr, "S"));
  form.WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(&scheme));
  SysWinShellHost().MinimizeApplicationFromRoot();
  ASSERT_TRUE(form.isMinimized());
  EXPECT_EQ(form.State().PreviousWindowIndex, 0);
  QApplication::processEvents();
  EXPECT_FALSE(scheme.isVisible());
  form.showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(scheme.isVisible());
  EXPECT_EQ(form.CurrentWindowIndex(), 0);
  form.WindowCommands().UnregisterWindow(reinterpret_cast<uintptr_t>(&scheme));
}

// With the main window hidden and no scheme, the return shows the main
// window, unless the program serves the network.
TEST_F(MainFormPostStartTest, ReturningWithoutASchemeShowsTheHiddenMainWindowUnlessServing) {
  for (bool serving : {false, true}) {
    SCOPED_TRACE(serving);
    TMainForm form;
    RunStart(form);
    form.Visibility().SetMainWindowVisible(false);
    StartParameters.ServerMode = serving;
    QWidget other;
    other.showMinimized();
    QApplication::processEvents();
    ASSERT_FALSE(form.isVisible());
    other.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form.isVisible(), !serving);
    StartParameters.ServerMode = false;
  }
}

namespace {

QStringList PostStartTestFiles(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// The paste into the block library: one file per top-level object of the
// clipboard, the first under the name given, the others under their own
// names made unique in the folder; the work folder goes afterwards, and the
// program is left without a scheme.
TEST_F(MainFormPostStartTest, APasteIntoTheLibraryWritesOneFilePerObject) {
  // Blocks are made again from the clipboard by their kinds.
  InstallProgramHosts();
  QTemporaryDir temp, library;
  const TDualString savedTemp = ProgramFolders.Temp;
  const TProgramOptions savedOptions = ProgramOptions;
  ProgramFolders.Temp.SetUnicode(temp.path() + u'/');
  ProgramOptions.EnableEdit = true;
  {
    QFile existing(library.filePath(QStringLiteral("Gain.blk")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
  }
  TMacroBlock copied(nullptr, "Sys", false);
  copied.AddLayer("Layer 1", false, 0);
  for (TBlock* block : {static_cast<TBlock*>(new TDllBlock(&copied, "Gain")),
                        static_cast<TBlock*>(new TMacroBlock(&copied, "Sub", false)),
                        static_cast<TBlock*>(new TDllBlock(&copied, "Gain"))})
    block->SetSelected(1);

  TMainForm form;
  RunStart(form);
  ASSERT_EQ(form.State().SchemeRoot, nullptr);
  // Copied as the program copies: with the main window's services in place.
  ASSERT_TRUE(CopySelectionToClipboard(&copied));
  struct TPasteRound {
    QString WorkFolder;
    QStringList Files;
  };
  const TPasteRound rounds[] = {
      {temp.filePath(QStringLiteral("paste1")), {"Filter.blk", "Gain.blk", "Gain1.blk", "Sub.zpx"}},
      // Again: the first object's file exists and that object is skipped.
      {temp.filePath(QStringLiteral("paste2")),
       {"Filter.blk", "Gain.blk", "Gain1.blk", "Gain2.blk", "Sub.zpx", "Sub1.zpx"}},
  };
  for (const TPasteRound& round : rounds) {
    ASSERT_TRUE(QDir().mkpath(round.WorkFolder));
    // With a scheme the paste would run in a new copy of the program.
    ASSERT_EQ(form.State().SchemeRoot, nullptr);
    form.PasteIntoLibrary(round.WorkFolder, library.path(), QStringLiteral("Filter"), false);
    EXPECT_EQ(PostStartTestFiles(library.path()), round.Files);
    EXPECT_FALSE(QFileInfo::exists(round.WorkFolder));
    EXPECT_EQ(form.State().SchemeRoot, nullptr);
    EXPECT_FALSE(form.IsModified());
  }
  QFile kept(library.filePath(QStringLiteral("Gain.blk")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("mine"));

  // A work folder outside the temporary folder: nothing is pasted and
  // nothing deleted.
  QTemporaryDir outside;
  ASSERT_EQ(form.State().SchemeRoot, nullptr);
  form.PasteIntoLibrary(outside.path(), library.path(), QStringLiteral("Other"), false);
  EXPECT_TRUE(QFileInfo::exists(outside.path()));
  EXPECT_EQ(PostStartTestFiles(library.path()), rounds[1].Files);
  ProgramFolders.Temp = savedTemp;
  ProgramOptions = savedOptions;
}
