#pragma once
// One undo step of objects pasted or dropped into a subsystem: undo
// removes them (their models hear the user's deletion), redo inserts them
// again from the image (see undo_object_images.h). When classes were
// given, the scheme's object classes before and after the insertion come
// back with them.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model_undo_operation.h"
#include "scheme/object_class_holder.h"

class TMacroBlock;

class TUndoMerge : public TModelUndoOperation {
 public:
  // Called after the inserted objects were selected; `classesBefore` (may
  // be null): the scheme's classes before the insertion.
  TUndoMerge(TMacroBlock* subsystem, const TObjectClassHolder* classesBefore);

  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  bool HasImage = false;
  std::string Image;
  std::vector<std::string> Names;
  int32_t ConnCount = 0;
  std::vector<int32_t> ConnIds;
  TObjectClassHolder ClassesBefore;
  TObjectClassHolder ClassesAfter;
  bool HasClasses = false;
};
