#pragma once
// One undo step of a block whose state changed (its name possibly too):
// property dialogs, model setup, a model's own block edit, translation.
// The image is the block's full binary form followed, unless the record
// edits the root, by the connections attached to it. On undo the block is
// found under its name after the edit, on redo under its name before.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model_undo_operation.h"

class TBlock;
class TMacroBlock;

class TUndoEditBlock : public TModelUndoOperation {
 public:
  // `parent` null: the record edits the root subsystem itself.
  TUndoEditBlock(int32_t editCode, TMacroBlock* parent, const std::string& blockName,
                 int32_t shiftX, int32_t shiftY);

  void SaveBefore(TBlock* block);
  // Also takes the block's present name.
  void SaveAfter(TBlock* block);
  // A model's edit: the block is looked up under its name before the edit.
  void SaveAfter() override;
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;  // full name of the parent subsystem
  std::string NameBefore;
  std::string NameAfter;
  int32_t ShiftX = 0;
  int32_t ShiftY = 0;
  // Absent when its writer failed; then that direction does nothing.
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;
  // The ids of the connections each image holds.
  std::vector<int32_t> ConnIdsBefore;
  std::vector<int32_t> ConnIdsAfter;
  bool IsRoot = false;
  int32_t EditCode = 0;

 private:
  bool Save(TBlock* block, std::string& image, std::vector<int32_t>& connIds);
  // `sign` -1 takes the shift back, +1 applies it again.
  void Apply(const std::string& image, const std::vector<int32_t>& connIds,
             const std::string& nameNow, const std::string& nameThen, int32_t sign, bool redraw);
  TBlock* FindBlock(const std::string& name, TMacroBlock** parent);
};
