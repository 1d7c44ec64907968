// Deleting and making through paths with planted links, private folders of
// other owners and modes, and a checked copy into a private folder.
#include "tools/common/link_safe_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/file_time.h"
#include "platform/process_watch.h"
#include "tools/common/tool_files.h"
#include "tools/common/tool_processes.h"
#include "tests/common/file_bytes.h"

namespace {

// A user that is not this one, for folders of another owner (only the
// administrator can hand a folder over).
constexpr uid_t kOtherUid = 65534;

using test_files::ReadFile;
using test_files::WriteFile;

bool IsLink(const QString& path) {
  struct stat st {};
  return ::lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

class LinkSafeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WriteFile(Path("outside/important.txt"), "the user's own");
    WriteFile(Path("inst/own.txt"), "installed");
    ASSERT_TRUE(QDir().mkpath(Path("outside/empty")));
    // A folder of the installation that is a link to the outside.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("inst/Dll")));
    ASSERT_TRUE(QFile::link(Path("outside/important.txt"), Path("inst/file-link")));
    // The links are another user's (an administrator's link would be
    // followed as the system's own).
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown(Path("inst/Dll").toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
      ASSERT_EQ(::lchown(Path("inst/file-link").toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
    }
  }
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  QTemporaryDir dir_;
};

TEST_F(LinkSafeFiles, NothingIsDeletedOrMadeThroughAFolderLink) {
  EXPECT_FALSE(DeleteFileNoFollow(Path("inst/Dll/important.txt")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ELOOP));
  EXPECT_FALSE(DeleteFileOnly(Path("inst/Dll/important.txt")));  // the tools' own deletion
  EXPECT_FALSE(RemoveFolderNoFollow(Path("inst/Dll/empty")));
  EXPECT_FALSE(RemoveOneFolder(Path("inst/Dll/empty")));
  EXPECT_FALSE(MakeFolderNoFollow(Path("inst/Dll/new")));
  EXPECT_FALSE(MakeOneFolder(Path("inst/Dll/new")));
  EXPECT_FALSE(FoldersWithoutLinks(Path("inst/Dll/important.txt")));
  EXPECT_EQ(ReadFile(Path("outside/important.txt")), "the user's own");
  EXPECT_TRUE(QFileInfo(Path("outside/empty")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("outside/new")));

  // A link as the last part goes as a link; its target stays.
  EXPECT_FALSE(RemoveFolderNoFollow(Path("inst/Dll")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ENOTDIR));
  EXPECT_TRUE(DeleteFileNoFollow(Path("inst/file-link")));
  EXPECT_TRUE(DeleteFileNoFollow(Path("inst/Dll")));
  EXPECT_FALSE(IsLink(Path("inst/Dll")));
  EXPECT_EQ(ReadFile(Path("outside/important.txt")), "the user's own");

  // Plain paths work as before.
  EXPECT_TRUE(FoldersWithoutLinks(Path("inst/own.txt")));
  EXPECT_TRUE(MakeFolderNoFollow(Path("inst/Sub")));
  EXPECT_TRUE(RemoveFolderNoFollow(Path("inst/Sub")));
  EXPECT_TRUE(DeleteFileNoFollow(Path("inst/own.txt")));
  EXPECT_FALSE(DeleteFileNoFollow(Path("inst/own.txt")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ENOENT));
  EXPECT_FALSE(DeleteFileNoFollow(Path("inst/../outside/important.txt")));
  EXPECT_FALSE(DeleteFileNoFollow(QStringLiteral("relative/x")));

  // The administrator's link is the system's (as /home → /var/home): it is
  // walked.
  if (::geteuid() == 0) {
    ASSERT_TRUE(QFile::link(Path("outside"), Path("system-link")));
    EXPECT_TRUE(FoldersWithoutLinks(Path("system-link/important.txt")));
  }
}

TEST_F(LinkSafeFiles, APrivateFolderIsARealFolderOfThisUserThatNoOneElseMayWrite) {
  const bool administrator = ::geteuid() == 0;
  struct TCase {
    const char* name;
    mode_t mode;
    bool otherOwner;
    bool ownerListed;
    bool link;
    bool accepted;
  };
  const TCase cases[] = {
      {"own-0700", 0700, false, false, false, true},
      {"own-0755", 0755, false, false, false, true},
      {"own-0777", 0777, false, false, false, false},
      {"own-0770", 0770, false, false, false, false},
      {"link-to-own", 0700, false, false, true, false},
      {"other-0700", 0700, true, false, false, false},
      {"other-listed", 0700, true, true, false, true},
      {"other-listed-0777", 0777, true, true, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && !administrator) continue;  // cannot be laid out
    const QString folder = Path(c.name);
    const QString real = c.link ? Path("link-target") : folder;
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_EQ(::chmod(real.toLocal8Bit().constData(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(::chown(real.toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
    }
    if (c.link) {
      ASSERT_TRUE(QFile::link(real, folder));
    }
    const int fd = OpenPrivateFolder(folder, false, c.ownerListed ? std::vector<uid_t>{kOtherUid}
                                                                  : std::vector<uid_t>{});
    EXPECT_EQ(fd >= 0, c.accepted);
    if (fd >= 0) ::close(fd);
  }
  // A missing one is made, closed to others.
  const int made = OpenPrivateFolder(Path("made/"), true);
  ASSERT_GE(made, 0);
  ::close(made);
  EXPECT_EQ(QFileInfo(Path("made")).permissions() & 0x0077, 0);
}

TEST_F(LinkSafeFiles, ANewPrivateFolderIsMadeOnlyWhereOthersCannotTakeItOver) {
  ASSERT_TRUE(QDir().mkpath(Path("open")));
  ASSERT_EQ(::chmod(Path("open").toLocal8Bit().constData(), 0777), 0);
  EXPECT_TRUE(MakePrivateTempFolder(Path("open"), QStringLiteral("ZPX-copier-")).isEmpty());
  ASSERT_EQ(::chmod(Path("open").toLocal8Bit().constData(), 01777), 0);  // as the system's /tmp
  const QString folder = MakePrivateTempFolder(Path("open"), QStringLiteral("ZPX-copier-"));
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(folder.startsWith(Path("open/ZPX-copier-")));
  EXPECT_TRUE(folder.endsWith(u'/'));
  struct stat st {};
  ASSERT_EQ(::lstat(folder.toLocal8Bit().constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(LinkSafeFiles, ACopyIntoAPrivateFolderIsNewCheckedAndNeverWrittenThroughALink) {
  WriteFile(Path("program"), QByteArray(200000, 'p'));
  const int folder = OpenPrivateFolder(Path("private"), true);
  ASSERT_GE(folder, 0);
  // A link planted under the copy's name is removed, never written through.
  ASSERT_TRUE(QFile::link(Path("outside/important.txt"), Path("private/ZpxCopy")));
  ASSERT_TRUE(CopyIntoPrivateFolder(folder, Path("program"), QStringLiteral("ZpxCopy")));
  EXPECT_EQ(ReadFile(Path("outside/important.txt")), "the user's own");
  EXPECT_FALSE(IsLink(Path("private/ZpxCopy")));
  EXPECT_EQ(ReadFile(Path("private/ZpxCopy")), QByteArray(200000, 'p'));
  struct stat st {};
  ASSERT_EQ(::lstat(Path("private/ZpxCopy").toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  // A source that is no file, and a name that is a path.
  EXPECT_FALSE(CopyIntoPrivateFolder(folder, Path("outside"), QStringLiteral("x")));
  EXPECT_FALSE(QFileInfo::exists(Path("private/x")));
  EXPECT_FALSE(CopyIntoPrivateFolder(folder, Path("program"), QStringLiteral("../x")));
  EXPECT_FALSE(QFileInfo::exists(Path("x")));
  ::close(folder);
}

}  // namespace

namespace {

// Who may rename what is made in a folder decides whether a copy made
// there is still the one checked when it starts: the folder and every one
// above it must be this user's or the administrator's, and may be open to
// others only with the sticky bit. The owner of a sticky folder renames
// what others made in it.
TEST_F(LinkSafeFiles, ASafeParentIsOneNobodyElseCanRenameThingsIn) {
  const bool administrator = ::geteuid() == 0;
  struct TCase {
    const char* name;   // the folder looked at
    const char* chain;  // made first: "path:mode:other" items, parents first
    bool accepted;
  };
  const TCase cases[] = {
      {"own-sticky", "own-sticky:1777:0", true},
      {"own-0755", "own-0755:755:0", true},
      {"own-0777", "own-0777:777:0", false},
      {"other-sticky", "other-sticky:1777:1", false},
      {"other-0755", "other-0755:755:1", false},
      {"other-0700/own-sticky", "other-0700:755:1 other-0700/own-sticky:1777:0", false},
      // Others may rename the sticky folder away from an open folder above it.
      {"own-0777/own-sticky", "own-0777b:777:0 own-0777b/own-sticky:1777:0", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList chain = QString::fromLatin1(c.chain).split(u' ');
    if (!administrator && QString::fromLatin1(c.chain).contains(QStringLiteral(":1"))) continue;
    QString last;
    for (const QString& item : chain) {
      const QStringList parts = item.split(u':');
      const QString folder = dir_.path() + u'/' + parts[0];
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), parts[1].toUInt(nullptr, 8)), 0);
      if (parts[2] == u'1') {
        ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
      }
      last = folder;
    }
    EXPECT_EQ(IsSafeParentFolder(last), c.accepted);
    EXPECT_EQ(MakePrivateTempFolder(last, QStringLiteral("ZPX-copier-")).isEmpty(), !c.accepted);
  }
  EXPECT_TRUE(IsSafeParentFolder(dir_.path()));
  EXPECT_TRUE(IsSafeParentFolder(QStringLiteral("/")));
  // Another user's link on the way leads where that user chooses.
  if (administrator) {
    EXPECT_FALSE(IsSafeParentFolder(Path("inst/Dll/empty")));
  }
  EXPECT_FALSE(IsSafeParentFolder(Path("outside/../outside")));
  EXPECT_FALSE(IsSafeParentFolder(QStringLiteral("relative")));
}

// The checked copy starts through its descriptor: a program put under its
// name after the check is not what runs.
TEST_F(LinkSafeFiles, ACheckedCopyStartsThroughItsDescriptorWhateverTakesItsName) {
  const QString marker = Path("ran");
  WriteFile(Path("program"), QStringLiteral("#!/bin/sh\necho checked > '%1'\n").arg(marker).toUtf8());
  const int folder = OpenPrivateFolder(Path("private"), true);
  ASSERT_GE(folder, 0);
  int program = -1;
  ASSERT_TRUE(CopyIntoPrivateFolder(folder, Path("program"), QStringLiteral("ZpxCopy"), &program));
  ASSERT_GE(program, 0);
  EXPECT_NE(::fcntl(program, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(::fcntl(program, F_GETFL) & O_ACCMODE, O_RDONLY);
  // The name taken over by another program after the check.
  ASSERT_EQ(::unlinkat(folder, "ZpxCopy", 0), 0);
  WriteFile(Path("private/ZpxCopy"), QStringLiteral("#!/bin/sh\necho swapped > '%1'\n").arg(marker).toUtf8());
  ASSERT_EQ(::chmod(Path("private/ZpxCopy").toLocal8Bit().constData(), 0700), 0);
  int64_t pid = 0;
  TProcessWatch watch;
  QString error;
  ASSERT_TRUE(StartToolProgram(DescriptorProgramPath(program), {}, false, &pid, &watch, &error))
      << error.toStdString();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!watch.Ended() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(watch.Ended());
  EXPECT_EQ(ReadFile(marker), "checked\n");
  ::close(program);
  ::close(folder);
}

// Settings written into a folder of the user's replace the file there and
// never write through a link, nor into another user's folder.
TEST_F(LinkSafeFiles, AReplacedFileIsNeverWrittenThroughALink) {
  const bool administrator = ::geteuid() == 0;
  WriteFile(Path("data/plain.ini"), "old");
  ASSERT_EQ(::chmod(Path("data/plain.ini").toLocal8Bit().constData(), 0640), 0);
  WriteFile(Path("data/readonly.ini"), "kept");
  ASSERT_EQ(::chmod(Path("data/readonly.ini").toLocal8Bit().constData(), 0444), 0);
  WriteFile(Path("data/locked.ini"), "held");
  ASSERT_TRUE(QFile::link(Path("outside/important.txt"), Path("data/link.ini")));
  ASSERT_TRUE(QDir().mkpath(Path("data/folder.ini")));
  WriteFile(Path("others/x.ini"), "theirs");
  if (administrator) {
    ASSERT_EQ(::chown(Path("others").toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
  }
  const int holder = ::open(Path("data/locked.ini").toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  struct TCase {
    const char* name;
    bool replaced;
    int error;
  };
  const TCase cases[] = {
      {"data/plain.ini", true, 0},
      {"data/new.ini", true, 0},
      {"data/made/deeper/new.ini", true, 0},
      {"data/link.ini", false, ELOOP},
      {"data/readonly.ini", false, EACCES},
      {"data/locked.ini", false, EBUSY},
      {"data/folder.ini", false, EISDIR},
      {"inst/Dll/important.txt", false, administrator ? ELOOP : 0},
      {"others/x.ini", false, EPERM},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    if (!administrator && (name.startsWith(QStringLiteral("others")) || name.startsWith(QStringLiteral("inst"))))
      continue;
    const QString path = Path(c.name);
    const QByteArray before = ReadFile(path);
    EXPECT_EQ(ReplaceFileNoFollow(path, "new bytes", true), c.replaced);
    if (!c.replaced) {
      EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(c.error));
      if (before != "<missing>") {
        EXPECT_EQ(ReadFile(path), before);
      }
      continue;
    }
    EXPECT_EQ(ReadFile(path), "new bytes");
  }
  ::close(holder);
  EXPECT_EQ(ReadFile(Path("outside/important.txt")), "the user's own");
  EXPECT_TRUE(IsLink(Path("data/link.ini")));
  EXPECT_EQ(ReadFile(Path("others/x.ini")), "theirs");
  EXPECT_FALSE(QFileInfo::exists(Path("others/new.ini")));
  // The replaced file kept its mode; nothing but the files is left beside them.
  EXPECT_EQ(QFileInfo(Path("data/plain.ini")).permissions(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
  for (const QString& name : QDir(Path("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}

TEST_F(LinkSafeFiles, TheToolsMoveCopyAndTimeNothingThroughAFolderLink) {
  WriteFile(Path("inst/bak/own.bak"), "backup");
  const timespec someTime{1000000000, 0};
  const FILETIME fileTime = FileTimeFromTicks(116444736000000000ull + 1000000000ull * 10000000ull);
  // Each operation with a side in the linked folder fails with ELOOP and
  // leaves the outside alone.
  EXPECT_FALSE(MoveFileNoReplace(Path("inst/own.txt"), Path("inst/Dll/own.txt")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ELOOP));
  EXPECT_FALSE(MoveFileNoReplace(Path("inst/Dll/important.txt"), Path("inst/taken.txt")));
  EXPECT_FALSE(MoveFileNoFollow(Path("inst/own.txt"), Path("inst/Dll/important.txt"), true));
  EXPECT_FALSE(CopyFileTo(Path("inst/own.txt"), Path("inst/Dll/important.txt"), false));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ELOOP));
  EXPECT_FALSE(CopyFileTo(Path("inst/Dll/important.txt"), Path("inst/copied.txt"), false));
  EXPECT_FALSE(CopyFileNoFollow(Path("inst/own.txt"), Path("inst/file-link")));
  EXPECT_FALSE(SetFileTimes(Path("inst/Dll/important.txt"), &fileTime, &fileTime));
  EXPECT_FALSE(SetFileTimeNoFollow(Path("inst/Dll/important.txt"), someTime));
  EXPECT_FALSE(MakeFolderTreeNoFollow(Path("inst/Dll/new/deeper")));
  EXPECT_EQ(OpenFileNoFollow(Path("inst/Dll/important.txt"), O_WRONLY | O_TRUNC, 0), -1);
  EXPECT_EQ(OpenFileNoFollow(Path("inst/file-link"), O_WRONLY | O_TRUNC, 0), -1);
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ELOOP));
  EXPECT_EQ(ReadFile(Path("outside/important.txt")), "the user's own");
  EXPECT_NE(QFileInfo(Path("outside/important.txt")).lastModified().toSecsSinceEpoch(), 1000000000);
  EXPECT_FALSE(QFileInfo::exists(Path("outside/own.txt")));
  EXPECT_FALSE(QFileInfo::exists(Path("outside/new")));
  EXPECT_FALSE(QFileInfo::exists(Path("inst/taken.txt")));
  EXPECT_FALSE(QFileInfo::exists(Path("inst/copied.txt")));
  EXPECT_EQ(ReadFile(Path("inst/own.txt")), "installed");

  // Inside real folders they do their work.
  EXPECT_TRUE(CopyFileTo(Path("inst/own.txt"), Path("inst/bak/own.bak"), false));
  EXPECT_EQ(ReadFile(Path("inst/bak/own.bak")), "installed");
  EXPECT_FALSE(MoveFileNoReplace(Path("inst/own.txt"), Path("inst/bak/own.bak")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(EEXIST));
  EXPECT_TRUE(MoveFileNoReplace(Path("inst/own.txt"), Path("inst/bak/moved.txt")));
  EXPECT_EQ(ReadFile(Path("inst/bak/moved.txt")), "installed");
  EXPECT_TRUE(SetFileTimes(Path("inst/bak/moved.txt"), &fileTime, &fileTime));
  EXPECT_EQ(QFileInfo(Path("inst/bak/moved.txt")).lastModified().toSecsSinceEpoch(), 1000000000);
  EXPECT_TRUE(MakeFolderTreeNoFollow(Path("inst/made/deeper")));
  EXPECT_TRUE(QFileInfo(Path("inst/made/deeper")).isDir());
  EXPECT_TRUE(MakeFolderTreeNoFollow(Path("inst/made/deeper")));  // already there
  const int fd = OpenFileNoFollow(Path("inst/made/new.txt"), O_WRONLY | O_CREAT | O_EXCL, 0644);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
  for (const QString& name : QDir(Path("inst/bak")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}

}  // namespace
