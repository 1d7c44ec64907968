#pragma once
// The main window's private messages. On Windows these were window
// messages WM_USER + N; here each is a custom Qt event of type
// QEvent::User + N with the same N, posted with QCoreApplication::postEvent
// (thread-safe, never blocks). Code and logs name a message by its N.

#include <QEvent>

#include <cstdint>

class QObject;

// The N of the messages this layer posts; later subsystems add their own
// constants next to their handlers and post them the same way.
constexpr int32_t kUserMsgParamChanged = 6;          // a frame tells its form that a
                                                     // parameter changed (WM_USER+6)
constexpr int32_t kUserMsgCommandQueueReleased = 8;  // the last command-queue hold is
                                                     // gone: run queued commands (WM_USER+8)

inline QEvent::Type UserMessageType(int32_t n) {
  return static_cast<QEvent::Type>(QEvent::User + n);
}

// A private message with its two parameter words (wParam, lParam).
class TUserMessageEvent : public QEvent {
 public:
  TUserMessageEvent(int32_t n, intptr_t wParam, intptr_t lParam);
  int32_t N() const { return n_; }
  intptr_t WParam() const { return wParam_; }
  intptr_t LParam() const { return lParam_; }

 private:
  int32_t n_;
  intptr_t wParam_;
  intptr_t lParam_;
};

// The N of `event` when it is a private message, else -1.
int32_t UserMessageNumber(const QEvent* event);

// Posts message N to `target` (null: nothing is posted). Safe on any thread.
void PostUserMessage(QObject* target, int32_t n, intptr_t wParam = 0, intptr_t lParam = 0);
