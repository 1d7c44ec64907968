#pragma once
// One undo step of an edit of many objects of a subsystem at once (group
// edit, batch processing, mirroring): the selected objects, or all with
// `AllObjects`, with the connections that touch selected blocks and buses.
// Image:
//   per block: byte 0, int32 kind, the name, the block's full binary form,
//   byte selection mark; byte 1;
//   per connection: byte 0, byte kind, int32 id, its binary form, byte
//   selection mark; byte 1.
// Applying it also restores which objects were selected. A block or
// connection missing under its recorded name or id ends the apply there.

#include <cstdint>
#include <string>

#include "editor/undo_operation.h"

class TMacroBlock;

class TUndoGroupEdit : public TUndoOperation {
 public:
  TUndoGroupEdit(TMacroBlock* subsystem, bool allObjects);

  bool KeepOpen() const override { return KeepOpenFlag; }
  void SaveBefore(TMacroBlock* subsystem);
  void SaveAfter(TMacroBlock* subsystem);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  bool AllObjects = false;
  std::string Path;
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;
  bool KeepOpenFlag = false;

 private:
  bool Save(TMacroBlock* subsystem, std::string& image);
  void Apply(const std::string& image, bool present, bool redraw);
};
