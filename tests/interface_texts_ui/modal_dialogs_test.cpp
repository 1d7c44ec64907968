#include "interface_texts/ui/modal_dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/modal_windows.h"
#include "platform/command_queue_lock.h"
#include "platform/window_messages.h"
#include "tests/common/fake_main_form_services.h"
#include "tests/platform_ui/modal_answer.h"

namespace {

// The main window's side of the bracket: a nesting hold that posts the
// release message when the last hold goes.
class TReleaseCounter : public QObject {
 public:
  bool event(QEvent* e) override {
    if (UserMessageNumber(e) == kUserMsgCommandQueueReleased) {
      ++releases;
      return true;
    }
    return QObject::event(e);
  }
  int releases = 0;
};

class ModalDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    mainForm.OnCommandQueue = [this](bool enable) {
      if (enable) lock.Release();
      else lock.Hold();
    };
    mainFormServicesInstalled_.emplace(InstallMainFormServices, &mainForm);
  }
  void TearDown() override { mainFormServicesInstalled_.reset(); }
  TReleaseCounter window;
  TCommandQueueLock lock{&window};
  TFakeMainFormServices mainForm{TFakeMainFormServices::kNotInstalled};
  std::optional<TInstallScope<TMainFormServices*>> mainFormServicesInstalled_;
};

}  // namespace

TEST_F(ModalDialogs, ResultsKeepTheirNumbers) {
  QDialog form;
  int countWhileOpen = -1;
  bool heldWhileOpen = false;
  AnswerNextModal([&](QWidget* modal) {
    countWhileOpen = ModalWindowCount;
    heldWhileOpen = lock.Held();
    static_cast<QDialog*>(modal)->done(6);
  });
  EXPECT_EQ(ShowModalForm(&form), 6);
  EXPECT_EQ(countWhileOpen, 1);
  EXPECT_TRUE(heldWhileOpen);
  EXPECT_EQ(ModalWindowCount, 0);
  EXPECT_FALSE(lock.Held());

  AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ShowModalForm(&form), 2);  // closed without a result: Cancel

  QDialog common;
  AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  EXPECT_TRUE(ExecuteCommonDialog(&common));
  AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(ExecuteCommonDialog(&common));
  EXPECT_EQ(ShowModalForm(nullptr), 2);
}

TEST_F(ModalDialogs, NestedDialogsPostTheReleaseOnce) {
  QDialog outer, inner;
  int innerResult = 0, countInInner = 0;
  AnswerNextModal([&](QWidget*) {
    AnswerNextModal([&](QWidget* modal) {
      countInInner = ModalWindowCount;
      static_cast<QDialog*>(modal)->done(7);
    });
    innerResult = ShowModalForm(&inner);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.releases, 0);  // the outer dialog still holds the queue
    outer.done(1);
  });
  EXPECT_EQ(ShowModalForm(&outer), 1);
  EXPECT_EQ(innerResult, 7);
  EXPECT_EQ(countInInner, 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.releases, 1);
  EXPECT_EQ(ModalWindowCount, 0);
}

TEST_F(ModalDialogs, ReleasedWhenTheDialogThrows) {
  EXPECT_THROW(RunModal([]() -> int { throw std::runtime_error("dialog failed"); }),
               std::runtime_error);
  EXPECT_EQ(ModalWindowCount, 0);
  EXPECT_FALSE(lock.Held());
  QCoreApplication::processEvents();
  EXPECT_EQ(window.releases, 1);
}

// Every modal form appears inside the work area of its screen: one larger
// than the area is cut to it, one placed beyond every monitor is centred.
TEST_F(ModalDialogs, FormsAppearInsideTheWorkArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    QSize size, minimum;
    QPoint at;  // where the form was put before showing (none: Qt's own place)
    bool moved;
  } cases[] = {
      {{1081, 700}, {1081, 650}, {}, false},  // wider than any small screen
      {{300, 2000}, {0, 0}, {}, false},       // taller than the area
      {{300, 200}, {0, 0}, {area.right() + 5000, area.bottom() + 5000}, true},
      {{300, 200}, {0, 0}, {area.left() - 250, area.top() + 10}, true},  // half off the left edge
  };
  for (const auto& c : cases) {
    QDialog form;
    form.setMinimumSize(c.minimum);
    form.resize(c.size);
    if (c.moved) form.move(c.at);
    QRect shown;
    AnswerNextModal([&](QWidget* modal) {
      shown = modal->frameGeometry();
      static_cast<QDialog*>(modal)->accept();
    });
    ShowModalForm(&form);
    EXPECT_TRUE(area.contains(shown)) << c.size.width() << "x" << c.size.height() << " at "
                                      << shown.x() << "," << shown.y() << " " << shown.width()
                                      << "x" << shown.height();
  }
  // The far-away form's frame is centred (halves truncated toward zero).
  QDialog far;
  far.resize(301, 201);
  far.move(area.right() + 5000, area.bottom() + 5000);
  QRect shown;
  AnswerNextModal([&](QWidget* modal) {
    shown = modal->frameGeometry();
    static_cast<QDialog*>(modal)->accept();
  });
  ShowModalForm(&far);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(shown.topLeft(),
            QPoint((screen.width() - shown.width()) / 2, (screen.height() - shown.height()) / 2));
}
