/*
 * Runs several edits as one undo step and gives records their way to the main window. A set walks
 * its members backwards to undo and forwards to redo, so that a member meets the state its own
 * edit left or started from; a pair does the same with two records. When its members are done, a
 * set refreshes the windows and compiles models through the host, which is a default that does
 * nothing while none is installed.
 */
#include "editor/undo_operation.h"

#include <utility>

#include "editor/undo_double_operation.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_store_host.h"
#include "foundation/installed_slot.h"

TUndoOperation::~TUndoOperation() = default;

// ---------------------------------------------------------------- sets

TUndoOperationSet::TUndoOperationSet(int32_t capacity, bool mergeAsFirst)
    : MergeAsFirst(mergeAsFirst) {
  if (capacity > 0) Items.reserve(static_cast<size_t>(capacity));
}

// An empty set answers 0 even with MergeAsFirst, so front() is not touched without a member.
int32_t TUndoOperationSet::Kind() const {
  return MergeAsFirst && !Items.empty() ? Items.front()->Kind() : 0;
}

bool TUndoOperationSet::CanMergeWith(const TUndoOperation& newer) const {
  return MergeAsFirst && !Items.empty() && Items.front()->CanMergeWith(newer);
}

void TUndoOperationSet::Undo(bool redraw) {
  // With RefreshOnce the members get false even when the caller wants a redraw; Finish makes up
  // for it with one refresh of all windows.
  const bool memberRedraw = RefreshOnce ? false : redraw;
  for (auto it = Items.rbegin(); it != Items.rend(); ++it) (*it)->Undo(memberRedraw);
  Finish(redraw);
}

void TUndoOperationSet::Redo(bool redraw) {
  const bool memberRedraw = RefreshOnce ? false : redraw;
  for (auto& item : Items) item->Redo(memberRedraw);
  Finish(redraw);
}

void TUndoOperationSet::Finish(bool redraw) {
  TUndoStoreHost& host = UndoStoreHost();
  if (redraw && RefreshOnce) host.RefreshAllWindows();
  // Does not depend on `redraw`: a step run without window updates still has its models compiled.
  if (CompileModels && host.CompilerModulesLoaded()) host.CompileModelsIfNeeded(false);
}

void TUndoOperationSet::Add(std::unique_ptr<TUndoOperation> record) {
  if (record) Items.push_back(std::move(record));
}

void TUndoOperationSet::AddFirst(std::unique_ptr<TUndoOperation> record) {
  if (record) Items.insert(Items.begin(), std::move(record));
}

// ---------------------------------------------------------------- pairs

TUndoDoubleOperation::TUndoDoubleOperation(std::unique_ptr<TUndoOperation> first,
                                           std::unique_ptr<TUndoOperation> second)
    : First(std::move(first)), Second(std::move(second)) {}

// Fixes the order of destruction: First is gone before Second goes.
TUndoDoubleOperation::~TUndoDoubleOperation() {
  First.reset();
  Second.reset();
}

void TUndoDoubleOperation::Undo(bool redraw) {
  // Only the record that runs last gets the caller's `redraw`, so the windows are not drawn in the
  // state between the two.
  if (Second) Second->Undo(false);
  if (First) First->Undo(redraw);
}

void TUndoDoubleOperation::Redo(bool redraw) {
  if (First) First->Redo(false);
  if (Second) Second->Redo(redraw);
}

// ---------------------------------------------------------------- host

namespace {
TUndoStoreHost gDefaultUndoStoreHost;
TInstalledSlot<TUndoStoreHost*> gUndoStoreHost;
}  // namespace

TUndoStoreHost::~TUndoStoreHost() = default;

TUndoStoreHost* InstallUndoStoreHost(TUndoStoreHost* host) { return gUndoStoreHost.Install(host); }

TUndoStoreHost& UndoStoreHost() { return gUndoStoreHost ? *gUndoStoreHost.Current() : gDefaultUndoStoreHost; }
