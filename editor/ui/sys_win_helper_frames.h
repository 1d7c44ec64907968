#pragma once
// The frames of block panels over the scheme window's work area: made for
// visible panels, placed by the zoom and the scroll position, stacked by
// the layer order of their blocks, and freed with their panels or the
// window.

#include <cstdint>

#include "foundation/e_rect.h"

class QWidget;
class TBlockPanel;
class TSysWinForm;

class TSysWinHelperFrames {
 public:
  explicit TSysWinHelperFrames(TSysWinForm& form) : form_(form) {}
  TSysWinHelperFrames(const TSysWinHelperFrames&) = delete;
  TSysWinHelperFrames& operator=(const TSysWinHelperFrames&) = delete;

  QWidget* ShowHelperFrame(TBlockPanel* panel, bool toFront);
  void PlaceHelperFrame(TBlockPanel* panel);
  void PlaceAllHelperFrames();
  // Frames for the subsystem's visible panels when the window opens.
  void ShowVisibleHelperFrames();
  void FreeHelperFrames();
  void FreeHiddenHelperFrames();
  // A frame's rectangle in scheme units, and the places a frame may take.
  bool FrameToSchemeRect(QWidget* frame, TERect& rect);
  void ClampFrameRect(int32_t& x, int32_t& y, int32_t& height, int32_t& width);
  void ClampFramePos(int32_t& x, int32_t& y, int32_t height, int32_t width);
  // The frames above the scheme again (after its picture came to the front).
  void BringHelperFramesToFront();
  // The frames after a scroll, and on the request a frame posts when its
  // panel was hidden.
  void PlaceHelperFramesAfterScroll();
  void FreeHiddenPanelFramesOnRequest();

 private:
  TSysWinForm& form_;
};
