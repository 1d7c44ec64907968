// The setup window of Stovik's integration setup block, opened in the
// program as a double click opens it: the library's dialog reaches the user
// with its captions, its tabs and the stored font, and OK changes the block.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "execution/block_mode_calls.h"
#include "foundation/font_replacement.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "helper_objects/ui/helper_object_form.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_writer.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/shell/shell_test_files.h"

#ifdef ZPX_STOVIK_LIBRARY

namespace {

void StovikClick(QWidget* widget) {
  const QPoint at = widget->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

QByteArray StovikBlockText(TBlock* block, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("setup.txt"));
  EXPECT_TRUE(SaveBlockText(block, path, 0, false));
  return ReadTestFile(path);
}

}  // namespace

TEST(StovikSetupWindow, TheSetupWindowsOpenInTheStoredFontOkChangesTheBlockAndCancelDoesNot) {
  QTemporaryDir program, settings, files;
  const QString programPath = program.path() + u'/';
  ASSERT_TRUE(QDir().mkpath(programPath + "Dll"));
  ASSERT_TRUE(QFile::link(QStringLiteral(ZPX_STOVIK_LIBRARY), programPath + "Dll/Stovik.so"));
  const TDualString savedProgram = ProgramFolderPath;
  const TDualString savedSettings = SettingsFolderPath;
  const bool savedAllowed = WindowFontReplacement.Allowed;
  const QString savedFace = WindowFontReplacement.Face();
  ProgramFolderPath.SetUnicode(programPath);
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  UpdateProgramFolders();
  WindowFontReplacement.Set(true, QStringLiteral("Courier New"), -1);
  InstallProgramHosts();
  {
    TMainForm form;
    ASSERT_TRUE(form.OpenSchemeFile(QStringLiteral(ZPX_SOURCE_DIR "/examples/stovik_queue.zpx")));
    ASSERT_NE(form.SchemeRoot, nullptr);
    TBlock* setup = form.SchemeRoot->FindBlockByName("Setup");
    ASSERT_NE(setup, nullptr);
    const QByteArray before = StovikBlockText(setup, files);

    QString caption, font;
    QStringList tabs;
    bool startCheckShown = true;
    QString chosenMethod;
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      caption = window->windowTitle();
      font = window->OK_Button->font().family();
      for (int i = 0; i < window->PageControl1->count(); ++i)
        tabs << window->PageControl1->tabText(i);
      startCheckShown = false;
      for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->property("text").toString().contains(
                                           QStringLiteral("Проверка суммы при запуске")))
          startCheckShown = true;
      // The method: the other of the two integrators, chosen by key.
      QComboBox* method = nullptr;
      for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->findText(QStringLiteral("Эйлера")) >= 0) method = combo;
      if (method) {
        method->setFocus();
        QKeyEvent key(QEvent::KeyPress, method->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up,
                      Qt::NoModifier);
        QApplication::sendEvent(method, &key);
        chosenMethod = method->currentText();
      }
      StovikClick(window->OK_Button);
    });
    EXPECT_TRUE(BlockCallSetup(setup));
    EXPECT_EQ(caption, QStringLiteral("Настройка расчета СМО"));
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Интегрирование"), QStringLiteral("Переходный процесс")}));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_FALSE(startCheckShown);
    EXPECT_FALSE(chosenMethod.isEmpty());
    // The choice reached the block: its saved text changed.
    EXPECT_NE(StovikBlockText(setup, files), before);

    // The queueing chain's window likewise; Cancel leaves the block as it was.
    TBlock* queue = form.SchemeRoot->FindBlockByName("Queue");
    ASSERT_NE(queue, nullptr);
    const QByteArray queueBefore = StovikBlockText(queue, files);
    caption.clear();
    font.clear();
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      caption = window->windowTitle();
      font = window->Cancel_Button->font().family();
      StovikClick(window->Cancel_Button);
    });
    EXPECT_FALSE(BlockCallSetup(queue));
    EXPECT_EQ(caption, QStringLiteral("Цепочка СМО M/M/m/N"));
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_EQ(StovikBlockText(queue, files), queueBefore);
  }
  WindowFontReplacement.Set(savedAllowed, savedFace, -1);
  ProgramFolderPath = savedProgram;
  SettingsFolderPath = savedSettings;
  UpdateProgramFolders();
}

#endif
