/*
 * Converts between work-area pixels and picture units, and works out the sizes, origin and scroll
 * positions that follow from a zoom or a new area size. Area sizes are in picture units; draw
 * sizes, origin and scroll positions are in pixels at the current Zoom, so a change of Zoom or
 * area has to recompute them together, as SetZoom, SetAreaSize and FitWorkArea do. For a zoom at
 * the mouse, ZoomAtMouseAnchor is asked first and its result is handed to SetZoom, since both work
 * from the old Zoom.
 */
#include "picture_editor/pic_edit_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry_helpers.h"
#include "foundation/number_texts.h"
#include "foundation/text_helpers.h"
#include "pictures/graph_container.h"

const int32_t TPicEditView::ZoomList[8] = {1000, 500, 200, 150, 100, 75, 50, 25};

TGraphView TPicEditView::EditorView() const {
  TGraphView view;
  view.Origin = TPoint{OriginX, OriginY};
  view.Zoom = Zoom;
  return view;
}

// With the origin at 800 and zoom 2, pixel 841 gives 41 / 2 = 20.5 and so unit 20. The subtraction
// is done in doubles, where it cannot overflow int32.
TPoint TPicEditView::PicturePoint(int32_t x, int32_t y) const {
  return TPoint{TruncateToInt32((double(x) - OriginX) / Zoom),
                TruncateToInt32((double(y) - OriginY) / Zoom)};
}

TPoint TPicEditView::SnappedPicturePoint(int32_t x, int32_t y, bool snap, int32_t gridDx,
                                         int32_t gridDy) const {
  TPoint p = PicturePoint(x, y);
  if (snap) {
    if (gridDx > 0) p.x = RoundToMultiple(p.x, gridDx);
    if (gridDy > 0) p.y = RoundToMultiple(p.y, gridDy);
  }
  return p;
}

// Goes to picture units, snaps there and comes back to pixels, because the grid is defined in
// units. With origin 800, zoom 2 and step 10, pixel 841 becomes unit 20, already a multiple, and
// returns as 800 + 20 * 2 = 840.
TPoint TPicEditView::SnapPixel(TPoint p, int32_t gridDx, int32_t gridDy) const {
  if (gridDx > 0)
    p.x = OriginX +
          TruncateToInt32(RoundToMultiple(TruncateToInt32((p.x - OriginX) / Zoom), gridDx) * Zoom);
  if (gridDy > 0)
    p.y = OriginY +
          TruncateToInt32(RoundToMultiple(TruncateToInt32((p.y - OriginY) / Zoom), gridDy) * Zoom);
  return p;
}

TERect TPicEditView::ToPictureRect(const TERect& r) const {
  return TERect(TruncateToInt32((double(r.Left) - OriginX) / Zoom),
                TruncateToInt32((double(r.Top) - OriginY) / Zoom),
                TruncateToInt32(r.Width / Zoom), TruncateToInt32(r.Height / Zoom));
}

// The half sizes are both input and output: the values passed in are a lower limit for the result.
void TPicEditView::ComputeAutoWorkspace(TGraphContainer* picture, int32_t& halfWidth,
                                        int32_t& halfHeight, int32_t margin) {
  TERect r;
  if (picture) r = picture->GetRect(PlainGraphView());
  if (r.IsEmpty()) {
    halfWidth = std::max(halfWidth, margin);
    halfHeight = std::max(halfHeight, margin);
    return;
  }
  // The area is symmetric about the main point, so the side reaching further decides. With margin
  // 10, low -30 and high 50 the sides need 40 and 60, and half becomes at least 60. The cap at
  // INT32_MAX / 2 lets callers double the result within int32.
  auto grow = [margin](int32_t& half, int64_t low, int64_t high) {
    int64_t need = half;
    if (low <= 0) need = std::max<int64_t>(need, margin - low);
    if (high >= 0) need = std::max<int64_t>(need, high + margin);
    half = int32_t(std::min<int64_t>(need, INT32_MAX / 2));
  };
  grow(halfWidth, r.Left, int64_t(r.Left) + r.Width);
  grow(halfHeight, r.Top, int64_t(r.Top) + r.Height);
}

// The current half sizes are recovered from the origin. At zoom 1 with origin 800, a picture
// reaching 900 to the right needs 910, so AreaWidth and DrawWidth become 1820 and OriginX 910. A
// direction that needs no growth is left untouched, which also preserves an odd area size.
bool TPicEditView::FitWorkArea(TGraphContainer* picture) {
  int32_t hx = TruncateToInt32(OriginX / Zoom);
  int32_t hy = TruncateToInt32(OriginY / Zoom);
  const int32_t oldHx = hx;
  const int32_t oldHy = hy;
  ComputeAutoWorkspace(picture, hx, hy, 10);
  hx = std::min(hx, MaxAreaUnits / 2);
  hy = std::min(hy, MaxAreaUnits / 2);
  bool grew = false;
  if (hx > oldHx) {
    AreaWidth = 2 * hx;
    DrawWidth = TruncateToInt32(AreaWidth * Zoom);
    OriginX = DrawWidth / 2;
    grew = true;
  }
  if (hy > oldHy) {
    AreaHeight = 2 * hy;
    DrawHeight = TruncateToInt32(AreaHeight * Zoom);
    OriginY = DrawHeight / 2;
    grew = true;
  }
  // The client size does not change here, so the view keeps its position.
  ScrollX = std::max(0, ScrollX);
  ScrollY = std::max(0, ScrollY);
  return grew;
}

