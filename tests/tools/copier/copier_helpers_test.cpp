// The copier's strings, lists and utilities.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include "copier_test_files.h"
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

#include "tools/common/checksums.h"
#include "tools/copier/checked_file_io.h"
#include "tools/common/tool_files.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/copier_run.h"
#include "tools/copier/dyn_string.h"
#include "tools/copier/empty_tree.h"
#include "tools/copier/file_backup.h"
#include "tools/copier/pointer_list.h"
#include "tools/copier/string_list_holder.h"

using namespace copier;

namespace {

// Calls the copier's helper code directly in the test process, with no copier started. Tables of
// inputs and expected results cover texts, lists, paths and messages, while the tests that need
// files build them in a temporary folder of their own. Environment variables and the last error
// outlive a single test, so the tests that set them clear them again at their end. This helper
// copies a list into a vector, which lets one comparison check count, order and text together.
std::vector<std::u16string> Items(const TStringListHolder& list) {
  std::vector<std::u16string> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list[i].Str());
  return out;
}



// A closing quote ends its token even when no blank follows, so "a"b gives a and b. A doubled
// quote inside a quoted token stands for one quote character, an empty pair gives one empty token,
// and blanks alone give none. A quote that is not closed runs to the end of the text.
TEST(CopierStrings, TokenizeSplitsAtBlanksAndKeepsQuotedTokens) {
  const struct {
    const char16_t* text;
    std::vector<std::u16string> tokens;
  } cases[] = {
      {u"\"a\"b", {u"a", u"b"}},
      {u"\"say \"\"hi\"\"\" x", {u"say \"hi\"", u"x"}},
      {u"  \t\r\n ", {}},
      {u"\"\"", {u""}},
      {u"mem \"a b\" size 60", {u"mem", u"a b", u"size", u"60"}},
      {u"\"open to the end", {u"open to the end"}},
  };
  for (const auto& c : cases) {
    TStringListHolder list;
    list.Tokenize(c.text, u"\"");
    EXPECT_EQ(Items(list), c.tokens);
  }
}

TEST(CopierStrings, ListsGrowAndSplitLinesAsTheCopierNeeds) {
  const struct {
    int32_t full;
    int32_t capacity;
  } growth[] = {{0, 10}, {30, 45}, {2000, 2500}};
  for (const auto& g : growth) {
    TVList list;
    list.SetCapacity(g.full);
    // Filling the list exactly to its capacity forces the next Add to grow it. The steps differ
    // with size: 0 grows by 10, 30 by 15 and 2000 by 500. Null pointers count as items here.
    for (int32_t i = 0; i < g.full; ++i) list.Add(nullptr);
    list.Add(&list);
    EXPECT_EQ(list.Capacity(), g.capacity) << g.full;
    EXPECT_EQ(list.Count(), g.full + 1);
  }
  TVList slots;
  int a = 0, b = 0;
  slots.Add(&a);
  slots.Add(nullptr);
  // The null entry at index 1 is the free slot, so b goes there and the list does not get longer.
  EXPECT_EQ(slots.AddToFreeSlot(&b), 1);
  // With true, a pointer that is already in the list is not added again; its present index, 0 for
  // a, is returned.
  EXPECT_EQ(slots.AddToFreeSlot(&a, true), 0);

  TStringListHolder lines;
  lines.SetText(u"a\r\nb\r\n");
  // The line break at the end of the text opens one more line, which is empty, so two ended lines
  // give three items.
  EXPECT_EQ(Items(lines), (std::vector<std::u16string>{u"a", u"b", u""}));

  TDynString s;
  // A null string and an empty one are different states. The flag decides whether appending
  // nothing leaves the string null or turns it into an empty, non-null one.
  s.Append(u"", true);
  EXPECT_TRUE(s.IsNull());
  s.Append(u"", false);
  EXPECT_FALSE(s.IsNull());
  EXPECT_TRUE(s.IsEmpty());
  s.Assign(u"a-b-a");
  s.ReplaceAll(u"a", u"xy");
  EXPECT_EQ(s.Str(), u"xy-b-xy");

  // The low half is at its largest value, so adding 1 wraps it to 0 and must carry into the high
  // half.
  TTwoDwords counter{0, 0xFFFFFFFF};
  TwoDwordsAdd(counter, 1);
  EXPECT_EQ(counter.High, 1u);
  EXPECT_EQ(counter.Low, 0u);
}

