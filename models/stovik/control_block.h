#pragma once
// The control block of a state-graph subsystem: it provides the function
// "QEL.Vekta.Stovik.IsControlBlock" to the blocks of its subsystem (the
// marker blocks subscribe to it), follows the subsystem's "DynTime" and
// keeps a set of integration settings with its saved text.

#include <cstdint>

#include "num_int_state.h"
#include "service_api/zpx_model_api.h"

namespace stovik {

// Id of "QEL.Vekta.Stovik.IsControlBlock"; 0 until registered.
extern int32_t IsControlBlockFunctionId;
int32_t RegisterIsControlBlock();

// Transfer operations (zpxGetSystemInt(2)) that bring blocks in by pasting,
// inserting from a file or duplicating.
bool IsBlockArrivalOperation(int32_t operation);

class TControlBlockData {
 public:
  explicit TControlBlockData(ZPX_BLOCKDATA* block);
  ~TControlBlockData();
  TControlBlockData(const TControlBlockData&) = delete;
  TControlBlockData& operator=(const TControlBlockData&) = delete;

  bool TimeReachable() const { return TimeLink && TimeLink->Data; }
  void LoadText(const char* text);
  void SaveText();
  void DelayedCheck(const ZPX_BLOCKDELAYEDCALLDATA* data);

  ZPX_BLOCKDATA* BlockRecord;
  ZPX_DYNVARLINK* TimeLink = nullptr;
  TNumIntState Settings;
};

}  // namespace stovik

extern "C" __attribute__((visibility("default"))) int32_t StovikControlBlock(int32_t mode,
                                                                             ZPX_BLOCKDATA* data,
                                                                             void* extra);
