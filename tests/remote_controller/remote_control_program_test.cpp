// The real program under the reference controlling program.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controlled_program.h"
#include "platform/controller_channel.h"
#include "platform/shared_memory.h"
#include "remote/remote_block.h"

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR)

namespace {

// A scheme text with the time of its save ("version 1 rev 2.0.20
// 2026.12.30.18.43.2": the program's version, then the time) replaced, so
// that a save and the text asked for a moment later compare equal also when
// a second turned between them.
std::string WithoutSaveTime(std::string text) {
  const size_t line = text.find("\nversion ");
  if (line == std::string::npos) return text;
  const size_t end = text.find_first_of("\r\n", line + 1);
  const size_t time = text.rfind(' ', end) + 1;
  if (time <= line) return text;
  return text.replace(time, end - time, "<time>");
}

}  // namespace

TEST_F(RemoteControlProgram, AControlledSessionLoadsRunsReadsSavesAndDetaches) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {10, 11, 13, 14, 16}));

  // The block and the channel are this user's alone.
  struct stat st {};
  ASSERT_EQ(::stat(SharedMemoryObjectName(QString::fromStdString(c.BlockName())).insert(0, "/dev/shm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const QString channel = ControllerChannelPath(QString::fromStdString(c.BlockName()));
  ASSERT_TRUE(channel.startsWith(runtime_));
  ASSERT_EQ(::stat(channel.toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Load: reply 1, then event 13 (kind 2, the file) and event 14.
  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(scheme_.toStdString()));
  ASSERT_TRUE(c.Post(10, 0));
  ASSERT_TRUE(c.WaitReply());
  ASSERT_TRUE(c.ReplyInt32(loaded));
  EXPECT_EQ(loaded, 1);
  TRemoteController::TEvent event;
  ASSERT_TRUE(c.WaitEvent(13, &event));
  EXPECT_EQ(event.LParam, 2);
  EXPECT_EQ(event.Text, scheme_.toStdString());
  ASSERT_TRUE(c.WaitEvent(14, nullptr));

  // Run until the counter has counted 25 cycles, then stop.
  ASSERT_TRUE(c.Post(11));
  ASSERT_TRUE(c.WaitEvent(10, nullptr));
  QElapsedTimer timer;
  timer.start();
  while (NumberOf(ReadVar(c, "Counter", "y")) < 25) ASSERT_LT(timer.elapsed(), 60000);
  ASSERT_TRUE(c.Post(12));
  ASSERT_TRUE(c.WaitEvent(11, nullptr));
  EXPECT_EQ(AskInt32(c, 82), 1);  // calculation mode, not running

  // The chain's values agree with the count: Triple.y = 6 * Counter.y
  // delayed by the chain.
  const double count = NumberOf(ReadVar(c, "Counter", "y"));
  const double twice = NumberOf(ReadVar(c, "Double", "y"));
  const double triple = NumberOf(ReadVar(c, "Triple", "y"));
  EXPECT_GE(count, 25);
  EXPECT_EQ(twice, 2 * (count - 1));
  EXPECT_EQ(triple, 6 * (count - 2));
  // An unknown block or variable reads as the empty text.
  EXPECT_EQ(ReadVar(c, "NoSuchBlock", "y"), "");

  // Save under a new name: reply 1, event 16 with the name, and the file
  // holds the scheme the program hands over in memory.
  const std::string saved = dir_.filePath(QStringLiteral("saved.txt")).toStdString();
  int32_t ok = 0;
  ASSERT_TRUE(c.ArgText(saved) && c.Post(24) && c.WaitReply() && c.ReplyInt32(ok));
  EXPECT_EQ(ok, 1);
  ASSERT_TRUE(c.WaitEvent(16, &event));
  EXPECT_EQ(event.LParam, 1);
  EXPECT_EQ(event.Text, saved);
  bool textOk = false;
  std::string text;
  ASSERT_TRUE(c.Post(64, 1) && c.WaitReply() && c.ReplyBool(textOk) && c.ReplyText(text));
  ASSERT_TRUE(textOk);
  QFile file(QString::fromStdString(saved));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(WithoutSaveTime(bytes.toStdString()), WithoutSaveTime(text));
  EXPECT_NE(WithoutSaveTime(text), text);  // the text has its version line
  EXPECT_TRUE(bytes.contains("dllblock name \"Triple\""));
  EXPECT_EQ(AskInt32(c, 29), 0);  // saved: not modified

  // Detach: the release notice, the program's window slot empty.
  ASSERT_TRUE(c.Detach());
  EXPECT_EQ(c.BlockWord(kRemoteMainWindowSlot), 0u);
  EXPECT_EQ(c.StrayReplies, 0);
}

TEST_F(RemoteControlProgram, AnUnknownCodeWritesNothingAndASwitchedOffEventNeverComes) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(scheme_.toStdString()) && c.Post(10, 0) && c.Post(90) && c.Post(84) &&
              c.WaitReply() && c.ReplyInt32(loaded));
  EXPECT_EQ(loaded, 1);
  // Commands 82 and 66 answer with exactly their own bytes: 90 and 84 wrote
  // nothing before them, and no event (13, 14: switched off) came.
  int32_t mode = -1;
  ASSERT_TRUE(c.Post(82) && c.WaitReply() && c.ReplyInt32(mode));
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(ReadVar(c, "Triple", "k"), "3");
  EXPECT_TRUE(c.Events.empty());
  EXPECT_EQ(c.StrayReplies, 0);
}

// A block whose stored name holds ":" would be taken for a path: the
// program renames it as it loads the scheme, so the controlling program's
// ":Sub:Inner" reaches "Inner" inside "Sub" and the renamed block answers
// to its new name.
TEST_F(RemoteControlProgram, AStoredNameWithAColonIsRenamedAndPathsReachTheirBlocks) {
  const QString file = dir_.filePath(QStringLiteral("colon_name.txt"));
  QFile scheme(file);
  ASSERT_TRUE(scheme.open(QIODevice::WriteOnly));
  const auto block = [](const char* name, int id, const char* k) {
    return std::string("    dllblock name \"") + name + "\" id " + std::to_string(id) +
           "\r\n     begin\r\n      pos 60 100\r\n      vars\r\n       begin\r\n"
           "        double name \"k\" in default \"" + k + "\"\r\n       end\r\n     end\r\n";
  };
  const std::string text =
      "\xEF\xBB\xBF" "EXPSYSUT8\r\nversion 1 rev 0 2026.12.15.12.0.0\r\n\r\n"
      "system name \"root\"\r\n begin\r\n  content\r\n   begin\r\n" +
      block("Sub:Inner", 1, "3") +
      "    system name \"Sub\" id 2\r\n     begin\r\n      content\r\n       begin\r\n" +
      block("Inner", 3, "7") + "       end\r\n     end\r\n   end\r\n end\r\n";
  ASSERT_EQ(scheme.write(text.data(), qint64(text.size())), qint64(text.size()));
  scheme.close();

  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  // The interface hidden (46 off): the load's message goes to no window.
  int32_t loaded = 0;
  ASSERT_TRUE(c.Post(46, 0) && c.ArgText(file.toStdString()) && c.Post(10, 0) && c.WaitReply() &&
              c.ReplyInt32(loaded));
  EXPECT_EQ(loaded, 1);
  const struct {
    const char* block;
    const char* k;
  } cases[] = {
      {":Sub:Inner", "7"}, {"Sub:Inner", "7"}, {":Sub_Inner", "3"}, {"Sub_Inner", "3"},
  };
  for (const auto& c2 : cases) EXPECT_EQ(ReadVar(c, c2.block, "k"), c2.k) << c2.block;
  EXPECT_EQ(c.StrayReplies, 0);
}

// The program set to end with the scheme's last window: a controlling
// program's command that closes the windows, or the scheme, leaves the
// program running and answering (the user closing the last window ends it).
TEST_F(RemoteControlProgram, CommandsThatCloseTheSchemesWindowsLeaveTheProgramRunning) {
  QFile options(settings_ + QStringLiteral("/Zpx.ini"));
  ASSERT_TRUE(options.open(QIODevice::WriteOnly));
  options.write("[MainWindow]\nCloseWithLastWindow=1\n");
  options.close();
  struct TCase {
    const char* What;
    int32_t Code;
    const char* Name;  // a block name sent first (null: none)
    bool Replies;
    int32_t Reply;
  };
  const TCase cases[] = {
      {"close every subsystem window and the popups", 62, nullptr, true, 1},
      {"close the root's window by its name", 85, "", true, 0},
      {"close the current scheme", 71, nullptr, false, 0},
  };
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.What);
    int32_t loaded = 0;
    ASSERT_TRUE(c.ArgText(scheme_.toStdString()) && c.Post(10) && c.WaitReply() &&
                c.ReplyInt32(loaded));
    ASSERT_EQ(loaded, 1);
    // The root's window is open, the scheme's only one.
    ASSERT_TRUE(c.Post(25));
    ASSERT_EQ(AskInt32(c, 29), 0);
    if (t.Name) ASSERT_TRUE(c.ArgText(t.Name));
    ASSERT_TRUE(c.Post(t.Code));
    if (t.Replies) {
      int32_t reply = -99;
      ASSERT_TRUE(c.WaitReply() && c.ReplyInt32(reply)) << "exit " << c.WaitExit(0);
      EXPECT_EQ(reply, t.Reply);
    }
    // Still there: two more commands are answered.
    EXPECT_EQ(AskInt32(c, 29), 0) << "exit " << c.WaitExit(0);
    EXPECT_EQ(AskInt32(c, 38), 1) << "exit " << c.WaitExit(0);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(c.Detach());
}

