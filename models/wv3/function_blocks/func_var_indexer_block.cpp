// The model of the FuncVarIndexer block: a relay of the function transfer
// that appends an index to the variable names of the passing function.

#include <cstring>

#include "block_helpers.h"
#include "function_blocks/block_var_access.h"
#include "function_blocks/func_var_indexer_data.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/parameter_calls.h"
#include "function_blocks/transfer_mode_steps.h"
#include "library_exports.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_functions.h"

namespace wv3 {

namespace {

constexpr uint32_t kInitialCalcFlag = 0x1000;

// The index from Index_in: only the value of the initial calculation is
// taken; a change later is marked.
void ModelStep(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data, bool initial) {
  char* start = BlockVarBytes(bd->Block, kIndexerStartVar, 1);
  int32_t* indexIn = reinterpret_cast<int32_t*>(BlockVarBytes(bd->Block, kIndexerIndexInVar, 4));
  char* changed = BlockVarBytes(bd->Block, kIndexerIndexChangedVar, 1);
  if (initial) {
    if (start) *start = 1;
    if (changed && *changed && indexIn) {
      *changed = 0;
      if (*indexIn < 0) {
        data.BadIndex = true;
      } else {
        data.Index = *indexIn;
        data.BadIndex = false;
      }
    }
    return;
  }
  if (changed && *changed && indexIn) {
    *changed = 0;
    if (*indexIn != data.Index) {
      data.IndexChanging = true;
      Svc.zpxForceBlockRedraw(nullptr);
    }
  }
  data.Transfer.SendChangedParameters(bd->VarTreeData, nullptr, nullptr);
}

int32_t AcceptOffer(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data, Wv3_AcceptFunctionData* offer) {
  if (!data.Receiver.Begin(offer)) return 0;
  struct TFinish {
    Wv3_FunctionReceiver& Receiver;
    ~TFinish() { Receiver.Finish(); }
  } finish{data.Receiver};
  if (!AcceptTransferredText(bd->Block, offer, data.InputFunction, nullptr)) return 0;
  IndexFunctionVars(data, bd->Block);
  if (!Svc.zpxSystemInEditMode()) {
    data.Transfer.UpdateConnections(bd->Block);
    data.Transfer.BuildReceiverList(bd->Block, kIndexerOutputVar);
  }
  SendFunctionText(bd->Block, kIndexerOutputVar, data.Receiver.SendKind,
                   data.OutputFunction.c_str(), data.Receiver.Context);
  return 0;
}

int32_t AnswerCall(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data, ZPX_FUNCTIONCALLDATA* call) {
  if (!call || call->Function == 0) return 0;
  if (call->Function == TransferFunctions.IsFuncSource) return 1;
  if (call->Function == TransferFunctions.AcceptFunction)
    return AcceptOffer(bd, data, static_cast<Wv3_AcceptFunctionData*>(call->Data));
  AnswerParameterCall(data.Transfer, data.ParamBusy, bd->Block, *call,
                      {kIndexerOutputVar, kIndexerInputVar});
  return 0;
}

}  // namespace

int32_t FuncVarIndexerModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  if (mode == ZPX_BFM_INIT) {
    RegisterTransferFunctions();
    bd->BlockData = new TFuncVarIndexerData();
    bd->Flags |= kInitialCalcFlag;
    return 0;
  }
  auto* data = static_cast<TFuncVarIndexerData*>(bd->BlockData);
  if (!data) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL:
      ModelStep(bd, *data, modeData != nullptr);
      return 0;
    case ZPX_BFM_VARCHECK:
      data->Structure = Utf8OrEmpty(static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_SETUP:
      return FuncVarIndexerWindowHook && FuncVarIndexerWindowHook(bd, *data) == 1 ? 1 : 0;
    case ZPX_BFM_RESETCALC:
      data->Transfer.ResetLastValues();
      data->IndexChanging = data->BadIndex = false;
      Svc.zpxForceBlockRedraw(nullptr);
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerCall(bd, *data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData));
    case ZPX_BFM_CALCMODE:
      PrepareTransfersForCalculation(*data, bd->Block, kIndexerOutputVar,
                                     Wv3_FunctionReceiver::TLoopReport::BlockFixed);
      return 0;
    case ZPX_BFM_POPUPHINT:
      ShowLongBlockHint(FuncVarIndexerHintText(*data), modeData);
      return 0;
    case ZPX_BFM_LEAVINGEDITMODE:
      if (!IsFedByFunctionSource(bd->Block, kIndexerInputVar))
        SendFunctionText(bd->Block, kIndexerOutputVar, 0, kZeroFunctionText, nullptr);
      return 0;
    case ZPX_BFM_SAVETXT:
      SaveFuncVarIndexerState(*data, Svc.zpxGetSystemInt(2));
      return 0;
    case ZPX_BFM_LOADTXT:
      if (LoadFuncVarIndexerState(*data, static_cast<const char*>(modeData), Svc.zpxGetSystemInt(2)))
        IndexFunctionVars(*data, bd->Block);
      return 0;
    case ZPX_BFM_DRAWADDITIONAL:
      if (data->LoopMark || data->BadIndex || data->IndexChanging)
        DrawStdIconCentered(static_cast<const ZPX_DRAWDATA*>(modeData), 27);
      return 0;
    default:
      return 0;
  }
}

}  // namespace wv3

WV3_EXPORT int32_t FuncVarIndexer(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::FuncVarIndexerModel(mode, data, modeData);
}
