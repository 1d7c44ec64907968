// The window's "save picture" command: the print-zone question, the file
// dialog's two formats (a typed picture extension decides the format, the
// chosen filter only for a name without one) and the picture drawn at
// 100 % whatever the window shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <iterator>

#include "../editor/editor_test_scheme.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/message_boxes.h"
#include "scheme/subsystem_window_hooks.h"

namespace {

int gPictureBoxAnswer = 7;
int gPictureBoxCount = 0;

int AnswerPictureBox(const QString&, const QString&, int flags) {
  ++gPictureBoxCount;
  EXPECT_EQ(flags, 36);
  return gPictureBoxAnswer;
}

void PictureDialogKey(QWidget* target, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Answers the next file dialog: picks filter `filter` (0 BMP, 1 PNG) and
// types `name`; an empty name presses Escape. Waits for the dialog to be
// shown (events may run before it opens).
void AnswerPictureDialog(QObject* context, int filter, const QString& name, int tries = 200) {
  QTimer::singleShot(tries == 200 ? 0 : 10, context, [context, filter, name, tries] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (tries > 0) AnswerPictureDialog(context, filter, name, tries - 1);
      return;
    }
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    if (name.isEmpty()) return PictureDialogKey(edit, Qt::Key_Escape);
    dialog->selectNameFilter(dialog->nameFilters().value(filter));
    dialog->setDirectory(QFileInfo(name).absolutePath());
    edit->selectAll();
    PictureDialogKey(edit, Qt::Key_Delete);
    for (QChar ch : QFileInfo(name).fileName())
      PictureDialogKey(edit, ch.toUpper().unicode(), QString(ch));
    PictureDialogKey(edit, Qt::Key_Return);
  });
}

class SysWinSchemePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    InstallSchemeWindowHosts();
    SetMessageBoxPresenter(&AnswerPictureBox);
    gPictureBoxCount = 0;
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 400, 300);
    root_->WinWidth = 500;
    root_->WinHeight = 400;
    AddEditorTestBlock(root_, "A", 40, 40);
    AddEditorTestBlock(root_, "B", 300, 200);
    root_->ShowWindow();
    // Timers other tests left behind (answers to their dialogs) run out
    // before this test opens dialogs of its own.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);
    window_ = root_->Window;
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  static QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
  }

  QTemporaryDir dir_;
  TMacroBlock* root_ = nullptr;
  TSysWinForm* window_ = nullptr;
};

TEST_F(SysWinSchemePicture, TheTypedExtensionDecidesTheFormatTheFilterOnlyWithoutOne) {
  struct TCase {
    int Filter;
    const char* Typed;
    const char* Written;
    const char* Signature;
  };
  const char* const png = "\x89PNG\r\n\x1a\n";
  const TCase cases[] = {
      {0, "pic_a.png", "pic_a.png", png},
      {1, "pic_c.bmp", "pic_c.bmp", "BM"},
      {1, "same.png", "same.png", png},
      {0, "same.bmp", "same.bmp", "BM"},
      {0, "plain", "plain.bmp", "BM"},
      {1, "plain2", "plain2.png", png},
      {0, "upper.PNG", "upper.PNG", png},
      {1, "upper2.Bmp", "upper2.Bmp", "BM"},
      {1, "dotted.v1", "dotted.v1.png", png},
      {0, "shot.jpg", "shot.jpg.bmp", "BM"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    AnswerPictureDialog(window_, c.Filter, Path(c.Typed));
    window_->M_SaveAsBmpClick();
    EXPECT_TRUE(Head(Path(c.Written)).startsWith(c.Signature));
    // The whole workspace at 100 %.
    EXPECT_EQ(QImage(Path(c.Written)).size(), QSize(400, 300));
    // Nothing under the name typed when it had to change.
    if (QString::fromUtf8(c.Typed) != QString::fromUtf8(c.Written)) {
      EXPECT_FALSE(QFileInfo::exists(Path(c.Typed)));
    }
  }
  // No print zone: no question.
  EXPECT_EQ(gPictureBoxCount, 0);
  // A cancelled dialog writes nothing.
  AnswerPictureDialog(window_, 0, QString());
  window_->M_SaveAsBmpClick();
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), int(std::size(cases)));
}

TEST_F(SysWinSchemePicture, TheSubsystemMenuSavesTheSchemeAsAPng) {
  QAction* item = window_->findChild<QAction*>(QStringLiteral("M_SaveAsBmp"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(window_->Widgets().M_SysSubMenu->actions().contains(item));
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  ASSERT_TRUE(item->isEnabled());
  AnswerPictureDialog(window_, 1, Path("menu.png"));
  item->trigger();
  ASSERT_TRUE(Head(Path("menu.png")).startsWith("\x89PNG\r\n\x1a\n"));
  const QImage picture(Path("menu.png"));
  ASSERT_EQ(picture.size(), QSize(400, 300));
  // The blocks where they stand, the empty field white.
  EXPECT_NE(picture.pixelColor(45, 45), QColor(Qt::white));
  EXPECT_NE(picture.pixelColor(305, 205), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(200, 120), QColor(Qt::white));
}

TEST_F(SysWinSchemePicture, ThePrintZoneOnlyOnYesAndAlwaysAtOneHundredPercent) {
  root_->PrintZone = {true, 20, 20, 100, 100};
  root_->EditorFlags |= efShowPrintZone;
  window_->SetZoom(250, -1, -1, true, false);
  struct TCase {
    int Answer;
    const char* Name;
    QSize Size;
    QPoint Grey;       // inside block A
    QPoint ZoneFrame;  // where the zone's frame would be
  };
  const TCase cases[] = {
      {6, "zone.png", {100, 100}, {25, 25}, {99, 50}},
      {7, "whole.png", {400, 300}, {55, 55}, {19, 60}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    gPictureBoxAnswer = c.Answer;
    gPictureBoxCount = 0;
    AnswerPictureDialog(window_, 1, Path(c.Name));
    window_->M_SaveAsBmpClick();
    EXPECT_EQ(gPictureBoxCount, 1);
    const QImage picture(Path(c.Name));
    EXPECT_EQ(picture.size(), c.Size);
    EXPECT_EQ(picture.pixel(c.Grey), qRgb(192, 192, 192));
    EXPECT_EQ(picture.pixel(c.ZoneFrame), qRgb(255, 255, 255));
    EXPECT_EQ(root_->Zoom, 2.5);
    EXPECT_TRUE(root_->EditorFlags & efShowPrintZone);
  }
}

}  // namespace
