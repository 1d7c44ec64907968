// Re-sending the present mode through a subsystem, and saving the state of
// the blocks below it.

#include "foundation/installed_slot.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/block_state.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"

namespace {
TInstalledSlot<TBlockModeCallHook*> gBlockModeCallHook;
}  // namespace

TBlockModeCallHook::~TBlockModeCallHook() = default;
TBlockModeCallHook* InstallBlockModeCallHook(TBlockModeCallHook* hook) {
  return gBlockModeCallHook.Install(hook);
}
TBlockModeCallHook* BlockModeCallHook() { return gBlockModeCallHook; }

void TMacroBlock::ResendEditMode() {
  TModelCallGate* gate = ModelCallGate();
  const bool edit = !(gate && gate->CalcMode());
  // The engine's walk: every child first, then the subsystem's own model.
  if (TBlockModeCallHook* hook = BlockModeCallHook()) hook->EditMode(this, edit);
  if (edit) DrawLockHolder = nullptr;
}

void TMacroBlock::CallSaveState(TSnapShotSaveAux& context) {
  if (context.Continue == 0) return;
  TBlock::CallSaveState(context);
  if (!context.Nested) return;
  for (TBlock* child = FirstChild; child && context.Continue != 0; child = child->Next)
    child->CallSaveState(context);
}
