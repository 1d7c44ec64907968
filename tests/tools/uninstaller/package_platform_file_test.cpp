// Installed package records: their checks, which record's data a package
// keeps, platform entries, and loading the records of an installation.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "package_record_builder.h"
#include "record_fakes.h"
#include "tools/common/checksums.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/package_platform_file.h"

namespace uninstaller {
namespace {

// Builds a record and reads it into the list. The entry belongs to the list, so the pointer is
// good only while the list keeps it, and it must hold copies, since the bytes are gone on return.
// Tests that need the two flags call the reader themselves.
TUpdatePackagePlatformData* Read(TUpdatePackageList& list, const TPkg& p) {
  const std::string bytes = BuildPackageRecord(p);
  TBytesRead r(bytes.data(), bytes.size());
  bool installed = false;
  bool wrong = false;
  return ReadPackagePlatform(r, list, &installed, &wrong);
}

TEST(PackagePlatformFile, ARecordFillsItsEntry) {
  TPkg p;
  p.BodyVersion = 1;
  p.Sizes = {1000, 24, 5};
  p.Lines = "one\r\ntwo";
  p.Group = "Tools";
  TUpdatePackageList list;
  TUpdatePackagePlatformData* e = Read(list, p);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->FileText, QStringLiteral("file text"));
  EXPECT_EQ(e->Sizes[0].Value(), 1000u);
  EXPECT_EQ(e->Sizes[1].Value(), 24u);
  EXPECT_EQ(e->PackageFile.State, TFileLocation::kPlatformPartRead);
  EXPECT_EQ(e->PackageFile.FileName, QStringLiteral("core.zip"));
  ASSERT_TRUE(e->Lines);
  // The stored text is one string, split at CR LF into separate lines.
  EXPECT_EQ(*e->Lines, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  ASSERT_NE(e->AutoFiles.Entries(), nullptr);
  EXPECT_EQ(e->AutoFiles.Entries()->at(0).Pattern, QStringLiteral("LOGS\\*.LOG"));
  EXPECT_TRUE(e->AutoFiles.Entries()->at(0).Recursive);
  EXPECT_EQ(e->Title.DefaultText(), QStringLiteral("Ядро"));
  ASSERT_NE(e->Package->Group, nullptr);
  EXPECT_EQ(e->Package->Group->Name, QStringLiteral("Tools"));
  EXPECT_EQ(PackageIdentifier(e), QStringLiteral("Core.all"));

  p.Sizes = {7};
  // A fresh list, so the sizes of the first record cannot show through. The record has one size,
  // and the entry's second must then be zero.
  TUpdatePackageList other;
  e = Read(other, p);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Sizes[1].Value(), 0u);
}

TEST(PackagePlatformFile, DamagedRecordsAreRefused) {
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  TPkg base;
  const std::string good = BuildPackageRecord(base);
  std::vector<TCase> cases;
  std::string s = good;
  s[0] = 'X';
  cases.push_back({"signature", s});
  s = good;
  // The installed flag is stored twice, in bytes 28 and 29, and the two must agree.
  s[29] = '\0';
  cases.push_back({"installed copies differ", s});
  TPkg p = base;
  p.BreakBodyTrailer = true;
  cases.push_back({"body trailer", BuildPackageRecord(p)});
  s = good;
  // One flipped bit at byte 59 alters a letter but no length, so the record can still be taken
  // apart and it is the header's trailer that gives the damage away.
  s[28 + 2 + 17 + 4 + 8] ^= 1;  // a byte of the package name in the header
  cases.push_back({"header trailer", s});
  p = base;
  p.BodyVersion = 2;
  cases.push_back({"body version", BuildPackageRecord(p)});
  p = base;
  p.Package.clear();
  cases.push_back({"no package name", BuildPackageRecord(p)});
  cases.push_back({"ends early", good.substr(0, good.size() - 3)});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case gets its own list, because a refused record can still leave its package behind, as
    // the loading test below shows.
    TUpdatePackageList list;
    TBytesRead r(c.Bytes.data(), c.Bytes.size());
    bool wrong = false;
    EXPECT_EQ(ReadPackagePlatform(r, list, nullptr, &wrong), nullptr);
    // The flag separates data that is no package record at all from a record that is damaged: only
    // the bad signature sets it. The std::string makes this a comparison of the text, not of
    // pointers.
    EXPECT_EQ(wrong, std::string(c.What) == "signature");
  }
}

