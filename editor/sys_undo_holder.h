#pragma once
// The program's undo history: one store serving every scheme window and
// every editor. A bounded stack with a cursor: records below `Top` can be
// undone, those from `Top` on redone. Adding discards the redo part; a full
// stack drops its oldest record; a new record may be merged into the one on
// top (forming a set undone as one step).

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/undo_operation.h"

class TSysUndoHolder {
 public:
  // A set merged by kind takes at most this many records.
  static constexpr int32_t kMaxKindMergedRecords = 500;

  TSysUndoHolder() = default;
  ~TSysUndoHolder();
  TSysUndoHolder(const TSysUndoHolder&) = delete;
  TSysUndoHolder& operator=(const TSysUndoHolder&) = delete;

  // Destroys every record; n > 0 gives n empty places, 0 switches undo off.
  // The pending records stay.
  void SetSize(int32_t n);
  // Destroys every record; the capacity stays.
  void Clear();
  bool Enabled() const { return Capacity > 0; }
  bool CanUndo() const { return Capacity > 0 && Top > 0; }
  bool CanRedo() const;
  void Undo();
  void Redo();
  // Takes the record (may be null), then stores the pending records.
  void Add(std::unique_ptr<TUndoOperation> record);
  // Kept until the next Add stores it after that Add's record.
  void AddPending(std::unique_ptr<TUndoOperation> record);
  // Merges the record into the one on top, or pushes it.
  void Store(std::unique_ptr<TUndoOperation> record);
  // False when either is 0; true when equal or when either is -1.
  static bool UndoKindsMatch(int32_t a, int32_t b);

  int32_t Top = 0;
  int32_t Capacity = 0;
  bool MergeEnabled = true;
  bool DiscardNext = false;
  bool SuspendAll = false;
  std::vector<std::unique_ptr<TUndoOperation>> Items;  // Capacity places, oldest first
  std::vector<std::unique_ptr<TUndoOperation>> Pending;

 private:
  bool TryMerge(std::unique_ptr<TUndoOperation>& record);
  void DropRedoPart();
  // True while a record is being undone or redone.
  bool applying_ = false;
};

// The program-wide store.
TSysUndoHolder& SysUndoHolder();

// The undo edit code models read (zpxGetSystemInt kind 14) while a record
// saves or restores block states: 1 added or pasted, 2 deleted, 3 properties
// edited, 4 model setup, 5 a model's block edit, 6 texts translated; 0 else.
int32_t UndoEditCode();

// Sets the edit code for its lifetime and restores the previous one, also
// when the work in between leaves early.
class TUndoEditCodeScope {
 public:
  explicit TUndoEditCodeScope(int32_t code);
  ~TUndoEditCodeScope();
  TUndoEditCodeScope(const TUndoEditCodeScope&) = delete;
  TUndoEditCodeScope& operator=(const TUndoEditCodeScope&) = delete;

 private:
  int32_t saved_;
};
