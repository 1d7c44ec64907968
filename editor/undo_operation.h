#pragma once
// One undoable edit: it keeps the states before and after the edit (or
// enough to rebuild and remove what was added or deleted) and puts either
// back on request. The undo store owns every record it is handed and asks
// the record on top whether a new one should be merged into it.

#include <cstdint>

class TUndoOperationSet;

class TUndoOperation {
 public:
  virtual ~TUndoOperation();
  // Merge kind: 0 never merges by kind; -1 merges with any kind but 0.
  virtual int32_t Kind() const { return 0; }
  virtual TUndoOperationSet* AsSet() { return nullptr; }
  // Whether the newer record may be merged into this one (asked only when
  // the kinds match).
  virtual bool CanMergeWith(const TUndoOperation& newer) const { return false; }
  // The next record offered to the store joins this one, whatever its kind.
  virtual bool KeepOpen() const { return false; }
  // While on top of the store every new record is destroyed.
  virtual bool RefusesSuccessor() const { return false; }
  // This record joins the one below it, whatever its kind.
  virtual bool JoinPrevious() const { return false; }
  // `redraw` false: the window updates that depend on it are skipped; the
  // notices to models are sent either way.
  virtual void Undo(bool redraw) = 0;
  virtual void Redo(bool redraw) = 0;
};
