#pragma once
// The parameter calls of the transfer functions that the function blocks
// answer alike: a parameter offered to the block, the check of where
// parameters come from, and the question whether one goes through.

#include <cstdint>

#include "userfuncs/func_transfer.h"

struct ZPX_FUNCTIONCALLDATA;

namespace wv3 {

// Where a block's parameters leave and enter, and what applies a taken
// parameter on the way (may be null).
struct TParameterCallPlace {
  int32_t OutputVar = -1;
  int32_t InputVar = -1;
  Wv3_ParameterFn Apply = nullptr;
  void* ApplyContext = nullptr;
};

// Answers `call` when it is one of those calls: true then (the block's
// answer is 0). `busy` keeps the block from taking a parameter or
// answering the question while it does so already: its own answer may
// come back to it. A failure inside stays inside the block.
bool AnswerParameterCall(Wv3_FuncTransfer& transfer, bool& busy, void* block,
                         const ZPX_FUNCTIONCALLDATA& call, const TParameterCallPlace& place);

}  // namespace wv3
