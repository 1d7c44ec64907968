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
  {
    TSchemeLockHold hold(kLockSiteSyncActions);
    TSyncActionsList& queue = SyncActions();
    if (!queue.Empty()) queue.Run();
    if (host->CalcMode() && !host->CalcIsRunning()) host->RebuildCalcArraysIfMarked();
    TDelayedCallsRunner* calls = DelayedCallsRunner();
    if (calls && !calls->Running() && calls->Pending()) calls->Run();
  }
  if (signal) host->SignalCalcSync();
}
