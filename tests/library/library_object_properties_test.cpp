// What the properties dialog of a library object writes back on OK.

#include <gtest/gtest.h>

#include <QFile>

#include "interface_texts/message_boxes.h"
#include "library/block_panel_configs.h"
#include "library/library_object_operations.h"
#include "library/library_object_properties.h"
#include "library/library_text_files.h"
#include "library/object_description.h"
#include "library_fixture.h"

namespace {

// Collects the message texts so that tests can count the boxes shown; emptied before each test.
QStringList gObjectPropBoxes;

int RecordObjectPropBox(const QString& text, const QString&, int) {
  gObjectPropBoxes.append(text);
  return 1;
}

// Plays the part of the properties dialog: Open reads an object from disk, the test edits the
// public fields as a user would, and Apply writes the changes back. Results are checked in the
// files and by opening the object again.
class LibraryObjectProperties : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    gObjectPropBoxes.clear();
    SetMessageBoxPresenter(&RecordObjectPropBox);
  }
  // The panel configurations are shared by the whole program and one test loads its own, so they
  // are emptied here, before the next test can see them.
  void TearDown() override {
    ::BlockPanelConfigs().Clear();
    SetMessageBoxPresenter(nullptr);
    LibraryFixture::TearDown();
  }
  bool Exists(const QString& path) { return QFileInfo::exists(path); }
  // Writes a file into the panel folder and returns its full path. A failed write is reported with
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  QString Panel(const QString& relative, const std::string& text = "x") {
    EXPECT_TRUE(WriteFile(panel_ + relative, QByteArray::fromStdString(text)));
    return panel_ + relative;
  }
  // Reads the object anew from disk on each call, so opening it again after Apply shows what was
  // really stored.
  TLibObjectProperties Opened(const QString& path, bool largeAllowed = true, bool panelPage = false) {
    TLibObjectProperties props;
    props.Open(path, largeAllowed, panelPage);
    return props;
  }
  static TObjectPicture Bitmap(int size, QRgb colour) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return TObjectPicture{image, false};
  }
  // Sorted by name, so a test can compare the whole folder with a fixed list and notice leftover
  // files as well as missing ones.
  QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

}  // namespace

TEST_F(LibraryObjectProperties, ATypedNameIsMadeSafeAndTheObjectMovesWithItsSideFiles) {
  const QString block = Lib(QStringLiteral("F/a.blk"), "block");
  Lib(QStringLiteral("F/a.txt"), "about a");
  TLibObjectProperties props = Opened(block);
  EXPECT_EQ(props.NameAtOpening, QStringLiteral("a"));
  // Dots and slashes turn into underscores, so "a.b/c" becomes "a_b_c". The typed text can then
  // neither add an extension nor lead to another folder; the object's own folder and .blk are
  // kept.
  EXPECT_EQ(props.NewPath(QStringLiteral("a.b/c")), lib_ + QStringLiteral("F/a_b_c.blk"));
  TLibObjectProperties::TResult result;
  ASSERT_TRUE(props.Apply(QStringLiteral("a.b/c"), QString(), &result));
  EXPECT_EQ(result.Path, lib_ + QStringLiteral("F/a_b_c.blk"));
  EXPECT_EQ(Files(lib_ + QStringLiteral("F")), (QStringList{"a_b_c.blk", "a_b_c.txt"}));
  EXPECT_EQ(Text(result.Path), "block");
}

TEST_F(LibraryObjectProperties, LetterCaseAloneRenamesWithoutTheNameCheckAndATakenNameKeepsTheDialogOpen) {
  const QString block = Lib(QStringLiteral("a.blk"), "block");
  TLibObjectProperties::TResult result;
  // "A" and "a" are the same name when letter case is ignored, so the usual check would find the
  // object itself and call the name taken.
  ASSERT_TRUE(Opened(block).Apply(QStringLiteral("A"), QString(), &result));
  EXPECT_EQ(result.Path, lib_ + QStringLiteral("A.blk"));
  EXPECT_TRUE(gObjectPropBoxes.isEmpty());
  EXPECT_TRUE(Exists(lib_ + QStringLiteral("A.blk")));

  // The name "b" is taken in turn by a scheme, a block and a folder, the last one created through
  // the file inside it.
  for (const char* taken : {"B.zpx", "b.blk", "b/x.blk"}) {
    // Clears what the previous round created, so that one obstacle at a time takes the name.
    QDir(lib_ + QStringLiteral("b")).removeRecursively();
    for (const char* old : {"B.zpx", "b.blk"}) QFile::remove(lib_ + QString::fromLatin1(old));
    Lib(QString::fromLatin1(taken));
    gObjectPropBoxes.clear();
    TLibObjectProperties props = Opened(lib_ + QStringLiteral("A.blk"));
    props.Description = QStringLiteral("new text");
    // An edit is pending when the name is refused. That no A.txt appears shows that the name is
    // checked before anything is written.
    props.TextChanged = true;
    EXPECT_FALSE(props.Apply(QStringLiteral("b"), QString(), &result)) << taken;
    EXPECT_EQ(gObjectPropBoxes.size(), 1) << taken;
    EXPECT_TRUE(Exists(lib_ + QStringLiteral("A.blk"))) << taken;
    EXPECT_FALSE(Exists(lib_ + QStringLiteral("A.txt"))) << taken;
  }
}

