/*
 * Checks the writer that hands file work to a separate copier process through a shared memory
 * block. The usual order is to set the sizes and paths, create the block with NewMapping, start a
 * copier and only then send commands. Commands and file data cross the block in chunks, and the
 * copier's answer comes back in LastResult and LastSystemError. A copier that dies, never attaches
 * or is cancelled clears CopierStarted, after which the owner may make a new block and start
 * again. Later tests cover the move to a temporary copy, work deferred until the writer ends, and
 * the refusal of shared folders and folder links.
 */
#include "tools/uninstaller/shared_mem_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "copier_session.h"
#include "platform/native_file_names.h"
#include "tools/common/checksums.h"
#include "tools/common/named_block.h"
#include "tools/common/tool_files.h"

namespace uninstaller {
namespace {

using SharedMemWriter = CopierSession;

TEST(SharedMemWriterNames, MappingNamesAreMadeFromTheProgramPath) {
  EXPECT_EQ(CopierMappingBase(QStringLiteral("/opt/zpx.d/ZpxDelete")), QStringLiteral("_opt_zpx_d_ZpxDelete"));
  EXPECT_EQ(CopierMappingBase(QStringLiteral("C:\\Zpx\\ZpxDelete.exe")), QStringLiteral("C__Zpx_ZpxDelete_exe"));
  // The first number is written as a signed one: 0xFFFFFFFF gives -1, and 7 follows with no
  // separator, hence b-17.
  EXPECT_EQ(CopierMappingName(QStringLiteral("b"), 0xFFFFFFFF, 7), QStringLiteral("b-17"));
  // A very long path keeps its end, so the block's name stays usable.
  EXPECT_EQ(CopierMappingBase(QString(400, u'x') + QStringLiteral("/end")).size(), 180);
}

TEST(SharedMemWriterNames, TwoWritersAtOnceGetDifferentBlocks) {
  TSharedMemWriter a;
  TSharedMemWriter b;
  ASSERT_TRUE(a.NewMapping());
  ASSERT_TRUE(b.NewMapping());
  EXPECT_NE(a.MappingName, b.MappingName);
  // The block's own header takes 50 bytes, and the rest of the mapping is room for one chunk.
  EXPECT_EQ(a.ChunkCapacity, 65536u - 50u);
  // A given name that is in use is refused, never joined.
  TNamedSharedBlock other;
  QString name = a.MappingName;
  uint32_t size = 10;
  EXPECT_FALSE(CreateCopierMapping(&name, &size, &other));
  // The size is passed by pointer and comes back as 60 although the call fails. With the 50-byte
  // header, such a block still holds 10 bytes of data.
  EXPECT_EQ(size, 60u);
}

TEST(SharedMemWriterNames, ErrorTextNamesTheResultAndTheSystemError) {
  TSharedMemWriter writer;
  EXPECT_EQ(writer.ErrorText(), QString());
  writer.LastResult = 7;
  // LastSystemError is still zero here, so the text has no second line.
  EXPECT_EQ(writer.ErrorText(), QStringLiteral("Ошибка обращения к программе копирования (7)"));
  writer.LastResult = 5;
  writer.LastSystemError = ENOENT;
  EXPECT_EQ(writer.ErrorText(),
            QStringLiteral("Ошибка обращения к программе копирования (5)\n") + SystemErrorText(ENOENT));
}

TEST(SharedMemWriterNames, SendsWithoutACopierFailWithTheirOwnResults) {
  TSharedMemWriter writer;
  EXPECT_FALSE(writer.MakeDir(QStringLiteral("/tmp/x")));
  EXPECT_EQ(writer.LastResult, 12u);
  ASSERT_TRUE(writer.NewMapping());
  uint32_t counter = 0;
  // A block alone is not enough: without a started copier the result is still 12.
  EXPECT_FALSE(writer.WriteTargetData(0, "abc", 3, true, &counter));
  EXPECT_EQ(writer.LastResult, 12u);
  // No data: result 10 and the block is not touched.
  writer.CopierStarted = true;
  EXPECT_FALSE(writer.WriteTargetData(0, nullptr, 3, true, &counter));
  EXPECT_EQ(writer.LastResult, 10u);
  EXPECT_EQ(writer.Block().LoadState(), 0);
  // Nothing to send: success without an exchange.
  EXPECT_TRUE(writer.WriteTargetData(0, "abc", 0, true, &counter));
  EXPECT_EQ(writer.Block().LoadState(), 0);
  EXPECT_EQ(counter, 0u);
}

TEST_F(SharedMemWriter, CommandsAndFileDataReachTheRealCopier) {
  WriteTestFile(Path("src/a.txt"), "alpha");
  WriteTestFile(Path("dst/old.txt"), "old");
  WriteTestFile(Path("dst/later.txt"), "stays until the writer ends");
  QDir().mkpath(Path("empty/x/y"));
  TSharedMemWriter writer;
  SetUpWriter(writer);
  // A small block: every command and the data go out in many chunks.
  writer.MappingSize = 60;
  ASSERT_TRUE(writer.NewMapping());
  EXPECT_EQ(writer.ChunkCapacity, 10u);
  QString error;
  ASSERT_TRUE(writer.StartInstalledCopier(false, &error)) << error.toStdString();
  Track(writer);

  // MD and RDET are sent without a trailing delimiter.
  EXPECT_TRUE(writer.MakeDir(Path("dst/new/")));
  EXPECT_TRUE(writer.CopyFile(Path("src/a.txt"), Path("dst/new/a copy with a long name.txt"), false));
  EXPECT_TRUE(writer.DeleteFile(Path("dst/old.txt"), false));
  EXPECT_TRUE(writer.RemoveDirTree(Path("empty/"), false));
  // The last argument true defers the deletion until the writer's process has ended, while false
  // has it done at once.
  EXPECT_TRUE(writer.DeleteFile(Path("dst/later.txt"), true));
  Track(writer);

  const QByteArray data = Pattern(1000, 'A');
  uint32_t index = 0xFFFFFFFF;
  const TTwoDWordsSize size = TTwoDWordsSize::From(static_cast<uint64_t>(data.size()));
  ASSERT_TRUE(writer.OpenTarget(&index, Path("dst/written.bin"), &size));
  uint32_t counter = 0;
  // The flag is true only with the last piece of the data. The counter runs on across calls, so
  // the caller sets it to zero once: 600 bytes add 60 chunks and 400 add 40.
  EXPECT_TRUE(writer.WriteTargetData(index, data.constData(), 600, false, &counter));
  EXPECT_TRUE(writer.WriteTargetData(index, data.constData() + 600, 400, true, &counter));
  EXPECT_EQ(counter, 100u);  // one chunk of 10 bytes each
  // FILETIME counts units of 100 nanoseconds, so this value is a whole number of seconds and
  // survives a file system that keeps no fractions.
  const FILETIME written = FileTimeFromTicks(132000000000000000ull);
  // The check record covers all 1000 bytes of the target, not the last piece written.
  EXPECT_TRUE(writer.CloseTarget(index, &written, &written, ChecksumPair::Of(data.constData(), 1000)));

  EXPECT_EQ(ReadTestFile(Path("dst/new/a copy with a long name.txt")), QByteArray("alpha"));
  EXPECT_FALSE(QFile::exists(Path("dst/old.txt")));
  EXPECT_FALSE(QFileInfo::exists(Path("empty")));
  EXPECT_EQ(ReadTestFile(Path("dst/written.bin")), data);
  // Both times given: the copier set the last-write time.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("dst/written.bin")).constData(), &st), 0);
  EXPECT_EQ(FileTimeTicks(FileTimeFromTimespec(st.st_mtim)), 132000000000000000ull);
  // The deferred deletion waits for this process.
  EXPECT_TRUE(QFile::exists(Path("dst/later.txt")));
}

TEST_F(SharedMemWriter, RefusedCommandsReportTheCopiersAnswer) {
  QDir().mkpath(Path("there"));
  TSharedMemWriter writer;
  SetUpWriter(writer);
  ASSERT_TRUE(writer.NewMapping());
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  Track(writer);
  EXPECT_FALSE(writer.MakeDir(Path("there")));
  // Result 5 means the copier tried and the system refused. The system's own error number then
  // comes back with it.
  EXPECT_EQ(writer.LastResult, 5u);
  EXPECT_EQ(writer.LastSystemError, static_cast<uint32_t>(EEXIST));
  EXPECT_TRUE(writer.ErrorText().endsWith(SystemErrorText(EEXIST)));

  // A target in a missing folder: the caller's index is all ones.
  uint32_t index = 0;
  EXPECT_FALSE(writer.OpenTarget(&index, Path("missing/x.bin"), nullptr));
  EXPECT_EQ(index, 0xFFFFFFFFu);
  EXPECT_EQ(writer.LastResult, 5u);

  // A close whose check record does not match the data: result 7, and the
  // target keeps its old contents.
  WriteTestFile(Path("there/t.bin"), "old contents");
  ASSERT_TRUE(writer.OpenTarget(&index, Path("there/t.bin"), nullptr));
  uint32_t counter = 0;
  EXPECT_TRUE(writer.WriteTargetData(index, "new", 3, true, &counter));
  // The record is made from other text than the bytes sent. The data must not reach the target
  // before this check, as a failed close could not bring the old contents back.
  EXPECT_FALSE(writer.CloseTarget(index, nullptr, nullptr, ChecksumPair::Of("other", 5)));
  EXPECT_EQ(writer.LastResult, 7u);
  EXPECT_EQ(ReadTestFile(Path("there/t.bin")), QByteArray("old contents"));
}

TEST_F(SharedMemWriter, ACopierThatDiesIsNoticedAndTheNextStartServesAgain) {
  TSharedMemWriter writer;
  SetUpWriter(writer);
  ASSERT_TRUE(writer.NewMapping());
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  // A null command is refused even while the copier runs.
  ASSERT_TRUE(writer.SendCommand(nullptr, 0) == false);
  TSharedMemCommand check;
  check.Code = ccCheck;
  // An answered check proves that the copier has attached and serves the block, so the kill below
  // hits a working copier and not one still starting.
  ASSERT_TRUE(writer.SendCommand(&check, 0));
  const int64_t first = writer.CopierPid();
  ASSERT_GT(first, 0);
  KillAndWait(first);

  // The first command after the death is the one that notices it. It fails without an error text,
  // and the block stays mapped, so callers must look at CopierStarted to tell this case from a
  // refusal.
  EXPECT_FALSE(writer.MakeDir(Path("a")));
  EXPECT_FALSE(writer.CopierStarted);
  EXPECT_EQ(writer.ErrorText(), QString());
  EXPECT_TRUE(writer.Mapped());

  // The owner starts a new copier on a new block under the same name.
  const QString name = writer.MappingName;
  ASSERT_TRUE(writer.NewMapping());
  EXPECT_EQ(writer.MappingName, name);
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  Track(writer);
  EXPECT_TRUE(writer.MakeDir(Path("a")));
  Track(writer);
  EXPECT_NE(writer.CopierPid(), first);
  EXPECT_TRUE(QFileInfo(Path("a")).isDir());
}

// A program that starts but never attaches to the block.
QString WriteSilentProgram(const QString& path) {
  // With exec the shell is replaced by sleep under the same process id, so killing that id leaves
  // no child behind.
  WriteTestFile(path, "#!/bin/sh\nexec sleep 1000\n");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

TEST_F(SharedMemWriter, ACopierThatNeverAttachesIsGivenUpAfterItsTime) {
  TSharedMemWriter writer;
  writer.NormalCopierPath = WriteSilentProgram(Path("silent"));
  writer.AttachTimeoutMs = 1;
  ASSERT_TRUE(writer.NewMapping());
  // Starting succeeds as soon as the process exists. Whether it ever attaches shows only at the
  // first command, which waits for it.
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  const int64_t pid = writer.CopierPid();
  // The id is read and tracked before the command, because the writer gives the copier up during
  // it.
  Track(pid);
  EXPECT_FALSE(writer.MakeDir(Path("a")));
  EXPECT_FALSE(writer.CopierStarted);
  EXPECT_FALSE(QFileInfo::exists(Path("a")));
}

TEST_F(SharedMemWriter, ACopierThatEndsBeforeAttachingIsNoticedByItsProcess) {
  TSharedMemWriter writer;
  writer.NormalCopierPath = WriteSilentProgram(Path("silent"));
  writer.AttachTimeoutMs = 0;  // no limit: only its end can stop the wait
  ASSERT_TRUE(writer.NewMapping());
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  // The process is already gone before the command is sent, so the wait must notice its end and
  // not only look at the block.
  KillAndWait(writer.CopierPid());
  EXPECT_FALSE(writer.MakeDir(Path("a")));
  EXPECT_FALSE(writer.CopierStarted);
}

TEST_F(SharedMemWriter, ACancelStopsTheWaitForACopier) {
  TSharedMemWriter writer;
  writer.NormalCopierPath = WriteSilentProgram(Path("silent"));
  writer.AttachTimeoutMs = 0;
  std::atomic<int> asked{0};
  // The first 50 calls answer no and the 51st answers yes, so the test passes only if the wait
  // keeps asking.
  writer.CancelSource = [&asked] { return ++asked > 50; };
  ASSERT_TRUE(writer.NewMapping());
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  Track(writer);
  EXPECT_FALSE(writer.MakeDir(Path("a")));
  EXPECT_FALSE(writer.CopierStarted);
  // A cancel is the user's choice and not an error, so there is no text to show.
  EXPECT_EQ(writer.ErrorText(), QString());
  EXPECT_GT(asked.load(), 50);
}

TEST_F(SharedMemWriter, StartsFailWithATextAndStartNothing) {
  TSharedMemWriter writer;
  QString error;
  EXPECT_FALSE(writer.StartCopier(false, QString(), false, &error));
  EXPECT_EQ(error, QStringLiteral("????"));
  EXPECT_FALSE(writer.StartCopierFromTemp(false, &error));
  EXPECT_EQ(error, QStringLiteral("Внутренняя ошибка (18)"));
  // The flag is set even though the start failed, so it tells which kind of copier was asked for,
  // not that one runs.
  EXPECT_TRUE(writer.RunningFromTemp);
  // A program that does not exist never serves a command.
  writer.NormalCopierPath = Path("no such copier");
  ASSERT_TRUE(writer.NewMapping());
  const bool started = writer.StartInstalledCopier(false, &error);
  // Two outcomes are allowed, since a missing program may be reported at the start or only by a
  // process that ends at once. The command is sent only in the second case.
  EXPECT_TRUE(!started || !writer.MakeDir(Path("a")));
  EXPECT_FALSE(writer.CopierStarted);
}

TEST_F(SharedMemWriter, TheWorkMovesToATemporaryCopy) {
  TSharedMemWriter writer;
  SetUpWriter(writer);
  ASSERT_TRUE(writer.NewMapping());
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  EXPECT_TRUE(writer.MakeDir(Path("one")));
  Track(writer);
  const int64_t installed = writer.CopierPid();
  // Both values are kept before the move, since it replaces the block and the process of the same
  // writer object.
  const QString firstBlock = writer.MappingName;

  ASSERT_TRUE(writer.MoveToTempCopier());
  Track(writer);
  EXPECT_TRUE(writer.RunningFromTemp);
  EXPECT_TRUE(writer.CopierStarted);
  EXPECT_NE(writer.MappingName, firstBlock);
  EXPECT_NE(writer.CopierPid(), installed);
  // The file name is appended directly, so TempFolder has to end with a slash.
  EXPECT_TRUE(QFile::exists(writer.TempFolder + QFileInfo(writer.NormalCopierPath).fileName()));
  EXPECT_TRUE(writer.MakeDir(Path("two")));
  EXPECT_TRUE(QFileInfo(Path("two")).isDir());
}

TEST_F(SharedMemWriter, AWriterThatEndsLeavesItsDeferredWorkToTheTemporaryCopy) {
  WriteTestFile(Path("work/a.txt"), "a");
  WriteTestFile(Path("work/b.txt"), "b");
  QProcess writer;
  // The writer has to be a process of its own: deferred work starts when the writer's process
  // ends, and the test cannot end itself to see that.
  writer.setProgram(QStringLiteral(ZPX_TEST_UNINSTALLER_WRITER));
  writer.setArguments({QStringLiteral(ZPX_TEST_COPIER), Path("copies/"), Path("work/a.txt"), Path("work/b.txt"),
                       Path("work/")});
  writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  writer.start();
  ASSERT_TRUE(writer.waitForStarted(60000));
  QString line;
  while (!line.startsWith(QStringLiteral("copier ")) && !line.startsWith(QStringLiteral("error"))) {
    // Other lines are skipped. The loop also stops when the writer ends or stays silent too long,
    // and the assertion below then fails.
    if (!writer.canReadLine() && !writer.waitForReadyRead(120000)) break;
    line = QString::fromUtf8(writer.readLine()).trimmed();
  }
  ASSERT_TRUE(line.startsWith(QStringLiteral("copier "))) << line.toStdString();
  TProcessWatch copier;
  // The word and its space take 7 characters, so the rest of the line is the process id. The watch
  // begins while the writer still lives, before the copier can finish and its id go to another
  // process.
  ASSERT_TRUE(copier.Watch(line.mid(7).toLongLong()));
  Track(line.mid(7).toLongLong());
  const QString copy = Path("copies/") + QFileInfo(QStringLiteral(ZPX_TEST_COPIER)).fileName();
  EXPECT_TRUE(QFile::exists(copy));
  EXPECT_TRUE(QFile::exists(Path("work/a.txt")));

  // Closing its input lets the writer end, and that releases the deferred work.
  writer.closeWriteChannel();
  ASSERT_TRUE(writer.waitForFinished(120000));
  while (!copier.Ended()) {
    struct timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
  // The deletions and the removal of the emptied folder ran after the
  // writer, and the temporary copy deleted itself.
  EXPECT_FALSE(QFileInfo::exists(Path("work")));
  EXPECT_FALSE(QFile::exists(copy));
}

// The folder of the temporary copy: one another user made first, or one
// others may write, is never used; the copy then runs from a new private
// folder of the system's temporary folder, or not at all. The system's
// folder is found under its own bytes when its name is not UTF-8.
TEST_F(SharedMemWriter, ATemporaryCopyRunsOnlyFromAFolderNoOneElseCanWrite) {
  // The test's temporary folder cannot remove a name that is not UTF-8: it
  // goes here, whatever the test's end.
  struct TRemovedTree {
    QString Root;
    // A failed ASSERT returns from the test at once, and a destructor still runs then.
    ~TRemovedTree() { Remove(Root); }
    static void Remove(const QString& folder) {
      // Contents go before their folder because rmdir takes only empty ones. A link to a folder is
      // unlinked and never entered, or files outside the tree would be deleted. Names pass through
      // their native bytes, since a lone 0xff byte has no UTF-8 reading.
      for (const QString& name : FolderEntryNames(folder, TListedEntries::All)) {
        const QString path = folder + u'/' + name;
        if (TNativeFileInfo(path).isDir() && !TNativeFileInfo(path).isSymLink())
          Remove(path);
        else
          ::unlink(NativeFileName(path).constData());
      }
      ::rmdir(NativeFileName(folder).constData());
    }
  } removed{FileNameFromNative(NativeFileName(Path(QString())) + "tmp\xff")};
  const QByteArray savedTmp = qgetenv("TMPDIR");
  // An empty variable and an unset one both read as empty, so this flag is needed to restore the
  // right one.
  const bool tmpWasSet = qEnvironmentVariableIsSet("TMPDIR");
  const bool administrator = ::geteuid() == 0;
  for (const QByteArray tmpName : {QByteArray("tmp"), QByteArray("tmp\xff")}) {
    SCOPED_TRACE(tmpName.toStdString());
    const QString tmp = FileNameFromNative(NativeFileName(Path(QString())) + tmpName);
    const QByteArray nativeTmp = NativeFileName(tmp);
    // The umask limits the mode given to mkdir, so chmod sets the exact bits afterwards. The
    // sticky bit keeps users from renaming or deleting each other's entries.
    ASSERT_EQ(::mkdir(nativeTmp.constData(), 0700), 0);
    ASSERT_EQ(::chmod(nativeTmp.constData(), 01777), 0);  // as the system's /tmp
    qputenv("TMPDIR", nativeTmp);
    struct TCase {
      const char* name;
      mode_t mode;
      bool otherOwner;
    };
    const TCase cases[] = {
        {"open-0777", 0777, false},
        {"group-0770", 0770, false},
        {"other-owner", 0700, true},  // made first by another user
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.otherOwner && !administrator) continue;  // needs a second uid
      const QString planted = Path(QString::fromUtf8(c.name)) + u'/';
      ASSERT_TRUE(QDir().mkpath(planted));
      ASSERT_EQ(::chmod(planted.toLocal8Bit().constData(), c.mode), 0);
      if (c.otherOwner) {
        ASSERT_EQ(::chown(planted.toLocal8Bit().constData(), 65534, 65534), 0);
      }
      TSharedMemWriter writer;
      SetUpWriter(writer);
      writer.TempFolder = planted;
      ASSERT_TRUE(writer.NewMapping());
      ASSERT_TRUE(writer.StartCopierFromTemp(false));
      // The name is different in every round because MakeDir fails on a folder that exists. For
      // the first case under tmp it is made-746d70-open-0777.
      ASSERT_TRUE(writer.MakeDir(Path(QStringLiteral("made-") + QString::fromLatin1(tmpName.toHex()) + u'-' +
                                      QString::fromUtf8(c.name))));
      Track(writer);
      EXPECT_FALSE(writer.UnsafeCopy);
      // The refused folder must stay empty: not even an unused copy may be left in it.
      EXPECT_TRUE(QDir(planted).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
      // The copier runs from a private folder of its own, made there.
      const QString program = CanonicalPath(QStringLiteral("/proc/%1/exe").arg(writer.CopierPid()));
      EXPECT_TRUE(program.startsWith(tmp + QStringLiteral("/ZPX-copier-"))) << ShownFileName(program);
      struct stat st {};
      // lstat looks at the entry itself, so a link put in place of the folder would not pass for
      // it. The mask 07777 also compares the sticky and set-id bits.
      ASSERT_EQ(::lstat(NativeFileName(AbsoluteFolderOf(program)).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0700u);
      EXPECT_EQ(st.st_uid, ::geteuid());
    }
    // No private folder to be had: no copier starts.
    ASSERT_EQ(::chmod(nativeTmp.constData(), 0777), 0);
    TSharedMemWriter writer;
    SetUpWriter(writer);
    // Both places are now unfit. This folder is open to everyone, and without the sticky bit
    // anyone could replace a private folder made in the temporary one.
    writer.TempFolder = Path("open-0777/");
    ASSERT_TRUE(writer.NewMapping());
    const QStringList before = FolderEntryNames(tmp, TListedEntries::All);
    QString error;
    EXPECT_FALSE(writer.StartCopierFromTemp(false, &error));
    EXPECT_TRUE(writer.UnsafeCopy);
    EXPECT_FALSE(writer.CopierStarted);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Программа копирования не запущена"))) << error.toStdString();
    // An equal count shows that the failed start left no half-made private folder behind.
    EXPECT_EQ(FolderEntryNames(tmp, TListedEntries::All).size(), before.size());
    EXPECT_TRUE(QDir(Path("open-0777")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  }
  if (tmpWasSet)
    qputenv("TMPDIR", savedTmp);
  else
    qunsetenv("TMPDIR");
}

// The copier deletes, removes, writes and copies nothing through a link
// among the folders of a path; a link itself goes as a link.
TEST_F(SharedMemWriter, TheCopierNeverWorksThroughAFolderLink) {
  WriteTestFile(Path("outside/important.txt"), "the user's own");
  ASSERT_TRUE(QDir().mkpath(Path("outside/empty")));
  ASSERT_TRUE(QDir().mkpath(Path("inst")));
  ASSERT_TRUE(QFile::link(Path("outside"), Path("inst/Dll")));
  if (::geteuid() == 0) {
    // lchown changes the owner of the link and leaves the folder it points to alone.
    ASSERT_EQ(::lchown(Path("inst/Dll").toLocal8Bit().constData(), 65534, 65534), 0);
  }
  WriteTestFile(Path("source.txt"), "new");
  TSharedMemWriter writer;
  SetUpWriter(writer);
  ASSERT_TRUE(writer.NewMapping());
  ASSERT_TRUE(writer.StartInstalledCopier(false));
  Track(writer);
  EXPECT_FALSE(writer.DeleteFile(Path("inst/Dll/important.txt"), false));
  // ELOOP is the system's error for a link met where none may be followed, so the refusal came
  // from the link and not from a missing file.
  EXPECT_EQ(writer.LastSystemError, static_cast<uint32_t>(ELOOP));
  EXPECT_FALSE(writer.CopyFile(Path("source.txt"), Path("inst/Dll/important.txt"), false));
  uint32_t index = 0;
  const TTwoDWordsSize three = TTwoDWordsSize::From(3);
  EXPECT_FALSE(writer.OpenTarget(&index, Path("inst/Dll/important.txt"), &three));
  EXPECT_FALSE(writer.MakeDir(Path("inst/Dll/new")));
  // The result is not checked, because what counts is that the folder behind the link survives.
  writer.RemoveDirTree(Path("inst/Dll/empty"), false);
  EXPECT_EQ(ReadTestFile(Path("outside/important.txt")), QByteArray("the user's own"));
  EXPECT_TRUE(QFileInfo(Path("outside/empty")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("outside/new")));
  // Here the link is the last part of the path and not a folder on the way, so the link itself is
  // deleted and its target is untouched.
  EXPECT_TRUE(writer.DeleteFile(Path("inst/Dll"), false));
  EXPECT_FALSE(QFileInfo(Path("inst/Dll")).isSymLink());
  EXPECT_EQ(ReadTestFile(Path("outside/important.txt")), QByteArray("the user's own"));
}

}  // namespace
}  // namespace uninstaller
