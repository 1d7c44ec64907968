// Files and folders of the helper layer: the read-only attribute, forced
// deletion, file lists by mask and writing a text file only when changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "file_helpers.h"

namespace {

// Creates the parent folder first, so a test can name a file such as "sub/deeper/e.Mdl" directly.
// ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not the
// calling test. The data reaches the disk when `file` is closed by its destructor on return.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A file that cannot be opened reads as empty bytes, so a missing file and an empty one look the
// same here.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(Wv3FileHelpers, ReadOnlyIsTheOwnersWriteBitAndAMissingFileCountsAsReadOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.mdl"));
  EXPECT_TRUE(wv3::IsFileReadOnly(path));
  WriteBytes(path, "x");
  EXPECT_FALSE(wv3::IsFileReadOnly(path));
  wv3::SetFileReadOnly(path, true);
  EXPECT_TRUE(wv3::IsFileReadOnly(path));
  EXPECT_FALSE(QFileInfo(path).permission(QFile::WriteGroup));
  wv3::SetFileReadOnly(path, false);
  EXPECT_FALSE(wv3::IsFileReadOnly(path));
  wv3::SetFileReadOnly(dir.filePath(QStringLiteral("none")), true);  // ignored
  // The file is made read-only again so that the forced deletion has the attribute to overcome.
  // The second deletion finds nothing and reports false.
  wv3::SetFileReadOnly(path, true);
  EXPECT_TRUE(wv3::DeleteFileForced(path));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(wv3::DeleteFileForced(path));
}

TEST(Wv3FileHelpers, FilesAreListedByMaskWithTheSubFolderPrefixes) {
  QTemporaryDir dir;
  for (const char* name : {"a.mdl", "B.MDL", "c.txt", ".hidden.mdl", "sub/d.mdl",
                           "sub/deeper/e.Mdl", ".dot/f.mdl", "sub/x.txt"})
    WriteBytes(dir.filePath(QString::fromUtf8(name)), "x");
  // The folder's name fits the mask, yet neither expected list holds it: only files are listed.
  QDir().mkpath(dir.filePath(QStringLiteral("folder.mdl")));
  // A link to a folder is not followed.
  ASSERT_EQ(::symlink(dir.filePath(QStringLiteral("sub")).toUtf8().constData(),
                      dir.filePath(QStringLiteral("link")).toUtf8().constData()),
            0);

  QStringList flat;
  // The mask ignores case, hidden files are left out and the prefix goes before each name. Sorting
  // makes the check independent of folder order; "B" sorts before "a" by character code.
  wv3::ListFilesInFolder(&flat, dir.path(), QStringLiteral("*.mdl"), QStringLiteral("p:"));
  flat.sort();
  EXPECT_EQ(flat, QStringList({"p:B.MDL", "p:a.mdl"}));

  auto all = wv3::FindFiles(dir.path(), QStringLiteral("*.mdl"), true);
  ASSERT_TRUE(all);
  all->sort();
  EXPECT_EQ(*all, QStringList({"B.MDL", "a.mdl", "sub\\d.mdl", "sub\\deeper\\e.Mdl"}));
  // No match and a missing folder both give a result that tests false, not an empty list.
  EXPECT_FALSE(wv3::FindFiles(dir.path(), QStringLiteral("*.none"), true));
  EXPECT_FALSE(wv3::FindFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("*"), true));
}

TEST(Wv3FileHelpers, WriteLinesIfChangedLeavesAFileThatDiffersOnlyByTrailingBlankLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("model.mdl"));
  const QByteArray present = "first\nsecond\n\n";
  WriteBytes(path, present);
  // The file has one blank line after its text and the list has two, one of them only blanks and a
  // tab. They count as equal, so the bytes keep their LF breaks and gain no byte-order mark.
  const QStringList same = {"first", "second", "", " \t"};
  EXPECT_TRUE(wv3::WriteLinesIfChanged(path, &same, true));
  EXPECT_EQ(ReadBytes(path), present);

  // Without only-if-changed, or with a changed line, the whole list is
  // written as UTF-8 with a byte-order mark.
  EXPECT_TRUE(wv3::WriteLinesIfChanged(path, &same, false));
  // The literal is split after \xBF because the "f" of "first" is a hex digit and would be read as
  // part of the escape.
  EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBF" "first\r\nsecond\r\n\r\n \t\r\n"));
  const QStringList changed = {"first", "Second", "ж"};
  EXPECT_TRUE(wv3::WriteLinesIfChanged(path, &changed, true));
  EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBF" "first\r\nSecond\r\n\xD0\xB6\r\n"));
  // A blank line in the middle counts.
  const QStringList gap = {"first", "", "Second", "ж"};
  EXPECT_TRUE(wv3::WriteLinesIfChanged(path, &gap, true));
  EXPECT_TRUE(ReadBytes(path).contains("first\r\n\r\nSecond"));

  const QString fresh = dir.filePath(QStringLiteral("new.mdl"));
  // A missing file counts as changed, so it is created even with only-if-changed.
  EXPECT_TRUE(wv3::WriteLinesIfChanged(fresh, &same, true));
  EXPECT_TRUE(QFileInfo::exists(fresh));
}

TEST(Wv3FileHelpers, WriteLinesIfChangedRefusesWhatItCannotWrite) {
  QTemporaryDir dir;
  const QStringList lines = {"a"};
  EXPECT_FALSE(wv3::WriteLinesIfChanged(QString(), &lines, false));
  EXPECT_FALSE(wv3::WriteLinesIfChanged(dir.filePath(QStringLiteral("x")), nullptr, false));
  // Missing parent folders are not created; the write just fails.
  EXPECT_FALSE(wv3::WriteLinesIfChanged(dir.filePath(QStringLiteral("no/such/folder/x")), &lines, false));
}
