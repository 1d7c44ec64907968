// Two programs on one scheme file: a save over a file that another program
// changed since it was read asks first (callers that cannot ask refuse),
// and opening a file that another program holds with unsaved changes is
// told. The other program is played by direct writes to the file and by a
// second guard holding the mark.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_stamp.h"
#include "scheme/macro_block.h"
#include "shell/headless_run.h"
#include "shell/program_hosts.h"
#include "shell/scheme_disk_guard.h"
#include "shell/scheme_document.h"
#include "shell/scheme_modes.h"
#include "scheme_test_hosts.h"
#include "shell_test_files.h"

namespace {

// Another program's save: written beside and renamed over the name.
void SaveOfAnotherProgram(const QString& path, const QByteArray& bytes) {
  const QString beside = path + QStringLiteral(".other");
  WriteTestFile(beside, bytes);
  ASSERT_EQ(
      std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
}

void WriteInPlace(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
  file.write(bytes);
}

class SchemeSaveConflictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramLogicHosts();
    ASSERT_TRUE(dir_.isValid());
    doc_ = &document_;
    // Questions are asked (the recording host answers them).
    document_.Options.SilentMessages = false;
    document_.Options.BackupsOn = false;
  }
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  // The scheme written by the document under `name`, then changed (not saved).
  void SavedAndChanged(const char* name) {
    document_.NewScheme(false, 0);
    new TMacroBlock(document_.Root(), "Inner", false);
    ASSERT_TRUE(document_.SaveAs(false, Path(name), false));
    document_.SetModified(true);
    host_.Messages.clear();
  }

  QTemporaryDir dir_;
  TSchemeDocument* doc_ = nullptr;
  TRecordingModesHost modesHost_{&doc_};
  TSchemeModes modes_{&modesHost_};
  TRecordingDocHost host_;
  TSchemeDocument document_{&host_, &modes_};
};

TEST_F(SchemeSaveConflictTest, SaveOverAChangedFileAsksAndKeepsTheOtherSaveUnlessTold) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> other;  // what happened on disk meanwhile
    int32_t answer;
    bool asked;
    bool written;
  };
  const Case cases[] = {
      {"untouched", [](const QString&) {}, kAnswerNo, false, true},
      {"written in place, no", [](const QString& p) { WriteInPlace(p, "other save\n"); }, kAnswerNo,
       true, false},
      {"replaced, no", [](const QString& p) { SaveOfAnotherProgram(p, "other save\n"); }, kAnswerNo,
       true, false},
      {"replaced, box closed", [](const QString& p) { SaveOfAnotherProgram(p, "other save\n"); },
       kAnswerCancel, true, false},
      {"replaced, yes", [](const QString& p) { SaveOfAnotherProgram(p, "other save\n"); },
       kAnswerYes, true, true},
      // Nothing of anybody's is lost by writing a file that is gone.
      {"deleted", [](const QString& p) { QFile::remove(p); }, kAnswerNo, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedAndChanged("a.zpx");
    c.other(Path("a.zpx"));
    const QByteArray before = ReadTestFile(Path("a.zpx"));
    host_.Answer = c.answer;
    EXPECT_EQ(document_.Save(), c.written);
    EXPECT_EQ(host_.Messages,
              c.asked ? std::vector<std::string>{"FileChangedOnDisk"} : std::vector<std::string>{});
    const QByteArray after = ReadTestFile(Path("a.zpx"));
    if (c.written) {
      EXPECT_TRUE(after.contains("\"Inner\"")) << after.toStdString();
      EXPECT_FALSE(document_.Modified());
      // The file is now this program's own save: the next one asks nothing.
      host_.Messages.clear();
      document_.SetModified(true);
      EXPECT_TRUE(document_.Save());
      EXPECT_TRUE(host_.Messages.empty());
    } else {
      EXPECT_EQ(after, before);
      EXPECT_TRUE(document_.Modified());
    }
  }
}

