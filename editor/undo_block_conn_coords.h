#pragma once
// One undo step of moving the selected blocks and connections of a
// subsystem (with the mouse, the arrow keys, alignment, or unlocking fixed
// objects). The images hold the selected objects only, so a step costs
// bytes in proportion to what it moved, not to the subsystem's size:
//   int32 block count, their names; int32 connection count, their runtime
//   ids (together: which objects were selected);
//   per block: int32 x, int32 y, byte 1 when moving it is forbidden;
//   per connection: byte 1 when moving it is forbidden, int32 size and the
//   connection's binary form;
//   byte 100.
// Moves made with the arrow keys are mergeable: further moves of the same
// selection join the step.

#include <cstdint>
#include <string>

#include "editor/undo_operation.h"

class TMacroBlock;

class TUndoChangeBlockConnCoords : public TUndoOperation {
 public:
  TUndoChangeBlockConnCoords(TMacroBlock* subsystem, bool mergeable);

  // 1 when mergeable, else 0.
  int32_t Kind() const override { return Mergeable ? 1 : 0; }
  // The same selection of the same subsystem, both mergeable or both not.
  bool CanMergeWith(const TUndoOperation& newer) const override;
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  void SaveBefore(TMacroBlock* subsystem);
  void SaveAfter(TMacroBlock* subsystem);
  // Bytes both images take.
  int64_t ImageBytes() const { return int64_t(ImageBefore.size()) + int64_t(ImageAfter.size()); }

  bool Mergeable;
  std::string Path;  // full name of the subsystem
  // Absent when its writer failed; then that direction does nothing.
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;
  // Length of the leading part of an image that names the selection.
  int32_t SelectionBytes = 0;

 private:
  void Apply(const std::string& image, bool present, bool redraw);
};
