/*
 * Gathers undo records for the edits of model libraries and passes them to the installed history.
 * The BEU, CEU and SCEU objects hold one record, begun in the constructor and finished by
 * FinishModelUndoEdit, while an MUO collects records in a set that Commit hands over as one.
 * RecordingModelUndoHistory is asked both when a record begins and when it is handed over, so
 * nothing is handed over if the history was switched off in between. BlockDeleted and ConnDeleted
 * drop an open record whose object goes away.
 */
#include "helper_objects/undo_record_helpers.h"

#include <utility>

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

TInstalledSlot<TModelUndoHistory*> gModelUndoHistory;

// Hands a finished edit record over: the state after, the history, the
// changed subsystem, the main window's controls.
bool FinishModelUndoEdit(std::unique_ptr<TModelUndoRecord>& record, TMacroBlock* modified,
                         int32_t changeCode, bool pending) {
  TModelUndoHistory* history = RecordingModelUndoHistory();
  // Without a recording history the record stays with the caller. After a success it has been
  // moved out, so finishing a second time returns false.
  if (!record || !history) return false;
  // The state after must be saved before the record is moved into the history.
  record->SaveAfter();
  history->Add(std::move(record), pending);
  history->SetModified(modified, changeCode);
  history->UpdateControls();
  return true;
}

}  // namespace

TModelUndoRecord::~TModelUndoRecord() = default;
TModelUndoHistory::~TModelUndoHistory() = default;

TModelUndoHistory* InstallModelUndoHistory(TModelUndoHistory* history) {
  return gModelUndoHistory.Install(history);
}

TModelUndoHistory* ModelUndoHistory() { return gModelUndoHistory; }

// Null both when no history is installed and when the installed one is disabled, so callers need a
// single test.
TModelUndoHistory* RecordingModelUndoHistory() {
  return gModelUndoHistory && gModelUndoHistory->Enabled() ? gModelUndoHistory.Current() : nullptr;
}

// --- BEU ---

TBlockEditUndoHelper::TBlockEditUndoHelper(TBlock* block) : block_(block) {
  // Without a recording history record_ stays null; command 0 then returns 0 and command 1 still
  // returns 1.
  if (TModelUndoHistory* history = RecordingModelUndoHistory())
    record_ = history->BeginBlockEdit(block);
}

int32_t TBlockEditUndoHelper::Command(int32_t command, intptr_t a, intptr_t) {
  switch (command) {
    case 0:
      if (!block_) return 0;
      return FinishModelUndoEdit(record_, block_->Parent, 1, false) ? 1 : 0;
    case 1:
      // Has to come before command 0, which moves the record away; later it changes nothing but
      // still answers 1.
      if (record_) record_->SetJoinsNext(a != 0);
      return 1;
    default:
      return 0;
  }
}

void TBlockEditUndoHelper::BlockDeleted(TBlock* block) {
  // Notices about other blocks leave the record alone. Once block_ is null, command 0 returns
  // early and no longer reads the Parent of a deleted block.
  if (block != block_) return;
  record_.reset();
  block_ = nullptr;
}

// --- CEU ---

TConnEditUndoHelper::TConnEditUndoHelper(TConnection* connection) : connection_(connection) {
  if (TModelUndoHistory* history = RecordingModelUndoHistory())
    record_ = history->BeginConnEdit(connection);
}

int32_t TConnEditUndoHelper::Command(int32_t command, intptr_t a, intptr_t) {
  switch (command) {
    case 0:
      // connection_ is null after ConnDeleted, so the Parent of a deleted connection is never
      // read.
      if (!connection_) return 0;
      return FinishModelUndoEdit(record_, connection_->Parent, 5, false) ? 1 : 0;
    case 1:
      if (record_) record_->SetJoinsNext(a != 0);
      return 1;
    default:
      return 0;
  }
}

void TConnEditUndoHelper::ConnDeleted(TConnection* connection) {
  if (connection != connection_) return;
  record_.reset();
  connection_ = nullptr;
}

// --- SCEU ---

