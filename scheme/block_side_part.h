#pragma once
// TBlockSidePart: the fields of a block that no calculation step reads and
// that most blocks leave at their defaults (the name label a drawing model
// placed, refresh timers, placeholder dynamic variables, the name's size
// once an editor asked for its rectangle). A block makes it on the first
// write that needs it, so that a scheme of thousands of plain model blocks
// keeps one pointer per block for them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/small_object_pool.h"
#include "scheme/block_name_measure.h"

class TDVFictiveContainer;
class TWinRefreshTimer;

struct TBlockSidePart {
  // The name label's shift as the drawing model placed it (read while the
  // block's ModelLabelSet is 1) and the font scale it asked for (-1: none).
  int32_t ModelLabelX = 0;
  int32_t ModelLabelY = 0;
  double NameFontScale = -1.0;
  std::vector<TWinRefreshTimer*>* RefreshTimers = nullptr;  // owned; null when none
  TDVFictiveContainer* DynVarsFictive = nullptr;            // owned; made on first use
  // The plain name's last measured size, kept once the name is first
  // measured (by the editor's windows, never by a run).
  TBlockNameMeasure NameMeasure;

  // From the small-object pool: in a scheme window every block has one.
  static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
  static void operator delete(void* piece, std::size_t bytes) noexcept {
    GiveSmallObject(piece, bytes);
  }
};
