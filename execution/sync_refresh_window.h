#pragma once
// The queued window refresh: a refresh that a calculation thread (or a
// model off the main thread) asks for runs later on the main thread.

#include <cstdint>

#include "execution/sync_action_kinds.h"

class TCalcTimer;

class TSyncRefreshWindow : public TSyncBlockAction {
 public:
  TSyncRefreshWindow(TBlock* owner, TCalcTimer* timer, uint8_t mode, uint8_t recursive,
                     uint8_t repaintOnly)
      : TSyncBlockAction(owner),
        Timer(timer),
        Mode(mode),
        Recursive(recursive),
        RepaintOnly(repaintOnly) {}
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skRefreshWindow; }
  bool RefersToTimer(const TCalcTimer* timer) const override { return timer == Timer; }

  TCalcTimer* Timer;
  uint8_t Mode;
  uint8_t Recursive;
  uint8_t RepaintOnly;
};
