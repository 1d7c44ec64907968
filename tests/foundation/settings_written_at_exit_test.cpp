// The program's settings are written by the destructor of the global
// settings file when the process ends, after the objects the file writers
// made for themselves during the session could be gone. A session that
// replaced some file in another folder and then ends must still leave its
// settings whole, with no temporary copy beside them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "foundation/app_ini_file.h"
#include "platform/file_system.h"

namespace {

QByteArray Get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SettingsWrittenAtExit, AfterFilesReplacedInOtherFoldersTheSettingsAreWrittenWhole) {
  QTemporaryDir settings, elsewhere, third;
  ASSERT_TRUE(settings.isValid() && elsewhere.isValid() && third.isValid());
  const QString ini = settings.filePath(QStringLiteral("Zpx.ini"));
  ASSERT_TRUE(ReplaceWholeFile(ini, QByteArrayLiteral("[Old]\r\nKept=1\r\n")));
  EXPECT_EXIT(
      {
        AppIni.OpenFile(ini, false);
        AppIni.WriteInteger(QStringLiteral("PicEdit"), QStringLiteral("GridStep"), 10);
        // Files saved during the session, in folders other than the settings'.
        ReplaceWholeFile(elsewhere.filePath(QStringLiteral("a.gr")), QByteArrayLiteral("a"));
        ReplaceWholeFile(third.filePath(QStringLiteral("b.gr")), QByteArrayLiteral("b"));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  const QByteArray written = Get(ini);
  EXPECT_TRUE(written.contains("[Old]\r\nKept=1\r\n")) << written.constData();
  EXPECT_TRUE(written.contains("[PicEdit]\r\nGridStep=10\r\n")) << written.constData();
  const QStringList left =
      QDir(settings.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_EQ(left, QStringList{QStringLiteral("Zpx.ini")}) << left.join(u' ').toStdString();
}

}  // namespace
