#pragma once
// One undo step of a block that was created: undo destroys it (its model
// hears no manual-delete notice), redo creates it again from its body.
// When classes were given, the scheme's object classes before and after
// the insertion come back with it.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/model_undo_operation.h"
#include "scheme/object_class_holder.h"

class TBlock;
class TMacroBlock;

class TUndoAddBlock : public TModelUndoOperation {
 public:
  // Called after the block was created and filled; `classesBefore` (may
  // be null): the scheme's classes before the insertion.
  TUndoAddBlock(TMacroBlock* subsystem, TBlock* block, const TObjectClassHolder* classesBefore);

  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  bool HasImage = false;
  std::string Image;  // the block's body
  std::string Name;
  int32_t BlockKind = 0;
  TObjectClassHolder ClassesBefore;
  TObjectClassHolder ClassesAfter;
  bool HasClasses = false;
};
