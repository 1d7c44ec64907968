// Exclusive files across saves of the scheme.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "foundation/exclusive_files.h"
#include "program_folders_fixture.h"

namespace {

class ExclusiveFilesTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    work_ = root_ + "work/";
    ASSERT_TRUE(QDir().mkpath(work_));
    SetScheme(work_ + "old.zpx");
  }
  // A file of the scheme's folder, created on disk; `name` is its stored form.
  QString Make(const QString& name) {
    const QString path = work_ + name;
    EXPECT_TRUE(WriteFile(path));
    return path;
  }
  QString work_;
};

int Count(const TExclusiveFiles& files) {
  int n = 0;
  for (TExclusiveFileName* e = files.First(); e; e = e->Next) ++n;
  return n;
}

TEST_F(ExclusiveFilesTest, OneEntryPerExactName) {
  TExclusiveFiles files;
  Make("a.dat");
  Make("A.dat");
  files.ApplyOperation("$SCHEME$\\a.dat", 1);
  files.ApplyOperation(work_ + "a.dat", 1);
  EXPECT_EQ(Count(files), 1);
  files.ApplyOperation("$SCHEME$\\A.dat", 1);  // another file on this system
  EXPECT_EQ(Count(files), 2);
  TExclusiveFileName* e = files.Find(work_ + "a.dat");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Marked);
  EXPECT_FALSE(e->SavedMark);
  files.ApplyOperation("$SCHEME$\\a.dat", 2);
  EXPECT_FALSE(e->Marked);

  files.ApplyOperation("$SCHEME$\\unknown.dat", 3);  // nothing to remove
  files.ApplyOperation("$SCHEME$\\a.dat", 7);        // no such operation
  EXPECT_EQ(Count(files), 2);
  files.ApplyOperation("a.dat", 3);  // relative to the scheme's folder
  EXPECT_EQ(files.Find(work_ + "a.dat"), nullptr);
  EXPECT_TRUE(QFile::exists(work_ + "a.dat"));  // removing never touches the file

  // Empty paths are never found: each adds an entry of its own.
  files.Mark(QString());
  files.Mark(QString());
  EXPECT_EQ(Count(files), 3);
  EXPECT_EQ(files.Find(QString()), nullptr);
}

TEST_F(ExclusiveFilesTest, SaveUnderTheSameNameOnlyTakesTheMarks) {
  TExclusiveFiles files;
  const QString a = Make("a.dat");
  files.Unmark(a);
  {
    TExclusiveFilesSave save(files, false);
    save.Finish();
  }
  EXPECT_TRUE(QFile::exists(a));
  ASSERT_NE(files.Find(a), nullptr);
  files.Mark(a);
  TExclusiveFilesSave(files, false).Finish();
  EXPECT_TRUE(files.Find(a)->SavedMark);
}

TEST_F(ExclusiveFilesTest, SaveAsDeletesOnlyFilesNotSavedWithTheOldScheme) {
  TExclusiveFiles files;
  const QString saved = Make("saved.dat");
  const QString unmarked = Make("unmarked.dat");
  const QString later = Make("later.dat");
  const QString readOnly = Make("readonly.dat");
  files.Mark(saved);
  files.Mark(unmarked);
  files.TakeSavedMarks();  // the old scheme's last save
  files.Unmark(unmarked);  // ...and its saved mark stays true
  files.Unmark(saved);
  files.Mark(saved);
  files.Mark(later);       // registered after that save
  files.Mark(readOnly);
  chmod(QFile::encodeName(readOnly).constData(), 0444);

  // unmarked.dat was marked at the last save: kept, like saved.dat.
  TExclusiveFilesSave save(files, true);
  EXPECT_TRUE(files.IsEmpty());  // the models register afresh
  save.Finish();
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_TRUE(QFile::exists(unmarked));
  EXPECT_FALSE(QFile::exists(later));
  EXPECT_FALSE(QFile::exists(readOnly));
  EXPECT_TRUE(files.IsEmpty());
}

TEST_F(ExclusiveFilesTest, UnmarkedBeforeTheSaveIsDeletedAtTheNextSaveAs) {
  TExclusiveFiles files;
  const QString a = Make("a.dat");
  files.Mark(a);
  files.Unmark(a);
  files.TakeSavedMarks();
  TExclusiveFilesSave(files, true).Finish();
  EXPECT_FALSE(QFile::exists(a));
}

TEST_F(ExclusiveFilesTest, FileRegisteredAgainDuringSaveAsIsKept) {
  TExclusiveFiles files;
  const QString data = Make("data.dat");
  const QString scratch = Make("scratch.dat");
  files.Mark(data);  // never saved with the old scheme
  files.Mark(scratch);

  TExclusiveFilesSave save(files, true);
  files.Mark(data);      // the model saves and claims the file for the new scheme
  files.Unmark(scratch);  // still registered, if not needed yet
  save.Finish();
  EXPECT_TRUE(QFile::exists(data));
  EXPECT_TRUE(QFile::exists(scratch));
  ASSERT_NE(files.Find(data), nullptr);
  EXPECT_TRUE(files.Find(data)->SavedMark);
  EXPECT_FALSE(files.Find(scratch)->SavedMark);
}

TEST_F(ExclusiveFilesTest, AbandonedSaveKeepsTheRegister) {
  TExclusiveFiles files;
  const QString a = Make("a.dat");
  const QString b = Make("b.dat");
  files.Mark(a);
  files.Mark(b);
  {
    TExclusiveFilesSave save(files, true);
    files.Mark(b);  // registered again meanwhile: one entry stays
  }                 // never finished
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_TRUE(QFile::exists(b));
  EXPECT_EQ(Count(files), 2);
  EXPECT_NE(files.Find(a), nullptr);
  EXPECT_NE(files.Find(b), nullptr);
}

TEST_F(ExclusiveFilesTest, MoveToAndClear) {
  TExclusiveFiles files;
  TExclusiveFiles other;
  const QString a = Make("a.dat");
  other.Mark(Make("b.dat"));
  files.Mark(a);
  files.MoveTo(nullptr);
  EXPECT_EQ(Count(files), 1);
  files.MoveTo(&other);
  EXPECT_TRUE(files.IsEmpty());
  EXPECT_EQ(Count(other), 1);
  EXPECT_NE(other.Find(a), nullptr);
  other.Clear();
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_TRUE(QFile::exists(a));
}

}  // namespace
