#pragma once
// What the undo record objects of models need of the editor's undo
// history. The editor installs an implementation; with none installed (or
// while the history records nothing) the objects exist, answer their
// commands and record nothing.

#include <cstdint>
#include <memory>
#include <vector>

class TBlock;
class TConnection;
class TMacroBlock;

// One record of the history as a model's objects build it.
class TModelUndoRecord {
 public:
  virtual ~TModelUndoRecord();
  // An edit record takes the state after the edit (the state before was
  // taken when it was made).
  virtual void SaveAfter() {}
  virtual void SetJoinsNext(bool on) {}
  virtual void SetJoinsPrevious(bool on) {}
  // A subsystem content record: the object's current state into the first
  // or the second image of its item.
  virtual void SaveBlock(TBlock* block, bool bodyOnly, bool firstImage) {}
  virtual void SaveConnection(TConnection* connection, bool firstImage) {}
};

// The flags a set of records carries into the history.
struct TModelUndoSetFlags {
  bool JoinsNext = false;
  bool JoinsPrevious = false;
  bool RefreshAll = false;
};

class TModelUndoHistory {
 public:
  virtual ~TModelUndoHistory();
  virtual bool Enabled() = 0;
  // Records that took the state before (edits of a block, of a connection
  // or bus, of a subsystem's content); null when none can be made.
  virtual std::unique_ptr<TModelUndoRecord> BeginBlockEdit(TBlock* block) = 0;
  virtual std::unique_ptr<TModelUndoRecord> BeginConnEdit(TConnection* connection) = 0;
  virtual std::unique_ptr<TModelUndoRecord> BeginContentEdit(TMacroBlock* subsystem) = 0;
  // Records of a block or connection just added or about to be deleted.
  virtual std::unique_ptr<TModelUndoRecord> BlockAdded(TBlock* block) = 0;
  virtual std::unique_ptr<TModelUndoRecord> BlockDeleting(TBlock* block) = 0;
  virtual std::unique_ptr<TModelUndoRecord> ConnAdded(TConnection* connection) = 0;
  virtual std::unique_ptr<TModelUndoRecord> ConnDeleting(TConnection* connection) = 0;
  // A finished record into the history; `pending`: into the list the
  // history merges into the next operation it records.
  virtual void Add(std::unique_ptr<TModelUndoRecord> record, bool pending) = 0;
  // Records undone and redone as one step.
  virtual void AddSet(std::vector<std::unique_ptr<TModelUndoRecord>> records,
                      const TModelUndoSetFlags& flags) = 0;
  // The subsystem changed (change code as the main window counts them).
  virtual void SetModified(TMacroBlock* subsystem, int32_t changeCode) {}
  virtual void UpdateControls() {}
};

// Installs `history` (not owned); null: none.
TModelUndoHistory* InstallModelUndoHistory(TModelUndoHistory* history);
// The installed history, recording or not; null: none.
TModelUndoHistory* ModelUndoHistory();
// The installed history when it records now, else null.
TModelUndoHistory* RecordingModelUndoHistory();
