// The installed-files database: its file form, bounds on outside input,
// merging, auto files, deleting unreferenced files and pruning.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "record_fakes.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/installed_auto_files.h"
#include "tools/uninstaller/installed_db.h"

namespace uninstaller {
namespace {

std::string Folder(const std::string& name, uint32_t children) {
  return std::string(1, '\1') + LeString(name) + LeChecked(children);
}
std::string File(const std::string& name, std::initializer_list<uint32_t> refs) {
  std::string s = std::string(1, '\0') + LeString(name) + LeChecked(static_cast<uint32_t>(refs.size()));
  for (uint32_t r : refs) s += LeWord(r);
  return s;
}
std::string Root(uint32_t children) { return std::string(1, '\1') + LeChecked(children); }
std::string Header(std::initializer_list<const char*> packages, uint32_t roots) {
  std::string s = LeWord(0) + LeChecked(static_cast<uint32_t>(packages.size()));
  for (const char* p : packages) s += LeString(p);
  return s + LeChecked(roots);
}

bool ReadDb(TInstalledDB& db, const std::string& bytes) {
  TBytesRead r(bytes.data(), bytes.size());
  return db.ReadFrom(r);
}

TEST(InstalledDB, EmptyDatabaseIsThirtyEightBytesAndAMissingFileLoadsEmpty) {
  QTemporaryDir dir;
  TInstalledDB db;
  ASSERT_TRUE(db.Load(dir.filePath(QStringLiteral("Install/files.dat"))));
  const QString path = dir.filePath(QStringLiteral("Install/files.dat"));
  ASSERT_TRUE(db.Save(path, nullptr, false));
  EXPECT_EQ(ReadFileBytes(path), Header({}, 2) + Root(0) + Root(0));
  EXPECT_EQ(ReadFileBytes(path).size(), 38u);
}

TEST(InstalledDB, DamagedFilesAreRefused) {
  struct TCase {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"version 1", LeWord(1) + LeChecked(0) + LeChecked(2) + Root(0) + Root(0)},
      {"three roots", Header({}, 3) + Root(0) + Root(0) + Root(0)},
      {"root stored as a file", Header({}, 2) + std::string(1, '\0') + LeString("X") + LeChecked(0)},
      {"counts differ", LeWord(0) + LeWord(1) + LeWord(2)},
      {"index beyond the packages", Header({"P"}, 1) + Root(1) + File("A.DLL", {1})},
      {"name climbing out", Header({"P"}, 1) + Root(1) + File("..", {0})},
      {"name with a delimiter", Header({"P"}, 1) + Root(1) + File("A/B", {0})},
      {"child count beyond the bytes", Header({}, 1) + Root(0x7FFFFFFF)},
      {"ends early", Header({"P"}, 1) + Root(2) + File("A.DLL", {0})},
      {"one identifier twice", Header({"P", "P"}, 0)},
      {"two children of one name", Header({"P"}, 1) + Root(2) + File("A", {0}) + Folder("A", 0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TInstalledDB db;
    EXPECT_FALSE(ReadDb(db, c.Bytes));
  }
}

TEST(InstalledDB, NestingIsBounded) {
  std::string deep = Header({}, 1) + Root(1);
  for (int i = 0; i < kMaxInstalledTreeDepth + 5; ++i) deep += Folder("D", 1);
  deep += Folder("D", 0);
  TInstalledDB db;
  EXPECT_FALSE(ReadDb(db, deep));

  std::string fine = Header({}, 1) + Root(1);
  for (int i = 0; i < 20; ++i) fine += Folder("D", 1);
  fine += Folder("D", 0);
  EXPECT_TRUE(ReadDb(db, fine));
}

TEST(InstalledDB, OneRootLoadsAndWritesBackAsTwo) {
  const std::string bytes = Header({"P", "Q"}, 1) + Root(1) + Folder("BIN", 1) + File("A.DLL", {1, 0, 1});
  TInstalledDB db;
  ASSERT_TRUE(ReadDb(db, bytes));
  const TInstalledDirOrFile* file = db.Root(0).FindChild(QStringLiteral("BIN"))->FindChild(QStringLiteral("A.DLL"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->ReferenceCount(), 2);  // the repeated index counts once
  EXPECT_EQ(db.Root(1).ChildCount(), 0);
  TBytesWrite w;
  ASSERT_TRUE(db.WriteTo(w));
  EXPECT_EQ(w.Bytes, Header({"P", "Q"}, 2) + Root(1) + Folder("BIN", 1) + File("A.DLL", {1, 0}) + Root(0));
}

TEST(InstalledDB, MergeMapsPackageIndicesByName) {
  TInstalledDB source;
  ASSERT_TRUE(ReadDb(source, Header({"P"}, 1) + Root(2) + File("A.DLL", {0}) + Folder("E", 0)));
  TInstalledDB target;
  target.FindOrAddPackage(QStringLiteral("Q"));
  EXPECT_TRUE(target.MergeFrom(source));
  EXPECT_EQ(target.PackageName(1), QStringLiteral("P"));
  const TInstalledDirOrFile* file = target.Root(0).FindChild(QStringLiteral("A.DLL"));
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->ReferenceCount(), 1);
  EXPECT_EQ((*file->References())[0], 1);
  EXPECT_FALSE(target.MergeFrom(source));  // nothing new

  TInstalledDB bare;
  ASSERT_TRUE(ReadDb(bare, Header({}, 1) + Root(2) + File("B.DLL", {}) + Folder("F", 0)));
  EXPECT_FALSE(target.MergeFrom(bare));  // nodes without references only
  EXPECT_NE(target.Root(0).FindChild(QStringLiteral("B.DLL")), nullptr);
}

TEST(InstalledDB, KindConflictGivesNoChild) {
  TInstalledDirOrFile folder(true, QStringLiteral("X"), nullptr);
  bool created = false;
  ASSERT_NE(folder.FindOrAddChild(QStringLiteral("bin"), true, &created), nullptr);
  EXPECT_TRUE(created);
  EXPECT_EQ(folder.FindOrAddChild(QStringLiteral("BIN"), false), nullptr);
  EXPECT_EQ(folder.Child(0)->Name(), QStringLiteral("BIN"));
}

class InstalledDBOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    install_ = dir_.filePath(QStringLiteral("inst"));
    data_ = dir_.filePath(QStringLiteral("data"));
    QDir().mkpath(install_);
    QDir().mkpath(data_);
    db_.SetRootFolder(0, install_);
    db_.SetRootFolder(1, data_ + u'/');
  }
  QString In(const QString& relative) const { return install_ + u'/' + relative; }
  void Touch(const QString& path) { ASSERT_TRUE(WriteFileBytes(path, "x")); }

