#include "editor/scheme_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "editor/print_zone_editing.h"
#include "execution/engine_host.h"
#include "foundation/font_options.h"
#include "foundation/geometry_helpers.h"
#include "foundation/system_colors.h"
#include "scheme/block.h"
#include "scheme/block_draw_context.h"
#include "scheme/block_refresh.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"

namespace {

// Scheme lock sites of the window's drawing.
constexpr int32_t kSiteDynamicRedraw = 12;
constexpr int32_t kSiteDrawObjects = 13;

// The drawn mark a subsystem gets after each paint.
constexpr uint8_t kSubsystemDrawn = 2;

// Moves the picture by (dx, dy) pixels inside itself; what is uncovered keeps
// its old pixels (the caller draws it).
void ShiftImageContent(QImage& image, int32_t dx, int32_t dy) {
  const int32_t w = image.width(), h = image.height();
  if (std::abs(dx) >= w || std::abs(dy) >= h) return;
  const int32_t bytesPerPixel = image.depth() / 8;
  const size_t rowBytes = size_t(w - std::abs(dx)) * size_t(bytesPerPixel);
  const int32_t srcX = dx < 0 ? -dx : 0, dstX = dx > 0 ? dx : 0;
  auto moveRow = [&](int32_t dstRow) {
    const int32_t srcRow = dstRow - dy;
    std::memmove(image.scanLine(dstRow) + size_t(dstX) * bytesPerPixel,
                 image.constScanLine(srcRow) + size_t(srcX) * bytesPerPixel, rowBytes);
  };
  if (dy > 0) {
    for (int32_t row = h - 1; row >= dy; --row) moveRow(row);
  } else {
    for (int32_t row = 0; row < h + dy; ++row) moveRow(row);
  }
}

int32_t TruncatedWorkspaceExtent(int32_t units, double zoom) {
  return TruncateToInt32(double(units) * zoom);
}

}  // namespace

int32_t GridThinning(double pixelStep) {
  if (!(pixelStep > 0.0)) return 1;
  return pixelStep < 10.0 ? static_cast<int32_t>(std::ceil(10.0 / pixelStep)) : 1;
}

TSchemeView::TSchemeView()
    : ScrollBoxColor(ResolveColorRef(0xFF00000Cu)), WindowColor(ResolveColorRef(0xFF000005u)) {}

TSchemeView::~TSchemeView() = default;

bool TSchemeView::CalcRunning() const { return EngineHost()->CalcIsRunning(); }
bool TSchemeView::CalcMode() const { return EngineHost()->CalcMode(); }
bool TSchemeView::RunWithoutEvents() const {
  return CalcRunning() && EngineHost()->RunWithoutEventsDepth() > 0;
}

bool TSchemeView::RefreshDisabled(TMacroBlock* system) {
  return system && (system->BlockData.Flags & kBlockRefreshHeld) != 0;
}

void TSchemeView::SetRefreshMissed(TMacroBlock* system) {
  if (system) system->BlockData.Flags |= kBlockRefreshPending;
}

void TSchemeView::SetClientSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  ClientWidth = width;
  ClientHeight = height;
  if (Screen.width() == width && Screen.height() == height && !Screen.isNull()) return;
  Screen = QImage(width, height, QImage::Format_RGB32);
  Screen.fill(ScrollBoxColor);
  // The new picture shows nothing yet, whatever size was drawn last.
  LastClientWidth = -1;
  LastClientHeight = -1;
}

void TSchemeView::ObjectsChanged() {
  index_.MarkStale();
  BackBitmapValid = false;
}

