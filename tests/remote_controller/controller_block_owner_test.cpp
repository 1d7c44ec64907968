// The real program refuses a controlling block or message channel that is
// not its user's alone: one another user made, or one the group or others
// may open. It says why on standard error, ends with the link's exit code
// and writes nothing into the block.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <functional>
#include <string>

#include "controlled_program.h"
#include "platform/controller_channel.h"
#include "platform/shared_memory.h"
#include "remote/remote_block.h"

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR)

namespace {

constexpr uid_t kOtherUid = 65534;  // nobody

bool RunningAsRoot() { return ::geteuid() == 0; }

// A block of the controller's layout: its size, a controller window and
// this process as the controller. `maker` makes the object and gives its
// descriptor (-1 on failure).
struct TTestBlock {
  std::string Object;
  uint8_t* View = nullptr;

  explicit TTestBlock(const QString& name) : Object(SharedMemoryObjectName(name)) {}
  ~TTestBlock() {
    if (View) ::munmap(View, kRemoteBlockSize);
    ::shm_unlink(Object.c_str());
  }
  bool Fill(int fd) {
    if (fd < 0) return false;
    void* view = ::mmap(nullptr, kRemoteBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED) return false;
    View = static_cast<uint8_t*>(view);
    std::memset(View, 0, kRemoteBlockSize);
    SetRemoteBlockWord(View, kRemoteSizeSlot, kRemoteBlockSize);
    SetRemoteBlockWord(View, kRemoteControllerWindowSlot, 0x4242);
    SetRemoteBlockWord(View, kRemoteProcessSlot, static_cast<uint32_t>(::getpid()));
    return true;
  }
};

// This user's block, with `mode` and, when given, handed to `owner`.
int OwnBlock(const std::string& object, mode_t mode, int owner = -1) {
  const int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return -1;
  if (::ftruncate(fd, kRemoteBlockSize) != 0 || ::fchmod(fd, mode) != 0 ||
      (owner >= 0 && ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(owner)) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A block that another user really makes: a child of this process that
// has become that user creates it, open to everybody, as in the attack.
int OtherUsersBlock(const std::string& object) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0) ::_exit(2);
    const int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    const bool made = fd >= 0 && ::ftruncate(fd, kRemoteBlockSize) == 0 && ::fchmod(fd, 0666) == 0;
    ::_exit(made ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return ::shm_open(object.c_str(), O_RDWR, 0);
}

class ControllerBlockOwner : public RemoteControlProgram {
 protected:
  // Starts the program on the block `name` and waits for its end: its exit
  // code (-1 when it did not end within the time limit) and what it wrote
  // to standard error.
  int RunProgram(const QString& name, QString* errors) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    program.setProcessEnvironment(environment);
    program.start(QFileInfo(QStringLiteral(ZPX_DEMO_EXE)).canonicalFilePath(),
                  {QStringLiteral("/ini"), settings_, QStringLiteral("/remotecontrolmap"), name});
    if (!program.waitForStarted(60000)) return -1;
    const bool ended = program.waitForFinished(120000);
    if (!ended) {
      program.kill();
      program.waitForFinished(10000);
    }
    *errors = QString::fromUtf8(program.readAllStandardError());
    return ended && program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  }
};

TEST_F(ControllerBlockOwner, ABlockNotThisUsersAloneIsRefused) {
  struct TCase {
    const char* name;
    bool needsRoot;
    std::function<int(const std::string&)> make;
    const char* why;
  };
  const TCase cases[] = {
      {"this user's, open to everybody", false, [](const std::string& o) { return OwnBlock(o, 0666); },
       "it is open to other users (mode 0666)"},
      {"this user's, open to the group", false, [](const std::string& o) { return OwnBlock(o, 0640); },
       "it is open to other users (mode 0640)"},
      {"made by another user, open to everybody", true, OtherUsersBlock, "it belongs to another user (uid 65534)"},
      {"another user's, owner-only", true, [](const std::string& o) { return OwnBlock(o, 0600, kOtherUid); },
       "it belongs to another user (uid 65534)"},
  };
  int index = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !RunningAsRoot()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": another user's block needs the administrator\n";
      continue;
    }
    const QString name = QStringLiteral("zpx-owner-test-%1-%2").arg(::getpid()).arg(index++);
    TTestBlock block(name);
    ASSERT_TRUE(block.Fill(c.make(block.Object)));
    QString errors;
    EXPECT_EQ(RunProgram(name, &errors), 6) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("ZPX: the link with the controlling program failed: the block \"") +
                                name + QStringLiteral("\" is refused: ") + QString::fromUtf8(c.why)))
        << errors.toStdString();
    // Nothing was written into the block, and no channel was opened.
    EXPECT_EQ(RemoteBlockWord(block.View, kRemoteMainWindowSlot), 0u);
    EXPECT_FALSE(QFileInfo::exists(ControllerChannelPath(name)));
  }
}