// The title must come from the record with the latest time, whichever is read first. With equal
// times the record read first keeps its data, so "equal" does not replace "old".
TEST(PackagePlatformFile, TheNewestRecordGivesThePackageData) {
  TPkg older;
  older.Platform = "x86_64";
  older.PlatformSpecific = true;
  older.Time = 10;
  older.Title = "old";
  TPkg newer = older;
  newer.Time = 20;
  newer.Title = "new";
  TPkg equal = older;
  equal.Title = "equal";
  struct TCase {
    std::vector<const TPkg*> Order;
    const char* Title;
  } cases[] = {
      {{&older, &newer}, "new"},
      {{&newer, &older}, "new"},
      {{&older, &equal}, "old"},
  };
  for (const TCase& c : cases) {
    TUpdatePackageList list;
    for (const TPkg* p : c.Order) ASSERT_NE(Read(list, *p), nullptr);
    ASSERT_EQ(list.Packages.size(), 1u);
    EXPECT_EQ(list.Packages[0]->Title.DefaultText(), QString::fromUtf8(c.Title));
    // Both records name the same platform, so the second one updates the entry and does not add
    // another.
    EXPECT_EQ(list.Packages[0]->Platforms.size(), 1u);
  }
}

TEST(PackagePlatformFile, PlatformEntriesFollowTheRecords) {
  TPkg a;
  a.Platform = "win32";
  a.PlatformSpecific = true;
  TPkg b = a;
  b.Platform = "win64";
  TPkg all;
  all.Time = 30;
  all.Sizes = {5, 6};
  TUpdatePackageList list;
  ASSERT_NE(Read(list, a), nullptr);
  ASSERT_NE(Read(list, b), nullptr);
  ASSERT_EQ(list.Packages[0]->Platforms.size(), 2u);
  EXPECT_EQ(PackageIdentifier(list.Packages[0]->Platforms[1].get()), QStringLiteral("Core.win64"));
  bool created = false;
  TUpdatePackagePlatformData* first = list.Packages[0]->Platforms[0].get();
  // The package has entries for two platforms and none for all. The first one is turned into the
  // common entry and reported as created, although the object existed before.
  EXPECT_EQ(list.Packages[0]->AllPlatformsEntry(&created), first);
  EXPECT_TRUE(created);
  TUpdatePackagePlatformData* e = Read(list, all);
  // The record for all platforms lands in that same object, and the win64 entry is gone
  // afterwards. Pointers to the other platform entries must not be kept across such a read.
  ASSERT_EQ(e, first);
  EXPECT_EQ(list.Packages[0]->Platforms.size(), 1u);
  EXPECT_EQ(e->Sizes[0].Value(), 5u);
  EXPECT_EQ(PackageIdentifier(e), QStringLiteral("Core.all"));

  // The single unnamed entry takes the first platform name.
  TUpdatePackage package(&list, QStringLiteral("P"));
  TUpdatePackagePlatformData* unnamed = package.AllPlatformsEntry();
  // Here too "created" is true for an object that already existed: the unnamed entry was given its
  // name, and no second one was added.
  EXPECT_EQ(package.FindOrAddPlatform(QStringLiteral("win32"), &created), unnamed);
  EXPECT_TRUE(created);
  // A named entry of a package read as not platform-specific is "all".
  package.PlatformSpecific = false;
  // The entry still carries the name "win32"; the package's setting decides, not the entry's name.
  EXPECT_EQ(PackageIdentifier(unnamed), QStringLiteral("P.all"));
}

