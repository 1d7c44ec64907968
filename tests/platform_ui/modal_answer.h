#pragma once
// Answers the next modal window of the test from the event loop it runs in,
// so that modal dialogs and boxes run headless without a person.
//
// Answers wait for windows rather than polling for them, so a slow machine
// never makes one miss its window. Each answer goes, in order, to the next
// modal window shown; a window that came up while no answer was waiting (a
// box queued behind another, shown inside the first one's loop) takes the
// next answer given while it is still up. Answers and windows left over when
// their test ends are dropped, so they never meet another test's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

class TModalAnswers final : public QObject {
 public:
  static TModalAnswers& Instance() {
    static TModalAnswers* answers = new TModalAnswers;
    return *answers;
  }

  void Add(std::function<void(QWidget*)> answer) {
    Forget();
    if (!Unanswered.empty()) {
      QWidget* window = Unanswered.front();
      Unanswered.pop_front();
      Run(window, std::move(answer));
    } else {
      Waiting.push_back(std::move(answer));
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* shown = static_cast<QWidget*>(watched);
    if (!shown->isWindow() || !shown->isModal()) return false;
    Forget();
    if (!Waiting.empty()) {
      std::function<void(QWidget*)> answer = std::move(Waiting.front());
      Waiting.pop_front();
      Run(shown, std::move(answer));
    } else {
      Unanswered.push_back(shown);
    }
    return false;
  }

 private:
  TModalAnswers() : QObject(qApp) { qApp->installEventFilter(this); }

  // The window is up once its show is through; its own loop runs the answer.
  static void Run(QWidget* window, std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, window, [window, answer = std::move(answer)] { answer(window); });
  }

  // Drops what an earlier test left, and windows closed in the meantime.
  void Forget() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test != Test) {
      Test = test;
      Waiting.clear();
      Unanswered.clear();
    }
    std::erase_if(Unanswered, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
  }

  std::deque<std::function<void(QWidget*)>> Waiting;
  std::deque<QPointer<QWidget>> Unanswered;
  const ::testing::TestInfo* Test = nullptr;
};

// Calls `answer` with the next modal window the test shows, once it is up.
inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  TModalAnswers::Instance().Add(std::move(answer));
}
