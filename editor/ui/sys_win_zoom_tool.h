#pragma once
// The scheme window's zoom tool: in the zoom mode a left click zooms in one
// step at the point, a right click leaves the mode, and a rectangle dragged
// with the mouse is zoomed to fill the view; and the zoom steps, the zoom to
// the objects and the zoom at the mouse that commands, keys and the wheel ask
// for.

#include <QStringList>

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class QComboBox;

class TSysWinBandTool;

class TSysWinZoomTool : public TSysWinTool {
 public:
  // The band tool draws the zoom rectangle.
  TSysWinZoomTool(TSchemeToolHost& host, TSysWinBandTool& bandTool)
      : TSysWinTool(host), bandTool_(bandTool) {}

  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  void ZoomClick(int32_t button, int32_t shift, int32_t x, int32_t y);
  // Zoom to the rectangle from (DragStartX, DragStartY) to (x, y), workspace pixels.
  void ZoomToRect(int32_t x, int32_t y, bool limitToList, bool update);
  // A zoom item of the context menu (its tag the percent).
  void MP_Zoom500Click(int32_t tag);
  // The zoom button: the zoom mode on or off.
  void ToolButton6aClick();
  // One step of the zoom list in, keeping the scheme point (x, y) in the
  // middle (below 0: the window chooses it), or out.
  void ZoomInStep(int32_t x, int32_t y);
  void ZoomOutStep();
  // The zoom that shows all objects (or the selected ones) in the view.
  void ZoomToObjects(bool selectedOnly);
  void M_ZoomAllClick();
  // The zoom in percent keeping the scheme point under the mouse where it is.
  bool ZoomAtMouse(double percent);
  // The entries of the zoom box.
  static QStringList ZoomItems(const QComboBox* box);
  void ZoomByKeyStep(bool zoomIn);

 private:
  TSysWinBandTool& bandTool_;
};
