/*
 * Connects code below the editor with the undo store through small adapters, each installed behind
 * the interface its callers know. A caller asks for a record, which takes the state before the
 * edit, changes the object and hands the record back; the adapter then finds the record's store
 * side and gives it to SysUndoHolder, which owns it from there on. Edits whose classes know
 * nothing of the store are wrapped in a record instead. InstallUndoStoreHosts switches all
 * adapters on or off together.
 */
#include "editor/undo_store_hosts.h"

#include <memory>
#include <utility>
#include <vector>

#include "connections/conn_edit_undo.h"
#include "connections/line_styles_undo.h"
#include "editor/model_undo_operation.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_add_block.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_del_objects.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_scheme_wide_records.h"
#include "editor/undo_sys_content_edit.h"
#include "editor/undo_store_host.h"
#include "helper_objects/model_undo_history.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/global_params_undo.h"
#include "service_api/undo_store_values.h"
#include "variables/struct_edit_undo.h"

namespace {

// The edit code of block records that model libraries make.
constexpr int32_t kModelBlockEditCode = 5;

// A record built below the editor is a store record only when its class
// also derives from TUndoOperation; anything else cannot be undone and is
// dropped.
template <class TRecord>
std::unique_ptr<TUndoOperation> StoreRecordOf(std::unique_ptr<TRecord> record) {
  // Casts across from one base of the record to another, which works only because the object's
  // real class has both. The two bases may lie at different addresses, so the new owner takes the
  // cast pointer, not the old one.
  auto* operation = dynamic_cast<TUndoOperation*>(record.get());
  if (!operation) return nullptr;
  // Released only after the cast succeeded; on the early return the record is still owned and is
  // destroyed there. A null record also ends up as null.
  record.release();
  return std::unique_ptr<TUndoOperation>(operation);
}

class TStoreProgramValues : public TUndoStoreValues {
 public:
  int32_t EnabledCapacity() override {
    const TSysUndoHolder& store = SysUndoHolder();
    // A store that is switched off reports 0 whatever its Capacity, so one number tells callers
    // both whether to record and how much.
    return store.Enabled() ? store.Capacity : 0;
  }
  int32_t EditCode() override { return UndoEditCode(); }
  void SetDiscardNext(bool on) override { SysUndoHolder().DiscardNext = on; }
};

// Model libraries record edits of blocks and connections through the
// editor's record classes.
class TStoreModelUndoHistory : public TModelUndoHistory {
 public:
  // The methods below that make records do not ask this themselves; a caller that wants none while
  // the store is off has to ask first.
  bool Enabled() override { return SysUndoHolder().Enabled(); }
  std::unique_ptr<TModelUndoRecord> BeginBlockEdit(TBlock* block) override {
    if (!block) return nullptr;
    auto record = std::make_unique<TUndoEditBlock>(kModelBlockEditCode, block->Parent,
                                                   block->NameUtf8(), 0, 0);
    // The state before the edit is taken here, so the record must be requested before the block is
    // changed.
    record->SaveBefore(block);
    return record;
  }
  std::unique_ptr<TModelUndoRecord> BeginConnEdit(TConnection* connection) override {
    if (!connection || !connection->Parent) return nullptr;
    auto record = std::make_unique<TUndoEditConnection>(connection->Parent, connection->RuntimeId);
    record->SaveBefore(connection);
    return record;
  }
  std::unique_ptr<TModelUndoRecord> BeginContentEdit(TMacroBlock* subsystem) override {
    if (!subsystem) return nullptr;
    return std::make_unique<TUndoSysContentEdit>(subsystem);
  }
  std::unique_ptr<TModelUndoRecord> BlockAdded(TBlock* block) override {
    if (!block || !block->Parent) return nullptr;
    return std::make_unique<TUndoAddBlock>(block->Parent, block, nullptr);
  }
  std::unique_ptr<TModelUndoRecord> BlockDeleting(TBlock* block) override {
    // The record is built from the block as it stands, so this has to be called while the block is
    // still in its subsystem.
    if (!block || !block->Parent) return nullptr;
    return std::make_unique<TUndoDelObjects>(nullptr, block, nullptr);
  }
  std::unique_ptr<TModelUndoRecord> ConnAdded(TConnection* connection) override {
    if (!connection || !connection->Parent) return nullptr;
    return std::make_unique<TUndoAddConnection>(connection->Parent, connection);
  }
  std::unique_ptr<TModelUndoRecord> ConnDeleting(TConnection* connection) override {
    if (!connection || !connection->Parent) return nullptr;
    return std::make_unique<TUndoDelConnection>(connection->Parent, connection);
  }

  void Add(std::unique_ptr<TModelUndoRecord> record, bool pending) override {
    // A content edit takes its variables after the edit only now, so it must be handed over once
    // the edit is finished. This has to come before the conversion, which moves the record away.
    // Other kinds are stored as they come.
    if (auto* content = dynamic_cast<TUndoSysContentEdit*>(record.get())) content->SaveAfterVars();
    std::unique_ptr<TUndoOperation> operation = StoreRecordOf(std::move(record));
    if (!operation) return;
    if (pending)
      SysUndoHolder().AddPending(std::move(operation));
    else
      SysUndoHolder().Add(std::move(operation));
  }

