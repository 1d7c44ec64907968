// The scheme window's commands for name labels, switching connections off,
// drawing order and selection groups, and the steps of its commands that
// other parts of the window provide.

#include "editor/scheme_edit_commands.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/ui/window_activation.h"
#include "scheme/macro_block.h"

// Carries out menu commands on the block or connection held in HitBlock and HitConnection, or on
// the selection in System. Each goes through a temporary TSchemeEditCommands and then
// UpdateControls; the switching and reordering commands also restore or activate the window at the
// end.
void TSysWinForm::M_BlockNameUpClick() {
  if (!HitBlock || !System) return;
  TSchemeEditCommands(System).SetBlockNameLabel(HitBlock, TSchemeEditCommands::nlAbove);
  UpdateControls(true);
}

void TSysWinForm::M_BlockNameDownClick() {
  if (!HitBlock || !System) return;
  TSchemeEditCommands(System).SetBlockNameLabel(HitBlock, TSchemeEditCommands::nlBelow);
  UpdateControls(true);
}

void TSysWinForm::M_BlockNameHideClick() {
  if (!HitBlock || !System) return;
  TSchemeEditCommands(System).SetBlockNameLabel(HitBlock, TSchemeEditCommands::nlHide);
  UpdateControls(true);
}

void TSysWinForm::M_BlockNameShowToggleClick() {
  if (!HitBlock || !System) return;
  TSchemeEditCommands(System).SetBlockNameLabel(HitBlock, TSchemeEditCommands::nlToggle);
  UpdateControls(true);
}

// HitIndex and HitKind go along with HitConnection, so all three must come from the same hit. A
// false result skips the refresh.
void TSysWinForm::M_VarNameShowToggleClick() {
  if (!HitConnection || !System) return;
  if (TSchemeEditCommands(System).ToggleVarName(HitConnection, HitIndex, HitKind))
    UpdateControls(true);
}

// Needs an editable window as well as a System, and leaves the window untouched when the command
// returns false.
void TSysWinForm::M_DisableConn1Click() {
  if (!System || !Editable) return;
  if (!TSchemeEditCommands(System).SwitchSelectedConnections()) return;
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

// The null check comes first in the condition, so the command never runs without a System.
void TSysWinForm::M_SendToBackClick() {
  if (!System || !TSchemeEditCommands(System).ReorderSelection(false)) return;
  // The panel frames follow their blocks' drawing order, so they are restacked after the blocks
  // have been reordered.
  helperFrames_.BringHelperFramesToFront();
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::M_BringToFrontClick() {
  if (!System || !TSchemeEditCommands(System).ReorderSelection(true)) return;
  helperFrames_.BringHelperFramesToFront();
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

// Acts on System alone, so it needs no hit block, and refreshes whatever the outcome.
void TSysWinForm::M_GroupClick() {
  if (!System) return;
  TSchemeEditCommands(System).ChangeGroups(TSchemeEditCommands::grGroup);
  UpdateControls(false);
}

void TSysWinForm::M_UngroupClick() {
  if (!System) return;
  TSchemeEditCommands(System).ChangeGroups(TSchemeEditCommands::grUngroup);
  UpdateControls(false);
}

void TSysWinForm::M_UngroupAllClick() {
  if (!System) return;
  TSchemeEditCommands(System).ChangeGroups(TSchemeEditCommands::grUngroupAll);
  UpdateControls(false);
}