TEST_F(RemoteControlProgram, ACommandFromAnotherProcessIsRefused) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  const QByteArray path =
      ControllerChannelPath(QString::fromStdString(c.BlockName())).toLocal8Bit();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
  // Another process of this user connects and asks for the release (23).
  const pid_t stranger = ::fork();
  if (stranger == 0) {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      ::_exit(2);
    const int32_t message[2] = {23, 0};
    if (::send(fd, message, sizeof message, MSG_NOSIGNAL) != sizeof message) ::_exit(0);
    // The program closes the refused connection unread.
    char byte;
    // (closed or reset: nothing comes back).
    ::_exit(::recv(fd, &byte, 1, 0) <= 0 ? 0 : 3);
  }
  ASSERT_GT(stranger, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(stranger, &status, 0), stranger);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The link stands and the controller is still answered.
  EXPECT_EQ(AskInt32(c, 29), 0);
  EXPECT_NE(c.BlockWord(kRemoteMainWindowSlot), 0u);
}

TEST_F(RemoteControlProgram, ABlockOfTheOldSizeEndsTheProgram) {
  TRemoteController c;
  c.DeclaredSize = 282;
  EXPECT_FALSE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  EXPECT_EQ(c.WaitExit(60000), 0);
  EXPECT_EQ(c.BlockWord(kRemoteControllerWindowSlot), 0u);
  EXPECT_EQ(c.BlockWord(kRemoteMainWindowSlot), 0u);
}

