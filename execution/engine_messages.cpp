/*
 * Turns posted private messages into engine work on the thread that owns the receiver. The
 * constructor connects the timer and registers the object; event() then picks the work by message
 * number and offers unknown numbers to OtherMessage before Qt. Timer polls and delayed calls run
 * under a scheme lock hold taken here, while the other two requests take none here.
 */
#include "execution/engine_messages.h"

#include "execution/calc_timers.h"
#include "execution/delayed_calls_runner.h"
#include "execution/main_thread_calls.h"
#include "execution/scheme_lock.h"
#include "execution/sync_actions_request_run.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"

namespace {
constexpr int32_t kLockSiteBlockTimers = 9;
constexpr int32_t kLockSiteDelayedCalls = 63;
}  // namespace

TEngineMessageReceiver::TEngineMessageReceiver(QObject* parent) : QObject(parent) {
  blockTimer_.setSingleShot(true);
  QObject::connect(&blockTimer_, &QTimer::timeout, this, [this] { ServiceBlockTimers(); });
  SetSyncActionsReceiver(this);
}

TEngineMessageReceiver::~TEngineMessageReceiver() {
  // A receiver registered later stays in place; only this object's own registration is cleared.
  if (SyncActionsReceiver() == this) SetSyncActionsReceiver(nullptr);
}

void TEngineMessageReceiver::ServiceBlockTimers() {
  uint32_t next = 0;
  bool due;
  {
    // The inner block ends the hold before the Qt timer is touched.
    TSchemeLockHold hold(kLockSiteBlockTimers);
    due = CalcTimers().PollMainThread(&next);
  }
  if (due) {
    blockTimer_.start(int(next));
  } else {
    blockTimer_.stop();
  }
}

bool TEngineMessageReceiver::OtherMessage(TUserMessageEvent*) { return false; }

bool TEngineMessageReceiver::event(QEvent* event) {
  const int32_t n = UserMessageNumber(event);
  // Must come before the cast below, which is valid only for user messages.
  if (n < 0) return QObject::event(event);
  auto* message = static_cast<TUserMessageEvent*>(event);
  switch (n) {
    case kUserMsgBlockTimers:
      ServiceBlockTimers();
      return true;
    case kUserMsgRunSyncActions:
      RunSyncActionsRequest(message->WParam() == 1);
      return true;
    case kUserMsgRunDelayedCalls: {
      TSchemeLockHold hold(kLockSiteDelayedCalls);
      TDelayedCallsRunner* calls = DelayedCallsRunner();
      // A request that arrives during a run, or with nothing queued, does nothing but still counts
      // as handled.
      if (calls && !calls->Running() && calls->Pending()) calls->Run();
      return true;
    }
    case kUserMsgMainThreadCalls:
      RunMainThreadCalls();
      return true;
    default:
      return OtherMessage(message) || QObject::event(event);
  }
}
