/*
 * Checks how names are found on disk and matched against patterns, along with a few path helpers.
 * The listing tests share a small tree with hidden names and with links that lead out of it, so a
 * search that goes too far shows up as an extra name. Listings append to the list they are given,
 * and results are sorted before comparison because the order within a folder is not part of what
 * is tested. The later tests need no such tree and work on plain strings or a temporary folder of
 * their own.
 */
#include "foundation/file_listing.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include "file_test_support.h"
#include "platform/file_system.h"

using file_test::MakeFile;

namespace {

class FileListing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path() + "/root";
    outside_ = dir_.path() + "/outside";
    MakeFile(root_ + "/a.txt");
    MakeFile(root_ + "/b.dat");
    MakeFile(root_ + "/noext");
    MakeFile(root_ + "/.hidden");
    MakeFile(root_ + "/sub/c.txt");
    MakeFile(root_ + "/sub/deep/d.txt");
    MakeFile(root_ + "/.svn/e.txt");
    MakeFile(outside_ + "/f.txt");
    // Both link targets lie outside the root. A recursive search that entered linkdir would bring
    // in f.txt, which no expected list contains under that name.
    ASSERT_TRUE(QFile::link(outside_, root_ + "/linkdir"));
    ASSERT_TRUE(QFile::link(outside_ + "/f.txt", root_ + "/linkfile.txt"));
  }

  static QStringList Sorted(QStringList l) {
    l.sort();
    return l;
  }

  QTemporaryDir dir_;
  QString root_, outside_;
};

TEST_F(FileListing, FilesAndFoldersSkipHiddenNames) {
  QStringList files;
  // The mask *.* also takes names without a dot, such as "noext". A link to a file is listed like
  // a file, and a link to a folder like a folder.
  ListFiles(root_ + "/*.*", files);
  EXPECT_EQ(Sorted(files), QStringList({"a.txt", "b.dat", "linkfile.txt", "noext"}));

  QStringList folders;
  ListSubfolders(root_ + "/*.*", folders, false);
  EXPECT_EQ(Sorted(folders), QStringList({"linkdir", "sub"}));

  QStringList noExt;
  ListFileNamesNoExt(root_ + "/*.txt", noExt);
  EXPECT_EQ(Sorted(noExt), QStringList({"a", "linkfile"}));

  QStringList prefixed = {"keep"};
  // The mask ignores case, the prefix is put before the name found, and the entry already in the
  // list stays.
  ListFilesWithPrefix(root_ + "/*.DAT", prefixed, "p:");
  EXPECT_EQ(prefixed, QStringList({"keep", "p:b.dat"}));
}

TEST_F(FileListing, SubfoldersUniqueDoesNotRepeatANameTheListHolds) {
  QStringList folders = {"sub"};
  ListSubfolders(root_ + "/*", folders, true);
  EXPECT_EQ(Sorted(folders), QStringList({"linkdir", "sub"}));
  // Without the unique flag both folders are added again, which makes "sub" appear twice.
  ListSubfolders(root_ + "/*", folders, false);
  EXPECT_EQ(folders.count("sub"), 2);
}

TEST_F(FileListing, RecursiveListingIsDepthFirstAndNeverFollowsLinks) {
  MakeFile(root_ + "/sub/z.txt");
  QStringList list;
  // Each result is the prefix, then the path below the root, then the name. The mask applies to
  // files alone: "sub" does not fit *.txt but is still entered, while .svn is passed over.
  ListFilesRecursive(root_, "", "*.txt", "P/", list);
  // The folder's own files first, then each sub-folder's tree.
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(Sorted(list.mid(0, 2)), QStringList({"P/a.txt", "P/linkfile.txt"}));
  EXPECT_EQ(Sorted(list.mid(2, 2)), QStringList({"P/sub/c.txt", "P/sub/z.txt"}));
  EXPECT_EQ(list[4], "P/sub/deep/d.txt");
  // A trailing delimiter on the folder and a sub path both work.
  QStringList sub;
  ListFilesRecursive(root_ + "/", "sub/", "*.*", "", sub);
  EXPECT_EQ(Sorted(sub), QStringList({"sub/c.txt", "sub/deep/d.txt", "sub/z.txt"}));
}

struct Collected {
  QStringList names;
};
// The context pointer comes back as it was passed in, which is how a plain function reaches the
// caller's list.
void Collect(const QString& name, void* context) { static_cast<Collected*>(context)->names << name; }

TEST_F(FileListing, CallbacksPerFile) {
  Collected c;
  ForEachFile(root_ + "/*.txt", &c, Collect);
  ForEachFileWithPrefix(root_ + "/b.dat", &c, Collect, "x/");
  // A null callback is accepted, and the expected names show that this call adds none.
  ForEachFile(root_ + "/*.*", &c, nullptr);
  EXPECT_EQ(Sorted(c.names), QStringList({"a.txt", "linkfile.txt", "x/b.dat"}));
}

