#include "editor/undo_store_hosts.h"

#include <memory>
#include <utility>
#include <vector>

#include "connections/conn_edit_undo.h"
#include "editor/model_undo_operation.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_store_host.h"
#include "helper_objects/model_undo_history.h"
#include "scheme/global_params_undo.h"
#include "service_api/undo_store_values.h"
#include "variables/struct_edit_undo.h"

namespace {

// A record built below the editor is a store record only when its class
// also derives from TUndoOperation; anything else cannot be undone and is
// dropped.
template <class TRecord>
std::unique_ptr<TUndoOperation> StoreRecordOf(std::unique_ptr<TRecord> record) {
  auto* operation = dynamic_cast<TUndoOperation*>(record.get());
  if (!operation) return nullptr;
  record.release();
  return std::unique_ptr<TUndoOperation>(operation);
}

class TStoreProgramValues : public TUndoStoreValues {
 public:
  int32_t EnabledCapacity() override {
    const TSysUndoHolder& store = SysUndoHolder();
    return store.Enabled() ? store.Capacity : 0;
  }
  int32_t EditCode() override { return UndoEditCode(); }
  void SetDiscardNext(bool on) override { SysUndoHolder().DiscardNext = on; }
};

// The records of blocks, connections and contents come with their own
// classes; until they exist nothing is begun.
class TStoreModelUndoHistory : public TModelUndoHistory {
 public:
  bool Enabled() override { return SysUndoHolder().Enabled(); }
  std::unique_ptr<TModelUndoRecord> BeginBlockEdit(TBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BeginConnEdit(TConnection*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BeginContentEdit(TMacroBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BlockAdded(TBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BlockDeleting(TBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> ConnAdded(TConnection*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> ConnDeleting(TConnection*) override { return nullptr; }

  void Add(std::unique_ptr<TModelUndoRecord> record, bool pending) override {
    std::unique_ptr<TUndoOperation> operation = StoreRecordOf(std::move(record));
    if (!operation) return;
    if (pending)
      SysUndoHolder().AddPending(std::move(operation));
    else
      SysUndoHolder().Add(std::move(operation));
  }

  void AddSet(std::vector<std::unique_ptr<TModelUndoRecord>> records,
              const TModelUndoSetFlags& flags) override {
    auto set = std::make_unique<TUndoOperationSet>(static_cast<int32_t>(records.size()), false);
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

// The whole holder of global parameters before and after an edit.
class TUndoSchemeGlobalRecord : public TUndoOperation {
 public:
  explicit TUndoSchemeGlobalRecord(std::unique_ptr<TUndoSchemeGlobalEdit> edit)
      : edit_(std::move(edit)) {}
  void Undo(bool) override { edit_->Undo(); }
  void Redo(bool) override { edit_->Redo(); }

 private:
  std::unique_ptr<TUndoSchemeGlobalEdit> edit_;
};

// The scheme's structure types before and after an edit.
class TUndoStructEditRecord : public TUndoOperation {
 public:
  explicit TUndoStructEditRecord(std::unique_ptr<TUndoStructEdit> edit) : edit_(std::move(edit)) {}
  void Undo(bool) override { edit_->Undo(); }
  void Redo(bool) override { edit_->Redo(); }

 private:
  std::unique_ptr<TUndoStructEdit> edit_;
};

class TStoreSchemeGlobalUndoHistory : public TSchemeGlobalUndoHistory {
 public:
  bool Enabled() override { return SysUndoHolder().Enabled(); }
  void Add(std::unique_ptr<TUndoSchemeGlobalEdit> operation) override {
    if (operation)
      SysUndoHolder().Add(std::make_unique<TUndoSchemeGlobalRecord>(std::move(operation)));
  }
  void RedrawWindows() override { UndoStoreHost().RefreshAllWindows(); }
};

class TStoreConnEditUndoHistory : public TConnEditUndoHistory {
 public:
  std::unique_ptr<TConnEditUndo> BeginConnectionEdit(TMacroBlock*, int32_t) override {
    return nullptr;
  }
  void Add(std::unique_ptr<TConnEditUndo> operation) override {
    if (std::unique_ptr<TUndoOperation> record = StoreRecordOf(std::move(operation)))
      SysUndoHolder().Add(std::move(record));
  }
  void AddSet(std::vector<std::unique_ptr<TConnEditUndo>> operations) override {
    auto set = std::make_unique<TUndoOperationSet>(static_cast<int32_t>(operations.size()), false);
    for (auto& operation : operations) set->Add(StoreRecordOf(std::move(operation)));
    if (set->Count() > 0) SysUndoHolder().Add(std::move(set));
  }
};

TStoreProgramValues gStoreProgramValues;
TStoreModelUndoHistory gStoreModelUndoHistory;
TStoreSchemeGlobalUndoHistory gStoreSchemeGlobalUndoHistory;
TStoreConnEditUndoHistory gStoreConnEditUndoHistory;

}  // namespace

void AddStructEditToUndoStore(std::unique_ptr<TUndoStructEdit> edit) {
  if (edit) SysUndoHolder().Add(std::make_unique<TUndoStructEditRecord>(std::move(edit)));
}

void InstallUndoStoreHosts(bool install) {
  InstallUndoStoreValues(install ? &gStoreProgramValues : nullptr);
  InstallModelUndoHistory(install ? &gStoreModelUndoHistory : nullptr);
  InstallSchemeGlobalUndoHistory(install ? &gStoreSchemeGlobalUndoHistory : nullptr);
  InstallConnEditUndoHistory(install ? &gStoreConnEditUndoHistory : nullptr);
}
