// Copying, moving, renaming and deleting whole library objects.

#include <gtest/gtest.h>

#include <QFile>

#include "interface_texts/message_boxes.h"
#include "library/library_object_operations.h"
#include "library/list_view_data.h"
#include "library_fixture.h"

namespace {

// Texts of the message boxes raised during a test, in order. It is global because the presenter is
// a plain function pointer and cannot carry the fixture with it.
QStringList gLibraryOpBoxes;

// Returns at once instead of waiting for a user, so code that asks or warns can run unattended.
int RecordLibraryOpBox(const QString& text, const QString&, int) {
  gLibraryOpBoxes.append(text);
  return 1;
}

// Runs object operations on real files while message boxes go to gLibraryOpBoxes, so a test can
// check both the disk and what the user would have been told.
class LibraryObjectOperations : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    gLibraryOpBoxes.clear();
    // The presenter is shared by the whole program, so TearDown has to take it out again.
    // Otherwise later tests would add their texts to this list.
    SetMessageBoxPresenter(&RecordLibraryOpBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    LibraryFixture::TearDown();
  }
  bool Exists(const QString& relative) { return QFileInfo::exists(lib_ + relative); }
  // A standard block with a description and a picture.
  QString StandardBlock(const QString& folder, const QString& name) {
    // The folder must end in "/", because the parts are simply joined. The path returned is that
    // of the .blk file, the one that stands for the whole object in the calls below.
    Lib(folder + name + QStringLiteral(".txt"), "text");
    Lib(folder + name + QStringLiteral(".b16"), "pic");
    Lib(folder + name + QStringLiteral(".std"), "\xEF\xBB\xBFstd");
    return Lib(folder + name + QStringLiteral(".blk"), "block " + name.toStdString());
  }
};

TEST_F(LibraryObjectOperations, NameCheckCountsFoldersSchemesAndBlocksButNoLinks) {
  // Names are compared by their base, without extension or letter case: Sum.zpx and SUM.BLK both
  // take the name Sum.blk asks for. Links and side files do not take a name.
  const struct {
    const char* what;
    const char* existing;  // relative; a trailing "/" makes a folder
    bool isFolder;
    bool free;
  } cases[] = {
      {"a folder of the name", "Sum/", false, false},
      {"a scheme of the name", "Sum.zpx", false, false},
      {"a block in other letter case", "SUM.BLK", false, false},
      {"only a link", "Sum.pth", false, true},
      {"only a side file", "Sum.txt", false, true},
      {"new folder beside a block", "Sum.blk", true, false},
      {"new folder beside a folder", "Sum/", true, false},
      {"new folder beside a link", "Sum.pth", true, true},
  };
  for (const auto& c : cases) {
    // Each row starts from an empty "case" folder, so the one entry it creates is alone
    // responsible for the answer.
    QDir(lib_ + QStringLiteral("case")).removeRecursively();
    const QString existing = QStringLiteral("case/") + QString::fromLatin1(c.existing);
    if (existing.endsWith(u'/')) {
      QDir().mkpath(lib_ + existing);
    } else {
      Lib(existing);
    }
    // A folder is asked for without an extension, a block with its .blk.
    const QString asked = lib_ + (c.isFolder ? QStringLiteral("case/Sum") : QStringLiteral("case/Sum.blk"));
    // With false as the last argument a taken name is only reported through the result; the check
    // after the loop confirms that no box was raised.
    EXPECT_EQ(CheckLibraryNameFree(c.isFolder, asked, false), c.free) << c.what;
  }
  EXPECT_TRUE(gLibraryOpBoxes.isEmpty());
  // The last row left only Sum.pth behind, so the name is free and no box appears even with
  // messages switched on. The count of one further down covers this call too.
  EXPECT_TRUE(CheckLibraryNameFree(false, lib_ + QStringLiteral("case/Sum.blk"), true));
  Lib(QStringLiteral("case/Sum.zpx"));
  EXPECT_FALSE(CheckLibraryNameFree(false, lib_ + QStringLiteral("case/Sum.blk"), true));
  ASSERT_EQ(gLibraryOpBoxes.size(), 1);
  // The message names the conflict as "Sum.*", since the file that takes the name may have another
  // extension than the one asked for.
  EXPECT_TRUE(gLibraryOpBoxes[0].endsWith(lib_ + QStringLiteral("case/Sum.*")));
}

