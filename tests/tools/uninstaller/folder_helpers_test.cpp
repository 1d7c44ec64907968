/*
 * Checks the folder, file-name, date and string-list helpers, mostly on real trees inside a
 * temporary folder. The fixture builds a tree from relative paths, a helper is called on it, and
 * the tree, the returned list or the output variable is compared. Two tests work differently:
 * ExploreFolder reports to a fake document opener, and the shell folder test asks for the system's
 * own folders. The helpers match names without regard to case, so several tests use a spelling
 * other than the one on disk.
 */
#include "tools/uninstaller/folder_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/installed_slot.h"
#include "tests/common/fake_document_opener.h"
#include "tools/uninstaller/file_helpers.h"

namespace uninstaller {
namespace {

class FolderHelpers : public ::testing::Test {
 protected:
  QString Path(const QString& relative) const { return dir_.path() + u'/' + relative; }
  // Creates missing parent folders first, so a tree can be described by its files. An ASSERT in
  // here ends this helper, not the test that called it.
  void MakeFile(const QString& relative, const QByteArray& bytes = "x") {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void MakeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(Path(relative))); }
  bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
  // The order in which a folder lists its entries is up to the file system, so lists are sorted
  // before comparing.
  static QStringList Sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
  }
  QTemporaryDir dir_;
};

TEST_F(FolderHelpers, FolderExistsAndForceFolder) {
  MakeFile(QStringLiteral("file"));
  EXPECT_FALSE(FolderExists(QString()));
  EXPECT_TRUE(FolderExists(QStringLiteral("/")));
  EXPECT_TRUE(FolderExists(dir_.path() + u'/'));
  EXPECT_FALSE(FolderExists(Path(QStringLiteral("file"))));
  EXPECT_FALSE(FolderExists(Path(QStringLiteral("none"))));
  EXPECT_FALSE(ForceFolder(QString()));
  EXPECT_TRUE(ForceFolder(QStringLiteral("/")));
  // Creates the missing parents too. Below a plain file nothing can be created, so file/sub fails.
  EXPECT_TRUE(ForceFolder(Path(QStringLiteral("a/b/c/"))));
  EXPECT_TRUE(FolderExists(Path(QStringLiteral("a/b/c"))));
  EXPECT_FALSE(ForceFolder(Path(QStringLiteral("file/sub"))));
}

TEST_F(FolderHelpers, RemoveEmptyFoldersKeepsThePathToTheOnlyFile) {
  // Only the chain top, a, b, c leads to a file. e, f and g hold nothing but one another, so
  // removal has to start at the innermost for e to become empty and go as well.
  MakeFile(QStringLiteral("top/a/b/c/only.txt"));
  MakeFolder(QStringLiteral("top/a/b/empty"));
  MakeFolder(QStringLiteral("top/a/e/f/g"));
  MakeFolder(QStringLiteral("top/h"));
  bool hasFiles = false;
  EXPECT_TRUE(RemoveEmptyFolders(Path(QStringLiteral("top")), &hasFiles, false));
  EXPECT_TRUE(hasFiles);
  EXPECT_TRUE(Exists(QStringLiteral("top/a/b/c/only.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("top/a/b/empty")));
  EXPECT_FALSE(Exists(QStringLiteral("top/a/e")));
  EXPECT_FALSE(Exists(QStringLiteral("top/h")));
  EXPECT_TRUE(Exists(QStringLiteral("top")));
}

TEST_F(FolderHelpers, RemoveEmptyFoldersRemovesAnEmptyTopOnlyWhenAsked) {
  MakeFolder(QStringLiteral("top/a/b"));
  // Starts as true so that the false written for a tree without files shows. The last argument
  // decides about the top folder: false keeps it, true removes it once it is empty. The pointer
  // may also be null.
  bool hasFiles = true;
  EXPECT_TRUE(RemoveEmptyFolders(Path(QStringLiteral("top")), &hasFiles, false));
  EXPECT_FALSE(hasFiles);
  EXPECT_TRUE(Exists(QStringLiteral("top")));
  EXPECT_FALSE(Exists(QStringLiteral("top/a")));
  EXPECT_TRUE(RemoveEmptyFolders(Path(QStringLiteral("top")), nullptr, true));
  EXPECT_FALSE(Exists(QStringLiteral("top")));
  // A missing folder is no failure.
  EXPECT_TRUE(RemoveEmptyFolders(Path(QStringLiteral("top")), &hasFiles, true));
}

TEST_F(FolderHelpers, RemoveEmptyFoldersNeverEntersALinkedFolder) {
  MakeFolder(QStringLiteral("outside/empty"));
  MakeFolder(QStringLiteral("top"));
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("top/link"))));
  bool hasFiles = false;
  EXPECT_TRUE(RemoveEmptyFolders(Path(QStringLiteral("top")), &hasFiles, true));
  // The link counts as a file: the top stays and the linked tree is untouched.
  EXPECT_TRUE(hasFiles);
  EXPECT_TRUE(Exists(QStringLiteral("outside/empty")));
  EXPECT_TRUE(Exists(QStringLiteral("top")));
}

