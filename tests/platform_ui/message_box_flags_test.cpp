/*
 * Checks how a flag word turns into a message box, first as plain data and then as a real Qt
 * dialog. The lowest hex digit of the word picks the buttons, the next the icon and the third the
 * default button. MessageBoxLayout is compared with a table, while TFlagMessageBox is either
 * examined without being run or run through ExecCode. ExecCode returns only once the box is
 * answered, so the answering callback is handed to AnswerNextModal before that call.
 */
#include "platform/message_box_flags.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>

#include "modal_answer.h"
#include "platform/ui/flag_message_box.h"

// For example, 3 | 48 | 0x200 is 0x233: Yes, No and Cancel, the warning icon, and the third button
// as default, which is index 2.
TEST(MessageBoxFlags, Layouts) {
  struct Case {
    int32_t flags;
    std::vector<int32_t> buttons;
    TMessageBoxIcon icon;
    int32_t defaultIndex;
    // 0 means that Escape has no answer of its own, as with Yes/No and Abort/Retry/Ignore. A lone
    // OK button answers Escape with OK.
    int32_t escape;
  } cases[] = {
      {0, {kIdOk}, TMessageBoxIcon::None, 0, kIdOk},
      {16, {kIdOk}, TMessageBoxIcon::Error, 0, kIdOk},
      {1 | 32, {kIdOk, kIdCancel}, TMessageBoxIcon::Question, 0, kIdCancel},
      {2, {kIdAbort, kIdRetry, kIdIgnore}, TMessageBoxIcon::None, 0, 0},
      {3 | 48 | 0x200, {kIdYes, kIdNo, kIdCancel}, TMessageBoxIcon::Warning, 2, kIdCancel},
      {36, {kIdYes, kIdNo}, TMessageBoxIcon::Question, 0, 0},
      {52 | 0x100, {kIdYes, kIdNo}, TMessageBoxIcon::Warning, 1, 0},
      {5 | 64, {kIdRetry, kIdCancel}, TMessageBoxIcon::Information, 0, kIdCancel},
      {6, {kIdCancel, kIdTryAgain, kIdContinue}, TMessageBoxIcon::None, 0, kIdCancel},
      {9 | 0x300, {kIdOk}, TMessageBoxIcon::None, 0, kIdOk},  // unknown set; default past the end
  };
  for (const Case& c : cases) {
    const TMessageBoxLayout layout = MessageBoxLayout(c.flags);
    EXPECT_EQ(layout.Buttons, c.buttons) << c.flags;
    EXPECT_EQ(layout.Icon, c.icon) << c.flags;
    EXPECT_EQ(layout.DefaultIndex, c.defaultIndex) << c.flags;
    EXPECT_EQ(layout.EscapeResult, c.escape) << c.flags;
  }
}

TEST(FlagMessageBox, BuiltFromTheFlagWord) {
  TFlagMessageBox box(QStringLiteral("Текст"), QStringLiteral("Заголовок"), 3 | 48 | 0x100);
  EXPECT_EQ(box.text(), QStringLiteral("Текст"));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Заголовок"));
  EXPECT_EQ(box.icon(), QMessageBox::Warning);
  EXPECT_EQ(box.Codes(), (std::vector<int32_t>{kIdYes, kIdNo, kIdCancel}));
  // 0x100 moves the default from the first button to the second, here No.
  EXPECT_EQ(box.defaultButton(), box.ButtonForCode(kIdNo));
  EXPECT_EQ(box.escapeButton(), box.ButtonForCode(kIdCancel));
  // A code without a button in this set gives null, so callers must know the set before following
  // the pointer.
  EXPECT_EQ(box.ButtonForCode(kIdOk), nullptr);
  EXPECT_EQ(box.ResultCode(), kIdCancel);  // not answered
}

// The layout gives Escape the result 0 for Yes/No, but the running box has to return a code, and
// the last row fixes that as No.
TEST(FlagMessageBox, AnswersWithTheClassicCodes) {
  const struct {
    int32_t flags;
    int32_t press;  // 0: Escape
    int32_t expected;
  } cases[] = {
      {4 | 32, kIdYes, kIdYes}, {4 | 32, kIdNo, kIdNo},    {1, kIdOk, kIdOk},
      {1, 0, kIdCancel},        {0, 0, kIdOk},             {3, 0, kIdCancel},
      {4, 0, kIdNo},  // a Yes/No box cannot be cancelled: Escape answers No
  };
  for (const auto& c : cases) {
    TFlagMessageBox box(QStringLiteral("?"), QStringLiteral("t"), c.flags);
    // The callback uses the box and the case by reference; both outlive it because it runs inside
    // ExecCode below.
    AnswerNextModal([&](QWidget* modal) {
      auto* shown = dynamic_cast<TFlagMessageBox*>(modal);
      ASSERT_EQ(shown, &box);
      if (c.press) {
        shown->ButtonForCode(c.press)->click();
      } else {
        // The key goes straight to the box, so the outcome does not depend on which button has the
        // focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(shown, &escape);
      }
    });
    EXPECT_EQ(box.ExecCode(), c.expected) << c.flags << " " << c.press;
  }
}

