/*
 * Keeps the undo records in a fixed number of places, with Top as the cursor between undo and
 * redo. Records enter through Add, which passes them and the pending ones to Store; Store tries
 * TryMerge before it takes a new place. Undo and Redo move the cursor and run the record there,
 * with applying_ set so that nothing is added or started meanwhile. The edit code is separate
 * state, set through nested scopes.
 */
#include "editor/sys_undo_holder.h"

#include <utility>

#include "editor/undo_operation_set.h"
#include "editor/undo_store_host.h"
#include "scheme/model_call_gate.h"

namespace {
int32_t gUndoEditCode = 0;

// Clears a flag on leaving, also when the work in between leaves early.
class TUndoApplyingScope {
 public:
  explicit TUndoApplyingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TUndoApplyingScope() { flag_ = false; }
  TUndoApplyingScope(const TUndoApplyingScope&) = delete;
  TUndoApplyingScope& operator=(const TUndoApplyingScope&) = delete;

 private:
  bool& flag_;
};
}  // namespace

TSysUndoHolder::~TSysUndoHolder() {
  Items.clear();
  Pending.clear();
}

// A count of zero or less leaves no places, so Enabled, CanUndo and CanRedo all return false and
// Store drops what it gets.
void TSysUndoHolder::SetSize(int32_t n) {
  Items.clear();
  Top = 0;
  Capacity = 0;
  if (n > 0) {
    Items.resize(static_cast<size_t>(n));
    Capacity = n;
  }
}

void TSysUndoHolder::Clear() {
  for (auto& item : Items) item.reset();
  Top = 0;
}

bool TSysUndoHolder::CanRedo() const {
  return Top < Capacity && Items[static_cast<size_t>(Top)] != nullptr;
}

// The cursor goes down first, so the record being undone already counts as the redo part. The
// inner block ends before UpdateControls, which therefore runs with applying_ false again.
void TSysUndoHolder::Undo() {
  if (!CanUndo() || applying_) return;
  --Top;
  {
    TUndoApplyingScope applying(applying_);
    // The blocks a step brings back find each model library once.
    const TModelAttachScope attachPass;
    Items[static_cast<size_t>(Top)]->Undo(true);
  }
  UndoStoreHost().UpdateControls();
}

void TSysUndoHolder::Redo() {
  if (!CanRedo() || applying_) return;
  {
    TUndoApplyingScope applying(applying_);
    const TModelAttachScope attachPass;
    Items[static_cast<size_t>(Top)]->Redo(true);
  }
  ++Top;
  UndoStoreHost().UpdateControls();
}

void TSysUndoHolder::Add(std::unique_ptr<TUndoOperation> record) {
  // A record offered while another is being undone or redone would land on
  // the place of the running one: it is dropped like a suspended one.
  if (SuspendAll || applying_) return;
  // The flag is used up by one Add, even one with a null record, and does not hold back the
  // pending records.
  if (DiscardNext) {
    DiscardNext = false;
  } else if (record) {
    Store(std::move(record));
  }
  if (!Pending.empty()) {
    // The list is moved out first, so a record queued while these are stored goes to the next Add
    // and does not disturb the loop.
    std::vector<std::unique_ptr<TUndoOperation>> pending = std::move(Pending);
    Pending.clear();
    for (auto& item : pending) Store(std::move(item));
  }
}

void TSysUndoHolder::AddPending(std::unique_ptr<TUndoOperation> record) {
  if (record) Pending.push_back(std::move(record));
}

bool TSysUndoHolder::UndoKindsMatch(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return false;
  return a == b || a == -1 || b == -1;
}

// Needs Top above 0, which Store ensures through CanUndo. On true the record has been taken over;
// on false it is untouched and Store pushes it.
bool TSysUndoHolder::TryMerge(std::unique_ptr<TUndoOperation>& record) {
  std::unique_ptr<TUndoOperation>& top = Items[static_cast<size_t>(Top - 1)];
  if (!MergeEnabled) return false;
  const int32_t kind = record->Kind();
  // Either side can force the merge, which then ignores kinds, CanMergeWith and the size limit.
  const bool forced = top->KeepOpen() || record->JoinPrevious();
  if (!forced && !(kind != 0 && UndoKindsMatch(top->Kind(), kind) && top->CanMergeWith(*record)))
    return false;
  // Taken before the move empties record, because the new record's KeepOpen is still asked at the
  // end.
  TUndoOperation* merged = record.get();
  TUndoOperationSet* set = top->AsSet();
  if (set) {
    if (set->Count() >= kMaxKindMergedRecords && !forced) return false;
    set->Add(std::move(record));
  } else {
    auto made = std::make_unique<TUndoOperationSet>(2, true);
    made->Add(std::move(top));
    made->Add(std::move(record));
    made->KeepOpenFlag = forced;
    set = made.get();
    top = std::move(made);
  }
  DropRedoPart();
  UndoStoreHost().UpdateControls();
  // The set stays open only while the newest record wants it; the first record that does not
  // closes it to further forced merging from its side.
  if (!merged->KeepOpen()) set->KeepOpenFlag = false;
  return true;
}

void TSysUndoHolder::Store(std::unique_ptr<TUndoOperation> record) {
  if (Capacity <= 0 || !record) return;
  if (CanUndo()) {
    if (Items[static_cast<size_t>(Top - 1)]->RefusesSuccessor()) return;
    if (TryMerge(record)) return;
  }
  // With Capacity 3 and Top 3, the oldest record goes, the others move down, an empty place is
  // added and Top becomes 2; the new record lands there and Top is 3 again.
  if (Top >= Capacity) {
    Items.erase(Items.begin());
    Items.emplace_back();
    Top = Capacity - 1;
  }
  DropRedoPart();
  Items[static_cast<size_t>(Top)] = std::move(record);
  ++Top;
  UndoStoreHost().UpdateControls();
}

void TSysUndoHolder::DropRedoPart() {
  for (size_t i = static_cast<size_t>(Top); i < Items.size(); ++i) Items[i].reset();
}

// Starts with capacity 0, so undo is off until SetSize gives it places.
TSysUndoHolder& SysUndoHolder() {
  static TSysUndoHolder holder;
  return holder;
}

int32_t UndoEditCode() { return gUndoEditCode; }

// Scopes can nest: code 3 set inside code 6 gives 6 back when the inner scope ends.
TUndoEditCodeScope::TUndoEditCodeScope(int32_t code) : saved_(gUndoEditCode) {
  gUndoEditCode = code;
}

TUndoEditCodeScope::~TUndoEditCodeScope() { gUndoEditCode = saved_; }
