// The copier programs end to end: a small writer program sends commands
// through the shared block to a real copier process working on a temporary
// folder tree.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include "copier_test_files.h"
#include "copier_writer_run.h"
#include "tools/common/copier_block.h"
#include "tools/common/named_block.h"
#include "tools/common/tool_processes.h"

namespace {

// Runs a separate writer program that feeds tab-separated script commands to a copier process,
// then compares the answers it prints and the files left on disk with what the commands ask for.
// In each test TWriterRun::Run carries out the script and returns the printed lines, and
// TWriterRun::Finish ends the run. Between the two calls a deferred command must not have touched
// the disk yet, so checks of its effect stand after Finish. The last test adds a second block of
// its own, because the copy that the copier starts there outlives the script and has to be stopped
// by hand.
TEST(CopierEndToEnd, TheTreeIsExactlyAsCommanded) {
  QTemporaryDir dir;
  const QString t = dir.path() + QStringLiteral("/tree");
  WriteTestFile(t + "/src/a.txt", "alpha");
  WriteTestFile(t + "/src/b.txt", "bravo");
  WriteTestFile(t + "/dst/b.txt", "old bravo");
  WriteTestFile(t + "/dst/gone.txt", "delete me");
  WriteTestFile(t + "/dst/later.txt", "deferred delete");
  WriteTestFile(t + "/dst/big.bin", "old big");
  // The file is written and removed again just to get the nested folders: x/y stays behind empty,
  // which RDET needs in order to take the whole of "empty" away.
  WriteTestFile(t + "/empty/x/y/.keep", "");
  QFile::remove(t + "/empty/x/y/.keep");
  // 20000 bytes do not fit into a 4096-byte block at once, so the put commands have to send this
  // content in several pieces.
  const QByteArray big = Pattern(20000, 'A');
  WriteTestFile(dir.path() + "/big.source", big);

  // The order matters: MD makes dst/new before a file is copied into it, and src/a.txt is copied
  // before MOVE takes it away. Passing both values in one arg call fills %1 and %2 in a single
  // pass, so a percent sign inside a path is not taken for a marker.
  const QString script = QStringLiteral(
                             "cmd\t3\t0\t%1/dst/new\n"                       // MD
                             "cmd\t5\t0\t%1/src/a.txt\t%1/dst/new/a.txt\n"   // COPY to a new file
                             "cmd\t5\t0\t%1/src/b.txt\t%1/dst/b.txt\n"       // COPY over an older file
                             "cmd\t6\t0\t%1/src/a.txt\t%1/dst/moved.txt\n"   // MOVE
                             "cmd\t7\t0\t%1/dst/gone.txt\n"                  // DEL
                             "cmd\t7\t0\t%1/dst/missing.txt\n"               // DEL of nothing
                             "cmd\t14\t0\t%1/empty\n"                        // RDET
                             "put\t%1/dst/big.bin\t%2\n"                     // OPEN, data, CLOSE
                             "put\t%1/dst/fresh.bin\t%2\n"
                             "cmd\t7\t1\t%1/dst/later.txt\n"                 // deferred DEL
                             "cmd\t99\t0\n")
                             .arg(t, dir.path() + "/big.source");
  TWriterRun writer;
  const QStringList out = writer.Run(QStringLiteral(ZPX_TEST_COPIER), 4096, dir.path() + "/script", script);
  // The first number repeats the command. Deleting the missing file gives result 5 with system
  // error 2, which is ENOENT, and the unknown command 99 gives result 3 without a system error.
  // Neither ends the run, as the later answers and "done" show. The deferred DEL is answered with
  // success at once, although its file is still there.
  const QStringList expected{QStringLiteral("cmd 3 0 0 4294967295"), QStringLiteral("cmd 5 0 0 4294967295"),
                             QStringLiteral("cmd 5 0 0 4294967295"), QStringLiteral("cmd 6 0 0 4294967295"),
                             QStringLiteral("cmd 7 0 0 4294967295"), QStringLiteral("cmd 7 5 2 4294967295"),
                             QStringLiteral("cmd 14 0 0 4294967295"), QStringLiteral("put 0 0 0"),
                             QStringLiteral("put 0 0 0"), QStringLiteral("cmd 7 0 0 0"),
                             QStringLiteral("cmd 99 3 0 4294967295"), QStringLiteral("done")};
  // The first line of output is not compared; this check makes sure that there is at least one
  // line after it.
  ASSERT_GE(out.size(), 2);
  EXPECT_EQ(out.mid(1), expected);
  // The deferred command waits for the writer.
  EXPECT_EQ(ReadTestFile(t + "/dst/later.txt"), QByteArray("deferred delete"));
  // The deferred DEL of later.txt is carried out by the time this returns, so the tree must not be
  // read for the final comparison any earlier.
  writer.Finish();

  const QString bigText = QString::fromUtf8(big);
  // Folders are listed with a closing slash and files as name=content, so one comparison covers
  // names and bytes. src/a.txt is missing because of the MOVE, and the "empty" folder because of
  // RDET.
  EXPECT_EQ(TreeOf(t), (QStringList{"dst/", "dst/new/", "dst/new/a.txt=alpha", "dst/b.txt=bravo",
                                    "dst/big.bin=" + bigText, "dst/fresh.bin=" + bigText, "dst/moved.txt=alpha",
                                    "src/", "src/b.txt=bravo"}));
}

// A target changes only when its transfer is completed. Killing the copier earlier must leave an
// existing target with its old bytes and a new target absent, never a part of the new content.
TEST(CopierEndToEnd, AKilledCopierLeavesEveryTargetOldOrNewAndWhole) {
  QTemporaryDir dir;
  const QString t = dir.path() + QStringLiteral("/tree");
  // Old and new content differ in length and in pattern, so a truncated or mixed file equals
  // neither of them.
  const QByteArray oldBytes = Pattern(9000, 'a');
  const QByteArray newBytes = Pattern(30000, 'K');
  WriteTestFile(t + "/done.bin", oldBytes);
  WriteTestFile(t + "/halfway.bin", oldBytes);
  WriteTestFile(dir.path() + "/new.source", newBytes);
  // This name looks like a backup of the target but belongs to the user; neither the interrupted
  // transfer nor the later cleaning may overwrite or remove it.
  WriteTestFile(t + "/halfway.bin.bak", "the user's own backup");
  // One target committed, one existing and one new target half sent when
  // the copier is killed.
  const QString script = QStringLiteral(
                             "put\t%1/done.bin\t%2\n"
                             "putkill\t%1/halfway.bin\t%2\t3\n"
                             "putkill\t%1/fresh.bin\t%2\t2\n"
                             "kill\n")
                             .arg(t, dir.path() + "/new.source");
  TWriterRun writer;
  const QStringList out = writer.Run(QStringLiteral(ZPX_TEST_COPIER), 4096, dir.path() + "/script", script);
  EXPECT_TRUE(out.contains(QStringLiteral("put 0 0 0")));
  EXPECT_TRUE(out.contains(QStringLiteral("killed")));
  EXPECT_TRUE(writer.CopierEnded());
  writer.Finish();

  EXPECT_EQ(ReadTestFile(t + "/done.bin"), newBytes);
  EXPECT_EQ(ReadTestFile(t + "/halfway.bin"), oldBytes);
  EXPECT_FALSE(QFile::exists(t + "/fresh.bin"));
  EXPECT_EQ(ReadTestFile(t + "/halfway.bin.bak"), QByteArray("the user's own backup"));

  // The next copier that writes into the folder takes away what the killed
  // one left there: the folder holds just the targets and the user's file.
  TWriterRun next;
  // Writing done.bin again is enough to start the cleaning of the folder, although halfway.bin and
  // fresh.bin are not named in this script.
  next.Run(QStringLiteral(ZPX_TEST_COPIER), 4096, dir.path() + "/script2",
           QStringLiteral("put\t%1/done.bin\t%2\n").arg(t, dir.path() + "/new.source"));
  next.Finish();
  // QDir leaves out names that begin with a dot unless Hidden is given, and the copier's own
  // backups have such names, so without the flag a leftover would go unnoticed.
  EXPECT_EQ(QDir(t).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"done.bin", "halfway.bin", "halfway.bin.bak"}));
  // Cleaning up must not finish the interrupted transfer either: the target keeps the bytes it had
  // before the kill.
  EXPECT_EQ(ReadTestFile(t + "/halfway.bin"), oldBytes);
  EXPECT_EQ(ReadTestFile(t + "/halfway.bin.bak"), QByteArray("the user's own backup"));
}

