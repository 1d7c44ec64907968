/*
 * Routes a call by its function id to the block's Wv3_FuncTransfer and tells the caller whether
 * the id was one it answers. Two of the three branches run under the block's `busy` flag; the
 * source check does not.
 */
#include "function_blocks/parameter_calls.h"

#include "service_table.h"
#include "userfuncs/transfer_functions.h"

namespace wv3 {

namespace {

// Runs `step` unless the block is busy; the block is busy meanwhile.
template <class TStep>
void RunUnlessBusy(bool& busy, TStep step) {
  // A call that comes back while the step runs does nothing, yet AnswerParameterCall still returns
  // true for it. Exceptions are swallowed so that `busy` is cleared on that path too.
  if (busy) return;
  busy = true;
  try {
    step();
  } catch (...) {
  }
  busy = false;
}

}  // namespace

bool AnswerParameterCall(Wv3_FuncTransfer& transfer, bool& busy, void* block,
                         const ZPX_FUNCTIONCALLDATA& call, const TParameterCallPlace& place) {
  const TTransferFunctionIds& ids = TransferFunctions;
  const int32_t f = call.Function;
  if (f == 0) return false;
  if (f == ids.AcceptParameter) {
    RunUnlessBusy(busy, [&] {
      transfer.AcceptParameter(static_cast<Wv3_AcceptParameterData*>(call.Data), block,
                               place.Apply, place.ApplyContext);
    });
    return true;
  }
  if (f == ids.CheckParamTransfer) {
    transfer.CheckParamTransfer(block, place.OutputVar,
                                static_cast<Wv3_CheckParamTransferData*>(call.Data));
    return true;
  }
  if (f == ids.IsParameterTransferred) {
    RunUnlessBusy(busy, [&] {
      transfer.UpdateConnections(block);
      transfer.AnswerParameterQuery(block, static_cast<Wv3_ParamQueryData*>(call.Data),
                                    place.InputVar);
    });
    return true;
  }
  return false;
}

}  // namespace wv3
