#pragma once
// Every model function this library exports runs its call through one
// guard: no exception ever leaves the library into the program, which may
// not unwind through it. An exception that leaves a model's work (memory
// running out, above all) stops a running calculation, tells the user and
// gives the call's failure answer.

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

using TModelFunction = int32_t (*)(int32_t mode, ZPX_BLOCKDATA* data, void* extra);

// The answer of a call that failed: a block whose variables could not be
// checked is refused (the user has been told), every other call answers 0.
int32_t FailedModelCallResult(int32_t mode);

// The reaction to an exception caught from a model call: the calculation
// stops and a message box says what happened (`what` null: memory ran out).
void ReportFailedModelCall(const char* what) noexcept;

int32_t GuardModelCall(TModelFunction call, int32_t mode, ZPX_BLOCKDATA* data,
                       void* extra) noexcept;

// The exported function's body: `Call` run through the guard.
template <TModelFunction Call>
int32_t GuardedModelCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) noexcept {
  return GuardModelCall(Call, mode, data, extra);
}

}  // namespace stovik
