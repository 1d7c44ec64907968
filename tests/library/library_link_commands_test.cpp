// Links and standard marks of library objects on disk: the link file's
// bytes and how they read back, replacing an object by a link (what goes,
// what stays, and nothing lost when the link cannot be written), and the
// standard mark switched on and off.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/library_links.h"
#include "library/library_link_commands.h"
#include "library_fixture.h"

namespace {

// Tests that write, follow and apply library links on real files under lib_, the library folder
// that LibraryFixture provides. Paths are built by plain joining, so lib_ is taken to end in a
// separator.
class LibraryLinkCommandsTest : public LibraryFixture {
 protected:
  // Also true for a folder. A symbolic link counts only while the file it points to exists.
  bool Exists(const QString& relative) const { return QFileInfo::exists(lib_ + relative); }
};

TEST_F(LibraryLinkCommandsTest, ALinkFileNamesItsTargetThroughThePathMacro) {
  const QString target = Lib(QStringLiteral("sub/Gain.blk"));
  // The library folder becomes $LIB$, separators become backslashes, and the line ends in a single
  // LF after a UTF-8 byte-order mark. So sub/Gain.blk below lib_ is written as $LIB$\sub\Gain.blk.
  EXPECT_EQ(LibraryLinkFileBytes(target), "\xEF\xBB\xBF$LIB$\\sub\\Gain.blk\n");
  EXPECT_EQ(LibraryLinkFileBytes(lib_ + QStringLiteral("/./sub//Gain.blk")), LibraryLinkFileBytes(target))
      << "a path is written in its plain form";
  const QString link = lib_ + QStringLiteral("Link.pth");
  ASSERT_EQ(WriteLibraryLink(link, target), TLinkCommandResult::Done);
  EXPECT_EQ(ResolveLibraryLink(link), target);
  // A path ending in .pth is followed to the object it names, while an ordinary object comes back
  // unchanged, so a caller can pass either kind.
  EXPECT_EQ(LinkChoiceTarget(link), target) << "a chosen link stands for its object";
  EXPECT_EQ(LinkChoiceTarget(target), target);
}

TEST_F(LibraryLinkCommandsTest, LinkTextsAndTheTargetsTheyName) {
  // Only the first line counts, and an empty one is not skipped in search of a later path. In the
  // second row the blanks and CR are cut from "  $LIB$\B.blk \r", then the macro gives way to
  // lib_, leaving B.blk in the library folder.
  const struct {
    const char* name;
    QByteArray bytes;
    QString target;
  } cases[] = {
      {"macro after a byte-order mark", "\xEF\xBB\xBF$LIB$\\a\\B.blk\n", lib_ + QStringLiteral("a/B.blk")},
      {"no mark, CR LF and blanks", "  $LIB$\\B.blk \r\nsecond line\r\n", lib_ + QStringLiteral("B.blk")},
      {"no line break", "/abs/C.zpx", QStringLiteral("/abs/C.zpx")},
      {"a CR alone ends the line", "/abs/C.zpx\r/more\n", QStringLiteral("/abs/C.zpx")},
      {"an empty first line", "\n/abs/C.zpx\n", QString()},
      {"only a mark", "\xEF\xBB\xBF", QString()},
      {"nothing", QByteArray(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(LibraryLinkTextTarget(c.bytes), c.target) << c.name;
}

TEST_F(LibraryLinkCommandsTest, ReplacingKeepsOnlyTheSideFilesThatDiffer) {
  // The target gets an icon, a picture and a text, against which the object's side files are
  // compared byte for byte. Obj.i16 and Obj.txt match and go; Obj.bmp differs and stays; Obj.ico
  // has no counterpart and stays.
  const QString target = Lib(QStringLiteral("std/Target.blk"), "target");
  Lib(QStringLiteral("std/Target.i16"), "icon");
  Lib(QStringLiteral("std/Target.bmp"), "picture");
  Lib(QStringLiteral("std/Target.txt"), "about the target");
  const QString object = Lib(QStringLiteral("Obj.blk"), "own content");
  Lib(QStringLiteral("Obj.zpx"), "own scheme");
  Lib(QStringLiteral("Obj.i16"), "icon");
  Lib(QStringLiteral("Obj.bmp"), "own picture");
  Lib(QStringLiteral("Obj.txt"), "about the target");
  // Obj.cfd and Obj.cfg hold the same text and the target has neither, yet only the .cfg goes. For
  // these two the extension decides, not a comparison.
  Lib(QStringLiteral("Obj.cfd"), "settings");
  Lib(QStringLiteral("Obj.cfg"), "settings");
  Lib(QStringLiteral("Obj.ico"), "only here");

  ASSERT_EQ(ReplaceLibraryObjectWithLink(object, target), TLinkCommandResult::Done);
  // The link takes the object's base name and folder, with .pth as its extension.
  EXPECT_EQ(Text(lib_ + QStringLiteral("Obj.pth")), "\xEF\xBB\xBF$LIB$\\std\\Target.blk\n");
  for (const char* gone : {"Obj.blk", "Obj.zpx", "Obj.i16", "Obj.txt", "Obj.cfg"})
    EXPECT_FALSE(Exists(QString::fromLatin1(gone))) << gone;
  for (const char* kept : {"Obj.bmp", "Obj.cfd", "Obj.ico", "std/Target.blk", "std/Target.i16"})
    EXPECT_TRUE(Exists(QString::fromLatin1(kept))) << kept;
}

TEST_F(LibraryLinkCommandsTest, AnObjectWhoseLinkCannotBeWrittenKeepsItsContent) {
  const QString target = Lib(QStringLiteral("Target.blk"));
  const QString object = Lib(QStringLiteral("Obj.blk"), "own content");
  // A folder where the link file should go: it cannot be written.
  ASSERT_TRUE(QDir().mkpath(lib_ + QStringLiteral("Obj.pth")));
  // The folder named Obj.pth blocks the file of that name. The object's content may only be
  // deleted after the link is on disk, otherwise this failure would leave neither.
  EXPECT_EQ(ReplaceLibraryObjectWithLink(object, target), TLinkCommandResult::WriteFailed);
  EXPECT_EQ(Text(object), "own content");
}

TEST_F(LibraryLinkCommandsTest, NothingHappensForTheObjectItselfOrOutsideTheLibrary) {
  const QString object = Lib(QStringLiteral("Obj.blk"), "own content");
  // A link to the object itself would name a file that the replacement has just deleted, so the
  // call ends with Nothing before touching the disk.
  EXPECT_EQ(ReplaceLibraryObjectWithLink(object, object), TLinkCommandResult::Nothing);
  EXPECT_EQ(ReplaceLibraryObjectWithLink(object, QString()), TLinkCommandResult::Nothing);
  // Another file of the object would be deleted with its content.
  const QString ownIcon = Lib(QStringLiteral("Obj.i16"), "icon");
  EXPECT_EQ(ReplaceLibraryObjectWithLink(object, ownIcon), TLinkCommandResult::Nothing);
  EXPECT_TRUE(QFileInfo::exists(ownIcon));
  // A link to the object, chosen as the target, leads back to it.
  const QString selfLink = lib_ + QStringLiteral("Self.pth");
  ASSERT_EQ(WriteLibraryLink(selfLink, object), TLinkCommandResult::Done);
  // The link is followed first, then the whole path is upper-cased. It must still count as the
  // object, so the comparison ignores letter case.
  EXPECT_EQ(ReplaceLibraryObjectWithLink(object, LinkChoiceTarget(selfLink).toUpper()),
            TLinkCommandResult::Nothing);
  EXPECT_EQ(Text(object), "own content");
  EXPECT_FALSE(Exists(QStringLiteral("Obj.pth")));

  // Files outside the library folders are neither written nor deleted, even
  // when the object's path names them.
  const QString outside = root_ + QStringLiteral("outside/");
  QDir().mkpath(outside);
  ASSERT_TRUE(WriteFile(outside + QStringLiteral("Other.blk"), "theirs"));
  EXPECT_EQ(ReplaceLibraryObjectWithLink(outside + QStringLiteral("Other.blk"), object),
            TLinkCommandResult::Refused);
  EXPECT_EQ(Text(outside + QStringLiteral("Other.blk")), "theirs");
  EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("Other.pth")));
  // This path begins with the text of lib_ but leaves the library through "..", so comparing the
  // unresolved beginning of the path would let it pass.
  EXPECT_EQ(ReplaceLibraryObjectWithLink(lib_ + QStringLiteral("../outside/Other.blk"), object),
            TLinkCommandResult::Refused);
  // Writing a link directly has the same limit as replacing an object. The target lies inside the
  // library here, so it is the place of the link file that gets it refused.
  EXPECT_EQ(WriteLibraryLink(outside + QStringLiteral("New.pth"), object), TLinkCommandResult::Refused);
}

TEST_F(LibraryLinkCommandsTest, AnotherFileOfTheObjectIsKnownHoweverItsPathIsSpelled) {
  const QString object = Lib(QStringLiteral("sub/Obj.blk"), "own content");
  Lib(QStringLiteral("sub/Obj.i16"), "icon");
  // QFile::link takes the existing file first and the new link's name second. Alias.i16 lies in
  // another folder under another name, so only following the link shows that it is the object's
  // icon.
  ASSERT_TRUE(QFile::link(lib_ + QStringLiteral("sub/Obj.i16"), lib_ + QStringLiteral("Alias.i16")));
  const struct {
    const char* name;
    QString target;
  } cases[] = {
      {"a doubled separator", lib_ + QStringLiteral("sub//Obj.i16")},
      {"a \".\" part", lib_ + QStringLiteral("sub/./Obj.i16")},
      {"a \"..\" part", lib_ + QStringLiteral("sub/../sub/Obj.i16")},
      {"a symbolic link to it", lib_ + QStringLiteral("Alias.i16")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the whole object.
    Lib(QStringLiteral("sub/Obj.blk"), "own content");
    Lib(QStringLiteral("sub/Obj.i16"), "icon");
    // A link left by a failed case would make the later ones fail too. Usually there is none, and
    // the result of remove is ignored.
    QFile::remove(lib_ + QStringLiteral("sub/Obj.pth"));
    EXPECT_EQ(ReplaceLibraryObjectWithLink(object, c.target), TLinkCommandResult::Nothing);
    EXPECT_EQ(Text(object), "own content");
    EXPECT_EQ(Text(lib_ + QStringLiteral("sub/Obj.i16")), "icon");
    EXPECT_FALSE(Exists(QStringLiteral("sub/Obj.pth")));
  }
}

TEST_F(LibraryLinkCommandsTest, TheStandardMarkSwitchesOnAndOff) {
  // A block's mark replaces the extension, so Obj.blk gives Obj.std, while a folder's mark is
  // added to its full name and lies beside the folder, not in it.
  const struct {
    const char* name;
    bool folder;
    const char* mark;
  } cases[] = {{"Obj.blk", false, "Obj.std"}, {"Folder", true, "Folder.std"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = lib_ + QString::fromLatin1(c.name);
    if (c.folder)
      QDir().mkpath(path);
    else
      Lib(QString::fromLatin1(c.name));
    // Starts as false so that the first check proves the call has set it.
    bool standard = false;
    ASSERT_EQ(ToggleLibraryStandardMark(path, c.folder, &standard), TLinkCommandResult::Done);
    EXPECT_TRUE(standard);
    EXPECT_EQ(Text(lib_ + QString::fromLatin1(c.mark)), "\xEF\xBB\xBFstd");
    // The same call with the same arguments now removes the mark: the direction comes from what is
    // on disk, and the flag only reports the new state.
    ASSERT_EQ(ToggleLibraryStandardMark(path, c.folder, &standard), TLinkCommandResult::Done);
    EXPECT_FALSE(standard);
    EXPECT_FALSE(Exists(QString::fromLatin1(c.mark)));
  }
}

}  // namespace
