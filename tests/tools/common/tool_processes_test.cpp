#include "tools/common/tool_processes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process_watch.h"

namespace {

// Waits until the watched process has ended; the process ends by itself
// or was killed, so this returns (a fault shows as the test's time-out).
void AwaitEnd(const TProcessWatch& watch) {
  while (!watch.Ended()) sched_yield();
}

TEST(ToolProcesses, EndedChildIsReportedAndALiveOneIsNot) {
  int64_t pid = 0;
  TProcessWatch quick;
  QString error;
  ASSERT_TRUE(StartToolProgram("/bin/sh", {"-c", "exit 0"}, false, &pid, &quick, &error))
      << error.toStdString();
  EXPECT_GT(pid, 0);
  AwaitEnd(quick);
  EXPECT_TRUE(quick.Ended());

  TProcessWatch slow;
  ASSERT_TRUE(StartToolProgram("/bin/sleep", {"1000"}, false, &pid, &slow, &error));
  EXPECT_FALSE(slow.Ended());
  TProcessEndWatch byId;
  EXPECT_TRUE(byId.Watch(pid));
  EXPECT_FALSE(byId.Ended());
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
  AwaitEnd(slow);
  while (!byId.Ended()) sched_yield();
}

TEST(ToolProcesses, AProcessThatIsGoneCountsAsEnded) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  TProcessEndWatch watch;
  EXPECT_FALSE(watch.Watch(child));
  EXPECT_TRUE(watch.Ended());
  // Never watched: nothing has ended.
  EXPECT_FALSE(TProcessEndWatch().Ended());
}

TEST(ToolProcesses, FailedStartsSayWhy) {
  int64_t pid = 5;
  QString error;
  EXPECT_FALSE(StartToolProgram(QString(), {}, false, &pid, nullptr, &error));
  EXPECT_EQ(error, QStringLiteral("????"));
  EXPECT_EQ(pid, 0);
  EXPECT_FALSE(StartToolProgram("/no/such/program", {}, false, &pid, nullptr, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ToolProcesses, ElevatedStartsGoThroughTheHelper) {
  QTemporaryDir dir;
  const QString helper = dir.path() + "/fake-pkexec";
  const QString log = dir.path() + "/argv";
  {
    QFile f(helper);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\nexec \"$@\"\n")
                .arg(log)
                .toUtf8());
  }
  ASSERT_TRUE(QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner));
  SetElevationHelper(helper);
  int64_t pid = 0;
  TProcessWatch watch;
  QString error;
  ASSERT_TRUE(StartToolProgram("/bin/sh", {"-c", "exit 0", "x y"}, true, &pid, &watch, &error))
      << error.toStdString();
  AwaitEnd(watch);
  QFile argv(log);
  ASSERT_TRUE(argv.open(QIODevice::ReadOnly));
  EXPECT_EQ(argv.readAll(), QByteArray("/bin/sh|-c|exit 0|x y|"));

  // Without a helper the start fails and says so.
  SetElevationHelper(QString());
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", dir.path().toLocal8Bit() + "/empty");
  EXPECT_FALSE(StartToolProgram("/bin/sh", {}, true, &pid, nullptr, &error));
  EXPECT_EQ(error, NoElevationHelperText());
  qputenv("PATH", path);
}

}  // namespace
