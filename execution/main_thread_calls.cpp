/*
 * Carries functions from other threads to the main thread through one process-wide queue. The
 * callers append a record under the queue's mutex and only then post the wake-up message, so the
 * message finds the record in place. RunMainThreadCalls takes records out in order and runs them
 * with the mutex released. A record either lies on the stack of a caller that waits for Done, or
 * lives on the heap, owns its function and is deleted after running.
 */
#include "execution/main_thread_calls.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"

namespace {

struct TMainThreadCall {
  const std::function<void()>* Fn = nullptr;
  std::exception_ptr Error;
  bool Done = false;
  // A posted call: nobody waits for it, it owns its function and goes once
  // it has run.
  std::function<void()> Posted;
};

// The queue outlives every thread: a calculation thread may still hand
// over its last call while the process ends, so these are never destroyed
// (a destroyed deque under a late push_back was a data race at exit).
struct TMainThreadCallQueue {
  std::mutex Mutex;
  std::condition_variable Done;
  std::deque<TMainThreadCall*> Calls;
};

TMainThreadCallQueue& MainCallQueue() {
  static auto* queue = new TMainThreadCallQueue;
  return *queue;
}

}  // namespace

void CallOnMainThread(const std::function<void()>& fn) {
  // Queueing here would make the main thread wait for itself.
  if (OnEngineMainThread()) {
    fn();
    return;
  }
  // The record may live on this stack because the wait below ends only once Done is set, and the
  // runner does not touch the record after that.
  TMainThreadCall call;
  call.Fn = &fn;
  TMainThreadCallQueue& queue = MainCallQueue();
  {
    std::lock_guard<std::mutex> lock(queue.Mutex);
    queue.Calls.push_back(&call);
  }
  PostUserMessage(SyncActionsReceiver(), kUserMsgMainThreadCalls);
  std::unique_lock<std::mutex> lock(queue.Mutex);
  // All waiting callers share this condition variable, so each wakes on any notify and checks its
  // own Done.
  queue.Done.wait(lock, [&call] { return call.Done; });
  if (call.Error) std::rethrow_exception(call.Error);
}

bool CallOnMainThreadWithin(std::function<void()> fn, uint32_t boundMs) {
  if (OnEngineMainThread()) {
    fn();
    return true;
  }
  struct TAnswer {
    std::mutex Mutex;
    std::condition_variable Ran;
    bool Done = false;
  };
  // Shared with the queued function, which may still run after this caller has timed out and left.
  auto answer = std::make_shared<TAnswer>();
  auto* call = new TMainThreadCall;
  call->Posted = [fn = std::move(fn), answer] {
    fn();
    std::lock_guard<std::mutex> lock(answer->Mutex);
    answer->Done = true;
    answer->Ran.notify_all();
  };
  call->Fn = &call->Posted;
  // The number of holds is kept so that nested ones come back in full: 2 before, 0 during the
  // wait, 2 after.
  const int32_t holds = SB_ThreadHolds();
  SB_RestoreThreadHolds(0);
  TMainThreadCallQueue& queue = MainCallQueue();
  {
    std::lock_guard<std::mutex> lock(queue.Mutex);
    queue.Calls.push_back(call);
  }
  PostUserMessage(SyncActionsReceiver(), kUserMsgMainThreadCalls);
  bool ran = false;
  {
    std::unique_lock<std::mutex> lock(answer->Mutex);
    ran = answer->Ran.wait_for(lock, std::chrono::milliseconds(boundMs),
                               [&answer] { return answer->Done; });
  }
  // The mutex of the answer is already released here; waiting for the scheme with it held could
  // block the main thread as it reports Done.
  SB_RestoreThreadHolds(holds);
  return ran;
}

void PostCallToMainThread(std::function<void()> fn) {
  if (!fn) return;
  auto* call = new TMainThreadCall;
  call->Posted = std::move(fn);
  call->Fn = &call->Posted;
  TMainThreadCallQueue& queue = MainCallQueue();
  {
    std::lock_guard<std::mutex> lock(queue.Mutex);
    queue.Calls.push_back(call);
  }
  PostUserMessage(SyncActionsReceiver(), kUserMsgMainThreadCalls);
}

bool RunMainThreadCalls() {
  TMainThreadCallQueue& queue = MainCallQueue();
  bool ran = false;
  for (;;) {
    TMainThreadCall* call;
    {
      // The lock covers only the removal, so a running function can queue further calls; this loop
      // runs those too before it returns.
      std::lock_guard<std::mutex> lock(queue.Mutex);
      if (queue.Calls.empty()) return ran;
      call = queue.Calls.front();
      queue.Calls.pop_front();
    }
    // A non-empty Posted marks a heap record, which is why PostCallToMainThread turns empty
    // functions away.
    if (call->Posted) {
      try {
        call->Posted();
      } catch (...) {
        // Nobody is there to take it.
      }
      delete call;
      ran = true;
      continue;
    }
    try {
      (*call->Fn)();
    } catch (...) {
      call->Error = std::current_exception();
    }
    {
      // Done changes under the mutex so that a caller between its test and its sleep cannot miss
      // the notify. From here on the record may be gone, and only the queue is used.
      std::lock_guard<std::mutex> lock(queue.Mutex);
      call->Done = true;
    }
    queue.Done.notify_all();
    ran = true;
  }
}

bool MainThreadCallsPending() {
  TMainThreadCallQueue& queue = MainCallQueue();
  std::lock_guard<std::mutex> lock(queue.Mutex);
  return !queue.Calls.empty();
}
