#include "execution/calc_thread_modal.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "execution/calc_run_state.h"
#include "execution/main_thread_calls.h"
#include "execution/run_thread.h"
#include "execution/scheme_lock.h"

namespace {

enum : int32_t { kQueued, kShowing, kEnded, kWithdrawn };

// How often the waiting thread looks at the run's stop, and how many looks
// pass between two requests to close a dialog that is still open.
constexpr auto kStopLookStep = std::chrono::milliseconds(20);
constexpr int kCloseRepeatLooks = 10;

// Shared by the waiting thread and the main thread's call, which may run
// after the run stopped.
struct TModalCall {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::atomic<int32_t> State{kQueued};
  std::function<void()> Show;
  std::function<void()> Close;

  bool Over() const {
    const int32_t state = State.load();
    return state == kEnded || state == kWithdrawn;
  }
  void Finish(int32_t state) {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      State.store(state);
    }
    Changed.notify_all();
  }
};

// Main thread: the dialog, unless the run stopped while it was queued.
void ShowOnMainThread(const std::shared_ptr<TModalCall>& call) {
  if (CalcRun().StopFlag.load()) {
    int32_t queued = kQueued;
    std::lock_guard<std::mutex> lock(call->Mutex);
    if (call->State.compare_exchange_strong(queued, kWithdrawn)) call->Changed.notify_all();
    return;
  }
  int32_t queued = kQueued;
  if (!call->State.compare_exchange_strong(queued, kShowing)) return;
  try {
    call->Show();
  } catch (...) {
    // The waiting thread goes on as after a cancelled dialog.
  }
  call->Finish(kEnded);
}

}  // namespace

TCalcThreadModal ShowModalForCalcThread(std::function<void()> show, std::function<void()> close) {
  if (!OnRunThread()) return TCalcThreadModal::NotCalcThread;
  if (RunThreadAskedToEnd()) return TCalcThreadModal::Withdrawn;
  auto call = std::make_shared<TModalCall>();
  call->Show = std::move(show);
  call->Close = std::move(close);
  const int32_t holds = SB_ThreadHolds();
  SB_RestoreThreadHolds(0);
  PostCallToMainThread([call] { ShowOnMainThread(call); });
  bool closeAsked = false;
  int looksSinceClose = 0;
  {
    std::unique_lock<std::mutex> lock(call->Mutex);
    while (!call->Changed.wait_for(lock, kStopLookStep, [&call] { return call->Over(); })) {
      if (!RunThreadAskedToEnd()) continue;
      int32_t queued = kQueued;
      if (call->State.compare_exchange_strong(queued, kWithdrawn)) break;
      if (closeAsked && ++looksSinceClose < kCloseRepeatLooks) continue;
      closeAsked = true;
      looksSinceClose = 0;
      PostCallToMainThread([call] {
        if (call->State.load() == kShowing) call->Close();
      });
    }
  }
  SB_RestoreThreadHolds(holds);
  return call->State.load() == kEnded ? TCalcThreadModal::Shown : TCalcThreadModal::Withdrawn;
}
