#pragma once
// What the window services need of an open subsystem window beyond opening,
// placing and closing it (those go through the subsystem's own window
// hooks): scrolling, zoom, visibility and screen coordinates, its bars and
// scrolling mode, and a redraw. The editor installs its view; with none
// installed the services act as if no window could do these things.
//
// A scroll request made while the window is closed is kept for the
// subsystem; the window takes it when it opens.

#include <cstdint>

class TMacroBlock;
class TSysWinForm;

class TSysWindowView {
 public:
  virtual ~TSysWindowView();
  // An area in window pixels (scheme coordinates times the zoom). Flags:
  // 0x1 zoom so that it fits, 0x2 centre it even when fully visible.
  virtual void ScrollToArea(TSysWinForm* window, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t flags) = 0;
  // An area in scheme coordinates.
  virtual bool AreaVisible(TSysWinForm* window, int32_t x, int32_t y, int32_t width,
                           int32_t height) = 0;
  // Keeps the point (x, y) in place.
  virtual void SetZoom(TSysWinForm* window, double percent, int32_t x, int32_t y) = 0;
  virtual bool ScreenPoint(TSysWinForm* window, int32_t x, int32_t y, int32_t& screenX,
                           int32_t& screenY) = 0;
  // A view port showing the subsystem without its window.
  virtual bool ViewPortScreenPoint(TMacroBlock* subsystem, int32_t x, int32_t y, int32_t& screenX,
                                   int32_t& screenY) {
    return false;
  }
  // Writes the window's bars and options into the subsystem's flag word.
  virtual void StoreFlags(TSysWinForm* window) = 0;
  virtual void RearrangeBars(TSysWinForm* window) = 0;
  // Follows the flag word's scrolling mode, keeping the same part in view.
  virtual void SwitchScrollMode(TSysWinForm* window) = 0;
  virtual void Redraw(TSysWinForm* window) = 0;
};

TSysWindowView* InstallSysWindowView(TSysWindowView* view);
TSysWindowView* SysWindowView();

struct TPendingWindowScroll {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Flags = 0;
};

// Keeps (replacing) the request for the subsystem's next opening.
void StorePendingWindowScroll(TMacroBlock* subsystem, const TPendingWindowScroll& request);
// Takes the stored request; false when there is none.
bool TakePendingWindowScroll(TMacroBlock* subsystem, TPendingWindowScroll& request);
