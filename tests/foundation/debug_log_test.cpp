/*
 * Drives the debug log through its process-wide settings and compares the bytes that reach the
 * file. The fixture gives each test its own temporary folder and puts level, indentation, clear
 * flag and program folder back afterwards. The tests cover line building, time stamps, the choice
 * of file, clearing when logging starts or is switched on, and keeping the lines of different
 * threads apart.
 */
#include "foundation/debug_log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "foundation/shell_services.h"

namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramFolderPath.SetUnicode(dir_.path() + "/");
    // Any level above 0 turns writing on; the tests that need the log off set 0 themselves.
    LogLevel = 1;
    LogIndent = 0;
    // The file is chosen before the clear, so that the clear acts on this test's file and not on
    // the one used before.
    DebugLogSetFile(dir_.filePath("test.log"));
    DebugLogClear();
  }
  void TearDown() override {
    // These are globals that outlive the fixture, so a value left behind would change the next
    // test's output.
    LogLevel = 0;
    LogIndent = 0;
    LogClearAtStart = false;
    ProgramFolderPath.SetUnicode(QString());
  }

  static QByteArray LogBytes() {
    QFile f(DebugLogFileName());
    // The marker text keeps a missing file apart from an empty one when the bytes are compared.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
  }

  QTemporaryDir dir_;
};

TEST_F(DebugLogTest, LevelZeroCreatesNoFile) {
  LogLevel = 0;
  DebugLogWrite(u"text", true);
  DebugLogWriteStr("text", true);
  DebugLogTimed(u"p", u" - t", true);
  DebugLogMessage("m", u"x: ", true);
  EXPECT_FALSE(QFile::exists(DebugLogFileName()));
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DebugLogTest, IndentationAndPieces) {
  // Two spaces go before each piece, which gives "  first  second" once the second call ends the
  // line.
  LogIndent = 2;
  DebugLogWrite(u"first", false);
  DebugLogWrite(u"second", true);  // the indentation is written at every call
  LogIndent = 0;
  DebugLogWrite(u"", true);  // an empty line
  // A null text with the line end asked for still writes the line end, just like an empty text.
  DebugLogWrite(nullptr, true);
  DebugLogWriteStr(QString::fromUtf16(u"Я"), true);
  // A message stays on one line: the pair \r\n becomes one space and so does a lone \n.
  DebugLogMessage("a\r\nb\nc", u"x: ", true);
  // Without the line end the file stops right after the text, which is why the expected bytes have
  // no \r\n at the end.
  DebugLogMessage(QString::fromUtf16(u"текст"), u"Сообщение: ", false);
  EXPECT_EQ(LogBytes(), QByteArray("  first  second\r\n"
                                   "\r\n"
                                   "\r\n"
                                   "\xD0\xAF\r\n"
                                   "x: a b c\r\n") +
                            QString::fromUtf16(u"Сообщение: текст").toUtf8());
}

TEST_F(DebugLogTest, TimedLines) {
  EXPECT_EQ(DebugLogTimeStamp(QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3, 7))),
            "01.02.2025 09:05:03:007");
  EXPECT_EQ(DebugLogTimeStamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999))),
            "31.12.2024 23:59:59:999");

  // The stamp in the file has whole milliseconds, so the bounds are widened by one on either side.
  const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
  LogIndent = 1;
  // The time goes between the two texts, and a null on either side adds nothing.
  DebugLogTimed(nullptr, u" - start", true);
  DebugLogTimed(u"P ", nullptr, true);
  const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

  const QStringList lines = QString::fromUtf8(LogBytes()).split("\r\n");
  // Two finished lines split into three parts, the last one empty after the final \r\n.
  ASSERT_EQ(lines.size(), 3);
  const QRegularExpression first(R"(^ (\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:\d{3}) - start$)");
  const auto match = first.match(lines[0]);
  ASSERT_TRUE(match.hasMatch()) << lines[0].toStdString();
  const QDateTime stamped = QDateTime::fromString(match.captured(1), "dd.MM.yyyy hh:mm:ss:zzz");
  EXPECT_LE(before, stamped);  // local time
  EXPECT_LE(stamped, after);
  EXPECT_TRUE(QRegularExpression(R"(^ P \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:\d{3}$)").match(lines[1]).hasMatch())
      << lines[1].toStdString();
}