TEST(CopierStrings, AssignIntGivesTheSignedDecimalText) {
  const struct {
    int32_t n;
    const char16_t* text;
  } cases[] = {{0, u"0"}, {7, u"7"}, {-42, u"-42"}, {2147483647, u"2147483647"}, {INT32_MIN, u"-2147483648"}};
  // One string serves all cases and starts with other text, so each call has to replace what is
  // there and not append to it. INT32_MIN is the edge case, because its positive value does not
  // fit into an int32_t.
  TDynString s(u"old", 3);
  for (const auto& c : cases) {
    s.AssignInt(c.n);
    EXPECT_EQ(s.Str(), c.text) << c.n;
  }
}

// A variable that is set but empty gives the same null result as one that is not set, and so do an
// empty and a null name. The Cyrillic letter takes two bytes in UTF-8, so the value must be
// decoded and not widened byte by byte.
TEST(CopierPaths, EnvironmentValuesComeOnlyFromSetVariables) {
  ::setenv("ZPX_COPIER_TEST_SET", "/opt/Ж", 1);
  ::setenv("ZPX_COPIER_TEST_EMPTY", "", 1);
  ::unsetenv("ZPX_COPIER_TEST_UNSET");
  const struct {
    const char* name;
    const char16_t* value;
    bool null;
  } cases[] = {{"ZPX_COPIER_TEST_SET", u"/opt/Ж", false},
               {"ZPX_COPIER_TEST_EMPTY", u"", true},
               {"ZPX_COPIER_TEST_UNSET", u"", true},
               {"", u"", true},
               {nullptr, u"", true}};
  for (const auto& c : cases) {
    // The old content shows that a failed lookup clears the string instead of leaving it as it
    // was.
    TDynString value(u"stale", 5);
    GetEnvVar(value, c.name);
    EXPECT_EQ(value.Str(), c.value) << (c.name ? c.name : "(null)");
    EXPECT_EQ(value.IsNull(), c.null) << (c.name ? c.name : "(null)");
    // The returned buffer belongs to the caller and is given back with FreeWide; null means that
    // there is no value.
    char16_t* buffer = GetEnvVarAlloc(c.name);
    EXPECT_EQ(buffer == nullptr, c.null) << (c.name ? c.name : "(null)");
    EXPECT_EQ(buffer ? std::u16string(buffer) : std::u16string(), c.value);
    FreeWide(buffer);
  }
  ::unsetenv("ZPX_COPIER_TEST_SET");
  ::unsetenv("ZPX_COPIER_TEST_EMPTY");
}

TEST(CopierRunTexts, SystemMessagesEndTheStatusTextOnALineOfTheirOwn) {
  // The expected text comes from the system at run time, so the test does not depend on the
  // wording or language of the message.
  const QString noEntry = ToolSystemErrorText(ENOENT);
  ASSERT_FALSE(noEntry.isEmpty());
  const struct {
    bool useLastError;
    uint32_t lastError, code;
    QString line;
  } cases[] = {{false, 0, ENOENT, noEntry},
               {true, ENOENT, EACCES, noEntry},  // the last error wins over the code
               {false, EACCES, ENOENT, noEntry}};
  for (const auto& c : cases) {
    // The last error is set in each case, also where the flag is false, to show that it is then
    // ignored in favour of the code.
    SetToolLastError(c.lastError);
    TCopierRun run;
    run.StatusText = QStringLiteral("DEL: /x");
    run.AppendSystemMessage(c.useLastError, c.code);
    EXPECT_EQ(run.StatusText, QStringLiteral("DEL: /x\n") + c.line) << c.useLastError;
  }
  SetToolLastError(0);
}