// A stop ends the serving of commands but does not release the deferred ones; those wait for the
// end of the writer process.
TEST(CopierEndToEnd, DeferredCommandsWaitForTheWriterAlsoAfterAStop) {
  QTemporaryDir dir;
  WriteTestFile(dir.path() + "/in-use", "x");
  TWriterRun writer;
  const QStringList out = writer.Run(QStringLiteral(ZPX_TEST_COPIER), 60, dir.path() + "/script",
                                     QStringLiteral("cmd\t7\t1\t%1/in-use\nstop\n").arg(dir.path()));
  EXPECT_EQ(out.mid(1), (QStringList{"cmd 7 0 0 0", "stopped", "done"}));
  // The copier has left its loop but the writer still runs.
  EXPECT_TRUE(QFile::exists(dir.path() + "/in-use"));
  writer.Finish();
  EXPECT_FALSE(QFile::exists(dir.path() + "/in-use"));
}

// With an extra process being watched, the end of the writer alone is not enough: the copier
// stays, and its deferred commands wait until the watched process has ended as well.
TEST(CopierEndToEnd, TheCopierOutlivesAWatchedProcess) {
  QTemporaryDir dir;
  WriteTestFile(dir.path() + "/in-use", "x");
  int64_t sleeper = 0;
  TProcessEndWatch sleeperEnd;
  QString error;
  // The sleep lasts far longer than the test, so it is the kill below that ends this process and
  // not the passing of time.
  ASSERT_TRUE(StartToolProgram("/bin/sleep", {"1000"}, false, &sleeper, nullptr, &error));
  sleeperEnd.Watch(sleeper);
  TWriterRun writer;
  // Chained arg calls fill the lowest marker first: the folder goes to %1 and the process id to
  // %2, although %2 stands earlier in the text.
  const QStringList out =
      writer.Run(QStringLiteral(ZPX_TEST_COPIER), 60, dir.path() + "/script",
                 QStringLiteral("watch\t%2\ncmd\t7\t1\t%1/in-use\n").arg(dir.path()).arg(sleeper));
  EXPECT_EQ(out.mid(1), (QStringList{"watch 0", "cmd 7 0 0 0", "done"}));
  // The writer has gone; the watched process still runs, and so does the
  // copier with its deferred command.
  writer.EndWriter();
  EXPECT_FALSE(writer.CopierEnded());
  EXPECT_TRUE(QFile::exists(dir.path() + "/in-use"));
  ::kill(static_cast<pid_t>(sleeper), SIGKILL);
  // The kill has to come before this call, since the copier does not end while the sleeper runs.
  writer.Finish();
  EXPECT_FALSE(QFile::exists(dir.path() + "/in-use"));
}