namespace {

bool SchemeViewRectBefore(const TERect& a, const TERect& b) {
  return std::tie(a.Left, a.Top, a.Width, a.Height) < std::tie(b.Left, b.Top, b.Width, b.Height);
}

bool SchemeViewSameRect(const TERect& a, const TERect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

struct TSchemeViewRectHash {
  size_t operator()(const TERect& r) const {
    uint64_t h = uint32_t(r.Left);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(r.Top);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(r.Width);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(r.Height);
    return size_t(h ^ (h >> 29));
  }
};

struct TSchemeViewRectEqual {
  bool operator()(const TERect& a, const TERect& b) const { return SchemeViewSameRect(a, b); }
};

// Where a workspace rectangle stands in the window scrolled so far.
QRect SchemeViewShownArea(const TERect& r, int32_t scrollX, int32_t scrollY, const QRect& whole) {
  return QRect(r.Left - scrollX, r.Top - scrollY, r.Width + 1, r.Height + 1) & whole;
}

// The rectangles one list holds more often than the other, each as often
// as the counts differ, in ascending order (the symmetric difference of the
// two as multisets), of those `shown` keeps. Objects joining or leaving
// leave the lists alike but for a stretch in the middle: the common head
// and tail are passed over, the rest counted. Whether a rectangle is kept
// depends on it alone, so keeping before counting gives what counting
// before keeping gives, and only the kept ones are counted and sorted.
template <class Shown>
std::vector<TERect> SchemeViewRectsDiffering(const std::vector<TERect>& before,
                                             const std::vector<TERect>& after, Shown shown) {
  size_t head = 0;
  const size_t shorter = std::min(before.size(), after.size());
  while (head < shorter && SchemeViewSameRect(before[head], after[head])) ++head;
  size_t tail = 0;
  while (tail < shorter - head &&
         SchemeViewSameRect(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
    ++tail;
  std::unordered_map<TERect, int32_t, TSchemeViewRectHash, TSchemeViewRectEqual> counts;
  for (size_t i = head; i + tail < before.size(); ++i)
    if (shown(before[i])) ++counts[before[i]];
  for (size_t i = head; i + tail < after.size(); ++i)
    if (shown(after[i])) --counts[after[i]];
  std::vector<TERect> out;
  for (const auto& [rect, count] : counts)
    for (int32_t k = 0; k < std::abs(count); ++k) out.push_back(rect);
  std::sort(out.begin(), out.end(), SchemeViewRectBefore);
  return out;
}

}  // namespace

void TSchemeView::AnnouncedObjectsChanged() {
  BackBitmapValid = false;
  index_.ForgetChanges();
}

QRegion TSchemeView::RedrawChangedObjects(const std::vector<TERect>& extra, bool announced) {
  if (!System) return {};
  const QRect whole(0, 0, ClientWidth, ClientHeight);
  std::vector<TERect> before, after;
  const bool calcMode = CalcMode();
  const bool samePlace = !Screen.isNull() && !LargeZoom && !System->DrawLockHolder && !calcMode &&
                         LastClientWidth == ClientWidth && LastClientHeight == ClientHeight &&
                         LastScrollX == ScrollX && LastScrollY == ScrollY;
  bool known = false;
  bool differ = false;
  std::vector<TERect> changed;
  const bool incremental =
      announced && samePlace && index_.FollowsNotices(System, System->Zoom, calcMode);
  if (incremental) {
    // The index heard of every change: what it takes in is what changed.
    BackBitmapValid = false;
    const int32_t builds = index_.BuildCount();
    index_.Update(System, System->Zoom, calcMode);
    known = index_.TakeChangedRects(changed) && index_.BuildCount() == builds;
  } else {
    known = samePlace && index_.BuiltRects(System, System->Zoom, before);
    ObjectsChanged();
  }
  if (known && !incremental) {
    index_.Update(System, System->Zoom, calcMode);
    known = index_.BuiltRects(System, System->Zoom, after);
    if (before.size() == after.size()) {
      // The same number of objects, each in its list place (a move, a
      // look): an object's rectangle is compared with its own.
      for (size_t i = 0; i < before.size(); ++i) {
        const TERect& b = before[i];
        const TERect& a = after[i];
        if (b.Left == a.Left && b.Top == a.Top && b.Width == a.Width && b.Height == a.Height)
          continue;
        changed.push_back(b);
        changed.push_back(a);
      }
    } else {
      // Lists of different lengths always differ; what differs outside
      // the window draws nothing, so only what shows is counted.
      differ = true;
      changed = SchemeViewRectsDiffering(before, after, [&](const TERect& r) {
        return !r.IsEmpty() && !SchemeViewShownArea(r, ScrollX, ScrollY, whole).isEmpty();
      });
    }
  }
  if (!known || (changed.empty() && !differ)) {
    Refresh(true);
    return QRegion(whole);
  }
  changed.insert(changed.end(), extra.begin(), extra.end());
  // The places on the screen; when together they cover more than the
  // window (objects moved onto one another, each place drawing all the
  // others there), the window is drawn once instead.
  std::vector<QRect> areas;
  areas.reserve(changed.size());
  const int64_t wholePixels = int64_t(whole.width()) * whole.height();
  int64_t pixels = 0;
  for (const TERect& r : changed) {
    if (r.IsEmpty()) continue;
    const QRect area = SchemeViewShownArea(r, ScrollX, ScrollY, whole);
    if (area.isEmpty()) continue;
    pixels += int64_t(area.width()) * area.height();
    if (pixels > wholePixels) {
      Refresh(true);
      return QRegion(whole);
    }
    areas.push_back(area);
  }
  QRegion drawn;
  for (const QRect& area : areas) {
    PaintArea(TERect(area.left(), area.top(), area.width(), area.height()), false);
    drawn += area;
  }
  // The marks over every drawn place at once: finding them walks the
  // subsystem.
  if (!drawn.isEmpty()) {
    QPainter canvas(&Screen);
    canvas.setClipRegion(drawn);
    PaintOverlay(-ScrollX, -ScrollY, ClientWidth, ClientHeight, canvas);
  }
  return drawn;
}

// ------------------------------------------------------------------ paths

void TSchemeView::Refresh(bool full) {
  if (!System) return;
  const bool unchanged = ClientWidth == LastClientWidth && ClientHeight == LastClientHeight &&
                         ScrollX == LastScrollX && ScrollY == LastScrollY;
  if (System->DrawLockHolder) {
    if (unchanged && BufferZoom == System->Zoom) {
      Repaint(TPaintBuffer(), true, nullptr);
    } else {
      PaintDirect();
    }
  } else if (LargeZoom || ((CalcRunning() || full) && unchanged)) {
    Repaint(TPaintBuffer(), true, nullptr);
  } else {
    PaintDirect();
  }
  LastClientWidth = ClientWidth;
  LastClientHeight = ClientHeight;
  LastScrollX = ScrollX;
  LastScrollY = ScrollY;
  // The rectangles of the blocks are collected only while calculating.
  if (!CalcMode()) RectCache.Clear();
}

void TSchemeView::BufferGeometry(const TPaintBuffer& buffer, int32_t& offsetX, int32_t& offsetY,
                                 int32_t& width, int32_t& height) const {
  if (LargeZoom) {
    offsetX = -ScrollX;
    offsetY = -ScrollY;
    width = ClientWidth;
    height = ClientHeight;
  } else {
    offsetX = buffer.MarginX + buffer.ShiftX - ScrollX;
    offsetY = buffer.MarginY + buffer.ShiftY - ScrollY;
    width = ClientWidth + 2 * buffer.MarginX;
    height = ClientHeight + 2 * buffer.MarginY;
  }
}

void TSchemeView::PaintAll(int32_t offsetX, int32_t offsetY, QImage& target) {
  // Outside the workspace the target shows the scroll box.
  target.fill(ScrollBoxColor);
  {
    QPainter canvas(&target);
    PaintBackground(offsetX, offsetY, target.width(), target.height(), canvas);
    OutputClipRect = TERect(0, 0, target.width(), target.height());
    PaintObjects(offsetX, offsetY, OutputClipRect, canvas);
  }
  RefreshPending = false;
  QPainter canvas(&target);
  PaintOverlay(offsetX, offsetY, target.width(), target.height(), canvas);
}

void TSchemeView::CopyToScreen(const QImage& bitmap, int32_t offsetX, int32_t offsetY) {
  // The bitmap's origin lies at workspace pixel (-offsetX, -offsetY).
  QPainter screen(&Screen);
  screen.setCompositionMode(QPainter::CompositionMode_Source);
  screen.drawImage(QPoint(-offsetX - ScrollX, -offsetY - ScrollY), bitmap);
}

void TSchemeView::Repaint(const TPaintBuffer& buffer, bool toScreen, QImage* target) {
  if (!System) return;
  RefreshPending = true;
  if (RunWithoutEvents()) return;
  if (CalcMode() && RefreshDisabled(System)) {
    SetRefreshMissed(System);
    return;
  }
  // While the calculation keeps the scheme past the main thread's bound no
  // model is drawn from here: the picture of the last finished cycle stays
  // (RefreshPending set) until a later refresh gets the lock.
  TSchemeLockWhileRunning lock(kSiteDrawObjects);
  if (lock.Missed()) return;
  if (System->DrawLockHolder && !target && toScreen) {
    if (BufferZoom != System->Zoom) BackBitmapValid = false;
    PaintCached(buffer);
    BufferZoom = System->Zoom;
    return;
  }
  if ((System->EditorFlags & efDashboard) && !target && CalcRunning() && toScreen) {
    PaintCached(buffer);
    return;
  }
  BackBitmapValid = false;
  BufferZoom = -1.0;
  int32_t offsetX, offsetY, width, height;
  BufferGeometry(buffer, offsetX, offsetY, width, height);
  QImage temporary;
  QImage* bitmap = target;
  if (!bitmap) bitmap = &temporary;
  if (bitmap->width() != width || bitmap->height() != height || bitmap->isNull())
    *bitmap = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  PaintAll(offsetX, offsetY, *bitmap);
  if (toScreen) CopyToScreen(*bitmap, offsetX, offsetY);
}

void TSchemeView::PaintCached(const TPaintBuffer& buffer) {
  int32_t offsetX, offsetY, width, height;
  BufferGeometry(buffer, offsetX, offsetY, width, height);
  if (BackBitmap.isNull() || BackBitmap.width() != width || BackBitmap.height() != height) {
    BackBitmap = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    BackBitmapValid = false;
  }
  // A picture built for another scroll position shows the wrong place.
  if (backOffsetX_ != offsetX || backOffsetY_ != offsetY) BackBitmapValid = false;
  if (!System->CurrentLayerConfig()) BackBitmapValid = false;
  if (BackBitmapValid) {
    OutputClipRect = TERect(0, 0, BackBitmap.width(), BackBitmap.height());
    QPainter canvas(&BackBitmap);
    TSchemeLockWhileRunning lock(kSiteDynamicRedraw);
    System->ApplyVisibility();
    RedrawDynamicBlocks(offsetX, offsetY, canvas);
    System->PaintState = kSubsystemDrawn;
  } else {
    PaintAll(offsetX, offsetY, BackBitmap);
    BackBitmapValid = true;
    backOffsetX_ = offsetX;
    backOffsetY_ = offsetY;
  }
  CopyToScreen(BackBitmap, offsetX, offsetY);
  RefreshPending = false;
}

void TSchemeView::PaintDirect() {
  BackBitmapValid = false;
  if (Screen.isNull() || Screen.width() != ClientWidth || Screen.height() != ClientHeight)
    SetClientSize(ClientWidth, ClientHeight);
  if (RunWithoutEvents()) {
    Screen.fill(ScrollBoxColor);
    RefreshPending = true;
    return;
  }
  if (CalcMode() && RefreshDisabled(System)) {
    SetRefreshMissed(System);
    RefreshPending = true;
    return;
  }
  if (!System || Screen.isNull()) return;
  {
    TSchemeLockWhileRunning lock(kSiteDrawObjects);
    if (lock.Missed()) {
      RefreshPending = true;  // the last picture stays
      return;
    }
    if (PaintArea(TERect(0, 0, ClientWidth, ClientHeight))) {
      LastClientWidth = ClientWidth;
      LastClientHeight = ClientHeight;
      LastScrollX = ScrollX;
      LastScrollY = ScrollY;
    }
  }
  RefreshPending = false;
}

bool TSchemeView::PaintArea(const TERect& area, bool overlay) {
  if (!System || Screen.isNull()) return true;
  TERect clip = area;
  clip.Clip(TERect(0, 0, ClientWidth, ClientHeight));
  if (clip.IsEmpty() || clip.Width == 0 || clip.Height == 0) return true;
  const int32_t offsetX = -ScrollX, offsetY = -ScrollY;
  const QRect clipRect(clip.Left, clip.Top, clip.Width, clip.Height);
  TSchemeLockWhileRunning lock(kSiteDrawObjects);
  if (lock.Missed()) {
    QPainter canvas(&Screen);
    canvas.fillRect(clipRect, ScrollBoxColor);
    return false;
  }
  {
    QPainter canvas(&Screen);
    if (clipRect != Screen.rect()) canvas.setClipRect(clipRect);
    canvas.fillRect(clipRect, ScrollBoxColor);
    PaintBackground(offsetX, offsetY, ClientWidth, ClientHeight, canvas);
    OutputClipRect = clip;
    PaintObjects(offsetX, offsetY, clip, canvas);
  }
  if (CalcRunning()) {
    HasDynamicLook = false;
    for (TBlock* b : drawnSubset_.Blocks)
      if (b->HasDynamicLook()) {
        HasDynamicLook = true;
        break;
      }
  } else {
    HasDynamicLook = true;
  }
  if (!overlay) return true;
  QPainter canvas(&Screen);
  canvas.setClipRect(clipRect);
  PaintOverlay(offsetX, offsetY, ClientWidth, ClientHeight, canvas);
  return true;
}

void TSchemeView::ScrollTo(int32_t x, int32_t y) {
  const int32_t dx = ScrollX - x, dy = ScrollY - y;  // how far the picture moves
  // Only a picture of the place being left, at this size, can be moved: a
  // window scrolled before its first paint (a block shown as it opens) or
  // after its size changed holds none.
  const bool shown = LastClientWidth == ClientWidth && LastClientHeight == ClientHeight &&
                     LastScrollX == ScrollX && LastScrollY == ScrollY;
  ScrollX = x;
  ScrollY = y;
  if (dx == 0 && dy == 0) return;
  BackBitmapValid = false;
  const bool whole = !shown || Screen.isNull() || std::abs(dx) >= ClientWidth ||
                     std::abs(dy) >= ClientHeight || RunWithoutEvents() ||
                     (CalcMode() && RefreshDisabled(System));
  if (whole) {
    PaintDirect();
  } else {
    ShiftImageContent(Screen, dx, dy);
    // The strips the move uncovered: full-width rows, then the side columns.
    bool painted = true;
    if (dy > 0) painted &= PaintArea(TERect(0, 0, ClientWidth, dy));
    if (dy < 0) painted &= PaintArea(TERect(0, ClientHeight + dy, ClientWidth, -dy));
    const int32_t top = dy > 0 ? dy : 0, rows = ClientHeight - std::abs(dy);
    if (dx > 0) painted &= PaintArea(TERect(0, top, dx, rows));
    if (dx < 0) painted &= PaintArea(TERect(ClientWidth + dx, top, -dx, rows));
    RefreshPending = !painted;
  }
  LastScrollX = ScrollX;
  LastScrollY = ScrollY;
  LastClientWidth = ClientWidth;
  LastClientHeight = ClientHeight;
}

// ------------------------------------------------------------------ steps

void TSchemeView::PaintBackground(int32_t offsetX, int32_t offsetY, int32_t width,
                                  int32_t height, QPainter& canvas) {
  if (!System) return;
  QFont font = canvas.font();
  ApplyFontQuality(&font);
  canvas.setFont(font);
  const QColor color =
      (System->EditorFlags & efSystemFieldColor) ? WindowColor : ResolveColorRef(System->FieldColor);
  const int32_t right =
      std::min<int64_t>(width, int64_t(offsetX) + TruncatedWorkspaceExtent(System->FieldWidth, System->Zoom));
  const int32_t bottom =
      std::min<int64_t>(height, int64_t(offsetY) + TruncatedWorkspaceExtent(System->FieldHeight, System->Zoom));
  if (right <= offsetX || bottom <= offsetY) return;
  // The workspace rectangle, cut to the target (its origin may lie far off).
  const QRect field = QRect(QPoint(std::max(offsetX, -1), std::max(offsetY, -1)),
                            QPoint(right - 1, bottom - 1));
  canvas.fillRect(field, color);
  if (const QImage* picture = System->Wallpaper.Image(); picture && !picture->isNull()) {
    const QRect full(offsetX, offsetY, right - offsetX, bottom - offsetY);
    if (System->EditorFlags & efWallpaperTile) {
      canvas.save();
      canvas.setClipRect(field, Qt::IntersectClip);
      canvas.drawTiledPixmap(field, QPixmap::fromImage(*picture),
                             QPoint(field.left() - offsetX, field.top() - offsetY));
      canvas.restore();
    } else {
      canvas.drawImage(full, *picture);
    }
  }
}

void TSchemeView::PaintObjects(int32_t offsetX, int32_t offsetY, const TERect& area,
                               QPainter& canvas) {
  if (!System) return;
  const bool calcMode = CalcMode();
  TSchemeLockWhileRunning lock(kSiteDrawObjects);
  // What a model drawing here may ask of its canvas: the whole picture the
  // window draws into, in the coordinates its blocks are drawn at.
  if (const QPaintDevice* device = canvas.device()) {
    int32_t* visible = BlockDrawContext().VisibleRect;
    visible[0] = 0;
    visible[1] = 0;
    visible[2] = device->width();
    visible[3] = device->height();
  }
  // The area in workspace pixels, widened for what is drawn beside the
  // objects' computed rectangles.
  const TERect wanted(area.Left - offsetX - kAreaSlack, area.Top - offsetY - kAreaSlack,
                      area.Width + 2 * kAreaSlack, area.Height + 2 * kAreaSlack);
  index_.Query(System, System->Zoom, calcMode, wanted, drawnSubset_);
  if (calcMode) {
    std::vector<TDrawnEntry> drawn;
    System->DrawObjects(&canvas, offsetX, offsetY, System->Zoom, true, &drawn, &drawnSubset_);
    const TERect view(ScrollX + offsetX, ScrollY + offsetY, ClientWidth, ClientHeight);
    FillBlockRectCache(drawn, offsetX, offsetY,
                       area.Left <= view.Left && area.Top <= view.Top &&
                           area.Right() >= view.Right() && area.Bottom() >= view.Bottom());
  } else {
    System->DrawObjects(&canvas, offsetX, offsetY, System->Zoom, false, nullptr, &drawnSubset_);
  }
  System->PaintState = kSubsystemDrawn;
}

void TSchemeView::PaintOverlay(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                               QPainter& canvas) {
  if (!System) return;
  if (System->EditorFlags & efGrid) PaintGrid(offsetX, offsetY, width, height, canvas);
  DrawSelectionMarks(offsetX, offsetY, canvas);
  if (System->EditorFlags & efShowPrintZone) DrawPrintZone(offsetX, offsetY, canvas);
}

void TSchemeView::PaintGrid(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                            QPainter& canvas) {
  const double zoom = System->Zoom;
  const double sx = System->GridX * zoom, sy = System->GridY * zoom;
  if (!(sx > 0.0) || !(sy > 0.0)) return;
  const int32_t kx = GridThinning(sx), ky = GridThinning(sy);
  const double workRight = double(System->FieldWidth) * zoom;
  const double workBottom = double(System->FieldHeight) * zoom;
  // Only the part of the target the painter may touch.
  QRect limit(0, 0, width, height);
  if (canvas.hasClipping()) limit &= canvas.clipBoundingRect().toAlignedRect();
  if (limit.isEmpty()) return;
  // Thinned lines are multiples of the thinning, counted from the workspace
  // origin, so every paint path puts the points at the same places.
  auto firstLine = [](int32_t offset, int32_t limitStart, double step, int32_t k) {
    int64_t m = static_cast<int64_t>(double(limitStart - offset) / step) - 1;
    if (m < 0) m = 0;
    return m - m % k;
  };
  const int64_t m0 = firstLine(offsetX, limit.left(), sx, kx);
  const int64_t j0 = firstLine(offsetY, limit.top(), sy, ky);
  const QRgb color = ResolveColorRef(System->GridColor).rgb();
  QImage* image = canvas.device() && canvas.device()->devType() == QInternal::Image
                      ? static_cast<QImage*>(canvas.device())
                      : nullptr;
  const bool direct = image && image->format() == QImage::Format_RGB32 &&
                      canvas.transform().isIdentity();
  canvas.save();
  canvas.setPen(QColor::fromRgb(color));
  for (int64_t j = j0;; j += ky) {
    const double gy = double(j) * sy;
    if (gy > workBottom) break;
    const int64_t y = int64_t(TruncateToInt32(gy)) + offsetY;
    if (y > limit.bottom()) break;
    if (y < limit.top()) continue;
    QRgb* line = direct ? reinterpret_cast<QRgb*>(image->scanLine(int(y))) : nullptr;
    for (int64_t m = m0;; m += kx) {
      const double gx = double(m) * sx;
      if (gx > workRight) break;
      const int64_t x = int64_t(TruncateToInt32(gx)) + offsetX;
      if (x > limit.right()) break;
      if (x < limit.left()) continue;
      if (line) {
        line[x] = color;
      } else {
        canvas.drawPoint(int(x), int(y));
      }
    }
  }
  canvas.restore();
}

void TSchemeView::RedrawDynamicBlocks(int32_t originX, int32_t originY, QPainter& canvas) {
  TConfig* config = System->CurrentLayerConfig();
  if (!config) return;
  const bool calcMode = CalcMode();
  TBlock* only = System->DrawLockHolder;
  // The blocks that can show on the cached picture.
  const TERect wanted(-originX - kAreaSlack, -originY - kAreaSlack,
                      BackBitmap.width() + 2 * kAreaSlack, BackBitmap.height() + 2 * kAreaSlack);
  index_.Query(System, System->Zoom, calcMode, wanted, drawnSubset_);
  const bool showHidden = (System->EditorFlags & efShowHiddenObjects) != 0;
  for (int32_t pos = static_cast<int32_t>(config->Order.size()) - 1; pos >= 0; --pos) {
    if (config->Marks[size_t(pos)] == lmHidden) continue;
    const int32_t layer = config->Order[size_t(pos)];
    for (TBlock* b : drawnSubset_.Blocks) {
      if (b->LayerId != layer) continue;
      if (only ? b != only : !b->HasVisualBindings()) continue;
      if (!System->BlockShownByConfig(config, b)) continue;
      const bool hidden = (b->Options & boHidden) || (calcMode && (b->Options & boHiddenByModel));
      if (!showHidden && hidden) continue;
      if (b->CallDraw(&canvas, originX, originY, System->Zoom, calcMode, nullptr, 0, 0))
        b->CallDraw(&canvas, originX, originY, System->Zoom, calcMode, nullptr, 0, 1);
    }
  }
}

bool TSchemeView::AnyDynamicBlock() {
  if (!CalcRunning()) return true;
  if (!System) return false;
  for (TBlock* b = System->FirstChild; b; b = b->Next)
    if (b->HasVisualBindings()) return true;
  return false;
}

void TSchemeView::DrawPrintZone(int32_t offsetX, int32_t offsetY, QPainter& canvas) {
  // The frame is drawn in workspace pixels moved to the target's origin.
  DrawPrintZoneFrame(canvas, System, -offsetX, -offsetY);
}

void TSchemeView::FillBlockRectCache(const std::vector<TDrawnEntry>& drawn, int32_t offsetX,
                                     int32_t offsetY, bool wholeView) {
  // A paint of part of the view knows only some of the blocks; the cache
  // would then send the mouse past the others.
  if (!wholeView) {
    RectCache.Clear();
    return;
  }
  if (!RectCache.Allocated()) RectCache.AllocateFor(System);
  RectCache.Assign(drawn);
  RectCache.Offset(-offsetX, -offsetY);
}
