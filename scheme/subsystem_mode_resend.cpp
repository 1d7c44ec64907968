// Re-sending the present mode through a subsystem, and saving the state of
// the blocks below it.

#include "scheme/block_mode_call_hook.h"
#include "scheme/block_state.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"

namespace {
TBlockModeCallHook* gBlockModeCallHook = nullptr;
}  // namespace

TBlockModeCallHook::~TBlockModeCallHook() = default;
void InstallBlockModeCallHook(TBlockModeCallHook* hook) { gBlockModeCallHook = hook; }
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
