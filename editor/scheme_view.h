#pragma once
// How a scheme window paints its subsystem, apart from the widgets: the
// direct paint of the visible area, the buffered repaint through a bitmap
// with a margin, and the cached paint that keeps a picture of the static
// scheme and redraws over it only the blocks whose look follows their
// variables. Every path draws into `Screen`, the picture of the window's
// visible client area that the paint widget shows; the widget only copies
// it. Objects are taken from a spatial index for the area being drawn, so a
// paint costs what is visible, not what the subsystem holds.
//
// Coordinates: workspace pixels are scheme units times the zoom. `ScrollX`,
// `ScrollY` give the workspace pixel at the top-left corner of the client
// area; a drawing offset is where the workspace origin lies on the target.

#include <QColor>
#include <QImage>
#include <QRegion>

#include <cstdint>
#include <vector>

#include "editor/block_rect_cache.h"
#include "editor/scheme_spatial_index.h"
#include "foundation/e_rect.h"
#include "scheme/macro_block.h"

class QPainter;
class TBlock;

// Margins and shift of a buffer bitmap (standard: 50, 50, 0, 0).
struct TPaintBuffer {
  int32_t MarginX = 50;
  int32_t MarginY = 50;
  int32_t ShiftX = 0;
  int32_t ShiftY = 0;
};

// Thinning of the grid: only every k-th grid line carries points, so that
// drawn points are never closer than 10 pixels (k = ceil(10 / step) below
// a step of 10 pixels, else 1).
int32_t GridThinning(double pixelStep);

class TSchemeView {
 public:
  TSchemeView();
  virtual ~TSchemeView();
  TSchemeView(const TSchemeView&) = delete;
  TSchemeView& operator=(const TSchemeView&) = delete;

  // --- What the window sets ---
  TMacroBlock* System = nullptr;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  bool LargeZoom = false;
  bool NoScrollBars = false;
  // The scroll box's colour (outside the workspace) and the system window
  // colour (the plain background).
  QColor ScrollBoxColor;
  QColor WindowColor;

  // --- Paint state ---
  QImage Screen;  // the visible client area, ClientWidth x ClientHeight
  QImage BackBitmap;  // null when there is none
  bool BackBitmapValid = false;
  double BufferZoom = -1.0;
  int32_t LastClientWidth = -1;
  int32_t LastClientHeight = -1;
  int32_t LastScrollX = -1;
  int32_t LastScrollY = -1;
  bool HasDynamicLook = true;
  bool RefreshPending = false;
  // The program-wide rectangle object drawing may consult (pixels of the
  // target canvas), set before the objects are drawn.
  TERect OutputClipRect;

  // In the calculation mode: the blocks of the last paint of the whole
  // visible area, in workspace pixels, for the mouse of the models. Empty
  // in the editing mode and after a paint of part of the area.
  TBlockRectCache RectCache;

  // Brings `Screen` to the client size; a new size leaves it for the next
  // paint (filled with the scroll-box colour, no size marked as drawn).
  void SetClientSize(int32_t width, int32_t height);

  // --- The paint paths ---
  void Refresh(bool full);
  void Repaint(const TPaintBuffer& buffer, bool toScreen, QImage* target);
  void PaintCached(const TPaintBuffer& buffer);
  void PaintDirect();
  // Scrolls to (x, y): the part of the picture still visible moves and only
  // the uncovered strips are drawn; when `Screen` holds no picture of the
  // place left at the present size (none drawn yet, or the size changed
  // since), the whole area is drawn. The position is taken as it is.
  void ScrollTo(int32_t x, int32_t y);
  // Draws the rectangle of the client area (client coordinates) anew, with
  // the overlay (selection marks, print zone) unless `overlay` is false;
  // false when the calculation kept the scheme past the main thread's bound
  // (the rectangle then shows the scroll box's colour).
  bool PaintArea(const TERect& area, bool overlay = true);

  // --- The painting steps ---
  void PaintBackground(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                       QPainter& canvas);
  // Objects meeting `area` (pixels of the target canvas).
  void PaintObjects(int32_t offsetX, int32_t offsetY, const TERect& area, QPainter& canvas);
  void PaintOverlay(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                    QPainter& canvas);
  void PaintGrid(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                 QPainter& canvas);
  void RedrawDynamicBlocks(int32_t originX, int32_t originY, QPainter& canvas);
  // True while the calculation does not run; otherwise whether some block
  // of the subsystem has a visual binding to redraw.
  bool AnyDynamicBlock();

  // The objects changed in a way the scheme does not announce (connection
  // geometry, looks): the index and the cached picture are rebuilt.
  void ObjectsChanged();
  // The objects changed and every change was announced to the index: the
  // cached picture is rebuilt, the index takes in only what changed (the
  // whole view is drawn anew, so the changed places are not kept).
  void AnnouncedObjectsChanged();
  // After the objects changed where the view was not told how (an undo
  // step): the places where the rectangles of the last paint and those of
  // the objects now differ are drawn anew, with `extra` (workspace pixels);
  // the whole view when nothing moved, came or went (a look or a text
  // changed in place) or the places are not known. Returns the client
  // pixels drawn. `announced`: every change was announced to the index,
  // whose entries of what changed give the places (the others are not
  // looked at).
  QRegion RedrawChangedObjects(const std::vector<TERect>& extra, bool announced = false);
  TSchemeSpatialIndex& Index() { return index_; }

  // The subsystem's refresh switch and missed-refresh mark (set by models
  // through the window-refresh service).
  static bool RefreshDisabled(TMacroBlock* system);
  static void SetRefreshMissed(TMacroBlock* system);

 protected:
  // Later parts of the window draw here: the selection frame and marks.
  virtual void DrawSelectionMarks(int32_t offsetX, int32_t offsetY, QPainter& canvas) {}

 private:
  bool CalcRunning() const;
  bool CalcMode() const;
  bool RunWithoutEvents() const;
  // Where a buffer bitmap's workspace origin lies, and its size.
  void BufferGeometry(const TPaintBuffer& buffer, int32_t& offsetX, int32_t& offsetY,
                      int32_t& width, int32_t& height) const;
  // Background, objects and overlay of the whole target.
  void PaintAll(int32_t offsetX, int32_t offsetY, QImage& target);
  // Copies a buffer bitmap onto the screen.
  void CopyToScreen(const QImage& bitmap, int32_t offsetX, int32_t offsetY);
  void DrawPrintZone(int32_t offsetX, int32_t offsetY, QPainter& canvas);
  void FillBlockRectCache(const std::vector<TDrawnEntry>& drawn, int32_t offsetX,
                          int32_t offsetY, bool wholeView);

  // Pixels around an area that drawing also looks at: texts and marks
  // reach beyond the rectangles the index keeps.
  static constexpr int32_t kAreaSlack = 24;

  TSchemeSpatialIndex index_;
  TDrawSubset drawnSubset_;
  // The drawing offset `BackBitmap` was built at.
  int32_t backOffsetX_ = 0;
  int32_t backOffsetY_ = 0;
};