TEST(CopierPaths, PartsOfPaths) {
  // A ".." removes the folder before it. At the start of a relative path there is none to remove,
  // so it stays; directly below the root it is dropped. Backslashes become slashes, and a slash at
  // the end is kept.
  const struct {
    const char* in;
    const char* normal;
  } normal[] = {
      {"C:/A/./B/../c.exe", "C:/A/c.exe"}, {"\\\\srv\\share\\x", "//srv/share/x"}, {"../x", "../x"},
      {"../../x", "../../x"},             {"/a/b/", "/a/b/"},                      {"/../x", "/x"},
      {"/a/..", "/"},
  };
  for (const auto& n : normal) EXPECT_EQ(NormalizePath(n.in), QString(n.normal)) << n.in;
  EXPECT_EQ(ExtractFolderPart("/A/B/x.exe"), QStringLiteral("/A/B/"));
  // A closing slash does not count as the separator, so the result is the parent folder and not
  // the path itself.
  EXPECT_EQ(ExtractFolderPart("/A/B/"), QStringLiteral("/A/"));
  // Without any slash the whole text comes back, not an empty folder, so callers cannot take the
  // result for a folder unseen.
  EXPECT_EQ(ExtractFolderPart("x.exe"), QStringLiteral("x.exe"));
  EXPECT_EQ(ExtractFileNamePart("/A/x.exe"), QStringLiteral("x.exe"));
  EXPECT_EQ(ExtractFileNamePart("x.exe"), QStringLiteral("x.exe"));
  EXPECT_EQ(ExtractFileNamePart("/A/"), QString());
  EXPECT_EQ(CommandPath(u"C:\\Temp\\a.txt"), QStringLiteral("C:/Temp/a.txt"));
  EXPECT_TRUE(OwnProgramPath().endsWith(QStringLiteral("copier_tests")));
}

TEST(CopierBackups, BackupKeepsTheTargetWholeUnderTheCopiersOwnName) {
  QTemporaryDir dir;
  const QString target = dir.path() + "/a.dll";
  QString backup;
  EXPECT_FALSE(MakeBackupFile(&backup, target, nullptr));  // missing
  EXPECT_FALSE(MakeBackupFile(&backup, dir.path(), nullptr));  // a folder
  WriteTestFile(target, "old");
  const QString empty;
  // An empty suffix selects the copier's own name: a dot, the file name, then ".zpx-bak-" and the
  // process id. A suffix with text is put directly after the target's name, as in the last case
  // below.
  ASSERT_TRUE(MakeBackupFile(&backup, target, &empty));
  // Not "a.dll.bak", which may be the user's.
  EXPECT_EQ(backup, dir.path() + "/.a.dll.zpx-bak-" + QString::number(::getpid()));
  EXPECT_EQ(ReadTestFile(target), QByteArray("old"));
  EXPECT_EQ(ReadTestFile(backup), QByteArray("old"));
  // Restoring over the target itself leaves one name.
  EXPECT_TRUE(RestoreBackupFile(backup, target));
  // If both names are hard links to one file, a POSIX rename from one to the other does nothing
  // and leaves both, so the removal of the backup name needs its own check.
  EXPECT_FALSE(QFile::exists(backup));
  EXPECT_EQ(ReadTestFile(target), QByteArray("old"));
  // An older backup that cannot be deleted: no backup, target in place.
  WriteTestFile(target + ".old", "older");
  // On Linux, deleting a file depends on the rights of its folder and not on the file's mode, so
  // it is MakeBackupFile that takes the read-only mode as a reason to refuse.
  ASSERT_EQ(::chmod((target + ".old").toLocal8Bit().constData(), 0444), 0);
  const QString suffix = ".old";
  EXPECT_FALSE(MakeBackupFile(&backup, target, &suffix));
  EXPECT_EQ(ReadTestFile(target), QByteArray("old"));
  EXPECT_EQ(ReadTestFile(target + ".old"), QByteArray("older"));
}

