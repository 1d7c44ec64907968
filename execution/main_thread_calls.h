#pragma once
// "Synchronize with the main thread": another thread hands a function to
// the main thread and waits until it has run there. The main thread runs
// such calls when its event loop delivers the wake-up message, and every
// main-thread wait loop runs them while it waits, so nothing deadlocks.

#include <cstdint>
#include <functional>

// Runs `fn` on the main thread and returns when it has run (at once on the
// main thread itself). An exception from `fn` passes to the caller.
void CallOnMainThread(const std::function<void()>& fn);
// Runs `fn` on the main thread (at once there) and waits at most `boundMs`
// for it, with the calling thread's holds of the scheme lock given up
// meanwhile and taken again after: the main thread may need the scheme
// before it comes to the call. True when it ran in time; otherwise it still
// runs later, so `fn` owns what it uses.
bool CallOnMainThreadWithin(std::function<void()> fn, uint32_t boundMs);
// Hands `fn` to the main thread and returns at once (on the main thread
// too: it runs with the other calls, never inside the caller).
void PostCallToMainThread(std::function<void()> fn);
// Main thread: runs the calls waiting for it. True when one ran.
bool RunMainThreadCalls();
bool MainThreadCallsPending();

// The wake-up message posted to the sync-actions receiver.
constexpr int32_t kUserMsgMainThreadCalls = 20;