TEST_F(LibraryObjectProperties, DescriptionHelpAndExampleAreWrittenAsDescriptionLines) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  // A leading "$" introduces entries such as $HELP=, so a typed line beginning with it is stored
  // with the sign doubled: "$x" becomes "$$x". A help topic is only written together with a help
  // file, after a "|".
  const struct {
    const char* what;
    const char* description;
    const char* helpFile;
    const char* helpTopic;
    const char* exampleFile;
    std::string file;  // after the byte-order mark; empty: no file
  } cases[] = {
      {"dollar line doubled, blanks cut", "first  \n$x\n", "", "", "", "first\r\n$$x\r\n"},
      {"help with topic", "d", "h.ui", " t ", "", "d\r\n$HELP=h.ui|t\r\n"},
      {"topic without file", "d", "", "t", "e.zpx", "d\r\n$EXAMPLE=e.zpx\r\n"},
      {"nothing left", "", "", "t", "", ""},
  };
  for (const auto& c : cases) {
    TLibObjectProperties props = Opened(block);
    props.Description = QString::fromUtf8(c.description);
    props.HelpFile = QString::fromLatin1(c.helpFile);
    props.HelpTopic = QString::fromLatin1(c.helpTopic);
    props.ExampleFile = QString::fromLatin1(c.exampleFile);
    props.TextChanged = true;
    TLibObjectProperties::TResult result;
    ASSERT_TRUE(props.Apply(QStringLiteral("Gain"), QString(), &result)) << c.what;
    const QString txt = lib_ + QStringLiteral("Gain.txt");
    // The row before this one left a Gain.txt on disk. A lone topic yields no lines, so the old
    // file has to be removed and not merely left unwritten.
    if (c.file.empty()) {
      EXPECT_FALSE(Exists(txt)) << c.what;
    } else {
      EXPECT_EQ(Text(txt), "\xEF\xBB\xBF" + c.file) << c.what;
    }
  }
  // A line that begins with "$" reads back as it was typed.
  TLibObjectProperties props = Opened(block);
  props.Description = QStringLiteral("$x");
  props.TextChanged = true;
  TLibObjectProperties::TResult result;
  ASSERT_TRUE(props.Apply(QStringLiteral("Gain"), QString(), &result));
  EXPECT_EQ(Opened(block).Description, QStringLiteral("$x"));
  // Without an edit the file is left alone.
  Lib(QStringLiteral("Gain.txt"), "kept\r\n$OTHER=1\r\n");
  // TextChanged is not set here. Writing the file anyway would add a byte-order mark and could
  // lose the $OTHER line, which has no field in this test.
  ASSERT_TRUE(Opened(block).Apply(QStringLiteral("Gain"), QString(), &result));
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain.txt")), "kept\r\n$OTHER=1\r\n");
}

TEST_F(LibraryObjectProperties, ChangingOneSizeRewritesBothAndKeepsTheOtherSizesPicture) {
  // The expected files show the naming: "i" for an icon or "b" for a bitmap, followed by the size.
  // The 32x32 icon ends as Gain.i32, a new 16x16 bitmap as Gain.b16.
  const struct {
    const char* what;
    bool largeAllowed;
    bool clearSmall;
    QStringList files;
  } cases[] = {
      {"library tree, new small picture", true, false, {"Gain.b16", "Gain.blk", "Gain.i32"}},
      // The panel tree offers no 32x32 frame; its picture must survive.
      {"panel tree, new small picture", false, false, {"Gain.b16", "Gain.blk", "Gain.i32"}},
      {"small picture cleared", true, true, {"Gain.blk", "Gain.i32"}},
  };
  for (const auto& c : cases) {
    QDir(lib_).removeRecursively();
    QDir().mkpath(lib_);
    const QString block = Lib(QStringLiteral("Gain.blk"));
    // The object starts with a 32x32 icon and a 16x16 bitmap under names without a size. Both
    // files have to disappear when the pictures are written under their sized names.
    Picture(lib_ + QStringLiteral("Gain.ico"), 32, qRgb(0, 0, 255), "ICO");
    Picture(lib_ + QStringLiteral("Gain.bmp"), 16, qRgb(0, 255, 0), "BMP");
    TLibObjectProperties props = Opened(block, c.largeAllowed);
    // The large picture is loaded even when largeAllowed is false. Without it, Apply would have
    // nothing to write back and the picture would be lost.
    ASSERT_TRUE(props.Large.Present()) << c.what;
    EXPECT_TRUE(props.Large.IsIcon) << c.what;
    EXPECT_EQ(props.Large.Image.width(), 32) << c.what;
    if (c.clearSmall) {
      props.Small.Clear();
    } else {
      props.Small = Bitmap(16, qRgb(255, 0, 0));
    }
    // Only the small picture is flagged, yet Gain.ico has to become Gain.i32 as well, because the
    // old files of both sizes are replaced together.
    props.SmallChanged = true;
    TLibObjectProperties::TResult result;
    ASSERT_TRUE(props.Apply(QStringLiteral("Gain"), QString(), &result)) << c.what;
    EXPECT_TRUE(result.Changed) << c.what;
    EXPECT_EQ(Files(lib_), c.files) << c.what;
    TLibObjectProperties again = Opened(block);
    EXPECT_EQ(again.Large.Image.width(), 32) << c.what;
    EXPECT_EQ(again.Small.Present(), !c.clearSmall) << c.what;
  }
}

