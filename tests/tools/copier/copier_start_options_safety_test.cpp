// The copier's own start-up options against another user: the version
// report, the marker, the hand-over data file and the block it is told to
// use are taken only when they are what the copier's own peers make.

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "copier_test_commands.h"
#include "copier_test_files.h"
#include "copier_writer_run.h"
#include "hostile_layout.h"
#include "platform/shared_memory.h"
#include "tools/common/copier_block.h"
#include "tools/common/named_block.h"
#include "tools/copier/command_list.h"
#include "tools/copier/file_writer.h"

using namespace copier;

namespace {

// Runs a copier to its end; false when it has not ended within a minute
// (it waits on something it should not).
bool RunToEnd(const QString& program, const QStringList& arguments) {
  // The exit code is not looked at, so true only means that the program ended. A program that
  // could not be started gives false as well, because waitForFinished has nothing to wait for.
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, arguments);
  if (p.waitForFinished(60000)) return true;
  p.kill();
  // Waits for the killed process to be reaped, so that the QProcess is not destroyed while its
  // child still runs.
  p.waitForFinished(60000);
  return false;
}

bool IsFifo(const QString& path) {
  // lstat does not follow links, so a link that leads to a FIFO is not counted as one. A missing
  // path gives false.
  struct stat st {};
  return ::lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The folder must exist and the name must be free, or mkfifo fails. A failed ASSERT returns from
// this helper only; the test that called it goes on and is marked as failed.
void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0); }

// Each row plants something at the report path, runs `reportversion` and compares what is left
// there and in `outside`. A missing or regular file must end up holding the report, while a link
// or a FIFO must stay as it was.
TEST(CopierStartOptions, TheVersionReportGoesOnlyToARegularFileUnderItsName) {
  const struct {
    const char* name;
    const char* report;
    std::function<void(const THostileLayout&)> plant;
    QByteArray expected;  // the report's bytes afterwards
    bool isLink;
  } cases[] = {
      {"a new report", "inst/r.txt", [](const THostileLayout&) {}, "\"2.0.2\",0", false},
      {"an older report", "inst/r.txt", [](const THostileLayout& l) { WriteTestFile(l.Path("inst/r.txt"), "older"); },
       "\"2.0.2\",0", false},
      {"another user's link to a file", "inst/r.txt",
       [](const THostileLayout& l) { l.MakeOthersLink(l.Path("outside/keep"), "inst/r.txt"); }, "the user's own", true},
      {"a second name of another file", "inst/r.txt",
       [](const THostileLayout& l) {
         // A hard link gives the two names one inode. Writing into inst/r.txt in place would
         // change outside/keep too, so this row passes only when the name gets a new file of its
         // own.
         ASSERT_EQ(::link(l.Native("outside/keep").constData(), l.Native("inst/r.txt").constData()), 0);
       },
       "\"2.0.2\",0", false},
      {"a FIFO", "inst/r.txt", [](const THostileLayout& l) { MakeFifo(l.Path("inst/r.txt")); }, "<missing>", false},
      {"a folder that is another user's link", "inst/Lib/r.txt",
       [](const THostileLayout& l) { l.MakeOthersLink(l.Path("outside"), "inst/Lib"); }, "the user's own", false},
  };
  for (const auto& c : cases) {
    // A new layout for each row, so nothing planted by one row is met by the next.
    THostileLayout layout;
    layout.MakeFolder("inst");
    WriteTestFile(layout.Path("outside/keep"), "the user's own");
    c.plant(layout);
    // Taken after planting and before the run, so any difference found later is the copier's
    // doing. TreeOf lists contents as well as names: a stray r.txt and a changed `keep` both show.
    const QStringList outside = TreeOf(layout.Path("outside"));
    EXPECT_TRUE(RunToEnd(QStringLiteral(ZPX_TEST_COPIER), {"reportversion", layout.Path(c.report)})) << c.name;
    EXPECT_EQ(TreeOf(layout.Path("outside")), outside) << c.name;
    // A FIFO is checked by its type alone, since opening it for reading would block until some
    // writer opened it. The row with the linked folder enters neither branch; for it the unchanged
    // `outside` tree is the check.
    if (std::string(c.name) == "a FIFO") {
      EXPECT_TRUE(IsFifo(layout.Path(c.report)));
    } else if (std::string(c.report) == "inst/r.txt") {
      EXPECT_EQ(ReadTestFile(layout.Path(c.report)), c.expected) << c.name;
      EXPECT_EQ(QFileInfo(layout.Path(c.report)).isSymLink(), c.isLink) << c.name;
    }
    EXPECT_EQ(ReadTestFile(layout.Path("outside/keep")), QByteArray("the user's own")) << c.name;
  }
}

