#pragma once
// One undo step of a property dialog's edit of a block or a subsystem: the
// block's image is taken when the dialog begins to apply its changes and
// again when it has applied them; the step then joins the undo history.
// Nothing is recorded while undo is off.

#include <cstdint>
#include <memory>
#include <string>

class TBlock;
class TMacroBlock;
class TUndoEditBlock;

class TDialogEditUndo {
 public:
  TDialogEditUndo();
  ~TDialogEditUndo();
  TDialogEditUndo(const TDialogEditUndo&) = delete;
  TDialogEditUndo& operator=(const TDialogEditUndo&) = delete;

  // `parent` null: the block is the root subsystem. `oldName` is the name
  // the block had before the dialog; the shift is what the dialog moved a
  // subsystem's contents by. A step begun before and never ended is dropped.
  void Begin(TMacroBlock* parent, TBlock* block, const std::string& oldName, int32_t shiftX = 0,
             int32_t shiftY = 0);
  // Takes the block's state after the edit and adds the step; false when
  // no step was begun.
  bool End();
  bool Pending() const { return record_ != nullptr; }

 private:
  std::unique_ptr<TUndoEditBlock> record_;
  TBlock* block_ = nullptr;
};
