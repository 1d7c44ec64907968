#pragma once
// The undo step of an edit of the scheme's window configurations: it puts
// the whole list as it was before or after the edit back into the main
// window's scheme and rebuilds the configuration items of its menu.

#include <QPointer>

#include "editor/undo_operation.h"
#include "shell/window_configs.h"

class TMainForm;

class TUndoWinConfigListEdit : public TUndoOperation {
 public:
  TUndoWinConfigListEdit(TMainForm* form, const TWindowConfigEdit& edit);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

 private:
  // A step left in the store after its window is gone does nothing.
  QPointer<TMainForm> form_;
  TWindowConfigEdit edit_;
};
