/*
 * Exercises deleting, copying, moving and writing files and folder trees on a real disk. The
 * fixture builds the same small tree for its tests inside a temporary folder, next to a second
 * folder that links in the tree point to, so a test can tell whether an operation followed a link
 * by reading the file over there. Results are checked by looking at the disk afterwards, not just
 * by the returned bool. The last test stands outside the fixture because it asks about the
 * system's temporary folder.
 */
#include "foundation/folder_trees.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "file_test_support.h"
#include "platform/file_system.h"

using file_test::Exists;
using file_test::MakeFile;
using file_test::ReadBytes;

namespace {

// GoogleTest makes a new instance for each test, so a test may delete or move the tree without
// disturbing the next one.
class FolderTrees : public ::testing::Test {
 protected:
  // The folder is checked first because both paths are built from it. The one-letter contents
  // differ from file to file, so a later read shows which file ended up where.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    src_ = dir_.path() + "/src";
    outside_ = dir_.path() + "/outside";
    MakeFile(src_ + "/a.txt", "A");
    MakeFile(src_ + "/b.bin", "B");
    MakeFile(src_ + "/sub/c.txt", "C");
    MakeFile(src_ + "/sub/deep/d.txt", "D");
    MakeFile(outside_ + "/precious.txt", "P");
    // Links inside the tree that lead out of it.
    ASSERT_TRUE(QFile::link(outside_, src_ + "/sub/outlink"));
    ASSERT_TRUE(QFile::link(outside_ + "/precious.txt", src_ + "/filelink"));
  }

  // Removes the scratch folder with all that is left in it when the test object is destroyed.
  QTemporaryDir dir_;
  QString src_, outside_;
};

// The tree holds a link to a folder and a link to a file. Deletion has to remove the links
// themselves; going through outlink would take precious.txt with it.
TEST_F(FolderTrees, DeleteRemovesTheTreeButNeverWhatLinksLeadTo) {
  EXPECT_TRUE(DeleteFolderTree(src_, true));
  EXPECT_FALSE(Exists(src_));
  EXPECT_EQ(ReadBytes(outside_ + "/precious.txt"), "P");
}

TEST_F(FolderTrees, DeleteLeavesHiddenEntriesAndReportsTheFolderThatStays) {
  // A leading dot makes the file hidden on Unix. It sits one level down, so sub and then src_
  // cannot be removed, and the result is false.
  MakeFile(src_ + "/sub/.keep");
  EXPECT_FALSE(DeleteFolderTree(src_, true));
  EXPECT_TRUE(Exists(src_ + "/sub/.keep"));
  EXPECT_FALSE(Exists(src_ + "/a.txt"));
  // The deletion does not stop at the entry it leaves: the sibling folder deep is gone although
  // sub stays.
  EXPECT_FALSE(Exists(src_ + "/sub/deep"));
  // Keeping the folder itself, the same tree counts as fully deleted.
  EXPECT_TRUE(DeleteFolderTree(src_ + "/sub", false));
  EXPECT_TRUE(Exists(src_ + "/sub/.keep"));
}

TEST_F(FolderTrees, CopyCopiesLinksAsLinksAndKeepsExistingFilesWithoutOverwrite) {
  const QString dst = dir_.path() + "/dst";
  // Seeds the target with a file of the same name, so the two copies below show both settings of
  // the overwrite flag: "old" survives the first and becomes "A" in the second.
  MakeFile(dst + "/a.txt", "old");
  EXPECT_TRUE(CopyFolderTree(src_, dst, false));
  EXPECT_EQ(ReadBytes(dst + "/a.txt"), "old");
  EXPECT_EQ(ReadBytes(dst + "/sub/deep/d.txt"), "D");
  EXPECT_TRUE(QFileInfo(dst + "/sub/outlink").isSymLink());
  // Comparing the target as well catches a link that was recreated but points elsewhere.
  EXPECT_EQ(QFileInfo(dst + "/sub/outlink").symLinkTarget(), outside_);
  EXPECT_TRUE(QFileInfo(dst + "/filelink").isSymLink());

  // The target now already holds the links and folders from the first copy; meeting them again
  // must not make the copy fail.
  EXPECT_TRUE(CopyFolderTree(src_, dst, true));
  EXPECT_EQ(ReadBytes(dst + "/a.txt"), "A");
  EXPECT_EQ(ReadBytes(outside_ + "/precious.txt"), "P");
}

