#pragma once
// The scheme window's band tool: a dotted rectangle dragged with the mouse.
// In the selection mode it selects the objects inside (with Shift, in
// addition to the selection there is); after "Задать зону печати" it sets
// the print zone. The zoom tool draws its rectangle with it too.

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class TSysWinBandTool : public TSysWinTool {
 public:
  using TSysWinTool::TSysWinTool;

  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  // The rectangle follows the mouse from where the drag started.
  void FollowMouse(int32_t x, int32_t y);
  // Inverts the dotted rectangle between two workspace points.
  void DrawRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The print zone from the rectangle dragged from (DragStartX, DragStartY)
  // to (x, y), workspace pixels.
  void SetPrintZoneFromDrag(int32_t x, int32_t y, bool finish);

 private:
  void EndRubberBand(int32_t shift, int32_t x, int32_t y);
};