TSysContentEditUndoHelper::TSysContentEditUndoHelper(TMacroBlock* subsystem)
    : subsystem_(subsystem) {
  if (TModelUndoHistory* history = RecordingModelUndoHistory())
    record_ = history->BeginContentEdit(subsystem);
}

int32_t TSysContentEditUndoHelper::Command(int32_t command, intptr_t a, intptr_t) {
  switch (command) {
    case 0:
      // After a discard subsystem_ is still set, but with no record commands 1 to 3 do nothing and
      // answer 1.
      record_.reset();
      return 1;
    case 1:
    case 2:
      // The subsystem's parent is reported as modified, not the subsystem itself. Unlike the block
      // and connection edits, this answers 1 even when no record was handed over.
      if (subsystem_) FinishModelUndoEdit(record_, subsystem_->Parent, 8, command == 2);
      return 1;
    case 3:
      if (record_) record_->SetJoinsPrevious(a != 0);
      return 1;
    default:
      return 0;
  }
}

void TSysContentEditUndoHelper::BlockDeleted(TBlock* block) {
  if (!subsystem_ || block != subsystem_) return;
  record_.reset();
  subsystem_ = nullptr;
}

void TSysContentEditUndoHelper::SaveBlock(TBlock* block, int32_t flags) {
  // The two low bits become separate switches: flags 3 passes true and true, flags 2 passes false
  // and true.
  if (record_ && block) record_->SaveBlock(block, (flags & 1) != 0, (flags & 2) != 0);
}

void TSysContentEditUndoHelper::SaveConnection(TConnection* connection, int32_t flags) {
  // Only the bit of value 2 counts for a connection; the bit of value 1 is ignored.
  if (record_ && connection) record_->SaveConnection(connection, (flags & 2) != 0);
}

// --- MUO ---

TMultiUndoHelper::~TMultiUndoHelper() { Commit(); }

bool TMultiUndoHelper::EnsureSet() {
  if (!RecordingModelUndoHistory()) return false;
  hasSet_ = true;
  // Any open block or connection edit is dropped here, so an added or deleting operation must not
  // come between the begin and the end of an edit, or that edit is lost.
  DropPendingEdits();
  return true;
}

void TMultiUndoHelper::Append(std::unique_ptr<TModelUndoRecord> record) {
  if (record) set_.push_back(std::move(record));
}

void TMultiUndoHelper::DropPendingEdits() {
  pendingBlockEdit_.reset();
  pendingBlock_ = nullptr;
  pendingConnEdit_.reset();
  pendingConn_ = nullptr;
}

// Hands the set over only if the history still records and at least one record was gathered. In
// every case Discard then resets the object for further use, and an edit that was begun but not
// ended is dropped. The destructor comes through here too, so a model that wants its records
// forgotten must discard them first.
void TMultiUndoHelper::Commit() {
  TModelUndoHistory* history = RecordingModelUndoHistory();
  if (hasSet_ && history && !set_.empty()) {
    TModelUndoSetFlags flags;
    flags.JoinsNext = JoinsNext;
    flags.JoinsPrevious = JoinsPrevious;
    flags.RefreshAll = RefreshAll;
    history->AddSet(std::move(set_), flags);
    history->UpdateControls();
  }
  Discard();
}

// RefreshAll is not reset and carries over to the next set, while both join flags go back to
// false.
void TMultiUndoHelper::Discard() {
  set_.clear();
  hasSet_ = false;
  DropPendingEdits();
  JoinsNext = false;
  JoinsPrevious = false;
}

// True tells BlockOp and ConnOp that the code is dealt with; the begin, end, added and deleting
// codes give false and go on to their own switches.
bool TMultiUndoHelper::CommonOp(int32_t code) {
  switch (code) {
    case muoCommit: Commit(); return true;
    case muoDiscard: Discard(); return true;
    case muoDropPending: DropPendingEdits(); return true;
    case muoJoinsNextOn: JoinsNext = true; return true;
    case muoJoinsNextOff: JoinsNext = false; return true;
    case muoRefreshAllOn: RefreshAll = true; return true;
    case muoRefreshAllOff: RefreshAll = false; return true;
    case muoJoinsPreviousOn: JoinsPrevious = true; return true;
    case muoJoinsPreviousOff: JoinsPrevious = false; return true;
    default: return false;
  }
}

