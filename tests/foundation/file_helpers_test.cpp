/*
 * Runs the file helpers on real files and checks both their results and the values they leave in
 * output arguments when they fail. Tests that touch the disk share a fixture with a temporary
 * folder, build their files in it under plain names and read them back by independent means. The
 * text forms of file times and the names of backup copies are checked without files of their own.
 * Several tests call a helper repeatedly on the same files or variables, so their steps depend on
 * the state left by the steps before and can't be reordered freely.
 */
#include "foundation/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "file_test_support.h"
#include "foundation/folder_trees.h"
#include "foundation/backup_chain.h"

using file_test::Exists;
using file_test::MakeFile;
using file_test::ReadBytes;

namespace {

// The framework builds a new fixture object for each test, so each starts with an empty folder,
// which QTemporaryDir deletes with its contents when the object goes.
class FileHelpers : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test builds paths from a folder
  // that could not be created.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const char* name) const { return dir_.path() + "/" + name; }
  QTemporaryDir dir_;
};

TEST_F(FileHelpers, WholeFileTransfers) {
  int32_t count = 0;
  EXPECT_TRUE(ReadFileFully(-1, nullptr, &count));  // nothing asked: the handle is not looked at
  // The count goes in as the number of bytes wanted and comes out as the number read, so it has to
  // be set again before each call.
  count = 4;
  char buffer[16] = {};
  EXPECT_FALSE(ReadFileFully(-1, buffer, &count));

  MakeFile(Path("f"), "hello");
  const int fd = open(QFile::encodeName(Path("f")).constData(), O_RDONLY);
  count = 16;
  EXPECT_TRUE(ReadFileFully(fd, buffer, &count));  // end of file: true with fewer bytes
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  uint32_t size = 0;
  bool tooLarge = true;
  EXPECT_TRUE(GetFileSize32(fd, &size, &tooLarge));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(tooLarge);
  close(fd);

  const int out = open(QFile::encodeName(Path("g")).constData(), O_WRONLY | O_CREAT, 0644);
  EXPECT_TRUE(WriteBlock(out, "abc", 3));
  close(out);
  EXPECT_EQ(ReadBytes(Path("g")), "abc");
}

