/*
 * Checks how a link file in the block library leads to the file named on its first line, using
 * real files in the fixture's folder. A link can be resolved by its own name or by the name of the
 * object beside it, and an empty string means there is no target.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "file_test_support.h"
#include "foundation/library_links.h"
#include "foundation/program_folders.h"
#include "program_folders_fixture.h"

namespace {

class LibraryLinks : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because the library path is built on root_. Setting BlockLibrary
    // is what lets the $LIB$ macro lead to these files.
    ProgramFoldersFixture::SetUp();
    lib_ = root_ + QStringLiteral("lib/");
    ProgramFolders.BlockLibrary.SetUnicode(lib_);
    file_test::MakeFile(lib_ + QStringLiteral("Target.blk"));
    QDir().mkpath(lib_ + QStringLiteral("Folder"));
  }
  QString lib_;
};

TEST_F(LibraryLinks, LinkFileSitsBesideTheObject) {
  // The folder name holds a dot as well, so the extension has to be sought in the last path part;
  // otherwise "/a/b.c/Filter" would be cut at "/a/b".
  EXPECT_EQ(LibraryLinkFileOf(QStringLiteral("/a/b.c/Filter.blk")),
            QStringLiteral("/a/b.c/Filter.pth"));
  EXPECT_EQ(LibraryLinkFileOf(QStringLiteral("/a/b.c/Filter")), QStringLiteral("/a/b.c/Filter.pth"));
  EXPECT_EQ(LibraryLinkFileOf(QStringLiteral("/a/Link.PTH")), QStringLiteral("/a/Link.PTH"));
}

TEST_F(LibraryLinks, FirstLineNamesAnExistingFileElseNoTarget) {
  const QString target = lib_ + QStringLiteral("Target.blk");
  const QString link = lib_ + QStringLiteral("Link.pth");
  const struct {
    const char* what;
    std::string text;
    QString expected;
  } cases[] = {
      {"plain path, blanks trimmed", "  " + target.toStdString() + "  \r\nignored\r\n", target},
      {"leading macro", "$LIB$\\Target.blk\n", target},
      {"empty file", "", QString()},
      {"blank first line", "\n" + target.toStdString() + "\n", QString()},
      {"missing file", (lib_ + QStringLiteral("Nothing.blk")).toStdString(), QString()},
      {"a folder", (lib_ + QStringLiteral("Folder")).toStdString(), QString()},
      {"itself in other case", link.toUpper().toStdString(), QString()},
  };
  for (const auto& k : cases) {
    // The same link file is written anew for each case, so a target left from the case before
    // would show up as a wrong result.
    file_test::MakeFile(link, k.text);
    EXPECT_EQ(ResolveLibraryLink(link), k.expected) << k.what;
  }
  // The object beside its link resolves the same way; no link, no target.
  file_test::MakeFile(link, target.toStdString());
  EXPECT_EQ(ResolveLibraryLink(lib_ + QStringLiteral("Link.blk")), target);
  EXPECT_EQ(ResolveLibraryLink(lib_ + QStringLiteral("Unlinked.blk")), QString());
}

TEST_F(LibraryLinks, ALinkIsFollowedOneStepOnly) {
  // a.pth -> b.pth, b.pth -> a.pth: each gives the other, never a loop.
  const QString a = lib_ + QStringLiteral("a.pth");
  const QString b = lib_ + QStringLiteral("b.pth");
  file_test::MakeFile(a, b.toStdString());
  file_test::MakeFile(b, a.toStdString());
  // b.pth is accepted as a target because it exists as a file; what it contains plays no part.
  EXPECT_EQ(ResolveLibraryLink(a), b);
  EXPECT_EQ(ResolveLibraryLink(b), a);
}

}  // namespace
