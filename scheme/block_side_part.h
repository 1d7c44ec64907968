#pragma once
// TBlockSidePart: the fields of a block that no calculation step reads and
// that most blocks leave at their defaults (the name label a drawing model
// placed, refresh timers, placeholder dynamic variables, the name's size
// once an editor asked for its rectangle). A block makes it on the first
// write that needs it, so that a scheme of thousands of plain model blocks
// keeps one pointer per block for them.

#include <cstdint>
#include <memory>
#include <vector>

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
  // The plain name's last measured size, made when the name is first
  // measured (by the editor's windows, never by a run).
  std::unique_ptr<TBlockNameMeasure> NameMeasure;
};
