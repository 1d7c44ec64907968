/*
 * Tests how the uninstaller does its file work through a separate copier process, or by itself
 * when no copier is wanted or none can be started. Most requests take a first flag that asks for
 * the copier and, where it applies, a last one that defers the work; deferred work depends on the
 * copier, while other work falls back to direct calls. The copier is started by the first request
 * that needs it, so tests hand the writer to Track only after such a request. The rest covers the
 * elevation prompt, whose refusal is remembered, the file write handler with its announced size
 * and backup, and links that direct work must not follow.
 */
#include "tools/uninstaller/zpx_copy_interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "copier_session.h"
#include "tools/common/tool_processes.h"
#include "tools/uninstaller/file_write_handler.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/zpx_copy_file_ops.h"

namespace uninstaller {
namespace {

class ZpxCopyInterface : public CopierSession {
 protected:
  // Call this before the first request: the writer's settings and the wish for a temporary copy
  // must be in place when that request starts the copier.
  void SetUpInterface(TZpxCopyInterface& copier) {
    SetUpWriter(copier.Writer);
    copier.WantTempCopy = true;
  }
};

// Shared between a test and RecordingPrompt. Reason starts at -1, so a reason that was passed on
// can be told from a prompt that was never shown.
struct TPromptLog {
  int Asked = 0;
  int32_t Reason = -1;
  bool Answer = true;
};

// The context is the pointer the test stored in CallbackData, so the log must live as long as
// prompts can come. The text is written only on a refusal; an agreed prompt leaves it as it was.
bool RecordingPrompt(void* context, int32_t reason, QString* text) {
  auto* log = static_cast<TPromptLog*>(context);
  ++log->Asked;
  log->Reason = reason;
  if (!log->Answer) *text = QStringLiteral("refused by the test");
  return log->Answer;
}

TEST(ZpxCopyInterfacePaths, CopierPathsComeFromTheInstallationFolder) {
  TGlobalParams params;
  params.InstallDir = QStringLiteral("/opt/zpx/");
  // The copier paths are built in the constructor, so InstallDir has to be set before this line.
  TZpxCopyInterface copier(&params);
  EXPECT_EQ(copier.Writer.ElevatedCopierPath, QStringLiteral("/opt/zpx/Bin/Linux64/ZpxCopy"));
  EXPECT_EQ(copier.Writer.NormalCopierPath, QStringLiteral("/opt/zpx/Bin/Linux64/ZpxCpyNE"));
  EXPECT_EQ(copier.Writer.DefaultTimeout, 0u);
  EXPECT_FALSE(copier.Writer.ShowCopierWindow);
}

TEST_F(ZpxCopyInterface, DeletingAMissingFileNeedsNoCopierUnlessDeferred) {
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  // A file that is already gone counts as deleted, and so does an empty path; neither is a reason
  // to start a process, even with the copier asked for.
  EXPECT_TRUE(copier.DeleteFile(true, Path("missing"), false));
  EXPECT_TRUE(copier.DeleteFile(true, QString(), false));
  EXPECT_FALSE(copier.Writer.CopierStarted);

  // Deferred: sent anyway; one entry for two spellings of one file.
  EXPECT_TRUE(copier.DeleteFile(false, Path("Prog/a.exe"), true));
  Track(copier.Writer);
  EXPECT_TRUE(copier.DeleteFile(false, Path("PROG/A.EXE"), true));
  EXPECT_TRUE(copier.Writer.CopierStarted);
  EXPECT_TRUE(copier.Writer.RunningFromTemp);
  ASSERT_TRUE(copier.DeferredDeletes);
  // The list holds the path in upper case as its key, so Prog/a.exe and PROG/A.EXE fall together
  // into one entry.
  EXPECT_EQ(*copier.DeferredDeletes, QStringList{Path("PROG/A.EXE").toUpper()});
}

TEST_F(ZpxCopyInterface, FoldersAreMadeFromTheTopDownThroughTheCopier) {
  QDir().mkpath(Path("A"));
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  // Only A exists, so A/B must be made before A/B/C. The closing slash adds no further level.
  EXPECT_TRUE(copier.EnsureFolder(true, Path("A/B/C/")));
  Track(copier.Writer);
  EXPECT_TRUE(QFileInfo(Path("A/B/C")).isDir());
  // The last part, file.txt, is taken as a file name: A/D and A/D/E are made and nothing more.
  EXPECT_TRUE(copier.EnsureFolderOf(true, Path("A/D/E/file.txt")));
  EXPECT_TRUE(QFileInfo(Path("A/D/E")).isDir());
  // An empty path has no folder to make and is a failure here, unlike the deletion of an empty
  // path.
  EXPECT_FALSE(copier.EnsureFolderOf(true, QString()));
  // Directly, the same.
  EXPECT_TRUE(copier.EnsureFolder(false, Path("X/Y/")));
  EXPECT_TRUE(QFileInfo(Path("X/Y")).isDir());
}

TEST_F(ZpxCopyInterface, FileOperationsThroughTheCopierAndDirectly) {
  WriteTestFile(Path("src.txt"), "source");
  WriteTestFile(Path("gone.txt"), "x");
  WriteTestFile(Path("gone too.txt"), "x");
  QDir().mkpath(Path("tree/a/b"));
  QDir().mkpath(Path("tree2/a"));
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  for (bool throughCopier : {true, false}) {
    SCOPED_TRACE(throughCopier);
    // Each pass has its own target, so the direct copy cannot pass on the file that the copier
    // made.
    const QString target = Path(throughCopier ? "copied-1.txt" : "copied-2.txt");
    EXPECT_TRUE(copier.CopyFile(throughCopier, Path("src.txt"), target, false));
    Track(copier.Writer);
    EXPECT_EQ(ReadTestFile(target), QByteArray("source"));
  }
  EXPECT_TRUE(copier.DeleteFile(true, Path("gone.txt"), false));
  EXPECT_TRUE(copier.DeleteFile(false, Path("gone too.txt"), false));
  // Both trees contain nothing but folders. One path ends in a slash and the other does not, and
  // both must work.
  EXPECT_TRUE(copier.RemoveEmptyTree(true, Path("tree/"), false));
  EXPECT_TRUE(copier.RemoveEmptyTree(false, Path("tree2"), false));
  EXPECT_TRUE(copier.MakeDir(true, Path("made")));
  // Making the same folder twice fails in the copier, and the reason must come back across the
  // process boundary into LastErrorText.
  EXPECT_FALSE(copier.MakeDir(true, Path("made")));
  EXPECT_FALSE(copier.LastErrorText.isEmpty());
  EXPECT_FALSE(QFile::exists(Path("gone.txt")));
  EXPECT_FALSE(QFile::exists(Path("gone too.txt")));
  EXPECT_FALSE(QFileInfo::exists(Path("tree")));
  EXPECT_FALSE(QFileInfo::exists(Path("tree2")));
}

// The records' view of the copier interface: a whole file written through
// the real copier (its folder made first), and a file deleted through it.
TEST_F(ZpxCopyInterface, TheRecordsWriteAndDeleteThroughTheCopierInterface) {
  WriteTestFile(Path("old.dat"), "old");
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  TZpxCopyFileOps ops(copier);
  const QByteArray bytes = Pattern(5000, 'a');
  // The callback may be run more than once, so it has to write the same bytes on every run; it
  // therefore only reads the captured array and changes nothing.
  EXPECT_TRUE(WriteThroughCopier(ops, Path("new/deep/records.dat"), [&](TGeneralWrite& out) {
    return out.Write(bytes.constData(), static_cast<uint32_t>(bytes.size()));
  }));
  Track(copier.Writer);
  EXPECT_EQ(ReadTestFile(Path("new/deep/records.dat")), bytes);
  EXPECT_TRUE(ops.DeleteFile(Path("old.dat"), false, true));
  EXPECT_FALSE(QFile::exists(Path("old.dat")));
  // A writer that delivers less than it announced is refused and leaves no file.
  int calls = 0;
  // The first run of the callback writes 10 bytes, which sets the announced size; a later run
  // writes only 4, so 6 are lacking and the whole write fails.
  EXPECT_FALSE(WriteThroughCopier(ops, Path("short.dat"), [&](TGeneralWrite& out) {
    return out.Write(bytes.constData(), ++calls == 1 ? 10 : 4);
  }));
  EXPECT_FALSE(QFile::exists(Path("short.dat")));
}

TEST_F(ZpxCopyInterface, AHandlerThroughTheCopierKeepsToTheAnnouncedSize) {
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  TFileWriteHandler handler;
  ASSERT_TRUE(copier.EnsureFolderOf(true, Path("out/ten.bin")));
  // The size is announced at the opening and counts down in Remaining: 10, then 6 after the first
  // write, then 0. The eleventh byte no longer fits and is refused.
  ASSERT_TRUE(copier.OpenFileWriter(true, &handler, Path("out/ten.bin"), TTwoDWordsSize::From(10)));
  Track(copier.Writer);
  EXPECT_FALSE(handler.Direct);
  EXPECT_TRUE(handler.Write("0123", 4));
  EXPECT_TRUE(handler.Write("456789", 6));
  EXPECT_FALSE(handler.Write("!", 1));
  EXPECT_EQ(handler.ErrorText, QStringLiteral("Внутренняя ошибка (6)"));
  EXPECT_EQ(handler.Remaining.Value(), 0u);
  // The byte refused counts in the sums: the copier finds them wrong and
  // keeps no half-checked file.
  EXPECT_FALSE(handler.Close());
  EXPECT_EQ(copier.Writer.LastResult, 7u);

  // The handler is opened again after its failed close. The opening must start a new count and new
  // sums, or the correct 4 + 6 bytes would fail as well.
  ASSERT_TRUE(copier.OpenFileWriter(true, &handler, Path("out/ten.bin"), TTwoDWordsSize::From(10)));
  EXPECT_TRUE(handler.Write("0123", 4));
  EXPECT_TRUE(handler.Write("456789", 6));
  EXPECT_TRUE(handler.Close());
  EXPECT_EQ(ReadTestFile(Path("out/ten.bin")), QByteArray("0123456789"));
  // A handler that is not open closes without sending anything.
  EXPECT_TRUE(handler.Close());
  // Closing a handler that was never opened succeeds, but writing to it fails with a number of its
  // own, different from the one for too much data.
  TFileWriteHandler never;
  EXPECT_TRUE(never.Close());
  EXPECT_FALSE(never.Write("x", 1));
  EXPECT_EQ(never.ErrorText, QStringLiteral("Внутренняя ошибка (4)"));
}

TEST_F(ZpxCopyInterface, ADirectHandlerReplacesAFileAndDropsItsBackup) {
  WriteTestFile(Path("data.dat"), "old");
  TZpxCopyInterface copier;
  TFileWriteHandler handler;
  ASSERT_TRUE(copier.OpenFileWriter(false, &handler, Path("data.dat"), TTwoDWordsSize::From(3)));
  EXPECT_TRUE(handler.Direct);
  // While the handler is open the old file waits as data.bak, with the suffix replaced and not
  // appended. Only a successful close removes it.
  EXPECT_TRUE(QFile::exists(Path("data.bak")));
  EXPECT_TRUE(handler.Write("new", 3));
  EXPECT_TRUE(handler.Close());
  EXPECT_EQ(ReadTestFile(Path("data.dat")), QByteArray("new"));
  EXPECT_FALSE(QFile::exists(Path("data.bak")));
  EXPECT_FALSE(copier.Writer.CopierStarted);
  // The handler is closed by now, so this failure is due to the empty name and not to a file still
  // open.
  EXPECT_FALSE(handler.OpenDirect(QString()));
  EXPECT_EQ(handler.ErrorText, QStringLiteral("Внутренняя ошибка (3)"));
}

TEST_F(ZpxCopyInterface, ADirectHandlerWhoseWriteFailedPutsTheOldFileBack) {
  WriteTestFile(Path("data.dat"), "old contents");
  TFileWriteHandler handler;
  // OpenDirect takes no size, so the failure below can only come from the system and not from the
  // count of announced bytes.
  ASSERT_TRUE(handler.OpenDirect(Path("data.dat")));
  // Writes beyond a file-size limit fail (EFBIG) instead of ending the
  // process.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
  // soft one again afterwards.
  struct rlimit limited = before;
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // 10000 bytes against a limit of 4096: at most the first part can reach the disk, which leaves a
  // damaged new file for Close to throw away.
  const QByteArray big = Pattern(10000, 'a');
  // The result is kept and checked later, because the limit holds for the whole process and would
  // also hit a test log written to a file.
  const bool written = handler.Write(big.constData(), static_cast<uint32_t>(big.size()));
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  // Close reports the earlier failed write, removes the partial file and moves the backup back to
  // its name.
  EXPECT_FALSE(handler.Close());
  EXPECT_EQ(ReadTestFile(Path("data.dat")), QByteArray("old contents"));
  EXPECT_FALSE(QFile::exists(Path("data.bak")));
}

TEST_F(ZpxCopyInterface, ACopierThatCannotStartLeavesTheWorkToTheUninstallerItself) {
  WriteTestFile(Path("gone.txt"), "x");
  TZpxCopyInterface copier;
  // SetUpInterface is left out on purpose: with an empty path the start must fail.
  copier.Writer.NormalCopierPath = QString();
  copier.WantTempCopy = true;
  // The copier is asked for and does not start, yet the request succeeds, because work that is due
  // now can be done in this process.
  EXPECT_TRUE(copier.DeleteFile(true, Path("gone.txt"), false));
  EXPECT_FALSE(QFile::exists(Path("gone.txt")));
  EXPECT_TRUE(copier.MakeDir(true, Path("made")));
  EXPECT_TRUE(QFileInfo(Path("made")).isDir());
  // Deferred work needs the copier.
  EXPECT_FALSE(copier.DeleteFile(false, Path("made"), true));
  EXPECT_FALSE(copier.RemoveEmptyTree(false, Path("made"), true));
  EXPECT_FALSE(copier.CopyFile(false, Path("a"), Path("b"), true));
}

// An elevation helper for the tests: it runs the program with the test's
// own rights.
QString WriteElevationHelper(const QString& path) {
  // exec replaces the shell, so the program keeps the process id of the helper that was started,
  // and "$@" passes each argument on unchanged, blanks included.
  WriteTestFile(path, "#!/bin/sh\nexec \"$@\"\n");
  // Without the execute right the script could not be started as a program.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// The helper setting belongs to the process and not to one copier object. The destructor clears it
// even when an ASSERT leaves the test early, so later tests do not inherit a path into a deleted
// folder.
class ElevationHelperScope {
 public:
  explicit ElevationHelperScope(const QString& path) { SetElevationHelper(path); }
  ~ElevationHelperScope() { SetElevationHelper(QString()); }
};

TEST_F(ZpxCopyInterface, AnElevatedCommandStartsTheElevatedCopierAfterAskingOnce) {
  const ElevationHelperScope helper(WriteElevationHelper(Path("helper")));
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  TPromptLog log;
  copier.ElevationCallback = &RecordingPrompt;
  copier.CallbackData = &log;
  EXPECT_TRUE(copier.MakeDir(true, Path("normal")));
  Track(copier.Writer);
  // Kept now because CopierPid gives the elevated copier's id once that has started.
  const int64_t normal = copier.Writer.CopierPid();
  EXPECT_FALSE(copier.Writer.RunningElevated);
  EXPECT_EQ(log.Asked, 0);

  // The wish is noticed at the next request: a normal copier is running, but it does not satisfy
  // WantElevated, so a second one is started after the prompt.
  copier.WantElevated = true;
  copier.StartReason = 3;
  EXPECT_TRUE(copier.MakeDir(true, Path("elevated")));
  Track(copier.Writer);
  EXPECT_EQ(log.Asked, 1);
  // The prompt receives StartReason unchanged.
  EXPECT_EQ(log.Reason, 3);
  EXPECT_TRUE(copier.Writer.RunningElevated);
  EXPECT_TRUE(copier.Writer.RunningFromTemp);
  EXPECT_NE(copier.Writer.CopierPid(), normal);
  // The name is appended directly, so TempFolder has to end with a separator.
  EXPECT_TRUE(QFile::exists(copier.Writer.TempFolder + QStringLiteral("ZpxCopy")));
  // The elevated copier also serves requests for the normal one.
  copier.WantElevated = false;
  // Asked stays at 1: with an elevated copier at work, a request for the normal one neither starts
  // a process nor asks again.
  EXPECT_TRUE(copier.MakeDir(true, Path("again")));
  EXPECT_EQ(log.Asked, 1);
  EXPECT_TRUE(QFileInfo(Path("again")).isDir());
  // The normal copier still runs: it ends only with the uninstaller.
  TProcessWatch first;
  // The first copier is watched by the process id saved above, since the writer no longer names
  // it.
  EXPECT_TRUE(first.Watch(normal));
  EXPECT_FALSE(first.Ended());
}

TEST_F(ZpxCopyInterface, ARefusedElevationIsRememberedAndNonDeferredWorkGoesOnDirectly) {
  const ElevationHelperScope helper(WriteElevationHelper(Path("helper")));
  WriteTestFile(Path("a.txt"), "x");
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  TPromptLog log;
  log.Answer = false;
  copier.ElevationCallback = &RecordingPrompt;
  copier.CallbackData = &log;
  copier.WantElevated = true;

  QString text;
  // PrepareCopier starts the copier without giving it any work, so the refusal can be seen alone,
  // with the callback's text handed through.
  EXPECT_FALSE(copier.PrepareCopier(&text));
  EXPECT_EQ(text, QStringLiteral("refused by the test"));
  EXPECT_TRUE(copier.ElevationRefused);
  EXPECT_EQ(copier.RefusalText, text);
  // Later requests fail at once, with the same text and no question.
  EXPECT_FALSE(copier.DeleteFile(false, Path("a.txt"), true));
  EXPECT_EQ(copier.LastErrorText, QStringLiteral("refused by the test"));
  EXPECT_EQ(log.Asked, 1);
  EXPECT_TRUE(QFile::exists(Path("a.txt")));
  // The same file, not deferred: the refusal is passed over and the uninstaller deletes the file
  // itself, without a new question.
  EXPECT_TRUE(copier.DeleteFile(true, Path("a.txt"), false));
  EXPECT_FALSE(QFile::exists(Path("a.txt")));
  EXPECT_FALSE(copier.Writer.CopierStarted);

  // Cleared by the owner: asked again.
  copier.ClearRefusal();
  log.Answer = true;
  // The second question is answered with yes. Without ClearRefusal the remembered refusal would
  // have failed this call as well.
  EXPECT_TRUE(copier.PrepareCopier());
  Track(copier.Writer);
  EXPECT_EQ(log.Asked, 2);
}

TEST_F(ZpxCopyInterface, AFailedElevatedStartCountsAsARefusal) {
  TZpxCopyInterface copier;
  SetUpInterface(copier);
  // The log answers yes by default, so the user agrees and only the start fails, because this
  // helper does not exist.
  const ElevationHelperScope helper(Path("no such helper"));
  TPromptLog log;
  copier.ElevationCallback = &RecordingPrompt;
  copier.CallbackData = &log;
  copier.WantElevated = true;
  QString text;
  EXPECT_FALSE(copier.PrepareCopier(&text));
  EXPECT_FALSE(text.isEmpty());
  EXPECT_EQ(log.Asked, 1);
  EXPECT_TRUE(copier.ElevationRefused);
  // Not asked again: the start failed.
  EXPECT_FALSE(copier.PrepareCopier());
  EXPECT_EQ(log.Asked, 1);
}

// A folder of the installation swapped for a user's link to the outside:
// the uninstaller's own work (without a copier) never reaches through it.
TEST_F(ZpxCopyInterface, DirectWorkNeverGoesThroughALinkedFolder) {
  WriteTestFile(Path("outside/files.dat"), "the user's own");
  WriteTestFile(Path("inst/own.dat"), "installed");
  // An empty folder could be removed if the link were followed, so its survival at the end shows
  // that RemoveEmptyTree stopped at the link.
  ASSERT_TRUE(QDir().mkpath(Path("outside/empty")));
  ASSERT_TRUE(QFile::link(Path("outside"), Path("inst/Data")));
  ASSERT_TRUE(QFile::link(Path("outside/files.dat"), Path("inst/files.dat")));
  if (::geteuid() == 0) {
    // The administrator's links are followed as the system's own.
    ASSERT_EQ(::lchown(Path("inst/Data").toLocal8Bit().constData(), 65534, 65534), 0);
    ASSERT_EQ(::lchown(Path("inst/files.dat").toLocal8Bit().constData(), 65534, 65534), 0);
  }
  TZpxCopyInterface copier;
  // Here the link is a folder on the way to the target; in the next line it is the target itself.
  // CopyFile refuses both.
  EXPECT_FALSE(copier.CopyFile(false, Path("inst/own.dat"), Path("inst/Data/files.dat"), false));
  EXPECT_FALSE(copier.CopyFile(false, Path("inst/own.dat"), Path("inst/files.dat"), false));
  EXPECT_FALSE(copier.EnsureFolder(false, Path("inst/Data/new/deeper")));
  EXPECT_FALSE(copier.DeleteFile(false, Path("inst/Data/files.dat"), false));
  EXPECT_FALSE(copier.RemoveEmptyTree(false, Path("inst/Data/empty"), false));
  TFileWriteHandler handler;
  // The failed opening must leave the handler closed with an error text, so that the write after
  // it has nowhere to go.
  EXPECT_FALSE(copier.OpenFileWriter(false, &handler, Path("inst/Data/files.dat"), TTwoDWordsSize::From(3)));
  EXPECT_FALSE(handler.ErrorText.isEmpty());
  EXPECT_FALSE(handler.Write("new", 3));
  // The refused copy has left the link alone; the next opening needs it in place to replace it.
  EXPECT_TRUE(QFileInfo(Path("inst/files.dat")).isSymLink());
  // A link in the file's own place is replaced as a link, never written through.
  ASSERT_TRUE(copier.OpenFileWriter(false, &handler, Path("inst/files.dat"), TTwoDWordsSize::From(3)));
  EXPECT_TRUE(handler.Write("new", 3));
  EXPECT_TRUE(handler.Close());
  EXPECT_FALSE(QFileInfo(Path("inst/files.dat")).isSymLink());
  EXPECT_EQ(ReadTestFile(Path("inst/files.dat")), QByteArray("new"));
  EXPECT_FALSE(QFileInfo::exists(Path("inst/files.bak")));
  // The file outside keeps its text after both the refusals and the replacement, and the checks
  // below find no folder or backup made beside it.
  EXPECT_EQ(ReadTestFile(Path("outside/files.dat")), QByteArray("the user's own"));
  EXPECT_TRUE(QFileInfo(Path("outside/empty")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("outside/new")));
  EXPECT_FALSE(QFileInfo::exists(Path("outside/files.bak")));
  EXPECT_FALSE(copier.Writer.CopierStarted);
}

}  // namespace
}  // namespace uninstaller
