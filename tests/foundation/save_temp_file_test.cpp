// The temporary file of a save: its fixed numbers, the leftovers of killed
// saves under them and under random ones, and saves that run side by side.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/save_temp_file.h"

namespace {

class SaveTempFile : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QStringList Entries() const {
    QStringList names = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
    names.sort();
    return names;
  }
  void Plant(const QByteArray& name) {
    QFile file(Path(QFile::decodeName(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left");
  }
  QTemporaryDir dir_;
};

QByteArray Numbered(const char* digits) { return SaveTempNamePrefix("t.txt") + digits + ".tmp"; }

// Saves that run at once take the fixed numbers in turn; when every one is
// held the next takes a random number, and a write afterwards removes the
// leftovers under both kinds of number.
TEST_F(SaveTempFile, SavesSideBySideTakeTheFixedNumbersThenRandomOnes) {
  // Seventeen saves running at once in a process that is then killed: its
  // files stay, unlocked.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 17; ++i)
      if (!(new TSaveTempFile)->Create(Path("t.txt"))) _exit(1);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const QStringList all = Entries();
  ASSERT_EQ(all.size(), 17);
  for (int slot = 0; slot < 16; ++slot)
    EXPECT_TRUE(all.contains(QFile::decodeName(Numbered(QByteArray::number(slot, 16).rightJustified(8, '0')))))
        << slot;
  for (const QString& name : all) EXPECT_TRUE(IsSaveTempName(QFile::encodeName(name), "t.txt")) << name.toStdString();

  Plant(Numbered("00c0ffee"));
  ASSERT_TRUE(ReplaceWholeFile(Path("t.txt"), "new"));
  // The fixed names are looked up; the random ones wait for a save that has
  // to list the folder.
  QStringList left = Entries();
  left.removeAll(QStringLiteral("t.txt"));
  EXPECT_EQ(left.size(), 2) << left.join(u' ').toStdString();
}

// A save that finds every fixed name held by what is no leftover (here
// folders) lists the folder once and removes the leftovers under random
// numbers, then writes.
TEST_F(SaveTempFile, WhenNoFixedNameIsFreeTheFolderIsListedForOtherLeftovers) {
  for (int slot = 0; slot < 16; ++slot)
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QFile::decodeName(Numbered(QByteArray::number(slot, 16).rightJustified(8, '0')))));
  Plant(Numbered("00c0ffee"));
  ASSERT_TRUE(ReplaceWholeFile(Path("t.txt"), "new"));
  EXPECT_FALSE(QFile::exists(Path(QFile::decodeName(Numbered("00c0ffee")))));
  EXPECT_EQ(Entries().size(), 17);
  QFile written(Path("t.txt"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "new");
}

}  // namespace
