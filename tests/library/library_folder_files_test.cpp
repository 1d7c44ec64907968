// Visibility lists, order lists, display names and links of library folders.

#include <gtest/gtest.h>

#include "foundation/library_links.h"
#include "library/library_display_names.h"
#include "library/library_order_lists.h"
#include "library/object_visibility.h"
#include "library_fixture.h"

namespace {

// Adds nothing to LibraryFixture; it only gives these tests a suite name of their own, with a
// fresh library folder and a fake block panel for each test.
class LibraryFolderFiles : public LibraryFixture {};

TEST_F(LibraryFolderFiles, VisibilityFollowsTheListsAndTheirDefault) {
  const struct {
    const char* what;
    std::string cfg;
    const char* id;
    bool shown;
  } cases[] = {
      {"only * = 0 hides in every configuration", "*=0\r\n", "std_a", false},
      {"the id's own line shows", "*=0\r\nusr_config2=1\r\n", "usr_config2", true},
      {"... but only there", "*=0\r\nusr_config2=1\r\n", "usr_config1", false},
      {"ids compare without case", "*=0\r\nUSR_Config2=1\r\n", "usr_config2", true},
      {"a value that is no number hides", "std_a=yes\r\n", "std_a", false},
      {"an empty value takes *", "*=0\r\nstd_a=\r\n", "std_a", false},
      {"no * means shown", "other=0\r\n", "std_a", true},
      {"no configuration shows everything", "*=0\r\n", "", true},
  };
  const QString block = Lib(QStringLiteral("Gain.blk"));
  for (const auto& c : cases) {
    // The list lies beside the block under the same base name, and each case overwrites the one
    // before. "std_a=yes" has no * line, so a missing entry would mean shown; the object is hidden
    // because the text counts as 0.
    Lib(QStringLiteral("Gain.cfg"), c.cfg);
    EXPECT_EQ(IsObjectVisibleInConfig(block, QString(), QString::fromLatin1(c.id)), c.shown) << c.what;
  }
}

TEST_F(LibraryFolderFiles, TheUserListGoesBeforeTheDefaultAndTheLinkTargetsLast) {
  const QString target = Lib(QStringLiteral("T/Target.blk"));
  Lib(QStringLiteral("T/Target.cfd"), "*=0\r\n");
  const QString link = Lib(QStringLiteral("Link.pth"), target.toStdString());
  // Neither list exists for the link yet, so the target's "*=0" hides it. Each list added below
  // turns the answer round: Link.cfd shows the object over the target's list, then Link.cfg hides
  // it over Link.cfd.
  EXPECT_FALSE(IsObjectVisibleInConfig(link, target, QStringLiteral("std_a")));
  Lib(QStringLiteral("Link.cfd"), "std_a=1\r\n");
  EXPECT_TRUE(IsObjectVisibleInConfig(link, target, QStringLiteral("std_a")));
  Lib(QStringLiteral("Link.cfg"), "std_a=0\r\n");
  EXPECT_FALSE(IsObjectVisibleInConfig(link, target, QStringLiteral("std_a")));
  // The current configuration is the block panel's.
  panel.Configuration = QStringLiteral("std_a");
  // With std_a current, Link.cfg hides the link. Once the panel's configuration is empty, no list
  // applies and the link is shown.
  EXPECT_FALSE(IsObjectVisibleInCurrentConfig(link, target));
  panel.Configuration.clear();
  EXPECT_TRUE(IsObjectVisibleInCurrentConfig(link, target));
}

TEST_F(LibraryFolderFiles, ShowingAnObjectHiddenByItsDefaultListWritesAUserList) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  const QString cfd = Lib(QStringLiteral("Gain.cfd"), "std_a=0\r\nstd_b=0\r\n");
  SetObjectVisibleInConfig(block, QStringLiteral("std_a"), true);
  // The user list starts from the default list's lines: std_a is changed to 1 and std_b=0 is
  // carried over, so std_b stays hidden. The file begins with a UTF-8 byte order mark, and the
  // default list itself is left as it was.
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain.cfg")), "\xEF\xBB\xBFstd_a=1\r\nstd_b=0\r\n");
  EXPECT_EQ(Text(cfd), "std_a=0\r\nstd_b=0\r\n");
  EXPECT_TRUE(IsObjectVisibleInConfig(block, QString(), QStringLiteral("std_a")));
  // No change, no write; the empty id changes nothing.
  QFile::remove(lib_ + QStringLiteral("Gain.cfg"));
  // With the user list removed, Gain.cfd alone decides, and it already hides std_b. Had either
  // call written anything, Gain.cfg would exist again.
  SetObjectVisibleInConfig(block, QStringLiteral("std_b"), false);
  SetObjectVisibleInConfig(block, QString(), true);
  EXPECT_FALSE(QFileInfo::exists(lib_ + QStringLiteral("Gain.cfg")));
}

