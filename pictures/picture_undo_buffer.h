#pragma once
// TUndoBuffer: the picture editor's own bounded history of whole-picture
// snapshots (see scheme_files/picture_snapshot.h). With capacity c it keeps at most
// c + 1 snapshots, so at most c undo steps are possible. Places 0 … Top − 1
// hold the history up to the current state (the oldest first); places
// Top … Count − 1 hold what redo can reach, or are empty.

#include <cstdint>
#include <memory>
#include <vector>

using TPictureSnapshot = std::vector<char>;

class TUndoBuffer {
 public:
  TUndoBuffer() = default;
  ~TUndoBuffer() { Discard(); }
  TUndoBuffer(const TUndoBuffer&) = delete;
  TUndoBuffer& operator=(const TUndoBuffer&) = delete;

  // Empties the history; c ≤ 0 leaves the buffer without storage (every
  // push is then dropped and neither undo nor redo is possible).
  void SetCapacity(int32_t capacity);
  int32_t GetCapacity() const { return Count > 1 ? Count - 1 : 0; }
  // Frees the snapshot in place i, if any.
  void FreeAt(int32_t index);
  // Takes the snapshot as the new current state; the redo part goes, and a
  // full buffer loses its oldest state.
  void Push(std::unique_ptr<TPictureSnapshot> snapshot);
  // Frees every snapshot and the storage itself.
  void Discard();
  bool CanUndo() const;
  bool CanRedo() const;
  // The new current snapshot (still owned here), or null.
  const TPictureSnapshot* Undo();
  const TPictureSnapshot* Redo();

  int32_t Top = 0;
  int32_t Count = 0;

 private:
  std::vector<std::unique_ptr<TPictureSnapshot>> items_;
};