TEST(CopierFiles, CheckedStringsAndFileStarts) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/s.bin";
  int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ChecksumPair sum;
  ASSERT_TRUE(WriteCheckedString(fd, u"ab", &sum));
  // The layout is the length, its bitwise complement, then the UTF-16 units, low byte first. The
  // length counts units and not bytes: "ab" gives 2 and FFFFFFFE, followed by four bytes of text.
  // The checksum covers all twelve bytes, header included.
  const uint8_t expected[] = {0x02, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0, 0x62, 0};
  EXPECT_EQ(sum, ChecksumPair::Of(expected, sizeof expected));
  ::close(fd);
  EXPECT_EQ(ReadTestFile(path), QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));

  fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
  std::u16string text;
  ChecksumPair back;
  EXPECT_TRUE(ReadCheckedString(fd, &text, &back));
  EXPECT_EQ(text, u"ab");
  EXPECT_EQ(back, sum);
  ::close(fd);
  // The complement of 2 ends in FE; here it is FF, so the two header fields disagree and reading
  // must fail although the text itself is whole.
  const uint8_t bad[] = {0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0, 0x62, 0};
  WriteTestFile(path, QByteArray(reinterpret_cast<const char*>(bad), sizeof bad));
  fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
  EXPECT_FALSE(ReadCheckedString(fd, &text, nullptr));
  ::close(fd);

  char* utf8 = WideToUtf8Copy(u"\u00C4");
  EXPECT_STREQ(utf8, "\xC3\x84");
  // The copy is allocated with new[] and belongs to the caller.
  delete[] utf8;
  EXPECT_TRUE(HasNonAsciiChar(u"/tmp/\u0416"));
  EXPECT_FALSE(HasNonAsciiChar(u"/tmp/plain"));

  WriteTestFile(path, "0123456789");
  const QByteArray start = ReadFileStart(path, 2000);
  EXPECT_EQ(start, QByteArray("0123456789"));
  EXPECT_EQ(start.constData()[10], '\0');
  WriteTestFile(path, "");
  // An empty file gives an empty but non-null array, while a file that cannot be opened gives a
  // null one; callers can tell them apart only with isNull.
  EXPECT_FALSE(ReadFileStart(path, 2000).isNull());
  EXPECT_TRUE(ReadFileStart(dir.path() + "/none", 10).isNull());
}

TEST(CopierFiles, RemoveEmptyTreeKeepsThePathToAFile) {
  QTemporaryDir dir;
  const QString a = dir.path() + "/A";
  WriteTestFile(a + "/B/C/file.txt", "x");
  for (const char* empty : {"/B/D/E", "/F", "/B/C/G"}) QDir().mkpath(a + empty);
  bool holds = false;
  // Success does not mean that the tree is gone. The call returns true although a file keeps A, B
  // and C in place, and the second argument reports that. Empty folders beside that path still go,
  // with D removed after the E inside it.
  EXPECT_TRUE(RemoveEmptyTree(a, &holds));
  EXPECT_TRUE(holds);
  EXPECT_TRUE(QFile::exists(a + "/B/C/file.txt"));
  for (const char* gone : {"/B/D", "/F", "/B/C/G"}) EXPECT_FALSE(QFileInfo::exists(a + gone)) << gone;
  // A missing path and a file are nothing to do.
  EXPECT_TRUE(RemoveEmptyTree(dir.path() + "/none"));
  EXPECT_TRUE(RemoveEmptyTree(a + "/B/C/file.txt"));
  // A wholly empty tree goes with its top.
  QDir().mkpath(dir.path() + "/E/1/2");
  EXPECT_TRUE(RemoveEmptyTree(dir.path() + "/E"));
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/E"));
}

}  // namespace
