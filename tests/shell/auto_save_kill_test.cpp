// A program that is killed in the middle of editing: what the automatic
// save wrote is on disk and at the top of the file history, so the next
// start offers it; the edits after that save are what the interval allows
// to lose. The child is this test executable, running the second test
// below with the folder in its environment.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "scheme/macro_block.h"
#include "shell/program_hosts.h"
#include "shell/scheme_document.h"
#include "shell/scheme_modes.h"
#include "scheme_test_hosts.h"

namespace {

const char kAutoSaveChildFolder[] = "ZPX_AUTOSAVE_CHILD_FOLDER";

// The scheme commands as one start of the program has them.
struct TAutoSaveProgram {
  explicit TAutoSaveProgram(const QString& folder) {
    InstallProgramLogicHosts();
    doc = &document;
    document.Options.SilentMessages = true;
    document.Options.HistoryFile = folder + QStringLiteral("/History.dat");
    document.History.Load(document.Options.HistoryFile);
  }
  TSchemeDocument* doc = nullptr;
  TRecordingModesHost modesHost{&doc};
  TSchemeModes modes{&modesHost};
  TRecordingDocHost host;
  TSchemeDocument document{&host, &modes};
};

TEST(AutoSaveChild, EditsUntilKilled) {
  const QString folder = qEnvironmentVariable(kAutoSaveChildFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of the kill test";
  TAutoSaveProgram program(folder);
  uint32_t now = 0;
  program.document.Clock.SetTickSource([&now] { return now; });
  program.document.NewScheme(false, 0);
  ASSERT_TRUE(program.document.SaveAs(false, folder + QStringLiteral("/work.zpx"), false));
  new TMacroBlock(program.document.Root(), "Kept", false);
  program.document.SetModified(true);
  now = 61000;  // one minute after the first change
  program.document.AutoSaveTick(false, true, 1);
  ASSERT_FALSE(program.document.Modified());
  now = 70000;
  new TMacroBlock(program.document.Root(), "Lost", false);
  program.document.SetModified(true);
  std::printf("EDITING\n");
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(AutoSaveAfterKill, NextStartOffersWhatTheAutomaticSaveKept) {
  if (!qEnvironmentVariable(kAutoSaveChildFolder).isEmpty()) GTEST_SKIP();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kAutoSaveChildFolder), dir.path());
  child.setProcessEnvironment(env);
  // This very executable, also when a build has replaced its file since it
  // started (the link's target then names a file that is gone).
  child.setProgram(QStringLiteral("/proc/self/exe"));
  child.setArguments({QStringLiteral("--gtest_filter=AutoSaveChild.EditsUntilKilled")});
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start();
  ASSERT_TRUE(child.waitForStarted(10000));
  QByteArray out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!out.contains("EDITING") && std::chrono::steady_clock::now() < end &&
         child.state() == QProcess::Running) {
    child.waitForReadyRead(200);
    out += child.readAllStandardOutput();
  }
  ASSERT_TRUE(out.contains("EDITING")) << out.toStdString()
                                       << child.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

  TAutoSaveProgram next(dir.path());
  const QString kept = dir.path() + QStringLiteral("/work.zpx");
  ASSERT_FALSE(next.document.History.Names().isEmpty());
  EXPECT_EQ(next.document.History.Names().first(), kept);
  ASSERT_TRUE(next.document.OpenFileIfExists(next.document.History.Names().first()));
  EXPECT_NE(next.document.Root()->FindBlockByName("Kept"), nullptr);
  EXPECT_EQ(next.document.Root()->FindBlockByName("Lost"), nullptr);
}

}  // namespace
