// The models of the function operation blocks FuncOpArgMax,
// FuncOpDerivative and FuncOpIntegral: one handler for the three kinds.

#include <cstring>
#include <memory>

#include "block_help.h"
#include "library_exports.h"
#include "block_helpers.h"
#include "function_blocks/block_var_access.h"
#include "function_blocks/parameter_calls.h"
#include "function_blocks/function_op_builder.h"
#include "function_blocks/function_op_windows.h"
#include "function_blocks/transfer_mode_steps.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_functions.h"

namespace wv3 {

namespace {

constexpr uint32_t kInitialCalcFlag = 0x1000;
constexpr uint32_t kModelTextFlag = 0x4000;

// A null result covers both a null block and a block whose record the cleanup mode has deleted;
// FuncOpModel leaves early on it.
TFuncOpArgMaxData* Record(ZPX_BLOCKDATA* bd) {
  return bd ? static_cast<TFuncOpArgMaxData*>(bd->BlockData) : nullptr;
}

// The bit depends on the library-wide switch and on the block's own mode together, so it has to be
// refreshed after anything that can change TextRectMode: a rebuild, the settings window and
// loading.
void UpdateTextFlag(ZPX_BLOCKDATA* bd, const TFuncOpArgMaxData& data) {
  SetOrClearBits(&bd->Flags, kModelTextFlag, Library.TextRectEnabled && data.TextRectMode > 0);
}

// The flag is set whether or not the rebuild got through, since it depends on the settings and not
// on the received function.
void RebuildAndFlag(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data) {
  RebuildFuncOpOutput(data, bd->Block);
  UpdateTextFlag(bd, data);
}

// The index from Index_in: only the value of the initial calculation
// counts; a change later is marked, never taken.
void HandleIndex(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data, bool initial) {
  char* start = BlockVarBytes(bd->Block, kFuncOpStartVar, 1);
  int32_t* indexIn = reinterpret_cast<int32_t*>(BlockVarBytes(bd->Block, kFuncOpIndexInVar, 4));
  char* changed = BlockVarBytes(bd->Block, kFuncOpIndexChangedVar, 1);
  // Raised before the null check below, so the start signal goes out even when the bytes of
  // Index_in can't be reached.
  if (initial && start) *start = 1;
  if (!indexIn) return;
  // Without AddIndex the index is no part of the operation variable's name, so a changing value
  // does no harm: it is followed on each call and the change mark is dropped.
  if (!data.AddIndex) {
    data.Index = *indexIn;
    data.IndexChanging = false;
    return;
  }
  if (initial) {
    if (changed) *changed = 0;
    // With AddIndex on, an initial -1 (the declared default of Index_in) sets the bad mark and
    // leaves Index at its earlier value; an initial 3 becomes Index and clears the mark.
    if (*indexIn < 0) {
      data.BadIndex = true;
    } else {
      data.Index = *indexIn;
      data.BadIndex = false;
    }
    return;
  }
  // The change signal is put back to 0 so that one change is handled once. The value is compared
  // as well: with Index 2, a signal that brings 2 again marks nothing, while 3 sets IndexChanging.
  // A later return to 2 does not clear the mark; with AddIndex on, that is left to
  // ZPX_BFM_RESETCALC.
  if (changed && *changed) {
    *changed = 0;
    if (*indexIn != data.Index) {
      data.IndexChanging = true;
      Svc.zpxForceBlockRedraw(nullptr);
    }
  }
}

// Takes an offered function, rebuilds the output from it and passes the result on. Each path
// returns 0; success or failure shows in the marks of the record, which AnswerCall compares before
// and after.
int32_t AcceptOffer(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data, Wv3_AcceptFunctionData* offer) {
  if (!data.Receiver.Begin(offer)) return 0;
  // The destructor pairs Finish with the successful Begin on every way out. On the full path it
  // runs after SendFunctionText, so the receiver stays in its begun state while the function
  // travels on to other blocks.
  struct TFinish {
    Wv3_FunctionReceiver& Receiver;
    ~TFinish() { Receiver.Finish(); }
  } finish{data.Receiver};
  if (!AcceptTransferredText(bd->Block, offer, data.InputFunction, nullptr)) return 0;
  RebuildAndFlag(bd, data);
  // Connections and the receiver list are refreshed outside edit mode, and before the send,
  // because the rebuild may have re-declared the block's variables.
  if (!Svc.zpxSystemInEditMode()) {
    data.Transfer.UpdateConnections(bd->Block);
    data.Transfer.BuildReceiverList(bd->Block, kFuncOpOutputVar);
  }
  // Sent even when the rebuild marked an error: OutputFunction then holds the zero function, so
  // the text of the earlier function is not passed on again.
  SendFunctionText(bd->Block, kFuncOpOutputVar, data.Receiver.SendKind,
                   data.OutputFunction.c_str(), data.Receiver.Context);
  return 0;
}

// The block draws the error picture while this holds.
bool ShowsErrorMark(const TFuncOpArgMaxData& data) {
  return data.Receiver.LoopFlag || data.LoopMark || data.IndexChanging || data.BadIndex ||
         data.NoVariableInFunction || data.ProcessingError;
}

int32_t AnswerCall(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data, ZPX_FUNCTIONCALLDATA* call) {
  if (!call) return 0;
  const TTransferFunctionIds& ids = TransferFunctions;
  const int32_t f = call->Function;
  // Zero is turned away before the comparisons, as it would match any id that is itself zero.
  if (f == 0) return 0;
  if (f == ids.IsFuncSource) return 1;
  if (f == ids.AcceptFunction) {
    // A ring or a function without the variable marks the block, a good
    // function clears the mark: a picture drawn before shows it no more.
    const bool marked = ShowsErrorMark(data);
    AcceptOffer(bd, data, static_cast<Wv3_AcceptFunctionData*>(call->Data));
    if (ShowsErrorMark(data) != marked) Svc.zpxForceBlockRedraw(bd->Block);
    return 0;
  }
  // Whatever is neither a source query nor an offer is handled as a parameter call against the
  // transfer list that the last rebuild filled.
  AnswerParameterCall(data.Transfer, data.ParamBusy, bd->Block, *call,
                      {kFuncOpOutputVar, kFuncOpInputVar});
  return 0;
}

void Translate(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data) {
  bool changed = false;
  // Compares before storing, so `changed` stays false when the service returns null or the same
  // text, and the rectangle is then not redrawn.
  auto translate = [&](std::string& text, int32_t type, int32_t variant, const char* extra) {
    const char* result = Svc.zpxTranslateParameterA(text.c_str(), type, variant, extra, nullptr);
    if (result && text != result) {
      text = result;
      changed = true;
    }
  };
  if (data.TextRectMode > 0) translate(data.TextRectText, 1, 10000, nullptr);
  translate(data.Title, 0, 10001, "0");
  // Done once after both translations, because the rectangle is given the text and the title
  // together.
  if (changed && Library.TextRectEnabled && data.TextRectMode > 0)
    SetBlockTextRectText(bd->Block, data.TextRectMode, data.TextRectText.c_str(),
                         data.Title.c_str(), true, nullptr);
}

// Any kind other than derivative and integral gets the topic of the maximum block.
const char* TopicOf(int32_t kind) {
  return kind == FuncOpKindDerivative ? "FuncOpDerivative"
         : kind == FuncOpKindIntegral ? "FuncOpIntegral"
                                      : "FuncOpArgMax";
}

}  // namespace

// Dispatches one call of the host for any of the three kinds. ZPX_BFM_INIT creates the record the
// other modes work on, and ZPX_BFM_CLEANUP deletes it. Unknown modes return 0, as does a call for
// a block without a record.
int32_t FuncOpModel(int32_t kind, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  // Handled before the record is looked up, since there is none yet to find.
  if (mode == ZPX_BFM_INIT) {
    RegisterTransferFunctions();
    bd->BlockData = new TFuncOpArgMaxData(kind);
    bd->Flags |= kInitialCalcFlag;
    return 0;
  }
  TFuncOpArgMaxData* data = Record(bd);
  if (!data) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      // With the pointer cleared, a later call ends at the null check above instead of using the
      // deleted record.
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL:
      // A non-null modeData stands for the initial calculation and lets HandleIndex take the
      // index. On the other calls changed parameters are sent on instead.
      HandleIndex(bd, *data, modeData != nullptr);
      if (!modeData) data->Transfer.SendChangedParameters(bd->VarTreeData, nullptr, nullptr);
      return 0;
    case ZPX_BFM_SETUP: {
      const int32_t result = ShowFuncOpWindow(bd, *data);
      if (result == 1) UpdateTextFlag(bd, *data);
      return result == 1 ? 1 : 0;
    }
    case ZPX_BFM_RESETCALC:
      // Forgetting the last values and the marks that a run can set gives the next run a fresh
      // start. ProcessingError and the loop marks stay, because they come from the received
      // function and the connections.
      data->Transfer.ResetLastValues();
      data->NoVariableInFunction = data->IndexChanging = data->BadIndex = false;
      Svc.zpxForceBlockRedraw(nullptr);
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerCall(bd, *data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData));
    case ZPX_BFM_CALCMODE:
      PrepareTransfersForCalculation(*data, bd->Block, kFuncOpOutputVar);
      return 0;
    case ZPX_BFM_POPUPHINT:
      ShowLongBlockHint(FuncOpHintText(*data), modeData);
      return 0;
    case ZPX_BFM_LEAVINGEDITMODE:
      // A block without a function source on its input gets no offer that would make it send
      // anything, so it hands the zero function to its receivers here.
      if (!IsFedByFunctionSource(bd->Block, kFuncOpInputVar))
        SendFunctionText(bd->Block, kFuncOpOutputVar, 0, kZeroFunctionText, nullptr);
      return 0;
    case ZPX_BFM_CONTEXTPOPUP:
    case ZPX_BFM_HELP:
    case ZPX_BFM_SHOWEXAMPLE: {
      int32_t result = 0;
      HandleHelpAndExampleMode(mode, bd, TopicOf(kind), &result, kind == FuncOpKindMax);
      return result;
    }
    case ZPX_BFM_TRANSLATE:
      Translate(bd, *data);
      return 0;
    case ZPX_BFM_SAVETXT:
      SaveFuncOpState(*data, Svc.zpxGetSystemInt(2));
      return 0;
    case ZPX_BFM_LOADTXT:
      // Loading returns false for a null or empty text. The settings are back at their defaults
      // then, so there is nothing to rebuild, but the text flag must still follow the reset
      // TextRectMode.
      if (LoadFuncOpState(*data, static_cast<const char*>(modeData), Svc.zpxGetSystemInt(2)))
        RebuildAndFlag(bd, *data);
      else
        UpdateTextFlag(bd, *data);
      return 0;
    case ZPX_BFM_DRAWADDITIONAL:
      if (ShowsErrorMark(*data))
        DrawStdIconCentered(static_cast<const ZPX_DRAWDATA*>(modeData), 27);
      return 0;
    default:
      return 0;
  }
}

}  // namespace wv3

// The exports differ just in the kind they pass. It is stored in the record at ZPX_BFM_INIT; later
// calls use the argument for the help modes alone.
WV3_EXPORT int32_t FuncOpArgMax(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::FuncOpModel(wv3::FuncOpKindMax, mode, data, modeData);
}

WV3_EXPORT int32_t FuncOpDerivative(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::FuncOpModel(wv3::FuncOpKindDerivative, mode, data, modeData);
}

WV3_EXPORT int32_t FuncOpIntegral(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::FuncOpModel(wv3::FuncOpKindIntegral, mode, data, modeData);
}