// A controller that asks for a reply larger than the pipe holds (the text
// of the 1,000-block chain) and never reads it: the program gives the reply
// up at the streams' bound (30 s), ends as on a link error, with exit code
// 6 and the reason on standard error, instead of waiting for as long as the
// controller likes.
TEST_F(RemoteControlProgram, AControllerThatStopsReadingEndsTheLinkAtTheBound) {
  const QString chain = dir_.filePath(QStringLiteral("chain_1000.txt"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_EXAMPLES_DIR "/chain_1000.txt"), chain));
  const QString errors = dir_.filePath(QStringLiteral("stderr.txt"));
  TRemoteController c;
  c.StandardErrorFile = errors.toStdString();
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(chain.toStdString()) && c.Post(10, 0) && c.WaitReply(120000) &&
              c.ReplyInt32(loaded));
  ASSERT_EQ(loaded, 1);
  ASSERT_TRUE(c.Post(64, 1) && c.WaitReply(120000));
  QElapsedTimer timer;
  timer.start();
  const int status = c.WaitExit(180000);
  EXPECT_EQ(status, 6);
  // Not before the bound: a controller that reads slowly still gets it all.
  EXPECT_GE(timer.elapsed(), 25000);
  QFile err(errors);
  ASSERT_TRUE(err.open(QIODevice::ReadOnly));
  const QByteArray text = err.readAll();
  EXPECT_TRUE(text.contains("ZPX: the link with the controlling program failed: the controlling "
                            "program did not read what was written to it within 30 s"))
      << text.toStdString();
}

#if defined(ZPX_REMOTE_EXE)
TEST_F(RemoteControlProgram, AControllerThatDiesIsNoticedByTheWatchdog) {
  // The program outlives its controlling program: it becomes this test's
  // child, so its end and its exit status can be waited for.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  QProcess controller;
  controller.start(QStringLiteral(ZPX_REMOTE_EXE),
                   {QStringLiteral("attach-and-die"), QStringLiteral(ZPX_DEMO_EXE),
                    QStringLiteral("--"), QStringLiteral("/ini"), settings_});
  ASSERT_TRUE(controller.waitForFinished(120000));
  ASSERT_EQ(controller.exitCode(), 0) << controller.readAllStandardError().toStdString();
  const QList<QByteArray> out = controller.readAllStandardOutput().split('\n');
  ASSERT_GE(out.size(), 2);
  ASSERT_TRUE(out[0].startsWith("pid: ")) << out[0].toStdString();
  ASSERT_TRUE(out[1].startsWith("block: ")) << out[1].toStdString();
  const pid_t pid = static_cast<pid_t>(out[0].mid(5).trimmed().toLongLong());
  const QString block = QString::fromUtf8(out[1].mid(7).trimmed());
  ASSERT_GT(pid, 0);
  ASSERT_FALSE(block.isEmpty());
  // The watchdog looks every 10 s; the program then ends its run itself,
  // in the ordinary way.
  QElapsedTimer timer;
  timer.start();
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(pid, &status, WNOHANG)) == 0) {
    if (timer.elapsed() > 120000) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ::prctl(PR_SET_CHILD_SUBREAPER, 0);
      FAIL() << "the program outlived its controlling program";
    }
    ::usleep(50000);
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_EQ(done, pid);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The dead controller could not remove the block it made: the program
  // did, so no name is left behind in the system.
  TSharedMemoryStatus left;
  TSharedMemoryHandle* stale = OpenSharedMemory(block, &left);
  EXPECT_EQ(stale, nullptr) << "the block " << block.toStdString() << " outlived both programs";
  if (stale) {
    CloseSharedMemory(stale);
    RemoveSharedMemoryName(block);
  }
}
#endif

