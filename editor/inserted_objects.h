#pragma once
// Objects arriving in a subsystem by insertion, paste or drag and drop,
// apart from the window: the bounds of the selection, which drags a window
// accepts and which picture a drag shows, where the next block of a file
// list goes, and the placement of the new (selected) objects inside the
// workspace with the offsets of repeated pastes.

#include <cstdint>
#include <string>

#include "foundation/e_rect.h"

class TMacroBlock;

// Where repeated pastes without a position go: each repeat of the same
// source one more grid step down and right.
struct TPasteRepeatState {
  int32_t Count = 0;
  std::string LastSource = "0";
};

class TInsertedObjects {
 public:
  // Drag sources.
  static constexpr int32_t kFromLibrary = 1;
  static constexpr int32_t kFromSchemeWindow = 2;

  // The selected blocks and connections at `zoom` (pixels, origin 0, 0);
  // empty when nothing is selected.
  static TERect SelectedBounds(TMacroBlock* system, double zoom);

  // Whether a window showing `own` (editable or not) takes a drag: library
  // entries without folders, or the selection of another subsystem.
  static bool DropAccepted(int32_t kind, bool hasFolder, const TMacroBlock* source,
                           const TMacroBlock* own, bool editable);

  // The drag picture of the selection: 2 one subsystem block, 1 one other
  // block, 3 several or none (connections do not count).
  static int32_t DragImageIndex(TMacroBlock* system);

  // The x (scheme units) of the block after one at `x` whose rectangle is
  // `width` pixels wide at `zoom`: a gap of one and a half grid steps.
  static int32_t NextInsertX(int32_t x, int32_t width, double zoom, int32_t gridX);

  // Moves the selected objects to (x, y) (scheme units; both below 0: no
  // position) or, counting repeats without a position, one more grid step
  // away for each repeat of the same source; the objects are kept inside
  // the workspace, which grows first when they do not fit (`enlarged`
  // tells, with the old size). `ownKey` is the key the subsystem's own
  // copies carry. The offset the objects moved by goes to (dx, dy).
  static void Place(TMacroBlock* system, int32_t x, int32_t y, const std::string& sourceKey,
                    const std::string& ownKey, bool countRepeats, TPasteRepeatState& repeats,
                    bool& enlarged, int32_t& oldWidth, int32_t& oldHeight, int32_t& dx,
                    int32_t& dy);
};
