#pragma once
// One undo step of an arbitrary change of a subsystem's content made by a
// model library: the model saves each block or connection before and
// after the change, and undo and redo put whole objects back, creating or
// deleting those that did not exist in one of the two states. Objects are
// known by their scheme-wide ids, which stay while names and runtime ids
// change.
// Item image of a block: int32 kind, uint32 id of the block before it (0
// when first), its body (body only) or its full binary form. Of a
// connection: byte kind, uint32 id of the connection before it, its binary
// form.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/model_undo_operation.h"
#include "variables/struct_var.h"

class TBlock;
class TConnection;
class TMacroBlock;

struct TUSCEItem {
  bool IsBlock = false;
  uint32_t ExtId = 0;
  bool BodyOnly = false;
  // Working fields of one apply.
  TBlock* Block = nullptr;
  TConnection* Conn = nullptr;
  std::string OldName;
  int32_t OldId = 0;
  // Absent when the object did not exist in that state.
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;
};

class TUndoSysContentEdit : public TModelUndoOperation {
 public:
  explicit TUndoSysContentEdit(TMacroBlock* subsystem);

  void SaveBlock(TBlock* block, bool bodyOnly, bool before) override;
  void SaveConnection(TConnection* connection, bool before) override;
  // Before the record goes to the store: the subsystem's own variables now.
  void SaveAfterVars();
  void Undo(bool redraw) override { Apply(true, redraw); }
  void Redo(bool redraw) override { Apply(false, redraw); }

  std::string Path;
  std::vector<std::unique_ptr<TUSCEItem>> Items;  // in the order of their first save
  bool HadBusPort = false;
  bool HadPortBlocks = false;
  std::unique_ptr<TStructVar> VarsBefore;
  std::unique_ptr<TStructVar> VarsAfter;

 private:
  TUSCEItem& ItemFor(bool isBlock, uint32_t id);
  void Apply(bool before, bool redraw);
};