// The file at the marker path is to go only when it is a regular file there. The content is the
// same in the first two rows, so in the second it is the link alone that makes the difference.
TEST(CopierStartOptions, TheMarkerIsDeletedOnlyAsARegularFileUnderItsName) {
  const struct {
    const char* name;
    std::function<void(const THostileLayout&)> plant;
    bool markerGone;
  } cases[] = {
      {"the marker", [](const THostileLayout& l) { WriteTestFile(l.Path("inst/m.txt"), "ZpxCopyServiceMarkerFile"); },
       true},
      {"another user's link to a marker",
       [](const THostileLayout& l) { l.MakeOthersLink(l.Path("outside/marker"), "inst/m.txt"); }, false},
      {"a FIFO", [](const THostileLayout& l) { MakeFifo(l.Path("inst/m.txt")); }, false},
  };
  for (const auto& c : cases) {
    THostileLayout layout;
    layout.MakeFolder("inst");
    WriteTestFile(layout.Path("outside/marker"), "ZpxCopyServiceMarkerFile");
    c.plant(layout);
    // Both options go into one run, and the report is checked for every row: a marker that is
    // refused must not keep the version report from being written.
    EXPECT_TRUE(RunToEnd(QStringLiteral(ZPX_TEST_COPIER),
                         {"reportversion", layout.Path("inst/r.txt"), "delmarker", layout.Path("inst/m.txt")}))
        << c.name;
    // exists() follows a link and is false when the target is gone. Asking isSymLink() too keeps a
    // left-over link from being counted as a deleted marker.
    QFileInfo marker(layout.Path("inst/m.txt"));
    EXPECT_EQ(!marker.exists() && !marker.isSymLink(), c.markerGone) << c.name;
    EXPECT_EQ(ReadTestFile(layout.Path("outside/marker")), QByteArray("ZpxCopyServiceMarkerFile")) << c.name;
    EXPECT_EQ(ReadTestFile(layout.Path("inst/r.txt")), QByteArray("\"2.0.2\",0")) << c.name;
  }
}

// A hand-over file that deletes `victim` when its commands run.
void WriteHandOver(const QString& path, const QString& victim) {
  // The commands go first and an empty writer list follows through the same descriptor. Victim
  // deletion is the visible sign that the file was taken over.
  TSharedMemCommandList pending;
  pending.Add(std::make_unique<TSharedMemCommand>(Command(ccDelete, {victim})));
  TFileWritersList writers;
  // Mode 0600 keeps the file to its owner, so a row that expects a refusal has one other reason
  // for it. The folder must exist already; open does not create it.
  const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(pending.SaveToFile(fd) && writers.SaveToFile(fd));
  ::close(fd);
}