TEST_F(FileListing, MissingFolderOrNoMatchAddsNothing) {
  QStringList list;
  ListFiles(root_ + "/nowhere/*.*", list);
  ListFiles(root_ + "/*.xyz", list);
  ListSubfolders(root_ + "/nowhere/*", list, true);
  EXPECT_TRUE(list.isEmpty());
}

// The pattern a.* fits "a" because the dot may stand for a missing extension, but it does not fit
// "ab". For a*c on "abcbc" the star can't stop at the first c, since "bc" would be left over; it
// has to take "bcb" so that the final c matches.
TEST(SearchWildcard, MatchesAsTheFileSearchDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "abc", true},       {"*.*", "a.b.c", true},   {"*", "x", true},
      {"*.txt", "A.TXT", true},   {"*.txt", "a.txtx", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},       {"a.*", "a", true},       {"a.*", "ab", false},
      {"*b*", "abc", true},       {"a*c", "abcbc", true},   {"a*c", "abcb", false},
      {"Name.txt", "name.txt", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchSearchWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(SearchWildcard, NameWithoutWildcardsIsLookedUpExactly) {
  QTemporaryDir dir;
  MakeFile(dir.path() + "/Name.txt");
  QStringList list;
  // The matcher above treats Name.txt and name.txt as equal, but a listing without wildcards asks
  // the disk for that very name. Here that finds nothing.
  ListFiles(dir.path() + "/name.txt", list);
  EXPECT_TRUE(list.isEmpty());
  ListFiles(dir.path() + "/Name.txt", list);
  EXPECT_EQ(list, QStringList({"Name.txt"}));
}

// From /A/B/C/f.txt the folders A and B give way to dots. A path ending in a delimiter has an
// empty name, and its last folder is kept as the parent.
TEST(ShortenPath, KeepsRootParentFolderAndName) {
  struct Case {
    const char* path;
    const char* shortened;
  } cases[] = {
      {"/A/f.txt", "/A/f.txt"},
      {"A/B/f.txt", "A/B/f.txt"},
      {"/A/B/C/f.txt", "/.../C/f.txt"},
      {"/A/B/C/", "/.../C/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenPathForDisplay(c.path), c.shortened) << c.path;
}

TEST(EnsureDirectory, CreatesMissingParentsAndAcceptsEmptyAndRoot) {
  QTemporaryDir dir;
  // For an empty path and for the root there is nothing to create, and that counts as success.
  EXPECT_TRUE(EnsureDirectory(""));
  EXPECT_TRUE(EnsureDirectory("/"));
  EXPECT_TRUE(EnsureDirectory(dir.path() + "/"));
  const QString deep = dir.path() + "/x/y/z/";
  EXPECT_TRUE(EnsureDirectory(deep));
  EXPECT_TRUE(IsDirectory(deep));
  MakeFile(dir.path() + "/file");
  // An ordinary file stands where a parent folder would be needed, so the folder can't be made.
  EXPECT_FALSE(EnsureDirectory(dir.path() + "/file/sub"));
  EXPECT_FALSE(IsDirectory(dir.path() + "/file"));
  EXPECT_FALSE(IsDirectory(dir.path() + "/none"));
}

TEST(FileMask, MasksAreTrimmedUpperCaseAndIgnoreCase) {
  // No mask is made from empty text, an unclosed set or an empty set. Callers have to test for
  // null, and they own the mask they get.
  EXPECT_EQ(MakeFileMask(""), nullptr);
  EXPECT_EQ(MakeFileMask("[abc"), nullptr);
  EXPECT_EQ(MakeFileMask("x[]"), nullptr);

  // Blanks are different from empty text: they are trimmed to a valid mask that accepts the empty
  // name.
  std::unique_ptr<TFileMask> blank(MakeFileMask("   "));
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->Text(), "");
  EXPECT_TRUE(blank->Matches(""));
  EXPECT_FALSE(blank->Matches("a"));

  // In "Blk12x" the star takes 1, the set takes 2 and the question mark takes x. "blk4x" has no
  // digit from 0 to 3, "blk1" leaves nothing for the question mark, and "xblk1a" fails because the
  // mask must fit from the first character.
  std::unique_ptr<TFileMask> mask(MakeFileMask("  blk*[0-3]? "));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Text(), "BLK*[0-3]?");
  struct Case {
    const char* name;
    bool match;
  } cases[] = {{"Blk12x", true}, {"blkAA2Z", true}, {"blk4x", false}, {"blk1", false},
               {"xblk1a", false}};
  for (const Case& c : cases) EXPECT_EQ(mask->Matches(c.name), c.match) << c.name;

  std::unique_ptr<TFileMask> negated(MakeFileMask("[!a]*"));
  ASSERT_NE(negated, nullptr);
  EXPECT_TRUE(negated->Matches("bcd"));
  // Case is ignored inside a negated set too, so A is shut out along with a.
  EXPECT_FALSE(negated->Matches("Abc"));
}

}  // namespace
