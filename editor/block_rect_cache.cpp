/*
 * Keeps a bounded list of what one drawing pass drew and finds the block under a point in it. Room
 * has to be allocated first: Fill and Assign replace the entries and cut them to the capacity, so
 * without room nothing is kept.
 */
#include "editor/block_rect_cache.h"

#include <algorithm>
#include <cstddef>

bool BlockRectItemHitTest(const TBlockRectItem& item, int32_t x, int32_t y, bool& inRect,
                          bool& inName) {
  inRect = item.Rect.ContainsXY(x, y);
  inName = !inRect && item.NameRectValid && item.NameRect.ContainsXY(x, y);
  return inRect || inName;
}

void TBlockRectCache::Clear() {
  items_.clear();
  items_.shrink_to_fit();
  capacity_ = 0;
  allocated_ = false;
}

// A negative count is taken as 0. Even then `allocated_` becomes true, which tells a cache
// allocated for nothing from a cleared one.
void TBlockRectCache::Allocate(int32_t n) {
  Clear();
  capacity_ = n > 0 ? n : 0;
  // Drawing then records without growing the array.
  items_.reserve(static_cast<size_t>(capacity_));
  allocated_ = true;
}

void TBlockRectCache::AllocateFor(const TMacroBlock* subsystem) {
  Allocate(subsystem ? subsystem->BlockCount() + subsystem->ConnectionCount() : 0);
}

int32_t TBlockRectCache::Fill(TMacroBlock* subsystem, QPainter* canvas, int32_t originX,
                              int32_t originY, double zoom, bool calcMode) {
  items_.clear();
  if (!subsystem) return 0;
  // With no room a null list is passed: the objects are still drawn, and the returned count can
  // exceed Count().
  const int32_t drawn = subsystem->DrawObjects(canvas, originX, originY, zoom, calcMode,
                                               capacity_ > 0 ? &items_ : nullptr);
  // Objects beyond the room were drawn but are not recorded.
  if (Count() > capacity_) items_.resize(static_cast<size_t>(capacity_));
  return drawn;
}

void TBlockRectCache::Assign(const std::vector<TBlockRectItem>& drawn) {
  const size_t kept = std::min(drawn.size(), static_cast<size_t>(capacity_));
  items_.assign(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(kept));
}

void TBlockRectCache::Offset(int32_t dx, int32_t dy) {
  for (TBlockRectItem& item : items_) {
    item.Rect.Left += dx;
    item.Rect.Top += dy;
    item.PosX += dx;
    item.PosY += dy;
    if (item.NameRectValid) {
      item.NameRect.Left += dx;
      item.NameRect.Top += dy;
    }
  }
}

// Searches backwards so that the object drawn last wins. Each entry is tested by rectangle and
// name before the next one, so the name label of an upper block beats the rectangle of a block
// beneath it. Entries without a block, such as connections, are passed over.
int32_t TBlockRectCache::BlockAt(int32_t x, int32_t y, bool editableOnly, bool* inName) const {
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TBlockRectItem& item = items_[static_cast<size_t>(i)];
    if (!item.Block || (editableOnly && !item.Editable)) continue;
    bool rect = false;
    bool name = false;
    if (BlockRectItemHitTest(item, x, y, rect, name)) {
      if (inName) *inName = name;
      return i;
    }
  }
  if (inName) *inName = false;
  return -1;
}
