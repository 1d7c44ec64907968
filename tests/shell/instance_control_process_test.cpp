// Running copies between real processes: the program's own sockets and
// shared block file, the program itself as master and as second copy, and
// what a killed program leaves behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <functional>
#include <memory>
#include <vector>

#include "platform/copy_data_endpoint.h"
#include "platform/shared_block_file.h"
#include "platform/user_runtime_folder.h"
#include "shell/instance_control_copies.h"
#include "shell/instance_control_running_flag.h"
#include "shell/instance_control_socket_link.h"
#include "foundation/running_copy_names.h"
#include "shell/service_command_window.h"
#include "shell_test_files.h"
#include "tests/shell/fake_copy_host.h"

namespace {

bool WaitForCondition(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// A copy of the control inside the test process, over the real sockets.
struct TSocketTestCopy {
  TSocketTestCopy(const QString& exe, uint32_t window) : link(&copies) {
    copies.SetLink(&link);
    host.RunAnswersAtOnce = true;
    copies.SetHost(&host);
    copies.ExecutablePath = exe;
    copies.Enabled = true;
    copies.Start(window);
  }
  ~TSocketTestCopy() { copies.Leave(); }
  TInstanceControlCopies copies;
  TInstanceControlSocketLink link;
  TFakeCopyHost host;
};

class InstanceControlProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    QDir().mkpath(Path("cfg"));
    WriteTestFile(Path("cfg/Zpx.ini"), "[MainWindow]\nReuseApp=1\n");
    WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  }
  void TearDown() override {
    for (auto& process : processes_) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  static QString Program() { return QFileInfo(QStringLiteral(ZPX_DEMO_EXE)).canonicalFilePath(); }

  QProcess* StartProgram(const QStringList& extra) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    process->setProcessEnvironment(environment);
    process->start(Program(), QStringList{QStringLiteral("/ini"), Path("cfg")} + extra);
    EXPECT_TRUE(process->waitForStarted(10000));
    processes_.push_back(std::move(process));
    return processes_.back().get();
  }
  // The program's copy of the control listens and holds the block (a copy
  // listens first, then opens the block): its start is done.
  bool WaitUntilInControl(QProcess* process) {
    const QString block = InstanceControlBlockName(Program());
    const QString socket = TInstanceControlSocketLink::CopySocketPath(
        block, static_cast<uint32_t>(process->processId()));
    return WaitForCondition(
        [&] { return CopyDataEndpointAlive(socket) && TSharedBlockFile::InUse(block); }, 30000);
  }
  static bool WaitForEnd(QProcess* process, int milliseconds) {
    return WaitForCondition([&] { return process->state() == QProcess::NotRunning; },
                            milliseconds);
  }

