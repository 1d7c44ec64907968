#pragma once
// The model-setup item of the scheme window's menus ("Настройка" of the
// Edit menu and of the context menu): whether it shows for the selection,
// whether the context menu takes it as its default, and its caption.

#include <QString>

class TBlock;
class TConnection;

struct TSetupMenuItemState {
  bool Visible = false;
  bool Default = false;  // the block's or connection's setup is what a double click runs
  QString Caption;
};

// `single`: the one selected block when nothing else is selected, else
// null; `connection`: the one selected connection or bus when no block is
// selected, else null (its end models are asked whether they set it up);
// `captionBlock`: the block whose setup-menu text names the item (the
// block under the context menu's point, or the selected one).
TSetupMenuItemState SetupMenuItemState(TBlock* single, TConnection* connection,
                                       const TBlock* captionBlock, bool editable,
                                       bool calcRunning);