TEST_F(DebugLogTest, FileNamesAndFallbackFolder) {
  const QString program = dir_.path() + "/";
  // A bare name is placed in the program folder, while a full path, as further down, is taken as
  // it stands.
  DebugLogSetFile("trace.log");
  EXPECT_EQ(DebugLogFileName(), program + "trace.log");
  DebugLogSetFile(QString());  // keeps the name already chosen
  EXPECT_EQ(DebugLogFileName(), program + "trace.log");
  DebugLogSetFile(dir_.filePath("sub/a.txt"));
  EXPECT_EQ(DebugLogFileName(), dir_.filePath("sub/a.txt"));

  // The program folder is not writable (here: missing): the per-user folder,
  // created with the first line.
  QTemporaryDir config;
  // The variable belongs to the whole process, so its old value is kept here and put back at the
  // end. The checks in between are EXPECT and not ASSERT, so a failure can't skip that step.
  const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  ProgramFolderPath.SetUnicode(dir_.path() + "/missing/");
  DebugLogSetFile("zpx.log");
  EXPECT_EQ(DebugLogFileName(), config.path() + "/ZPX/zpx.log");
  DebugLogWrite(u"x", true);
  EXPECT_EQ(LogBytes(), QByteArray("x\r\n"));
  qunsetenv("XDG_CONFIG_HOME");
  DebugLogSetFile("other.log");
  // With the variable unset the folder falls back to .config under the home folder. Only the name
  // is asked for, and this test logs no line there.
  EXPECT_EQ(DebugLogFileName(), QDir::homePath() + "/.config/ZPX/other.log");
  // A null array means the variable was not set at all, which differs from being set to an empty
  // text.
  if (oldXdg.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldXdg);
}

TEST_F(DebugLogTest, StartAndLevelChange) {
  DebugLogWrite(u"old", true);
  LogClearAtStart = true;
  LogIndent = 3;
  DebugLogStart(QString());  // keeps the file, clears it as asked
  EXPECT_FALSE(QFile::exists(DebugLogFileName()));
  EXPECT_EQ(LogIndent, 0);

  DebugLogWrite(u"kept", true);
  LogLevel = 0;
  DebugLogChangeLevel(0);  // still off: nothing cleared
  EXPECT_EQ(LogBytes(), QByteArray("kept\r\n"));
  // LogClearAtStart is still true here, as it was for the call with level 0 that kept the file.
  DebugLogChangeLevel(2);  // switched on: cleared first
  EXPECT_EQ(LogLevel, 2);
  EXPECT_FALSE(QFile::exists(DebugLogFileName()));
  DebugLogWrite(u"new", true);
  DebugLogChangeLevel(5);  // already on: kept
  EXPECT_EQ(LogBytes(), QByteArray("new\r\n"));
}

TEST_F(DebugLogTest, ThreadsNeverShareALine) {
  constexpr int kThreads = 8, kLines = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int j = 0; j < kLines; ++j) {
        // Each piece carries its thread, line number and a letter inside brackets, so the file can
        // be taken apart again afterwards.
        const QString id = QString("[%1:%2").arg(t).arg(j);
        if (j % 3 == 0) {
          DebugLogWriteStr(id + "w]", true);  // a whole line in one call
        } else {                             // a line written in three pieces
          DebugLogWriteStr(id + "a]", false);
          DebugLogWriteStr(id + "b]", false);
          DebugLogWriteStr(id + "c]", true);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();

  const QStringList lines = QString::fromUtf8(LogBytes()).split("\r\n");
  // The file must end with a finished line; the loop below then leaves out this empty last part.
  ASSERT_EQ(lines.last(), "");
  const QRegularExpression token(R"(\[(\d+):(\d+)([wabc])\])");
  std::map<int, QString> seen;  // per thread, every piece in file order
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QString& line = lines[i];
    int owner = -1;
    // Counts the characters that belong to pieces. If the sum equals the line's length there is
    // nothing between them, which also relies on LogIndent being 0.
    qsizetype covered = 0;
    for (auto it = token.globalMatch(line); it.hasNext();) {
      const auto m = it.next();
      covered += m.capturedLength();
      const int thread = m.captured(1).toInt();
      if (owner < 0) owner = thread;
      EXPECT_EQ(thread, owner) << "line shared by two threads: " << line.toStdString();
      seen[thread] += m.captured(2) + m.captured(3) + ",";
    }
    EXPECT_EQ(covered, line.size()) << "stray text: " << line.toStdString();
    EXPECT_GT(covered, 0) << "empty line " << i;
  }
  for (int t = 0; t < kThreads; ++t) {
    QString expected;
    for (int j = 0; j < kLines; ++j)
      expected += j % 3 == 0 ? QString("%1w,").arg(j) : QString("%1a,%1b,%1c,").arg(j);
    // Indexing the map adds an empty text for a thread that left no pieces, so a wholly lost
    // thread fails here too.
    EXPECT_EQ(seen[t], expected) << "thread " << t;  // nothing lost, order kept
  }
}

TEST_F(DebugLogTest, AThreadAfterAnEndedOneStartsItsOwnLine) {
  // The system hands an ended thread's id to the next thread it makes: the
  // new thread must not continue the old one's unfinished line.
  std::string expected;
  // Whether an id is handed out again is up to the system, so several rounds raise the chance of
  // meeting that case.
  for (int round = 0; round < 4; ++round) {
    const std::u16string piece = u"open" + std::u16string(1, char16_t(u'0' + round));
    // The join comes before the second thread is made, so the first has surely ended with its line
    // still open.
    std::thread([&] { DebugLogWrite(piece.c_str(), false); }).join();
    std::thread([] { DebugLogWrite(u"next", true); }).join();
    // The open line gets its line end although the thread that began it never wrote one.
    expected += "open" + std::to_string(round) + "\r\nnext\r\n";
  }
  EXPECT_EQ(LogBytes().toStdString(), expected);
}

}  // namespace
