#include "execution/main_thread_calls.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "execution/engine_host.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"

namespace {

struct TMainThreadCall {
  const std::function<void()>* Fn = nullptr;
  std::exception_ptr Error;
  bool Done = false;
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
  if (OnEngineMainThread()) {
    fn();
    return;
  }
  TMainThreadCall call;
  call.Fn = &fn;
  TMainThreadCallQueue& queue = MainCallQueue();
  {
    std::lock_guard<std::mutex> lock(queue.Mutex);
    queue.Calls.push_back(&call);
  }
  PostUserMessage(SyncActionsReceiver(), kUserMsgMainThreadCalls);
  std::unique_lock<std::mutex> lock(queue.Mutex);
  queue.Done.wait(lock, [&call] { return call.Done; });
  if (call.Error) std::rethrow_exception(call.Error);
}

bool RunMainThreadCalls() {
  TMainThreadCallQueue& queue = MainCallQueue();
  bool ran = false;
  for (;;) {
    TMainThreadCall* call;
    {
      std::lock_guard<std::mutex> lock(queue.Mutex);
      if (queue.Calls.empty()) return ran;
      call = queue.Calls.front();
      queue.Calls.pop_front();
    }
    try {
      (*call->Fn)();
    } catch (...) {
      call->Error = std::current_exception();
    }
    {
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
