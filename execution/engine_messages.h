#pragma once
// The engine's side of the main window's private messages: an object that
// lives on the main thread, installs itself as the receiver of the posted
// requests and answers those the engine owns:
//   4  the block-timer service (timers that fire on the main thread only)
//       is re-armed for the next due timer;
//   7  the queued main-thread actions run (WParam 1: a waiting calculation
//       thread is released after);
//   11 the delayed block-function calls run;
//   20 functions other threads hand to the main thread run.
// Every other message goes to OtherMessage, which the main window
// overrides (message 12, a model's message box, and 13, closing the main
// window, are its own).

#include <QObject>
#include <QTimer>

#include <cstdint>

class TUserMessageEvent;

constexpr int32_t kUserMsgRunDelayedCalls = 11;

class TEngineMessageReceiver : public QObject {
 public:
  explicit TEngineMessageReceiver(QObject* parent = nullptr);
  ~TEngineMessageReceiver() override;

  bool event(QEvent* event) override;
  // Fires the due main-thread timers and arms the service for the next.
  void ServiceBlockTimers();
  bool BlockTimerArmed() const { return blockTimer_.isActive(); }
  int BlockTimerInterval() const { return blockTimer_.interval(); }

 protected:
  // A message the engine does not answer; true when handled.
  virtual bool OtherMessage(TUserMessageEvent* message);

 private:
  QTimer blockTimer_;
};
