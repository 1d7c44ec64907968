#include "execution/sync_actions_request_run.h"

#include "execution/delayed_calls_runner.h"
#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "execution/sync_actions.h"

namespace {

constexpr int32_t kLockSiteSyncActions = 11;

}  // namespace

void RunSyncActionsRequest(bool signal) {
  TEngineHost* host = EngineHost();
  // Made before the lock's hold, so ended after it: the waiting thread is
  // released once the lock is, also when an action throws on its way out.
  struct TWakeWaiter {
    TEngineHost* Host;
    bool Signal;
    ~TWakeWaiter() {
      if (!Signal) return;
      try {
        Host->SignalCalcSync();
      } catch (...) {
      }
    }
  } wake{host, signal};
  {
    TSchemeLockHold hold(kLockSiteSyncActions);
    TSyncActionsList& queue = SyncActions();
    if (!queue.Empty()) queue.Run();
    if (host->CalcMode() && !host->CalcIsRunning()) host->RebuildCalcArraysIfMarked();
    TDelayedCallsRunner* calls = DelayedCallsRunner();
    if (calls && !calls->Running() && calls->Pending()) calls->Run();
  }
}
