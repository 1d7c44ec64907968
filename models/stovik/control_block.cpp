/*
 * Keeps the control block's data object alive between the program's calls and answers the marker
 * function for its subsystem. The dispatcher at the end creates the object on the init call,
 * routes text and delayed calls to it and deletes it on cleanup. The function id is shared by the
 * whole library and registered once, while each object registers itself as a provider and holds
 * its own link to "DynTime".
 */
#include "model_call_guard.h"
#include "control_block.h"

#include "service_table.h"

namespace stovik {

int32_t IsControlBlockFunctionId = 0;

int32_t RegisterIsControlBlock() {
  IsControlBlockFunctionId = Svc.zpxRegisterFunctionA("QEL.Vekta.Stovik.IsControlBlock");
  return IsControlBlockFunctionId;
}

bool IsBlockArrivalOperation(int32_t operation) {
  return operation == 5 || operation == 7 || operation == 15;
}

TControlBlockData::TControlBlockData(ZPX_BLOCKDATA* block) : BlockRecord(block) {
  // The id must exist before the provider is registered under it; another block may already have
  // obtained it.
  if (IsControlBlockFunctionId == 0) RegisterIsControlBlock();
  // Provider in the subsystem that holds the block, not in the block.
  Svc.zpxRegisterFuncProvider(IsControlBlockFunctionId, 0);
  TimeLink = reinterpret_cast<ZPX_DYNVARLINK*>(Svc.zpxSubscribeToDynamicVarA(1, "DynTime", "D", 1));
}

TControlBlockData::~TControlBlockData() {
  Svc.zpxUnregisterFuncProvider(IsControlBlockFunctionId);
  if (TimeLink) Svc.zpxUnsubscribeFromDynamicVar(TimeLink);
  Settings.Destroy();
}

void TControlBlockData::SaveText() { Settings.SaveText("Main"); }

// The time link is checked here but reported later: while blocks are still arriving, the variable
// may not be there yet. Outside an arrival operation a missing "DynTime" passes without a message.
void TControlBlockData::LoadText(const char* text) {
  Settings.LoadText(text, "Main");
  Settings.UpdateNumbers();
  // A block that arrives by pasting, insertion or duplication where no
  // "DynTime" is reachable looks again once the operation has ended.
  if (TimeReachable() || !IsBlockArrivalOperation(Svc.zpxGetSystemInt(2))) return;
  char* name = Svc.zpxCreateFullBlockNameStringA(BlockRecord->Block, nullptr);
  // The block addresses the delayed call to itself by its full name; the call comes back as
  // ZPX_BFM_DELAYEDCALLCOMMAND and ends in DelayedCheck.
  if (name) Svc.zpxExecuteCommandA(13, 0, name, nullptr);
  Svc.zpxFree(name);
}

void TControlBlockData::DelayedCheck(const ZPX_BLOCKDELAYEDCALLDATA* data) {
  // The link is tested again, so the message appears only if "DynTime" is still missing after the
  // operation.
  if (!data || data->Flags != 0 || TimeReachable()) return;
  Svc.zpxMessageBoxA(
      "Блок управления не нашел переменную модельного времени \"DynTime\": "
      "без нее расчет графа состояний не выполняется.",
      "", 0);
}

}  // namespace stovik

using stovik::TControlBlockData;

namespace {

int32_t StovikControlBlockCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (!stovik::ModelCallsAllowed() || !data) return 0;
  auto* control = static_cast<TControlBlockData*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_INIT:
      // A repeated init keeps the existing object, so its provider and link are not registered
      // twice.
      if (!control) data->BlockData = new TControlBlockData(data);
      return 0;
    case ZPX_BFM_CLEANUP:
      delete control;
      // Cleared so that a later call finds no object instead of a deleted one.
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_FUNCTIONCALL: {
      const auto* call = static_cast<const ZPX_FUNCTIONCALLDATA*>(extra);
      // The answer needs no data object. Without the test for 0, a call with function id 0 would
      // match an id that was never registered.
      return call && stovik::IsControlBlockFunctionId != 0 &&
                     call->Function == stovik::IsControlBlockFunctionId
                 ? 1
                 : 0;
    }
    case ZPX_BFM_DELAYEDCALLCOMMAND:
      if (control) control->DelayedCheck(static_cast<const ZPX_BLOCKDELAYEDCALLDATA*>(extra));
      return 0;
    case ZPX_BFM_LOADTXT:
      if (control) control->LoadText(static_cast<const char*>(extra));
      return 0;
    case ZPX_BFM_SAVETXT:
      if (control) control->SaveText();
      return 0;
    default: return 0;
  }
}

}  // namespace

int32_t StovikControlBlock(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  return stovik::GuardedModelCall<StovikControlBlockCall>(mode, data, extra);
}
