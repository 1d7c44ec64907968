#include "tools/uninstaller/running_main_programs.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/shared_block_file.h"
#include "tools/common/running_flag.h"
#include "tools/uninstaller/global_params.h"

namespace uninstaller {
namespace {

TEST(RunningMainProgramNames, FlagAndServiceNamesFollowTheInstallationFolder) {
  struct TCase {
    const char16_t* folder;
    const char16_t* flag;
    const char16_t* service;
  };
  const TCase cases[] = {
      {u"/opt/Model/", u"$OPT$MODEL$ZPXDEMO$ZpxRunningFlag", u"ZPXSERV$$OPT$MODEL$"},
      {u"/opt/Model", u"$OPT$MODEL$ZPXDEMO$ZpxRunningFlag", u"ZPXSERV$$OPT$MODEL$"},
      {u"D:\\Programs\\Model\\", u"D_$PROGRAMS$MODEL$ZPXDEMO$ZpxRunningFlag", u"ZPXSERV$D_$PROGRAMS$MODEL$"},
  };
  for (const TCase& c : cases) {
    TGlobalParams params;
    params.InstallDir = QString::fromUtf16(c.folder);
    SCOPED_TRACE(params.InstallDir.toStdString());
    EXPECT_EQ(RunningFlagName(true, &params), QString::fromUtf16(c.flag));
    EXPECT_EQ(ServiceClassName(&params), QString::fromUtf16(c.service));
  }
  TGlobalParams deep;
  deep.InstallDir = QStringLiteral("/") + QString(300, u'a') + u'/';
  // The prefix takes 9 characters, so a limit of 256 leaves room for 247 of the 300 letters, and
  // the closing $ is lost.
  EXPECT_EQ(ServiceClassName(&deep), (QStringLiteral("ZPXSERV$$") + QString(300, u'A')).left(256));
  // The updater's flag, which marks a running uninstaller, is named after
  // the uninstaller's own folder.
  EXPECT_TRUE(RunningFlagName(false, nullptr).endsWith(QStringLiteral("$ZPXGET$ZpxRunningFlag")));
}

// Every test gets a run-time folder of its own, shared with the programs it
// starts.
class RunningMainPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    previous_ = qgetenv("XDG_RUNTIME_DIR");
    // This must come before any program starts, because a child process takes its environment from
    // the parent at its start.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    ours_.InstallDir = QStringLiteral("/opt/zpx-test/ours/");
    other_.InstallDir = QStringLiteral("/opt/zpx-test/other/");
    SetRunningProgramsNotice(nullptr);
  }
  void TearDown() override {
    for (auto& program : programs_) {
      program->kill();
      program->waitForFinished(60000);
    }
    qputenv("XDG_RUNTIME_DIR", previous_);
    SetRunningProgramsNotice(nullptr);
  }

  // A main program of `params`' installation; false when it did not come up.
  QProcess* StartMainProgram(const TGlobalParams& params, const char* mode) {
    auto program = std::make_unique<QProcess>();
    program->setProgram(QStringLiteral(ZPX_TEST_MAIN_PROGRAM_STAND_IN));
    program->setArguments({params.InstallDir + QStringLiteral("zpxdemo"), QString::fromLatin1(mode)});
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->start();
    QProcess* p = program.get();
    // Ownership goes to the fixture before any wait, so TearDown also kills a program that never
    // reported ready. Moving the unique_ptr does not move the process object, so `p` stays valid.
    programs_.push_back(std::move(program));
    if (!p->waitForStarted(60000)) return nullptr;
    // Output may arrive in pieces, so the loop goes on until a whole line is there. A program that
    // ends or stays silent makes the wait fail, which gives null.
    while (!p->canReadLine()) {
      if (!p->waitForReadyRead(120000)) return nullptr;
    }
    return QString::fromUtf8(p->readLine()).trimmed() == QStringLiteral("ready") ? p : nullptr;
  }

  static void RecordPhase(void* userData, int32_t phase) {
    // The cast is unchecked: whoever passes this callback must pass a vector of int32_t as its
    // user data.
    static_cast<std::vector<int32_t>*>(userData)->push_back(phase);
  }

  QTemporaryDir runtime_;
  QByteArray previous_;
  TGlobalParams ours_;
  TGlobalParams other_;
  std::vector<std::unique_ptr<QProcess>> programs_;
};

TEST_F(RunningMainPrograms, NothingRunningMeansNoWaitAndNoCallback) {
  std::vector<int32_t> phases;
  EXPECT_FALSE(IsMainProgramRunning(&ours_));
  EXPECT_FALSE(AskRunningProgramsToClose(&RecordPhase, &phases, &ours_));
  EXPECT_TRUE(phases.empty());
}

