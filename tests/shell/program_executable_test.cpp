#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_writer.h"
#include "shell_test_files.h"

namespace {

struct TProgramRun {
  int ExitCode = -1;
  bool Finished = false;
  QString Errors;
};

// Runs the program with `arguments` and an environment without a display
// unless `platform` names one.
TProgramRun RunZpxDemo(const QStringList& arguments, const QString& platform) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ZPX_DEMO_EXE), arguments);
  TProgramRun run;
  run.Finished = process.waitForFinished(60000);
  if (!run.Finished) process.kill();
  run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

class ProgramExecutableTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir_;
};

// The model libraries bind the service functions by name from the running
// program: a library that found them reports its version.
TEST_F(ProgramExecutableTest, ModelLibrariesBindTheServiceFunctionsByName) {
  const QString models = QStringLiteral(ZPX_TEST_MODELS_DIR);
  WriteTestFile(Path("request.ini"), ("[Versions]\ngain=" + models + "/Gain.so\n"
                                      "counter=" + models + "/Counter.so\n"
                                      "old=" + models + "/Incompatible.so\n"
                                      // The program itself, named through its folder's macro.
                                      "self=$ZPX$\\zpxdemo\n")
                                         .toUtf8());
  // With a screen (offscreen) and without any (no display at all): the
  // report needs no window.
  for (const QString& platform : {QStringLiteral("offscreen"), QString()}) {
    QFile::remove(Path("result.ini"));
    const TProgramRun run = RunZpxDemo(
        {"/ini", Path("cfg"), "/reportandquit", Path("request.ini"), Path("result.ini")},
        platform);
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << platform.toStdString() << run.Errors.toStdString();
    EXPECT_EQ(ReadTestFile(Path("result.ini")),
              "\xEF\xBB\xBF[Result]\r\nResult=1\r\n[Versions]\r\n"
              "gain=131075,0,0\r\ncounter=65538,1,0\r\nold=589825,0,1\r\n"
              "self=33554452,0,0\r\n")
        << platform.toStdString();
  }
}

// A change log page that cannot be written is told and ends with a code of
// its own: a calling script must not take it as made.
TEST_F(ProgramExecutableTest, AChangeLogThatIsNotMadeEndsWithItsCode) {
  QDir().mkpath(Path("cfg"));
  const TProgramRun run =
      RunZpxDemo({"/ini", Path("cfg"), "/changelog", "Default", Path("parts"), Path("changes"),
                  "/proc/no-such-folder/changelog.html"},
                 QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitCode, 11) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("change log"))) << run.Errors.toStdString();
}

TEST_F(ProgramExecutableTest, DamagedSettingsStartWithDefaultsAndAMessage) {
  QByteArray damaged;
  for (int i = 0; i < 500; ++i) damaged.append(static_cast<char>((i * 131 + 7) & 0xFF));
  QDir().mkpath(Path("cfg"));
  WriteTestFile(Path("cfg/Zpx.ini"), damaged);
  WriteTestFile(Path("request.ini"), "[Other]\n");
  const TProgramRun run = RunZpxDemo(
      {"/ini", Path("cfg"), "/reportandquit", Path("request.ini"), Path("result.ini")},
      QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(run.Errors.contains(Path("cfg/Zpx.ini"))) << run.Errors.toStdString();
  EXPECT_EQ(ReadTestFile(Path("cfg/Zpx.ini.damaged")), damaged);
  EXPECT_EQ(ReadTestFile(Path("result.ini")), "\xEF\xBB\xBF[Result]\r\nResult=1\r\n");
}

// The report comes first and ends the program: a scheme named beside it
// is never opened (the program would stay up with its window).
TEST_F(ProgramExecutableTest, AVersionReportWithASchemeEndsWithoutOpeningIt) {
  QDir().mkpath(Path("cfg"));
  WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  WriteTestFile(Path("request.ini"), "[Other]\n");
  WriteTestFile(Path("scheme.zpx"), "not a scheme");
  const TProgramRun run = RunZpxDemo({"/ini", Path("cfg"), "/reportandquit", Path("request.ini"),
                                      Path("result.ini"), Path("scheme.zpx")},
                                     QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_EQ(ReadTestFile(Path("result.ini")), "\xEF\xBB\xBF[Result]\r\nResult=1\r\n");
}

// A paste run whose work folder lies outside the temporary folder pastes
// nothing, deletes nothing, and still ends.
TEST_F(ProgramExecutableTest, ALibraryPasteOutsideTheTemporaryFolderIsRefused) {
  QDir().mkpath(Path("cfg"));
  QDir().mkpath(Path("work"));
  QDir().mkpath(Path("lib"));
  WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  WriteTestFile(Path("work/keep.txt"), "kept");
  const TProgramRun run = RunZpxDemo(
      {"/ini", Path("cfg"), "/libpaste", Path("work"), Path("lib"), "Filter"},
      QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished) << "the paste run did not end";
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_EQ(ReadTestFile(Path("work/keep.txt")), "kept");
  EXPECT_TRUE(QDir(Path("lib")).isEmpty());
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("library paste"))) << run.Errors.toStdString();
}