TEST_F(LibraryObjectProperties, VisibilityIsRewrittenOnlyWhenACheckChanged) {
  Panel(QStringLiteral("usr_config1.cfn"), "Name=One\r\n");
  Panel(QStringLiteral("usr_config2.cfn"), "Name=Two\r\n");
  // The configurations must be loaded before the object is opened, since the titles and checks
  // below are built from them.
  ASSERT_TRUE(::BlockPanelConfigs().Load(panel_));
  const QString block = Panel(QStringLiteral("Page/Gain.blk"));
  // "*=0" hides the block wherever no line of its own says otherwise, and usr_config1 has such a
  // line. The checks therefore read true for One and false for Two.
  const QString cfg = Panel(QStringLiteral("Page/Gain.cfg"), "*=0\r\nusr_config1=1\r\n");
  TLibObjectProperties props = Opened(block, false);
  ASSERT_TRUE(props.ConfigsShown);
  EXPECT_EQ(props.ConfigTitles, (QStringList{"One", "Two"}));
  EXPECT_EQ(props.InitialChecks, (QList<bool>{true, false}));
  TLibObjectProperties::TResult result;
  // Nothing was edited, so the file must keep its exact bytes: no byte-order mark and the "*=0"
  // line still in place.
  ASSERT_TRUE(props.Apply(QStringLiteral("Gain"), QString(), &result));
  EXPECT_FALSE(result.Changed);
  EXPECT_EQ(Text(cfg), "*=0\r\nusr_config1=1\r\n");

  props = Opened(block, false);
  // Only Checks is edited. It now differs from InitialChecks, so the file is rewritten with one
  // line for each checked configuration; with both checked, "*=0" is gone.
  props.Checks[1] = true;
  ASSERT_TRUE(props.Apply(QStringLiteral("Gain"), QString(), &result));
  EXPECT_TRUE(result.Changed);
  EXPECT_EQ(Text(cfg), "\xEF\xBB\xBFusr_config1=1\r\nusr_config2=1\r\n");
}

TEST_F(LibraryObjectProperties, APanelPagesTabNameIsWrittenOnlyWhenItDiffersFromTheNameOnDisk) {
  const QString page = panel_ + QStringLiteral("Math");
  QDir().mkpath(page);
  // The last argument opens the folder as a page of the panel, which has a tab name besides its
  // name on disk.
  TLibObjectProperties props = Opened(page, false, true);
  ASSERT_TRUE(props.TabNameShown);
  EXPECT_TRUE(props.DisplayNameFollows);
  EXPECT_EQ(props.DisplayName, QStringLiteral("Math"));
  EXPECT_FALSE(props.AdditionalPageShown());
  TLibObjectProperties::TResult result;
  // The tab name equals the folder's name, so there is nothing to store and libname.lst is not
  // created.
  ASSERT_TRUE(props.Apply(QStringLiteral("Math"), QStringLiteral("Math"), &result));
  EXPECT_FALSE(result.DisplayNameChanged);
  EXPECT_FALSE(Exists(page + QStringLiteral("/libname.lst")));

  // The blanks around the typed name are cut before it is written as a single line.
  ASSERT_TRUE(Opened(page, false, true).Apply(QStringLiteral("Math"), QStringLiteral(" Математика "), &result));
  EXPECT_TRUE(result.DisplayNameChanged);
  EXPECT_EQ(Text(page + QStringLiteral("/libname.lst")), "\xEF\xBB\xBFМатематика\r\n");

  props = Opened(page, false, true);
  EXPECT_FALSE(props.DisplayNameFollows);
  // Typing the folder's own name again ends the separate tab name. This counts as a change, since
  // a stored name was in force until now.
  ASSERT_TRUE(props.Apply(QStringLiteral("Math"), QStringLiteral("Math"), &result));
  EXPECT_TRUE(result.DisplayNameChanged);
  // The old name is emptied, not left behind.
  EXPECT_TRUE(Exists(page + QStringLiteral("/libname.lst")));
  // The file may still hold a byte-order mark and a line break, so both are stripped before
  // checking that no name remains.
  EXPECT_EQ(QString::fromStdString(Text(page + QStringLiteral("/libname.lst"))).trimmed().remove(QChar(0xFEFF)),
            QString());
}

