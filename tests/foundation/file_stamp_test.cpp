// The stamp of a file against the file as it is later: every way another
// program can change it is seen, and only those.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/file_stamp.h"

namespace {

// Truncating rewrites the file in place and keeps its inode, which is why the size case below
// expects Changed and not Replaced. The bytes are flushed when the local QFile closes on return,
// before the caller looks at the file.
bool PutStampFile(const QString& path, const std::string& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Moves the file's modification time by one nanosecond, nothing else.
bool NudgeModificationTime(const QString& path) {
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if (::stat(native.constData(), &st) != 0) return false;
  // The access time is handed back as it was, so the modification time is the one that moves.
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  // The remainder keeps the nanoseconds in the range utimensat accepts: 999999999 becomes 0, which
  // still differs from the old value.
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
  return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

}  // namespace

TEST(FileStampTest, SeesEveryKindOfChangeOfTheFile) {
  struct Case {
    const char* name;
    std::function<bool(const QString&)> touch;
    TFileChange expected;
  };
  const Case cases[] = {
      {"untouched", [](const QString&) { return true; }, TFileChange::Unchanged},
      {"size", [](const QString& p) { return PutStampFile(p, "abcd"); }, TFileChange::Changed},
      {"time only", NudgeModificationTime, TFileChange::Changed},
      // A save of another program: written beside, renamed over the name,
      // same size and (copied) time; only the inode tells.
      {"replaced by rename",
       [](const QString& p) {
         // The order matters here. The old times are read first, the new file is written while the
         // old one still exists so that the two can't share an inode, and the times are copied
         // after the write, which would otherwise set a new one. The rename then keeps the new
         // file's inode.
         struct stat st {};
         if (::stat(QFile::encodeName(p).constData(), &st) != 0) return false;
         const QString beside = p + QStringLiteral(".new");
         if (!PutStampFile(beside, "abc")) return false;
         const struct timespec times[2] = {st.st_atim, st.st_mtim};
         return ::utimensat(AT_FDCWD, QFile::encodeName(beside).constData(), times, 0) == 0 &&
                std::rename(QFile::encodeName(beside).constData(),
                            QFile::encodeName(p).constData()) == 0;
       },
       TFileChange::Replaced},
      {"deleted", [](const QString& p) { return QFile::remove(p); }, TFileChange::Gone},
      {"a folder in its place",
       [](const QString& p) { return QFile::remove(p) && QDir().mkdir(p); }, TFileChange::Gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes or removes the file, so each gets a folder of its own.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scheme.zpx"));
    ASSERT_TRUE(PutStampFile(path, "abc"));
    const TFileStamp stamp = TFileStamp::Take(path);
    // An empty stamp compares as Unchanged whatever happens, so going on with one would make the
    // comparison below meaningless.
    ASSERT_FALSE(stamp.Empty());
    ASSERT_TRUE(c.touch(path));
    EXPECT_EQ(stamp.Compare(), c.expected);
    // A fresh stamp of the changed file sees it unchanged.
    if (c.expected != TFileChange::Gone) {
      // Cases that end in Gone are left out because they leave no file to stamp, and an empty
      // stamp would pass this check without proving anything.
      EXPECT_EQ(TFileStamp::Take(path).Compare(), TFileChange::Unchanged);
    }
  }
}

TEST(FileStampTest, NamesItsFileHoweverTheNameIsSpelledAndOnlyThatFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("a.zpx"));
  ASSERT_TRUE(PutStampFile(path, "x"));
  const TFileStamp stamp = TFileStamp::Take(path);
  EXPECT_TRUE(stamp.Names(path));
  // There is no folder "sub", so the path can't be resolved through the disk as it stands; the
  // spelling itself has to be tidied to a.zpx.
  EXPECT_TRUE(stamp.Names(dir.path() + QStringLiteral("/./sub/../a.zpx")));
  EXPECT_FALSE(stamp.Names(dir.filePath(QStringLiteral("A.zpx"))));
  EXPECT_FALSE(stamp.Names(QString()));
}

TEST(FileStampTest, NoFileGivesAnEmptyStampThatPromisesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // An empty path, a missing file and a folder are three ways of having no file to stamp.
  for (const QString& path : {QString(), dir.filePath(QStringLiteral("none.zpx")), dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    const TFileStamp stamp = TFileStamp::Take(path);
    EXPECT_TRUE(stamp.Empty());
    EXPECT_FALSE(stamp.Names(path));
    // Unchanged here does not mean that a file was compared. Code that needs to know has to ask
    // Empty() first, and Names() is false even for the path the stamp was taken from.
    EXPECT_EQ(stamp.Compare(), TFileChange::Unchanged);
  }
}
