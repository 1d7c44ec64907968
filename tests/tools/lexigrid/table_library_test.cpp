/*
 * Saves tables to library files in a temporary folder, reads them back, and checks the bytes, the
 * loaded objects and the names left in the folder. A library is a signature, the items one after
 * another, a directory of them and finally the position of that directory, so a reader starts from
 * the end of the file. Saving goes through a temporary file beside the target, which is why many
 * tests compare the folder's entries as well as the contents. Saves that fail or are killed run in
 * child processes, so that limits and signals do not reach the test program. The last tests cover
 * the reading layer underneath: refused file kinds, counts, positions and length-prefixed texts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/save_temp_file.h"
#include "section_bytes.h"
#include "tools/lexigrid/file_chunks.h"
#include "tools/lexigrid/file_library.h"
#include "tools/lexigrid/file_read.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_saver_handle.h"
#include "tools/lexigrid/multi_table_saver_memory.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_generation.h"
#include "tools/lexigrid/table_library.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tests/common/non_regular_files.h"
#include "tests/foundation/comma_locale.h"

namespace lexigrid {
namespace {

// Returns an empty string if the file cannot be opened, the same as for an empty file. Comparisons
// with saved content still fail then, because a library is not empty.
std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// A failed assertion leaves just this helper; the calling test is marked as failed but goes on.
void WriteFileBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Copies the bytes instead of casting the pointer, because numbers in the file need not be
// aligned. The caller makes sure that four bytes follow `at`.
uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// A document: two records, their generated table and defect map.
struct TDocument {
  TMultiTableSource source;
  TMultiTable table, map;
  TDocument() {
    source.AddArgumentColumn("x");
    source.AddValueColumn("y");
    // The arguments 0, 1 and 2 on one axis each have a record, so generation has nothing to
    // restore.
    const double cells[3][2] = {{0, 1}, {1, 3}, {2, 4}};
    for (int r = 0; r < 3; ++r) {
      source.AddRecord();
      source.SetCell(r, 0, cells[r][0]);
      source.SetCell(r, 1, cells[r][1]);
    }
    // EXPECT and not ASSERT: a fatal assertion returns from its function, which gtest does not
    // support in a constructor.
    EXPECT_EQ(GenerateTable(&source, &table, nullptr, nullptr, &map, nullptr), grDone);
  }
};

class TableLibrary : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts with an empty folder, which is
  // deleted with the object.
  QTemporaryDir dir_;
  QString Path(const char* name) const { return dir_.filePath(name); }
  // The names in the folder (temporary files of a save included).
  QStringList Entries() const {
    // Hidden is needed because the temporary files start with a dot. Folders and named pipes are
    // not listed.
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

TEST_F(TableLibrary, ASourceAloneGivesSignatureSectionAndOneEntry) {
  TMultiTableSource source;
  ASSERT_TRUE(SaveTableLibrary(Path("a.mit"), &source, nullptr, nullptr, nullptr));
  const std::string bytes = ReadFileBytes(Path("a.mit"));
  TMultiTableSaverMemory section;
  // The section is produced by the source itself, so this test fixes what the library puts around
  // it and not the format of the section.
  ASSERT_TRUE(source.Save(section));
  // The sizes add up as follows: the signature takes 21 bytes and the section 54, so the directory
  // starts at 75. Its entry is a marker byte 1 and five 32-bit numbers: the key, then start and
  // size in two words each, the low word second. That makes 21 bytes. The end byte 0 and the
  // 8-byte directory position bring the file to 105.
  const std::string expected = TSectionBytes()
                                   .Text("MultiTableFileLibrary")
                                   .Raw(section.Bytes.data(), section.Bytes.size())
                                   .Byte(1).U32(0).U32(0).U32(21).U32(0).U32(54)
                                   .Byte(0)
                                   .U32(0).U32(75)
                                   .Bytes();
  EXPECT_EQ(bytes.size(), 105u);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(Entries(), QStringList{"a.mit"});
}

TEST_F(TableLibrary, AWholeDocumentRoundTripsWithItsItemsInOrder) {
  TDocument doc;
  const std::string remark = "Замечание\nline 2";
  ASSERT_TRUE(SaveTableLibrary(Path("d.mit"), &doc.source, &doc.table, &doc.map, &remark));
  const std::string bytes = ReadFileBytes(Path("d.mit"));
  // The directory lists the items newest first: 4, 2, 1, 0.
  const uint32_t directory = U32At(bytes, bytes.size() - 4);
  std::vector<uint32_t> keys, starts;
  // Each entry is 21 bytes long and begins with 1; the first other byte ends the list. The key is
  // at offset 1, and the low word of the start at 1 + 4 + 4 = 9.
  for (size_t at = directory; bytes[at] == 1; at += 21) {
    keys.push_back(U32At(bytes, at + 1));
    starts.push_back(U32At(bytes, at + 9));
  }
  EXPECT_EQ(keys, (std::vector<uint32_t>{4, 2, 1, 0}));
  // Read backwards, the starts must rise, which shows that the items lie in the file in the
  // opposite order to the directory.
  EXPECT_TRUE(std::is_sorted(starts.rbegin(), starts.rend())) << "written 0, 1, 2, 4";
  // The item written first follows directly after the 21 bytes of the signature.
  EXPECT_EQ(starts.back(), 21u);

  TMultiTableSource source;
  TMultiTable table, map;
  std::string back;
  ASSERT_TRUE(LoadTableLibrary(Path("d.mit"), &source, &table, &map, &back));
  EXPECT_EQ(back, remark);
  EXPECT_EQ(source.RecordCount(), 3);
  EXPECT_EQ(source.GetCell(2, 1), 4.0);
  ASSERT_TRUE(table.HoldsData());
  EXPECT_EQ(table.ValueTotal, doc.table.ValueTotal);
  ASSERT_TRUE(map.HoldsData());
}

// A table saved where the C library takes a decimal comma is the table
// saved in the C locale, byte for byte, and reads back with its fractions.
TEST_F(TableLibrary, ADocumentSavedUnderACommaLocaleReadsBackTheSame) {
  TMultiTableSource fractions;
  fractions.AddArgumentColumn("x");
  fractions.AddValueColumn("y");
  // Fractions, a negative number and one written with an exponent: values that would change if a
  // number passed through text with a decimal comma.
  const double cells[3][2] = {{0.25, 1.5}, {0.5, -2.75}, {1.125, 1e-7}};
  for (int r = 0; r < 3; ++r) {
    fractions.AddRecord();
    fractions.SetCell(r, 0, cells[r][0]);
    fractions.SetCell(r, 1, cells[r][1]);
  }
  TMultiTable table, map;
  ASSERT_EQ(GenerateTable(&fractions, &table, nullptr, nullptr, &map, nullptr), grDone);
  const std::string remark = "0.5";
  ASSERT_TRUE(SaveTableLibrary(Path("c.mit"), &fractions, &table, &map, &remark));
  {
    // Lives in this block, so both the save and the load in it run under the comma locale. The
    // file it is compared with was saved before.
    const CommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "no locale with a decimal comma (scripts/setup.sh installs ru_RU.UTF-8)";
    ASSERT_TRUE(SaveTableLibrary(Path("comma.mit"), &fractions, &table, &map, &remark));
    TMultiTableSource source;
    TMultiTable backTable, backMap;
    std::string backRemark;
    ASSERT_TRUE(LoadTableLibrary(Path("comma.mit"), &source, &backTable, &backMap, &backRemark));
    ASSERT_EQ(source.RecordCount(), 3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) EXPECT_EQ(source.GetCell(r, c), cells[r][c]) << r << " " << c;
    EXPECT_EQ(backTable.ValueTotal, table.ValueTotal);
    EXPECT_EQ(backRemark, remark);
  }
  EXPECT_EQ(ReadFileBytes(Path("comma.mit")), ReadFileBytes(Path("c.mit")));
}

TEST_F(TableLibrary, MissingItemsLeaveTheirObjectsAlone) {
  TDocument doc;
  // The file holds item 1 alone. `other` is filled beforehand, so the load can show which of its
  // objects it leaves as they were.
  ASSERT_TRUE(SaveTableLibrary(Path("t.mit"), nullptr, &doc.table, nullptr, nullptr));
  TDocument other;
  std::string remark = "old";
  ASSERT_TRUE(LoadTableLibrary(Path("t.mit"), &other.source, &other.table, &other.map, &remark));
  EXPECT_EQ(other.source.RecordCount(), 3) << "no item 0: the source stays";
  EXPECT_TRUE(other.map.HoldsData()) << "no item 2: the map stays";
  // The remark differs from the objects: without an item it is emptied and does not keep its old
  // text.
  EXPECT_TRUE(remark.empty()) << "no remark item";
}

// A library written by hand: a remark in the legacy code page (item 3),
// with or without the UTF-8 remark (item 4).
void WriteRemarkLibrary(const QString& path, bool withUtf8) {
  // Follows the order the library needs: create, then begin, write and end each item, then commit.
  TFileLibrary library;
  ASSERT_TRUE(library.Create(path, kTableLibrarySignature));
  TMultiTableSaverHandle saver;
  // The saver writes straight to the library's handle, so it can be taken over only after Create,
  // and writing belongs between BeginItem and EndItem.
  saver.Handle = library.Handle;
  ASSERT_TRUE(library.BeginItem(tlkLegacyRemark));
  ASSERT_TRUE(WriteCountedString(saver, "\xCF\xF0\xE8"));  // "При" in code page 1251
  ASSERT_TRUE(library.EndItem());
  if (withUtf8) {
    ASSERT_TRUE(library.BeginItem(tlkRemark));
    ASSERT_TRUE(WriteCountedString(saver, "utf"));
    ASSERT_TRUE(library.EndItem());
  }
  // Commit puts the finished file under its name. A library dropped before this leaves the target
  // as it was.
  ASSERT_TRUE(library.Commit());
}

TEST_F(TableLibrary, TheLegacyRemarkIsReadOnlyWithoutTheUtf8One) {
  WriteRemarkLibrary(Path("old.mit"), false);
  WriteRemarkLibrary(Path("both.mit"), true);
  std::string remark;
  ASSERT_TRUE(LoadTableLibrary(Path("old.mit"), nullptr, nullptr, nullptr, &remark));
  EXPECT_EQ(remark, "При");
  // The same string is used again, so it has to change from the first remark to the UTF-8 one,
  // although both items are in the file.
  ASSERT_TRUE(LoadTableLibrary(Path("both.mit"), nullptr, nullptr, nullptr, &remark));
  EXPECT_EQ(remark, "utf");
}

TEST_F(TableLibrary, DamagedFilesFailToLoad) {
  TMultiTableSource source;
  ASSERT_TRUE(SaveTableLibrary(Path("good.mit"), &source, nullptr, nullptr, nullptr));
  // This file has the 105 bytes laid out in the first test, and the offsets of the damaged copies
  // below are counted from that layout.
  const std::string good = ReadFileBytes(Path("good.mit"));
  std::string wrongSignature = good;
  wrongSignature[0] = 'm';
  std::string pastTheEnd = good;
  const uint32_t far = 4000;
  // Overwrites the low word of the directory position with 4000, far behind the end at 105.
  std::memcpy(pastTheEnd.data() + pastTheEnd.size() - 4, &far, 4);
  std::string badSection = good;
  // Byte 21 is the first of the source's section, so this changes its second byte while the
  // library's own signature and directory stay intact.
  badSection[21 + 1] = 'm';  // the source's signature
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"7 bytes", good.substr(0, 7)},
      {"signature only", good.substr(0, 21)},
      {"wrong signature", wrongSignature},
      {"directory position past the end", pastTheEnd},
      {"cut directory", good.substr(0, 21 + 54 + 10) + good.substr(good.size() - 8)},
      {"damaged section", badSection},
  };
  for (const auto& c : cases) {
    WriteFileBytes(Path("bad.mit"), c.bytes);
    // Each case loads into a new source, so nothing left by one damaged file can affect the next.
    TMultiTableSource loaded;
    EXPECT_FALSE(LoadTableLibrary(Path("bad.mit"), &loaded, nullptr, nullptr, nullptr)) << c.what;
  }
  EXPECT_FALSE(LoadTableLibrary(Path("missing.mit"), &source, nullptr, nullptr, nullptr));
}

TEST_F(TableLibrary, ADirectoryEndedByAnyOtherByteStillReads) {
  TDocument doc;
  ASSERT_TRUE(SaveTableLibrary(Path("e.mit"), &doc.source, nullptr, nullptr, nullptr));
  std::string bytes = ReadFileBytes(Path("e.mit"));
  // The position takes the last 8 bytes, which makes the byte before them the end of the
  // directory. It is normally 0; with 2 the list has to end just the same.
  bytes[bytes.size() - 9] = 2;
  WriteFileBytes(Path("e.mit"), bytes);
  TMultiTableSource source;
  ASSERT_TRUE(LoadTableLibrary(Path("e.mit"), &source, nullptr, nullptr, nullptr));
  EXPECT_EQ(source.RecordCount(), 3);
}

// A save that fails half-way (the file size limit stops the writes) keeps
// the previous document and leaves no temporary file behind. The save runs
// in a child process, whose limit does not reach the tests.
TEST_F(TableLibrary, AFailedSaveKeepsThePreviousDocument) {
  TDocument small;
  ASSERT_TRUE(SaveTableLibrary(Path("keep.mit"), &small.source, nullptr, nullptr, nullptr));
  const std::string before = ReadFileBytes(Path("keep.mit"));

  TMultiTableSource large;
  large.AddArgumentColumn("x");
  large.AddValueColumn("y");
  // The saved records must take more than the 64 KiB allowed below, or the save would succeed and
  // the test would prove nothing.
  for (int r = 0; r < 20000; ++r) {
    large.AddRecord();
    large.SetCell(r, 0, r);
    large.SetCell(r, 1, r);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends a process that writes beyond its limit. Ignored, it lets the
    // write return an error, and the save can clean up and report it.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit leaves the child without running the destructors and exit handlers copied from the
    // test program, one of which would delete the temporary folder. Status 0 means that the save
    // failed as expected.
    _exit(SaveTableLibrary(Path("keep.mit"), &large, nullptr, nullptr, nullptr) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status means something only if the child ended by itself, so this is checked before
  // it is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports its failure";
  EXPECT_EQ(ReadFileBytes(Path("keep.mit")), before);
  EXPECT_EQ(Entries(), QStringList{"keep.mit"});

  // Unfinished and dropped: the target is untouched as well.
  {
    // The library goes out of scope with an item begun and no Commit, and must take its temporary
    // file with it.
    TFileLibrary library;
    ASSERT_TRUE(library.Create(Path("keep.mit"), kTableLibrarySignature));
    ASSERT_TRUE(library.BeginItem(tlkSource));
  }
  EXPECT_EQ(ReadFileBytes(Path("keep.mit")), before);
  EXPECT_EQ(Entries(), QStringList{"keep.mit"});
}

// A save of `path` in a child process that stops after its first bytes,
// its temporary file made and locked; the child's id once it got there.
pid_t StartSaveThatStops(const QString& path) {
  // The child sends one byte through this pipe once it has written data, so the parent does not
  // have to guess how long to wait.
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    TFileLibrary library;
    if (!library.Create(path, kTableLibrarySignature) || !library.BeginItem(tlkSource) ||
        !library.WriteBytes("half", 4))
      _exit(1);
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    // Keeps the process alive with the library open. pause returns after a handled signal, hence
    // the loop.
    for (;;) pause();
  }
  // The parent has to close its own write end. Otherwise a child that exits early would leave the
  // read below waiting, because the pipe would still have a writer.
  close(ready[1]);
  char done = 0;
  // True only if the byte arrived. If the child exits first the read returns 0, and if fork failed
  // the read is not tried at all.
  const bool reached = child > 0 && read(ready[0], &done, 1) == 1;
  close(ready[0]);
  // A child that did not get far enough is ended and reaped here, so a result of -1 leaves no
  // process behind.
  if (!reached && child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return reached ? child : -1;
}

// A child of StartSaveThatStops, killed at the latest when the object goes.
struct TStoppedSave {
  explicit TStoppedSave(const QString& path) : Pid(StartSaveThatStops(path)) {}
  ~TStoppedSave() { Kill(); }
  // A copy would hold the same id, and both would kill and wait for it; by the second time the id
  // might belong to another process.
  TStoppedSave(const TStoppedSave&) = delete;
  TStoppedSave& operator=(const TStoppedSave&) = delete;
  // Can be called more than once, since Pid becomes -1 afterwards. The check at the top is
  // essential: kill with -1 would signal each process the user may signal.
  void Kill() {
    if (Pid <= 0) return;
    // SIGKILL cannot be caught, so no cleanup runs in the child and its temporary file stays in
    // the folder.
    kill(Pid, SIGKILL);
    // Once the child has been reaped it holds no files open, so the lock on its temporary file is
    // gone when the next save looks.
    waitpid(Pid, nullptr, 0);
    Pid = -1;
  }
  pid_t Pid;
};

// A save killed half-way leaves its temporary file; the next save of the
// same table removes it, but not the file of a save that is still running.
TEST_F(TableLibrary, ASaveRemovesWhatKilledSavesOfItsTableLeftButNotARunningSave) {
  TDocument doc;
  ASSERT_TRUE(SaveTableLibrary(Path("t.mit"), &doc.source, nullptr, nullptr, nullptr));
  const std::string saved = ReadFileBytes(Path("t.mit"));
  TStoppedSave running(Path("t.mit"));
  ASSERT_GT(running.Pid, 0);
  // Taken while just the first save has its file, this is the list expected again after the killed
  // one's file is removed.
  const QStringList runningEntries = Entries();
  TStoppedSave killed(Path("t.mit"));
  ASSERT_GT(killed.Pid, 0);
  killed.Kill();
  const QStringList before = Entries();
  // The table and two temporary files: starting the second save did not remove the file of the
  // first, which is still running.
  ASSERT_EQ(before.size(), 3) << before.join(u' ').toStdString();
  for (const QString& name : before) {
    if (name == u"t.mit") continue;
    EXPECT_TRUE(IsSaveTempName(QFile::encodeName(name), "t.mit")) << name.toStdString();
  }
  EXPECT_EQ(ReadFileBytes(Path("t.mit")), saved);

  ASSERT_TRUE(SaveTableLibrary(Path("t.mit"), &doc.source, &doc.table, nullptr, nullptr));
  EXPECT_EQ(Entries(), runningEntries) << "only the running save's file is left";
  // Once that save is killed too, its file goes at the next save.
  running.Kill();
  ASSERT_TRUE(SaveTableLibrary(Path("t.mit"), &doc.source, nullptr, nullptr, nullptr));
  EXPECT_EQ(Entries(), QStringList{"t.mit"});
  // Saving the same source again gives the same bytes as at the start, so the content does not
  // depend on the saves in between.
  EXPECT_EQ(ReadFileBytes(Path("t.mit")), saved);
}

// Beside the table, only what has exactly the form of its temporary files
// and is an unlocked regular file of this user is removed: a link of that
// name (and the file it leads to), a folder, a named pipe, a file of
// another user, the temporary files of another table and names that only
// come close are kept.
TEST_F(TableLibrary, ASaveKeepsEverythingElseBesideItsTable) {
  TDocument doc;
  const QString outside = Path("outside");
  ASSERT_TRUE(QDir().mkpath(outside));
  const QString aside = outside + "/.t.mit.zpx-save-0000000b.tmp";
  WriteFileBytes(aside, "elsewhere");
  // The link has exactly the name of a leftover but leads to a file in another folder. Neither the
  // link nor its target may be removed.
  ASSERT_EQ(symlink(QFile::encodeName(aside).constData(),
                    QFile::encodeName(Path(".t.mit.zpx-save-0000000a.tmp")).constData()),
            0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(".t.mit.zpx-save-00000002.tmp"));
  ASSERT_EQ(mkfifo(QFile::encodeName(Path(".t.mit.zpx-save-00000003.tmp")).constData(), 0600), 0);
  // Each name breaks the pattern in one place: another table, seven digits instead of eight, a
  // letter that is no hexadecimal digit, a capital digit, an extra ending, no leading dot, no save
  // mark, and a longer table name.
  const char* const nearMisses[] = {".u.mit.zpx-save-00000001.tmp", ".t.mit.zpx-save-0000001.tmp",
                                    ".t.mit.zpx-save-0000000g.tmp", ".t.mit.zpx-save-0000000F.tmp",
                                    ".t.mit.zpx-save-00000001.tmp.bak", "t.mit.zpx-save-00000001.tmp",
                                    ".t.mit.00000001.tmp", ".tt.mit.zpx-save-00000001.tmp"};
  // Each file contains its own name, so the check at the end also notices if one was overwritten
  // or exchanged.
  for (const char* name : nearMisses) WriteFileBytes(Path(name), name);
  QStringList expected{"t.mit", ".t.mit.zpx-save-0000000a.tmp", ".t.mit.zpx-save-00000002.tmp",
                       ".t.mit.zpx-save-00000003.tmp"};
  for (const char* name : nearMisses) expected << name;
  // Giving a file to another user normally takes root rights, so this case is added only when the
  // tests run as root.
  if (geteuid() == 0) {
    WriteFileBytes(Path(".t.mit.zpx-save-00000004.tmp"), "another user's");
    ASSERT_EQ(chown(QFile::encodeName(Path(".t.mit.zpx-save-00000004.tmp")).constData(), 65534, 65534), 0);
    expected << ".t.mit.zpx-save-00000004.tmp";
  }
  // The one leftover.
  WriteFileBytes(Path(".t.mit.zpx-save-00000005.tmp"), "left by a killed save");

  ASSERT_TRUE(SaveTableLibrary(Path("t.mit"), &doc.source, nullptr, nullptr, nullptr));
  // System is needed for the named pipe, and AllEntries also lists the folder that has a
  // leftover's name.
  QStringList entries = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
  entries.removeAll(QStringLiteral("outside"));
  // Both lists are sorted the same way, because the order in which QDir returns names is not the
  // order in which they were added.
  entries.sort();
  expected.sort();
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(ReadFileBytes(aside), "elsewhere");
  for (const char* name : nearMisses) EXPECT_EQ(ReadFileBytes(Path(name)), name);
}

// A name near the system's limit still leaves room for the temporary
// file's marks: the save works and its leftovers are known.
TEST_F(TableLibrary, ATableWithALongNameSavesAndCleansUp) {
  // The letter takes two bytes in UTF-8, so the name has 120 * 2 + 4 = 244 bytes.
  const QString name = QString(120, QChar(0x0436)) + ".mit";  // 244 bytes in UTF-8
  const QByteArray native = QFile::encodeName(name);
  ASSERT_EQ(native.size(), 244);
  const QByteArray prefix = SaveTempNamePrefix(native);
  // The 12 bytes are the eight digits and ".tmp". With the whole name the temporary one would need
  // 1 + 244 + 10 + 12 = 267 bytes, above the 255 that Linux allows, so the prefix has to hold a
  // shortened name.
  ASSERT_LE(prefix.size() + 12, NAME_MAX);
  EXPECT_TRUE(QString::fromUtf8(prefix).isValidUtf16());
  // Built from the same prefix the save uses, so this file has to be recognised as a leftover of
  // this table although its name is shortened.
  const QString leftover = QFile::decodeName(prefix + "0000000e.tmp");
  WriteFileBytes(dir_.filePath(leftover), "left");
  ASSERT_TRUE(QFile::exists(dir_.filePath(leftover)));
  TDocument doc;
  ASSERT_TRUE(SaveTableLibrary(dir_.filePath(name), &doc.source, nullptr, nullptr, nullptr));
  EXPECT_EQ(Entries(), QStringList{name});
}

TEST_F(TableLibrary, ASaveOverAReadOnlyDocumentOrAFolderFails) {
  TMultiTableSource source;
  ASSERT_TRUE(SaveTableLibrary(Path("ro.mit"), &source, nullptr, nullptr, nullptr));
  // Replacing a file by renaming another over it asks for rights on the folder, not on the file,
  // so a read-only document is protected only if the save looks at its permissions.
  QFile::setPermissions(Path("ro.mit"), QFileDevice::ReadOwner);
  const std::string before = ReadFileBytes(Path("ro.mit"));
  // Changes the source, so a save that went through after all would show in the bytes.
  source.AddArgumentColumn("x");
  EXPECT_FALSE(SaveTableLibrary(Path("ro.mit"), &source, nullptr, nullptr, nullptr));
  EXPECT_EQ(ReadFileBytes(Path("ro.mit")), before);
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.mit"));
  EXPECT_FALSE(SaveTableLibrary(Path("folder.mit"), &source, nullptr, nullptr, nullptr));
}

// A table, library or settings file the user names that is a named pipe
// (an open that waits would wait for a writer for ever), a device, a socket,
// a folder, missing or unreadable is refused at once.
TEST_F(TableLibrary, AFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  special_files::TSpecialEntries entries(dir_.path(), "[Section]\r\nKey=1\r\n");
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    TFileRead reader;
    // Just the regular files may open. The call has to return for the others too: an open that
    // waited on the pipe would hang the test here.
    EXPECT_EQ(reader.Open(c.Path), c.Regular);
    TFileLibrary library;
    // Even the regular file is refused, because its text does not begin with this signature.
    EXPECT_FALSE(library.Open(c.Path, "EXPLIB")) << "no library, whatever it is";
    TUTF8MemIniFile ini;
    // A missing settings file counts as loaded, unlike a missing table; the other kinds that are
    // not regular files fail.
    EXPECT_EQ(ini.LoadFromFile(c.Path), c.Regular || std::string(c.Kind) == "missing");
  }
}

TEST_F(TableLibrary, FileReadsCountWhatArrivedAndTextsCheckTheirLength) {
  // The file holds a length of 0, a length of -1 and five letters, 13 bytes in all. The size is
  // given because the text contains zeros, and the literal is split because "abcde" would
  // otherwise be read as part of the hexadecimal escape.
  WriteFileBytes(Path("r.bin"), std::string("\x00\x00\x00\x00\xFF\xFF\xFF\xFF" "abcde", 13));
  TFileRead reader;
  TwoDwordsSize size;
  ASSERT_TRUE(reader.Open(Path("r.bin"), &size));
  EXPECT_EQ(size.Value(), 13u);
  std::string text = "x";
  EXPECT_TRUE(ReadSizedString(reader, &text));
  EXPECT_EQ(text, "");
  // Set again so that the empty text below shows that a failed read clears it as well.
  text = "x";
  EXPECT_FALSE(ReadSizedString(reader, &text)) << "negative length";
  EXPECT_EQ(text, "");
  char buffer[8];
  // Starts at byte 8, where five of the eight requested bytes are left. The read fails but counts
  // the five, while the position moves on by the full request, 8 + 8 = 16.
  EXPECT_FALSE(reader.Read(buffer, 8));
  EXPECT_EQ(reader.LastReadCount(), 5u);
  EXPECT_EQ(reader.Position.Value(), 16u);
  // Going back is needed because the position is past the end after the short read. The seek also
  // resets the count of the last read.
  ASSERT_TRUE(reader.Seek(TwoDwordsSize::From(8)));
  EXPECT_EQ(reader.LastReadCount(), 0u);
  EXPECT_TRUE(reader.Read(buffer, 5));
  EXPECT_EQ(std::string(buffer, 5), "abcde");
  EXPECT_FALSE(reader.Open(Path("none.bin")));
  EXPECT_FALSE(reader.Open(QString()));

  // A length far beyond the file fails without taking that much memory.
  WriteFileBytes(Path("long.bin"), std::string("\xF0\xFF\xFF\x7F" "abc", 7));
  TFileRead longReader;
  ASSERT_TRUE(longReader.Open(Path("long.bin")));
  std::unique_ptr<char[]> bytes;
  // Starts at 5, so the 0 below shows that a failed read resets the length too.
  int32_t length = 5;
  EXPECT_FALSE(ReadSizedBuffer(longReader, &bytes, &length));
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(length, 0);
  ASSERT_TRUE(longReader.Seek(TwoDwordsSize::From(0)));
  WriteFileBytes(Path("ok.bin"), std::string("\x03\x00\x00\x00" "abc", 7));
  TFileRead okReader;
  ASSERT_TRUE(okReader.Open(Path("ok.bin")));
  ASSERT_TRUE(ReadSizedBuffer(okReader, &bytes, &length));
  EXPECT_EQ(length, 3);
  // Comparing as a C string needs a zero after the three bytes. The file has none, so the reader
  // adds it.
  EXPECT_STREQ(bytes.get(), "abc");
}

TEST(FileChunks, ZeroCountsInvalidHandlesAndTheEndOfTheFile) {
  // The count goes both ways: the number of bytes wanted on entry, the number read on return. With
  // 0 wanted the call succeeds before the handle or the buffer matters.
  int32_t count = 0;
  EXPECT_TRUE(ReadFileChunked(-1, nullptr, &count));
  count = 4;
  char buffer[16];
  EXPECT_FALSE(ReadFileChunked(-1, buffer, &count));
  // A failed read leaves the count as the caller set it, so the return value has to be checked
  // before the count is used.
  EXPECT_EQ(count, 4);
  QTemporaryDir dir;
  const QString path = dir.filePath("f");
  WriteFileBytes(path, "12345");
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  count = 16;
  // Reaching the end of the file is no failure: 16 bytes are wanted, 5 exist, and the count tells
  // the caller so.
  EXPECT_TRUE(ReadFileChunked(fd, buffer, &count));
  EXPECT_EQ(count, 5);
  ::close(fd);
}

}  // namespace
}  // namespace lexigrid
