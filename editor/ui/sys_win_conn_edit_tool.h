#pragma once
// The scheme window's connection editing tool: a grabbed part (a point,
// curve handle, name label or text of a connection or bus, or a block's
// name label) follows the mouse as an inverted outline and lands at the
// release; a dropped end moves, is cut loose, re-attached or joins the
// connection or bus under it. The context-menu commands on lines, nodes and
// variable names act on the part under the menu. The edits themselves are
// TConnPartEdits, TConnJoiner and TConnEditCommands.

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class TBlock;
class TConnEditCommands;
class TConnection;
class TPlainConnection;
class TSysWinConnDrawTool;
class TSysWinConnEndMenu;
class TSysWinMoveTool;

class TSysWinConnEditTool : public TSysWinTool {
 public:
  // A dragged part moves with the move tool's steps; a dropped end gets
  // its variable from the end menus.
  TSysWinConnEditTool(TSchemeToolHost& host, TSysWinMoveTool& moveTool,
                      TSysWinConnDrawTool& connDrawTool, TSysWinConnEndMenu& connEndMenu)
      : TSysWinTool(host),
        moveTool_(moveTool),
        connDrawTool_(connDrawTool),
        connEndMenu_(connEndMenu) {}

  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  // The name label or connection part hit by the press follows the mouse.
  void DragGrabbedPart(int32_t x, int32_t y, bool moving);
  void DragConnPart(int32_t x, int32_t y, bool moving);
  void DragBlockName(int32_t x, int32_t y, bool moving);
  // x, y: the drop or click position in scheme units, snapped.
  void DropConnPoint(int32_t x, int32_t y);
  void DropOnBlock(int32_t x, int32_t y, TBlock* block);
  void DropOnBus(int32_t x, int32_t y, TConnection* bus);
  void DropBusOnBlock(int32_t x, int32_t y, TBlock* block);
  // The variable, channel or port menu for a dropped end (at TargetBlock
  // or TargetBus).
  static constexpr int32_t kDroppedEndBlockVars = 0;
  static constexpr int32_t kDroppedEndBusChannels = 1;
  static constexpr int32_t kDroppedEndBusPorts = 2;
  void ShowDroppedEndMenu(int32_t menu, int32_t x, int32_t y);
  // The answer (6 Yes) to cutting an end loose.
  int32_t AskDisconnect(bool isBus, bool fromBus);
  void DetachToFreePoint(int32_t x, int32_t y);
  void DetachFromBus(int32_t x, int32_t y);
  void MoveConnPoint(int32_t x, int32_t y);
  // Joins what the mouse mode holds (the end dragged in mode 4, the
  // connection drawn in mode 8, the start in mode 7) to `target` at (x, y).
  void JoinConnections(int32_t x, int32_t y, TConnection* target);
  void JoinBuses(int32_t x, int32_t y, TConnection* target);
  // Back to the idle mode after a join question; `joined`: the hit record
  // is spent and the joined result is drawn.
  void EndJoin(bool joined);
  bool StartEndHasSource();
  void AddNodeAtDown(bool update);
  void DeleteWholeConnection();
  void M_AddNodeClick();
  void M_DelNodeClick();
  void M_MakeCurveClick();
  void M_DelLineClick();
  // The hit node or line of the hit connection (the whole connection when
  // it has two points), one undo step.
  void DeleteConnPart(bool (TConnEditCommands::*deletePart)(TPlainConnection*, int32_t));
  void M_DelBranchClick();
  void M_VarNameAutoClick();
  // `tag` 0 left-up, 1 right-up, 2 left-down, 3 right-down; `ticked`: the
  // item marked the present corner when it was chosen.
  void M_VarNameLeftUpClick(int32_t tag, bool ticked);
  void LinkConnEditCommands();

 private:
  TSysWinMoveTool& moveTool_;
  TSysWinConnDrawTool& connDrawTool_;
  TSysWinConnEndMenu& connEndMenu_;
  // The grabbed segment's start and the axes it keeps while it is dragged.
  int32_t hitSegX_ = 0;
  int32_t hitSegY_ = 0;
  bool hitLockX_ = false;
  bool hitLockY_ = false;
};
