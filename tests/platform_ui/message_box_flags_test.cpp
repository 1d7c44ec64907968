#include "platform/message_box_flags.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "modal_answer.h"
#include "platform/ui/flag_message_box.h"

TEST(MessageBoxFlags, Layouts) {
  struct Case {
    int32_t flags;
    std::vector<int32_t> buttons;
    TMessageBoxIcon icon;
    int32_t defaultIndex;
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
  EXPECT_EQ(box.defaultButton(), box.ButtonForCode(kIdNo));
  EXPECT_EQ(box.escapeButton(), box.ButtonForCode(kIdCancel));
  EXPECT_EQ(box.ButtonForCode(kIdOk), nullptr);
  EXPECT_EQ(box.ResultCode(), kIdCancel);  // not answered
}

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
    AnswerNextModal([&](QWidget* modal) {
      auto* shown = dynamic_cast<TFlagMessageBox*>(modal);
      ASSERT_EQ(shown, &box);
      if (c.press) {
        shown->ButtonForCode(c.press)->click();
      } else {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(shown, &escape);
      }
    });
    EXPECT_EQ(box.ExecCode(), c.expected) << c.flags << " " << c.press;
  }
}
