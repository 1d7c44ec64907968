#pragma once
// What a double click in a scheme window opens for the selection: the
// block's window, its model's setup or editor, a connection setup a model
// at an end of the connection offers, or the properties of the selection.

#include <cstdint>

class TBlock;
class TConnection;
class TMacroBlock;

enum class TDoubleClickAction {
  Nothing,
  OpenWindow,   // the subsystem block's own window
  ModelSetup,   // the setup command of the editing window
  ModelEditor,  // the editor of the block's auto-compiled model
  Properties,   // the properties of the selection
  ConnSetup,    // the setup a model at an end of the connection offers
  BlockSetup,   // the block's setup outside the editing (not editable)
};

struct TDoubleClickChoice {
  TDoubleClickAction Action = TDoubleClickAction::Nothing;
  TBlock* Block = nullptr;
  TConnection* Connection = nullptr;
};

// Whether the block has a setup function and calls it on a double click.
bool BlockSetupOnDoubleClick(const TBlock* block);

// The choice for a double click on one block in an editable window.
TDoubleClickAction DoubleClickBlockAction(TBlock* block);

// The choice for the selection of `system`. A single selected connection
// or bus asks the models at its ends whether they offer a setup (asking
// only; nothing runs).
TDoubleClickChoice ChooseDoubleClickAction(TMacroBlock* system, bool editable);
