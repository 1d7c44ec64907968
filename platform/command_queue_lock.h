#pragma once
// The hold on the main window's command queue while a modal dialog or a
// message box is open. Holds nest; releasing the last one posts
// kUserMsgCommandQueueReleased to the window so that the commands queued
// meanwhile run. The main window owns one and implements
// TMainFormServices::EnableCommandQueue with it.

#include <QPointer>

#include <cstdint>

class QObject;

class TCommandQueueLock {
 public:
  explicit TCommandQueueLock(QObject* window = nullptr) : window_(window) {}

  void SetWindow(QObject* window) { window_ = window; }
  // EnableCommandQueue(false).
  void Hold() { ++holds_; }
  // EnableCommandQueue(true). Returns true when this was the last hold (the
  // release message is then posted). A release without a hold does nothing.
  bool Release();

  int32_t Holds() const { return holds_; }
  bool Held() const { return holds_ > 0; }

 private:
  QPointer<QObject> window_;
  int32_t holds_ = 0;
};
