#pragma once
// Answers the next modal window of the test from the event loop it runs in,
// so that modal dialogs and boxes run headless without a person.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls `answer` with the active modal widget as soon as there is one.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, int attempts = 200) {
  QTimer::singleShot(5, [answer = std::move(answer), attempts]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
    } else if (attempts > 0) {
      AnswerNextModal(std::move(answer), attempts - 1);
    }
  });
}
