#pragma once
// The editor's undo history as a connection's own edits (a model's setup of
// the connection) need it. The editor installs it; with none installed, or
// while the history does not record edits, nothing is recorded.

#include <cstdint>
#include <memory>

class TMacroBlock;

// One recorded edit of a connection; it took the state before when it was
// made.
class TConnEditUndo {
 public:
  virtual ~TConnEditUndo();
  // Takes the connection's state after the edit.
  virtual void StoreAfter() = 0;
};

class TConnEditUndoHistory {
 public:
  virtual ~TConnEditUndoHistory();
  // An operation for the connection (its subsystem and runtime id) that
  // stored the state before; null while edits are not recorded.
  virtual std::unique_ptr<TConnEditUndo> BeginConnectionEdit(TMacroBlock* subsystem,
                                                             int32_t runtimeId) = 0;
  // Adds a finished operation to the history.
  virtual void Add(std::unique_ptr<TConnEditUndo> operation) = 0;
};

// Installs `history` (not owned); null: none.
void InstallConnEditUndoHistory(TConnEditUndoHistory* history);
TConnEditUndoHistory* ConnEditUndoHistory();
