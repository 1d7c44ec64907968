#pragma once
// A recorded edit of the scheme's line-style set that joins the records of
// a connection or bus edit, so that one undo step restores both. The
// editor's undo history installs the source; without one, or while the
// history does not record edits, no record is made.

#include <memory>

#include "connections/conn_edit_undo.h"

class TLineStylesUndoSource {
 public:
  virtual ~TLineStylesUndoSource();
  // A record that stored the scheme's set as it is now; its StoreAfter
  // takes the set after the edit. Null while edits are not recorded.
  virtual std::unique_ptr<TConnEditUndo> BeginLineStylesEdit() = 0;
};

// Not owned; null removes it.
void InstallLineStylesUndoSource(TLineStylesUndoSource* source);
TLineStylesUndoSource* LineStylesUndoSource();
