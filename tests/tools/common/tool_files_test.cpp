/*
 * Runs the file operations on real files in a fresh temporary folder per test and checks the
 * result, the errno value in ToolLastError and what is on disk afterwards. The error has to be
 * read right after the call it belongs to, because a later operation can overwrite it, as a
 * successful move does with 0. The time tests also check the conversion between FILETIME and
 * timespec that setting a file's times relies on.
 */
#include "tools/common/tool_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_time.h"
#include "tests/common/file_bytes.h"

namespace {

using test_files::ReadFile;
using test_files::WriteFile;

class ToolFiles : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  QTemporaryDir dir_;
};

TEST_F(ToolFiles, MoveNeverReplacesAnExistingTarget) {
  WriteFile(Path("a"), "source");
  WriteFile(Path("b"), "target");
  EXPECT_FALSE(MoveFileNoReplace(Path("a"), Path("b")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(EEXIST));
  EXPECT_EQ(ReadFile(Path("a")), "source");
  EXPECT_EQ(ReadFile(Path("b")), "target");

  EXPECT_TRUE(MoveFileNoReplace(Path("a"), Path("c")));
  EXPECT_EQ(ToolLastError(), 0u);
  EXPECT_EQ(ReadFile(Path("c")), "source");
  EXPECT_FALSE(QFile::exists(Path("a")));
}

// The target d2 is empty, the one case in which a plain POSIX rename would put a folder in place
// of another, so the refusal has to come from the move itself.
TEST_F(ToolFiles, MoveOfAFolderKeepsAnExistingFolder) {
  ASSERT_TRUE(MakeOneFolder(Path("d1")));
  ASSERT_TRUE(MakeOneFolder(Path("d2")));
  WriteFile(Path("d1/x"), "1");
  EXPECT_FALSE(MoveFileNoReplace(Path("d1"), Path("d2")));
  EXPECT_TRUE(MoveFileNoReplace(Path("d1"), Path("d3")));
  EXPECT_EQ(ReadFile(Path("d3/x")), "1");
}

TEST_F(ToolFiles, CopyReplacesOnlyWhenAsked) {
  WriteFile(Path("a"), "new");
  WriteFile(Path("b"), "old");
  EXPECT_FALSE(CopyFileTo(Path("a"), Path("b"), true));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(EEXIST));
  EXPECT_EQ(ReadFile(Path("b")), "old");
  EXPECT_TRUE(CopyFileTo(Path("a"), Path("b"), false));
  EXPECT_EQ(ReadFile(Path("b")), "new");
  EXPECT_EQ(ReadFile(Path("a")), "new");

  // A read-only target is never replaced, whoever runs the test.
  WriteFile(Path("ro"), "kept");
  ASSERT_EQ(::chmod(Path("ro").toLocal8Bit().constData(), 0444), 0);
  EXPECT_FALSE(CopyFileTo(Path("a"), Path("ro"), false));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(EACCES));
  EXPECT_EQ(ReadFile(Path("ro")), "kept");
  EXPECT_FALSE(CopyFileTo(Path("missing"), Path("c"), false));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ENOENT));
}

// Unlinking asks for write permission on the folder, not on the file, so the EACCES for the 0444
// file must come from a look at the file's own mode; the system alone would let the deletion
// through.
TEST_F(ToolFiles, DeleteRefusalsCarryASystemError) {
  ASSERT_TRUE(MakeOneFolder(Path("folder")));
  WriteFile(Path("ro"), "x");
  ASSERT_EQ(::chmod(Path("ro").toLocal8Bit().constData(), 0444), 0);
  struct TCase {
    const char* Name;
    int Error;
  } cases[] = {{"missing", ENOENT}, {"folder", EISDIR}, {"ro", EACCES}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(DeleteFileOnly(Path(c.Name)));
    EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(c.Error));
    const QString text = ToolSystemErrorText(ToolLastError());
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(text, QStringLiteral("????"));
    EXPECT_FALSE(text.endsWith(u'\n'));
  }
  EXPECT_TRUE(QFile::exists(Path("ro")));
  WriteFile(Path("plain"), "x");
  EXPECT_TRUE(DeleteFileOnly(Path("plain")));
  EXPECT_FALSE(QFile::exists(Path("plain")));
}

TEST_F(ToolFiles, FoldersAreMadeOnceAndRemovedOnlyWhenEmpty) {
  EXPECT_TRUE(MakeOneFolder(Path("f")));
  EXPECT_FALSE(MakeOneFolder(Path("f")));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(EEXIST));
  // A missing parent is not made along the way, so "no" has to exist first.
  EXPECT_FALSE(MakeOneFolder(Path("no/such")));
  WriteFile(Path("f/x"), "1");
  EXPECT_FALSE(RemoveOneFolder(Path("f")));
  EXPECT_TRUE(DeleteFileOnly(Path("f/x")));
  EXPECT_TRUE(RemoveOneFolder(Path("f")));
}

// A FILETIME counts ticks of 100 ns from 1601, and the constant is the tick count at the Unix
// epoch. One tick less lies before 1970 and is refused, not turned into a negative time.
TEST(ToolFileTimes, UnixEpochIsTheKnownFileTime) {
  const FILETIME epoch = FileTimeFromTicks(116444736000000000ull);
  struct timespec ts {};
  ASSERT_TRUE(TimespecFromFileTime(epoch, &ts));
  EXPECT_EQ(ts.tv_sec, 0);
  EXPECT_EQ(ts.tv_nsec, 0);
  EXPECT_FALSE(TimespecFromFileTime(FileTimeFromTicks(116444736000000000ull - 1), &ts));
  // 1700000000 s are 17000000000000000 ticks and 123456700 ns are 1234567 more, which gives the
  // sum below. The nanoseconds are a multiple of 100, so the way back loses nothing.
  const struct timespec later {1700000000, 123456700};
  const FILETIME there = FileTimeFromTimespec(later);
  EXPECT_EQ(FileTimeTicks(there), 116444736000000000ull + 17000000001234567ull);
  ASSERT_TRUE(TimespecFromFileTime(there, &ts));
  EXPECT_EQ(ts.tv_sec, later.tv_sec);
  EXPECT_EQ(ts.tv_nsec, later.tv_nsec);
}

TEST_F(ToolFiles, LastWriteTimeIsSetAndZeroLeavesIt) {
  WriteFile(Path("t"), "x");
  // 500 ns are 5 whole ticks, so the value survives the conversion; the file system must store
  // times at least that finely.
  const FILETIME when = FileTimeFromTimespec(timespec{1600000000, 500});
  const FILETIME zero{};
  ASSERT_TRUE(SetFileTimes(Path("t"), &zero, &when));
  struct stat st {};
  ASSERT_EQ(::stat(Path("t").toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 500);
  // A null pointer and a zero time both mean "leave it": the call succeeds and the time set above
  // stays.
  ASSERT_TRUE(SetFileTimes(Path("t"), nullptr, &zero));
  ASSERT_EQ(::stat(Path("t").toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
  EXPECT_FALSE(SetFileTimes(Path("missing"), nullptr, &when));
  EXPECT_EQ(ToolLastError(), static_cast<uint32_t>(ENOENT));
}

}  // namespace