  QTemporaryDir runtime_;
  QTemporaryDir dir_;
  QByteArray savedRuntime_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

// A socket at `path` that listens with a queue of `backlog` and never
// accepts, as a program whose thread is busy; -1 when it cannot be made.
int ListenWithoutAccepting(const QString& path, int backlog) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = path.toLocal8Bit();
  std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Three copies in this process, each with its own socket: the request, the
// state queries, their replies and the acknowledgement all arrive while
// their senders wait.
TEST_F(InstanceControlProcessTest, CopiesTalkThroughTheirSockets) {
  const QString exe = QStringLiteral("/opt/zpx-test/zpxdemo");
  TSocketTestCopy master(exe, 0x101);
  master.host.Loaded = true;
  TSocketTestCopy free(exe, 0x102);
  TSocketTestCopy requester(exe, 0x103);
  ASSERT_TRUE(master.copies.Master);
  ASSERT_FALSE(free.copies.Master);
  ASSERT_EQ(master.copies.Copies.size(), 2u);
  EXPECT_TRUE(TSharedBlockFile::InUse(InstanceControlBlockName(exe)));

  EXPECT_TRUE(requester.copies.OpenInMaster(QStringLiteral("/s/ц.zpx"), kIcOpenOnly));
  ASSERT_EQ(free.host.LoadedFiles.size(), 1u);
  EXPECT_EQ(free.host.LoadedFiles[0], QStringLiteral("/s/ц.zpx"));
  EXPECT_TRUE(master.host.LoadedFiles.size() == 0);
  EXPECT_EQ(master.copies.Copies[1].State, kIcStateBusy);

  // Now every copy holds a scheme: the master keeps the next file.
  EXPECT_TRUE(requester.copies.OpenInMaster(QStringLiteral("/s/b.zpx"), kIcOpenOnly));
  ASSERT_EQ(master.host.LoadedFiles.size(), 1u);

  master.copies.Leave();
  EXPECT_TRUE(free.copies.Master);
  EXPECT_EQ(free.copies.BlockMaster(), 0x102u);
}

// A second program with a scheme hands it to the running one and ends; a
// third one's scheme goes to the free copy of this test; the service
// window then closes the first, which hands the control to this test.
TEST_F(InstanceControlProcessTest, ASecondProgramHandsItsSchemeToTheRunningOne) {
#ifndef ZPX_EXAMPLES_DIR
  GTEST_SKIP() << "the example schemes are not built";
#else
  const QString scheme = QStringLiteral(ZPX_EXAMPLES_DIR "/counter_gains.txt");
  const QString other = QStringLiteral(ZPX_EXAMPLES_DIR "/nested_subsystem.txt");
  QProcess* first = StartProgram({});
  ASSERT_TRUE(WaitUntilInControl(first));
  // The flag is taken right after the program joined the control.
  EXPECT_TRUE(WaitForCondition([] { return TInstanceControlRunningFlag::IsRaised(Program()); },
                               10000));

  TSocketTestCopy self(Program(), static_cast<uint32_t>(::getpid()));
  ASSERT_NE(self.copies.Block, nullptr);
  ASSERT_FALSE(self.copies.Master);
  EXPECT_EQ(self.copies.BlockMaster(), static_cast<uint32_t>(first->processId()));

  // The first program holds no scheme and comes first among equals.
  QProcess* second = StartProgram({scheme});
  ASSERT_TRUE(WaitForEnd(second, 30000)) << "the second program did not hand its scheme over";
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(self.host.LoadedFiles.empty());

  // The first program loaded it: it is idle now, this test's copy is free.
  QProcess* third = StartProgram({other});
  ASSERT_TRUE(WaitForCondition([&] { return !self.host.LoadedFiles.empty(); }, 30000));
  EXPECT_EQ(self.host.LoadedFiles[0], other);
  EXPECT_TRUE(WaitForEnd(third, 30000));

  // The uninstaller's way: find the programs of the folder, ask them to close.
  const QStringList windows =
      TServiceCommandWindow::FindServiceWindows(ServiceWindowClassName(Program()));
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(SendCopyData(windows[0], 2, 0, QByteArray()), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_EQ(SendCopyData(windows[0], kServiceCloseRequest, 0, QByteArray()), 1);
  ASSERT_TRUE(WaitForEnd(first, 30000));
  EXPECT_TRUE(self.copies.Master);
  EXPECT_EQ(self.copies.BlockMaster(), static_cast<uint32_t>(::getpid()));
  EXPECT_TRUE(TServiceCommandWindow::FindServiceWindows(ServiceWindowClassName(Program())).isEmpty());
  EXPECT_FALSE(TInstanceControlRunningFlag::IsRaised(Program()));
#endif
}

// A program killed while it was master leaves its files, but neither the
// block nor the running flag counts as held afterwards.
TEST_F(InstanceControlProcessTest, AKilledProgramDoesNotBlockTheNextStart) {
  QProcess* first = StartProgram({});
  ASSERT_TRUE(WaitUntilInControl(first));
  const QString blockName = InstanceControlBlockName(Program());
  EXPECT_TRUE(TSharedBlockFile::InUse(blockName));
  // The flag is taken right after the program joined the control.
  EXPECT_TRUE(WaitForCondition([] { return TInstanceControlRunningFlag::IsRaised(Program()); },
                               10000));
  first->kill();
  ASSERT_TRUE(WaitForEnd(first, 10000));
  EXPECT_TRUE(QFileInfo::exists(TSharedBlockFile::FilePath(blockName)));
  // The kernel may drop a killed process's last file references (and with
  // them its locks) a moment after the process was reaped, when the machine
  // is busy: the locks must go, but not necessarily at once.
  EXPECT_TRUE(WaitForCondition([&] { return !TSharedBlockFile::InUse(blockName); }, 10000));
  EXPECT_TRUE(WaitForCondition([] { return !TInstanceControlRunningFlag::IsRaised(Program()); },
                               10000));

  // The next program founds the block afresh and is master.
  QProcess* next = StartProgram({});
  ASSERT_TRUE(WaitUntilInControl(next));
  TSocketTestCopy self(Program(), static_cast<uint32_t>(::getpid()));
  EXPECT_FALSE(self.copies.Master);
  EXPECT_EQ(self.copies.BlockMaster(), static_cast<uint32_t>(next->processId()));
}

// Starts that keep the main window hidden still run the program through
// its main window: it stays up, reachable by the uninstaller's close
// request. "/server" opens the network server (its window stands for the
// program) and has nothing to complain of; it listens on the loopback
// address at a port the system chooses.
TEST_F(InstanceControlProcessTest, HiddenStartsRunUntilAskedToClose) {
  ASSERT_TRUE(QDir().mkpath(Path("cfg")));
  QFile ini(Path("cfg") + QStringLiteral("/Zpx.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Network]\r\nServerAddress=127.0.0.1\r\n");
  ini.close();
  const QStringList starts[] = {{QStringLiteral("/hide")},
                                {QStringLiteral("/server"), QStringLiteral("0")}};
  for (const QStringList& extra : starts) {
    SCOPED_TRACE(extra.join(u' ').toStdString());
    QProcess* program = StartProgram(extra);
    QStringList windows;
    ASSERT_TRUE(WaitForCondition(
        [&] {
          windows = TServiceCommandWindow::FindServiceWindows(ServiceWindowClassName(Program()));
          return windows.size() == 1;
        },
        30000))
        << program->readAllStandardError().toStdString();
    EXPECT_FALSE(WaitForEnd(program, 1500)) << "the hidden start ended by itself";
    EXPECT_EQ(SendCopyData(windows[0], kServiceCloseRequest, 0, QByteArray()), 1);
    ASSERT_TRUE(WaitForEnd(program, 30000));
    EXPECT_EQ(program->exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(program->readAllStandardError());
    EXPECT_FALSE(errors.contains(QStringLiteral("no network server"))) << errors.toStdString();
  }
}

// A founded block is filled before the founder lets any other program open
// it: a program joining at that moment never sees it half made. Joining
// fills nothing.
TEST_F(InstanceControlProcessTest, AFoundedBlockIsCompleteBeforeAnyoneJoins) {
  const QString name = QStringLiteral("zpx-founded-block-test");
  TSharedBlockFile founder, joiner;
  int fills = 0;
  const auto fill = [&fills](void* view) {
    ++fills;
    std::memcpy(view, "\x08\0\0\0\x2a\0\0\0", 8);
  };
  ASSERT_EQ(founder.Open(name, 8, fill), TSharedBlockFile::TOpenResult::Founded);
  EXPECT_EQ(fills, 1);
  ASSERT_EQ(joiner.Open(name, 8, fill), TSharedBlockFile::TOpenResult::Joined);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(std::memcmp(joiner.View(), "\x08\0\0\0\x2a\0\0\0", 8), 0);
}

TEST_F(InstanceControlProcessTest, TheRunningFlagIsRaisedWhileAnyHolderRuns) {
  const QString exe = QStringLiteral("/opt/zpx-flag/zpxdemo");
  TInstanceControlRunningFlag first, second;
  EXPECT_FALSE(TInstanceControlRunningFlag::IsRaised(exe));
  EXPECT_TRUE(first.Create(exe));
  EXPECT_FALSE(second.Create(exe));
  EXPECT_TRUE(TInstanceControlRunningFlag::IsRaised(exe));
  // Another program of the same folder holds the same flag.
  EXPECT_TRUE(TInstanceControlRunningFlag::IsRaised(QStringLiteral("/opt/zpx-flag/other")));
  first.Close();
  EXPECT_TRUE(TInstanceControlRunningFlag::IsRaised(exe));
  second.Close();
  second.Close();
  EXPECT_FALSE(TInstanceControlRunningFlag::IsRaised(exe));
}

TEST_F(InstanceControlProcessTest, TheRuntimeFolderIsTheUsersAlone) {
  const QString folder = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + QStringLiteral("/zpx");
  TInstanceControlRunningFlag flag;
  flag.Create(QStringLiteral("/opt/zpx-perm/zpxdemo"));
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup |
                                               QFile::ExeGroup | QFile::ReadOther |
                                               QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_EQ(QFileInfo(TSharedBlockFile::FilePath(RunningFlagName(QStringLiteral(
                          "/opt/zpx-perm/zpxdemo"))))
                    .permissions() &
                (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
}

// Every send has a time-out: a program that takes the connection but never
// answers, or a socket left by an ended program, gives 0.
TEST_F(InstanceControlProcessTest, ASilentOrGoneReceiverGivesZero) {
  const QString path = runtime_.filePath(QStringLiteral("silent"));
  // Listens, never accepts: the connection is made, no answer comes.
  const int silent = ListenWithoutAccepting(path, 4);
  ASSERT_GE(silent, 0);
  bool answered = true;
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(SendCopyData(path, 1, 0, QByteArray("x"), 300, &answered), 0);
  EXPECT_FALSE(answered);
  EXPECT_GE(timer.elapsed(), 250);
  EXPECT_LT(timer.elapsed(), 5000);
  ::close(silent);
  QFile::remove(path);
  WriteTestFile(path, "");  // a plain file where a socket was
  EXPECT_EQ(SendCopyData(path, 1, 0, QByteArray(), 300, &answered), 0);
  EXPECT_FALSE(CopyDataEndpointAlive(path));
}

// A running program whose thread is busy for a while takes no connection;
// once its queue of them is full, the search for running programs still
// finds it and keeps its socket. A socket nobody listens on goes.
TEST_F(InstanceControlProcessTest, ABusyProgramIsFoundWhenItsQueueIsFull) {
  const QString className = ServiceWindowClassName(QStringLiteral("/opt/zpx-busy/zpxdemo"));
  const QString path = TServiceCommandWindow::SocketPath(className, 4242);
  ASSERT_FALSE(path.isEmpty());
  const int busy = ListenWithoutAccepting(path, 2);
  ASSERT_GE(busy, 0);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(TServiceCommandWindow::FindServiceWindows(className), QStringList{path}) << i;
  EXPECT_TRUE(QFileInfo::exists(path));
  ::close(busy);
  EXPECT_TRUE(TServiceCommandWindow::FindServiceWindows(className).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path));
}

// The largest message arrives whole (more than a socket's buffer holds, so
// the send goes in parts while the receiver reads), the socket is the
// user's alone, and a closed endpoint leaves no socket behind.
TEST_F(InstanceControlProcessTest, AnEndpointTakesTheLargestMessageWhole) {
  const QString path = runtime_.filePath(QStringLiteral("large"));
  QByteArray received;
  uint32_t receivedCode = 0, receivedSender = 0;
  TCopyDataEndpoint endpoint;
  ASSERT_TRUE(endpoint.Listen(path, [&](uint32_t code, uint32_t sender, const QByteArray& data) {
    receivedCode = code;
    receivedSender = sender;
    received = data;
    return int32_t(-7);
  }));
  EXPECT_TRUE(endpoint.Listening());
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup |
                                             QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
  QByteArray large(static_cast<qsizetype>(kMaxCopyDataSize), Qt::Uninitialized);
  for (qsizetype i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
  bool answered = false;
  EXPECT_EQ(SendCopyData(path, 0x12345678, 42, large, kCopyDataTimeoutMs, &answered), -7);
  EXPECT_TRUE(answered);
  EXPECT_EQ(receivedCode, 0x12345678u);
  EXPECT_EQ(receivedSender, 42u);
  EXPECT_TRUE(received == large);
  // One byte more is refused before it is sent.
  large.append('x');
  EXPECT_EQ(SendCopyData(path, 1, 0, large, 300, &answered), 0);
  EXPECT_FALSE(answered);
  endpoint.Close();
  EXPECT_FALSE(endpoint.Listening());
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(CopyDataEndpointAlive(path));
}

// In the user's own run-time folder the socket is bound in place and made
// owner-only after; in any other folder the class library makes it so. Both
// are the user's alone, answer, and go with the endpoint's close.
TEST_F(InstanceControlProcessTest, AnEndpointIsTheUsersAloneInItsOwnFolderAndElsewhere) {
  const QString own = UserRuntimeFolder();
  ASSERT_FALSE(own.isEmpty());
  ASSERT_TRUE(QDir().mkpath(runtime_.filePath(QStringLiteral("deeper"))));
  for (const QString& path : {own + QStringLiteral("own"), runtime_.filePath(QStringLiteral("foreign")),
                              runtime_.filePath(QStringLiteral("deeper/foreign"))}) {
    SCOPED_TRACE(path.toStdString());
    TCopyDataEndpoint endpoint;
    ASSERT_TRUE(endpoint.Listen(path, [](uint32_t code, uint32_t, const QByteArray& data) {
      return static_cast<int32_t>(code) + static_cast<int32_t>(data.size());
    }));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    bool answered = false;
    EXPECT_EQ(SendCopyData(path, 40, 0, QByteArray("ab"), kCopyDataTimeoutMs, &answered), 42);
    EXPECT_TRUE(answered);
    // Made under another name until it listened, it leaves none behind.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .filter(QStringLiteral(".new")),
              QStringList());
    endpoint.Close();
    EXPECT_FALSE(QFile::exists(path));
  }
}

// A receiver that announces more than the largest message gets no answer
// from the endpoint: the connection ends.
TEST_F(InstanceControlProcessTest, AnEndpointEndsAnOversizedMessage) {
  const QString path = runtime_.filePath(QStringLiteral("oversized"));
  int calls = 0;
  TCopyDataEndpoint endpoint;
  ASSERT_TRUE(endpoint.Listen(path, [&](uint32_t, uint32_t, const QByteArray&) { return ++calls; }));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = path.toLocal8Bit();
  std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const uint32_t head[3] = {1, 0, kMaxCopyDataSize + 1};
  ASSERT_EQ(::send(fd, head, sizeof head, MSG_NOSIGNAL), ssize_t(sizeof head));
  char answer[4];
  ssize_t got = -1;
  EXPECT_TRUE(WaitForCondition(
      [&] {
        got = ::recv(fd, answer, sizeof answer, MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
      },
      30000));
  EXPECT_EQ(calls, 0);
  ::close(fd);
}

TEST_F(InstanceControlProcessTest, TheServiceWindowAnswersOnlyTheCloseRequest) {
  int closeRequests = 0;
  TServiceCommandWindow window(QStringLiteral("/opt/zpx-svc/bin/zpxdemo"),
                               [&] { ++closeRequests; });
  EXPECT_EQ(window.ClassName, QStringLiteral("ZPXSERV$$OPT$ZPX-SVC$BIN$"));
  window.Create();
  ASSERT_TRUE(window.Registered);
  const QStringList found = TServiceCommandWindow::FindServiceWindows(window.ClassName);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(SendCopyData(found[0], 2, 0, QByteArray("ignored")), 0);
  EXPECT_EQ(closeRequests, 0);
  EXPECT_EQ(SendCopyData(found[0], kServiceCloseRequest, 0, QByteArray()), 1);
  EXPECT_EQ(closeRequests, 1);
  // Another folder's programs are not found.
  EXPECT_TRUE(TServiceCommandWindow::FindServiceWindows(
                  ServiceWindowClassName(QStringLiteral("/opt/other/zpxdemo")))
                  .isEmpty());
}

TEST_F(InstanceControlProcessTest, WithoutARuntimeFolderTheProgramRunsAlone) {
  // A run-time folder that cannot be made: no socket, no block, no flag.
  const QString file = dir_.filePath(QStringLiteral("not-a-folder"));
  WriteTestFile(file, "x");
  qputenv("XDG_RUNTIME_DIR", file.toLocal8Bit());
  int closeRequests = 0;
  TServiceCommandWindow window(QStringLiteral("/opt/zpx/zpxdemo"), [&] { ++closeRequests; });
  window.Create();
  EXPECT_TRUE(window.Created);
  EXPECT_FALSE(window.Registered);
  EXPECT_EQ(window.HandleServiceCopyData(kServiceCloseRequest), 1);
  EXPECT_EQ(closeRequests, 1);
  TSocketTestCopy copy(QStringLiteral("/opt/zpx/zpxdemo"), 5);
  EXPECT_EQ(copy.copies.Block, nullptr);
  EXPECT_FALSE(copy.copies.OpenInMaster(QStringLiteral("/x.zpx"), kIcOpenOnly));
  TInstanceControlRunningFlag flag;
  EXPECT_TRUE(flag.Create(QStringLiteral("/opt/zpx/zpxdemo")));
  EXPECT_FALSE(flag.Held());
}
