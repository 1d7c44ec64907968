// The error list window: its lines, Copy, Save and the main window's
// service that shows it.

#include "shell/ui/error_list_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "foundation/shell_services.h"
#include "shell/ui/main_form.h"

namespace {

// Checks what text the error list window writes to a file and to the clipboard, and that the main
// window's service shows the lines it is given. The window is worked by events sent straight to
// its widgets. Saved text ends with one line break more than copied text. For the service, a timer
// set beforehand reads and closes the window while the call is still waiting.
void ErrorListClick(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

TEST(ErrorListForm, SavedListEndsEveryLineAndOneMoreWithCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("errors.txt"));
  TErrorListForm form(nullptr, {QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("ошибка")});
  form.SaveListTo(path);
  QFile file(path);
  // Opened without the text flag, so CR LF pairs arrive unchanged and can be compared byte by
  // byte.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The escaped bytes are the six Cyrillic letters of the third line in UTF-8, two bytes each,
  // with no byte order mark at the start of the file.
  EXPECT_EQ(file.readAll(), QByteArray("l1\r\nl2\r\n\xD0\xBE\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0\r\n\r\n"));
}

TEST(ErrorListForm, CopyPutsTheListOnTheClipboard) {
  struct Case {
    QStringList lines;
    QString text;
  } cases[] = {{{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\r\nb\r\n")},
               {{}, QString()}};
  for (const Case& c : cases) {
    // Known text goes in first, so the empty list shows that Copy replaces the clipboard's content
    // with nothing instead of leaving it alone.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    TErrorListForm form(nullptr, c.lines);
    EXPECT_EQ(form.ListBox1->count(), c.lines.size());
    ErrorListClick(form.B_Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), c.text);
  }
}

TEST(ErrorListForm, TheMainWindowShowsCollectedErrorsInIt) {
  TMainForm mainForm;
  QStringList shown;
  // Stays -1 if the window is not found, which the last check would then report.
  int result = -1;
  // ShowErrorList returns only after the window closes, so the timer must be armed before it and
  // fires in the window's own event loop. Lines and result are copied out there, while the form
  // still exists.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TErrorListForm*>(w); form && form->isVisible()) {
        for (int i = 0; i < form->ListBox1->count(); ++i) shown << form->ListBox1->item(i)->text();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form, &escape);
        result = form->result();
      }
  });
  MainFormServices()->ShowErrorList({QStringLiteral("e1"), QStringLiteral("e2")});
  EXPECT_EQ(shown, QStringList({QStringLiteral("e1"), QStringLiteral("e2")}));
  EXPECT_EQ(result, 1);  // Escape answers OK, the window's only button
}

}  // namespace