TEST_F(FolderTrees, CopyOrMoveIntoItsOwnTreeIsRefused) {
  // Copying a tree into itself could keep finding the files it has just made. The refusal has to
  // come before anything is created, hence the check that sub/copy does not exist.
  EXPECT_FALSE(CopyFolderTree(src_, src_ + "/sub/copy", true));
  EXPECT_FALSE(Exists(src_ + "/sub/copy"));
  EXPECT_FALSE(MoveFolderTree(src_, src_ + "/x"));
  EXPECT_TRUE(Exists(src_ + "/a.txt"));
  // Through a link that leads back into the tree, too.
  ASSERT_TRUE(QFile::link(src_ + "/sub", dir_.path() + "/back"));
  // The path back/copy resolves to src/sub/copy, but its text does not begin with the path of src,
  // so comparing the unresolved paths would miss it.
  EXPECT_FALSE(CopyFolderTree(src_, dir_.path() + "/back/copy", true));
}

TEST_F(FolderTrees, CopyFolderFilesTakesPatternAtTopButSubfoldersWhole) {
  const QString dst = dir_.path() + "/dst";
  // No file at the top matches "*.none", so a.txt and b.bin stay behind. c.txt does not match
  // either, yet it is copied, because the pattern is not applied below the top.
  EXPECT_TRUE(CopyFolderFiles(src_, dst, "*.none", true));
  EXPECT_FALSE(Exists(dst + "/a.txt"));
  EXPECT_FALSE(Exists(dst + "/b.bin"));
  EXPECT_EQ(ReadBytes(dst + "/sub/c.txt"), "C");
  EXPECT_EQ(ReadBytes(dst + "/sub/deep/d.txt"), "D");

  // Nothing qualifies and no sub-folders: the target is not even created.
  const QString flat = dir_.path() + "/flat";
  MakeFile(flat + "/x.txt");
  EXPECT_TRUE(CopyFolderFiles(flat, dir_.path() + "/nothing", "*.bin", true));
  EXPECT_FALSE(Exists(dir_.path() + "/nothing"));
  EXPECT_TRUE(CopyFolderFiles(flat, dir_.path() + "/some", "*.txt", true));
  EXPECT_EQ(ReadBytes(dir_.path() + "/some/x.txt"), "x");
}

TEST_F(FolderTrees, MoveMovesEverythingAndRemovesTheSource) {
  const QString dst = dir_.path() + "/dst";
  // Moving takes no overwrite flag: a file already in the target is replaced, so "old" must become
  // "A".
  MakeFile(dst + "/a.txt", "old");
  EXPECT_TRUE(MoveFolderTree(src_, dst));
  EXPECT_FALSE(Exists(src_));
  EXPECT_EQ(ReadBytes(dst + "/a.txt"), "A");
  EXPECT_EQ(ReadBytes(dst + "/sub/deep/d.txt"), "D");
  EXPECT_TRUE(QFileInfo(dst + "/sub/outlink").isSymLink());
  EXPECT_EQ(ReadBytes(outside_ + "/precious.txt"), "P");
}

TEST_F(FolderTrees, MoveStopsAtAFileThatCannotBeMoved) {
  const QString dst = dir_.path() + "/dst";
  // Making b.bin/blocker turns b.bin in the target into a folder that is not empty, which a file
  // cannot replace.
  MakeFile(dst + "/b.bin/blocker");  // a folder where a file should go
  EXPECT_FALSE(MoveFolderTree(src_, dst));
  EXPECT_TRUE(Exists(src_));
  EXPECT_TRUE(Exists(src_ + "/sub/c.txt"));  // sub-folders untouched
}

TEST_F(FolderTrees, MoveFileReplacingReplacesTheTarget) {
  MakeFile(dir_.path() + "/t.txt", "old");
  EXPECT_TRUE(MoveFileReplacing(src_ + "/a.txt", dir_.path() + "/t.txt"));
  EXPECT_EQ(ReadBytes(dir_.path() + "/t.txt"), "A");
  EXPECT_FALSE(Exists(src_ + "/a.txt"));
  // A missing source must fail without harming the target, which still holds the "A" from the move
  // before.
  EXPECT_FALSE(MoveFileReplacing(src_ + "/missing", dir_.path() + "/t.txt"));
  EXPECT_EQ(ReadBytes(dir_.path() + "/t.txt"), "A");
}

TEST_F(FolderTrees, CanCreateFile) {
  // An existing file gives false and keeps its contents, so the probe must not truncate it. For a
  // free name the probe answers true and leaves no file behind.
  EXPECT_FALSE(CanCreateFile(src_ + "/a.txt"));
  EXPECT_EQ(ReadBytes(src_ + "/a.txt"), "A");
  EXPECT_FALSE(CanCreateFile(src_ + "/missing/new.txt"));
  EXPECT_TRUE(CanCreateFile(src_ + "/new.txt"));
  EXPECT_FALSE(Exists(src_ + "/new.txt"));
}

