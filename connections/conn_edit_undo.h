#pragma once
// The editor's undo history as a connection's own edits (a model's setup of
// the connection) need it. The editor installs it; with none installed, or
// while the history does not record edits, nothing is recorded.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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
  // Adds finished operations undone and redone as one step (an edit of
  // several linked buses); without its own set, the history takes them one
  // by one.
  virtual void AddSet(std::vector<std::unique_ptr<TConnEditUndo>> operations) {
    for (auto& operation : operations) Add(std::move(operation));
  }
};

// Operations that are undone as one step, in the order they were begun.
using TConnEditUndoSet = std::vector<std::unique_ptr<TConnEditUndo>>;

// Installs `history` (not owned); null: none.
TConnEditUndoHistory* InstallConnEditUndoHistory(TConnEditUndoHistory* history);
TConnEditUndoHistory* ConnEditUndoHistory();