  void AddSet(std::vector<std::unique_ptr<TModelUndoRecord>> records,
              const TModelUndoSetFlags& flags) override {
    // With false the set answers kind 0 instead of its first member's, so it does not merge by
    // kind; it joins its neighbours only through the flags set below.
    auto set = std::make_unique<TUndoOperationSet>(static_cast<int32_t>(records.size()), false);
    // A record without a store side turns into null, which Add ignores. Of three records with one
    // such, a set of two is stored; when none is left, the store is not touched and its redo steps
    // are not disturbed by an empty step.
    for (auto& record : records) set->Add(StoreRecordOf(std::move(record)));
    if (set->Count() == 0) return;
    set->KeepOpenFlag = flags.JoinsNext;
    set->JoinPreviousFlag = flags.JoinsPrevious;
    set->RefreshOnce = flags.RefreshAll;
    SysUndoHolder().Add(std::move(set));
  }

  void SetModified(TMacroBlock* subsystem, int32_t changeCode) override {
    UndoStoreHost().SetModified(subsystem, changeCode);
  }
  void UpdateControls() override { UndoStoreHost().UpdateControls(); }
};

// The scheme's structure types before and after an edit.
class TUndoStructEditRecord : public TUndoOperation {
 public:
  explicit TUndoStructEditRecord(std::unique_ptr<TUndoStructEdit> edit) : edit_(std::move(edit)) {}
  // The edit takes no redraw flag, so the caller's is dropped.
  void Undo(bool) override { edit_->Undo(); }
  void Redo(bool) override { edit_->Redo(); }

 private:
  std::unique_ptr<TUndoStructEdit> edit_;
};

class TStoreSchemeGlobalUndoHistory : public TSchemeGlobalUndoHistory {
 public:
  bool Enabled() override { return SysUndoHolder().Enabled(); }
  void Add(std::unique_ptr<TUndoSchemeGlobalEdit> operation) override {
    // The edit does not derive from a store record, so it is wrapped rather than cast.
    if (operation)
      SysUndoHolder().Add(std::make_unique<TUndoSchemeGlobalRecord>(std::move(operation)));
  }
  void RedrawWindows() override { UndoStoreHost().RefreshAllWindows(); }
};

class TStoreConnEditUndoHistory : public TConnEditUndoHistory {
 public:
  std::unique_ptr<TConnEditUndo> BeginConnectionEdit(TMacroBlock* subsystem,
                                                     int32_t runtimeId) override {
    // Unlike the model history above, this asks the store itself: null tells the caller that
    // nothing is recorded, either because the store is off or because the connection does not
    // exist.
    if (!subsystem || !SysUndoHolder().Enabled()) return nullptr;
    TConnection* connection = subsystem->FindConnById(runtimeId);
    if (!connection) return nullptr;
    auto record = std::make_unique<TUndoEditConnection>(subsystem, runtimeId);
    record->SaveBefore(connection);
    return record;
  }
  // The state after the edit must already be in the record, as nothing is captured here.
  void Add(std::unique_ptr<TConnEditUndo> operation) override {
    if (std::unique_ptr<TUndoOperation> record = StoreRecordOf(std::move(operation)))
      SysUndoHolder().Add(std::move(record));
  }
  void AddSet(std::vector<std::unique_ptr<TConnEditUndo>> operations) override {
    // The set merges neither by kind nor by flags, as all of them keep their defaults; undo takes
    // the operations back from the last to the first.
    auto set = std::make_unique<TUndoOperationSet>(static_cast<int32_t>(operations.size()), false);
    for (auto& operation : operations) set->Add(StoreRecordOf(std::move(operation)));
    if (set->Count() > 0) SysUndoHolder().Add(std::move(set));
  }
};

// Line-style edits become records of the scheme's styles.
class TStoreLineStylesUndoSource : public TLineStylesUndoSource {
 public:
  std::unique_ptr<TConnEditUndo> BeginLineStylesEdit(TLineStyleHolder& styles) override {
    if (!SysUndoHolder().Enabled()) return nullptr;
    // The record keeps the address of this holder and writes to it on undo and redo, so the holder
    // has to live as long as the record does.
    auto record = std::make_unique<TUndoLineStylesEdit>(&styles);
    record->SaveBefore();
    return record;
  }
};

// Static objects, because the installing calls below are given their addresses and the adapters
// must stay in place between those calls.
TStoreProgramValues gStoreProgramValues;
TStoreLineStylesUndoSource gStoreLineStylesUndoSource;
TStoreModelUndoHistory gStoreModelUndoHistory;
TStoreSchemeGlobalUndoHistory gStoreSchemeGlobalUndoHistory;
TStoreConnEditUndoHistory gStoreConnEditUndoHistory;

}  // namespace

// Gives the record without storing it, so that a caller can put it into a set with others; a null
// edit gives null.
std::unique_ptr<TUndoOperation> StructEditUndoRecord(std::unique_ptr<TUndoStructEdit> edit) {
  if (!edit) return nullptr;
  return std::make_unique<TUndoStructEditRecord>(std::move(edit));
}

void AddStructEditToUndoStore(std::unique_ptr<TUndoStructEdit> edit) {
  if (edit) SysUndoHolder().Add(StructEditUndoRecord(std::move(edit)));
}

bool InstallUndoStoreHosts(bool install) {
  // The result looks at the first of the five calls only. That is enough as long as the adapters
  // are installed and removed through this function, which switches all five alike.
  const bool wasInstalled =
      InstallUndoStoreValues(install ? &gStoreProgramValues : nullptr) == &gStoreProgramValues;
  InstallModelUndoHistory(install ? &gStoreModelUndoHistory : nullptr);
  InstallSchemeGlobalUndoHistory(install ? &gStoreSchemeGlobalUndoHistory : nullptr);
  InstallConnEditUndoHistory(install ? &gStoreConnEditUndoHistory : nullptr);
  InstallLineStylesUndoSource(install ? &gStoreLineStylesUndoSource : nullptr);
  return wasInstalled;
}
