#pragma once
// TSysWinState, what a scheme window keeps between events: its kind and
// placement, the gesture under way (shared with its tools, the tools'
// own state is theirs), and the subsystem shown. Other code reads it
// through TSysWinForm::State().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/calc_mouse.h"
#include "editor/ui/scheme_tool_host.h"
#include "foundation/e_rect.h"
#include "scheme/sys_menu_block_item.h"

class TBlock;
class TCalcTimer;
class TConnection;
class TMacroBlock;

struct TSysWinState : TSchemeGesture {
  // A registered sub-window's kind (TSysWinForm::kPlainWindow ...).
  int32_t WindowKind = 0;
  bool PlacementPending = true;
  // The width the window was first shown with, before its stored placement
  // gave it another (-1: none).
  int32_t UnplacedWidth = -1;
  std::string CaptionText;
  TBlock* MenuBlock = nullptr;
  int32_t ScrollMaxX = 0;
  int32_t ScrollMaxY = 0;
  bool Editable = true;
  TMacroBlock* System = nullptr;
  // The large-zoom mode and the switched-off scroll bars are kept by the
  // view (View().LargeZoom, View().NoScrollBars), which paints by them.

  // The calculation-mode mouse.
  TCalcMouse CalcMouseState;
  // Model items of the menus: registered items shown now (not owned; an
  // item's tag is its index) and the items models added for this opening
  // (tags follow).
  std::vector<TSysMenuBlockItem*> BlockMenuItems;
  std::vector<std::unique_ptr<TSysMenuBlockItem>> BlockSubMenuItems;
  TCalcTimer* RefreshTimer = nullptr;
};
