// Temporary file sets: numbering, free names, forgetting and deleting.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <sys/stat.h>

#include "foundation/temp_file_names.h"
#include "program_folders_fixture.h"

namespace {

class TempFileNamesTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    // The base set-up must come first, because the temporary folder is created under its root_.
    // Names starting with $TEMP$ then resolve into temp_.
    ProgramFoldersFixture::SetUp();
    temp_ = root_ + "temp/";
    ASSERT_TRUE(QDir().mkpath(temp_));
    ProgramFolders.Temp.SetUnicode(temp_);
  }
  QString temp_;
};

// A new set gets the highest number in use plus one, or 0 when none is in use. Freed lower numbers
// are not reused: with set 1 left the next is 2, and a name remembered under 7 makes it 8.
TEST_F(TempFileNamesTest, SetNumbers) {
  TTempFileNameSet set;
  EXPECT_EQ(set.CreateSet(), 0);
  EXPECT_EQ(set.CreateSet(), 1);
  set.DeleteSet(0);
  EXPECT_EQ(set.CreateSet(), 2);  // set 1's marker still counts
  set.RememberFileName("$TEMP$\\x", 7);
  EXPECT_EQ(set.CreateSet(), 8);
}

TEST_F(TempFileNamesTest, CreatesFreeNamesAndDeletesThemAtTheEnd) {
  QString first;
  QString second;
  {
    TTempFileNameSet set;
    TTempFileName* a = set.CreateEmptyFile("$TEMP$\\data.tmp", -1);
    TTempFileName* b = set.CreateEmptyFile("$TEMP$\\data.tmp", -1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The paths are copied out because the entries go away with the set, while the files are
    // checked after that.
    first = a->Path.GetUnicode();
    second = b->Path.GetUnicode();
    EXPECT_EQ(first, temp_ + "data.tmp");
    // The plain name is taken by the first file, so at least ten digits ending in 1 are put
    // between the base name and the extension.
    EXPECT_TRUE(QRegularExpression("^data\\d{9,}1\\.tmp$")
                    .match(QFileInfo(second).fileName())
                    .hasMatch())
        << second.toStdString();
    EXPECT_EQ(QFileInfo(second).path() + "/", temp_);
    EXPECT_TRUE(QFileInfo(first).isFile());
    EXPECT_EQ(QFileInfo(first).size(), 0);
    EXPECT_TRUE(QFileInfo(second).isFile());
    EXPECT_EQ(set.First(), b);  // newest first
    // The lookup resolves the $TEMP$ form and compares whole paths, so it finds the first file and
    // not the newer numbered one.
    EXPECT_EQ(set.FindFile("$TEMP$\\data.tmp"), a);
    EXPECT_STREQ(b->Path.Utf8Chars(), second.toUtf8().constData());
  }  // the set ends: both files go
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_FALSE(QFile::exists(second));
}

TEST_F(TempFileNamesTest, AnyExtensionVariantAvoidsEveryExtension) {
  ASSERT_TRUE(WriteFile(temp_ + "data.bin"));
  TTempFileNameSet set;
  // The plain variant looks at the full name, so the existing data.bin does not stand in the way
  // of data.tmp.
  TTempFileName* plain = set.CreateEmptyFile("$TEMP$\\data.tmp", 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Path.GetUnicode(), temp_ + "data.tmp");
  // Forgetting the entry and removing the file make data.tmp free again. After that, data.bin
  // alone can force the next call to choose another name.
  ASSERT_TRUE(set.ForgetFileName("$TEMP$\\data.tmp", 0));
  QFile::remove(temp_ + "data.tmp");

  TTempFileName* any = set.CreateEmptyFileAnyExt("$TEMP$\\data.tmp", 0);
  ASSERT_NE(any, nullptr);
  const QString name = QFileInfo(any->Path.GetUnicode()).fileName();
  EXPECT_NE(name, "data.tmp");
  EXPECT_TRUE(name.startsWith("data") && name.endsWith(".tmp"));
  // "database.tmp" is another base name: no clash.
  TTempFileName* other = set.CreateEmptyFileAnyExt("$TEMP$\\database.tmp", 0);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Path.GetUnicode(), temp_ + "database.tmp");
}

TEST_F(TempFileNamesTest, CreationFailsInAMissingFolder) {
  TTempFileNameSet set;
  EXPECT_EQ(set.CreateEmptyFile(root_ + "missing/x.tmp", 0), nullptr);
  EXPECT_EQ(set.CreateEmptyFileAnyExt(root_ + "missing/x.tmp", 0), nullptr);
  // A failed creation returns null and must not leave an entry for a file that was never made.
  EXPECT_EQ(set.First(), nullptr);
}

