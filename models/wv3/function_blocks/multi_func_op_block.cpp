// The models of the several-function operation blocks MultiFuncOp and
// MultiFuncOpLog: one routine, the logical variant differing only in the
// return types its setup window offers.

#include <cstring>

#include "block_help.h"
#include "block_helpers.h"
#include "function_blocks/multi_func_op_data.h"
#include "library_exports.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

constexpr uint32_t kInitialCalcFlag = 0x1000;
constexpr uint32_t kModelTextFlag = 0x4000;

void UpdateTextFlag(ZPX_BLOCKDATA* bd, const TMultiFuncOpData& data) {
  SetOrClearBits(&bd->Flags, kModelTextFlag, Library.TextRectEnabled && data.TrMode > 0);
}

// Translates the rectangle's text and the title of the first user function. The function is parsed
// from Description, changed as an object and written back as text.
void Translate(ZPX_BLOCKDATA* bd, TMultiFuncOpData& data) {
  TWv3UserVarsAndFuncs object;
  const QStringList lines = TextToLines(Utf8ToUStr(data.Description));
  object.LoadFromText(&lines, false);
  bool changed = false, described = false;
  if (data.TrMode >= 1) {
    const char* text = Svc.zpxTranslateParameterA(data.TrText.c_str(), 1, 10000, nullptr, nullptr);
    // A null answer or an unchanged text leaves the old one in place, so nothing is redrawn or
    // rewritten for it.
    if (text && data.TrText != text) {
      data.TrText = text;
      changed = true;
    }
  }
  // An empty or unreadable description may hold no function, and At(0) needs at least one.
  if (object.UserFunctions.Count() > 0) {
    TWv3UserFunction* f = object.UserFunctions.At(0);
    const char* text = Svc.zpxTranslateParameterA(f->Title.c_str(), 0, 10001, "0", nullptr);
    if (text && f->Title != text) {
      f->Title = text;
      changed = described = true;
    }
  }
  // The rectangle shows what the setup window's appearance page chose: the
  // block's own text with the title or the operation text beside it.
  if (changed && Library.TextRectEnabled && data.TrMode > 0 && object.UserFunctions.Count() > 0) {
    const TWv3UserFunction* f = object.UserFunctions.At(0);
    SetBlockTextRectText(bd->Block, data.TrMode, data.TrText.c_str(), f->Title.c_str(), true,
                         f->Body.c_str());
  }
  // Description is rewritten only for a changed title. A new rectangle text alone is stored in
  // TrText and leaves the description as it was.
  if (described) {
    QStringList written;
    object.SaveFunctionToText(0, &written, false);
    data.Description = ListTextToUtf8(written);
  }
}

// Answers calls from other blocks. The source query, an offered function and the transfer check
// are answered outside the guard; the two parameter calls below run under it.
int32_t AnswerCall(ZPX_BLOCKDATA* bd, TMultiFuncOpData& data, ZPX_FUNCTIONCALLDATA* call) {
  if (!call || call->Function == 0) return 0;
  const TTransferFunctionIds& ids = TransferFunctions;
  if (call->Function == ids.IsFuncSource) return 1;
  if (call->Function == ids.AcceptFunction) {
    data.AcceptFunction(bd->Block, static_cast<const Wv3_AcceptFunctionData*>(call->Data));
    // TrMode can differ after an accepted function, so the flag is set from it again.
    UpdateTextFlag(bd, data);
    return 0;
  }
  if (call->Function == ids.CheckParamTransfer) {
    data.CheckParamTransfer(bd->Block, static_cast<Wv3_CheckParamTransferData*>(call->Data));
    return 0;
  }
  // While one parameter call is being worked on, another that comes back to this block, for
  // instance round a ring, ends here with 0 instead of recursing.
  if (data.ParamGuard) return 0;
  data.ParamGuard = true;
  try {
    if (call->Function == ids.AcceptParameter)
      data.AcceptParameter(static_cast<Wv3_AcceptParameterData*>(call->Data), bd->Block);
    else if (call->Function == ids.IsParameterTransferred)
      data.IsParameterTransferredWithFunc(bd->Block, static_cast<Wv3_ParamQueryData*>(call->Data));
  } catch (...) {
  }
  data.ParamGuard = false;
  return 0;
}

}  // namespace

