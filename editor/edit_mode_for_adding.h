#pragma once
// Adding blocks to a subsystem needs the editing mode. In calculation mode
// the user is asked whether to switch ("SwitchToEditToAddBlocks"); the
// question is not asked while a calculation runs or while editing is not
// allowed. The switch itself belongs to the caller (a scheme window leaves
// the mode its own way, the main window through the run control).

enum class TAddingModeAnswer {
  EditingAlready,  // add at once
  SwitchAgreed,    // switch to the editing mode, then add
  Refused,         // add nothing
};

TAddingModeAnswer AskEditModeForAdding();
