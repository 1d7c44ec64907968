#pragma once
// The request that makes the main thread run its queue of main-thread
// actions: private message N = 7 (kUserMsgRunSyncActions), posted as a
// TUserMessageEvent to the receiver the main window installs, with WParam 1
// when the poster waits for the queue to be done (the handler then signals
// it) and 0 otherwise, LParam 0. Posting is safe on any thread and never
// blocks.

#include <cstdint>

class QObject;

constexpr int32_t kUserMsgRunSyncActions = 7;

// The main window installs itself at start-up and removes itself (null)
// before it is destroyed; until then requests are dropped.
void SetSyncActionsReceiver(QObject* receiver);
QObject* SyncActionsReceiver();

void PostSyncActionsRequest(bool signal);
