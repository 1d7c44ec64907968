/*
 * Computes where the parts of a panel frame lie and which of them a point hits. Flags are taken
 * first because Layout depends on them, and HitTest reads the rectangles Layout stored, so a
 * change of flags or size needs a new Layout before the next hit test.
 */
#include "helper_objects/panel_frame_geometry.h"

#include "helper_objects/block_panel_helper.h"

void PanelFrameGeometry::Init() { *this = PanelFrameGeometry(); }

void PanelFrameGeometry::TakeFlags(const TBlockPanelHelper& panel) {
  Border = panel.Border;
  CaptionBar = panel.CaptionBar;
  // A close button needs a caption bar to sit in, so the panel's own flag counts only together
  // with that bar.
  CloseButton = panel.CaptionBar && panel.CloseButton;
  Sizeable = panel.Sizeable;
  Moveable = panel.Moveable;
}

void PanelFrameGeometry::Layout(int32_t width, int32_t height) {
  const int32_t m = Margin();
  const int32_t s = ButtonSize();
  Caption = {m, m, width - m, CaptionBar ? m + CaptionHeight : m};
  // With the default sizes and width 200, margin 4 and button size 15 give left 179 and an
  // inclusive right of 193.
  Close.Left = width - m - s - ButtonInset;
  Close.Top = m + ButtonInset;
  Close.Right = Close.Left + s - 1;
  Close.Bottom = Close.Top + s - 1;
  if (!Border) {
    Area = {0, 0, width, height};
    return;
  }
  // By default the area starts at 25 under a caption bar (4 + 19 + 2), or at 4 without one.
  const int32_t top = CaptionBar ? Caption.Bottom + CaptionGap : m;
  Area = {m, top, width - m, height - BorderWidth - 2};
}

int32_t PanelFrameGeometry::HitTest(int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (!Border) return pfzNone;
  // Tested before the caption, which surrounds the button. Both come before the sizing test, so
  // they work on a frame of fixed size.
  if (CloseButton && x >= Close.Left && x <= Close.Right && y >= Close.Top && y <= Close.Bottom)
    return pfzCloseButton;
  if (CaptionBar && x >= Caption.Left && y >= Caption.Top && y < Caption.Bottom &&
      x < (CloseButton ? Close.Left : Caption.Right))
    return pfzCaption;
  if (!Sizeable) return pfzNone;
  const int32_t m = Margin();
  const int32_t c = CornerZone;
  // Corners reach 20 pixels along each edge: at height 100, (2, 10) is the top left corner and (2,
  // 50) the left edge.
  if (x <= m) return y <= c ? pfzTopLeft : (y >= height - c ? pfzBottomLeft : pfzLeft);
  if (x >= width - m) return y <= c ? pfzTopRight : (y >= height - c ? pfzBottomRight : pfzRight);
  if (y <= m) return x <= c ? pfzTopLeft : (x >= width - c ? pfzTopRight : pfzTop);
  if (y >= height - m) return x <= c ? pfzBottomLeft : (x >= width - c ? pfzBottomRight : pfzBottom);
  return pfzNone;
}

void ConstrainPanelFrameSize(const TPanelAreaLimits& limits, int32_t areaDx, int32_t areaDy,
                             int32_t& width, int32_t& height) {
  int32_t areaWidth = width - areaDx;
  int32_t areaHeight = height - areaDy;
  // The minimum is applied after the maximum, so it wins when the two conflict. With areaDx 8 and
  // MinWidth 120, a proposed width of 100 becomes 128.
  if (limits.MaxWidth > 0 && areaWidth > limits.MaxWidth) areaWidth = limits.MaxWidth;
  if (limits.MinWidth > 0 && areaWidth < limits.MinWidth) areaWidth = limits.MinWidth;
  if (limits.MaxHeight > 0 && areaHeight > limits.MaxHeight) areaHeight = limits.MaxHeight;
  if (limits.MinHeight > 0 && areaHeight < limits.MinHeight) areaHeight = limits.MinHeight;
  width = areaWidth + areaDx;
  height = areaHeight + areaDy;
}
