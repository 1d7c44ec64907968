#pragma once
// The hourglass cursor while a translation file is read or a pass runs.

#include <QGuiApplication>

class TTranslWaitCursor {
 public:
  TTranslWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TTranslWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TTranslWaitCursor(const TTranslWaitCursor&) = delete;
  TTranslWaitCursor& operator=(const TTranslWaitCursor&) = delete;
};
