#include "platform/window_messages.h"

#include <QCoreApplication>

#if defined(__SANITIZE_THREAD__)
#define ZPX_MESSAGES_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZPX_MESSAGES_UNDER_TSAN 1
#endif
#endif

#if defined(ZPX_MESSAGES_UNDER_TSAN)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace {

// The lock of Qt's event queue is invisible to the thread sanitizer (Qt is
// not built with it): a message, made on the thread that posts it, is
// marked as handed over to the thread that takes its number.
void HandOverUserMessage([[maybe_unused]] const QEvent* event) {
#if defined(ZPX_MESSAGES_UNDER_TSAN)
  __tsan_release(const_cast<QEvent*>(event));
#endif
}

void TakeOverUserMessage([[maybe_unused]] const QEvent* event) {
#if defined(ZPX_MESSAGES_UNDER_TSAN)
  __tsan_acquire(const_cast<QEvent*>(event));
#endif
}

}  // namespace

TUserMessageEvent::TUserMessageEvent(int32_t n, intptr_t wParam, intptr_t lParam)
    : QEvent(UserMessageType(n)), n_(n), wParam_(wParam), lParam_(lParam) {
  HandOverUserMessage(this);
}

int32_t UserMessageNumber(const QEvent* event) {
  if (!event) return -1;
  TakeOverUserMessage(event);
  if (auto* message = dynamic_cast<const TUserMessageEvent*>(event)) return message->N();
  return -1;
}

void PostUserMessage(QObject* target, int32_t n, intptr_t wParam, intptr_t lParam) {
  if (!target) return;
  QCoreApplication::postEvent(target, new TUserMessageEvent(n, wParam, lParam));
}
