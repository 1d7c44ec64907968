// The copier started by hand on a block nobody writes into: it says at
// once, on standard error, what it waits for, and again when its deferred
// commands wait for the writer's end.

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "copier_test_commands.h"
#include "copier_test_files.h"
#include "hostile_layout.h"
#include "tools/common/copier_block.h"
#include "tools/common/named_block.h"
#include "tools/copier/command_list.h"
#include "tools/copier/file_writer.h"

using namespace copier;

namespace {

// A hand-over file whose one deferred command deletes `victim`.
void WriteDeferredDelete(const QString& path, const QString& victim) {
  TSharedMemCommandList pending;
  pending.Add(std::make_unique<TSharedMemCommand>(Command(ccDelete, {victim})));
  TFileWritersList writers;
  const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(pending.SaveToFile(fd) && writers.SaveToFile(fd));
  ::close(fd);
}

// Reads the process's standard error (its read channel) until it holds
// `text`; false when the process ended first or nothing came within a
// minute.
bool WaitForError(QProcess& p, QByteArray& seen, const QByteArray& text) {
  while (!seen.contains(text)) {
    if (!p.waitForReadyRead(60000)) {
      seen += p.readAllStandardError();
      return seen.contains(text);
    }
    seen += p.readAllStandardError();
  }
  return true;
}

TEST(CopierByHand, SaysWhatItWaitsFor) {
  struct TCase {
    const char* name;
    bool withWriter;
    bool withIdOfNoProcess;
  };
  for (const TCase& c : {TCase{"with a writer process", true, false}, TCase{"without one", false, false},
                         TCase{"with an id that names no process", false, true}}) {
    SCOPED_TRACE(c.name);
    // The copier as SPAWNTEMP leaves it: in a private folder, its hand-over
    // file beside it.
    THostileLayout layout;
    layout.MakeFolder("copies");
    ASSERT_EQ(::chmod(layout.Native("copies").constData(), 0700), 0);
    const QString program = layout.Path("copies/ZpxCpyNE");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_TEST_COPIER), program));
    WriteTestFile(layout.Path("victim"), "x");
    WriteDeferredDelete(layout.Path("copies/ZpxCpyNE.dat"), layout.Path("victim"));

    const QString name = QStringLiteral("zpx_copier_by_hand_%1").arg(::getpid());
    TNamedSharedBlock block;
    ASSERT_EQ(block.Create(name, 4096), TNamedBlockStatus::Ok);
    const TCopierBlock view(block.View(), block.Size());

    QProcess writer;
    QStringList arguments{"mem", name, "size", "4096", "data", layout.Path("copies/ZpxCpyNE.dat")};
    if (c.withWriter) {
      writer.start(QStringLiteral("sleep"), {QStringLiteral("600")});
      ASSERT_TRUE(writer.waitForStarted(60000));
      arguments << "processid" << QString::number(writer.processId());
    }
    const int64_t nobody = c.withIdOfNoProcess ? IdOfNoProcess() : 0;
    if (c.withIdOfNoProcess) {
      ASSERT_GT(nobody, 0);
      arguments << "processid" << QString::number(nobody);
    }
    QProcess copier;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    copier.setProcessEnvironment(environment);
    copier.setReadChannel(QProcess::StandardError);
    copier.start(program, arguments);
    ASSERT_TRUE(copier.waitForStarted(60000));

    QByteArray seen;
    const QByteArray waiting = "ZpxCpyNE: waiting for commands in the shared memory block \"" + name.toUtf8() +
                               "\" until " +
                               (c.withWriter ? "process " + QByteArray::number(writer.processId()) +
                                                   " ends or the block says stop"
                                : c.withIdOfNoProcess
                                    ? "the block says stop (process " + QByteArray::number(nobody) +
                                          ", named with \"processid\", could not be watched)"
                                    : QByteArray("the block says stop (no writer process was named "
                                                 "with \"processid\")"));
    EXPECT_TRUE(WaitForError(copier, seen, waiting)) << seen.toStdString();
    EXPECT_NE(copier.state(), QProcess::NotRunning);

    view.SetByte(kCopierStop, 1);
    // A writer that could not be watched is not waited for: the deferred
    // delete runs once the loop has ended.
    if (c.withWriter) {
      // The loop has ended; the deferred delete waits for the writer.
      EXPECT_TRUE(WaitForError(copier, seen,
                               "ZpxCpyNE: 1 deferred commands wait for process " +
                                   QByteArray::number(writer.processId()) + " and the watched processes to end"))
          << seen.toStdString();
      EXPECT_TRUE(QFile::exists(layout.Path("victim")));
      writer.kill();
      ASSERT_TRUE(writer.waitForFinished(60000));
    }
    ASSERT_TRUE(copier.waitForFinished(60000));
    EXPECT_FALSE(QFile::exists(layout.Path("victim")));
  }
}

// A link planted at the block's name in /dev/shm is not followed, and the
// copier says so rather than that no block has the name.
TEST(CopierByHand, SaysThatALinkAtTheBlocksNameIsRefused) {
  const QString real = QStringLiteral("zpx_copier_link_real_%1").arg(::getpid());
  const QString name = QStringLiteral("zpx_copier_link_%1").arg(::getpid());
  TNamedSharedBlock block;
  ASSERT_EQ(block.Create(real, 4096), TNamedBlockStatus::Ok);
  const QByteArray link = "/dev/shm/" + name.toUtf8();
  ASSERT_EQ(::symlink(("/dev/shm/" + real.toUtf8()).constData(), link.constData()), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(link.constData(), 12345, 12345), 0);
  }
  QProcess copier;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  copier.setProcessEnvironment(environment);
  copier.start(QStringLiteral(ZPX_TEST_COPIER), {"mem", name, "size", "4096"});
  ASSERT_TRUE(copier.waitForStarted(60000));
  const bool ended = copier.waitForFinished(60000);
  if (!ended) copier.kill();
  ::unlink(link.constData());
  ASSERT_TRUE(ended);
  const QByteArray seen = copier.readAllStandardError();
  EXPECT_TRUE(seen.contains("Error opening shared memory")) << seen.toStdString();
  EXPECT_TRUE(seen.contains("the name is a symbolic link (")) << seen.toStdString();
  EXPECT_FALSE(seen.contains("No such file or directory")) << seen.toStdString();
}

}  // namespace