TEST_F(LibraryFolderFiles, LinksAreFollowedOneStepToAnExistingOtherFile) {
  const QString target = Lib(QStringLiteral("sub/x.blk"));
  // The link names itself in other letter case. Where file names are case-sensitive SELF.PTH is
  // also a missing file, so the result is empty either way.
  const QString self = Lib(QStringLiteral("Self.pth"), (lib_ + QStringLiteral("SELF.PTH")).toStdString());
  const QString folder = Lib(QStringLiteral("Dir.pth"), (lib_ + QStringLiteral("sub")).toStdString());
  const QString missing = Lib(QStringLiteral("Gone.pth"), (lib_ + QStringLiteral("gone.blk")).toStdString());
  // Three things happen to this text: $LIB$ becomes the library folder, backslashes become
  // slashes, and the line end is dropped. Only then does it equal the target path.
  const QString macro = Lib(QStringLiteral("Macro.pth"), "$LIB$\\sub\\x.blk\r\n");
  const QString second = Lib(QStringLiteral("Second.pth"), target.toStdString());
  const QString first = Lib(QStringLiteral("First.pth"), second.toStdString());
  EXPECT_EQ(ResolveLibraryLink(self), QString());
  EXPECT_EQ(ResolveLibraryLink(folder), QString());
  EXPECT_EQ(ResolveLibraryLink(missing), QString());
  EXPECT_EQ(ResolveLibraryLink(macro), target);
  // First leads to Second.pth, and that link file is the answer, not x.blk behind it. Following a
  // single step also means that links pointing at each other can't loop.
  EXPECT_EQ(ResolveLibraryLink(first), second);
}

