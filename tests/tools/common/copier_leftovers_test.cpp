// The copier's own names beside a target, and the clean-up of what dead
// copiers left there.
#include "tools/common/copier_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/file_bytes.h"

namespace {

using test_files::ReadFile;
using test_files::WriteFile;

// The id of a process that has ended (and been reaped).
int64_t EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(CopierLeftovers, NamesAreHiddenAndTellTheirCopier) {
  EXPECT_EQ(CopierPartialPath(QStringLiteral("/a/b/x.so"), 42), QStringLiteral("/a/b/.x.so.zpx-part-42"));
  EXPECT_EQ(CopierBackupPath(QStringLiteral("/a/b/x.so"), 42), QStringLiteral("/a/b/.x.so.zpx-bak-42"));
  struct TCase {
    const char* name;
    bool leftover;
    const char* target;
    int64_t pid;
    bool backup;
  };
  const TCase cases[] = {
      {".x.so.zpx-part-42", true, "x.so", 42, false},
      {".x.so.zpx-bak-7", true, "x.so", 7, true},
      {"..zpx-bak-7", false, "", 0, false},
      {"x.so.bak", false, "", 0, false},
      {".x.so.zpx-part-", false, "", 0, false},
      {".x.so.zpx-part-4a", false, "", 0, false},
      {"x.so.zpx-part-42", false, "", 0, false},
      {".zpx-part-42", false, "", 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QString target;
    int64_t pid = 0;
    bool backup = false;
    EXPECT_EQ(ParseCopierLeftover(QString::fromUtf8(c.name), &target, &pid, &backup), c.leftover);
    if (!c.leftover) continue;
    EXPECT_EQ(target, QString::fromUtf8(c.target));
    EXPECT_EQ(pid, c.pid);
    EXPECT_EQ(backup, c.backup);
  }
}

TEST(CopierLeftovers, ThoseOfDeadCopiersGoAndABackupReturnsWhereItsTargetIsMissing) {
  QTemporaryDir dir;
  const QString d = dir.path() + u'/';
  const int64_t dead = EndedProcessId();
  const int64_t alive = ::getpid();
  // A target written anew: its old backup is stale.
  WriteFile(d + "new.so", "new");
  WriteFile(CopierBackupPath(d + "new.so", dead), "old");
  WriteFile(CopierPartialPath(d + "new.so", dead), "ne");
  // A target moved away and never replaced: the backup returns.
  WriteFile(CopierBackupPath(d + "moved.so", dead), "only copy");
  // A running copier's files, the user's own backup and look-alikes stay.
  WriteFile(CopierPartialPath(d + "busy.so", alive), "half");
  WriteFile(d + "new.so.bak", "the user's");
  WriteFile(d + ".notes.zpx-part-x", "the user's");
  ASSERT_TRUE(QDir().mkpath(d + "sub"));
  WriteFile(CopierPartialPath(d + "sub/deep.so", dead), "not this folder");

  EXPECT_EQ(RemoveDeadCopierLeftovers(d), 3);
  EXPECT_EQ(ReadFile(d + "new.so"), "new");
  EXPECT_FALSE(QFileInfo::exists(CopierBackupPath(d + "new.so", dead)));
  EXPECT_FALSE(QFileInfo::exists(CopierPartialPath(d + "new.so", dead)));
  EXPECT_EQ(ReadFile(d + "moved.so"), "only copy");
  EXPECT_FALSE(QFileInfo::exists(CopierBackupPath(d + "moved.so", dead)));
  EXPECT_EQ(ReadFile(CopierPartialPath(d + "busy.so", alive)), "half");
  EXPECT_EQ(ReadFile(d + "new.so.bak"), "the user's");
  EXPECT_EQ(ReadFile(d + ".notes.zpx-part-x"), "the user's");
  EXPECT_EQ(ReadFile(CopierPartialPath(d + "sub/deep.so", dead)), "not this folder");
  EXPECT_EQ(RemoveDeadCopierLeftovers(d), 0);
}

}  // namespace