// A session whose file cannot be read ends the program at its start, and
// says why.
TEST_F(ProgramExecutableTest, ASessionWithoutItsFileEndsAtTheStart) {
  QDir().mkpath(Path("cfg"));
  WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  const TProgramRun run =
      RunZpxDemo({"/ini", Path("cfg"), "/session", Path("gone.ini")}, QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished) << "the session run did not end";
  EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: the session file cannot be read: ") + Path("gone.ini") +
                                  QStringLiteral(": no such file")))
      << run.Errors.toStdString();
}

// A session whose inbox is a file, or cannot be made, would wait for a
// command file for ever: it says so and ends.
TEST_F(ProgramExecutableTest, ASessionWhoseInboxCannotBeWatchedEndsAtTheStart) {
  QDir().mkpath(Path("cfg"));
  WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  WriteTestFile(Path("plain.txt"), "a file");
  struct Case {
    const char* Inbox;
    const char* Failure;
  };
  const Case cases[] = {
      {"plain.txt", " is no folder"},
      {"plain.txt/inbox", " does not exist and cannot be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Inbox);
    WriteTestFile(Path("Job_a.ini"), QByteArray("[Session]\r\nInboxDir=") + Path(c.Inbox).toUtf8() +
                                         "\r\nResultsDir=" + Path("out").toUtf8() + "\r\n");
    const TProgramRun run =
        RunZpxDemo({"/ini", Path("cfg"), "/session", Path("Job_a.ini")}, QStringLiteral("offscreen"));
    ASSERT_TRUE(run.Finished) << "the session waited";
    EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("ZPX: the session cannot start: the inbox ") +
                                    Path(c.Inbox) + QString::fromUtf8(c.Failure)))
        << run.Errors.toStdString();
  }
}

// A named pipe as the criteria file of a batch action: the batch neither
// waits for a writer nor runs blind; the scheme fails with the pipe's name
// and the reason, and stays as it was.
TEST_F(ProgramExecutableTest, ABatchWhoseCriteriaFileIsANamedPipeEndsWithTheReason) {
  QDir().mkpath(Path("cfg"));
  QDir().mkpath(Path("schemes"));
  WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  {
    TMacroBlock root(nullptr, "root", false);
    new TInputBlock(&root, "Pump");
    ASSERT_TRUE(SaveSchemeText(true, &root, 0, nullptr, Path("schemes/a.txt"), nullptr, false, false));
  }
  const QByteArray scheme = ReadTestFile(Path("schemes/a.txt"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pump.sel")).constData(), 0600), 0);
  WriteTestFile(Path("run.set"), "EXPBATCH\r\ncontent BatchProcessForm\r\nbegin\r\nctrl RB_InAllSystems on\r\n"
                                 "end\r\nactions\r\nbegin\r\nsel \".\\\\pump.sel\"\r\ndelete\r\nend\r\n");
  const TProgramRun run = RunZpxDemo({"/ini", Path("cfg"), "/batch", Path("run.set"), Path("schemes")},
                                     QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished) << "the batch waited on the pipe";
  EXPECT_EQ(run.ExitCode, 4) << run.Errors.toStdString();
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("a.txt: ") + Path("pump.sel") +
                                  QStringLiteral(": это именованный канал (FIFO), а не обычный файл")))
      << run.Errors.toStdString();
  EXPECT_EQ(ReadTestFile(Path("schemes/a.txt")), scheme);
}