TEST_F(LibraryFolderFiles, OrderListsFollowTheConfiguration) {
  const QString folder = lib_ + QStringLiteral("F");
  Lib(QStringLiteral("F/order.lst"), "User\r\n");
  Lib(QStringLiteral("F/order.def"), "Default\r\n");
  QStringList list;
  // This configuration has no list of its own yet, so order.def is used although order.lst is
  // there too. The files added below take over in turn: .ord goes before order.def, and .oru
  // before .ord.
  panel.Configuration = QStringLiteral("usr_config1");
  ASSERT_TRUE(ReadOrderList(folder, &list));
  EXPECT_EQ(list, QStringList{QStringLiteral("Default")});
  Lib(QStringLiteral("F/usr_config1.ord"), "Ord\r\n");
  ASSERT_TRUE(ReadOrderList(folder, &list));
  EXPECT_EQ(list, QStringList{QStringLiteral("Ord")});
  Lib(QStringLiteral("F/usr_config1.oru"), "Oru\r\n");
  ASSERT_TRUE(ReadOrderList(folder, &list));
  EXPECT_EQ(list, QStringList{QStringLiteral("Oru")});
  // Without a configuration the usr_config1 files no longer count, and order.lst goes before
  // order.def.
  panel.Configuration.clear();
  ASSERT_TRUE(ReadOrderList(folder, &list));
  EXPECT_EQ(list, QStringList{QStringLiteral("User")});
  // The list still holds "User" from the read above, so finding it empty shows that a failed read
  // clears it.
  EXPECT_FALSE(ReadOrderList(lib_ + QStringLiteral("Empty"), &list));
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(LibraryFolderFiles, DisplayNamesAreCutTo80AndWrittenTrimmed) {
  const QString folder = lib_ + QStringLiteral("Math");
  QDir().mkpath(folder);
  EXPECT_EQ(ReadLibraryDisplayName(folder), QString());
  // 79 + 1 + 20 = 100 characters. The cut at 80 leaves the 79 letters and the space, and trimming
  // then takes the space, so 79 remain. The file's second line is ignored.
  const std::string longName = std::string(79, 'a') + " " + std::string(20, 'b');
  Lib(QStringLiteral("Math/libname.lst"), longName + "\r\nsecond\r\n");
  EXPECT_EQ(ReadLibraryDisplayName(folder), QString(79, u'a'));
  ASSERT_TRUE(WriteLibraryDisplayName(folder, QStringLiteral("  Математика ")));
  EXPECT_EQ(Text(folder + QStringLiteral("/libname.lst")), "\xEF\xBB\xBFМатематика\r\n");
  EXPECT_EQ(ReadLibraryDisplayName(folder), QStringLiteral("Математика"));
  // A character outside the basic plane (two UTF-16 units) across the cut is
  // left out whole, and the name reads back as itself after its save.
  Lib(QStringLiteral("Math/libname.lst"), std::string(79, 'c') + "\xF0\x9F\x98\x80tail\r\n");
  // 79 letters and a two-unit character make 81 units before "tail", so a cut at 80 would keep
  // half of the pair. A lone half has no valid UTF-8 form and would not survive the save below.
  const QString cut = ReadLibraryDisplayName(folder);
  EXPECT_EQ(cut, QString(79, u'c'));
  ASSERT_TRUE(WriteLibraryDisplayName(folder, cut));
  EXPECT_EQ(ReadLibraryDisplayName(folder), cut);
  // With 78 letters the pair takes units 79 and 80 and just fits, so it is kept and only "tail"
  // goes.
  Lib(QStringLiteral("Math/libname.lst"), std::string(78, 'c') + "\xF0\x9F\x98\x80tail\r\n");
  EXPECT_EQ(ReadLibraryDisplayName(folder), QString(78, u'c') + QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST_F(LibraryFolderFiles, ANulEndsALineAsItEndsItsSave) {
  const QString folder = lib_ + QStringLiteral("Nul");
  QDir().mkpath(folder);
  // UTF-8 and a legacy 8-bit file ("\xFF" is no UTF-8) alike.
  const std::string files[] = {std::string("Name\0rest\r\n", 11),
                               std::string("Nam\xFF\0rest\r\n", 11)};
  // Both strings are built with an explicit length of 11, because a plain literal would stop at
  // the NUL and lose "rest".
  for (const std::string& bytes : files) {
    Lib(QStringLiteral("Nul/libname.lst"), bytes);
    const QString name = ReadLibraryDisplayName(folder);
    EXPECT_FALSE(name.contains(QChar(0)));
    // Only "Nam" is compared, since the character that the byte 0xFF turns into depends on the
    // 8-bit encoding used.
    EXPECT_TRUE(name.startsWith(QStringLiteral("Nam"))) << name.toStdString();
    ASSERT_TRUE(WriteLibraryDisplayName(folder, name));
    EXPECT_EQ(ReadLibraryDisplayName(folder), name);
  }
}

TEST(LibraryNodeTexts, DisplayCaptionsGiveBackTheFolderName) {
  EXPECT_EQ(MakeDisplayNodeText(QStringLiteral("Math"), QStringLiteral("Математика")),
            QStringLiteral("Математика (\\Math)"));
  // With no display name there is nothing to put in front, so the caption is the bare folder name,
  // without the bracketed part.
  EXPECT_EQ(MakeDisplayNodeText(QStringLiteral("Math"), QString()), QStringLiteral("Math"));
  const struct {
    const char16_t* text;
    const char16_t* folder;
  } cases[] = {
      {u"Математика (\\Math)", u"Math"},
      {u"Math", u"Math"},
      {u"a\\)", u"a\\)"},  // one character after the mark: no pair
      {u"", u""},
  };
  // The folder name is taken from between the "(\" mark and the closing bracket. A text without
  // such a pair, the empty one included, comes back whole.
  for (const auto& c : cases)
    EXPECT_EQ(FolderNameOfNodeText(QString::fromUtf16(c.text)), QString::fromUtf16(c.folder));
}

}  // namespace
