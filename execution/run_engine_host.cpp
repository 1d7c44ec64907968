/*
 * Answers the engine's questions from the shared run state, the calculation arrays and the run
 * control host, and turns its requests into flags, wake-ups or posted messages.
 */
#include "execution/run_engine_host.h"

#include "execution/block_mode_calls.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/calc_wake_event.h"
#include "execution/engine_messages.h"
#include "execution/run_control_host.h"
#include "execution/run_thread.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"
#include "scheme/macro_block.h"

// The leading :: picks the free function; without it the method would call itself endlessly.
bool TRunEngineHost::CalcIsRunning() { return ::CalcIsRunning(); }

bool TRunEngineHost::CalcMode() { return RunControlHost()->CalcMode(); }

void TRunEngineHost::StopCalc() {
  // Set before the wake-up, because the run thread tests the flag when its sleep ends.
  CalcRun().StopFlag.store(true);
  WakeCalculation();
}

int32_t TRunEngineHost::RunWithoutEventsDepth() { return CalcRun().EventsOffDepth.load(); }

void TRunEngineHost::PostDelayedCallsRequest() {
  PostUserMessage(SyncActionsReceiver(), kUserMsgRunDelayedCalls);
}

void TRunEngineHost::MarkCalcArraysForRebuild() { CalcArrays().MarkForRebuild(); }

void TRunEngineHost::RebuildCalcArraysIfMarked() {
  if (CalcArrays().RebuildMarked()) PrepareCalcArrays(false);
}

// Ends the wait of a run thread that uses synchronisation type 2.
void TRunEngineHost::SignalCalcSync() { SignalRunThreadSync(); }

void TRunEngineHost::LayerConfigSwitched(TMacroBlock* subsystem) {
  if (!subsystem) return;
  subsystem->NotifyLayerConfigChange(true);
  subsystem->PropagateLayerConfig(false, nullptr, nullptr);
}

void TRunEngineHost::LeaveCalcMode() { RunControlHost()->LeaveCalcMode(); }

bool TRunEngineHost::RunBlockSetup(TBlock* block) {
  // A null block or one without bmSetup answers false and its setup is not called.
  return block && (block->ModelFlags & bmSetup) && BlockCallSetup(block);
}