TEST(CopierEndToEnd, TheElevatedBuildAnswersTheSameCommands) {
  QTemporaryDir dir;
  WriteTestFile(dir.path() + "/a.txt", "x");
  TWriterRun writer;
  const QStringList out =
      writer.Run(QStringLiteral(ZPX_TEST_ELEVATED_COPIER), 60, dir.path() + "/script",
                 QStringLiteral("cmd\t5\t0\t%1/a.txt\t%1/b.txt\ncmd\t13\t0\n").arg(dir.path()));
  EXPECT_EQ(out.mid(1), (QStringList{"cmd 5 0 0 4294967295", "cmd 13 0 0 4294967295", "done"}));
  writer.Finish();
  EXPECT_EQ(ReadTestFile(dir.path() + "/b.txt"), QByteArray("x"));
}

}  // namespace

namespace {

TEST(CopierEndToEnd, WithoutADisplayAShownCopierWritesItsStatusToStandardError) {
  QTemporaryDir dir;
  WriteTestFile(dir.path() + "/a.txt", "x");
  TWriterRun writer;
  writer.ExtraArguments = {QStringLiteral("show")};
  writer.ErrorFile = dir.path() + "/stderr.txt";
  // A fresh QProcessEnvironment is empty, so the test starts from the system's variables and
  // changes just the display settings.
  writer.Environment = QProcessEnvironment::systemEnvironment();
  // A display that does not answer counts as none.
  writer.Environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":5999"));
  // A Wayland session on the test machine would otherwise still offer a display, and the status
  // would not have to go to standard error.
  writer.Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  const QStringList out = writer.Run(QStringLiteral(ZPX_TEST_COPIER), 60, dir.path() + "/script",
                                     QStringLiteral("cmd\t5\t0\t%1/a.txt\t%1/b.txt\n").arg(dir.path()));
  EXPECT_EQ(out.mid(1), (QStringList{"cmd 5 0 0 4294967295", "done"}));
  writer.Finish();
  const QString written = QString::fromUtf8(ReadTestFile(dir.path() + "/stderr.txt"));
  EXPECT_TRUE(written.contains(QStringLiteral("ZPXNormalFileCopier_32: ")));
  // The leading line break in the searched text requires the memory entry to start a line of its
  // own.
  EXPECT_TRUE(written.contains(QStringLiteral("\nMemory: zpx_copier_test_")));
  EXPECT_TRUE(written.contains(QStringLiteral("Program started...")));
}

}  // namespace