// The copier runs from a private folder, as a copy SPAWNTEMP made, and is
// told to take over a data file.
TEST(CopierStartOptions, OnlyItsOwnHandOverFileIsTakenAndDeleted) {
  // `taken` stands for two effects that must come together: the victim is deleted and so is the
  // data file. In a refused row both stay. The accepted file lies in the copier's own folder under
  // the program's name plus ".dat": copies/ZpxCpyNE takes copies/ZpxCpyNE.dat but not
  // copies/other.dat.
  const struct {
    const char* name;
    const char* data;
    std::function<void(const THostileLayout&)> plant;
    bool taken;
  } cases[] = {
      {"its own hand-over file", "copies/ZpxCpyNE.dat",
       [](const THostileLayout& l) { WriteHandOver(l.Path("copies/ZpxCpyNE.dat"), l.Path("inst/victim")); }, true},
      {"a FIFO", "copies/ZpxCpyNE.dat", [](const THostileLayout& l) { MakeFifo(l.Path("copies/ZpxCpyNE.dat")); },
       false},
      {"another user's link to a hand-over file", "copies/ZpxCpyNE.dat",
       [](const THostileLayout& l) {
         WriteHandOver(l.Path("outside/ZpxCpyNE.dat"), l.Path("inst/victim"));
         l.MakeOthersLink(l.Path("outside/ZpxCpyNE.dat"), "copies/ZpxCpyNE.dat");
       },
       false},
      {"a hand-over file elsewhere", "outside/ZpxCpyNE.dat",
       [](const THostileLayout& l) { WriteHandOver(l.Path("outside/ZpxCpyNE.dat"), l.Path("inst/victim")); }, false},
      {"another file beside the copier", "copies/other.dat",
       [](const THostileLayout& l) { WriteHandOver(l.Path("copies/other.dat"), l.Path("inst/victim")); }, false},
      {"a folder others may write", "copies/ZpxCpyNE.dat",
       [](const THostileLayout& l) {
         WriteHandOver(l.Path("copies/ZpxCpyNE.dat"), l.Path("inst/victim"));
         // Opens the folder after the file is written and undoes the 0700 set for every row. The
         // file itself is the same as in the accepted row, so only the folder's mode can cause the
         // refusal.
         ASSERT_EQ(::chmod(l.Native("copies").constData(), 0777), 0);
       },
       false},
      {"another user's file", "copies/ZpxCpyNE.dat",
       [](const THostileLayout& l) {
         WriteHandOver(l.Path("copies/ZpxCpyNE.dat"), l.Path("inst/victim"));
         // Only root can give a file away. Without root the file stays the user's own, and the row
         // then expects it to be taken.
         if (RunningAsRoot()) {
           ASSERT_EQ(::chown(l.Native("copies/ZpxCpyNE.dat").constData(), kOtherUid, kOtherUid), 0);
         }
       },
       !RunningAsRoot()},
  };
  for (const auto& c : cases) {
    THostileLayout layout;
    layout.MakeFolder("copies");
    // chmod sets exactly these bits whatever the umask is, so the rows start from a folder that
    // only its owner can enter.
    ASSERT_EQ(::chmod(layout.Native("copies").constData(), 0700), 0);
    layout.MakeFolder("outside");
    WriteTestFile(layout.Path("inst/victim"), "x");
    const QString program = layout.Path("copies/ZpxCpyNE");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_TEST_COPIER), program));
    c.plant(layout);
    const QString data = layout.Path(c.data);
    // The kind of the planted file is noted before the run, because a copier that takes the file
    // also deletes it.
    const QFileInfo before(data);
    const bool wasLink = before.isSymLink();
    const bool wasFifo = IsFifo(data);
    const QStringList outside = TreeOf(layout.Path("outside"));
    EXPECT_TRUE(RunToEnd(program, {"mem", "x", "size", "59", "data", data})) << c.name;
    EXPECT_EQ(QFile::exists(layout.Path("inst/victim")), !c.taken) << c.name;
    // A new QFileInfo is needed, since the one made before the run may answer from its cache.
    const QFileInfo after(data);
    EXPECT_EQ(after.exists() || after.isSymLink(), !c.taken) << c.name;
    // A refused link must still be a link, neither removed nor replaced by a regular file.
    EXPECT_EQ(after.isSymLink(), wasLink && !c.taken) << c.name;
    EXPECT_EQ(IsFifo(data), wasFifo) << c.name;
    EXPECT_EQ(TreeOf(layout.Path("outside")), outside) << c.name;
  }
}

