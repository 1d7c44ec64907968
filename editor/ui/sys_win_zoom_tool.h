#pragma once
// The scheme window's zoom tool: in the zoom mode a left click zooms in one
// step at the point, a right click leaves the mode, and a rectangle dragged
// with the mouse is zoomed to fill the view.

#include <QStringList>

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class QComboBox;

class TSysWinZoomTool : public TSysWinTool {
 public:
  using TSysWinTool::TSysWinTool;

  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  void ZoomClick(int32_t button, int32_t shift, int32_t x, int32_t y);
  // Zoom to the rectangle from (DragStartX, DragStartY) to (x, y), workspace pixels.
  void ZoomToRect(int32_t x, int32_t y, bool limitToList, bool update);
  // The entries of the zoom box.
  static QStringList ZoomItems(const QComboBox* box);
};
