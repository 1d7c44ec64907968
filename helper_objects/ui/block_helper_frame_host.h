#pragma once
// What a block panel's frame asks of the scheme window it sits in: its
// bounds in scheme units, the limits of the work area while the user drags
// or sizes it, and the window's messages (free the frames of hidden panels,
// open the block pop-up menu). The scheme window implements it.

#include <cstdint>

class TBlock;
class TBlockHelperFrame;

class TBlockHelperFrameHost {
 public:
  virtual ~TBlockHelperFrameHost();
  // The frame's bounds as scheme units: (position + scroll offset) and
  // size, each divided by the zoom and truncated; false when the window
  // cannot convert (no subsystem, zoom 0).
  virtual bool FrameToSchemeRect(TBlockHelperFrame* frame, int32_t& x, int32_t& y, int32_t& width,
                                 int32_t& height) = 0;
  // Keeps bounds being sized inside the work area (the left and top edges
  // cut the size).
  virtual void ClampFrameRect(int32_t& x, int32_t& y, int32_t& height, int32_t& width) = 0;
  // Keeps a frame being moved inside the work area.
  virtual void ClampFramePos(int32_t& x, int32_t& y, int32_t height, int32_t width) = 0;
  // Posts the message that frees the frames of hidden panels (WM_USER+6).
  virtual void PostFreeHiddenFrames() = 0;
  // Sets the pop-up context to the block and posts the message that opens
  // the block pop-up menu at the mouse (WM_USER+15).
  virtual void PostBlockPopup(TBlock* block) = 0;
  // The frame goes: the pop-up context is cleared.
  virtual void ClearPopupContext() = 0;
};
