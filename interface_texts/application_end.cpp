/*
 * Passes a request to end the program to the handler held in an atomic pointer, or to a queued
 * quit while that pointer is null.
 */
#include "interface_texts/application_end.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

namespace {

std::atomic<TTerminateRequestHandler> gHandler{nullptr};

void PostQuit() {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object nothing is posted.
  if (!app) return;
  QMetaObject::invokeMethod(app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

}  // namespace

void RequestApplicationTerminate() {
  TTerminateRequestHandler handler = gHandler.load();
  if (handler) handler();
  else PostQuit();
}

void SetTerminateRequestHandler(TTerminateRequestHandler handler) { gHandler.store(handler); }
