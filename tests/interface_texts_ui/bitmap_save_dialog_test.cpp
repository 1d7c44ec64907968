#include "interface_texts/ui/bitmap_save_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "foundation/shell_services.h"
#include "tests/platform_ui/modal_answer.h"

namespace {

// Saves a small picture through the dialog, typing `typed` (a bare name or
// a whole path) into it; the folder the dialog started in.
QString SaveTyping(const QString& typed) {
  QString started;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    started = dialog->directory().absolutePath();
    dialog->selectFile(typed);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::white);
  EXPECT_TRUE(SaveBitmapThroughDialog(nullptr, picture, QStringLiteral("Сохранить картинку")));
  return started;
}

// A new scheme has no folder: its pictures go where the last one went, the
// first into the user's documents, never into the folder the program was
// started from; a scheme with a file keeps its pictures beside it.
TEST(BitmapSaveDialog, StartsInTheSchemeFolderElseTheLastPictureFolderElseTheDocuments) {
  QTemporaryDir started, pictures, scheme;
  ASSERT_TRUE(started.isValid() && pictures.isValid() && scheme.isValid());
  const QString before = QDir::currentPath();
  QDir::setCurrent(started.path());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString fallback = QFileInfo(documents).isDir() ? documents : QDir::homePath();
  SchemeFilePath = TSchemeFilePath();

  const QString first = SaveTyping(pictures.filePath(QStringLiteral("first")));
  EXPECT_EQ(QDir(first), QDir(fallback)) << first.toStdString();
  EXPECT_TRUE(QFileInfo::exists(pictures.filePath(QStringLiteral("first.bmp"))));
  EXPECT_EQ(QDir(SaveTyping(QStringLiteral("second"))), QDir(pictures.path()));
  EXPECT_TRUE(QFileInfo::exists(pictures.filePath(QStringLiteral("second.bmp"))));

  SchemeFilePath.Folder.SetUnicode(scheme.path() + u'/');
  EXPECT_EQ(QDir(SaveTyping(QStringLiteral("third"))), QDir(scheme.path()));
  EXPECT_TRUE(QFileInfo::exists(scheme.filePath(QStringLiteral("third.bmp"))));
  EXPECT_TRUE(QDir(started.path()).isEmpty());

  SchemeFilePath = TSchemeFilePath();
  QDir::setCurrent(before);
}

}  // namespace