TEST(PackagePlatformFile, AnEntryKnowsItsListAndDropsItsTargets) {
  TUpdatePackageList list;
  TUpdatePackage package(&list, QStringLiteral("P"));
  TUpdatePackage loose(nullptr, QStringLiteral("L"));
  TUpdatePackagePlatformData inList(&package);
  TUpdatePackagePlatformData inLoose(&loose);
  TUpdatePackagePlatformData alone(nullptr);
  // An entry finds its list through its package, so a missing package and a package outside a list
  // both give null.
  const struct {
    TUpdatePackagePlatformData* entry;
    TUpdatePackageList* list;
  } owners[] = {{&inList, &list}, {&inLoose, nullptr}, {&alone, nullptr}};
  for (const auto& o : owners) EXPECT_EQ(o.entry->PackageList(), o.list);

  inList.Targets = {{1, QStringLiteral("a"), 3}, {2, QStringLiteral("b"), 0}};
  inList.Lines = std::make_unique<QStringList>(QStringList{QStringLiteral("line")});
  ASSERT_NE(inList.FirstTarget(), nullptr);
  // "b" stands second in the list and is still returned, so the first target is not simply the
  // first one stored.
  EXPECT_EQ(inList.FirstTarget()->Path, QStringLiteral("b"));
  inList.ClearTargets();
  EXPECT_TRUE(inList.Targets.empty());
  // The lines go together with the targets, and the pointer becomes null, so code that reads Lines
  // must check it first.
  EXPECT_EQ(inList.Lines, nullptr);
  EXPECT_EQ(inList.FirstTarget(), nullptr);
  alone.ClearTargets();  // nothing to drop
  EXPECT_TRUE(alone.Targets.empty());
}

// Three packages share one group, and the newest group time, 9, is in the middle. Neither "the
// first one stays" nor "the last one wins" would give the expected title.
TEST(PackagePlatformFile, GroupsTakeTheNewerRecord) {
  TPkg p;
  p.Group = "G";
  p.GroupTime = 5;
  TPkg q = p;
  q.Package = "Other";
  q.GroupTime = 9;
  TPkg r = p;
  r.Package = "Third";
  r.GroupTime = 7;
  TUpdatePackageList list;
  for (const TPkg* x : {&p, &q, &r}) ASSERT_NE(Read(list, *x), nullptr);
  ASSERT_EQ(list.Groups.Count(), 1);
  EXPECT_EQ(list.Groups.Find(QStringLiteral("G"))->Title.DefaultText(), QStringLiteral("Группа 9"));
}

class PackageLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both folders end in a slash because the paths below are appended directly. Neither exists
    // until Put writes a file there.
    params_.InstallDir = dir_.filePath(QStringLiteral("inst")) + u'/';
    params_.UserDir = dir_.filePath(QStringLiteral("user")) + u'/';
  }
  void Put(const QString& file, const TPkg& p) { ASSERT_TRUE(WriteFileBytes(file, BuildPackageRecord(p))); }
  QTemporaryDir dir_;
  TGlobalParams params_;
};