TEST_F(LibraryObjectProperties, CaptionAndStandardNoticeFollowTheObject) {
  const QString folder = Lib(QStringLiteral("Std/x.blk"));
  // The mark lies beside the folder, and it is what adds the "(стандартная)" part to the caption.
  Lib(QStringLiteral("Std.std"), "std");
  const QString block = Lib(QStringLiteral("Gain.blk"));
  TLibObjectProperties lib = Opened(lib_ + QStringLiteral("Std"));
  EXPECT_EQ(lib.Caption(), QStringLiteral("Библиотека: Std (стандартная)"));
  EXPECT_STREQ(lib.StandardNameNoticeKey(), "Msg_StdLibNameWarning");
  EXPECT_STREQ(Opened(lib_ + QStringLiteral("Std"), false, true).StandardNameNoticeKey(), "Msg_StdTabNameWarning");
  EXPECT_EQ(Opened(block).Caption(), QStringLiteral("Блок: Gain"));
  // This block has no standard mark and still yields a key: the key follows the kind of object,
  // while the mark shows in the caption.
  EXPECT_STREQ(Opened(block).StandardNameNoticeKey(), "Msg_StdBlockLibNameWarning");
}

TEST_F(LibraryObjectProperties, ADuplicateSideFileOfALinkGoesOnlyWhenItsBytesAreTheSame) {
  // Contents are compared byte for byte, so "same " with one more blank counts as different and
  // stays. A null target means that there is no file to compare with, and the link's own file
  // stays then too.
  const struct {
    const char* own;
    const char* target;
    bool kept;
  } cases[] = {{"same", "same", false}, {"mine", "same", true}, {"same", "same ", true}, {"only", nullptr, true}};
  for (const auto& c : cases) {
    const QString link = Lib(QStringLiteral("L.pth"));
    const QString own = Lib(QStringLiteral("L.txt"), c.own);
    const QString target = lib_ + QStringLiteral("T/Gain.blk");
    // Removes the target's file from the previous row; without this the row with no target text
    // would compare against an old one.
    QFile::remove(lib_ + QStringLiteral("T/Gain.txt"));
    if (c.target) Lib(QStringLiteral("T/Gain.txt"), c.target);
    // The result is true even when the file is kept, so it does not tell a caller whether anything
    // was deleted.
    EXPECT_TRUE(DeleteDuplicateSideFile(link, target, QStringLiteral(".txt"))) << c.own;
    EXPECT_EQ(Exists(own), c.kept) << c.own;
  }
}

TEST_F(LibraryObjectProperties, AMainFileIsReplacedOnlyByAnotherExistingFile) {
  const QString block = Lib(QStringLiteral("Gain.blk"), "old");
  Lib(QStringLiteral("Gain.txt"), "mine");
  const QString source = Lib(QStringLiteral("Other/Sum.blk"), "new");
  Lib(QStringLiteral("Other/Sum.txt"), "theirs");
  // Source and target are the same file here. Clearing the target first would destroy the only
  // copy, so the call is refused.
  EXPECT_FALSE(ReplaceLibraryMainFile(block, block));
  // A missing source must be noticed before the target is touched; the old content is still there
  // afterwards.
  EXPECT_FALSE(ReplaceLibraryMainFile(lib_ + QStringLiteral("Other/None.blk"), block));
  EXPECT_EQ(Text(block), "old");
  // Only the bytes of the main file change hands. The block keeps its own description, and that of
  // the source is not brought along.
  EXPECT_TRUE(ReplaceLibraryMainFile(source, block));
  EXPECT_EQ(Text(block), "new");
  EXPECT_EQ(Text(lib_ + QStringLiteral("Gain.txt")), "mine");
  // The source is valid, but the target lies directly in root_, outside the library folder, so
  // nothing may be written there.
  EXPECT_FALSE(ReplaceLibraryMainFile(source, root_ + QStringLiteral("outside.blk")));
}