TEST_F(FolderTrees, WriteTextFileForms) {
  const QString f = dir_.path() + "/t.txt";
  // Empty text gives an empty file even with the byte order mark asked for; the mark is written
  // when there is text.
  EXPECT_TRUE(WriteTextFile(f, "", true));
  EXPECT_EQ(ReadBytes(f), "");
  EXPECT_TRUE(WriteTextFile(f, "abc", true));
  // The literal is split because a hex escape takes in all hex digits that follow, and a, b and c
  // are hex digits.
  EXPECT_EQ(ReadBytes(f), "\xEF\xBB\xBF" "abc");
  EXPECT_TRUE(WriteTextFile(f, "xy", false));
  EXPECT_EQ(ReadBytes(f), "xy");

  const QStringList lines = {"", "abc"};
  EXPECT_TRUE(WriteLinesFileRetry(f, &lines, 0, true));
  EXPECT_EQ(ReadBytes(f), "\xEF\xBB\xBF\r\nabc\r\n");
  const QStringList empties = {"", ""};
  EXPECT_TRUE(WriteLinesFileRetry(f, &empties, 0, true));
  // Both lines are empty, so no mark is written, although the file still gets its two line ends.
  // One line with text, as in the list before, is enough to bring the mark.
  EXPECT_EQ(ReadBytes(f), "\r\n\r\n");
  const QStringList russian = {QString::fromUtf8("Щ")};
  EXPECT_TRUE(WriteLinesFileRetry(f, &russian, 0, false));
  EXPECT_EQ(ReadBytes(f), "\xD0\xA9\r\n");
  // A null list is accepted and empties the file.
  EXPECT_TRUE(WriteLinesFileRetry(f, nullptr, 0, true));
  EXPECT_EQ(ReadBytes(f), "");
}

TEST_F(FolderTrees, WholeFileWriteReplacesTheOldFileOnlyWhenComplete) {
  const QString f = dir_.path() + "/t.txt";
  MakeFile(f, "old");
  {
    // The inner block ends the life of r without a Commit, so its destructor has to drop the
    // unfinished write.
    TFileReplacement r;
    ASSERT_TRUE(r.Begin(f));
    ASSERT_TRUE(r.Write("new text", 8));
    EXPECT_EQ(ReadBytes(f), "old");  // nothing visible before Commit
  }                                  // abandoned: the old file stays
  EXPECT_EQ(ReadBytes(f), "old");
  QStringList left;
  ForEachDirEntry(dir_.path(), "*", [&](const QString& n, TDirEntryKind) { left << n; });
  // Sorted so that the comparison does not depend on the order in which the folder is listed.
  left.sort();
  EXPECT_EQ(left, QStringList({"outside", "src", "t.txt"}));  // no temporary file left

  // A read-only file is not replaced; a link keeps leading to the new file.
  QFile::setPermissions(f, QFile::ReadOwner);
  EXPECT_FALSE(WriteTextFile(f, "new", false));
  EXPECT_EQ(ReadBytes(f), "old");
  QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(QFile::link(f, dir_.path() + "/link.txt"));
  EXPECT_TRUE(WriteTextFile(dir_.path() + "/link.txt", "via link", false));
  EXPECT_TRUE(QFileInfo(dir_.path() + "/link.txt").isSymLink());
  EXPECT_EQ(ReadBytes(f), "via link");
}

TEST_F(FolderTrees, LockedFileGivesFalseAfterTheTimeOutNotBefore) {
  const QString f = dir_.path() + "/session.txt";
  MakeFile(f, "old");
  // A flock lock belongs to the open file description, so a second open of the file conflicts with
  // this one even within one process. That lets the test play the part of another program.
  const int holder = open(QFile::encodeName(f).constData(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(WriteTextFileRetry(f, "new", 200, false));
  EXPECT_GE(timer.elapsed(), 200);
  EXPECT_EQ(ReadBytes(f), "old");

  // Released while the writer waits: the write goes through.
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Closing the sole descriptor releases the lock. This happens after about 100 ms, far inside
    // the writer's limit of 10000 ms.
    close(holder);
  });
  EXPECT_TRUE(WriteTextFileRetry(f, "new", 10000, false));
  // Joined before the function returns, since destroying a thread that is still joinable ends the
  // program.
  release.join();
  EXPECT_EQ(ReadBytes(f), "new");
}

TEST(FolderTreesTemp, WindowsTempFolderEndsWithDelimiter) {
  const QString t = WindowsTempFolder();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.endsWith('/'));
  EXPECT_TRUE(QFileInfo(t).isDir());
}

}  // namespace
