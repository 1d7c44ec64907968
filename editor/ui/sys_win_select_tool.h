#pragma once
// The scheme window's select tool, the idle mode: a press picks the object
// under the mouse (with Shift, adds it or takes it off the selection), starts
// the move of the selection, the band over empty ground, a resize at a grip
// of the selected block or a drag of a grabbed name or connection part; a
// move with the right button held drags the selection to another window;
// a plain move shows the cursor of the place.

#include <Qt>

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class TBlock;
class TConnection;
class TSysWinConnDrawTool;
class TSysWinConnEditTool;
class TSysWinDropTool;
class TSysWinMoveTool;
class TSysWinResizeTool;

class TSysWinSelectTool : public TSysWinTool {
 public:
  // A press starts the gesture of another tool: resizing, moving, dragging
  // a connection's part or the selection, drawing a connection.
  TSysWinSelectTool(TSchemeToolHost& host, TSysWinResizeTool& resizeTool, TSysWinMoveTool& moveTool,
                    TSysWinDropTool& dropTool, TSysWinConnEditTool& connEditTool,
                    TSysWinConnDrawTool& connDrawTool)
      : TSysWinTool(host),
        resizeTool_(resizeTool),
        moveTool_(moveTool),
        dropTool_(dropTool),
        connEditTool_(connEditTool),
        connDrawTool_(connDrawTool) {}

  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;

  // The sizing cursor over a handle of the shown print zone; false off
  // the handles.
  bool PrintZoneCursorAt(int32_t x, int32_t y, Qt::CursorShape& shape);
  void DoubleClickBlock(TBlock* block);
  // Runs the setup a model at an end of the only selected connection
  // offers (recorded for undo when it changed something); false without a
  // single selected connection.
  bool RunConnSetupOnDoubleClick();

 private:
  void MouseDownSelect(int32_t button, int32_t shift, int32_t x, int32_t y);
  void ClickOnBlock(int32_t button, int32_t shift, TBlock* block);
  void ClickOnConnection(int32_t button, int32_t shift, TConnection* connection);
  Qt::CursorShape CursorAt(int32_t x, int32_t y);

  TSysWinResizeTool& resizeTool_;
  TSysWinMoveTool& moveTool_;
  TSysWinDropTool& dropTool_;
  TSysWinConnEditTool& connEditTool_;
  TSysWinConnDrawTool& connDrawTool_;
};
