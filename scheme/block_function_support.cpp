// The one place that asks a model whether it supports a registered
// function: broadcasts, global lists, delayed calls and menu items all ask
// through it.

#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"

bool TBlock::SupportsFunction(int32_t functionId) {
  int32_t id = functionId;
  int32_t answer = 0;
  return CallModelInMode(ZPX_BFM_CHECKFUNCSUPPORT, &id, bhlOthers, nullptr, &answer) &&
         answer != 0;
}
