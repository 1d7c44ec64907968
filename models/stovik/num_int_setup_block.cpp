/*
 * Runs a block that keeps one set of integration settings and hands them to other blocks. Calls
 * enter at NumIntSetup and pass through GuardedModelCall to NumIntSetupCall, which picks the work
 * by mode. The settings object hangs on the block's BlockData: the init call creates it, the
 * cleanup call deletes it, and the other modes do nothing without it. Settings go out by SendApply
 * after loading or a confirmed dialog, or as the answer to a request.
 */
#include "model_call_guard.h"
#include "num_int_setup_block.h"

#include <cstring>

#include "service_table.h"

namespace stovik {

namespace {
void NumIntSetupDialogService(void* form, ZPX_FORMSERVFUNCDATA* data) {
  if (data && data->Event == 0) TNumIntState::EnableNumIntSetupControls(form);
}
}  // namespace

int32_t AnswerGetNumIntSetup(const TNumIntState& settings, const ZPX_FUNCTIONCALLDATA* call) {
  // The id stays 0 until registration succeeds, so without the zero test a call with Function 0
  // would be answered as a settings request.
  if (!call || GetNumIntSetupFunctionId == 0 || call->Function != GetNumIntSetupFunctionId)
    return 0;
  int32_t size = 0;
  if (call->Data) std::memcpy(&size, call->Data, sizeof size);
  if (call->Data && size >= static_cast<int32_t>(sizeof(TNumIntSetupRecord))) {
    TNumIntSetupRecord filled;
    settings.FillSetupRecord(filled);
    // The caller's size stays as it was sent.
    filled.Size = size;
    std::memcpy(call->Data, &filled, sizeof filled);
  }
  return 1;
}

bool NumIntSetupDialog(TNumIntState& settings, const ZPX_BLOCKDATA* block) {
  void* form = Svc.zpxFORMCreateA(1, -1, -1, "Настройка расчета СМО");
  if (!form) return false;
  bool confirmed = false;
  try {
    int32_t tab = 0;
    settings.AddNumIntSetupControls(form, &tab, false, "Интегрирование", "Переходный процесс");
    confirmed = Svc.zpxFORMShowModalServ(form, NumIntSetupDialogService) != 0;
    if (confirmed) {
      // The controls are read before sending, so that the connected blocks get the values just
      // confirmed.
      settings.ReadNumIntSetupControls(form);
      settings.SendApply(block, kSetupBlockLinkVar);
    }
  } catch (...) {
    Svc.zpxDeleteObject(form);
    throw;
  }
  Svc.zpxDeleteObject(form);
  return confirmed;
}

}  // namespace stovik

using stovik::TNumIntState;

namespace {

int32_t NumIntSetupCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (!stovik::ModelCallsAllowed() || !data) return 0;
  auto* settings = static_cast<TNumIntState*>(data->BlockData);
  if (mode == ZPX_BFM_INIT) {
    // A repeated init keeps the settings already there.
    if (!settings) data->BlockData = new TNumIntState();
    return 0;
  }
  if (!settings) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete settings;
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_SETUP: return stovik::NumIntSetupDialog(*settings, data) ? 1 : 0;
    case ZPX_BFM_FUNCTIONCALL:
      return stovik::AnswerGetNumIntSetup(*settings,
                                          static_cast<const ZPX_FUNCTIONCALLDATA*>(extra));
    case ZPX_BFM_AFTERLOAD: settings->SendApply(data, stovik::kSetupBlockLinkVar); return 0;
    case ZPX_BFM_LOADTXT:
      settings->LoadText(static_cast<const char*>(extra), "Main");
      // The calculation works on numbers derived from the texts, so they are worked out again
      // after loading.
      settings->UpdateNumbers();
      return 0;
    case ZPX_BFM_SAVETXT: settings->SaveText("Main"); return 0;
    default: return 0;
  }
}

}  // namespace

int32_t NumIntSetup(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  return stovik::GuardedModelCall<NumIntSetupCall>(mode, data, extra);
}
