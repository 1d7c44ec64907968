// Temporary files, files of the scheme file and temporary globals through
// the service functions: set numbers, free names made with O_EXCL in the
// user's own folder (also against a second program at the same time),
// forgetting and deleting, and the keyed global store.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

#include "foundation/exclusive_files.h"
#include "foundation/global_data_directory.h"
#include "foundation/program_folders.h"
#include "foundation/temp_file_names.h"
#include "service_api/zpx_model_api.h"

namespace {

class TempStoreServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedTemp_ = ProgramFolders.Temp.GetUnicode();
    temp_ = dir_.path() + "/Temp/";
    ASSERT_TRUE(QDir().mkpath(temp_));  // open to others until first use
    ProgramFolders.Temp.SetUnicode(temp_);
    TempFileNames.Clear();
    GlobalDataDirectory.Clear();
  }
  void TearDown() override {
    TempFileNames.Clear();
    GlobalDataDirectory.Clear();
    ExclusiveFiles.Clear();
    ProgramFolders.Temp.SetUnicode(savedTemp_);
  }
  static mode_t ModeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
  }

  QTemporaryDir dir_;
  QString savedTemp_;
  QString temp_;
};

TEST_F(TempStoreServicesTest, SetNumbers) {
  EXPECT_EQ(zpxTMPCreateFileSet(), 0);
  EXPECT_EQ(zpxTMPCreateFileSet(), 1);
  ASSERT_NE(zpxTMPRememberFileNameA(7, "$TEMP$\\x.dat"), nullptr);
  EXPECT_EQ(zpxTMPCreateFileSet(), 8);
  const TTempFileName* first = TempFileNames.First();
  zpxTMPDeleteFileSet(-1);
  EXPECT_EQ(TempFileNames.First(), first);
  EXPECT_EQ(zpxTMPRememberFileNameA(1, nullptr), nullptr);
  EXPECT_EQ(zpxTMPRememberFileNameW(1, nullptr), nullptr);
}

TEST_F(TempStoreServicesTest, FreeNamesInTheUsersOwnFolder) {
  const char* plain = zpxTMPCreateEmptyFileA(-1, "$TEMP$\\data.tmp");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(QString::fromUtf8(plain), temp_ + "data.tmp");
  EXPECT_EQ(ModeOf(temp_), 0700u);  // the folder is closed to other users
  EXPECT_EQ(ModeOf(plain), 0600u);
  // The same name again: base, local date and time with milliseconds, the
  // counter 1, the extension; no padding, no separators.
  const char16_t wide[] = u"$TEMP$\\data.tmp";
  const ZPX_WCHAR* second = zpxTMPCreateEmptyFileW(-1, wide);
  ASSERT_NE(second, nullptr);
  const QString name = QFileInfo(QString::fromUtf16(second)).fileName();
  const QDate today = QDate::currentDate();
  const QString day = QString::number(today.year()) + QString::number(today.month()) +
                      QString::number(today.day());
  // Hour, minute, second, milliseconds: 4 to 9 digits, then the counter.
  EXPECT_TRUE(QRegularExpression("^data" + day + "\\d{4,9}1\\.tmp$").match(name).hasMatch())
      << name.toStdString();
  EXPECT_TRUE(QFileInfo(temp_ + name).isFile());
  // Any extension: an existing "data.*" makes the plain name unavailable.
  const char* other = zpxTMPCreateEmptyFileAnyExtA(-1, "$TEMP$\\data.csv");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(QString::fromUtf8(other), temp_ + "data.csv");
  EXPECT_TRUE(QString::fromUtf8(other).endsWith(".csv"));
  EXPECT_EQ(QString::fromUtf8(zpxTMPCreateEmptyFileAnyExtA(-1, "$TEMP$\\fresh.csv")),
            temp_ + "fresh.csv");
  // Nothing for a null path or a folder that does not exist.
  EXPECT_EQ(zpxTMPCreateEmptyFileA(-1, nullptr), nullptr);
  EXPECT_EQ(zpxTMPCreateEmptyFileAnyExtW(-1, nullptr), nullptr);
  EXPECT_EQ(zpxTMPCreateEmptyFileA(-1, (dir_.path() + "/none/x.tmp").toUtf8().constData()),
            nullptr);
}

