/*
 * Tests the uninstaller's command-line version query: a command line names a query and an answer
 * file, and HandleVersionCommandLine returns true when the run was only that query and false when
 * the program should start as usual. The tests call the handler and WriteWholeFile directly on
 * paths in a fresh temporary folder, then read the files back and compare bytes. The last test
 * starts the built program as a child process and checks the same answer from outside.
 */
#include "tools/uninstaller/version_query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uninstaller {
namespace {

// The length is passed because the answer is compared byte for byte; the literal's terminating
// zero is not part of it.
const QByteArray kAnswer("\x22\x32\x2E\x30\x2E\x34\x22\x2C\x30\x0A", 10);

// Gives a marker text when the file cannot be opened, so a missing file never compares equal to an
// empty one.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a helper leaves only the helper: after a failed open the test is marked failed
// but runs on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class VersionQuery : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  QTemporaryDir dir_;
};

TEST_F(VersionQuery, AnswerLineIsTenBytes) {
  EXPECT_EQ(QByteArray::fromStdString(VersionAnswerLine()), kAnswer);
}

TEST_F(VersionQuery, ReportVersionReplacesTheAnswerFile) {
  const QString answer = Path("v.txt");
  // The old text has 26 bytes against the answer's ten, so a write that did not cut the file would
  // leave a tail and fail the comparison.
  WriteFile(answer, "an older and longer answer");
  EXPECT_TRUE(HandleVersionCommandLine({QStringLiteral("reportversion"), answer}));
  EXPECT_EQ(ReadFile(answer), kAnswer);
}

TEST_F(VersionQuery, QueriesThatStartTheProgramNormally) {
  const QString answer = Path("v.txt");
  // The command word is matched with its case, and a query that lacks its file name or has an
  // empty one is no query at all.
  const QStringList startNormally[] = {
      {QStringLiteral("ReportVersion"), answer},
      {QStringLiteral("reportversion")},
      {QStringLiteral("reportversion"), QString()},
      {},
      {QStringLiteral("reportcompversion"), QStringLiteral("Models")},
  };
  for (const QStringList& arguments : startNormally) {
    EXPECT_FALSE(HandleVersionCommandLine(arguments)) << arguments.join(u' ').toStdString();
    // Checked after each command line, so that the list that left a file behind can be told from
    // the message above it.
    EXPECT_FALSE(QFile::exists(answer));
  }
}

TEST_F(VersionQuery, ComponentQueryRemovesAnOldAnswerAndStartsNormally) {
  const QString answer = Path("c.txt");
  WriteFile(answer, "old");
  // The result is false although the old file goes: a caller waiting for this file then finds none
  // instead of a stale answer.
  EXPECT_FALSE(
      HandleVersionCommandLine({QStringLiteral("reportcompversion"), QStringLiteral("x"), answer}));
  EXPECT_FALSE(QFile::exists(answer));
}

TEST_F(VersionQuery, AnUnwritableAnswerStillCountsAsAnswered) {
  // True says that the command line was a version query, not that the file was written; with false
  // the program would start as usual.
  EXPECT_TRUE(HandleVersionCommandLine(
      {QStringLiteral("reportversion"), Path("missing-folder/v.txt")}));
}

// The answer goes where the caller names it, but never through a link.
TEST_F(VersionQuery, TheAnswerNeverGoesThroughALink) {
  ASSERT_TRUE(QDir().mkpath(Path("outside")));
  WriteFile(Path("outside/v.txt"), "the user's own");
  ASSERT_TRUE(QFile::link(Path("outside"), Path("linked")));
  ASSERT_TRUE(QFile::link(Path("outside/v.txt"), Path("v.txt")));
  if (::geteuid() == 0) {
    // The administrator's links are followed as the system's own.
    ASSERT_EQ(::lchown(Path("linked").toLocal8Bit().constData(), 65534, 65534), 0);
    // lchown changes the owner of the link itself; chown would follow it and change the file
    // outside.
    ASSERT_EQ(::lchown(Path("v.txt").toLocal8Bit().constData(), 65534, 65534), 0);
  }
  EXPECT_TRUE(HandleVersionCommandLine({QStringLiteral("reportversion"), Path("linked/v.txt")}));
  EXPECT_FALSE(HandleVersionCommandLine(
      {QStringLiteral("reportcompversion"), QStringLiteral("x"), Path("linked/v.txt")}));
  EXPECT_EQ(ReadFile(Path("outside/v.txt")), QByteArray("the user's own"));
  // A link in the answer's own place goes as a link; the answer takes its place.
  EXPECT_TRUE(HandleVersionCommandLine({QStringLiteral("reportversion"), Path("v.txt")}));
  EXPECT_FALSE(QFileInfo(Path("v.txt")).isSymLink());
  EXPECT_EQ(ReadFile(Path("v.txt")), kAnswer);
  EXPECT_EQ(ReadFile(Path("outside/v.txt")), QByteArray("the user's own"));
}

TEST_F(VersionQuery, WriteWholeFile) {
  // Starts at a value no check below expects, so both the 1 and the later 0 must have been stored
  // by the calls.
  uint32_t error = 77;
  EXPECT_FALSE(WriteWholeFile(QString(), "x", 1, nullptr, nullptr, &error));
  EXPECT_EQ(error, 1u);
  // Data with a zero count makes an empty file.
  EXPECT_TRUE(WriteWholeFile(Path("empty"), "x", 0, nullptr, nullptr, &error));
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(ReadFile(Path("empty")), QByteArray());
  // The last-write time is set when given.
  const FILETIME time = FileTimeFromTicks(116444736000000000ull + 10000000ull * 86400);
  EXPECT_TRUE(WriteWholeFile(Path("dated"), "abc", 3, nullptr, &time, &error));
  struct stat st {};
  ASSERT_EQ(stat(Path("dated").toLocal8Bit().constData(), &st), 0);
  // 10000000 ticks make a second, so the 86400 seconds added to the base above must come back as
  // exactly 86400 here.
  EXPECT_EQ(st.st_mtim.tv_sec, 86400);
  EXPECT_EQ(ReadFile(Path("dated")), QByteArray("abc"));
  // A system failure gives its error number.
  EXPECT_FALSE(WriteWholeFile(Path("no/such/x"), "x", 1, nullptr, nullptr, &error));
  EXPECT_NE(error, 0u);
  // Error 1 is what the empty path gave above; a failed system call must be distinguishable from
  // it.
  EXPECT_NE(error, 1u);
}

TEST_F(VersionQuery, TheProgramAnswersWithoutAWindow) {
  const QString answer = Path("answer.txt");
  QProcess program;
  // No display at all: the query must not need one.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(ZPX_DELETE_PROGRAM), {QStringLiteral("reportversion"), answer});
  // The limit is 60000 milliseconds; a program that opened a window and waited for the user would
  // run into it.
  ASSERT_TRUE(program.waitForFinished(60000));
  // Checked before the exit code, which means nothing after a crash.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(ReadFile(answer), kAnswer);
}

}  // namespace
}  // namespace uninstaller
