/*
 * Runs a model block's passes over the first two bytes of its value area, where byte 0 asks for a
 * step and byte 1 says its outputs are ready. A step goes through BeginStep, which swaps the two
 * signals, and then CallPass, which enters the model. TransferReady later carries the outputs and
 * lowers the ready byte, so BuildTransfers must have filled the array by then.
 */
#include "execution/model_block.h"

#include "connections/data_transfer_fill.h"
#include "connections/plain_connection.h"
#include "execution/block_call_stack.h"
#include "execution/data_transfer_run.h"
#include "execution/engine_model_gate.h"
#include "execution/pass_attention.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/connection_list.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "variables/struct_var.h"

constinit TPassAttention gPassAttention;

TDllBlock::TDllBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {
  // The field is emptied before SetVarStruct, so the defaults arrive there as a new structure and
  // not as the one already held.
  if (!VarStruct) {
    BuildDefaultVars();
    TStructVar* defaults = VarStruct;
    VarStruct = nullptr;
    SetVarStruct(defaults, nullptr, nullptr, true);
  }
  Options = 0;
  ModelFlags = bmCycle;
}

TDllBlock::~TDllBlock() { Transfers.Clear(); }

void TDllBlock::SetStartSignal() {
  if (uint8_t* values = VarValues()) values[0] = 1;
}

bool TDllBlock::ReadySignalSet() {
  const uint8_t* values = VarValues();
  return values && values[1] != 0;
}

void TDllBlock::ClearTransfers() { Transfers.Clear(); }

void TDllBlock::BuildTransfers() { FillDataTransferArray(this, Transfers); }

void TDllBlock::CallPass(int32_t mode, void* data) {
  BlockData.Flags |= mbfRedraw;
  // The gate pushes the block with a fresh floating-point state, runs the
  // hooks of the mode, calls the model and reports a failure.
  // A reported failure ends the cycle's passes; one the model handled or
  // silenced does not.
  const bool callable = CanCallModel() && ModelCallGate();
  // `callable` is taken before the call, so a block that could not be called at all never ends the
  // cycle's passes.
  if (!CallModelInMode(mode, data, bhlOthers, nullptr, nullptr) && callable &&
      TakeLastModelFailureReported())
    ModelCalcBreak() = true;
  if ((BlockData.Flags & mbfRedraw) && Parent) Parent->MarkForRefresh();
}

bool TDllBlock::ModelStep(void* data) {
  if (!BeginStep()) return false;
  CallPass(ZPX_BFM_MODEL, data);
  return true;
}

void TDllBlock::PreModel() {
  const uint8_t* values = VarValues();
  // The start byte is only tested here; the model step that follows still finds it set and clears
  // it.
  if (!StartsEveryCycle() && (!values || values[0] == 0)) return;
  if (SuspendedWithoutLeave()) return;
  BlockData.Flags &= ~uint32_t(mbfConnNotice);
  if (!CanCallModel()) return;
  CallPass(ZPX_BFM_PREMODEL, nullptr);
}

bool TDllBlock::WillRun(bool& mayWait) {
  if (!CanCallModel() || SuspendedWithoutLeave()) return false;
  if (StartsEveryCycle()) {
    mayWait = false;
    return true;
  }
  const uint8_t* values = VarValues();
  return values && values[0] != 0;
}

bool TDllBlock::InitialStep(int32_t firstInChain) {
  if (ModelState != 2) return false;
  // Raising the signal lets BeginStep pass for a block that does not start every cycle.
  if (firstInChain != 0) SetStartSignal();
  TInitialCalcRecord record{};
  record.FirstInChain = firstInChain;
  if (!ModelStep(&record)) return false;
  // BeginStep has already raised the ready byte, so false here means it was lowered during the
  // call.
  return ReadySignalSet();
}

bool TDllBlock::InInitialCalc() {
  return ModelFunc && ModelState == 2 && (BlockData.Flags & (mbfInitialCalc | mbfInitialCalc2));
}

bool TDllBlock::TransferReady() {
  uint8_t* values = VarValues();
  // With nothing connected the ready byte stays at 1.
  if (!values || values[1] == 0 || Transfers.Count() == 0) return false;
  RunDataTransferArray(Transfers);
  values[1] = 0;
  return true;
}

void TDllBlock::RunDataTransfer() {
  if (Transfers.Count() > 0) RunDataTransferArrayInitial(Transfers);
}
