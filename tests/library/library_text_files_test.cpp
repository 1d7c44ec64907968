#include "library/library_text_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A file is found as spelled, else by its name without regard to case,
// hidden ones too; nothing for a missing file or folder.
TEST(ExistingLibraryPath, FindsTheFileWhateverTheCaseOfItsName) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir folder(root.path());
  Touch(folder.filePath(QStringLiteral("Service.DEF")));
  Touch(folder.filePath(QStringLiteral(".Hidden.lst")));
  Touch(folder.filePath(QStringLiteral("Имя.txt")));
  ASSERT_TRUE(folder.mkdir(QStringLiteral("Sub")));
  struct Case {
    const char* Asked;
    const char* Found;  // nullptr: nothing
  };
  const Case cases[] = {
      {"Service.DEF", "Service.DEF"}, {"service.def", "Service.DEF"}, {"SERVICE.def", "Service.DEF"},
      {".hidden.LST", ".Hidden.lst"}, {"имя.TXT", "Имя.txt"},         {"sub", "Sub"},
      {"service.de", nullptr},        {"none/service.def", nullptr},  {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Asked);
    const QString asked = *c.Asked ? folder.filePath(QString::fromUtf8(c.Asked)) : QString();
    EXPECT_EQ(ExistingLibraryPath(asked),
              c.Found ? folder.filePath(QString::fromUtf8(c.Found)) : QString());
  }
}

// Of two names that differ only in case, an other spelling always finds the
// same one.
TEST(ExistingLibraryPath, OfTwoSpellingsAlwaysFindsTheSameOne) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir folder(root.path());
  Touch(folder.filePath(QStringLiteral("order.LST")));
  Touch(folder.filePath(QStringLiteral("Order.lst")));
  const QString found = ExistingLibraryPath(folder.filePath(QStringLiteral("ORDER.lst")));
  EXPECT_EQ(found, folder.filePath(QStringLiteral("Order.lst")));
  EXPECT_EQ(ExistingLibraryPath(folder.filePath(QStringLiteral("order.lSt"))), found);
}

}  // namespace
