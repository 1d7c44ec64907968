#pragma once
// The scheme window's scroll tool: in the scroll mode the left button drags
// the workspace like a sheet of paper, the right button leaves the mode. By
// default the scheme is painted once into a buffer larger than the visible
// area and that picture follows the mouse, the scroll position set on the
// release; direct scrolling (a setting, and always in the large-zoom mode)
// scrolls on every move.

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class TSysWinScrollTool : public TSysWinTool {
 public:
  using TSysWinTool::TSysWinTool;

  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  // Sizes the buffer picture for a drag to come.
  void BeginScrollDrag();

 private:
  // True when the last mouse point stays where it was.
  bool ScrollDragMove(int32_t x, int32_t y, bool final);
  void SetScrollUpdating(bool value);
  void ClampScroll(int32_t& x, int32_t& y) const;

  // The buffer's margin x, margin y, shift x, shift y.
  int32_t buffer_[4] = {0, 0, 0, 0};
};
