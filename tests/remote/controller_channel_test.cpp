#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/controller_channel.h"
#include "platform/handle_io.h"

namespace {

struct TReceived {
  int32_t WParam;
  int32_t LParam;
  int HandedFd;
};

class ControllerChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("rc.sock"));
  }
  void TearDown() override {
    for (const TReceived& r : received_)
      if (r.HandedFd >= 0) ::close(r.HandedFd);
  }
  bool Listen(int64_t controllerPid) {
    channel_.SetControllerProcess(controllerPid);
    return channel_.Listen(path_, [this](int32_t w, int32_t l, int fd) {
      received_.push_back({w, l, fd});
    });
  }
  // Serves the channel until `done` holds (10 s at most).
  template <typename F>
  bool ServeUntil(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > 10000) return false;
      channel_.ServeWaiting();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  QTemporaryDir dir_;
  QString path_;
  TControllerChannel channel_;
  std::vector<TReceived> received_;
};

}  // namespace

TEST_F(ControllerChannel, TheSocketIsTheOwnersOnly) {
  ASSERT_TRUE(Listen(::getpid()));
  struct stat st {};
  ASSERT_EQ(::lstat(path_.toLocal8Bit().constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  channel_.Close();
  EXPECT_NE(::lstat(path_.toLocal8Bit().constData(), &st), 0);
}

TEST_F(ControllerChannel, MessagesGoBothWaysWithTheControllingProcess) {
  ASSERT_TRUE(Listen(::getpid()));
  const int controller = ConnectControllerChannel(path_);
  ASSERT_GE(controller, 0);
  ASSERT_TRUE(SendControllerMessage(controller, 82, -7));
  ASSERT_TRUE(ServeUntil([&] { return !received_.empty(); }));
  EXPECT_TRUE(channel_.Connected());
  EXPECT_EQ(received_[0].WParam, 82);
  EXPECT_EQ(received_[0].LParam, -7);
  EXPECT_EQ(received_[0].HandedFd, -1);

  ASSERT_TRUE(channel_.Post(13, 2));
  int32_t w = -1, l = -1;
  ASSERT_TRUE(ReceiveControllerMessage(controller, w, l, 10000));
  EXPECT_EQ(w, 13);
  EXPECT_EQ(l, 2);
  ::close(controller);
}

TEST_F(ControllerChannel, ADescriptorHandedWithAMessageArrives) {
  ASSERT_TRUE(Listen(::getpid()));
  const int controller = ConnectControllerChannel(path_);
  ASSERT_GE(controller, 0);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ASSERT_TRUE(SendControllerMessage(controller, 57, 0, pipeFds[0]));
  ::close(pipeFds[0]);
  ASSERT_TRUE(ServeUntil([&] { return !received_.empty(); }));
  ASSERT_GE(received_[0].HandedFd, 0);
  // It is the same pipe: what goes in at the controller's end comes out.
  ASSERT_EQ(::write(pipeFds[1], "z", 1), 1);
  char c = 0;
  EXPECT_TRUE(ReadFdExact(received_[0].HandedFd, &c, 1, 10000));
  EXPECT_EQ(c, 'z');
  ::close(pipeFds[1]);
  ::close(controller);
}

TEST_F(ControllerChannel, AnyOtherPeerIsRefusedUnread) {
  // The block names another process as the controlling program.
  ASSERT_TRUE(Listen(::getppid()));
  const int stranger = ConnectControllerChannel(path_);
  ASSERT_GE(stranger, 0);
  SendControllerMessage(stranger, 11, 0);
  ASSERT_TRUE(ServeUntil([&] { return channel_.RefusedConnections() == 1; }));
  EXPECT_TRUE(received_.empty());
  EXPECT_FALSE(channel_.Connected());
  EXPECT_FALSE(channel_.Post(0, 0));
  // The refused end sees its connection closed.
  int32_t w, l;
  EXPECT_FALSE(ReceiveControllerMessage(stranger, w, l, 10000));
  ::close(stranger);
}

TEST_F(ControllerChannel, OnlyOneControllerConnectionIsKept) {
  ASSERT_TRUE(Listen(::getpid()));
  const int first = ConnectControllerChannel(path_);
  ASSERT_GE(first, 0);
  ASSERT_TRUE(ServeUntil([&] { return channel_.Connected(); }));
  const int second = ConnectControllerChannel(path_);
  ASSERT_GE(second, 0);
  SendControllerMessage(second, 12, 0);
  ASSERT_TRUE(ServeUntil([&] { return channel_.RefusedConnections() == 1; }));
  EXPECT_TRUE(received_.empty());
  ::close(first);
  ::close(second);
}

// A message posted while the controlling program's queue is full waits
// for room; a signal that arrives meanwhile (a child that ended, say) does
// not end the wait, so the message (a reply-ready one) is not lost.
TEST_F(ControllerChannel, AMessageWaitingForRoomOutlastsASignal) {
  ASSERT_TRUE(Listen(::getpid()));
  int controller = ConnectControllerChannel(path_);
  ASSERT_GE(controller, 0);
  ASSERT_TRUE(ServeUntil([&] { return channel_.Connected(); }));
  // The controller reads nothing until its queue is full.
  int queued = 0;
  while (channel_.Post(1, queued, 0)) ++queued;
  ASSERT_GT(queued, 0);

  static std::atomic<int> signals{0};
  struct sigaction action {};
  action.sa_handler = [](int) { signals.fetch_add(1); };
  sigemptyset(&action.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
  signals.store(0);

  std::atomic<pid_t> tid{0};
  std::atomic<int> result{-1};
  std::thread poster([&] {
    tid.store(static_cast<pid_t>(::syscall(SYS_gettid)));
    result.store(channel_.Post(0, 0, 60000) ? 1 : 0);
  });
  // Whatever fails below, the poster's wait ends (the controller's end
  // closes) and the thread is joined.
  struct TJoin {
    std::thread& Thread;
    int& Fd;
    ~TJoin() {
      if (!Thread.joinable()) return;
      ::shutdown(Fd, SHUT_RDWR);
      Thread.join();
    }
  } join{poster, controller};
  // Once the poster waits in poll for room, interrupt the wait.
  const auto waitingForRoom = [&] {
    const pid_t t = tid.load();
    if (t == 0) return false;
    std::ifstream file("/proc/self/task/" + std::to_string(t) + "/syscall");
    long number = -1;
    file >> number;
    return number == SYS_poll || number == SYS_ppoll;
  };
  QElapsedTimer timer;
  timer.start();
  while (!waitingForRoom() && result.load() < 0 && timer.elapsed() < 20000) std::this_thread::yield();
  ASSERT_TRUE(waitingForRoom());
  ASSERT_EQ(::pthread_kill(poster.native_handle(), SIGUSR1), 0);
  while (signals.load() == 0 && timer.elapsed() < 20000) std::this_thread::yield();
  ASSERT_EQ(signals.load(), 1);

  // The controller reads: everything queued, then the waiting message.
  int32_t w = -1, l = -1;
  for (int i = 0; i < queued; ++i) {
    ASSERT_TRUE(ReceiveControllerMessage(controller, w, l, 10000)) << i;
    ASSERT_EQ(w, 1);
    ASSERT_EQ(l, i);
  }
  poster.join();
  ::sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(result.load(), 1);
  ASSERT_TRUE(ReceiveControllerMessage(controller, w, l, 10000));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(l, 0);
  ::close(controller);
}

TEST_F(ControllerChannel, ALiveChannelIsNotTakenOver) {
  ASSERT_TRUE(Listen(::getpid()));
  TControllerChannel other;
  EXPECT_FALSE(other.Listen(path_, {}));
  // A socket file nobody listens at any more is replaced.
  channel_.Close();
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path_.toLocal8Bit().constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  EXPECT_TRUE(other.Listen(path_, {}));
}

TEST(HandleIo, ACutOrStalledStreamFailsInsteadOfWaiting) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  char buffer[8];
  // Two of eight bytes, then the writer stalls: the read gives up.
  ASSERT_EQ(::write(fds[1], "ab", 2), 2);
  EXPECT_FALSE(ReadFdExact(fds[0], buffer, 8, 200));
  // The writer goes: the end of the stream is a failure at once.
  ASSERT_EQ(::write(fds[1], "cd", 2), 2);
  ::close(fds[1]);
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(ReadFdExact(fds[0], buffer, 8, 60000));
  EXPECT_LT(timer.elapsed(), 30000);
  ::close(fds[0]);
}

TEST(HandleIo, AWriteToAGoneReaderFailsWithoutEndingTheProgram) {
  IgnoreBrokenPipeSignal();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  THandleIoFailure why = THandleIoFailure::None;
  EXPECT_FALSE(WriteFdAll(fds[1], "x", 1, 1000, &why));
  EXPECT_EQ(why, THandleIoFailure::Ended);
  ::close(fds[1]);
}

// A reader that stops reading, or reads a trickle, never holds the writer
// beyond the bound, on a blocking pipe or a blocking socket: a write offers
// only what the stream takes at once, and the bound is the whole value's.
TEST(HandleIo, AReaderThatStopsOrTricklesHoldsAWriteOnlyUntilItsBound) {
  IgnoreBrokenPipeSignal();
  struct TCase {
    const char* Kind;
    bool Socket;
    bool Trickle;
  };
  for (const TCase& c : {TCase{"pipe, stopped", false, false}, TCase{"pipe, trickle", false, true},
                         TCase{"socket, stopped", true, false}, TCase{"socket, trickle", true, true}}) {
    SCOPED_TRACE(c.Kind);
    int fds[2];
    ASSERT_EQ(c.Socket ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : ::pipe(fds), 0);
    const int reader = c.Socket ? fds[1] : fds[0];
    const int writer = c.Socket ? fds[0] : fds[1];
    // Far more than the stream holds or the trickle takes within the bound.
    const std::vector<char> value(16 << 20, 'v');
    std::atomic<bool> stop{false};
    std::atomic<int64_t> taken{0};
    std::thread trickle([&] {
      std::vector<char> bytes(4096);
      while (c.Trickle && !stop.load()) {
        const ssize_t n = ::read(reader, bytes.data(), bytes.size());
        if (n <= 0) break;
        taken += n;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    QElapsedTimer timer;
    timer.start();
    THandleIoFailure why = THandleIoFailure::None;
    EXPECT_FALSE(WriteFdAll(writer, value.data(), value.size(), 500, &why));
    EXPECT_EQ(why, THandleIoFailure::TimedOut);
    EXPECT_LT(timer.elapsed(), 20000);
    stop = true;
    ::close(writer);
    trickle.join();
    if (c.Trickle) {
      EXPECT_GT(taken.load(), 0);
    }
    ::close(reader);
  }
}

TEST(HandleIo, OnlyPipesFifosAndSocketsAreStreams) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_TRUE(IsStreamDescriptor(fds[0]));
  QTemporaryDir dir;
  const int file = ::open(dir.filePath("f").toLocal8Bit().constData(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(file, 0);
  EXPECT_FALSE(IsStreamDescriptor(file));
  ::close(file);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_FALSE(IsStreamDescriptor(fds[0]));
  EXPECT_FALSE(IsStreamDescriptor(-1));
}
