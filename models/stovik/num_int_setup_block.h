#pragma once
// The integration setup block: integration settings of its own, edited in
// its window and pushed as "QEL.Vekta.Stovik.ApplyNumIntSetup" to the
// blocks connected to its variable 2, and given to whoever asks with
// "QEL.Vekta.Stovik.GetNumIntSetup".

#include <cstdint>

#include "num_int_state.h"
#include "service_api/zpx_model_api.h"

namespace stovik {

// The variable through which the configured blocks are connected.
constexpr int32_t kSetupBlockLinkVar = 2;

// Answers "QEL.Vekta.Stovik.GetNumIntSetup" from `settings`: 1 for that
// function (the record filled only when it holds the full 168 bytes), 0
// for any other.
int32_t AnswerGetNumIntSetup(const TNumIntState& settings, const ZPX_FUNCTIONCALLDATA* call);
bool NumIntSetupDialog(TNumIntState& settings, const ZPX_BLOCKDATA* block);

}  // namespace stovik

extern "C" __attribute__((visibility("default"))) int32_t NumIntSetup(int32_t mode,
                                                                      ZPX_BLOCKDATA* data,
                                                                      void* extra);