// The developer start-up mode, switched on in the settings: the first start
// regenerates the outdated source region and ends, the next one records the
// offsets of the service records and ends as well.
TEST_F(ProgramExecutableTest, TheDeveloperModeRegeneratesThenRecordsAndEndsEachStart) {
  QDir().mkpath(Path("cfg"));
  QDir().mkpath(Path("src"));
  WriteTestFile(Path("cfg/Language.ini"), "[Language]\nSelected=1\n");
  WriteTestFile(Path("cfg/Zpx.ini"),
                ("[MainWindow]\nGenerateStruct=1\nSourceDir=" + Path("src") + "\n").toUtf8());
  WriteTestFile(Path("src/StructDef.txt"),
                "action define \"// @NAME@ begin\" \"// @NAME@ end\"\n"
                "file recs.h define\nstruct A\nfield int x\n");
  WriteTestFile(Path("src/recs.h"), "struct A\n// A begin\n// A end\n};\n");
  QFile recs(Path("src/recs.h"));
  ASSERT_TRUE(recs.open(QIODevice::ReadWrite));
  recs.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC),
                   QFileDevice::FileModificationTime);
  recs.close();

  TProgramRun run = RunZpxDemo({"/ini", Path("cfg")}, QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished) << "the regenerating start did not end";
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  EXPECT_EQ(ReadTestFile(Path("src/recs.h")),
            "\xEF\xBB\xBFstruct A\r\n// A begin\r\n{ union\r\n    { int x;\r\n"
            "      ZPXBIGGESTTYPE align0;\r\n    };\r\n// A end\r\n};\r\n");
  const QString offsets = Path("src/Offsets.") + (sizeof(void*) == 8 ? "Linux64" : "Linux32");
  EXPECT_FALSE(QFile::exists(offsets));

  run = RunZpxDemo({"/ini", Path("cfg")}, QStringLiteral("offscreen"));
  ASSERT_TRUE(run.Finished) << "the recording start did not end";
  EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
  const QByteArray recorded = ReadTestFile(offsets);
  EXPECT_TRUE(recorded.startsWith("\xEF\xBB\xBF[ZPX_BLOCKDATA]\r\n__index__=0\r\nVarTreeData=0\r\n"))
      << recorded.left(80).toStdString();
  EXPECT_TRUE(recorded.contains("[ZPX_SERVFONTPARAMS]\r\n__index__=47\r\nservSize=0\r\nNameA=8\r\n"
                                "NameW=272\r\nCharSet=792\r\n"));
}

TEST_F(ProgramExecutableTest, WithoutADisplayTheProgramEndsWithAMessage) {
  const TProgramRun run = RunZpxDemo({"/ini", Path("cfg")}, QString());
  ASSERT_TRUE(run.Finished);
  // Not 3, which tells that a model stopped a run.
  EXPECT_EQ(run.ExitCode, 10);
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("no display"))) << run.Errors.toStdString();
}

TEST_F(ProgramExecutableTest, SwitchesThatEndTheStartNeedNoDisplay) {
  const TProgramRun run = RunZpxDemo({"--getversion", Path("v.txt")}, QString());
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(ReadTestFile(Path("v.txt")), QByteArray("\xEF\xBB\xBF" "2.0.20"));
}

}  // namespace