TEST_F(TempStoreServicesTest, AFolderOfThisUserIsClosedToOthersBeforeUse) {
  ASSERT_EQ(::chmod(QFile::encodeName(temp_).constData(), 0775), 0);
  ASSERT_NE(zpxTMPCreateEmptyFileA(-1, "$TEMP$\\a.tmp"), nullptr);
  EXPECT_EQ(ModeOf(temp_), 0700u);
  // A symbolic link where the folder should be is refused.
  const QString target = dir_.path() + "/elsewhere";
  ASSERT_TRUE(QDir().mkpath(target));
  const QString link = dir_.path() + "/Linked";
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0);
  ProgramFolders.Temp.SetUnicode(link + "/");
  EXPECT_EQ(zpxTMPCreateEmptyFileA(-1, "$TEMP$\\b.tmp"), nullptr);
  EXPECT_FALSE(QFileInfo::exists(target + "/b.tmp"));
  // A missing folder is not made here.
  ProgramFolders.Temp.SetUnicode(dir_.path() + "/Absent/");
  EXPECT_EQ(zpxTMPCreateEmptyFileA(-1, "$TEMP$\\c.tmp"), nullptr);
  EXPECT_FALSE(QFileInfo::exists(dir_.path() + "/Absent"));
}

// Two programs asking for the same name at the same time never get the
// same file: each takes a name only by creating the file with O_EXCL.
TEST_F(TempStoreServicesTest, TwoProgramsNeverGetTheSameFile) {
  ASSERT_NE(zpxTMPCreateEmptyFileA(-1, "$TEMP$\\warm.tmp"), nullptr);  // folder made
  constexpr int kEach = 150;
  int go[2], names[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(names), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(go[1]);
    ::close(names[0]);
    char byte = 0;
    if (::read(go[0], &byte, 1) != 1) ::_exit(2);
    for (int i = 0; i < kEach; ++i) {
      const char* name = zpxTMPCreateEmptyFileA(-1, "$TEMP$\\race.tmp");
      if (!name) ::_exit(3);
      const std::string line = std::string(name) + "\n";
      if (::write(names[1], line.data(), line.size()) != ssize_t(line.size())) ::_exit(4);
    }
    ::_exit(0);  // no destructors: the child's files stay for the check
  }
  ::close(go[0]);
  ::close(names[1]);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  std::set<std::string> mine;
  for (int i = 0; i < kEach; ++i) {
    const char* name = zpxTMPCreateEmptyFileA(-1, "$TEMP$\\race.tmp");
    ASSERT_NE(name, nullptr);
    mine.insert(name);
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(names[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::set<std::string> theirs;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    theirs.insert(text.substr(start, end - start));
  EXPECT_EQ(mine.size(), size_t(kEach));
  EXPECT_EQ(theirs.size(), size_t(kEach));
  for (const std::string& name : theirs) EXPECT_EQ(mine.count(name), 0u) << name;
  EXPECT_EQ(QDir(temp_).entryList({"race*"}, QDir::Files).size(), 2 * kEach);
  ::close(go[1]);
  ::close(names[0]);
}

TEST_F(TempStoreServicesTest, ForgettingAndDeleting) {
  const QString path = temp_ + "keep.tmp";
  const QByteArray utf8 = path.toUtf8();
  ASSERT_NE(zpxTMPCreateEmptyFileA(3, utf8.constData()), nullptr);
  EXPECT_EQ(zpxTMPForgetFileNameA(2, utf8.constData()), 0);  // only in set 3
  EXPECT_NE(TempFileNames.FindFile(path), nullptr);
  EXPECT_EQ(zpxTMPForgetFileNameA(3, nullptr), 0);
  // Remembered a second time in set 2; deleting removes it from every set
  // and deletes the file.
  ASSERT_NE(zpxTMPRememberFileNameW(2, reinterpret_cast<const char16_t*>(path.utf16())), nullptr);
  zpxTMPDeleteFileA(utf8.constData());
  EXPECT_EQ(TempFileNames.FindFile(path), nullptr);
  EXPECT_FALSE(QFileInfo::exists(path));
  // Forgetting leaves the file; a set's deletion then spares it.
  ASSERT_NE(zpxTMPCreateEmptyFileA(4, utf8.constData()), nullptr);
  EXPECT_EQ(zpxTMPForgetFileNameW(4, reinterpret_cast<const char16_t*>(path.utf16())), 1);
  zpxTMPDeleteFileSet(4);
  EXPECT_TRUE(QFileInfo::exists(path));
  // A set's deletion deletes its files, read-only ones too.
  const char* scratch = zpxTMPCreateEmptyFileA(5, "$TEMP$\\scratch.tmp");
  ASSERT_NE(scratch, nullptr);
  const QString scratchPath = QString::fromUtf8(scratch);
  ::chmod(scratch, 0400);
  zpxTMPDeleteFileSet(5);
  EXPECT_FALSE(QFileInfo::exists(scratchPath));
  zpxTMPDeleteFileA(nullptr);
  zpxTMPDeleteFileW(nullptr);
}

TEST_F(TempStoreServicesTest, FilesOfTheSchemeFileByOperation) {
  const QString path = temp_ + "model.dat";
  const QByteArray utf8 = path.toUtf8();
  zpxExclusiveFileOpA(utf8.constData(), 2);  // never marked before: an entry with mark 0
  ASSERT_NE(ExclusiveFiles.First(), nullptr);
  EXPECT_FALSE(ExclusiveFiles.First()->Marked);
  zpxExclusiveFileOpW(reinterpret_cast<const char16_t*>(path.utf16()), 1);
  EXPECT_TRUE(ExclusiveFiles.First()->Marked);
  EXPECT_EQ(ExclusiveFiles.First()->Next, nullptr);  // the same entry
  zpxExclusiveFileOpA(utf8.constData(), 9);          // unknown: nothing
  EXPECT_TRUE(ExclusiveFiles.First()->Marked);
  zpxExclusiveFileOpA(utf8.constData(), 3);
  EXPECT_TRUE(ExclusiveFiles.IsEmpty());
  zpxExclusiveFileOpA(nullptr, 1);  // an entry that names no file
  ASSERT_NE(ExclusiveFiles.First(), nullptr);
  EXPECT_TRUE(ExclusiveFiles.First()->Path.isEmpty());
}

TEST_F(TempStoreServicesTest, TemporaryGlobalsByNameAndTypeWithoutRegardToCase) {
  const char bytes[] = {1, 0, 2, 3};
  zpxStoreTempGlobalA("A", "t", 5, "first", bytes, 4);
  zpxStoreTempGlobalA("a", "T", 6, nullptr, nullptr, 0);  // replaces everything
  EXPECT_EQ(GlobalDataDirectory.Count(), 1);
  int32_t value = -1, length = -1;
  const char* text = nullptr;
  const void* data = bytes;
  ASSERT_EQ(zpxReadTempGlobalA("A", "t", &value, &text, &data, &length), 1);
  EXPECT_EQ(value, 6);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0);

  zpxStoreTempGlobalW(u"Кривая", u"таблица", 7, u"текст", bytes, 4);
  const ZPX_WCHAR* wideText = nullptr;
  ASSERT_EQ(zpxReadTempGlobalW(u"КРИВАЯ", u"Таблица", &value, &wideText, &data, &length), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(std::u16string(wideText), u"текст");
  ASSERT_EQ(length, 4);
  EXPECT_EQ(std::memcmp(data, bytes, 4), 0);
  ASSERT_EQ(zpxReadTempGlobalA("кривая", "ТАБЛИЦА", nullptr, &text, nullptr, nullptr), 1);
  EXPECT_STREQ(text, "текст");

  // Incomplete keys store nothing and read nothing; the outs are cleared.
  zpxStoreTempGlobalA("", "t", 1, nullptr, nullptr, 0);
  zpxStoreTempGlobalA("n", nullptr, 1, nullptr, nullptr, 0);
  zpxStoreTempGlobalW(nullptr, u"t", 1, nullptr, nullptr, 0);
  EXPECT_EQ(GlobalDataDirectory.Count(), 2);
  value = 9;
  text = "x";
  EXPECT_EQ(zpxReadTempGlobalA("missing", "t", &value, &text, &data, &length), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(zpxReadTempGlobalA(nullptr, "t", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxReadTempGlobalW(u"a", u"", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxGetSystemPtr(1, 2, 3), nullptr);
}

}  // namespace
