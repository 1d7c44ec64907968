#pragma once
// One undo step of an edit of the scheme's global parameters: the whole
// holder before and after the edit. Undo and redo make the live holder
// equal to a snapshot, telling the models of every parameter deleted,
// changed or added. The editor's undo history installs itself; without
// one (or while it records nothing) no step is kept.

#include <memory>

#include "scheme/global_scheme_params.h"

class TUndoSchemeGlobalEdit {
 public:
  // The live holder's state now, before / after the edit.
  void TakeBefore();
  void TakeAfter();
  void Undo();
  void Redo();

  TGlobalSchemeParamsHolder Before;
  TGlobalSchemeParamsHolder After;
};

class TSchemeGlobalUndoHistory {
 public:
  virtual ~TSchemeGlobalUndoHistory();
  virtual bool Enabled() = 0;
  virtual void Add(std::unique_ptr<TUndoSchemeGlobalEdit> operation) = 0;
  // After an undo or redo: every registered window is redrawn.
  virtual void RedrawWindows() {}
};

TSchemeGlobalUndoHistory* InstallSchemeGlobalUndoHistory(TSchemeGlobalUndoHistory* history);
TSchemeGlobalUndoHistory* SchemeGlobalUndoHistory();