// Routes the program's calls to the record, which exists from INIT to CLEANUP. The logical flag
// goes no further than the setup window, so both variants share one kind of record.
int32_t MultiFuncOpModel(bool logical, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  if (mode == ZPX_BFM_INIT) {
    RegisterTransferFunctions();
    bd->BlockData = new TMultiFuncOpData();
    bd->Flags |= kInitialCalcFlag;
    return 0;
  }
  auto* data = static_cast<TMultiFuncOpData*>(bd->BlockData);
  if (!data) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL:
      // Only whether modeData is null matters to the step; its content isn't read.
      data->ModelStep(bd, modeData != nullptr);
      return 0;
    case ZPX_BFM_VARCHECK: {
      const char* text = static_cast<const char*>(modeData);
      // The first 6 characters of the variable structure decide. A null or shorter text gives
      // false.
      data->HasIndexIn = text && std::strncmp(text, "{SSCIS", 6) == 0;
      return 0;
    }
    case ZPX_BFM_SETUP: {
      // Without an installed window the result is 0, the same as a setup that wasn't confirmed.
      const int32_t result =
          MultiFuncOpWindowHook ? MultiFuncOpWindowHook(bd, *data, logical) : 0;
      if (result == 1) UpdateTextFlag(bd, *data);
      return result == 1 ? 1 : 0;
    }
    case ZPX_BFM_RESETCALC:
      data->Transfer.ResetLastValues();
      data->IndexWarning = false;
      // IndexWarning is one of the marks the block draws, so the picture must be renewed once it
      // is cleared.
      Svc.zpxForceBlockRedraw(nullptr);
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerCall(bd, *data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData));
    case ZPX_BFM_EDITMODE:
      // The index check is forgotten only on entering edit mode; the rest of this work is shared
      // with the switch to calculation.
      data->IndexInChecked = false;
      [[fallthrough]];
    case ZPX_BFM_CALCMODE:
      // Both switches make the block forget its sources and what its inputs received, so functions
      // must arrive anew. The case for leaving edit mode searches for the sources again when they
      // are still unknown.
      data->SourcesKnown = false;
      for (auto& input : data->Inputs) input->Received = false;
      if (mode == ZPX_BFM_CALCMODE) {
        // Links may have changed during editing, so the connections and the list of receivers
        // behind the output are renewed before the calculation.
        data->Transfer.UpdateConnections(bd->Block);
        data->Transfer.BuildReceiverList(bd->Block, kMultiOutputVar);
      }
      return 0;
    case ZPX_BFM_POPUPHINT: {
      const QString text = data->HintText();
      // An empty text means there is nothing to report, and the program's hint is left alone.
      if (!text.isEmpty()) Svc.zpxSetHintTextW(UStrChars(text));
      return 0;
    }
    case ZPX_BFM_LEAVINGEDITMODE:
      // The search is skipped when the sources have been found since the last reset.
      if (!data->SourcesKnown) data->FindSources(bd->Block);
      return 0;
    case ZPX_BFM_CONTEXTPOPUP:
    case ZPX_BFM_HELP:
    case ZPX_BFM_SHOWEXAMPLE: {
      int32_t result = 0;
      HandleHelpAndExampleMode(mode, bd, "MultiFuncOp", &result, true);
      return result;
    }
    case ZPX_BFM_TRANSLATE:
      Translate(bd, *data);
      return 0;
    case ZPX_BFM_SAVETXT:
      data->SaveText(Svc.zpxGetSystemInt(2));
      return 0;
    case ZPX_BFM_LOADTXT:
      data->LoadText(bd->Block, static_cast<const char*>(modeData), Svc.zpxGetSystemInt(2));
      // The loaded state can bring another TrMode, so the flag follows it.
      UpdateTextFlag(bd, *data);
      return 0;
    case ZPX_BFM_DRAWADDITIONAL:
      // Any one of the three marks is enough for the icon.
      if (data->RecvError || data->ComposeErrors || data->IndexWarning)
        DrawStdIconCentered(static_cast<const ZPX_DRAWDATA*>(modeData), 27);
      return 0;
    default:
      return 0;
  }
}

}  // namespace wv3

WV3_EXPORT int32_t MultiFuncOp(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::MultiFuncOpModel(false, mode, data, modeData);
}

WV3_EXPORT int32_t MultiFuncOpLog(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::MultiFuncOpModel(true, mode, data, modeData);
}
