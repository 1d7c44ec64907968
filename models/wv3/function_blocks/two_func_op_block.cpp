// The model of the TwoFuncOp block: it combines the functions received on
// its two inputs into one and passes the result on; all its work happens
// when a function arrives.

#include <cstring>

#include "block_helpers.h"
#include "function_blocks/two_func_op_data.h"
#include "library_exports.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/transfer_records.h"

namespace wv3 {

namespace {

// The terminator is left out of the comparison, so a text needs just to begin with these
// characters.
const char kSignature[] = "{SSCCC";

// Both switches between edit and calculation mode come here: links may have changed, so the next
// offer has to look at them again and wait for both functions anew.
void ClearReceived(TTwoFuncOpData& data) {
  data.SourcesKnown = data.F1Received = data.F2Received = data.F1Zero = data.F2Zero = false;
}

// The block draws the error picture while this holds.
bool ShowsErrorMark(const TTwoFuncOpData& data) { return data.InputError || data.CompositionError; }

// Handles a call made to the block. Offers run outside ParamBusy, having a guard of their own in
// AcceptTwoFuncOffer; the parameter calls share ParamBusy, and one that comes back while another
// is under way is answered with 0.
int32_t AnswerCall(ZPX_BLOCKDATA* bd, TTwoFuncOpData& data, ZPX_FUNCTIONCALLDATA* call) {
  if (!call || call->Function == 0) return 0;
  const TTransferFunctionIds& ids = TransferFunctions;
  if (call->Function == ids.IsFuncSource) return 1;
  if (call->Function == ids.AcceptFunction) {
    // An offer may refuse or fail: a picture drawn before shows the old
    // state no more.
    const bool marked = ShowsErrorMark(data);
    AcceptTwoFuncOffer(bd->Block, data, static_cast<const Wv3_AcceptFunctionData*>(call->Data));
    if (ShowsErrorMark(data) != marked) Svc.zpxForceBlockRedraw(bd->Block);
    return 0;
  }
  if (data.ParamBusy) return 0;
  if (call->Function == ids.AcceptParameter) {
    data.ParamBusy = true;
    try {
      // No block and no callback are passed, since the arguments are declared without block
      // variables.
      data.OutTrans.AcceptParameter(static_cast<Wv3_AcceptParameterData*>(call->Data), nullptr,
                                    nullptr, nullptr);
    } catch (...) {
    }
    data.ParamBusy = false;
  } else if (call->Function == ids.IsParameterTransferred) {
    data.ParamBusy = true;
    try {
      auto* query = static_cast<Wv3_ParamQueryData*>(call->Data);
      // Both inputs get the same query record, F1 first.
      data.F1Trans.AnswerParameterQuery(bd->Block, query, kTwoFuncF1Var);
      data.F2Trans.AnswerParameterQuery(bd->Block, query, kTwoFuncF2Var);
    } catch (...) {
    }
    data.ParamBusy = false;
  }
  return 0;
}

}  // namespace

// INIT and the text check come before the data lookup because they work without it: the first
// creates the data, the second looks at the given text alone. Each remaining mode returns 0 when
// BlockData is null. CLEANUP deletes the data and clears the pointer, so a later call finds
// nothing to use.
int32_t TwoFuncOpModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  if (mode == ZPX_BFM_INIT) {
    RegisterTransferFunctions();
    bd->BlockData = new TTwoFuncOpData();
    return 0;
  }
  if (mode == ZPX_BFM_VARCHECK) {
    const char* text = static_cast<const char*>(modeData);
    return text && std::strncmp(text, kSignature, sizeof kSignature - 1) == 0 ? 0 : 2;
  }
  auto* data = static_cast<TTwoFuncOpData*>(bd->BlockData);
  if (!data) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_SETUP:
      return TwoFuncOpWindowHook && TwoFuncOpWindowHook(*data) == 1 ? 1 : 0;
    case ZPX_BFM_RESETCALC:
      data->OutTrans.ResetLastValues();
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerCall(bd, *data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData));
    case ZPX_BFM_EDITMODE:
      ClearReceived(*data);
      return 0;
    case ZPX_BFM_CALCMODE:
      ClearReceived(*data);
      if (data->LoopFound) {
        // AcceptTwoFuncOffer sets this mark; clearing it before the message keeps one ring from
        // being reported twice.
        data->LoopFound = false;
        Svc.zpxBlockMessageBoxW(nullptr,
                                UStrChars(QStringLiteral("Ошибка приема функции по связи: блоки "
                                                         "замкнуты в кольцо")),
                                UStrChars(QStringLiteral("Функция")), 48);
      }
      data->OutTrans.BuildReceiverList(bd->Block, kTwoFuncOutputVar);
      return 0;
    case ZPX_BFM_POPUPHINT: {
      const QString text = TwoFuncOpHintText(*data);
      if (!text.isEmpty()) Svc.zpxSetHintTextW(UStrChars(text));
      return 0;
    }
    case ZPX_BFM_LEAVINGEDITMODE:
      // An offer in the meantime may have looked the links up already.
      if (!data->SourcesKnown) UpdateTwoFuncSourceLinks(bd->Block, *data);
      return 0;
    case ZPX_BFM_SAVETXT:
      SaveTwoFuncOpState(*data);
      return 0;
    case ZPX_BFM_LOADTXT:
      LoadTwoFuncOpState(*data, static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_DRAWADDITIONAL:
      // The same test decides the redraw in AnswerCall, so picture and state change together.
      if (ShowsErrorMark(*data))
        DrawStdIconCentered(static_cast<const ZPX_DRAWDATA*>(modeData), 27);
      return 0;
    default:
      return 0;
  }
}

}  // namespace wv3

WV3_EXPORT int32_t TwoFuncOp(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::TwoFuncOpModel(mode, data, modeData);
}