void TPicEditView::SetAreaSize(int32_t width, int32_t height, TGraphContainer* picture) {
  AreaWidth = std::clamp(width, 1, MaxAreaUnits);
  AreaHeight = std::clamp(height, 1, MaxAreaUnits);
  DrawWidth = TruncateToInt32(AreaWidth * Zoom);
  DrawHeight = TruncateToInt32(AreaHeight * Zoom);
  OriginX = DrawWidth / 2;
  OriginY = DrawHeight / 2;
  ScrollX = ScrollY = 0;
  // Needs the new origin and the old Zoom in place, as it derives the half sizes from them. A
  // requested width of 100 with a picture reaching 200 to the right ends as 2 * 210 = 420.
  FitWorkArea(picture);
}

bool TPicEditView::SetZoom(double percent, int32_t anchorX, int32_t anchorY,
                           const TERect& selection) {
  // Written as a negation so that NaN is refused as well.
  if (!(percent > 0)) return false;
  percent = std::clamp(percent, double(MinZoomPercent), double(MaxZoomPercent));
  const double z = percent * 0.01;
  // The point to centre on, in units from the work area's top left corner. It must be taken with
  // the old Zoom, because the anchor, selection and scroll positions are pixels at that zoom.
  double fx, fy;
  if (anchorX >= 0 || anchorY >= 0) {
    fx = anchorX / Zoom;
    fy = anchorY / Zoom;
  } else if (!selection.IsEmpty()) {
    // Summed in doubles: a selection at the edge of the int32 range reaches
    // past it.
    fx = (double(selection.Left) + selection.Width / 2) / Zoom;
    fy = (double(selection.Top) + selection.Height / 2) / Zoom;
  } else if (DrawWidth <= ClientWidth && DrawHeight <= ClientHeight) {
    fx = OriginX / Zoom;
    fy = OriginY / Zoom;
  } else {
    fx = (double(ScrollX) + ClientWidth / 2) / Zoom;
    fy = (double(ScrollY) + ClientHeight / 2) / Zoom;
  }
  DrawWidth = TruncateToInt32(AreaWidth * z);
  DrawHeight = TruncateToInt32(AreaHeight * z);
  OriginX = DrawWidth / 2;
  OriginY = DrawHeight / 2;
  // Puts the point in the middle of the window: for z = 2, fx = 800 and a client width of 600 this
  // gives 1600 - 300 = 1300.
  ScrollX = std::max(0, TruncateToInt32(z * fx - ClientWidth / 2));
  ScrollY = std::max(0, TruncateToInt32(z * fy - ClientHeight / 2));
  Zoom = z;
  return true;
}

QString TPicEditView::ZoomText() const {
  return QString::number(TruncateToInt32(Zoom * 100)) + QLatin1Char('%');
}

double TPicEditView::ZoomTextPercent(const QString& text) {
  return TextToDouble(text.toStdString());
}

// Comparisons are strict, so "100%" gives 150 or 75 and "110%" gives 150 or 100. The search does
// not depend on the list's order; 0 can mean "none yet" because all entries are positive.
int32_t TPicEditView::NextListedZoom(const QString& text, bool larger) {
  const int32_t current = TruncateToInt32(ZoomTextPercent(text));
  int32_t best = 0;
  for (int32_t entry : ZoomList) {
    if (larger ? entry > current && (best == 0 || entry < best)
               : entry < current && entry > best)
      best = entry;
  }
  return best;
}

// SetZoom centres its anchor, so this finds the point that must become the centre. From zoom 1 to
// 2 with client width 600, scroll 500 and mouse at 900, the centre is 800 and the anchor 900 - 100
// / 2 = 850. SetZoom then scrolls to 1400, and the mouse point, now at 1800, is still 400 pixels
// into the window.
void TPicEditView::ZoomAtMouseAnchor(double percent, int32_t lastX, int32_t lastY,
                                     int32_t& anchorX, int32_t& anchorY) const {
  const double z = std::clamp(percent, double(MinZoomPercent), double(MaxZoomPercent)) * 0.01;
  const double mx = lastX / Zoom;
  const double my = lastY / Zoom;
  const double cx = (ClientWidth * 0.5 + ScrollX) / Zoom;
  const double cy = (ClientHeight * 0.5 + ScrollY) / Zoom;
  const double ax = mx - (mx - cx) * Zoom / z;
  const double ay = my - (my - cy) * Zoom / z;
  anchorX = TruncateToInt32(ax * Zoom);
  anchorY = TruncateToInt32(ay * Zoom);
}

// Zoom is a fraction, so the product is already a percentage: at 1.5 with step 10 it is 165 up and
// 135 down. The upper limit is left to SetZoom.
double TPicEditView::WheelZoomPercent(bool up, int32_t step) const {
  return up ? (100 + step) * Zoom : std::max(1.0, (100 - step) * Zoom);
}

// Each direction is decided separately. A rectangle larger than the window is shown from its start
// with 20 pixels before it.
void TPicEditView::ScrollToRect(const TERect& r) {
  if (r.IsEmpty()) return;
  // In 64 bits: a rectangle at the edge of the int32 range reaches past it.
  const int64_t x = ClientWidth < r.Width ? int64_t(r.Left) - 20
                                          : int64_t(r.Left) + r.Width / 2 - ClientWidth / 2;
  const int64_t y = ClientHeight < r.Height ? int64_t(r.Top) - 20
                                            : int64_t(r.Top) + r.Height / 2 - ClientHeight / 2;
  ScrollX = int32_t(std::clamp<int64_t>(x, 0, MaxScrollX()));
  ScrollY = int32_t(std::clamp<int64_t>(y, 0, MaxScrollY()));
}

// Never negative, which the clamps in ScrollToRect rely on: std::clamp needs its lower bound not
// to exceed the upper.
int32_t TPicEditView::MaxScrollX() const { return std::max(0, DrawWidth - ClientWidth); }
int32_t TPicEditView::MaxScrollY() const { return std::max(0, DrawHeight - ClientHeight); }
