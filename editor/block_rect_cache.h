#pragma once
// Which object one drawing pass of a subsystem drew where: for every block
// its rectangle, the point it was drawn at and, where its model takes the
// mouse on its name, the name label's rectangle; for connections and buses
// only which they are. The calculation-mode mouse and the hints look
// objects up here instead of asking every block again. Entries lie in
// drawing order: the last one is the topmost object.

#include <cstdint>
#include <vector>

#include "scheme/macro_block.h"

class QPainter;

// An entry as the subsystem's drawing writes it: `PosX`, `PosY` are the
// point the block was drawn at, `NameRectValid` tells that `NameRect`
// holds the name label.
using TBlockRectItem = TDrawnEntry;

// inRect: `Rect` holds the point (edges included; an empty rectangle holds
// nothing); otherwise inName: the name label holds it. True for either.
bool BlockRectItemHitTest(const TBlockRectItem& item, int32_t x, int32_t y, bool& inRect,
                          bool& inName);

class TBlockRectCache {
 public:
  // No entries and no room.
  void Clear();
  // Room for `n` entries, none filled.
  void Allocate(int32_t n);
  // Room for every block, connection and bus of the subsystem.
  void AllocateFor(const TMacroBlock* subsystem);
  bool Allocated() const { return allocated_; }
  int32_t Capacity() const { return capacity_; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const TBlockRectItem& Item(int32_t index) const { return items_[static_cast<size_t>(index)]; }

  // Draws the subsystem's objects and records the first Capacity of them;
  // returns the drawing's count of blocks drawn.
  int32_t Fill(TMacroBlock* subsystem, QPainter* canvas, int32_t originX, int32_t originY,
               double zoom, bool calcMode);
  // Takes the entries a drawing pass recorded elsewhere (the first
  // Capacity of them).
  void Assign(const std::vector<TBlockRectItem>& drawn);
  // Moves every rectangle and origin; sizes stay.
  void Offset(int32_t dx, int32_t dy);

  // The topmost block entry hit at the point (index, or -1); with
  // `editableOnly` entries of locked layers are passed over. `inName` tells
  // that only the name label was hit.
  int32_t BlockAt(int32_t x, int32_t y, bool editableOnly, bool* inName = nullptr) const;

 private:
  std::vector<TBlockRectItem> items_;
  int32_t capacity_ = 0;
  bool allocated_ = false;
};