TEST_F(FileHelpers, ReadWholeFile) {
  MakeFile(Path("empty"), "");
  int32_t size = -1;
  // An empty file still gives a buffer, with a zero byte at its start, so null is left to mean
  // failure. The caller gives the buffer back through FreeFileBuffer.
  char* data = ReadWholeFile(Path("empty"), &size, true);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(data[0], 0);
  FreeFileBuffer(data);

  // The explicit length keeps the zero byte and what follows it; built from the bare literal, the
  // string would end after "a". The size returned, not a terminator, therefore bounds the data.
  MakeFile(Path("f"), std::string("a\0b", 3));
  data = ReadWholeFile(Path("f"), &size, false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(data, static_cast<size_t>(size)), std::string("a\0b", 3));
  FreeFileBuffer(data);

  // The 7 is there to be overwritten: a failed read must set the size to 0, not leave the old
  // value.
  size = 7;
  EXPECT_EQ(ReadWholeFile(Path("missing"), &size, true), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(ReadWholeFile(dir_.path(), &size, true), nullptr);  // a folder is no file
}

TEST_F(FileHelpers, SameFileContents) {
  MakeFile(Path("a"), "same");
  MakeFile(Path("b"), "same");
  // One file differs in length, the next has the same length and differs in its last byte, so
  // neither a size check nor a comparison of the beginning would be enough.
  MakeFile(Path("c"), "sam");
  MakeFile(Path("d"), "samE");
  EXPECT_TRUE(SameFileContents(Path("a"), Path("b")));
  EXPECT_FALSE(SameFileContents(Path("a"), Path("c")));
  EXPECT_FALSE(SameFileContents(Path("a"), Path("d")));
  EXPECT_FALSE(SameFileContents(Path("a"), Path("missing")));
}

TEST_F(FileHelpers, ReadOnlyIsTheOwnerWriteBit) {
  MakeFile(Path("f"));
  // Mode 0664 becomes 0464: the owner's 6 loses its write bit (2) and turns into 4. The group may
  // still write, yet the file counts as read-only.
  chmod(QFile::encodeName(Path("f")).constData(), 0664);
  EXPECT_FALSE(IsFileReadOnly(Path("f")));
  SetFileReadOnly(Path("f"), true);
  EXPECT_TRUE(IsFileReadOnly(Path("f")));
  struct stat st {};
  stat(QFile::encodeName(Path("f")).constData(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0464u);  // only the owner write bit changed
  SetFileReadOnly(Path("f"), false);
  EXPECT_FALSE(IsFileReadOnly(Path("f")));
  EXPECT_FALSE(IsFileReadOnly(Path("missing")));
}

// The low part 0x12345678 is written as 78 56 34 12 and the high part 0x01D9ABCD as CD AB D9 01.
// Output uses upper-case digits; parsing takes either case.
TEST(FileTimeText, LowPartFirstEachLeastSignificantByteFirst) {
  FILETIME t;
  t.dwLowDateTime = 0x12345678;
  t.dwHighDateTime = 0x01D9ABCD;
  EXPECT_EQ(FileTimeToText(t), "78563412CDABD901");
  FILETIME back;
  EXPECT_TRUE(ParseFileTimeText(&back, "78563412cdabd901"));
  EXPECT_EQ(back.dwLowDateTime, 0x12345678u);
  EXPECT_EQ(back.dwHighDateTime, 0x01D9ABCDu);

  FILETIME now;
  ASSERT_TRUE(GetSystemFileTime(&now));
  EXPECT_TRUE(ParseFileTimeText(&back, FileTimeToText(now)));
  EXPECT_EQ(FileTimeTicks(back), FileTimeTicks(now));

  // The three texts have one digit too few, a wrong digit in the low half and a wrong digit in the
  // high half.
  for (const char* bad : {"78563412CDABD90", "7856341XCDABD901", "78563412CDABD9G1"}) {
    // Starting from a real time shows that a failed parse clears the result, even when the bad
    // digit comes after a good low half.
    back = now;
    EXPECT_FALSE(ParseFileTimeText(&back, bad)) << bad;
    EXPECT_EQ(FileTimeTicks(back), 0u) << bad;
  }
}

TEST_F(FileHelpers, WriteTimesAreWindowsTicksSince1601) {
  MakeFile(Path("f"));
  // 2020-01-01 00:00:00.5 UTC.
  const struct timespec times[2] = {{1577836800, 500000000}, {1577836800, 500000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(Path("f")).constData(), times, 0), 0);
  FILETIME t;
  bool opened = false;
  EXPECT_TRUE(GetFileWriteTime(Path("f"), &t, &opened));
  EXPECT_TRUE(opened);
  // Adding the 11644473600 seconds between 1601 and 1970 to 1577836800 gives 13222310400. At
  // 10,000,000 ticks a second that is 132223104000000000, and the half second adds 5000000.
  EXPECT_EQ(FileTimeTicks(t), 132223104005000000ull);
  EXPECT_TRUE(GetFileWriteTimeExclusive(Path("f"), &t));
  EXPECT_EQ(FileTimeTicks(t), 132223104005000000ull);

  // On failure both outputs are reset, so neither the time nor the opened flag of the earlier call
  // survives.
  EXPECT_FALSE(GetFileWriteTime(Path("missing"), &t, &opened));
  EXPECT_FALSE(opened);
  EXPECT_EQ(FileTimeTicks(t), 0u);
  EXPECT_FALSE(GetFileWriteTime(Path("f"), nullptr, &opened));

  // Held by another program (a lock on the file): the exclusive form fails.
  const int holder = open(QFile::encodeName(Path("f")).constData(), O_RDONLY);
  // A flock lock belongs to the open file, not to the process, so a second open in this same
  // process conflicts with it. A shared lock is enough to stop the exclusive form, while the plain
  // one reads the time regardless.
  ASSERT_EQ(flock(holder, LOCK_SH), 0);
  EXPECT_FALSE(GetFileWriteTimeExclusive(Path("f"), &t));
  EXPECT_EQ(FileTimeTicks(t), 0u);
  EXPECT_TRUE(GetFileWriteTime(Path("f"), &t));
  close(holder);
}

// Copy 0 has no number, later ones have at least two digits, and 100 simply grows to three. A
// negative number returns the path unchanged. Just the last extension is replaced, and a dot in a
// folder's name does not count as one.
TEST(BakFileName, ReplacesTheExtension) {
  struct Case {
    const char* path;
    int n;
    const char* name;
  } cases[] = {
      {"/d/data.zpx", 0, "/d/data.bak"},   {"/d/data.zpx", 1, "/d/data.bak01"},
      {"/d/data.zpx", 12, "/d/data.bak12"}, {"/d/data.zpx", 100, "/d/data.bak100"},
      {"/d/data.zpx", -1, "/d/data.zpx"},  {"/d.x/data", 0, "/d.x/data.bak"},
      {"/d/a.b.zpx", 2, "/d/a.b.bak02"},
  };
  for (const Case& c : cases) EXPECT_EQ(BakFileName(c.path, c.n, "bak"), c.name) << c.path << " " << c.n;
}

TEST_F(FileHelpers, ShiftBakFileChainMovesEveryCopyOneUp) {
  const QString file = Path("data.zpx");
  MakeFile(file, "file");
  MakeFile(Path("data.bak"), "copy0");
  MakeFile(Path("data.bak01"), "copy1");
  MakeFile(Path("data.bak02"), "copy2");  // the oldest kept copy: dropped

  // A chain of no copies is refused, and so is an extension with nothing left once blanks and dots
  // are taken off. A refusal must leave the file where it is.
  EXPECT_FALSE(ShiftBakFileChain(file, 0, "bak"));
  EXPECT_FALSE(ShiftBakFileChain(file, 3, " . "));
  EXPECT_EQ(ReadBytes(file), "file");

  // Three copies means .bak, .bak01 and .bak02. The file itself is moved into .bak, not copied, so
  // its own name is free afterwards.
  EXPECT_TRUE(ShiftBakFileChain(file, 3, " .bak "));
  EXPECT_FALSE(Exists(file));
  EXPECT_EQ(ReadBytes(Path("data.bak")), "file");
  EXPECT_EQ(ReadBytes(Path("data.bak01")), "copy0");
  EXPECT_EQ(ReadBytes(Path("data.bak02")), "copy1");
  EXPECT_FALSE(Exists(Path("data.bak03")));

  // Gaps in the chain are fine.
  MakeFile(file, "next");
  // Now .bak holds "file" and .bak02 holds "copy1". The shift carries the gap from .bak01 up to
  // .bak02, so "copy1" is dropped although there was an unused place below it.
  QFile::remove(Path("data.bak01"));
  EXPECT_TRUE(ShiftBakFileChain(file, 3, "bak"));
  EXPECT_EQ(ReadBytes(Path("data.bak")), "next");
  EXPECT_EQ(ReadBytes(Path("data.bak01")), "file");
  EXPECT_FALSE(Exists(Path("data.bak02")));
}

TEST_F(FileHelpers, MakeUniqueFolder) {
  const QString wanted = Path("new/folder");
  // The wanted name is used as it is when free, and the missing parent "new" is created along the
  // way.
  EXPECT_EQ(MakeUniqueFolder(wanted), wanted);
  EXPECT_TRUE(QFileInfo(wanted).isDir());
  const QString second = MakeUniqueFolder(wanted);
  EXPECT_NE(second, wanted);
  EXPECT_TRUE(second.startsWith(wanted));
  EXPECT_TRUE(QFileInfo(second).isDir());
  // The second folder now exists on disk too, so asking for the same name again has to give yet
  // another one.
  const QString third = MakeUniqueFolder(wanted);
  EXPECT_NE(third, second);
  EXPECT_TRUE(QFileInfo(third).isDir());
}

TEST_F(FileHelpers, MakeUniqueFolderKeepsTheSpelledName) {
  // A folder whose name differs only in case is another folder here.
  ASSERT_TRUE(QDir().mkpath(Path("Data")));
  EXPECT_EQ(MakeUniqueFolder(Path("data")), Path("data"));
  EXPECT_TRUE(QFileInfo(Path("data")).isDir());
}

TEST_F(FileHelpers, LoadStringsUtf8AndItsLegacyFallback) {
  // The sample opens with a byte order mark and mixes the three kinds of line end. The mark must
  // not show up in "one", and the final line end must not add an empty fifth line.
  MakeFile(Path("utf8.txt"), "\xEF\xBB\xBF" "one\r\n\xD0\x94\xD0\xB0\nthree\rfour\r\n");
  QStringList list;
  EXPECT_TRUE(LoadStringsUtf8(&list, Path("utf8.txt"), true));
  EXPECT_EQ(list, QStringList({"one", QString::fromUtf8("Да"), "three", "four"}));

  // "Привет" in code page 1251 is no valid UTF-8.
  MakeFile(Path("cp1251.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2\r\nx");
  QStringList safe = {"unchanged"};
  // The safe form reports text that is not UTF-8 as a failure and leaves the caller's list alone.
  EXPECT_FALSE(LoadStringsUtf8Safe(safe, Path("cp1251.txt")));
  EXPECT_EQ(safe, QStringList({"unchanged"}));
  // With false as the last argument the legacy code page is tried; with true the same bytes are a
  // failure.
  EXPECT_TRUE(LoadStringsUtf8(&list, Path("cp1251.txt"), false));
  EXPECT_EQ(list, QStringList({QString::fromUtf8("Привет"), "x"}));
  EXPECT_FALSE(LoadStringsUtf8(&list, Path("cp1251.txt"), true));

  EXPECT_TRUE(LoadStringsUtf8Safe(safe, Path("utf8.txt")));
  EXPECT_EQ(safe.size(), 4);
  // A missing file counts as success with an empty list, so the result alone does not tell the
  // caller that there was no file.
  EXPECT_TRUE(LoadStringsUtf8(&list, Path("missing.txt"), true));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(LoadStringsUtf8(nullptr, Path("utf8.txt"), true));
}

TEST_F(FileHelpers, ALineOpeningWithAByteOrderMarkReadsBackAsWritten) {
  // Loading drops a mark at the start of a file, so a first line with a U+FEFF of its own is the
  // case where writing and reading back could lose a character.
  const QStringList lines = {QStringLiteral("\uFEFFname"), QStringLiteral("next")};
  ASSERT_TRUE(WriteLinesFileRetry(Path("marked.txt"), &lines, 0, true));
  QStringList list;
  EXPECT_TRUE(LoadStringsUtf8(&list, Path("marked.txt"), true));
  EXPECT_EQ(list, lines);
}

TEST_F(FileHelpers, FileOrMaskExists) {
  MakeFile(Path("sub/a.txt"));
  EXPECT_TRUE(FileOrMaskExists(Path("sub/*.txt")));
  EXPECT_TRUE(FileOrMaskExists(Path("sub/a.txt")));
  // The folder "sub" is the one thing here that fits this mask, so folders count as well as files.
  EXPECT_TRUE(FileOrMaskExists(Path("s*")));
  EXPECT_FALSE(FileOrMaskExists(Path("sub/*.bin")));
  EXPECT_FALSE(FileOrMaskExists(Path("none/*.*")));
  EXPECT_FALSE(FileOrMaskExists(""));
}

}  // namespace