TEST_F(SchemeSaveConflictTest, CallersThatCannotAskRefuseWithoutWriting) {
  struct Case {
    const char* name;
    std::function<bool(TSchemeDocument&)> save;
  };
  const Case cases[] = {
      {"no messages", [](TSchemeDocument& d) {
         d.Options.SilentMessages = true;
         return d.Save();
       }},
      {"closing with the silent save", [](TSchemeDocument& d) {
         d.Options.SilentMessages = true;
         d.Options.SilentSave = true;
         return d.AskSaveScheme();
       }},
      {"automatic save", [](TSchemeDocument& d) {
         static uint32_t now;
         now = 0;
         d.Clock.SetTickSource([] { return now; });
         d.SetModified(false);
         d.SetModified(true);
         now = 10 * 60 * 1000;
         d.AutoSaveTick(false, true, 1);
         return !d.Modified();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document_.Options.SilentMessages = false;
    document_.Options.SilentSave = false;
    SavedAndChanged("a.zpx");
    SaveOfAnotherProgram(Path("a.zpx"), "other save\n");
    host_.Answer = kAnswerYes;
    EXPECT_FALSE(c.save(document_));
    EXPECT_TRUE(host_.Messages.empty());
    EXPECT_EQ(ReadTestFile(Path("a.zpx")), QByteArray("other save\n"));
    EXPECT_TRUE(document_.Modified());
  }
}

TEST_F(SchemeSaveConflictTest, SaveAsAsksOnlyForTheSchemesOwnChangedFile) {
  SavedAndChanged("a.zpx");
  SaveOfAnotherProgram(Path("a.zpx"), "other save\n");
  WriteTestFile(Path("b.zpx"), "someone's b\n");
  host_.Answer = kAnswerNo;
  EXPECT_FALSE(document_.SaveAs(true, Path("a.zpx"), false));
  EXPECT_EQ(host_.Messages, std::vector<std::string>{"FileChangedOnDisk"});
  EXPECT_EQ(ReadTestFile(Path("a.zpx")), QByteArray("other save\n"));
  // Another name was chosen on purpose: no question.
  host_.Messages.clear();
  EXPECT_TRUE(document_.SaveAs(false, Path("b.zpx"), false));
  EXPECT_TRUE(host_.Messages.empty());
  EXPECT_EQ(ReadTestFile(Path("a.zpx")), QByteArray("other save\n"));
  // From now on b.zpx is the file that is guarded.
  WriteInPlace(Path("b.zpx"), "changed b\n");
  document_.SetModified(true);
  EXPECT_FALSE(document_.Save());
  EXPECT_EQ(host_.Messages, std::vector<std::string>{"FileChangedOnDisk"});
}

TEST_F(SchemeSaveConflictTest, ALoadedFileIsStampedBeforeItIsRead) {
  SavedAndChanged("a.zpx");
  ASSERT_TRUE(document_.Save());
  document_.NewScheme(false, 0);
  ASSERT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  EXPECT_TRUE(document_.DiskGuard().FileStamp().Names(Path("a.zpx")));
  document_.SetModified(true);
  WriteInPlace(Path("a.zpx"), "other save\n");
  host_.Answer = kAnswerNo;
  EXPECT_FALSE(document_.Save());
  EXPECT_EQ(ReadTestFile(Path("a.zpx")), QByteArray("other save\n"));
  // A new scheme has no file: nothing to guard.
  document_.NewScheme(false, 0);
  EXPECT_TRUE(document_.DiskGuard().FileStamp().Empty());
}

TEST_F(SchemeSaveConflictTest, UnsavedChangesAreMarkedForOtherProgramsWhileTheyLast) {
  SavedAndChanged("a.zpx");
  EXPECT_TRUE(TSchemeDiskGuard::ModifiedElsewhere(Path("a.zpx")));
  // The same file under another spelling of its name.
  EXPECT_TRUE(TSchemeDiskGuard::ModifiedElsewhere(dir_.path() + QStringLiteral("/./a.zpx")));
  ASSERT_TRUE(document_.Save());
  EXPECT_FALSE(TSchemeDiskGuard::ModifiedElsewhere(Path("a.zpx")));
  // The mark moves with Save As and goes with the scheme.
  document_.SetModified(true);
  ASSERT_TRUE(document_.SaveAs(false, Path("b.zpx"), false));
  document_.SetModified(true);
  EXPECT_FALSE(TSchemeDiskGuard::ModifiedElsewhere(Path("a.zpx")));
  EXPECT_TRUE(TSchemeDiskGuard::ModifiedElsewhere(Path("b.zpx")));
  document_.NewScheme(false, 0);
  EXPECT_FALSE(TSchemeDiskGuard::ModifiedElsewhere(Path("b.zpx")));
  // An untitled scheme has no file to mark.
  document_.SetModified(true);
  EXPECT_FALSE(document_.DiskGuard().HoldsMark());
}

TEST_F(SchemeSaveConflictTest, OpeningAFileAnotherProgramHoldsModifiedTellsSo) {
  SavedAndChanged("a.zpx");
  ASSERT_TRUE(document_.Save());
  document_.NewScheme(false, 0);
  TSchemeDiskGuard other;
  other.FollowModified(true, Path("a.zpx"));
  ASSERT_TRUE(other.HoldsMark());
  host_.Messages.clear();
  EXPECT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  EXPECT_EQ(host_.Messages, std::vector<std::string>{"SchemeModifiedElsewhere"});
  // Once the other program saved or closed, nothing is told.
  other.FollowModified(false, Path("a.zpx"));
  host_.Messages.clear();
  EXPECT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  EXPECT_TRUE(host_.Messages.empty());
  // This program's own unsaved changes are not another program's: reopening
  // its own file (the changes thrown away) tells nothing.
  document_.SetModified(true);
  host_.Answer = kAnswerNo;
  EXPECT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  EXPECT_EQ(host_.Messages, std::vector<std::string>{"SaveSystem"});
}

// The save after a headless run refuses a file changed since it was read.
TEST(HeadlessSaveConflictTest, RefusesAFileChangedSinceItWasRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("run.zpx"));
  WriteTestFile(path, "as read\n");
  TMacroBlock root(nullptr, "Sys1", false);
  new TMacroBlock(&root, "Inner", false);
  struct Case {
    const char* name;
    std::function<void()> other;
    int exitCode;
    const char* error;
  };
  const Case cases[] = {
      {"untouched", [] {}, kHeadlessRunDone, ""},
      {"changed", [&] { SaveOfAnotherProgram(path, "other save\n"); }, kHeadlessSaveFailed,
       "was changed on disk by another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSchemeDiskGuard read;
    read.Stamp(path);
    c.other();
    const QByteArray before = ReadTestFile(path);
    char* errText = nullptr;
    size_t errSize = 0;
    std::FILE* err = open_memstream(&errText, &errSize);
    EXPECT_EQ(SaveSchemeAfterHeadlessRun(&root, path, read, err), c.exitCode);
    std::fclose(err);
    const std::string errors(errText, errSize);
    std::free(errText);
    if (c.exitCode == kHeadlessRunDone) {
      EXPECT_TRUE(ReadTestFile(path).contains("\"Inner\""));
      EXPECT_EQ(errors.rfind("ZPX: saved as ", 0), 0u) << errors;
    } else {
      EXPECT_EQ(ReadTestFile(path), before);
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
  }
}

}  // namespace
