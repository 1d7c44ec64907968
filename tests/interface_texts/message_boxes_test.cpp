#include "interface_texts/message_boxes.h"

#include <gtest/gtest.h>

#include "foundation/shell_services.h"

namespace {
QString gLastText;
int gLastFlags = 0;
int FakePresenter(const QString& text, const QString&, int flags) {
  gLastText = text;
  gLastFlags = flags;
  return 1;
}
}  // namespace

TEST(MessageBoxes, SilencedBoxesAnswerCancel) {
  SetMessageBoxPresenter(FakePresenter);
  NoMessageBoxes = 1;
  EXPECT_EQ(ShowMessageBox(u"x", nullptr, 16), 2);
  NoMessageBoxes = 0;
  EXPECT_EQ(ShowMessageBox(u"x", nullptr, 16), 1);
  EXPECT_EQ(ModalBoxMark, 0);
  SetMessageBoxPresenter(nullptr);
}

TEST(MessageBoxes, FileWriteErrorFillsName) {
  SetMessageBoxPresenter(FakePresenter);
  FileWriteErrorMsg(QStringLiteral("/tmp/a.txt"));
  EXPECT_EQ(gLastText, QStringLiteral("Ошибка записи файла:\n/tmp/a.txt"));
  EXPECT_EQ(gLastFlags, 16);
  SetMessageBoxPresenter(nullptr);
}