TEST_F(RunningMainPrograms, ProgramsThatCloseOnRequestLetTheUninstallGoOn) {
  QProcess* first = StartMainProgram(ours_, "close");
  QProcess* second = StartMainProgram(ours_, "close");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(IsMainProgramRunning(&ours_));
  TInstanceControlZpxWindows windows;
  EXPECT_EQ(FindRunningProgramWindows(&windows, &ours_), 2);

  std::vector<int32_t> phases;
  bool noticeShown = false;
  SetRunningProgramsNotice([&](const TGlobalParams*) {
    noticeShown = true;
    // The notice would answer abort, so a needless call would show both in `noticeShown` and in
    // the result.
    return true;
  });
  // Both are asked; the wait ends once neither holds the flag.
  EXPECT_FALSE(AskRunningProgramsToClose(&RecordPhase, &phases, &ours_, 1000, 50));
  EXPECT_EQ(phases, (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(noticeShown);
  // A program can let go of its flag shortly before its process ends. The state is tested first
  // because waitForFinished returns false for a process that has already finished.
  for (QProcess* program : {first, second})
    EXPECT_TRUE(program->state() == QProcess::NotRunning || program->waitForFinished(60000));
  EXPECT_FALSE(IsMainProgramRunning(&ours_));
}

TEST_F(RunningMainPrograms, AProgramThatStaysLeavesTheDecisionToTheNotice) {
  ASSERT_TRUE(StartMainProgram(ours_, "ignore"));
  // The same program outlives both rounds, and the result must equal whatever the notice returned.
  for (bool abort : {true, false}) {
    SCOPED_TRACE(abort);
    int shown = 0;
    SetRunningProgramsNotice([&](const TGlobalParams* params) {
      ++shown;
      EXPECT_EQ(params, &ours_);
      return abort;
    });
    std::vector<int32_t> phases;
    EXPECT_EQ(AskRunningProgramsToClose(&RecordPhase, &phases, &ours_, 1, 10), abort);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(phases, (std::vector<int32_t>{0, 1}));
  }
  // Without a notice the answer is abort.
  SetRunningProgramsNotice(nullptr);
  EXPECT_TRUE(AskRunningProgramsToClose(nullptr, nullptr, &ours_, 1, 10));
}

TEST_F(RunningMainPrograms, AProgramOfAnotherInstallationIsNeitherAskedNorAwaited) {
  QProcess* program = StartMainProgram(other_, "close");
  ASSERT_TRUE(program);
  std::vector<int32_t> phases;
  EXPECT_FALSE(AskRunningProgramsToClose(&RecordPhase, &phases, &ours_));
  EXPECT_TRUE(phases.empty());
  TInstanceControlZpxWindows windows;
  EXPECT_EQ(SendCloseRequests(&windows, &ours_), 0);
  EXPECT_EQ(program->state(), QProcess::Running);
  EXPECT_TRUE(IsMainProgramRunning(&other_));
}

TEST_F(RunningMainPrograms, AFlagThatCannotBeTestedCountsAsRunning) {
  const QString path = TSharedBlockFile::FilePath(RunningFlagName(true, &ours_));
  ASSERT_FALSE(path.isEmpty());
  // A folder standing where the flag file belongs cannot be opened as that file, so the test of
  // the flag gives neither yes nor no.
  ASSERT_TRUE(QDir().mkpath(path));
  EXPECT_EQ(TRunningFlag::Test(RunningFlagName(true, &ours_)), TRunningFlagState::Unknown);
  EXPECT_TRUE(IsMainProgramRunning(&ours_));
  int shown = 0;
  SetRunningProgramsNotice([&](const TGlobalParams*) { return ++shown > 0; });
  EXPECT_TRUE(AskRunningProgramsToClose(nullptr, nullptr, &ours_, 1, 10));
  EXPECT_EQ(shown, 1);
}

TEST_F(RunningMainPrograms, ASecondUninstallerFindsTheFlagHeld) {
  TInstanceControlRunningFlag first;
  TInstanceControlRunningFlag second;
  EXPECT_TRUE(first.Open(false, nullptr));
  EXPECT_FALSE(second.Open(false, nullptr));
  first.Close();
  // Close is also called on the instance whose Open failed. The flag must be free afterwards for
  // the third one.
  second.Close();
  TInstanceControlRunningFlag third;
  EXPECT_TRUE(third.Open(false, nullptr));
  // Testing the main program's flag never raises it.
  EXPECT_FALSE(IsMainProgramRunning(&ours_));
  EXPECT_FALSE(IsMainProgramRunning(&ours_));
}

}  // namespace
}  // namespace uninstaller
