/*
 * Holds the receiver in an atomic pointer, so one thread can install or remove it while others
 * read it to post.
 */
#include "foundation/sync_actions_request.h"

#include <atomic>

#include "platform/window_messages.h"

namespace {
std::atomic<QObject*> gReceiver{nullptr};
}  // namespace

void SetSyncActionsReceiver(QObject* receiver) { gReceiver.store(receiver); }

QObject* SyncActionsReceiver() { return gReceiver.load(); }

void PostSyncActionsRequest(bool signal) {
  PostUserMessage(gReceiver.load(), kUserMsgRunSyncActions, signal ? 1 : 0, 0);
}
