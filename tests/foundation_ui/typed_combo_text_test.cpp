// Combo boxes that keep the text typed into them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "foundation/ui/typed_combo_text.h"

namespace {

// Types `text` into the box's line edit as keys and presses Enter.
void TypeAndEnter(QComboBox& box, const QString& text) {
  // Text left from the case before would otherwise stay in front of the new keys.
  box.lineEdit()->clear();
  for (const QChar c : text) {
    // Qt's codes for ASCII letters are those of the capitals, so 'a' is sent as 'A'. Other
    // characters get key 0 and arrive only through the event's text.
    const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box.lineEdit(), &press);
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(box.lineEdit(), &enter);
}

TEST(TypedComboText, TheTypedTextStaysAsTypedAndTheItemsAsFilled) {
  struct Case {
    const char* typed;
    const char* what;
  } cases[] = {
      {"50", "the start of \"500%\""},
      {"5", "the start of \"500%\" and of \"50%\""},
      {"1", "the start of \"1000%\" and of \"1%\""},
      {"abc", "an item in other letter case"},
      {"новое", "no item at all"},
  };
  QComboBox box;
  // Must come before lineEdit() is used, which is null while a box is not editable.
  KeepTypedComboText(&box);
  box.addItems({"1000%", "500%", "50%", "1%", "ABC"});
  box.show();
  QApplication::setActiveWindow(&box);
  box.lineEdit()->setFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypeAndEnter(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box.currentText().toStdString(), c.typed);
    // An editable combo box by default adds unknown text as an item on Enter; the count shows that
    // none was added.
    EXPECT_EQ(box.count(), 5);
  }
  EXPECT_TRUE(box.isEditable());
}

}  // namespace
