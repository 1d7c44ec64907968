#pragma once
// TPicEditView: the picture editor's work area as numbers. The work area
// (AreaWidth × AreaHeight picture units) is drawn DrawWidth × DrawHeight
// pixels large at the zoom, with the picture's main point in its middle
// (OriginX, OriginY); the window shows the part at (ScrollX, ScrollY) of
// ClientWidth × ClientHeight pixels. The window copies its scroll positions
// and client size in before it asks and applies DrawWidth, DrawHeight and the
// scroll positions afterwards; everything here is arithmetic that tests
// drive without widgets. Halves and "trunc" truncate toward zero.

#include <QString>

#include <cstdint>

#include "foundation/e_rect.h"
#include "foundation/points.h"
#include "pictures/graph_view.h"

class TGraphContainer;

class TPicEditView {
 public:
  // The zoom stays within 1 % … 1000 % (the largest choice of the zoom
  // list): a typed or wheeled percentage beyond it would give a work area no
  // widget can hold.
  static constexpr int32_t MinZoomPercent = 1;
  static constexpr int32_t MaxZoomPercent = 1000;
  // The work area never grows beyond this many picture units each way.
  static constexpr int32_t MaxAreaUnits = 200000;
  static constexpr int32_t InitialAreaUnits = 1600;

  double Zoom = 1.0;
  int32_t AreaWidth = InitialAreaUnits;
  int32_t AreaHeight = InitialAreaUnits;
  int32_t DrawWidth = InitialAreaUnits;
  int32_t DrawHeight = InitialAreaUnits;
  int32_t OriginX = InitialAreaUnits / 2;
  int32_t OriginY = InitialAreaUnits / 2;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;

  // Origin (OriginX, OriginY), angle 0, scale 1, the zoom, no variables.
  TGraphView EditorView() const;
  // The picture point of a work-area pixel.
  TPoint PicturePoint(int32_t x, int32_t y) const;
  // The same snapped to the grid when `snap` (steps below 1 count as no
  // snapping in that direction).
  TPoint SnappedPicturePoint(int32_t x, int32_t y, bool snap, int32_t gridDx,
                             int32_t gridDy) const;
  // A work-area pixel moved onto the grid of picture units around the
  // main point.
  TPoint SnapPixel(TPoint p, int32_t gridDx, int32_t gridDy) const;
  // A screen rectangle in picture units (left and top less the origin, all
  // four divided by the zoom).
  TERect ToPictureRect(const TERect& r) const;

  // Grows the half sizes so that the picture (at zoom 1 around its main
  // point) fits with `margin` to spare; an empty picture needs the margin.
  static void ComputeAutoWorkspace(TGraphContainer* picture, int32_t& halfWidth,
                                   int32_t& halfHeight, int32_t margin);
  // Grows the work area (never shrinks it) so that the picture fits with a
  // margin of 10; the view keeps its centre pixel. True when it grew.
  bool FitWorkArea(TGraphContainer* picture);
  // A new work-area size from the setup: the draw area follows, the origin
  // is its middle, both scroll positions 0, then FitWorkArea.
  void SetAreaSize(int32_t width, int32_t height, TGraphContainer* picture);

  // Sets the zoom to `percent` (below 1: 1 %, above the maximum: the
  // maximum) and centres the view on the anchor (given when either
  // coordinate is 0 or more), else on the selection (a non-empty
  // `selection`), else on the origin when the whole draw area fits, else
  // on the centre of what is visible. False (nothing changed) for a
  // percentage ≤ 0.
  bool SetZoom(double percent, int32_t anchorX, int32_t anchorY, const TERect& selection);
  // The zoom box's text of the current zoom, "100%".
  QString ZoomText() const;
  // The percentage a zoom text asks for (its leading number; 0 for none).
  static double ZoomTextPercent(const QString& text);
  // The next entry of the zoom list above (`larger`) or below the leading
  // integer of the text; 0 when there is none.
  static int32_t NextListedZoom(const QString& text, bool larger);
  // The anchor that keeps the point under the mouse (lastX, lastY) in place
  // when zooming to `percent`.
  void ZoomAtMouseAnchor(double percent, int32_t lastX, int32_t lastY, int32_t& anchorX,
                         int32_t& anchorY) const;
  // Ctrl+wheel: `step` percent up or down from the current zoom (at least 1).
  double WheelZoomPercent(bool up, int32_t step) const;
  // Scrolls so that the rectangle is in view (centred when it fits).
  void ScrollToRect(const TERect& r);
  // The largest scroll positions.
  int32_t MaxScrollX() const;
  int32_t MaxScrollY() const;

  // The zoom list of the zoom box and the menus, largest first.
  static const int32_t ZoomList[8];
};
