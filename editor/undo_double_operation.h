#pragma once
// Two records undone and redone as one step; only the one that runs last
// gets the caller's redraw.

#include <memory>

#include "editor/undo_operation.h"

class TUndoDoubleOperation : public TUndoOperation {
 public:
  TUndoDoubleOperation(std::unique_ptr<TUndoOperation> first,
                       std::unique_ptr<TUndoOperation> second);
  ~TUndoDoubleOperation() override;
  // Second without redraw, then First.
  void Undo(bool redraw) override;
  // First without redraw, then Second.
  void Redo(bool redraw) override;

  std::unique_ptr<TUndoOperation> First;   // may be null
  std::unique_ptr<TUndoOperation> Second;  // may be null
};