void TMultiUndoHelper::BlockOp(int32_t code, TBlock* block) {
  if (CommonOp(code)) return;
  TModelUndoHistory* history = nullptr;
  switch (code) {
    case muoBeginBlockEdit:
      DropPendingEdits();
      if (block) EnsureSet();
      // The set may stem from an earlier operation and the history may have been disabled since,
      // so it is asked again. A null block only drops the open edits.
      if (hasSet_ && (history = RecordingModelUndoHistory()) && block) {
        pendingBlockEdit_ = history->BeginBlockEdit(block);
        // The block is remembered only together with a record, so BlockDeleted has something to
        // match only while an edit is open.
        pendingBlock_ = pendingBlockEdit_ ? block : nullptr;
      }
      return;
    case muoEndBlockEdit:
      // An end without an open edit does nothing. The block passed with the end is not compared
      // with the one passed at the begin.
      if (hasSet_ && pendingBlockEdit_) {
        pendingBlockEdit_->SaveAfter();
        Append(std::move(pendingBlockEdit_));
        pendingBlock_ = nullptr;
      }
      return;
    case muoBlockAdded:
    case muoBlockDeleting:
      if (block && EnsureSet() && (history = RecordingModelUndoHistory()))
        Append(code == muoBlockAdded ? history->BlockAdded(block) : history->BlockDeleting(block));
      return;
    default:
      return;
  }
}

// Works like BlockOp, for connections. A begin in either function drops the open edit of the other
// kind too, so at most one edit is open at a time.
void TMultiUndoHelper::ConnOp(int32_t code, TConnection* connection) {
  if (CommonOp(code)) return;
  TModelUndoHistory* history = nullptr;
  switch (code) {
    case muoBeginConnEdit:
      DropPendingEdits();
      if (connection) EnsureSet();
      if (hasSet_ && (history = RecordingModelUndoHistory()) && connection) {
        pendingConnEdit_ = history->BeginConnEdit(connection);
        pendingConn_ = pendingConnEdit_ ? connection : nullptr;
      }
      return;
    case muoEndConnEdit:
      if (hasSet_ && pendingConnEdit_) {
        pendingConnEdit_->SaveAfter();
        Append(std::move(pendingConnEdit_));
        pendingConn_ = nullptr;
      }
      return;
    case muoConnAdded:
    case muoConnDeleting:
      if (connection && EnsureSet() && (history = RecordingModelUndoHistory()))
        Append(code == muoConnAdded ? history->ConnAdded(connection)
                                    : history->ConnDeleting(connection));
      return;
    default:
      return;
  }
}

int32_t TMultiUndoHelper::Command(int32_t command, intptr_t a, intptr_t) {
  // In this entry the value comes from `a`, so code 13 with 0 clears the flag, whereas BlockOp and
  // ConnOp set it whatever else is passed.
  if (command == muoRefreshAllOn) {
    RefreshAll = a != 0;
  } else if (command == muoRefreshAllOff || command == muoCommit || command == muoDiscard ||
             command == muoJoinsNextOn || command == muoJoinsNextOff ||
             command == muoJoinsPreviousOn || command == muoJoinsPreviousOff) {
    CommonOp(command);
  } else {
    // muoDropPending ends here as well; only BlockOp and ConnOp carry it out.
    return 0;
  }
  // The generic command call carries `b` as a 32-bit value, which cannot
  // hold an address here: it is never written through.
  return 1;
}

void TMultiUndoHelper::BlockDeleted(TBlock* block) {
  // pendingBlock_ is null while no block edit is open, so a null block has to be turned away
  // before the comparison. Records already in the set stay.
  if (!block || block != pendingBlock_) return;
  pendingBlockEdit_.reset();
  pendingBlock_ = nullptr;
}

void TMultiUndoHelper::ConnDeleted(TConnection* connection) {
  if (!connection || connection != pendingConn_) return;
  pendingConnEdit_.reset();
  pendingConn_ = nullptr;
}
