#pragma once
// A block's subscription to the content-change notices of a subsystem: an
// item of the subsystem's item list. A subscription that is being told of
// a change is busy; unsubscribing it then only marks it deleted, and the
// subsystem frees it after the notice.

#include <cstdint>

#include "scheme/block_refresh.h"

class TBlock;

class TSendContentChangeBlockItem : public TBlockItem {
 public:
  // The subscription stays when the subsystem's own model is released.
  TSendContentChangeBlockItem() { Keep = true; }
  int32_t Kind() const override { return 4; }

  uint8_t InUse = 0;
  uint8_t Busy = 0;
  uint8_t Deleted = 0;
  TBlock* Subscriber = nullptr;  // not owned
  uint8_t Deep = 0;              // kept; every subscriber hears of nested changes too
};
