/*
 * Keeps Count places with Top one past the current state. Push writes at Top, while Undo and Redo
 * only move Top and lend out a pointer, which lasts until its place is freed or shifted.
 * SetCapacity must come first, since pushes are dropped while Count is 0.
 */
#include "pictures/picture_undo_buffer.h"

#include <new>

void TUndoBuffer::SetCapacity(int32_t capacity) {
  Discard();
  if (capacity <= 0) return;
  try {
    items_.resize(size_t(capacity) + 1);
  } catch (const std::bad_alloc&) {
    items_.clear();
    return;
  }
  Count = capacity + 1;
  Top = 0;
}

void TUndoBuffer::FreeAt(int32_t index) {
  if (Count == 0 || index < 0 || index >= Count) return;
  items_[size_t(index)].reset();
}

void TUndoBuffer::Push(std::unique_ptr<TPictureSnapshot> snapshot) {
  if (Count == 0) return;
  // With capacity 2, Count is 3: a fourth push moves places 1 and 2 down to 0 and 1, then fills
  // place 2.
  if (Top >= Count) {
    for (int32_t i = 0; i + 1 < Count; ++i) items_[size_t(i)] = std::move(items_[size_t(i) + 1]);
    Top = Count - 1;
    items_[size_t(Count) - 1].reset();
  }
  for (int32_t i = Top; i < Count; ++i) FreeAt(i);
  items_[size_t(Top)] = std::move(snapshot);
  ++Top;
}

void TUndoBuffer::Discard() {
  items_.clear();
  items_.shrink_to_fit();
  Count = 0;
  Top = 0;
}

bool TUndoBuffer::CanUndo() const {
  // Place Top − 1 is the current state, so undo needs one more below it: two pushes allow one
  // undo.
  return Count > 0 && Top > 1 && items_[size_t(Top) - 2] != nullptr;
}

bool TUndoBuffer::CanRedo() const {
  return Count > 0 && Top != Count && items_[size_t(Top)] != nullptr;
}

const TPictureSnapshot* TUndoBuffer::Undo() {
  if (!CanUndo()) return nullptr;
  --Top;
  return items_[size_t(Top) - 1].get();
}

const TPictureSnapshot* TUndoBuffer::Redo() {
  if (!CanRedo()) return nullptr;
  return items_[size_t(Top++)].get();
}