TEST_F(LibraryObjectOperations, OnlyAMoveCarriesTheStandardMarker) {
  const QString source = StandardBlock(QStringLiteral("A/"), QStringLiteral("Gain"));
  QDir().mkpath(lib_ + QStringLiteral("B"));
  QDir().mkpath(lib_ + QStringLiteral("C"));
  // Set to the opposite of the expected answer, so the check below fails if the call leaves it
  // alone.
  bool isFolder = true;
  // A plain copy takes the block, its text and its picture, but the standard marker stays with the
  // original.
  ASSERT_TRUE(CopyLibraryObject(source, lib_ + QStringLiteral("B/Gain.blk"), false, &isFolder));
  EXPECT_FALSE(isFolder);
  EXPECT_TRUE(Exists(QStringLiteral("B/Gain.blk")));
  EXPECT_EQ(Text(lib_ + QStringLiteral("B/Gain.txt")), "text");
  EXPECT_TRUE(Exists(QStringLiteral("B/Gain.b16")));
  EXPECT_FALSE(Exists(QStringLiteral("B/Gain.std")));
  EXPECT_TRUE(Exists(QStringLiteral("A/Gain.std")));

  // A move carries the marker along and removes the source with its side files.
  ASSERT_TRUE(CopyLibraryObject(source, lib_ + QStringLiteral("C/Gain.blk"), true));
  EXPECT_TRUE(Exists(QStringLiteral("C/Gain.std")));
  EXPECT_FALSE(Exists(QStringLiteral("A/Gain.blk")));
  EXPECT_FALSE(Exists(QStringLiteral("A/Gain.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("A/Gain.std")));

  // The object is standard at this point, since the move brought C/Gain.std here. The rename drops
  // the marker altogether: neither the old name nor the new one has it afterwards.
  ASSERT_TRUE(RenameLibraryObject(lib_ + QStringLiteral("C/Gain.blk"), QStringLiteral("Gain2")));
  EXPECT_TRUE(Exists(QStringLiteral("C/Gain2.blk")));
  EXPECT_TRUE(Exists(QStringLiteral("C/Gain2.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("C/Gain2.std")));
  EXPECT_FALSE(Exists(QStringLiteral("C/Gain.std")));
}

TEST_F(LibraryObjectOperations, ARenameWritesTheUserOrderListAndLeavesTheDefaultOne) {
  StandardBlock(QStringLiteral("F/"), QStringLiteral("Gain"));
  // Lists ending in .def and .ord are defaults and are only read. A rename writes the changed list
  // to the user's counterpart, order.lst for order.def and std_a.oru for std_a.ord, while an
  // existing .oru is rewritten in place. Entries match without regard to letter case, so "gain"
  // and "GAIN" both become Gain2.
  Lib(QStringLiteral("F/order.def"), "Sum\r\nGain\r\n");
  Lib(QStringLiteral("F/std_a.ord"), "gain\r\n");
  Lib(QStringLiteral("F/usr_config1.oru"), "Other\r\nGAIN\r\n");
  ASSERT_TRUE(RenameLibraryObject(lib_ + QStringLiteral("F/Gain.blk"), QStringLiteral("Gain2")));
  EXPECT_EQ(Text(lib_ + QStringLiteral("F/order.lst")), "\xEF\xBB\xBFSum\r\nGain2\r\n");
  EXPECT_EQ(Text(lib_ + QStringLiteral("F/order.def")), "Sum\r\nGain\r\n");
  EXPECT_EQ(Text(lib_ + QStringLiteral("F/std_a.oru")), "\xEF\xBB\xBFGain2\r\n");
  EXPECT_EQ(Text(lib_ + QStringLiteral("F/std_a.ord")), "gain\r\n");
  EXPECT_EQ(Text(lib_ + QStringLiteral("F/usr_config1.oru")), "\xEF\xBB\xBFOther\r\nGain2\r\n");
  // A name no list holds changes no list.
  Lib(QStringLiteral("F/Lone.blk"));
  ASSERT_TRUE(RenameLibraryObject(lib_ + QStringLiteral("F/Lone.blk"), QStringLiteral("Lone2")));
  EXPECT_EQ(Text(lib_ + QStringLiteral("F/order.lst")), "\xEF\xBB\xBFSum\r\nGain2\r\n");
}

TEST_F(LibraryObjectOperations, FolderCopyKeepsWhatIsThereAndAMoveReplacesIt) {
  Lib(QStringLiteral("Src/Grp/A.blk"), "new A");
  Lib(QStringLiteral("Src/Grp/B.blk"), "new B");
  Lib(QStringLiteral("Src/Grp.txt"), "group text");
  Lib(QStringLiteral("Dst/Grp/A.blk"), "old A");
  bool isFolder = false;
  // The copy merges into the existing folder: A.blk is already there and stays "old A", B.blk is
  // missing and is added. The folder's text file lies beside it and is copied too.
  ASSERT_TRUE(CopyLibraryObject(lib_ + QStringLiteral("Src/Grp"), lib_ + QStringLiteral("Dst/Grp"),
                                false, &isFolder));
  EXPECT_TRUE(isFolder);
  EXPECT_EQ(Text(lib_ + QStringLiteral("Dst/Grp/A.blk")), "old A");
  EXPECT_EQ(Text(lib_ + QStringLiteral("Dst/Grp/B.blk")), "new B");
  EXPECT_EQ(Text(lib_ + QStringLiteral("Dst/Grp.txt")), "group text");
  // The same pair of paths as a move lets the source win, because the source is deleted afterwards
  // and its content would otherwise be lost.
  ASSERT_TRUE(CopyLibraryObject(lib_ + QStringLiteral("Src/Grp"), lib_ + QStringLiteral("Dst/Grp"), true));
  EXPECT_EQ(Text(lib_ + QStringLiteral("Dst/Grp/A.blk")), "new A");
  EXPECT_FALSE(Exists(QStringLiteral("Src/Grp")));
  // Never into itself.
  Lib(QStringLiteral("Self/In.blk"));
  // The target lies inside the folder being copied, so the copy could keep finding the files it
  // had just written.
  EXPECT_FALSE(CopyLibraryObject(lib_ + QStringLiteral("Self"), lib_ + QStringLiteral("Self/Self"), false));
  EXPECT_FALSE(Exists(QStringLiteral("Self/Self")));
}

TEST_F(LibraryObjectOperations, AMoveOntoABlockReplacesItOnlyOnceTheCopyExists) {
  const QString source = Lib(QStringLiteral("A/Gain.blk"), "source");
  const QString target = Lib(QStringLiteral("B/Gain.blk"), "old target");
  ASSERT_TRUE(CopyLibraryObject(source, target, true));
  EXPECT_EQ(Text(target), "source");
  EXPECT_FALSE(QFileInfo::exists(source));
  // The exact listing also shows that no temporary or backup file is left beside the target.
  EXPECT_EQ(QDir(lib_ + QStringLiteral("B")).entryList(QDir::Files), QStringList{QStringLiteral("Gain.blk")});

  // A move whose copy cannot be written keeps the source whole.
  const QString kept = Lib(QStringLiteral("A/Kept.blk"), "kept");
  Lib(QStringLiteral("A/Kept.txt"), "its text");
  // A plain file of this name makes it impossible to create anything below it, so the copy fails
  // whatever rights the user running the tests has.
  Lib(QStringLiteral("NoFolder"), "a file where the target folder should be");
  // The source and its side files may only be deleted after the copy has succeeded; here both must
  // still be readable.
  EXPECT_FALSE(CopyLibraryObject(kept, lib_ + QStringLiteral("NoFolder/Kept.blk"), true));
  EXPECT_EQ(Text(kept), "kept");
  EXPECT_EQ(Text(lib_ + QStringLiteral("A/Kept.txt")), "its text");
}

TEST_F(LibraryObjectOperations, DeletingRemovesTheTreeAndTheSideFilesEvenWithoutTheMainFile) {
  Lib(QStringLiteral("Grp/Inner/X.blk"));
  Lib(QStringLiteral("Grp.txt"));
  Lib(QStringLiteral("Grp.cfg"), "*=0");
  TListViewData folder;
  // The path has no trailing separator. The side files Grp.txt and Grp.cfg lie next to the folder,
  // so they have to be found from its name and are not covered by removing the tree.
  folder.FullPath = lib_ + QStringLiteral("Grp");
  folder.IsFolder = true;
  EXPECT_TRUE(DeleteLibraryObject(folder));
  EXPECT_FALSE(Exists(QStringLiteral("Grp")));
  EXPECT_FALSE(Exists(QStringLiteral("Grp.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("Grp.cfg")));

  Lib(QStringLiteral("Gone.txt"));
  Lib(QStringLiteral("Gone.std"));
  TListViewData gone;
  // Gone.blk is never created. The side files are found from the base name of this path, and the
  // missing main file does not turn the result into a failure.
  gone.FullPath = lib_ + QStringLiteral("Gone.blk");
  EXPECT_TRUE(DeleteLibraryObject(gone));
  EXPECT_FALSE(Exists(QStringLiteral("Gone.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("Gone.std")));
}

TEST_F(LibraryObjectOperations, NothingIsWrittenOrDeletedOutsideTheLibraryFolders) {
  const QString outside = root_ + QStringLiteral("outside/");
  ASSERT_TRUE(WriteFile(outside + QStringLiteral("Keep.blk"), "keep"));
  ASSERT_TRUE(WriteFile(outside + QStringLiteral("Keep.txt"), "keep"));
  const QString block = Lib(QStringLiteral("A/Gain.blk"), "gain");
  TListViewData escaping;
  // From lib_/A the first ".." leads back to lib_ and the second to its parent, so this names the
  // same file as the absolute path below.
  escaping.FullPath = lib_ + QStringLiteral("A/../../outside/Keep.blk");
  TListViewData absolute;
  absolute.FullPath = outside + QStringLiteral("Keep.blk");
  EXPECT_FALSE(DeleteLibraryObject(escaping));
  EXPECT_FALSE(DeleteLibraryObject(absolute));
  EXPECT_FALSE(CopyLibraryObject(block, lib_ + QStringLiteral("../outside/Gain.blk"), false));
  EXPECT_FALSE(CopyLibraryObject(block, outside + QStringLiteral("Gain.blk"), false));
  // The last argument asks for a move, which would delete the source outside the library. That is
  // why it is refused while the plain copy at the end is allowed.
  EXPECT_FALSE(CopyLibraryObject(outside + QStringLiteral("Keep.blk"), lib_ + QStringLiteral("K.blk"), true));
  // The new name has to be a bare base name. Separators and ".." could lead to another folder, a
  // dot could pass for an extension, and an empty name leaves nothing to call the file.
  for (const char* name : {"..", "../x", "a/b", "/tmp/x", "a.b", "", "."})
    EXPECT_FALSE(RenameLibraryObject(block, QString::fromLatin1(name))) << name;
  EXPECT_EQ(Text(outside + QStringLiteral("Keep.blk")), "keep");
  EXPECT_EQ(Text(outside + QStringLiteral("Keep.txt")), "keep");
  EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("Gain.blk")));
  EXPECT_EQ(Text(block), "gain");
  // Copying a block from outside into the library is allowed.
  EXPECT_TRUE(CopyLibraryObject(outside + QStringLiteral("Keep.blk"), lib_ + QStringLiteral("Keep.blk"), false));
  EXPECT_EQ(Text(lib_ + QStringLiteral("Keep.blk")), "keep");
  EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("Keep.blk")));
}

}  // namespace
