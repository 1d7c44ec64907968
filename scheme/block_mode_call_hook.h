#pragma once
// Calls by mode that walk a block and, for a subsystem, its children
// (children first, then the block) belong to the engine; it installs this
// hook so that the scheme can re-send the present mode.
#include <cstdint>

class TBlock;

class TBlockModeCallHook {
 public:
  virtual ~TBlockModeCallHook();
  // Edit mode (`edit`) or calculation mode to the block and, for a
  // subsystem, every block below it.
  virtual void EditMode(TBlock* block, bool edit) = 0;
};

// The installed hook (not owned), or null: nothing is sent then.
void InstallBlockModeCallHook(TBlockModeCallHook* hook);
TBlockModeCallHook* BlockModeCallHook();