#if defined(ZPX_TEST_MODELS_DIR)
// The program with its windows, started under a Russian locale (a decimal
// comma), keeps the C number form for its models: a model that reads and
// writes its number through the C library (strtod, std::stod, printf's %g,
// std::to_string) reads the 0.25 of its data as written (its output shows
// 0.5, the sum of its two readings) and the saved scheme holds it so.
TEST_F(RemoteControlProgram, AProgramUnderARussianLocaleKeepsTheNumberFormOfItsModels) {
  const std::string block = [](const char* name, const char* vars, const char* model,
                               const char* data) {
    return std::string("    dllblock name \"") + name + "\" id 1\r\n     begin\r\n" +
           "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n" +
           "        signal name \"Start\" in menu run default 0\r\n" +
           "        signal name \"Ready\" out menu default 0\r\n" + vars + "       end\r\n" +
           "      dll file64 \"" + model + " cycle\r\n" + data + "     end\r\n";
  }("Check", "        double name \"n\" in default \"0\"\r\n        double name \"y\" out default \"0\"\r\n",
    ZPX_TEST_MODELS_DIR "/CNumber.dll\" func64 \"KeptFraction\"",
    "      dlldata text\r\n        fraction 0.25 fixed 0.250000\r\n      enddlldata\r\n");
  const std::string counter =
      "    dllblock name \"Counter\" id 2\r\n     begin\r\n      pos 260 100\r\n      layer id 1\r\n"
      "      vars\r\n       begin\r\n        signal name \"Start\" in menu run default 0\r\n"
      "        signal name \"Ready\" out menu default 0\r\n"
      "        double name \"y\" out default \"0\"\r\n       end\r\n"
      "      dll file64 \"$DLL$\\\\ChainLink.dll\" func64 \"ChainCounter\" cycle\r\n     end\r\n";
  const QString scheme = dir_.filePath(QStringLiteral("numbers.txt"));
  {
    QFile file(scheme);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
                "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
                "    config name \"Main\" current layers =1 end\r\n   end\r\n"
                "  content\r\n   begin\r\n" + block + counter + "   end\r\n end\r\n")
                   .c_str());
  }
  const QByteArray oldLocale = qgetenv("LC_ALL");
  qputenv("LC_ALL", "ru_RU.UTF-8");
  TRemoteController c;
  const bool started = c.Start(ZPX_DEMO_EXE, Arguments(), {10, 11, 13, 14, 16});
  if (oldLocale.isNull())
    qunsetenv("LC_ALL");
  else
    qputenv("LC_ALL", oldLocale);
  ASSERT_TRUE(started);

  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(scheme.toStdString()) && c.Post(10, 0) && c.WaitReply() && c.ReplyInt32(loaded));
  ASSERT_EQ(loaded, 1);
  ASSERT_TRUE(c.Post(11));
  ASSERT_TRUE(c.WaitEvent(10, nullptr));
  QElapsedTimer timer;
  timer.start();
  while (NumberOf(ReadVar(c, "Counter", "y")) < 3) ASSERT_LT(timer.elapsed(), 60000);
  ASSERT_TRUE(c.Post(12));
  ASSERT_TRUE(c.WaitEvent(11, nullptr));
  EXPECT_EQ(ReadVar(c, "Check", "y"), "0.5");

  const std::string saved = dir_.filePath(QStringLiteral("numbers_saved.txt")).toStdString();
  int32_t ok = 0;
  ASSERT_TRUE(c.ArgText(saved) && c.Post(24) && c.WaitReply() && c.ReplyInt32(ok));
  EXPECT_EQ(ok, 1);
  ASSERT_TRUE(c.WaitEvent(16, nullptr));
  QFile file(QString::fromStdString(saved));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("fraction 0.25") && text.contains("fixed 0.250000")) << text.toStdString();
  ASSERT_TRUE(c.Detach());
}
#endif

#endif