TEST_F(FolderHelpers, FindUnknownFile) {
  MakeFile(QStringLiteral("inst/Zpx.bin"));
  MakeFile(QStringLiteral("inst/Bin/Model.so"));
  MakeFile(QStringLiteral("inst/Bin/Sub/a.txt"));
  const QString root = Path(QStringLiteral("inst/"));
  // The known files are listed as full paths in upper case, so a found path has to be brought to
  // the same form before it is looked up.
  QStringList known{(root + QStringLiteral("Zpx.bin")).toUpper(),
                    (root + QStringLiteral("Bin/Model.so")).toUpper(),
                    (root + QStringLiteral("Bin/Sub/a.txt")).toUpper()};
  EXPECT_FALSE(FindUnknownFile(root, QStringLiteral("*"), true, &known));
  EXPECT_TRUE(FindUnknownFile(root, QStringLiteral("*"), false, nullptr));
  MakeFile(QStringLiteral("inst/Bin/Sub/user.txt"));
  EXPECT_TRUE(FindUnknownFile(root, QStringLiteral("*"), true, &known));
  // user.txt lies two levels down; without recursion the search sees Zpx.bin alone, which is
  // known.
  EXPECT_FALSE(FindUnknownFile(root, QStringLiteral("*"), false, &known));
  // The mask limits what is looked at.
  EXPECT_FALSE(FindUnknownFile(root, QStringLiteral("*.so"), true, &known));
  // Folder and mask come in one string here. *.TXT finds user.txt, so the mask ignores case, while
  // *.bin leads to the known Zpx.bin only.
  EXPECT_TRUE(FolderHasUnknownFiles(root + QStringLiteral("*.TXT"), true, &known));
  EXPECT_FALSE(FolderHasUnknownFiles(root + QStringLiteral("*.bin"), true, &known));
}

