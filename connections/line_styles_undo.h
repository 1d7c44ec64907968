#pragma once
// A recorded edit of a line-style set: alone (a style made from a dialog's
// appearance) or joining the records of a connection or bus edit in one
// undo step (a linked style changed with it; the step restores the styles
// first when they are added after the connection's record). The editor's
// undo history installs the source; without one, or while the history does
// not record edits, no record is made.

#include <memory>

#include "connections/conn_edit_undo.h"

class TLineStyleHolder;

class TLineStylesUndoSource {
 public:
  virtual ~TLineStylesUndoSource();
  // A record that stored `styles` as they are now; its StoreAfter takes
  // them after the edit. Null while edits are not recorded.
  virtual std::unique_ptr<TConnEditUndo> BeginLineStylesEdit(TLineStyleHolder& styles) = 0;
};

// Not owned; null removes it.
TLineStylesUndoSource* InstallLineStylesUndoSource(TLineStylesUndoSource* source);
TLineStylesUndoSource* LineStylesUndoSource();

// A record of `styles` begun when both the undo history and the source are
// installed and recording; null otherwise.
std::unique_ptr<TConnEditUndo> BeginLineStylesUndo(TLineStyleHolder& styles);
