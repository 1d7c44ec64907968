#pragma once
// Records undone and redone as one step: edits an editor groups, and the
// records the undo store merges (those answer their kind and merge test as
// their first member does).

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/undo_operation.h"

class TUndoOperationSet : public TUndoOperation {
 public:
  // Reserves `capacity` places when positive.
  TUndoOperationSet(int32_t capacity, bool mergeAsFirst);

  int32_t Kind() const override;
  TUndoOperationSet* AsSet() override { return this; }
  bool CanMergeWith(const TUndoOperation& newer) const override;
  bool KeepOpen() const override { return KeepOpenFlag; }
  bool JoinPrevious() const override { return JoinPreviousFlag; }
  // Members from the last to the first (undo) or first to last (redo); with
  // RefreshOnce they run without redraw and the windows are refreshed once.
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  void Add(std::unique_ptr<TUndoOperation> record);
  void AddFirst(std::unique_ptr<TUndoOperation> record);
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }

  bool MergeAsFirst = false;
  std::vector<std::unique_ptr<TUndoOperation>> Items;  // in the order of the edits
  bool KeepOpenFlag = false;
  // After undo or redo the auto-compiled models are compiled when needed.
  bool CompileModels = false;
  bool RefreshOnce = false;
  bool JoinPreviousFlag = false;

 private:
  void Finish(bool redraw);
};
