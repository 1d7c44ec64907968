// The program started by a controlling program watches that program's
// process and ends when it ends: the test plays the controlling program
// (its shared block) and lets a child process stand for its process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstring>
#include <functional>

#include "platform/process_watch.h"
#include "platform/shared_memory.h"
#include "shell/controller_wait.h"
#include "shell/program_globals.h"
#include "shell_test_files.h"

namespace {

bool WaitForControllerCondition(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QThread::msleep(20);
  }
  return true;
}

uint32_t ControllerTestWord(const uint8_t* block, uint32_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

void SetControllerTestWord(uint8_t* block, uint32_t offset, uint32_t value) {
  std::memcpy(block + offset, &value, sizeof value);
}

}  // namespace

// The block's process slot is a 32-bit word: a value beyond the process ids
// names no process (it must not wrap into a negative id, which the system
// takes for a group of processes or for all of them).
TEST(ControllerWatchProcessTest, OnlyANumberThatCanBeAProcessIsWatched) {
  for (int64_t pid : {int64_t(0), int64_t(-1), int64_t(0x80000000u), int64_t(0xFFFFFFFFu),
                      int64_t(0x1FFFFFFFFll)}) {
    TProcessWatch watch;
    EXPECT_FALSE(watch.Watch(pid)) << pid;
    EXPECT_FALSE(watch.Watching()) << pid;
  }
  TProcessWatch self;
  EXPECT_TRUE(self.Watch(::getpid()));
  EXPECT_FALSE(self.Ended());
}

TEST(ControllerWatchProcessTest, TheProgramEndsSoonAfterItsControllingProgram) {
  QTemporaryDir dir, runtime;
  ASSERT_TRUE(dir.isValid() && runtime.isValid());
  QDir().mkpath(dir.filePath(QStringLiteral("cfg")));
  WriteTestFile(dir.filePath(QStringLiteral("cfg/Language.ini")), "[Language]\nSelected=1\n");

  // The controlling program's process.
  QProcess controller;
  controller.start(QStringLiteral("sleep"), {QStringLiteral("120")});
  ASSERT_TRUE(controller.waitForStarted(5000));

  // Its block: the size of this version, its window slot set (it is ready)
  // and its process id.
  const QString mapName = QStringLiteral("zpx-controller-test-%1").arg(::getpid());
  TSharedMemoryStatus status;
  TSharedMemoryHandle* mapping = CreateSharedMemory(mapName, kControllerBlockSize, &status);
  ASSERT_NE(mapping, nullptr);
  auto* block = static_cast<uint8_t*>(MapSharedMemory(mapping, kControllerBlockSize));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0, kControllerBlockSize);
  SetControllerTestWord(block, 0, kControllerBlockSize);
  SetControllerTestWord(block, kControllerWindowSlot, 0x4242);
  SetControllerTestWord(block, kControllerProcessSlot, static_cast<uint32_t>(controller.processId()));

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  program.setProcessEnvironment(environment);
  program.start(QFileInfo(QStringLiteral(ZPX_DEMO_EXE)).canonicalFilePath(),
                {QStringLiteral("/ini"), dir.filePath(QStringLiteral("cfg")),
                 QStringLiteral("/remotecontrolmap"), mapName});
  ASSERT_TRUE(program.waitForStarted(10000));

  // The program took the controller: its main window is in the block.
  const bool attached = WaitForControllerCondition(
      [&] { return ControllerTestWord(block, kControllerMainWindowSlot) != 0; }, 30000);
  EXPECT_TRUE(attached) << program.readAllStandardError().toStdString();
  if (attached) {
    // While the controlling program lives, so does the program.
    EXPECT_FALSE(program.waitForFinished(1500));
    controller.kill();
    ASSERT_TRUE(controller.waitForFinished(5000));
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    // One watch period (10 s) and the time to end.
    EXPECT_TRUE(program.waitForFinished(20000)) << "the program outlived its controller";
    EXPECT_LT(sinceEnd.elapsed(), 20000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Its end cleared its slot again.
    EXPECT_EQ(ControllerTestWord(block, kControllerMainWindowSlot), 0u);
  }
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(5000);
  }
  if (controller.state() != QProcess::NotRunning) {
    controller.kill();
    controller.waitForFinished(5000);
  }
  UnmapSharedMemory(block);
  CloseSharedMemory(mapping);
}