  QTemporaryDir dir_;
  QString install_;
  QString data_;
  TInstalledDB db_;
};

TEST_F(InstalledDBOnDisk, AutoFilesFollowThePatternAndItsRecursion) {
  Touch(In(QStringLiteral("Logs/a.log")));
  Touch(In(QStringLiteral("Logs/b.txt")));
  Touch(In(QStringLiteral("Logs/old/c.LOG")));
  Touch(In(QStringLiteral("Bin")));  // a file where the pattern wants a folder
  const int32_t p = db_.FindOrAddPackage(QStringLiteral("P.all"));

  ASSERT_TRUE(db_.RegisterAutoFiles(p, {{0, QStringLiteral("LOGS\\*.LOG"), false}}, nullptr));
  const TInstalledDirOrFile* logs = db_.Root(0).FindChild(QStringLiteral("LOGS"));
  ASSERT_NE(logs, nullptr);
  EXPECT_NE(logs->FindChild(QStringLiteral("A.LOG")), nullptr);
  EXPECT_EQ(logs->FindChild(QStringLiteral("B.TXT")), nullptr);
  EXPECT_EQ(logs->FindChild(QStringLiteral("OLD")), nullptr);

  ASSERT_TRUE(db_.RegisterAutoFiles(p, {{0, QStringLiteral("LOGS\\*.LOG"), true}}, nullptr));
  const TInstalledDirOrFile* old = logs->FindChild(QStringLiteral("OLD"));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->FindChild(QStringLiteral("C.LOG"))->ReferenceCount(), 1);

  // Skipped: another root, a pattern with a root part, a file in the way.
  db_.Root(0).FindOrAddChild(QStringLiteral("BIN"), false);
  ASSERT_TRUE(db_.RegisterAutoFiles(p,
                                    {{2, QStringLiteral("*"), true},
                                     {0, QStringLiteral("/etc/*"), false},
                                     {0, QStringLiteral("C:\\X\\*"), false},
                                     {0, QStringLiteral("BIN\\*"), false}},
                                    nullptr));
  EXPECT_EQ(db_.Root(0).ChildCount(), 2);

  TRecordingLog log;
  log.Cancelled = true;
  EXPECT_FALSE(db_.RegisterAutoFiles(p, {{0, QStringLiteral("*"), true}}, &log));
}