// A process of the other user that waits until it is killed.
class TOtherUsersProcess {
 public:
  // The constructor returns in the parent only. The child ends in _exit or stays in the loop, so
  // it never gets back into the test program; _exit also skips the parent's exit handlers. pause()
  // returns after a handled signal, hence the loop.
  TOtherUsersProcess() {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!BecomeOtherUser()) ::_exit(2);
      for (;;) ::pause();
    }
  }
  ~TOtherUsersProcess() {
    // The test matters when fork failed: kill with -1 would send SIGKILL to every process the
    // caller may signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Whether the copier took the block: it publishes its process id there
// once it works on it. A copier that took it is stopped through the block.
bool CopierTakesTheBlock(const QString& program, const QString& name, TNamedSharedBlock& block, pid_t writer) {
  // The view works on the mapping the test already holds, so flags can be set and read whatever
  // mode or owner the block has been given meanwhile.
  const TCopierBlock view(block.View(), block.Size());
  // Callers use one block for many runs. A process id flag left from the run before would count as
  // taken, and a left stop byte would end the new copier early.
  view.SetByte(kCopierPidValid, 0);
  view.SetByte(kCopierStop, 0);
  QStringList arguments{"mem", name, "size", QString::number(block.Size())};
  // A writer of 0 means that no `processid` argument is passed at all.
  if (writer > 0) arguments << "processid" << QString::number(writer);
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForStarted(60000));
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Ends when the flag appears, when the copier exits, which is how a refusal shows, or after a
  // minute. The short waitForFinished is both the pause and what lets QProcess notice the exit, as
  // no event loop runs here.
  while (view.Byte(kCopierPidValid) == 0 && p.state() != QProcess::NotRunning &&
         std::chrono::steady_clock::now() < end)
    p.waitForFinished(10);
  const bool taken = view.Byte(kCopierPidValid) != 0;
  view.SetByte(kCopierStop, 1);
  // waitForFinished returns false for a process that has already ended, so the state is asked
  // first.
  EXPECT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(60000));
  return taken;
}

// A block of this user's that the group or others may open could be
// written by them: it is refused like another user's.
TEST(CopierStartOptions, ABlockOpenToOthersIsRefused) {
  // The process id in the name keeps test programs that run at the same time apart.
  const QString name = QStringLiteral("zpx_copier_mode_test_%1").arg(::getpid());
  TNamedSharedBlock block;
  ASSERT_EQ(block.Create(name, 4096), TNamedBlockStatus::Ok);
  // A second descriptor to the same object, needed because fchmod works on a descriptor. It
  // changes the object, not the mapping already made.
  const int fd = ::shm_open(SharedMemoryObjectName(name).c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  // A single extra bit is enough for a refusal: 0604 lets others only read and is still not taken.
  const struct {
    mode_t mode;
    bool taken;
  } cases[] = {{0600, true}, {0666, false}, {0660, false}, {0604, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(::fchmod(fd, c.mode), 0);
    EXPECT_EQ(CopierTakesTheBlock(QStringLiteral(ZPX_TEST_COPIER), name, block, 0), c.taken);
  }
  ::close(fd);
}

TEST(CopierStartOptions, ABlockOfAnotherUserIsRefused) {
  if (!RunningAsRoot()) GTEST_SKIP() << "a block of another user needs a second uid";
  const QString name = QStringLiteral("zpx_copier_owner_test_%1").arg(::getpid());
  TNamedSharedBlock block;
  ASSERT_EQ(block.Create(name, 4096), TNamedBlockStatus::Ok);
  const int fd = ::shm_open(SharedMemoryObjectName(name).c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  TOtherUsersProcess other;
  ASSERT_GT(other.Pid(), 0);
  // The plain copier takes only a block of its own user, even when the writer named belongs to the
  // block's owner. The elevated one also takes another user's block, but only if the named writer
  // runs as that user: other.Pid() matches, the test's own id does not, and 0 names nobody.
  const struct {
    const char* name;
    const char* program;
    bool othersBlock;
    pid_t writer;
    bool taken;
  } cases[] = {
      {"its own user's block", ZPX_TEST_COPIER, false, 0, true},
      {"another user's block", ZPX_TEST_COPIER, true, 0, false},
      {"another user's block for that user's writer", ZPX_TEST_COPIER, true, other.Pid(), false},
      {"elevated: the block of the writer's user", ZPX_TEST_ELEVATED_COPIER, true, other.Pid(), true},
      {"elevated: another user's block for a writer of its own", ZPX_TEST_ELEVATED_COPIER, true, ::getpid(), false},
      {"elevated: another user's block without a writer", ZPX_TEST_ELEVATED_COPIER, true, 0, false},
  };
  for (const auto& c : cases) {
    // The owner is set for every row, both ways, as the rows share one block. Uid 0 is the test's
    // own user here, because the test is skipped without root.
    ASSERT_EQ(::fchown(fd, c.othersBlock ? kOtherUid : 0, c.othersBlock ? kOtherUid : 0), 0);
    EXPECT_EQ(CopierTakesTheBlock(QString::fromUtf8(c.program), name, block, c.writer), c.taken) << c.name;
  }
  ::close(fd);
}

}  // namespace
