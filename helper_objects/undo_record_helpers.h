#pragma once
// The undo record objects of model libraries: BEU (an edit of a block),
// CEU (an edit of a connection or bus), SCEU (an edit of a subsystem's
// content) and MUO (several operations undone as one step). Each takes the
// state before when it is made or an operation begins, the state after
// when the model finishes, and hands the finished record to the editor's
// undo history (model_undo_history.h). While the history records nothing
// they exist, answer their commands and record nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "helper_objects/helper_object.h"
#include "helper_objects/model_undo_history.h"

class TMacroBlock;

class TBlockEditUndoHelper : public THelperObject {
 public:
  explicit TBlockEditUndoHelper(TBlock* block);
  int32_t TypeCode() const override { return hocBlockEditUndo; }
  // 0 finishes (1 when a record went to the history), 1 sets joins-next.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  void BlockDeleted(TBlock* block) override;

 private:
  TBlock* block_;
  std::unique_ptr<TModelUndoRecord> record_;
};

class TConnEditUndoHelper : public THelperObject {
 public:
  explicit TConnEditUndoHelper(TConnection* connection);
  int32_t TypeCode() const override { return hocConnEditUndo; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  void ConnDeleted(TConnection* connection) override;

 private:
  TConnection* connection_;
  std::unique_ptr<TModelUndoRecord> record_;
};

class TSysContentEditUndoHelper : public THelperObject {
 public:
  explicit TSysContentEditUndoHelper(TMacroBlock* subsystem);
  int32_t TypeCode() const override { return hocSysContentEditUndo; }
  // 0 discards, 1 finishes, 2 finishes into the pending list, 3 sets
  // joins-previous.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  void BlockDeleted(TBlock* block) override;
  void SaveBlock(TBlock* block, int32_t flags);
  void SaveConnection(TConnection* connection, int32_t flags);

 private:
  TMacroBlock* subsystem_;
  std::unique_ptr<TModelUndoRecord> record_;
};

// Operation codes of an MUO.
enum : int32_t {
  muoCommit = 0,
  muoDiscard = 1,
  muoBeginBlockEdit = 2,
  muoEndBlockEdit = 3,
  muoBeginConnEdit = 4,
  muoEndConnEdit = 5,
  muoBlockAdded = 6,
  muoBlockDeleting = 7,
  muoConnAdded = 8,
  muoConnDeleting = 9,
  muoDropPending = 10,
  muoJoinsNextOn = 11,
  muoJoinsNextOff = 12,
  muoRefreshAllOn = 13,
  muoRefreshAllOff = 14,
  muoJoinsPreviousOn = 15,
  muoJoinsPreviousOff = 16,
};

class TMultiUndoHelper : public THelperObject {
 public:
  // Commits what was gathered.
  ~TMultiUndoHelper() override;
  int32_t TypeCode() const override { return hocMultiUndo; }
  // The codes of the flags and of commit and discard (13 sets refresh-all
  // to whether `a` is non-zero); 1 for those, 0 for the others.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  void BlockDeleted(TBlock* block) override;
  void ConnDeleted(TConnection* connection) override;

  // The codes that apply to blocks (to connections); others do nothing.
  void BlockOp(int32_t code, TBlock* block);
  void ConnOp(int32_t code, TConnection* connection);

  void Commit();
  void Discard();
  void DropPendingEdits();
  int32_t RecordCount() const { return static_cast<int32_t>(set_.size()); }

  bool JoinsNext = false;
  bool JoinsPrevious = false;
  bool RefreshAll = false;

 private:
  // Makes the set when the history records; false when it does not.
  bool EnsureSet();
  void Append(std::unique_ptr<TModelUndoRecord> record);
  // The flag and commit codes shared by every entry point.
  bool CommonOp(int32_t code);

  bool hasSet_ = false;
  std::vector<std::unique_ptr<TModelUndoRecord>> set_;
  std::unique_ptr<TModelUndoRecord> pendingBlockEdit_;
  TBlock* pendingBlock_ = nullptr;
  std::unique_ptr<TModelUndoRecord> pendingConnEdit_;
  TConnection* pendingConn_ = nullptr;
};