TEST_F(InstalledDBOnDisk, UnreferencedFilesGoWithTheirBackupsAndReferencedOnesStay) {
  Touch(In(QStringLiteral("Bin/foo.dll")));
  Touch(In(QStringLiteral("Bin/FOO.bak")));
  Touch(In(QStringLiteral("Bin/keep.dll")));
  Touch(In(QStringLiteral("Bin/gone.bak")));  // its file is already gone
  Touch(In(QStringLiteral("Bin/lib.dll")));
  Touch(In(QStringLiteral("Bin/lib.bak")));  // claimed by lib.exe, which stays
  Touch(data_ + QStringLiteral("/settings.bak"));
  Touch(data_ + QStringLiteral("/settings.ini"));
  const std::string bytes =
      Header({"P", "Q"}, 2) + Root(1) + Folder("BIN", 5) + File("FOO.DLL", {0}) +
      File("KEEP.DLL", {0, 1}) + File("GONE.DLL", {0}) + File("LIB.DLL", {0}) +
      File("LIB.EXE", {1}) + Root(1) + File("SETTINGS.INI", {0});
  ASSERT_TRUE(ReadDb(db_, bytes));
  EXPECT_TRUE(db_.RemovePackageRefs(0));
  EXPECT_EQ(db_.CountUnreferencedFiles(), 4);

  TRecordingLog log;
  int32_t counter = 0;
  EXPECT_TRUE(db_.DeleteUnreferencedFiles(nullptr, false, nullptr, &log, &counter, nullptr));
  EXPECT_FALSE(QFile::exists(In(QStringLiteral("Bin/foo.dll"))));
  EXPECT_FALSE(QFile::exists(In(QStringLiteral("Bin/FOO.bak"))));
  EXPECT_FALSE(QFile::exists(In(QStringLiteral("Bin/gone.bak"))));
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("Bin/keep.dll"))));
  EXPECT_FALSE(QFile::exists(In(QStringLiteral("Bin/lib.dll"))));
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("Bin/lib.bak"))));
  // The data folder's backups are the user's.
  EXPECT_FALSE(QFile::exists(data_ + QStringLiteral("/settings.ini")));
  EXPECT_TRUE(QFile::exists(data_ + QStringLiteral("/settings.bak")));
  EXPECT_EQ(counter, 4);
  EXPECT_TRUE(log.Lines.contains(QStringLiteral(".  (zpx)/Bin/foo.dll")));
  EXPECT_TRUE(log.Lines.contains(QStringLiteral(".  (данные)/settings.ini")));

  db_.PruneEmpty();
  TBytesWrite w;
  ASSERT_TRUE(db_.WriteTo(w));
  EXPECT_EQ(w.Bytes, Header({"P", "Q"}, 2) + Root(1) + Folder("BIN", 2) + File("KEEP.DLL", {1}) +
                         File("LIB.EXE", {1}) + Root(0));
  db_.ClearAllRefs();
  db_.PruneEmpty();
  EXPECT_EQ(db_.Root(0).ChildCount(), 0);
  EXPECT_EQ(db_.Root(1).ChildCount(), 0);
}

// A folder of many files: each is found by its own name as it lies on
// disk, a backup two deleted files share goes once, and lookups stay right
// while files are added and pruned.
TEST_F(InstalledDBOnDisk, AFolderOfManyFilesIsWalkedFileByFile) {
  const int32_t gone = db_.FindOrAddPackage(QStringLiteral("P.all"));
  const int32_t stays = db_.FindOrAddPackage(QStringLiteral("Q.all"));
  TInstalledDirOrFile* many = db_.Root(0).FindOrAddChild(QStringLiteral("MANY"), true);
  ASSERT_NE(many, nullptr);
  for (int i = 0; i < 40; ++i) {
    const QString name = QStringLiteral("f%1.dll").arg(i, 2, 10, QLatin1Char('0'));
    Touch(In(QStringLiteral("Many/") + name));
    many->FindOrAddChild(name.toUpper(), false)->AddPackageRef(i % 2 == 0 ? stays : gone);
  }
  for (const char* name : {"x.dll", "x.exe", "x.bak"}) Touch(In(QStringLiteral("Many/") + QLatin1String(name)));
  many->FindOrAddChild(QStringLiteral("X.DLL"), false)->AddPackageRef(gone);
  many->FindOrAddChild(QStringLiteral("X.EXE"), false)->AddPackageRef(gone);
  ASSERT_TRUE(db_.RemovePackageRefs(gone));

  TRecordingLog log;
  int32_t counter = 0;
  EXPECT_TRUE(db_.DeleteUnreferencedFiles(nullptr, false, nullptr, &log, &counter, nullptr));
  EXPECT_EQ(counter, 22);
  for (int i = 0; i < 40; ++i) {
    const QString name = QStringLiteral("f%1.dll").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(QFile::exists(In(QStringLiteral("Many/") + name)), i % 2 == 0) << i;
  }
  for (const char* name : {"x.dll", "x.exe", "x.bak"})
    EXPECT_FALSE(QFile::exists(In(QStringLiteral("Many/") + QLatin1String(name)))) << name;
  EXPECT_TRUE(log.Lines.contains(QStringLiteral(".  (zpx)/Many/f01.dll")));
  EXPECT_FALSE(log.HasWarnings);

  db_.PruneEmpty();
  EXPECT_EQ(many->ChildCount(), 20);
  EXPECT_NE(many->FindChild(QStringLiteral("F38.DLL")), nullptr);
  EXPECT_EQ(many->FindChild(QStringLiteral("F39.DLL")), nullptr);
  EXPECT_EQ(many->FindChild(QStringLiteral("X.EXE")), nullptr);
  TInstalledDirOrFile* added = many->FindOrAddChild(QStringLiteral("NEW.DLL"), false);
  EXPECT_EQ(many->FindChild(QStringLiteral("NEW.DLL")), added);
  EXPECT_EQ(many->FindOrAddChild(QStringLiteral("F00.DLL"), false)->ReferenceCount(), 1);
}