TEST_F(FolderHelpers, Listings) {
  MakeFile(QStringLiteral("f/one.txt"));
  MakeFile(QStringLiteral("f/two.log"));
  MakeFile(QStringLiteral("f/sub/three.txt"));
  MakeFolder(QStringLiteral("f/.hidden"));
  MakeFolder(QStringLiteral("f/Default"));
  const QString folder = Path(QStringLiteral("f"));

  // The old entry shows that the first call clears the list, its last flag being true. The next
  // call passes false there and adds to the list, and its other flag asks for full paths.
  QStringList files{QStringLiteral("old")};
  ListFiles(folder, &files, false, true);
  EXPECT_EQ(Sorted(files), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.log")}));
  ListFiles(folder + u'/', &files, true, false, QStringLiteral("*.TXT"));
  EXPECT_EQ(files.back(), folder + QStringLiteral("/one.txt"));

  QStringList all;
  ListFilesRecursive(folder, &all, true, QStringLiteral("*.txt"));
  // The folder's own files come before those of its sub-folders.
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0], folder + QStringLiteral("/one.txt"));
  EXPECT_EQ(all[1], folder + QStringLiteral("/sub/three.txt"));

  QStringList folders;
  // Excludes Default although it is spelt in lower case here. .hidden is listed, unlike in
  // FindFirstFolderName, which passes over names that begin with a dot.
  const QStringList exclusion{QStringLiteral("default")};
  ListSubfolders(folder + QStringLiteral("/*"), &folders, true, &exclusion);
  EXPECT_EQ(Sorted(folders), (QStringList{QStringLiteral(".hidden"), QStringLiteral("sub")}));
  ListSubfolders(folder + QStringLiteral("/*"), &folders, true, nullptr);
  EXPECT_EQ(folders.size(), 3);  // "Default" added once, nothing twice
}

TEST_F(FolderHelpers, FirstFileAndFolderNamesComeInTheirCaseOnDisk) {
  MakeFile(QStringLiteral("g/Two.Log"));
  MakeFile(QStringLiteral("g/sub/x.txt"));
  MakeFolder(QStringLiteral("g/.hidden"));
  MakeFolder(QStringLiteral("g/Logs.d"));
  const QString folder = Path(QStringLiteral("g"));
  const struct {
    const char* pattern;
    const char* file;
    const char* subfolder;
  } cases[] = {
      {"/*.log", "Two.Log", ""},       // the mask ignores case, the name keeps it
      {"/Two.Log", "Two.Log", ""},     // a plain name
      {"/*.none", "", ""},             // nothing matches
      {"/s*", "", "sub"},              // a folder is no file
      {"/s*/", "", "sub"},             // the trailing delimiter goes
      {"/.h*", "", ""},                // folders beginning with '.' are passed over
      {"/LOGS*", "", "Logs.d"},
      {"/missing/*", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindFirstFileName(folder + QString::fromUtf8(c.pattern)), QString::fromUtf8(c.file)) << c.pattern;
    EXPECT_EQ(FindFirstFolderName(folder + QString::fromUtf8(c.pattern)), QString::fromUtf8(c.subfolder))
        << c.pattern;
  }
}

TEST_F(FolderHelpers, FileTimeToLocalDate) {
  int32_t y = 1, m = 1, d = 1;
  // 2024-05-07 12:00 UTC: the same date in every time zone within 11 hours.
  const FILETIME time = FileTimeFromTicks(116444736000000000ull + 10000000ull * 1715083200ull);
  EXPECT_TRUE(FileTimeToLocalDate(time, &y, &m, &d));
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 5);
  EXPECT_EQ(d, 7);
  // Times before 1970 cannot be converted: all three are 0.
  EXPECT_FALSE(FileTimeToLocalDate(FILETIME{}, &y, &m, &d));
  // The three still held the date from the first call, so these zeros are written by the failed
  // one.
  EXPECT_EQ(y, 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(d, 0);
}

TEST_F(FolderHelpers, MoveOrCopyToAnExtensionOrSuffix) {
  MakeFile(QStringLiteral("a.txt"), "new");
  MakeFile(QStringLiteral("a.bak"), "old backup");
  QString newName;
  // The two flags choose move over copy and appending over replacing the extension: false, false
  // copies to a.bak over the old backup, and true, true further down moves to a.txt.bak.
  EXPECT_TRUE(MoveOrCopyFileReplacing(Path(QStringLiteral("a.txt")), QStringLiteral(".bak"),
                                      &newName, false, false));
  EXPECT_EQ(newName, Path(QStringLiteral("a.bak")));
  QFile copy(newName);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("new"));
  EXPECT_TRUE(Exists(QStringLiteral("a.txt")));

  EXPECT_TRUE(MoveOrCopyFileReplacing(Path(QStringLiteral("a.txt")), QStringLiteral(".bak"),
                                      &newName, true, true));
  EXPECT_EQ(newName, Path(QStringLiteral("a.txt.bak")));
  EXPECT_FALSE(Exists(QStringLiteral("a.txt")));
  EXPECT_TRUE(Exists(QStringLiteral("a.txt.bak")));

  // An empty source name fails and also clears newName.
  newName = QStringLiteral("x");
  EXPECT_FALSE(MoveOrCopyFileReplacing(QString(), QStringLiteral(".bak"), &newName, true, false));
  EXPECT_EQ(newName, QString());
  // The dot in the folder x.y does not start an extension, so .bak is added to name.
  EXPECT_EQ(ChangeFileExt(QStringLiteral("/x.y/name"), QStringLiteral(".bak")),
            QStringLiteral("/x.y/name.bak"));
}

}  // namespace
}  // namespace uninstaller

