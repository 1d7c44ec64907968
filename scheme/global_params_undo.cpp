#include "scheme/global_params_undo.h"

#include "foundation/installed_slot.h"
#include "scheme/scheme_lock_hook.h"

namespace {
TInstalledSlot<TSchemeGlobalUndoHistory*> gSchemeGlobalUndoHistory;

void ApplyGlobalParamsSnapshot(const TGlobalSchemeParamsHolder& snapshot) {
  {
    TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
    SchemeGlobalParams().ApplySnapshot(snapshot);
  }
  if (gSchemeGlobalUndoHistory) gSchemeGlobalUndoHistory->RedrawWindows();
}
}  // namespace

void TUndoSchemeGlobalEdit::TakeBefore() { Before.Assign(SchemeGlobalParams()); }
void TUndoSchemeGlobalEdit::TakeAfter() { After.Assign(SchemeGlobalParams()); }
void TUndoSchemeGlobalEdit::Undo() { ApplyGlobalParamsSnapshot(Before); }
void TUndoSchemeGlobalEdit::Redo() { ApplyGlobalParamsSnapshot(After); }

TSchemeGlobalUndoHistory::~TSchemeGlobalUndoHistory() = default;

TSchemeGlobalUndoHistory* InstallSchemeGlobalUndoHistory(TSchemeGlobalUndoHistory* history) {
  return gSchemeGlobalUndoHistory.Install(history);
}

TSchemeGlobalUndoHistory* SchemeGlobalUndoHistory() { return gSchemeGlobalUndoHistory; }
