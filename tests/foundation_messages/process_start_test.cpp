/*
 * Checks how command lines are built and split, how programs are started and waited for, and
 * several services of the desktop shell: the request to synchronise actions, the folder dialog and
 * bringing the application to the front. The start tests run real programs through the shell and
 * learn from the files these write which folder they ran in. Much of the state involved is global
 * to the process, such as the temporary folder, the message box presenter and the modal marks, so
 * tests put back what they change.
 */
#include "foundation/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "file_test_support.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/sync_actions_request.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "platform/process_launch.h"
#include "platform/window_messages.h"
#include "tests/common/fake_main_form_services.h"

using file_test::ReadBytes;

namespace {

// Backslashes count only in front of a quote: each pair gives one, and an odd one makes the quote
// literal. Four and a quote thus give two backslashes and open a quoted part, while three and a
// quote give one backslash and a quote character. In the program name a backslash never escapes,
// so a quoted folder may end in one.
TEST(CommandLineSplit, FollowsTheOriginalQuotingRules) {
  struct Case {
    const char* line;
    QStringList args;
  } cases[] = {
      {R"("C:\A\b.exe" /x )", {R"(C:\A\b.exe)", "/x"}},
      {R"(prog a "b c"  d)", {"prog", "a", "b c", "d"}},
      {R"(prog "a\"b")", {"prog", R"(a"b)"}},
      {R"(prog a\\\\"b c")", {"prog", R"(a\\b c)"}},
      {R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
      {R"(prog a\b\\ c)", {"prog", R"(a\b\\)", "c"}},
      {R"(prog "a""b" x)", {"prog", R"(a"b)", "x"}},
      {R"(prog "" x)", {"prog", "", "x"}},
      {R"("/opt/my dir\" arg)", {R"(/opt/my dir\)", "arg"}},
      {"  prog\targ ", {"prog", "arg"}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLineSplit, StartProgramForms) {
  // The program is quoted and a blank ends the line after the parameters. Without a program the
  // parameters are taken as they stand, so the caller has to quote the program inside them.
  EXPECT_EQ(StartProgramCommandLine(R"(C:\A\b.exe)", "/x"), R"("C:\A\b.exe" /x )");
  EXPECT_EQ(StartProgramCommandLine("prog", ""), R"("prog" )");
  EXPECT_EQ(StartProgramCommandLine("", R"("/bin/x" a)"), R"("/bin/x" a )");
}

// Only the count is reset for each test; the flags and the text are those of the last box shown.
int gStartBoxes = 0;
int gBoxFlags = 0;
QString gBoxText;
int CountBox(const QString& text, const QString&, int flags) {
  ++gStartBoxes;
  gBoxFlags = flags;
  gBoxText = text;
  return 1;
}

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedTemp_ = ProgramFolders.Temp.GetUnicode();
    // The folder is only named here, not created, so a program that runs in it proves that the
    // start made it.
    ProgramFolders.Temp.SetUnicode(dir_.path() + "/Temp/");
    savedPresenter_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(CountBox);
    gStartBoxes = 0;
  }
  void TearDown() override {
    ProgramFolders.Temp.SetUnicode(savedTemp_);
    SetMessageBoxPresenter(savedPresenter_);
    UnattendedRun = 0;
  }
  QTemporaryDir dir_;
  QString savedTemp_;
  TMessageBoxPresenter savedPresenter_ = nullptr;
};

TEST_F(ProgramStart, RunsInTheProgramsTemporaryFolder) {
  // The relative file name lands in the working folder, and the exit code 3 cannot be mistaken for
  // an ordinary success.
  TProcessHandle* p = StartProgram("/bin/sh", R"(-c "pwd > where.txt; exit 3")", true, u"title",
                                   SW_SHOWNORMAL);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(WaitForProcess(p, 10000), TProcessWait::Ended);
  EXPECT_EQ(ProcessExitCode(p), 3);
  CloseProcessHandle(p);
  EXPECT_EQ(ReadBytes(dir_.path() + "/Temp/where.txt"), (dir_.path() + "/Temp\n").toStdString());
  EXPECT_EQ(gStartBoxes, 0);
}

TEST_F(ProgramStart, SystemTemporaryFolderMustBeOurOwn) {
  // The program's temporary folder in the shared system area: a name there
  // that someone else took (here a link to a folder of theirs) is not used.
  struct TmpDirGuard {
    // The environment belongs to the whole process, so the old value is put back even when an
    // ASSERT leaves the test early. A variable that was not set before is removed rather than left
    // empty.
    QByteArray saved = qgetenv("TMPDIR");
    bool had = qEnvironmentVariableIsSet("TMPDIR");
    ~TmpDirGuard() { had ? qputenv("TMPDIR", saved) : qunsetenv("TMPDIR"); }
  } guard;
  ASSERT_TRUE(QDir().mkpath(dir_.path() + "/systmp"));
  ASSERT_TRUE(QDir().mkpath(dir_.path() + "/foreign"));
  qputenv("TMPDIR", QFile::encodeName(dir_.path() + "/systmp"));
  const QString temp = UserTempFolder();
  ASSERT_TRUE(temp.startsWith(dir_.path() + "/systmp/"));
  QString folder = temp;
  // A link cannot be created under a name that ends in a slash.
  folder.chop(1);
  ASSERT_TRUE(QFile::link(dir_.path() + "/foreign", folder));
  ProgramFolders.Temp.SetUnicode(temp);

  // An absolute path, because the working folder is the very thing in question here.
  const QString where = dir_.path() + "/where.txt";
  const QString command = "-c \"pwd > '" + where + "'\"";
  TProcessHandle* p = StartProgram("/bin/sh", command, false, nullptr, SW_SHOWNORMAL);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(WaitForProcess(p, 10000), TProcessWait::Ended);
  CloseProcessHandle(p);
  const std::string foreign = (dir_.path() + "/foreign\n").toStdString();
  // Inside a linked folder the shell may print either the link's own path or its target, so both
  // are ruled out.
  EXPECT_NE(ReadBytes(where), foreign);
  EXPECT_NE(ReadBytes(where), (folder + "\n").toStdString());

  // Missing: made, for this user only.
  ASSERT_TRUE(QFile::remove(folder));
  p = StartProgram("/bin/sh", command, false, nullptr, SW_SHOWNORMAL);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(WaitForProcess(p, 10000), TProcessWait::Ended);
  CloseProcessHandle(p);
  EXPECT_EQ(ReadBytes(where), (folder + "\n").toStdString());
  // Qt's permission flags use one hex digit for each class: 0x0070 is the group and 0x0007 is
  // everyone else.
  EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);  // no group or other bits
}

TEST_F(ProgramStart, EmptyProgramTakesTheParametersAsTheWholeCommandLine) {
  TProcessHandle* p = StartProgram("", R"("/bin/sh" -c "echo it > x.txt")", false, nullptr, SW_HIDE);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(WaitForProcess(p, 10000), TProcessWait::Ended);
  CloseProcessHandle(p);
  EXPECT_EQ(ReadBytes(dir_.path() + "/Temp/x.txt"), "it\n");
}

TEST_F(ProgramStart, MissingProgramShowsTheSystemsReasonOnlyWhenAsked) {
  const QString missing = dir_.path() + "/no such program";
  EXPECT_EQ(StartProgram(missing, "", true, nullptr, SW_SHOWNORMAL), nullptr);
  EXPECT_EQ(gStartBoxes, 1);
  EXPECT_EQ(gBoxFlags, 16);
  EXPECT_EQ(gBoxText, SystemErrorText(ENOENT));

  // None of the next three failures may show a box: the first does not ask for one, and the other
  // two ask during an unattended run, which overrides the request. The count therefore stays at 1.
  EXPECT_EQ(StartProgram(missing, "", false, nullptr, SW_SHOWNORMAL), nullptr);
  UnattendedRun = 1;
  EXPECT_EQ(StartProgram(missing, "", true, nullptr, SW_SHOWNORMAL), nullptr);
  EXPECT_FALSE(StartProgramAndWait(missing, "", 100, nullptr, SW_SHOWNORMAL, true));
  EXPECT_EQ(gStartBoxes, 1);
}

// False covers both a program that has ended and one that never started, so a caller cannot tell
// them apart by this result.
TEST_F(ProgramStart, WaitGivesTrueOnlyForAProgramStillRunning) {
  EXPECT_FALSE(StartProgramAndWait("/bin/sh", R"(-c "exit 0")", 10000, nullptr, SW_SHOWNORMAL, true));
  QElapsedTimer timer;
  timer.start();
  // The program sleeps for a second and the wait is 100 ms, so the time must fall between the two.
  EXPECT_TRUE(StartProgramAndWait("/bin/sleep", "1", 100, nullptr, SW_SHOWNORMAL, true));
  EXPECT_GE(timer.elapsed(), 100);
  EXPECT_LT(timer.elapsed(), 1000);  // the wait is bounded, not the program's run
}

// Takes user messages and leaves other events to QObject. A negative number marks an event that is
// no user message, so the cast is reached only for the matching type. The thread is recorded to
// show where delivery happened.
class MessageCatcher : public QObject {
 public:
  bool event(QEvent* e) override {
    if (UserMessageNumber(e) < 0) return QObject::event(e);
    auto* m = static_cast<TUserMessageEvent*>(e);
    n = m->N();
    wParam = m->WParam();
    lParam = m->LParam();
    thread = QThread::currentThread();
    ++count;
    return true;
  }
  int32_t n = -1;
  intptr_t wParam = -1, lParam = -1;
  QThread* thread = nullptr;
  int count = 0;
};

TEST(SyncActionsRequest, ReachesTheMainThreadFromAWorker) {
  MessageCatcher catcher;
  SetSyncActionsReceiver(&catcher);
  std::thread worker([] { PostSyncActionsRequest(true); });
  // With the worker finished and no events processed yet, a count other than 0 would mean a direct
  // call from the worker thread.
  worker.join();
  EXPECT_EQ(catcher.count, 0);  // posted, not delivered on the worker
  QElapsedTimer timer;
  timer.start();
  while (catcher.count == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents();
  // The catcher is a local object, so it must not stay registered after the test.
  SetSyncActionsReceiver(nullptr);
  ASSERT_EQ(catcher.count, 1);
  EXPECT_EQ(catcher.n, 7);
  EXPECT_EQ(catcher.wParam, 1);
  EXPECT_EQ(catcher.lParam, 0);
  EXPECT_EQ(catcher.thread, QCoreApplication::instance()->thread());

  SetSyncActionsReceiver(&catcher);
  PostSyncActionsRequest(false);
  QCoreApplication::processEvents();
  SetSyncActionsReceiver(nullptr);
  EXPECT_EQ(catcher.count, 2);
  EXPECT_EQ(catcher.wParam, 0);
  PostSyncActionsRequest(true);  // no receiver: dropped
}

QString gChosen;
bool gThrow = false;
uint8_t gMarkSeen = 0;
int32_t gCountSeen = 0;
// Notes the modal state while the dialog is open, then throws, cancels or chooses as the globals
// say. The caption goes into the result to show that it was passed through.
bool FakeFolderDialog(const QString& caption, QString& folder) {
  gMarkSeen = ModalBoxMark;
  gCountSeen = ModalWindowCount;
  if (gThrow) throw std::runtime_error("dialog failed");
  if (gChosen.isEmpty()) return false;
  folder = caption + gChosen;
  return true;
}

TEST(BrowseForFolder, GuardIsReleasedWhateverTheDialogDoes) {
  TFakeMainFormServices queue;
  QString folder = "/start";
  EXPECT_FALSE(BrowseForFolder("c", folder));  // no dialog installed
  SetFolderDialogPresenter(FakeFolderDialog);

  gChosen.clear();
  EXPECT_FALSE(BrowseForFolder("c", folder));
  EXPECT_EQ(folder, "/start");
  gThrow = true;
  // The exception does not reach the caller; it ends like a cancelled dialog.
  EXPECT_FALSE(BrowseForFolder("c", folder));
  gThrow = false;
  gChosen = "/chosen";
  EXPECT_TRUE(BrowseForFolder("c", folder));
  EXPECT_EQ(folder, "c/chosen");

  EXPECT_EQ(gMarkSeen, 1);
  EXPECT_EQ(gCountSeen, 1);
  EXPECT_EQ(ModalBoxMark, 0);
  EXPECT_EQ(ModalWindowCount, 0);
  // Four calls were made, but the one without a dialog takes no hold. The cancelled, the throwing
  // and the successful call each hold and release once.
  EXPECT_EQ(queue.Holds, 3);
  EXPECT_EQ(queue.Releases, 3);

  // Inside a message box (mark already set) the mark is restored, not
  // cleared, whatever the dialog does.
  for (bool fails : {false, true}) {
    gThrow = fails;
    // Set anew in each round, so the second check does not depend on what the first call left
    // behind.
    ModalBoxMark = 1;
    BrowseForFolder("c", folder);
    EXPECT_EQ(ModalBoxMark, 1) << fails;
  }
  gThrow = false;
  ModalBoxMark = 0;
  SetFolderDialogPresenter(nullptr);
}

TEST(BringToFront, ShowsAMinimisedWindowAgain) {
  QWindow window;
  window.resize(100, 100);
  window.showMinimized();
  QCoreApplication::processEvents();
  // Without a minimised window to begin with, the check below would pass without showing anything.
  if (!(window.windowStates() & Qt::WindowMinimized)) GTEST_SKIP() << "platform keeps no window states";
  BringApplicationToFront();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.windowStates() & Qt::WindowMinimized);

  // Static, so that the handler can count without a capture.
  static int calls = 0;
  SetBringToFrontHandler([] { ++calls; });
  BringApplicationToFront();
  SetBringToFrontHandler(nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
