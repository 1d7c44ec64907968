#pragma once
// A subsystem window operation asked for off the main thread: queued and
// carried out by the main thread. Equal when the subsystem and the
// operation are the same (the bounds are not compared: the oldest request
// wins).

#include <cstdint>

#include "execution/sync_action_kinds.h"

class TMacroBlock;

// Operations: open (bring to front), open at bounds, set bounds, close.
enum : int32_t { owkOpen = 0, owkOpenAt = 1, owkBounds = 2, owkClose = 3 };

class TSyncOpenSysWindow : public TSyncBlockAction {
 public:
  // Only opening at bounds and setting bounds read the bounds; the others
  // keep a normal 300 by 300 window at (0, 0).
  TSyncOpenSysWindow(TMacroBlock* subsystem, int32_t kind, int32_t maximized, int32_t left,
                     int32_t top, int32_t width, int32_t height);
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  // Any later operation on the subsystem's window replaces an earlier one
  // (open, close, open again leaves the window open).
  bool Replaces(const TSyncAction& other) const override;
  int32_t KindId() const override { return skOpenSysWindow; }
  int32_t Kind;
  int32_t Maximized = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 300;
  int32_t Height = 300;
};
