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

std::mutex gMainCallsMutex;
std::condition_variable gMainCallsDone;
std::deque<TMainThreadCall*> gMainCalls;

}  // namespace

void CallOnMainThread(const std::function<void()>& fn) {
  if (OnEngineMainThread()) {
    fn();
    return;
  }
  TMainThreadCall call;
  call.Fn = &fn;
  {
    std::lock_guard<std::mutex> lock(gMainCallsMutex);
    gMainCalls.push_back(&call);
  }
  PostUserMessage(SyncActionsReceiver(), kUserMsgMainThreadCalls);
  std::unique_lock<std::mutex> lock(gMainCallsMutex);
  gMainCallsDone.wait(lock, [&call] { return call.Done; });
  if (call.Error) std::rethrow_exception(call.Error);
}

bool RunMainThreadCalls() {
  bool ran = false;
  for (;;) {
    TMainThreadCall* call;
    {
      std::lock_guard<std::mutex> lock(gMainCallsMutex);
      if (gMainCalls.empty()) return ran;
      call = gMainCalls.front();
      gMainCalls.pop_front();
    }
    try {
      (*call->Fn)();
    } catch (...) {
      call->Error = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(gMainCallsMutex);
      call->Done = true;
    }
    gMainCallsDone.notify_all();
    ran = true;
  }
}

bool MainThreadCallsPending() {
  std::lock_guard<std::mutex> lock(gMainCallsMutex);
  return !gMainCalls.empty();
}
