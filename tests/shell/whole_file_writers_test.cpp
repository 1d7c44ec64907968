// The program's writers of whole files, side by side: a symbolic link
// planted at the name they write never takes their bytes to what it leads
// to, and what a save killed before its rename left beside the name goes
// with their next write.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/group_edit_options.h"
#include "editor/group_edit_state.h"
#include "foundation/file_io.h"
#include "foundation/folder_copy.h"
#include "foundation/folder_trees.h"
#include "foundation/image_files.h"
#include "platform/file_system.h"
#include "remote/session_result_files.h"
#include "scheme_services/batch_options.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "shell/file_history.h"
#include "shell/program_entry.h"
#include "shell_test_files.h"

namespace {

constexpr uid_t kOtherUser = 12345;

struct TWriterCase {
  const char* Name;
  // Whether the writer follows a link of this user's own at its name on
  // purpose (a scheme saved through the user's link keeps the link): such
  // a writer is tried with another user's link only, which needs root.
  bool FollowsOwnLinks;
  std::function<bool(const QString& path, const QString& dir)> Write;
};

const std::vector<TWriterCase>& WriterCases() {
  static const std::vector<TWriterCase> cases = {
      {"version file", false, [](const QString& p, const QString&) { return WriteVersionFile(p, QString()); }},
      {"file history", false,
       [](const QString& p, const QString&) {
         TFileHistory history;
         history.Add(QStringLiteral("/a/scheme.txt"));
         return history.Save(p);
       }},
      {"batch options", false,
       [](const QString& p, const QString&) {
         return SaveBatchOptionsFile(p, TBatchOptions()) == TBatchOptionsResult::Ok;
       }},
      {"selection criteria", false,
       [](const QString& p, const QString&) {
         return SaveCriteriaFile(p, TSelectionCriteria()) == TCriteriaFileResult::Ok;
       }},
      {"group edit options", false,
       [](const QString& p, const QString&) {
         TGroupEditState state;
         return SaveGroupEditOptions(p, state);
       }},
      {"session result", false,
       [](const QString& p, const QString&) {
         return WriteSessionTextFile(p, {QStringLiteral("[Result]"), QStringLiteral("Ok=1")});
       }},
      {"image", false,
       [](const QString& p, const QString&) {
         QImage image(4, 4, QImage::Format_RGB32);
         image.fill(Qt::red);
         return WriteImageFile(image, p, "png");
       }},
      {"copy from the defaults", false,
       [](const QString& p, const QString& dir) {
         const QString source = dir + QStringLiteral("/source.txt");
         WriteTestFile(source, "from the defaults");
         return CopyFileIfNewer(source, p);
       }},
      {"file copy", false,
       [](const QString& p, const QString& dir) {
         const QString source = dir + QStringLiteral("/source.txt");
         WriteTestFile(source, "copied");
         return CopyFileEntry(source, p, true);
       }},
      {"text file", true, [](const QString& p, const QString&) { return WriteTextFile(p, "text", true); }},
      {"stream", true,
       [](const QString& p, const QString&) {
         TFileIO io(p, TFileIO::ModeCreate);
         return io.Write("stream", 6) && io.Commit();
       }},
  };
  return cases;
}

class WholeFileWriters : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }

  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
  }

  QTemporaryDir dir_;
};

// The link is another user's when the test may hand it over (root), else
// this user's own.
void PlantLink(const QString& target, const QString& link) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);
  }
}

TEST_F(WholeFileWriters, ALinkAtTheNameIsReplacedAndWhatItLeadsToStays) {
  for (const TWriterCase& c : WriterCases()) {
    SCOPED_TRACE(c.Name);
    if (c.FollowsOwnLinks && ::geteuid() != 0) {
      std::printf("  %s: needs root (another user's link)\n", c.Name);
      continue;
    }
    const QString secret = Path("secret");
    const QString target = Path("written.out");
    QFile::remove(target);
    WriteTestFile(secret, "the user's own 0600 file");
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    PlantLink(secret, target);
    c.Write(target, dir_.path());
    EXPECT_EQ(ReadTestFile(secret), QByteArray("the user's own 0600 file"));
    // Replaced by a file of its own, or refused with the link as it was.
    const QFileInfo now(target);
    EXPECT_TRUE(now.isSymLink() || now.isFile());
    EXPECT_TRUE(!now.isSymLink() || now.symLinkTarget() == secret);
    QFile::remove(target);
  }
}

TEST_F(WholeFileWriters, AFolderThatIsAnotherUsersLinkIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root (a link of another user)";
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("mine")));
  PlantLink(Path("mine"), Path("theirs"));
  for (const TWriterCase& c : WriterCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(c.Write(Path("theirs/written.out"), dir_.path()));
    EXPECT_TRUE(QDir(Path("mine")).isEmpty());
  }
}

// A save killed between its first byte and its rename: its new file stays
// beside the name.
void LeaveKilledSave(const QString& target) {
  const pid_t child = ::fork();
  if (child == 0) {
    TFileReplacement file;
    if (file.Begin(target, TTargetLink::Replace) && file.Write("half a save", 11)) ::raise(SIGKILL);
    ::_exit(1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(WholeFileWriters, TheNextWriteRemovesWhatAKilledSaveLeft) {
  for (const TWriterCase& c : WriterCases()) {
    SCOPED_TRACE(c.Name);
    const QString target = Path("written.out");
    QFile::remove(target);
    LeaveKilledSave(target);
    ASSERT_EQ(Entries().size(), 1) << Entries().join(u' ').toStdString();
    ASSERT_TRUE(c.Write(target, dir_.path()));
    QStringList left = Entries();
    left.removeAll(QStringLiteral("source.txt"));
    EXPECT_EQ(left, QStringList{QStringLiteral("written.out")});
    QFile::remove(target);
    QFile::remove(Path("source.txt"));
  }
}

}  // namespace
