#include "scheme/global_params_undo.h"

#include "scheme/scheme_lock_hook.h"

namespace {
TSchemeGlobalUndoHistory* gSchemeGlobalUndoHistory = nullptr;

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

void InstallSchemeGlobalUndoHistory(TSchemeGlobalUndoHistory* history) {
  gSchemeGlobalUndoHistory = history;
}

TSchemeGlobalUndoHistory* SchemeGlobalUndoHistory() { return gSchemeGlobalUndoHistory; }