TEST_F(InstalledDBOnDisk, FailedDeletionKeepsTheBackupAndTheNode) {
  Touch(In(QStringLiteral("a.dll")));
  Touch(In(QStringLiteral("a.bak")));
  ASSERT_TRUE(ReadDb(db_, Header({}, 1) + Root(1) + File("A.DLL", {})));
  TRecordingCopier copier;
  copier.FailDeletes.append(In(QStringLiteral("a.dll")));
  EXPECT_FALSE(db_.DeleteUnreferencedFiles(&copier, true, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(copier.Requests, QStringList{QStringLiteral("DEL ") + In(QStringLiteral("a.dll"))});
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("a.bak"))));
  db_.PruneEmpty();
  // Still listed, so a later run finds it again.
  EXPECT_NE(db_.Root(0).FindChild(QStringLiteral("A.DLL")), nullptr);
}

TEST_F(InstalledDBOnDisk, KeptFilesAreDeferredAndCaseTwinsAreLeftAlone) {
  Touch(In(QStringLiteral("ZpxDelete")));
  Touch(In(QStringLiteral("twin.txt")));
  Touch(In(QStringLiteral("TWIN.txt")));
  ASSERT_TRUE(ReadDb(db_, Header({}, 1) + Root(2) + File("ZPXDELETE", {}) + File("TWIN.TXT", {})));
  TRecordingCopier copier;
  TRecordingLog log;
  bool kept = false;
  const QStringList keep{In(QStringLiteral("ZpxDelete"))};
  EXPECT_FALSE(db_.DeleteUnreferencedFiles(&copier, true, &keep, &log, nullptr, &kept));
  EXPECT_TRUE(kept);
  EXPECT_EQ(copier.Requests, QStringList{QStringLiteral("DEFER ") + In(QStringLiteral("ZpxDelete"))});
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("twin.txt"))));
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("TWIN.txt"))));
  ASSERT_FALSE(log.Lines.isEmpty());
  EXPECT_TRUE(log.Lines.last().startsWith(u'!'));
  EXPECT_TRUE(log.Lines.last().contains(QStringLiteral("TWIN.TXT")));
}

TEST_F(InstalledDBOnDisk, CancellationDeletesNothingButCountsEveryFile) {
  Touch(In(QStringLiteral("a")));
  Touch(In(QStringLiteral("b")));
  ASSERT_TRUE(ReadDb(db_, Header({}, 1) + Root(2) + File("A", {}) + File("B", {})));
  TRecordingLog log;
  log.Cancelled = true;
  int32_t counter = 0;
  EXPECT_FALSE(db_.DeleteUnreferencedFiles(nullptr, false, nullptr, &log, &counter, nullptr));
  EXPECT_EQ(counter, 2);
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("a"))));
  EXPECT_TRUE(QFile::exists(In(QStringLiteral("b"))));
}

TEST_F(InstalledDBOnDisk, SavingThroughTheCopierAnnouncesTheExactSize) {
  db_.FindOrAddPackage(QStringLiteral("P.all"));
  db_.Root(0).FindOrAddChild(QStringLiteral("a.dll"), false)->AddPackageRef(0);
  TWriteCalcSize size;
  ASSERT_TRUE(db_.WriteTo(size));
  const QString path = In(QStringLiteral("Install/files.dat"));
  TRecordingCopier copier;
  ASSERT_TRUE(db_.Save(path, &copier, true));
  EXPECT_EQ(copier.Requests, (QStringList{QStringLiteral("MD ") + In(QStringLiteral("Install")),
                                          QStringLiteral("OPEN %1 %2").arg(path).arg(size.Size.Value()),
                                          QStringLiteral("CLOSE ") + path}));
  TInstalledDB back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.PackageName(0), QStringLiteral("P.all"));
  EXPECT_EQ(back.Root(0).FindChild(QStringLiteral("A.DLL"))->ReferenceCount(), 1);
}

}  // namespace
}  // namespace uninstaller