// A socket at the channel's name that another user made, or that others
// may open, is neither used nor replaced: the program ends before it waits
// for its controller.
TEST_F(ControllerBlockOwner, AChannelSocketNotThisUsersAloneIsRefused) {
  struct TCase {
    const char* name;
    mode_t mode;
    int owner;
    const char* why;
  };
  const TCase cases[] = {
      {"this user's, open to everybody", 0666, -1, "it is open to other users (mode 0666)"},
      {"another user's", 0600, static_cast<int>(kOtherUid), "it belongs to another user (uid 65534)"},
  };
  int index = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owner >= 0 && !RunningAsRoot()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": another user's socket needs the administrator\n";
      continue;
    }
    const QString name = QStringLiteral("zpx-channel-owner-test-%1-%2").arg(::getpid()).arg(index++);
    TTestBlock block(name);
    ASSERT_TRUE(block.Fill(OwnBlock(block.Object, 0600)));
    const QString path = ControllerChannelPath(name);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray native = QFile::encodeName(path);
    const int planted = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    ASSERT_GE(planted, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    ASSERT_EQ(::bind(planted, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(planted, 4), 0);
    ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
    if (c.owner >= 0) {
      ASSERT_EQ(::chown(native.constData(), static_cast<uid_t>(c.owner), static_cast<gid_t>(c.owner)), 0);
    }
    struct stat before {};
    ASSERT_EQ(::lstat(native.constData(), &before), 0);

    QString errors;
    EXPECT_EQ(RunProgram(name, &errors), 6) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("ZPX: the link with the controlling program failed: the message "
                                               "channel \"") +
                                path + QStringLiteral("\" is refused: ") + QString::fromUtf8(c.why)))
        << errors.toStdString();
    EXPECT_EQ(RemoteBlockWord(block.View, kRemoteMainWindowSlot), 0u);
    // The planted socket is still the one at the name.
    struct stat after {};
    ASSERT_EQ(::lstat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    ::close(planted);
    ::unlink(native.constData());
  }
}

// A link planted at the block's name in /dev/shm is not followed to the
// block it leads to: the program says so and ends, it does not start
// uncontrolled as for a name no block has.
TEST_F(ControllerBlockOwner, ALinkAtTheBlocksNameIsRefused) {
  const QString real = QStringLiteral("zpx-owner-link-real-%1").arg(::getpid());
  const QString name = QStringLiteral("zpx-owner-link-%1").arg(::getpid());
  TTestBlock block(real);
  ASSERT_TRUE(block.Fill(OwnBlock(block.Object, 0600)));
  const QByteArray link = QByteArray("/dev/shm") + QByteArray::fromStdString(SharedMemoryObjectName(name));
  ASSERT_EQ(::symlink(("/dev/shm" + block.Object).c_str(), link.constData()), 0);
  if (RunningAsRoot()) {
    ASSERT_EQ(::lchown(link.constData(), kOtherUid, kOtherUid), 0);
  }
  QString errors;
  EXPECT_EQ(RunProgram(name, &errors), 6) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("ZPX: the link with the controlling program failed: the block \"") +
                              name + QStringLiteral("\" is refused: it is a symbolic link")))
      << errors.toStdString();
  EXPECT_EQ(RemoteBlockWord(block.View, kRemoteMainWindowSlot), 0u);
  ::unlink(link.constData());
}

// A run-time folder the program cannot use for its message channel (one
// others may write into, another user's, or whose "zpx" another user made
// first): the program says why and ends instead of waiting in silence for
// a controller that can never reach it.
TEST_F(ControllerBlockOwner, ARunTimeFolderOfOthersIsSaid) {
  struct TCase {
    const char* name;
    bool needsRoot;
    std::function<void(const QString& runtime)> spoil;
    QString why;
  };
  const QString runtime = runtime_;
  const TCase cases[] = {
      {"others may write into it", false,
       [](const QString& r) { ASSERT_EQ(::chmod(QFile::encodeName(r).constData(), 0777), 0); },
       QStringLiteral("other users may write into the run-time folder ") + runtime + QStringLiteral(" (mode 0777)")},
      {"another user's", true,
       [](const QString& r) { ASSERT_EQ(::chown(QFile::encodeName(r).constData(), kOtherUid, kOtherUid), 0); },
       QStringLiteral("the run-time folder ") + runtime + QStringLiteral(" belongs to another user (uid 65534)")},
      {"its zpx made by another user", true,
       [](const QString& r) {
         const QByteArray zpx = QFile::encodeName(r + QStringLiteral("/zpx"));
         ASSERT_TRUE(::mkdir(zpx.constData(), 0700) == 0 || errno == EEXIST);
         ASSERT_EQ(::chown(zpx.constData(), kOtherUid, kOtherUid), 0);
       },
       runtime + QStringLiteral("/zpx belongs to another user (uid 65534)")},
  };
  int index = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !RunningAsRoot()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": another user's folder needs the administrator\n";
      continue;
    }
    // The block is made while the folder is still this user's alone.
    const QString name = QStringLiteral("zpx-runtime-test-%1-%2").arg(::getpid()).arg(index++);
    TTestBlock block(name);
    ASSERT_TRUE(block.Fill(OwnBlock(block.Object, 0600)));
    ::rmdir(QFile::encodeName(runtime + QStringLiteral("/zpx")).constData());
    c.spoil(runtime);
    QString errors;
    const int code = RunProgram(name, &errors);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    if (RunningAsRoot()) {
      ::chown(QFile::encodeName(runtime).constData(), 0, 0);
      ::chown(QFile::encodeName(runtime + QStringLiteral("/zpx")).constData(), 0, 0);
    }
    EXPECT_EQ(code, 6) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("ZPX: the link with the controlling program failed: the message "
                                               "channel cannot be made: ") +
                                c.why))
        << errors.toStdString();
    EXPECT_EQ(RemoteBlockWord(block.View, kRemoteMainWindowSlot), 0u);
  }
}

}  // namespace

#endif
