#pragma once
// What the connection properties dialog needs of the editor and the main
// window: the undo history (a connection edit alone, or together with an
// edit of the scheme's line styles as one step), the object-id mode and the
// notice that the scheme changed. The editor installs it; without it
// nothing is recorded and ids are not shown.

#include <memory>

#include "connections/conn_edit_undo.h"

class TLineStyleHolder;
class TMacroBlock;

class TConnPropHooks {
 public:
  virtual ~TConnPropHooks();
  // An operation that took the connection's state before, null while the
  // subsystem's history does not record edits.
  virtual std::unique_ptr<TConnEditUndo> BeginConnectionEdit(TMacroBlock* subsystem,
                                                             int32_t runtimeId) = 0;
  // Adds a finished connection edit.
  virtual void AddConnectionEdit(std::unique_ptr<TConnEditUndo> operation) = 0;
  // Adds the style set edit (the set before and after) and the connection
  // edit as one step; undo restores the styles first.
  virtual void AddStylesAndConnectionEdit(const TLineStyleHolder& stylesBefore,
                                          const TLineStyleHolder& stylesAfter,
                                          std::unique_ptr<TConnEditUndo> operation) = 0;
  // Records an edit of the style set alone (a style made from the dialog's
  // appearance); nothing while edits are not recorded.
  virtual void AddStylesEdit(const TLineStyleHolder& before, const TLineStyleHolder& after) = 0;
  // Object ids are shown in captions.
  virtual bool ObjectIdMode() = 0;
  // The scheme changed in `subsystem`; the main window updates its controls.
  virtual void SchemeChanged(TMacroBlock* subsystem) = 0;
};

// Not owned; null removes them.
void InstallConnPropHooks(TConnPropHooks* hooks);
TConnPropHooks* ConnPropHooks();