TEST_F(PackageLoading, ReadsInstalledAndKnownRecordsAndStopsAtADamagedOne) {
  TUpdatePackageList list;
  EXPECT_TRUE(LoadPackages(list, &params_, true));  // no folders: no failure
  // Without parameters there are no folders to search, and this is a failure, unlike folders that
  // do not exist.
  EXPECT_FALSE(LoadPackages(list, nullptr, false));

  TPkg a;
  a.Package = "A";
  TPkg known;
  known.Package = "K";
  known.Installed = false;
  Put(params_.InstallDir + QStringLiteral("Install/Installed/a.pkg"), a);
  // The extension is in capitals on purpose: the record must be found all the same.
  Put(params_.UserDir + QStringLiteral("Install/Known/k.PKG"), known);
  // Has to be set before loading, which works out the install settings: the known but uninstalled
  // K gets 0, while the installed A gets 2.
  params_.NeverInstallNew = true;
  ASSERT_TRUE(LoadPackages(list, &params_, true));
  ASSERT_NE(list.FindPackage(QStringLiteral("A")), nullptr);
  EXPECT_TRUE(list.FindPackage(QStringLiteral("A"))->Installed);
  EXPECT_TRUE(list.FindPackage(QStringLiteral("A"))->Platforms[0]->Installed);
  EXPECT_EQ(list.FindPackage(QStringLiteral("K"))->Platforms[0]->InstallSetting, 0);
  EXPECT_EQ(list.FindPackage(QStringLiteral("A"))->Platforms[0]->InstallSetting, 2);

  TPkg bad;
  bad.Package = "B";
  bad.BreakBodyTrailer = true;
  TPkg c;
  c.Package = "C";
  // The damaged record sits between a.pkg and c.pkg by name, so the test depends on the files
  // being read in name order.
  Put(params_.InstallDir + QStringLiteral("Install/Installed/b.pkg"), bad);
  Put(params_.InstallDir + QStringLiteral("Install/Installed/c.pkg"), c);
  TUpdatePackageList second;
  QString failed;
  EXPECT_FALSE(LoadPackages(second, &params_, false, &failed));
  EXPECT_TRUE(failed.endsWith(QStringLiteral("/b.pkg")));
  // The package was already made when the damage was found, and it stays in the list. After a
  // failure the list is only partly filled and must not be taken for the whole installation.
  EXPECT_NE(second.FindPackage(QStringLiteral("B")), nullptr);
  // Reading ends at the first damaged file, so C is missing although its own record is good.
  EXPECT_EQ(second.FindPackage(QStringLiteral("C")), nullptr);
}

// An installation's records make packages but no list-file record: those
// are the updater's. A record the list holds goes with the packages and the
// platform count when the list is cleared, and loading again starts from
// the installation alone.
TEST_F(PackageLoading, ListFileRecordsComeFromNoInstallationAndGoWithTheList) {
  TPkg a;
  a.Package = "A";
  TPkg b;
  b.Package = "B";
  b.Platform = "win64";
  b.PlatformSpecific = true;
  Put(params_.InstallDir + QStringLiteral("Install/Installed/a.pkg"), a);
  Put(params_.InstallDir + QStringLiteral("Install/Installed/b_win64.pkg"), b);
  TUpdatePackageList list;
  ASSERT_TRUE(LoadPackages(list, &params_, false));
  ASSERT_EQ(list.Packages.size(), 2u);
  EXPECT_TRUE(list.ListFiles.empty());

  // Built by hand with every part filled, because loading never makes one and Clear needs
  // something to remove.
  auto record = std::make_unique<TUpdatePackageListFile>();
  record->Lines = std::make_unique<QStringList>(QStringList{QStringLiteral("a.pkg")});
  for (int i = 0; i < TUpdatePackageListFile::kTextCount; ++i) record->Texts[i] = QString::number(i);
  record->Number = 7;
  list.ListFiles.push_back(std::move(record));
  // Set directly so that the zero expected after Clear cannot be a value left from the start.
  list.PlatformCount = 2;
  list.Clear();
  EXPECT_TRUE(list.ListFiles.empty());
  EXPECT_TRUE(list.Packages.empty());
  EXPECT_EQ(list.PlatformCount, 0);

  // The same list is used again: after Clear it must take the records afresh, with B once more
  // under its own platform.
  ASSERT_TRUE(LoadPackages(list, &params_, false));
  EXPECT_EQ(PackageIdentifier(list.FindPackage(QStringLiteral("B"))->Platforms[0].get()),
            QStringLiteral("B.win64"));
  EXPECT_TRUE(list.ListFiles.empty());
}

}  // namespace
}  // namespace uninstaller
