#pragma once
// One undo step of an edit of a scheme structure type: both names, whether
// blocks and buses used the type, and the scheme's structure types before
// and after. Undo and redo put a snapshot back into the scheme's types and
// carry the restored definition into the blocks and buses that use it.

#include <string>

#include "variables/struct_holder.h"

class TUndoStructEdit {
 public:
  TUndoStructEdit(std::string oldName, std::string newName, bool usedInBlocks, bool usedByBuses);

  void TakeBefore();  // the scheme's types now, before the edit
  void TakeAfter();   // and after it
  void Undo();
  void Redo();

  std::string OldName;
  std::string NewName;
  bool UsedInBlocks;
  bool UsedByBuses;
  TStructHolder Before;
  TStructHolder After;
};
