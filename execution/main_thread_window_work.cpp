#include "execution/main_thread_window_work.h"

#include <atomic>
#include <utility>

#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/sync_actions_request.h"

namespace {

// Queued work that is still alive: a deletion looks into the queue only
// then (objects may also go after the queue itself, at the very end).
std::atomic<int32_t> gQueuedWindowWork{0};

class TSyncWindowWork : public TSyncAction {
 public:
  TSyncWindowWork(const void* owner, std::function<void()> work, bool refresh)
      : Owner(owner), Work(std::move(work)), Refresh(refresh) {
    gQueuedWindowWork.fetch_add(1);
  }
  ~TSyncWindowWork() override { gQueuedWindowWork.fetch_sub(1); }
  bool Execute(bool) override {
    Work();
    return true;
  }
  bool SameAs(const TSyncAction& other) const override {
    const auto& o = static_cast<const TSyncWindowWork&>(other);
    return Refresh && o.Refresh && o.Owner == Owner;
  }
  bool Replaces(const TSyncAction& other) const override {
    return static_cast<const TSyncWindowWork&>(other).Owner == Owner;
  }
  int32_t KindId() const override { return skWindowWork; }
  bool RefersToBlock(const TBlock* block) const override { return Owner && block == Owner; }
  bool RefersToObject(const void* object) const override { return Owner && object == Owner; }

  const void* Owner;
  std::function<void()> Work;
  bool Refresh;
};

}  // namespace

bool WindowWorkRunsNow() { return OnEngineMainThread(); }

void RunWindowWorkOnMainThread(const void* owner, std::function<void()> work, bool refresh) {
  if (!work) return;
  if (OnEngineMainThread()) {
    work();
    return;
  }
  SyncActions().Add(new TSyncWindowWork(owner, std::move(work), refresh), true);
  // A running calculation hands its queue to the main thread after its
  // cycles; otherwise the main thread is asked to run it soon.
  if (!EngineHost()->CalcIsRunning()) PostSyncActionsRequest(false);
}

void ForgetWindowWorkOf(const void* owner) {
  if (owner && gQueuedWindowWork.load() > 0) SyncActions().ObjectDeleted(owner);
}
