#pragma once
// Calls by mode that walk a block and, for a subsystem, its children
// (children first, then the block) belong to the engine; it installs this
// hook so that the scheme can re-send the present mode.
#include <cstdint>

class TBlock;
struct ZPX_SGPDATA;

class TBlockModeCallHook {
 public:
  virtual ~TBlockModeCallHook();
  // Edit mode (`edit`) or calculation mode to the block and, for a
  // subsystem, every block below it.
  virtual void EditMode(TBlock* block, bool edit) = 0;
  // A global parameter changed: every block of the open scheme is told,
  // depth first (nothing while no scheme is open).
  virtual void GlobalParamChange(ZPX_SGPDATA* record) {}
};

// The installed hook (not owned), or null: nothing is sent then.
TBlockModeCallHook* InstallBlockModeCallHook(TBlockModeCallHook* hook);
TBlockModeCallHook* BlockModeCallHook();
