// What the scheme window opens for the selected block: a subsystem's own
// window, the setup its model offers (recorded for undo when it changed
// the block) and the editor of its auto-compiled model. A double click
// and the menu items run the same commands.

#include <memory>
#include <utility>

#include "editor/scheme_edit_host.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_store_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_model.h"

namespace {

// The undo record of a block changed by its model's setup.
constexpr int32_t kSetupBlockEditCode = 4;

bool ModelOffersSetup(const TBlock* block) { return block && (block->ModelFlags & bmSetup); }

}  // namespace

void TSysWinForm::OpenSubsystemWindow(TBlock* block) {
  if (auto* subsystem = dynamic_cast<TMacroBlock*>(block)) subsystem->ShowWindow();
}

void TSysWinForm::OpenSubsystemCommand() {
  if (System) OpenSubsystemWindow(System->NextSelectedBlock(nullptr));
}

void TSysWinForm::DllSetupCommand() {
  if (!System || EngineHost()->CalcIsRunning()) return;
  TBlock* block = System->NextSelectedBlock(nullptr);
  // In the calculation mode nothing is selected: the context menu's block.
  if (!block && EngineHost()->CalcMode()) block = MenuBlock;
  raise();
  if (!block) {
    // A connection's setup is offered by a model at one of its ends.
    selectTool_.RunConnSetupOnDoubleClick();
    return;
  }
  if (!ModelOffersSetup(block)) return;
  std::unique_ptr<TUndoEditBlock> record;
  if (SysUndoHolder().Enabled()) {
    record = std::make_unique<TUndoEditBlock>(kSetupBlockEditCode, System, block->NameUtf8(), 0, 0);
    record->SaveBefore(block);
  }
  const bool changed = BlockCallSetup(block);
  if (changed) {
    if (record) {
      record->SaveAfter(block);
      SysUndoHolder().Add(std::move(record));
    }
    SetSchemeModified(ckBlockEdited);
    UndoStoreHost().UpdateControls();
  }
  // The mouse events that follow the setup's window do not act on the scheme.
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(changed);
}


bool TSysWinForm::ModelEditorModuleLoaded(TBlock* block) {
  return block && block->AutoComp && block->AutoComp->Model && block->AutoComp->Model->Module;
}

void TSysWinForm::ModelEditorCommand() {
  TBlock* block = System ? System->NextSelectedBlock(nullptr) : nullptr;
  if (block && block->UsesAutoCompModel() && block->AutoComp->Model &&
      SchemeWindowHost().ModelEditorAllowed())
    block->AutoComp->Model->OpenEditor(block);
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(true);
}
