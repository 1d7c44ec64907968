/*
 * Carries out the steps of a mode switch by forwarding them to the execution engine, on the scheme
 * that Root() returns and on the engine's shared calculation state. Steps that need the scheme
 * mostly do nothing without a root, and the data transfers need the calculation arrays to have
 * been built first.
 */
#include "shell/engine_scheme_modes_host.h"

#include "execution/block_mode_calls.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/conn_watchers.h"
#include "execution/initial_calc_wave.h"
#include "execution/model_block.h"
#include "execution/run_thread.h"
#include "helper_objects/helper_objects_set.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/macro_block.h"

// Either sign is enough: the calculation loop running, or a run thread still active.
bool TEngineSchemeModesHost::Running() { return CalcIsRunning() || RunThreadActive(); }

void TEngineSchemeModesHost::RequestStop() { StopCalculation(); }

void TEngineSchemeModesHost::BuildCalcArrays() { PrepareCalcArrays(true); }

void TEngineSchemeModesHost::FreeCalcArrays() {
  ::FreeCalcArrays();
  if (TMacroBlock* root = Root()) root->ClearTransfers();
}

void TEngineSchemeModesHost::CallModels(int32_t mode) {
  if (TMacroBlock* root = Root()) BlockCallEditMode(root, mode == ZPX_BFM_EDITMODE);
}

int32_t TEngineSchemeModesHost::CallLeavingEditMode(std::vector<std::string>& repeating) {
  TMacroBlock* root = Root();
  if (!root) return 0;
  std::vector<TStayInEditRequest>& requests = StayInEditRequests();
  // The request list is shared, so it is emptied first to keep names of an earlier call out of
  // this answer, and again once the names are copied. They are appended to `repeating`, whose
  // earlier contents stay.
  requests.clear();
  const int32_t answer = BlockCallLeavingEditMode(root);
  for (const TStayInEditRequest& r : requests) repeating.push_back(r.FullName);
  requests.clear();
  return answer;
}

void TEngineSchemeModesHost::ResetBlocks() {
  CalcRun().CycleParity.store(1);
  BlockCallResetCalc(Root());
  // The watchers start over with the calculation.
  ConnWatcherHelpers().ResetAll();
}

void TEngineSchemeModesHost::RunInitialWave() {
  TInitialDataTransferHolder holder;
  RunInitialCalculation(holder, true, nullptr, false);
}

void TEngineSchemeModesHost::RunDataTransfers() {
  TCalcArrays& arrays = CalcArrays();
  if (!arrays.Exists()) return;
  for (TDllBlock* block : arrays.Models) block->RunDataTransfer();
}

void TEngineSchemeModesHost::RefreshChangedWindows() {
  if (TMacroBlock* root = Root()) root->RefreshRequested(true);
}

void TEngineSchemeModesHost::StartRun(bool continuous, bool notify) {
  // `notify` matters only for a continuous run; a single step ignores it.
  if (continuous) StartCalculation(notify);
  else StepCalculation();
}

void TEngineSchemeModesHost::ProcessHelperDeletions() { HelperObjects().DeletePending(); }