TEST_F(TempFileNamesTest, ForgetOnlyInTheGivenSet) {
  QString path;
  {
    TTempFileNameSet set;
    TTempFileName* e = set.CreateEmptyFile("$TEMP$\\keep.tmp", 3);
    ASSERT_NE(e, nullptr);
    path = e->Path.GetUnicode();
    // The path matches but the set number does not, so the entry stays. The next call uses set 3
    // and succeeds, this time with the resolved path instead of the $TEMP$ form.
    EXPECT_FALSE(set.ForgetFileName("$TEMP$\\keep.tmp", 2));
    EXPECT_TRUE(set.ForgetFileName(path, 3));
    EXPECT_EQ(set.FindFile(path), nullptr);
  }
  EXPECT_TRUE(QFile::exists(path));  // forgotten files outlive the set
}

TEST_F(TempFileNamesTest, DeleteSetAndEraseFile) {
  TTempFileNameSet set;
  const int32_t s = set.CreateSet();
  TTempFileName* ro = set.CreateEmptyFile("$TEMP$\\ro.tmp", s);
  ASSERT_NE(ro, nullptr);
  // Copied before the set is deleted, since its entry, and with it ro, goes away then.
  const QString roPath = ro->Path.GetUnicode();
  chmod(QFile::encodeName(roPath).constData(), 0444);
  TTempFileName* loose = set.CreateEmptyFile("$TEMP$\\loose.tmp", -1);
  ASSERT_NE(loose, nullptr);
  const QString loosePath = loose->Path.GetUnicode();

  set.DeleteSet(-1);  // does nothing, even to files outside any set
  EXPECT_TRUE(QFile::exists(loosePath));
  set.DeleteSet(s);
  EXPECT_FALSE(QFile::exists(roPath));  // read-only or not
  EXPECT_EQ(set.FindFile(roPath), nullptr);
  EXPECT_EQ(set.CreateSet(), 0);  // the set's marker went with it

  // EraseFile has to drop both entries, the one outside any set and the one in set 4; otherwise
  // FindFile would still return the path.
  set.RememberFileName(loosePath, 4);  // the same file in a second entry
  set.EraseFile(loosePath);
  EXPECT_FALSE(QFile::exists(loosePath));
  EXPECT_EQ(set.FindFile(loosePath), nullptr);
}

TEST_F(TempFileNamesTest, PurgeKeepsWhatCannotBeDeleted) {
  TTempFileNameSet set;
  // A non-empty folder at a remembered path cannot be deleted as a file.
  const QString stuck = temp_ + "stuck";
  ASSERT_TRUE(WriteFile(stuck + "/inner"));
  set.RememberFileName(stuck, 1);
  TTempFileName* gone = set.CreateEmptyFile("$TEMP$\\gone.tmp", 1);
  ASSERT_NE(gone, nullptr);
  const QString gonePath = gone->Path.GetUnicode();
  set.RememberFileName("$TEMP$\\never-created.tmp", 1);

  // Purge drops an entry once its file is gone, whether deleted now or never there, and keeps one
  // whose path still exists. Of the three entries just stuck remains, so First() has no successor.
  set.Purge();
  EXPECT_FALSE(QFile::exists(gonePath));
  ASSERT_NE(set.First(), nullptr);
  EXPECT_EQ(set.First()->Path.GetUnicode(), stuck);
  EXPECT_EQ(set.First()->Next, nullptr);
  set.DeleteSet(1);
  EXPECT_NE(set.FindFile(stuck), nullptr);  // still listed for a later try
  // Clear empties the list even of entries whose paths could not be deleted, unlike Purge and
  // DeleteSet.
  set.Clear();
  EXPECT_EQ(set.First(), nullptr);
}

TEST_F(TempFileNamesTest, NamesAreComparedExactly) {
  TTempFileNameSet set;
  TTempFileName* lower = set.CreateEmptyFile("$TEMP$\\case.tmp", 0);
  TTempFileName* upper = set.CreateEmptyFile("$TEMP$\\CASE.tmp", 0);
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->Path.GetUnicode(), temp_ + "CASE.tmp");  // a name of its own
  EXPECT_EQ(set.FindFile("$TEMP$\\case.tmp"), lower);
  EXPECT_EQ(set.FindFile("$TEMP$\\CASE.tmp"), upper);
  EXPECT_EQ(set.FindFile(QString()), nullptr);
  // Receives the entry ahead of the match, which is what unlinking from a singly linked list
  // needs. New entries go to the front, so upper stands before lower.
  TTempFileName* before = nullptr;
  EXPECT_EQ(set.FindFileInSet("$TEMP$\\case.tmp", 0, &before), lower);
  EXPECT_EQ(before, upper);
  // The path exists in set 0, but the search is limited to the given set.
  EXPECT_EQ(set.FindFileInSet("$TEMP$\\case.tmp", 1), nullptr);
}

}  // namespace
