// The replace question driven with real mouse and key events: the offered
// buttons take the design's slots in turn, the dialog is as tall as the last
// slot used, the default answer has the focus, and every way out answers.

#include "library/ui/replace_ask_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Runs `act` on the replace question once it is the modal dialog and its
// window is the active one (keys reach it and its focus is the
// application's from then on: a loaded machine activates it later than it
// shows it); counts whether one came up at all.
class TWhenAsked {
 public:
  explicit TWhenAsked(std::function<void(TReplaceAskForm*)> act) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* form = dynamic_cast<TReplaceAskForm*>(QApplication::activeModalWidget());
      if (form && form->isActiveWindow()) {
        timer_.stop();
        ++Shown;
        act_(form);
      }
    });
    timer_.start();
  }
  int Shown = 0;

 private:
  std::function<void(TReplaceAskForm*)> act_;
  QTimer timer_;
};

void ClickButton(QPushButton* button) {
  const QPointF at(button->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
}

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(ReplaceAskForm, OfferedButtonsTakeTheSlotsInTurnAndTheDialogEndsBelowTheLastOne) {
  TReplaceAskForm full;
  ASSERT_TRUE(full.Arrange(QStringLiteral("?"), QStringLiteral("c"), 63, kReplaceAskYes));
  const int fullHeight = full.height();
  // The design's places, in the order the buttons take them.
  const std::vector<QPoint> slots = {full.YesButton->pos(),        full.NoButton->pos(),
                                     full.ChangeNameButton->pos(), full.YesAllButton->pos(),
                                     full.NoAllButton->pos(),      full.CancelButton->pos()};
  struct TCase {
    int32_t Mask;
    std::vector<const char*> Shown;  // in slot order
  };
  const TCase cases[] = {
      {19, {"YesButton", "NoButton", "ChangeNameButton"}},
      {63, {"YesButton", "NoButton", "ChangeNameButton", "YesAllButton", "NoAllButton",
            "CancelButton"}},
      {32 | 4, {"YesAllButton", "CancelButton"}},
      {8, {"NoAllButton"}},
  };
  for (const TCase& c : cases) {
    TReplaceAskForm form;
    ASSERT_TRUE(form.Arrange(QStringLiteral("Заменить?"), QStringLiteral("c"), c.Mask, 1));
    form.show();
    int visible = 0;
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->isVisible()) ++visible;
    EXPECT_EQ(visible, int(c.Shown.size())) << c.Mask;
    for (size_t i = 0; i < c.Shown.size(); ++i) {
      auto* b = form.findChild<QPushButton*>(QLatin1String(c.Shown[i]));
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(b->isVisible()) << c.Mask << ' ' << c.Shown[i];
      EXPECT_EQ(b->pos(), slots[i]) << c.Mask << ' ' << c.Shown[i];
      // The dialog ends the design's distance below the last slot used.
      if (i + 1 == c.Shown.size()) {
        EXPECT_EQ(form.height(), slots[i].y() + (fullHeight - slots[5].y())) << c.Mask;
      }
    }
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Заменить?"));
    form.hide();
  }
  // One row of buttons makes a lower dialog than two.
  TReplaceAskForm single;
  single.Arrange(QString(), QString(), 19, 1);
  EXPECT_LT(single.height(), fullHeight);
}

TEST(ReplaceAskForm, NoButtonToOfferShowsNothingAndAnswersCancel) {
  TWhenAsked watcher([](TReplaceAskForm* form) { form->reject(); });
  EXPECT_EQ(AskReplace(QStringLiteral("?"), QStringLiteral("c"), 0, 1), kReplaceAskCancel);
  // Bits outside the six buttons offer nothing either.
  EXPECT_EQ(AskReplace(QStringLiteral("?"), QStringLiteral("c"), 64 | 128, 1), kReplaceAskCancel);
  QApplication::processEvents();
  EXPECT_EQ(watcher.Shown, 0);
}

TEST(ReplaceAskForm, EachWayOutAnswersWithItsTag) {
  struct TCase {
    const char* What;
    int32_t Mask, Default;
    std::function<void(TReplaceAskForm*)> Act;
    int32_t Answer;
  };
  const TCase cases[] = {
      {"other name", 19, kReplaceAskYes, [](TReplaceAskForm* f) { ClickButton(f->ChangeNameButton); },
       kReplaceAskOtherName},
      {"no to all", 63, kReplaceAskYes, [](TReplaceAskForm* f) { ClickButton(f->NoAllButton); },
       kReplaceAskNoAll},
      {"cancel button", 63, kReplaceAskYes, [](TReplaceAskForm* f) { ClickButton(f->CancelButton); },
       kReplaceAskCancel},
      // Enter presses the focused default answer.
      {"enter on the default yes", 63, kReplaceAskYes,
       [](TReplaceAskForm* f) {
         EXPECT_TRUE(f->YesButton->hasFocus() || QApplication::focusWidget() == f->YesButton);
         PressKey(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Return);
       },
       kReplaceAskYes},
      {"enter on the default no", 19, kReplaceAskNo,
       [](TReplaceAskForm* f) {
         EXPECT_TRUE(f->NoButton->isDefault());
         PressKey(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Return);
       },
       kReplaceAskNo},
      // Escape closes the dialog without an answer of its own: Cancel.
      {"escape", 19, kReplaceAskYes, [](TReplaceAskForm* f) { PressKey(f, Qt::Key_Escape); },
       kReplaceAskCancel},
  };
  for (const TCase& c : cases) {
    TWhenAsked watcher(c.Act);
    EXPECT_EQ(AskReplace(QStringLiteral("Заменить?"), QStringLiteral("c"), c.Mask, c.Default),
              c.Answer)
        << c.What;
    EXPECT_EQ(watcher.Shown, 1) << c.What;
  }
}
