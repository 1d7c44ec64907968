/*
 * Checks that message boxes reach the user as Qt widgets with the right words, and that the
 * widgets are created on the main thread only. SetUp installs the Qt presenter and a harmless
 * terminate handler, and TearDown removes both. Since a box blocks its caller, each answer is
 * armed before the box can open.
 */
#include "interface_texts/ui/message_box_presenter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QThread>

#include <thread>

#include "interface_texts/application_end.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "platform/ui/flag_message_box.h"
#include "tests/platform_ui/modal_answer.h"

namespace {

// Keeps a terminate request raised during a test from ending the test process.
void IgnoreTerminate() {}

class QtMessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtMessageBoxPresenter();
    SetTerminateRequestHandler(IgnoreTerminate);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SetTerminateRequestHandler(nullptr);
  }
};

}  // namespace

TEST_F(QtMessageBoxes, ShownWithTheGeneralWordsAndAnswered) {
  QStringList buttons;
  QString text, title;
  int modalCount = -1;
  AnswerNextModal([&](QWidget* modal) {
    auto* box = dynamic_cast<TFlagMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    for (int32_t code : box->Codes()) buttons << box->ButtonForCode(code)->text();
    text = box->text();
    title = box->windowTitle();
    modalCount = ModalWindowCount;
    box->ButtonForCode(6)->click();
  });
  // Pairs of placeholder and replacement, closed by a null.
  const char* list[] = {"%s", "scheme.zpx", nullptr};
  EXPECT_EQ(MessageBoxByKeyFmtCaption(36, "SaveQuestion", u"Сохранить %s?", u"Вопрос", list), 6);
  EXPECT_EQ(buttons, QStringList({QStringLiteral("&Да"), QStringLiteral("&Нет")}));
  EXPECT_EQ(text, QStringLiteral("Сохранить scheme.zpx?"));
  EXPECT_EQ(title, QStringLiteral("Вопрос"));
  EXPECT_EQ(modalCount, 1);
  EXPECT_EQ(ModalWindowCount, 0);
}

TEST_F(QtMessageBoxes, AWorkerThreadNeverTouchesAWidget) {
  bool shownOnMain = false;
  int answered = 0;
  std::thread worker([&] {
    // The main thread is blocked in join, so the worker must get its answer, 2, without waiting
    // for a box; the boxes open later in processEvents.
    answered = ShowMessageBox(u"from a worker", nullptr, 16);
    try {
      OutOfMemoryMsg(true);
    } catch (const std::bad_alloc&) {
    }
  });
  worker.join();
  EXPECT_EQ(answered, 2);
  int boxes = 0;
  std::function<void(QWidget*)> answer = [&](QWidget* modal) {
    shownOnMain = QThread::currentThread() == qApp->thread();
    ++boxes;
    // Armed again before the click, because that click closes the first box and the second can
    // follow at once.
    if (boxes < 2) AnswerNextModal(answer);
    static_cast<TFlagMessageBox*>(modal)->ButtonForCode(1)->click();
  };
  AnswerNextModal(answer);
  QCoreApplication::processEvents();
  EXPECT_EQ(boxes, 2);
  EXPECT_TRUE(shownOnMain);
}
