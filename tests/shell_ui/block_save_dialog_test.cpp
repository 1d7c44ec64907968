// The save dialog of block files, driven with real key presses: it offers
// only block files and a name typed without extension gets the block
// extension; a cancelled dialog gives no name and leaves the format mark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "shell/ui/main_form.h"

namespace {

void BlockDialogTestKey(QWidget* target, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

TEST(BlockSaveDialog, OffersOnlyBlockFilesAndAddsTheBlockExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TMainForm form;
  struct Case {
    const char* typed;  // null: Escape
    QString expected;
  };
  const Case cases[] = {
      {"part", dir.path() + QStringLiteral("/part.blk")},
      {"other.blk", dir.path() + QStringLiteral("/other.blk")},
      {nullptr, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "escape");
    QStringList filters;
    QTimer::singleShot(0, &form, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      filters = dialog->nameFilters();
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!edit) return dialog->reject();
      if (!c.typed) return BlockDialogTestKey(edit, Qt::Key_Escape);
      edit->selectAll();
      BlockDialogTestKey(edit, Qt::Key_Delete);
      for (QChar ch : QString::fromUtf8(c.typed))
        BlockDialogTestKey(edit, ch.toUpper().unicode(), QString(ch));
      BlockDialogTestKey(edit, Qt::Key_Return);
    });
    bool binary = true;
    const QString name =
        form.FileCommands().AskSaveBlockName(dir.path() + QStringLiteral("/old.blk"), &binary);
    EXPECT_EQ(name, c.expected);
    EXPECT_EQ(binary, c.expected.isEmpty());
    EXPECT_EQ(filters, QStringList{QStringLiteral("Блоки (*.blk)")});
  }
}

}  // namespace
