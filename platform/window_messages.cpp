#include "platform/window_messages.h"

#include <QCoreApplication>

TUserMessageEvent::TUserMessageEvent(int32_t n, intptr_t wParam, intptr_t lParam)
    : QEvent(UserMessageType(n)), n_(n), wParam_(wParam), lParam_(lParam) {}

int32_t UserMessageNumber(const QEvent* event) {
  if (!event) return -1;
  if (auto* message = dynamic_cast<const TUserMessageEvent*>(event)) return message->N();
  return -1;
}

void PostUserMessage(QObject* target, int32_t n, intptr_t wParam, intptr_t lParam) {
  if (!target) return;
  QCoreApplication::postEvent(target, new TUserMessageEvent(n, wParam, lParam));
}
