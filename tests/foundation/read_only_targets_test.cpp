// Every routine that replaces a file follows one rule: a target without the
// owner's write bit is not replaced (also when the tests run as root, whom
// the kernel would let write it), and the routine reports the refusal.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

#include <functional>
#include <string>

#include "foundation/backup_chain.h"
#include "foundation/file_io.h"
#include "foundation/folder_copy.h"
#include "foundation/folder_trees.h"
#include "platform/file_system.h"

namespace {

// True only when the open worked and every byte was written, so the ASSERT_TRUE around it stops a
// test before it judges a half-made file.
bool Put(const QString& path, const std::string& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// A file that is gone or cannot be opened reads as "<missing>", which differs from every content
// the tests write, so it cannot pass for an empty file.
std::string Get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
}

void SetTime(const QString& path, time_t seconds) {
  const struct utimbuf times = {seconds, seconds};
  ::utime(QFile::encodeName(path).constData(), &times);
}

}  // namespace

// Each row makes the same call twice in its own folder: first with the target read-only, when
// nothing may change, then with the target writable, when "new" must arrive. The second call shows
// that the first was refused for the write bit and not for a mistake in the row.
TEST(ReadOnlyTargets, AreNotReplacedByAnyRoutine) {
  struct Case {
    const char* name;
    // Tries to put "new" (from `source`) over `target`; the routine's answer.
    std::function<bool(const QString& source, const QString& target)> replace;
  } cases[] = {
      {"TFileIO create",
       [](const QString&, const QString& target) {
         TFileIO io;
         // The refusal may come as early as the open; the row counts it like a failed write or
         // commit.
         if (!io.Open(target, TFileIO::ModeCreate)) return false;
         return io.Write("new", 3) && io.Commit();
       }},
      {"TFileReplacement",
       [](const QString&, const QString& target) {
         TFileReplacement file;
         return file.Begin(target) && file.Write("new", 3) && file.Commit();
       }},
      {"CopyFileIfNewer",
       [](const QString& source, const QString& target) {
         // The source is made 100,000,000 seconds newer than the target, so the copy is due by
         // time and only the missing write bit can stop it.
         SetTime(target, 1'600'000'000);
         SetTime(source, 1'700'000'000);
         return CopyFileIfNewer(source, target);
       }},
      {"MoveFileEntry", [](const QString& s, const QString& t) { return MoveFileEntry(s, t); }},
      {"MoveFileReplacing",
       [](const QString& s, const QString& t) { return MoveFileReplacing(s, t); }},
      {"ShiftBakFileChain",
       [](const QString& source, const QString& target) {
         // The target is the source's only backup copy.
         EXPECT_EQ(BakFileName(source, 0, "bak"), target);
         // The chain length is 1, so the shift has to put the source over copy 0, which is the
         // target.
         return ShiftBakFileChain(source, 1, "bak");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful call may move the source away and leaves "new" in the target, so no row can use
    // another row's folder.
    QTemporaryDir dir;
    const QString source = dir.filePath("data.txt");
    const QString target = dir.filePath("data.bak");
    ASSERT_TRUE(Put(source, "new"));
    ASSERT_TRUE(Put(target, "old"));
    ASSERT_TRUE(SetOwnerWritable(target, false));
    ASSERT_TRUE(IsReadOnlyTarget(target));

    EXPECT_FALSE(c.replace(source, target));
    EXPECT_EQ(Get(target), "old");
    EXPECT_TRUE(IsReadOnlyTarget(target));
    // This matters for the routines that move: a refusal that had already taken the source away
    // would lose "new".
    EXPECT_TRUE(QFile::exists(source));

    // Writable again, the same call replaces it.
    ASSERT_TRUE(SetOwnerWritable(target, true));
    EXPECT_TRUE(c.replace(source, target));
    EXPECT_EQ(Get(target), "new");
  }
}

TEST(ReadOnlyTargets, AReadOnlyCopyUpTheChainKeepsEveryCopy) {
  QTemporaryDir dir;
  const QString file = dir.filePath("data.txt");
  ASSERT_TRUE(Put(file, "file"));
  ASSERT_TRUE(Put(BakFileName(file, 0, "bak"), "copy0"));
  ASSERT_TRUE(Put(BakFileName(file, 1, "bak"), "copy1"));
  ASSERT_TRUE(SetOwnerWritable(BakFileName(file, 1, "bak"), false));
  // With two copies, copy0 would go over copy1 and the file over copy0. Only the last place is
  // read-only, so the refusal has to leave the steps before it undone as well.
  EXPECT_FALSE(ShiftBakFileChain(file, 2, "bak"));
  EXPECT_EQ(Get(file), "file");
  EXPECT_EQ(Get(BakFileName(file, 0, "bak")), "copy0");
  EXPECT_EQ(Get(BakFileName(file, 1, "bak")), "copy1");
}

TEST(ReadOnlyTargets, FoldersAndMissingPathsAreNotReadOnlyTargets) {
  QTemporaryDir dir;
  EXPECT_FALSE(IsReadOnlyTarget(dir.path()));
  EXPECT_FALSE(IsReadOnlyTarget(dir.filePath("missing")));
  EXPECT_FALSE(IsReadOnlyTarget(QString()));
}
