#pragma once
// The model clock: a block that keeps its subsystem's model time, the
// double dynamic variable "DynTime" that the chain blocks follow. Every
// model call moves the time on by the step of its input and tells the
// variable's subscribers; a reset of the calculation brings it back to 0.
// Variables: "{SSDD" — Start, Ready, the step (input), the time (output).

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

extern const char* const kClockSignature;

class TModelTimeClock {
 public:
  explicit TModelTimeClock(ZPX_BLOCKDATA* block);
  ~TModelTimeClock();
  TModelTimeClock(const TModelTimeClock&) = delete;
  TModelTimeClock& operator=(const TModelTimeClock&) = delete;

  void Tick();
  void Reset();

  ZPX_BLOCKDATA* Block;
  ZPX_DYNVARLINK* TimeLink = nullptr;
  double Time = 0;

 private:
  void Publish();
};

}  // namespace stovik

extern "C" __attribute__((visibility("default"))) int32_t ModelTimeClock(int32_t mode,
                                                                         ZPX_BLOCKDATA* data,
                                                                         void* extra);
