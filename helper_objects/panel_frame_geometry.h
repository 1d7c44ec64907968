#pragma once
// PanelFrameGeometry: the layout of a block panel's frame: the 3D border,
// the caption bar with its close button, the panel area the model draws in,
// and the zones the mouse grabs to move or size the frame. Pure arithmetic,
// shared by the panel (its panel-area size while no frame exists) and the
// frame.

#include <cstdint>

class TBlockPanelHelper;

// Edges of a part of the frame, in frame pixels.
struct TPanelFrameRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// Mouse zones of a frame (what HitTest answers and the drag modes).
enum : int32_t {
  pfzNone = 0,
  pfzCloseButton = 1,
  pfzCaption = 2,  // moves the frame
  pfzTopLeft = 3,
  pfzLeft = 4,
  pfzBottomLeft = 5,
  pfzBottom = 6,
  pfzBottomRight = 7,
  pfzRight = 8,
  pfzTopRight = 9,
  pfzTop = 10,
};

struct PanelFrameGeometry {
  bool Border = false;
  bool CloseButton = false;  // shown: caption bar and close button
  bool CaptionBar = false;
  bool Sizeable = false;
  bool Moveable = false;
  int32_t BorderWidth = 2;
  int32_t CaptionHeight = 19;
  int32_t CaptionGap = 2;    // below the caption bar
  int32_t ButtonInset = 2;
  int32_t TextIndent = 2;
  int32_t FontHeight = 16;   // caption height minus 3
  int32_t CornerZone = 20;

  // Computed by Layout.
  TPanelFrameRect Caption;
  TPanelFrameRect Close;  // right and bottom inclusive (left + size - 1)
  TPanelFrameRect Area;   // the panel area; right and bottom exclusive

  void Init();
  void TakeFlags(const TBlockPanelHelper& panel);
  void Layout(int32_t width, int32_t height);
  int32_t Margin() const { return BorderWidth + 2; }
  int32_t ButtonSize() const { return CaptionHeight - 2 * ButtonInset; }

  // The zone under (x, y) of a laid-out frame of that size; 0 without a
  // border.
  int32_t HitTest(int32_t x, int32_t y, int32_t width, int32_t height) const;
};

// The limits of the panel area (a value of 0 or less is no limit).
struct TPanelAreaLimits {
  int32_t MinWidth = -1;
  int32_t MaxWidth = -1;
  int32_t MinHeight = -1;
  int32_t MaxHeight = -1;
};

// Corrects a proposed frame size so that its panel area keeps within the
// limits; `areaDx` and `areaDy` are what the frame adds around the panel
// area (the frame size minus the panel-area size).
void ConstrainPanelFrameSize(const TPanelAreaLimits& limits, int32_t areaDx, int32_t areaDy,
                             int32_t& width, int32_t& height);