namespace {

// Waits up to two minutes for `text` in the file.
bool FileComesToHold(const QString& path, const QString& text) {
  QDeadlineTimer deadline(120000);
  // Another process is still writing the file, so it is read again from the start on each pass.
  // The text is looked for before the deadline is checked, so text that is already there is found
  // in any case.
  while (!QString::fromUtf8(ReadTestFile(path)).contains(text)) {
    if (deadline.hasExpired()) return false;
    sched_yield();
  }
  return true;
}

// "processid" naming no process: nothing to watch, so the copier is not
// ended by that writer's end; it serves commands until its stop byte, and
// a restart from a temporary copy still passes the id on.
TEST(CopierEndToEnd, AWriterIdThatNamesNoProcessIsNotWaitedForAndIsPassedOn) {
  QTemporaryDir dir;
  const int64_t nobody = IdOfNoProcess();
  ASSERT_GT(nobody, 0);
  ASSERT_EQ(::mkdir((dir.path() + "/spawn").toLocal8Bit().constData(), 0700), 0);
  // The process id in the name keeps test programs that run at the same time from sharing a block.
  // The block has to exist before command 12 names it to the new copy.
  const QString next = QStringLiteral("zpx_copier_nobody_%1").arg(::getpid());
  TNamedSharedBlock block;
  ASSERT_EQ(block.Create(next, 4096), TNamedBlockStatus::Ok);

  TWriterRun writer;
  writer.ExtraArguments = {QStringLiteral("show"), QStringLiteral("writerpid"), QString::number(nobody)};
  const QString errors = dir.path() + "/stderr.txt";
  writer.ErrorFile = errors;
  writer.Environment = QProcessEnvironment::systemEnvironment();
  // Both display variables are removed so that the shown status goes to standard error, where this
  // test reads it.
  writer.Environment.remove(QStringLiteral("DISPLAY"));
  writer.Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  const QStringList out = writer.Run(
      QStringLiteral(ZPX_TEST_COPIER), 4096, dir.path() + "/script",
      QStringLiteral("cmd\t3\t0\t%1/made\ncmd\t12\t0\t%1/spawn\t%2\t4096\n").arg(dir.path(), next));
  // Four lines are the uncompared first line, one answer for each of the two commands, and "done".
  ASSERT_EQ(out.size(), 4) << out.join(u'\n').toStdString();
  EXPECT_EQ(out[1], QStringLiteral("cmd 3 0 0 4294967295"));
  EXPECT_TRUE(QDir(dir.path() + "/made").exists());
  ASSERT_TRUE(out[2].startsWith(QStringLiteral("cmd 12 0 0 "))) << out[2].toStdString();
  // The prefix "cmd 12 0 0 " is 11 characters long, so the rest is the id of the started copy.
  // Text that is not a number would give 0 and fail the next check.
  const int64_t spawned = out[2].mid(11).toLongLong();
  ASSERT_GT(spawned, 0);
  TProcessEndWatch spawnedEnd;
  spawnedEnd.Watch(spawned);

  // The copy was started with the id and, having no writer either, waits
  // for its own block's stop byte.
  EXPECT_TRUE(FileComesToHold(errors, QStringLiteral(" processid %1 ").arg(nobody)));
  EXPECT_TRUE(FileComesToHold(
      errors, QStringLiteral("waiting for commands in the shared memory block \"%1\" until the block says stop "
                             "(process %2, named with \"processid\", could not be watched)")
                  .arg(next)
                  .arg(nobody)));
  EXPECT_FALSE(QString::fromUtf8(ReadTestFile(errors)).contains(QStringLiteral("Process: ")));
  // This is checked after the waiting message has appeared, so the copy is known to have reached
  // its loop and to stay there without a writer.
  EXPECT_FALSE(spawnedEnd.Ended());
  // The test owns this block and plays the writer's part: setting the stop byte is what lets the
  // copy leave its loop.
  TCopierBlock(block.View(), block.Size()).SetByte(kCopierStop, 1);
  QDeadlineTimer deadline(120000);
  while (!spawnedEnd.Ended() && !deadline.hasExpired()) sched_yield();
  // The loop above also ends when its two minutes are over; this check tells the two outcomes
  // apart.
  EXPECT_TRUE(spawnedEnd.Ended());
  writer.Finish();
}

}  // namespace