// Yes and No answer by their first letter, as the system's boxes do; the
// other words, and a word that marks its own letter, stay as given.
TEST(FlagMessageBox, YesAndNoAnswerByTheirFirstLetter) {
  const struct {
    int32_t code;
    const char16_t* word;
    const char16_t* shown;
  } words[] = {
      {kIdYes, u"Да", u"&Да"},     {kIdNo, u"Нет", u"&Нет"},         {kIdNo, u"Н&ет", u"Н&ет"},
      {kIdCancel, u"Отмена", u"Отмена"}, {kIdOk, u"OK", u"OK"},
  };
  // No single set used here has all four words' buttons: set 3 lacks OK, so a second box supplies
  // it.
  TFlagMessageBox all(QStringLiteral("?"), QStringLiteral("t"), 3);
  TFlagMessageBox ok(QStringLiteral("?"), QStringLiteral("t"), 0);
  for (const auto& w : words) {
    TFlagMessageBox& box = w.code == kIdOk ? ok : all;
    box.SetButtonWord(w.code, QString::fromUtf16(w.word));
    EXPECT_EQ(box.ButtonForCode(w.code)->text(), QString::fromUtf16(w.shown));
  }
  all.SetButtonWord(kIdOk, QStringLiteral("OK"));  // no such button: nothing happens

  // The letter presses its button (which then answers, as a click does).
  const struct {
    char16_t letter;
    int32_t pressed;
    int32_t other;
  } presses[] = {{u'д', kIdYes, kIdNo}, {u'н', kIdNo, kIdYes}};
  // A new box for each letter, so that a button held down by the previous one cannot affect the
  // check.
  for (const auto& p : presses) {
    TFlagMessageBox box(QStringLiteral("?"), QStringLiteral("t"), 4 | 32);
    box.SetButtonWord(kIdYes, QStringLiteral("Да"));
    box.SetButtonWord(kIdNo, QStringLiteral("Нет"));
    const QString text(QChar(p.letter));
    // Qt names a letter key by its upper-case character, while the event's text keeps the
    // lower-case letter as typed.
    QKeyEvent key(QEvent::KeyPress, text.toUpper().at(0).unicode(), Qt::NoModifier, text);
    QApplication::sendEvent(&box, &key);
    // Only the press is sent, without a release, so the button is still down when it is checked.
    EXPECT_TRUE(box.ButtonForCode(p.pressed)->isDown()) << p.pressed;
    EXPECT_FALSE(box.ButtonForCode(p.other)->isDown()) << p.pressed;
  }
}

// A text taller than the screen scrolls inside the box: the box, its OK
// button included, fits the screen's available height; a short text is
// shown as it is.
TEST(FlagMessageBox, ATextTallerThanTheScreenScrollsInsideTheBox) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QStringList lines{QStringLiteral("Created:")};
  // With the heading this makes 201 lines, meant to be taller than any ordinary screen.
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("ZPX_RECORD%1::*").arg(i);
  const struct {
    QString text;
    bool scrolls;
  } cases[] = {{lines.join(u'\n'), true}, {QStringLiteral("Created:\nA::x"), false}};
  for (const auto& c : cases) {
    TFlagMessageBox box(c.text, QStringLiteral("ZPX"), 64);
    QRect shown, ok;
    bool scrolls = false;
    AnswerNextModal([&](QWidget* modal) {
      // Lets pending events, layout among them, be handled before anything is measured.
      QApplication::processEvents();
      shown = modal->frameGeometry();
      QAbstractButton* button = box.ButtonForCode(kIdOk);
      // The button's place is turned into the box's coordinates, which is why it is compared below
      // with a rectangle starting at 0, 0.
      ok = QRect(button->mapTo(modal, QPoint(0, 0)), button->size());
      // The short text must have no scroll area at all, not merely one that has nothing to scroll.
      scrolls = modal->findChild<QScrollArea*>() != nullptr;
      button->click();
    });
    EXPECT_EQ(box.ExecCode(), kIdOk);
    EXPECT_EQ(scrolls, c.scrolls) << c.text.size();
    // The measured rectangle includes the window frame, so the title bar has to fit the available
    // area as well.
    EXPECT_TRUE(area.contains(shown)) << shown.y() << " " << shown.height() << " of "
                                      << area.height();
    EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(ok));
  }
}