#include "foundation/document_opening.h"
#include "tools/uninstaller/shell_folders.h"

namespace uninstaller {
namespace {

// The fixture from above is reachable because the unnamed namespaces within one source file are
// the same namespace.
TEST_F(FolderHelpers, ExploreFolderClimbsToTheNearestExistingFolder) {
  TFakeDocumentOpener opener;
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &opener);
  MakeFolder(QStringLiteral("A"));
  uninstaller::ExploreFolder(Path(QStringLiteral("A/B/C/")));
  uninstaller::ExploreFolder(Path(QStringLiteral("A")));
  uninstaller::ExploreFolder(QStringLiteral("/no-such-folder-of-zpx/x"));
  uninstaller::ExploreFolder(QString());
  InstallDocumentOpener(nullptr);
  // Four calls give three entries: A/B/C climbs to A, A is taken as it is, a path without an
  // existing folder climbs to the root, and an empty name opens nothing.
  EXPECT_EQ(opener.Explored, (QStringList{Path(QStringLiteral("A")), Path(QStringLiteral("A")),
                                       QStringLiteral("/")}));
}

TEST(UninstallerShellFolders, SystemFoldersHaveNoTrailingDelimiter) {
  const TShellFolder all[] = {TShellFolder::CommonDocuments, TShellFolder::ProgramFiles,
                              TShellFolder::CommonAppData, TShellFolder::Personal};
  for (const TShellFolder f : all) {
    const QString folder = GetShellFolder(f);
    EXPECT_TRUE(folder.startsWith(u'/')) << folder.toStdString();
    // The size test lets the root itself pass, as its single delimiter is the whole name.
    EXPECT_FALSE(folder.size() > 1 && folder.endsWith(u'/')) << folder.toStdString();
  }
  EXPECT_TRUE(ProductTempFolder().endsWith(u'/'));
  EXPECT_TRUE(ProductTempFolder().startsWith(SystemTempPath() + u'/'));
}

}  // namespace
}  // namespace uninstaller

namespace uninstaller {
namespace {

// The settings lists: no list is a failure; a missing file clears the list.
TEST(UninstallerStringLists, NoListIsAFailureAndAMissingFileClearsTheList) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("consts.txt"));
  // Fails without a file and, further down, with one: the missing list is enough.
  EXPECT_FALSE(uninstaller::LoadStringsUtf8(nullptr, path, true));
  QStringList list{QStringLiteral("old")};
  EXPECT_TRUE(uninstaller::LoadStringsUtf8(&list, path, true));
  EXPECT_TRUE(list.isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("A=1\r\nB=\xd0\x96\r\n");
  // Closing flushes the bytes; a load before that could find the file still empty.
  file.close();
  EXPECT_FALSE(uninstaller::LoadStringsUtf8(nullptr, path, true));
  ASSERT_TRUE(uninstaller::LoadStringsUtf8(&list, path, true));
  // The line end after the last entry adds no empty string.
  EXPECT_EQ(list, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=Ж")}));
}

}  // namespace
}  // namespace uninstaller
