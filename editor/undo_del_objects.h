#pragma once
// One undo step of deleted blocks and connections of a subsystem: a single
// block, a single connection or bus, or the selection. Undo puts every
// object back at its place in the drawing order, with the connections the
// deletion changed, the selection groups and, when port blocks went, the
// subsystem's own variables; redo deletes them again. The image (see
// undo_object_images.h) holds the deleted objects and only those other
// connections that are attached to a deleted block or bus.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/model_undo_operation.h"
#include "scheme/selection_groups.h"
#include "variables/struct_var.h"

class TBlock;
class TConnection;
class TMacroBlock;

class TUndoDelObjects : public TModelUndoOperation {
 public:
  // Called before the deletion; a block given: that block alone; else a
  // connection given: that one alone; else the subsystem's selection.
  TUndoDelObjects(TMacroBlock* subsystem, TBlock* block, TConnection* connection);

  void Undo(bool redraw) override;
  void Redo(bool redraw) override;
  // Bytes the record keeps in its image.
  int64_t ImageBytes() const { return int64_t(Image.size()); }

  std::string Path;
  bool HasImage = false;
  std::string Image;
  TSelectionGroupHolder Groups;
  std::vector<std::string> Names;  // deleted blocks in drawing order
  // The subsystem's own variables when port blocks went (null otherwise).
  std::unique_ptr<TStructVar> VarsList;
  int32_t ConnCount = 0;
  std::vector<int32_t> ConnIds;  // deleted connections and buses in drawing order
  int32_t OtherCount = 0;
  bool HadBusPort = false;
  bool HadPortBlocks = false;
};
