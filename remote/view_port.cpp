/*
 * Shows one subsystem's picture in a window or in picture files, and passes mouse events, keys and
 * hint requests on to its blocks. Bind picks the subsystem; Update draws it through Refresh, which
 * also fills BlockRects, the rectangles that the mouse and hint code search. For files, Render
 * cuts the picture into tiles, and DrawTile draws one through Update and saves it. With Delayed
 * set, Render draws the urgent tiles and ContinueDelayed the rest in later calls.
 */
#include "remote/view_port.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

#include "execution/block_mode_calls.h"
#include "execution/calc_timers.h"
#include "execution/engine_host.h"
#include "foundation/debug_log.h"
#include "foundation/image_files.h"
#include "foundation/url_encoding.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "remote/session_result_files.h"
#include "remote/viewport_window_image.h"
#include "scheme/block.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"
#include "service_api/system_bitmap_tiles.h"

namespace {

// Scheme lock sites of the calls a port makes to models.
constexpr int32_t kSitePortMouse = 55;
constexpr int32_t kSitePortKeys = 56;
constexpr int32_t kSitePortHint = 57;

// Refresh timers of ports: repeating window refreshes.
constexpr int32_t kViewportTimerOptions = int32_t(ctaRestart) | int32_t(ctkRefresh);

// How long a tile's note is tried again when it cannot be written, and the
// pause between the tries.
constexpr qint64 kTileNoteRetryMs = 15000;
constexpr unsigned long kTileNoteRetryPauseMs = 50;

// Tiles of a render without a tile size.
constexpr int32_t kDefaultTileSide = 100;

// The largest image a port draws at once (4 bytes a pixel).
constexpr int64_t kMaxViewportImageBytes = int64_t(256) << 20;

void ViewportLog(const char* text, int32_t level = 0) {
  if (LogLevel.load() > level) DebugLogWriteStr(QString::fromUtf8(text), true);
}

// Cuts toward zero: 333 at zoom 1.5 gives 499. An infinite or undefined product gives 0 and a huge
// one the nearest int32_t limit, because converting such doubles directly is undefined behaviour.
int32_t ViewportZoomedLength(double value, double zoom) {
  const double product = std::trunc(value * zoom);
  if (!std::isfinite(product)) return 0;
  return static_cast<int32_t>(std::clamp<double>(product, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

// Gives a null image for a side below 1 or a size above the byte limit. 8192 x 8192 takes exactly
// 268435456 bytes and still passes.
QImage NewViewportImage(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || int64_t(width) * height * 4 > kMaxViewportImageBytes)
    return QImage();
  return QImage(width, height, QImage::Format_RGB32);
}

// The shift state of a port event's flags (the mouse's and the keys' share it).
int32_t ViewportShiftState(int32_t flags) {
  // The two layouts order their bits differently, so each is moved by itself: flags 0x28 give 0x02
  // | 0x10 = 0x12. The low three result bits are the buttons MouseEvent tests.
  int32_t shift = 0;
  if (flags & 0x04) shift |= 0x01;
  if (flags & 0x08) shift |= 0x02;
  if (flags & 0x10) shift |= 0x04;
  if (flags & 0x80) shift |= 0x08;
  if (flags & 0x20) shift |= 0x10;
  if (flags & 0x40) shift |= 0x20;
  return shift;
}

}  // namespace

int32_t ClampViewportCoordinate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, -int64_t(kMaxViewportCoordinate), kMaxViewportCoordinate));
}

// A remainder adds a smaller last tile: size 250 with tiles of 100 gives 3. A size below one tile,
// zero included, still gives one tile, and so does a tile side below 1.
int32_t ViewportTileCount(int32_t size, int32_t tile) {
  if (tile < 1) return 1;
  const int32_t whole = size / tile;
  if (whole < 1) return 1;
  return whole + (size % tile != 0 ? 1 : 0);
}

// The length of one tile in that grid: for size 250 and tile 100, index 2 starts at 200 and gets
// 50. The index must be below ViewportTileCount, or the result can be zero or negative.
int32_t ViewportTileSpan(int32_t index, int32_t size, int32_t tile) {
  if (tile < 1 || size / tile < 1) return size;
  const int64_t start = int64_t(index) * tile;
  return static_cast<int32_t>(std::min<int64_t>(tile, size - start));
}

TViewPort::TViewPort(int32_t index) : index_(index) {}

// Unbind leaves the timer and the files alone, so both are released here. Whoever wants to keep
// the files must clear PicFiles first.
TViewPort::~TViewPort() {
  Unbind();
  StopTimer();
  DeletePicFiles();
}

// --- Binding ---

void TViewPort::Unbind() {
  if (!subsystem_) return;
  auto entry = std::find_if(History.begin(), History.end(),
                            [&](const TViewPortHistory& h) { return h.Subsystem == subsystem_; });
  if (entry == History.end()) entry = History.insert(History.end(), TViewPortHistory{});
  entry->Subsystem = subsystem_;
  entry->ScrollX = ScrollX;
  entry->ScrollY = ScrollY;
  entry->Zoom = Zoom;
  if (subsystem_->ViewPorts > 0) --subsystem_->ViewPorts;
  subsystem_ = nullptr;
  BlockRects.clear();
  CaptureBlock = nullptr;
  CaptureBySubsystem = false;
}

void TViewPort::Bind(TMacroBlock* subsystem, bool restore) {
  // Unbinding first saves the old view, even when the same subsystem is bound again, so with
  // restore it gets its current scroll and zoom back.
  Unbind();
  if (!subsystem) return;
  subsystem_ = subsystem;
  ++subsystem->ViewPorts;
  auto entry = std::find_if(History.begin(), History.end(),
                            [&](const TViewPortHistory& h) { return h.Subsystem == subsystem; });
  if (restore && entry != History.end()) {
    ScrollX = entry->ScrollX;
    ScrollY = entry->ScrollY;
    Zoom = entry->Zoom;
  } else {
    ScrollX = subsystem->ScrollX;
    ScrollY = subsystem->ScrollY;
    Zoom = subsystem->Zoom > 0 ? subsystem->Zoom : 1.0;
  }
}

// The history is keyed by address: an entry left for a deleted subsystem could be matched by a new
// one at the same address.
void TViewPort::Forget(TMacroBlock* subsystem) {
  std::erase_if(History, [&](const TViewPortHistory& h) { return h.Subsystem == subsystem; });
  ForgetBlock(subsystem);
}

void TViewPort::ForgetBlock(TBlock* block) {
  if (CaptureBlock == block) {
    CaptureBlock = nullptr;
    CaptureBySubsystem = false;
  }
  // Entries are blanked, not erased, so that a loop standing in BlockRects keeps valid iterators
  // if a model call leads here. The point searches skip entries without a block.
  for (TViewPortBlockRect& entry : BlockRects)
    if (entry.Block == block) {
      entry.Block = nullptr;
      entry.Active = false;
    }
}

// --- The refresh timer ---

void TViewPort::RestartTimer() {
  if (FileMode || !subsystem_ || subsystem_->RefreshDelay <= 0) {
    StopTimer();
    return;
  }
  TCalcTimerSet& timers = CalcTimers();
  TCalcTimer* existing = timers.Contains(timer_) ? timer_ : nullptr;
  timer_ = timers.SetTimer(existing, subsystem_, uint32_t(subsystem_->RefreshDelay),
                           kViewportTimerOptions, true, true);
}

void TViewPort::StopTimer() {
  if (!timer_) return;
  TCalcTimer* timer = timer_;
  // Cleared before the deletion, so that a TimerDeleted call during it finds nothing left to do.
  timer_ = nullptr;
  TCalcTimerSet& timers = CalcTimers();
  if (timers.Contains(timer)) timers.DeleteTimer(timer, timer->Owner);
}

void TViewPort::TimerDeleted(TCalcTimer* timer) {
  if (timer_ == timer) timer_ = nullptr;
}

// --- Geometry ---

void TViewPort::PictureSize(double zoom, int32_t& width, int32_t& height) const {
  // Zeroed first, so an unbound port reports an empty picture. A zoom of 0 or less stands for the
  // port's own: a field 400 wide at Zoom 1.5 gives 600.
  width = height = 0;
  if (!subsystem_) return;
  if (zoom <= 0) zoom = Zoom;
  width = ViewportZoomedLength(subsystem_->FieldWidth, zoom);
  height = ViewportZoomedLength(subsystem_->FieldHeight, zoom);
}

// Without a width of its own, a window port takes the rest of the window right of Left: 800 with
// Left 200 leaves 600.
int32_t TViewPort::AreaWidth() const {
  if (Width > 0 || !Window) return Width;
  return ClampViewportCoordinate(std::max<int64_t>(0, int64_t(Window->Width()) - Left));
}

int32_t TViewPort::AreaHeight() const {
  if (Height > 0 || !Window) return Height;
  return ClampViewportCoordinate(std::max<int64_t>(0, int64_t(Window->Height()) - Top));
}

// Adds the scroll and takes off the port's offset: x 50 with ScrollX 300 and Left 20 is picture
// point 330. The result is in zoomed pixels, the measure BlockRects uses.
bool TViewPort::PortToPicture(int32_t x, int32_t y, int32_t& px, int32_t& py) const {
  if (!subsystem_ || (!Window && !FileMode) || Zoom == 0) return false;
  // Points from outside may lie anywhere: far beyond the picture they
  // convert to nothing.
  const int64_t farX = int64_t(x) + ScrollX - Left, farY = int64_t(y) + ScrollY - Top;
  if (farX < -(int64_t(1) << 30) || farX > (int64_t(1) << 30) || farY < -(int64_t(1) << 30) ||
      farY > (int64_t(1) << 30))
    return false;
  px = static_cast<int32_t>(farX);
  py = static_cast<int32_t>(farY);
  return true;
}

// Goes on from the picture point to unzoomed units: pixel 330 at Zoom 2 is unit 165.
bool TViewPort::PortToUnits(int32_t x, int32_t y, int32_t& ux, int32_t& uy) const {
  int32_t px = 0, py = 0;
  if (!PortToPicture(x, y, px, py)) return false;
  ux = ViewportZoomedLength(px, 1.0 / Zoom);
  uy = ViewportZoomedLength(py, 1.0 / Zoom);
  return true;
}

// --- Blocks in the picture ---

bool TViewPort::LayoutBlocks() {
  // Order matters: the point searches run from the back, so of overlapping blocks the later child
  // is found first. The rectangles depend on the zoom but not on the scroll, which PortToPicture
  // adds to the point instead.
  BlockRects.clear();
  if (!subsystem_) {
    ViewportLog("Ошибка обновления порта - нет блока");
    return false;
  }
  const bool calcMode = EngineHost()->CalcMode();
  for (TBlock* child = subsystem_->FirstChild; child; child = child->Next) {
    const TERect rect = child->GetDrawRect(0, 0, Zoom, calcMode, false, false);
    if (rect.Width <= 0 || rect.Height <= 0) continue;
    BlockRects.push_back({child, QRect(rect.Left, rect.Top, rect.Width, rect.Height), true});
  }
  return true;
}

int32_t TViewPort::BlockRectCount() const {
  return static_cast<int32_t>(std::count_if(BlockRects.begin(), BlockRects.end(),
                                            [](const TViewPortBlockRect& e) {
                                              return e.Active && e.Block;
                                            }));
}

const TViewPortBlockRect* TViewPort::FindBlockRect(const TBlock* block) const {
  for (const TViewPortBlockRect& entry : BlockRects)
    if (entry.Block == block) return &entry;
  return nullptr;
}

TBlock* TViewPort::BlockAt(int32_t x, int32_t y, const TViewPortBlockRect** entry) {
  if (entry) *entry = nullptr;
  int32_t px = 0, py = 0;
  if (!PortToPicture(x, y, px, py)) return nullptr;
  for (auto it = BlockRects.rbegin(); it != BlockRects.rend(); ++it) {
    if (!it->Active || !it->Block || !it->Rect.contains(px, py)) continue;
    if (entry) *entry = &*it;
    return it->Block;
  }
  return nullptr;
}

bool TViewPort::HintAt(int32_t x, int32_t y, TViewPortHint& hint) {
  hint = TViewPortHint();
  int32_t px = 0, py = 0;
  if (!PortToPicture(x, y, px, py)) return false;
  if (BlockRects.empty()) LayoutBlocks();
  TSchemeLockWhileRunning lock(kSitePortHint);
  for (auto it = BlockRects.rbegin(); it != BlockRects.rend(); ++it) {
    if (!it->Active || !it->Block || !it->Rect.contains(px, py)) continue;
    TBlockCallGeometry geometry;
    geometry.BlockX = it->Rect.left();
    geometry.BlockY = it->Rect.top();
    geometry.Rect = TERect(it->Rect.left(), it->Rect.top(), it->Rect.width(), it->Rect.height());
    THintRequest request;
    request.Geometry = &geometry;
    request.X = px;
    request.Y = py;
    request.Zone = THintZone{px, py, px + 1, py + 1};
    // A block without a hint does not hide the ones beneath it: the search goes on.
    if (!BlockCallPopupHint(it->Block, request)) continue;
    it->Block->EnsureId();
    hint.BlockId = it->Block->Id;
    hint.Text = request.Text;
    hint.ReshowTimeout = request.ReshowTimeout;
    hint.HideTimeout = request.HideTimeout;
    // Back to port points.
    const int32_t dx = Left - ScrollX, dy = Top - ScrollY;
    // QRect's second corner is inclusive, hence the - 1. With Left 20 and ScrollX 300, a zone from
    // 330 to 350 becomes port pixels 50 to 69.
    hint.Area = QRect(QPoint(request.Zone.Left + dx, request.Zone.Top + dy),
                      QPoint(request.Zone.Right + dx - 1, request.Zone.Bottom + dy - 1));
    return true;
  }
  return false;
}

// --- Mouse and keys ---

bool TViewPort::MouseEvent(int32_t x, int32_t y, int32_t flags, bool windowsLocked) {
  // The low two bits are the action. Flags 0x0A mean a move with button 1 held: shift becomes 0x02
  // and pressed is true. Without a held button, button is 0 as well, so the code below asks
  // pressed instead.
  const int32_t action = flags & 0x3;
  const int32_t mode = ZPX_BFM_MOUSEDOWN + action;  // down, up, move, double click
  const int32_t shift = ViewportShiftState(flags);
  int32_t button = 0;
  if (flags & 0x08)
    button = 1;
  else if (flags & 0x10)
    button = 2;
  const bool pressed = (shift & 0x7) != 0;
  int32_t px = 0, py = 0;
  if (!PortToPicture(x, y, px, py)) return false;
  TEngineHost* engine = EngineHost();

  // Outside calculation mode no model gets the event; a double click on a subsystem opens its
  // window, unless windows are locked.
  if (!engine->CalcMode()) {
    if (action != 3 || windowsLocked) return false;
    if (BlockRects.empty()) LayoutBlocks();
    TBlock* block = BlockAt(x, y);
    if (!block || block->GetKind() != bkSubsystem) return false;
    static_cast<TMacroBlock*>(block)->ShowWindow();
    return true;
  }
  if (engine->CalcIsRunning() && engine->RunWithoutEventsDepth() > 0) return false;
  if (BlockRects.empty()) LayoutBlocks();

  TBlockMouseArgs args;
  args.X = px;
  args.Y = py;
  args.Event = mode;
  args.Button = button;
  args.Shift = shift;
  args.Viewport = index_;

  // A capture sends the event straight to its holder, without a search by position. Here keep
  // starts as true and lasts until the dispatch clears it; for a captured block below it starts as
  // false and must be granted anew with each event.
  if (CaptureBySubsystem) {
    bool keep = true;
    TBlock* target = nullptr;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSitePortMouse);
      taken = subsystem_->DispatchMouse(px, py, mode, button, shift, &keep, &target, index_);
    }
    if (!keep) {
      CaptureBySubsystem = false;
      CaptureBlock = nullptr;
    }
    if (taken) Update(false);
    return taken;
  }
  if (CaptureBlock) {
    // A new layout may have dropped the block, so its pointer is compared, not followed, until it
    // is found in the list.
    if (!FindBlockRect(CaptureBlock)) {
      CaptureBlock = nullptr;
      return false;
    }
    bool keep = false;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSitePortMouse);
      taken = BlockMouseEventOf(CaptureBlock, args, keep);
    }
    if (!keep) CaptureBlock = nullptr;
    if (taken) Update(false);
    return taken;
  }
  // Without a capture the event is offered from the top block down until one takes it, and that
  // block may ask to keep the following events.
  for (auto it = BlockRects.rbegin(); it != BlockRects.rend(); ++it) {
    if (!it->Active || !it->Block || !it->Rect.contains(px, py)) continue;
    TBlock* block = it->Block;
    // Pointer movement with no button held is offered just to blocks with bmPass.
    if (action == 2 && !pressed && !(block->ModelFlags & bmPass)) continue;
    bool keep = false;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSitePortMouse);
      taken = BlockMouseEventOf(block, args, keep);
    }
    if (!taken) continue;
    CaptureBlock = keep ? block : nullptr;
    Update(false);
    return true;
  }
  const int32_t interest = subsystem_->SysMouseInterest();
  // Last comes the subsystem itself: any positive interest gets clicks and drags, but movement
  // with no button held needs the value 2.
  if (interest > 0 && (action != 2 || pressed || interest == 2)) {
    bool keep = false;
    TBlock* target = nullptr;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSitePortMouse);
      taken = subsystem_->DispatchMouse(px, py, mode, button, shift, &keep, &target, index_);
    }
    if (taken) {
      if (keep) {
        CaptureBlock = target;
        CaptureBySubsystem = target == subsystem_;
      }
      Update(false);
    }
  }
  return false;
}

// Offers the key to the children with bmKey in list order until one takes it. If none does, the
// subsystem's own model gets it as a window key, provided its EditorFlags have efModelKeys.
bool TViewPort::KeyEvent(int32_t action, int32_t key, int32_t flags, int32_t count) {
  if (action != 0 && action != 1) return false;
  if (!subsystem_) return false;
  ZPX_KEYDATA data{};
  data.KeyCode = key;
  data.Repeat = count > 0 ? 1 : 0;
  // Cut to 16 bits: a count of 65537 arrives as 1.
  data.RepeatCount = count & 0xFFFF;
  data.Shift = ViewportShiftState(flags);
  data.KeyEvent = action == 0 ? ZPX_BFM_KEYDOWN : ZPX_BFM_KEYUP;
  data.Viewport = index_;
  TSchemeLockWhileRunning lock(kSitePortKeys);
  for (TBlock* child = subsystem_->FirstChild; child; child = child->Next)
    if ((child->ModelFlags & bmKey) && BlockCallModelMode(child, data.KeyEvent, data)) return true;
  if (!(subsystem_->EditorFlags & efModelKeys)) return false;
  return BlockCallModelMode(subsystem_,
                            action == 0 ? ZPX_BFM_WINDOWKEYDOWN : ZPX_BFM_WINDOWKEYUP, data);
}

// --- Drawing ---

bool TViewPort::Update(bool newLayout, QImage* image) {
  Busy = true;
  // A failed drawing is tried once more. Refresh reports a missing window or subsystem as done, so
  // those are not retried, and true does not prove that something was drawn.
  bool done = Refresh(image, newLayout);
  if (!done) {
    ViewportLog(" - порт не обновлен");
    if (newLayout) BlockRects.clear();
    done = Refresh(image, newLayout);
  }
  if (done) ViewportLog(" - порт обновлен", 1);
  Busy = false;
  return done;
}

bool TViewPort::Refresh(QImage* image, bool newLayout) {
  if (!Window && !FileMode) {
    ViewportLog("Ошибка обновления порта - нет HWND");
    return true;
  }
  if (!subsystem_) {
    ViewportLog("Ошибка обновления порта - нет блока");
    return true;
  }
  // The port's own view never scrolls before the picture's origin; a tile
  // drawn into a given image shows the area it was given, which for a
  // saved area may start there.
  const int32_t lowest = image ? -kMaxViewportCoordinate : 0;
  ScrollX = std::clamp(ScrollX, lowest, kMaxViewportCoordinate);
  ScrollY = std::clamp(ScrollY, lowest, kMaxViewportCoordinate);
  Left = ClampViewportCoordinate(Left);
  Top = ClampViewportCoordinate(Top);
  const int32_t width = AreaWidth(), height = AreaHeight();
  // A window port draws only the part of its area that lies in the window.
  QRect drawn(0, 0, width, height);
  if (Window) {
    drawn = QRect(Left, Top, std::max(0, width), std::max(0, height))
                .intersected(QRect(0, 0, Window->Width(), Window->Height()));
    if (drawn.isEmpty()) return true;
  }
  QImage own;
  if (!image) {
    own = NewViewportImage(drawn.width(), drawn.height());
    if (own.isNull()) {
      if (LogLevel.load() > 0)
        DebugLogWriteStr(
            QStringLiteral("Port refresh error - insufficient resources for bmp  %1 x %2")
                .arg(width)
                .arg(height),
            true);
      return false;
    }
    image = &own;
  }
  // With Left -30 the first 30 columns lie outside the window: drawn starts at 0, and the picture
  // is read from ScrollX + 30.
  const int32_t pictureX = Window ? ScrollX + (drawn.left() - Left) : ScrollX;
  const int32_t pictureY = Window ? ScrollY + (drawn.top() - Top) : ScrollY;
  const TSubsystemPictureRenderer& render = SubsystemPictureRenderer();
  // The image's own size decides how much is drawn, so a smaller tile at the edge gets just its
  // part.
  if (!render ||
      !render(subsystem_, Zoom, QRect(pictureX, pictureY, image->width(), image->height()),
              *image)) {
    ViewportLog("Ошибка обновления порта - блоки системы не рисуются");
    return false;
  }
  if (newLayout || BlockRects.empty()) LayoutBlocks();
  if (Window) {
    if (!Window->Draw(*image, drawn.topLeft(), drawn) || !Window->Painted()) {
      ViewportLog("Ошибка обновления порта - не получен HDC");
      return false;
    }
    if (Painted) Painted(*this);
  }
  return true;
}

bool TViewPort::SaveImage(const QImage& image, const QString& name, QString& written) const {
  // A ".png" name (any case) gives PNG, any other a bitmap, under the
  // format's own extension.
  const bool png = IsPngPictureName(name);
  // Filled in even when the writing fails, so it counts only together with a true result.
  written = PictureBaseName(name) + PictureExtension(png);
  return WriteImageFile(image, written, png ? "PNG" : "BMP");
}

int32_t TViewPort::DrawTile(TViewportSquare& tile, bool newLayout) {
  // Marked before anything can fail: ContinueDelayed looks for pending tiles and would otherwise
  // pick a failing one again and again. Drawn therefore means tried, not written.
  tile.State = TViewportSquare::kDrawn;
  // Refresh reads the picture from the scroll, so moving it selects the tile. It is not put back
  // here.
  ScrollX = tile.Rect.left();
  ScrollY = tile.Rect.top();
  QImage image = NewViewportImage(tile.Rect.width(), tile.Rect.height());
  if (image.isNull()) {
    if (LogLevel.load() > 0)
      DebugLogWriteStr(QStringLiteral("Port refresh error - insufficient resources for bmp %1 x %2")
                           .arg(tile.Rect.width())
                           .arg(tile.Rect.height()),
                       true);
    if (Delayed) WriteTileNote(tile, false);
    return kViewportNoImage;
  }
  // A tile whose blocks could not be drawn is not written as if it were.
  QString written;
  // Only what the writer reports as written counts, and only that is the
  // port's to delete later.
  if (!Update(newLayout, &image) || !SaveImage(image, tile.FileName, written)) {
    if (Delayed) WriteTileNote(tile, false);
    return kViewportNotWritten;
  }
  tile.FileName = written;
  AddPicFile(written);
  // The note comes after the image, so whoever sees Ok=1 finds the file already written. A failed
  // tile's note carries the name it was asked for.
  if (Delayed) WriteTileNote(tile, true);
  return kViewportRenderOk;
}

void TViewPort::WriteTileNote(const TViewportSquare& tile, bool ok) {
  const QFileInfo info(tile.FileName);
  const QString note = info.dir().filePath(info.completeBaseName() + u'.' + NoteExtension);
  const QStringList lines = {
      QStringLiteral("Ok=%1").arg(ok ? 1 : 0),
      QStringLiteral("FileName=") +
          QString::fromStdString(UrlEncodeText(info.fileName().toStdString(), false, false))};
  // A reader may hold the note of the last drawing open for a while. Only
  // that passes by waiting: without such a note (a folder that is not
  // there, a name the file system refuses) nothing comes by waiting.
  QElapsedTimer clock;
  clock.start();
  // Can block the calling thread for about 15 seconds. A note that was written joins PicFiles and
  // is deleted with the pictures.
  while (!WriteSessionTextFile(note, lines)) {
    if (!QFileInfo::exists(note) || clock.elapsed() >= kTileNoteRetryMs) return;
    QThread::msleep(kTileNoteRetryPauseMs);
  }
  AddPicFile(note);
}

void TViewPort::DeletePicFiles() {
  // A file that is gone or cannot be removed is passed over; the list is emptied either way.
  for (const QString& name : PicFiles) QFile::remove(name);
  PicFiles.clear();
}

void TViewPort::PrioritiseTiles() {
  // Both rectangles are centred on the priority point and measured in picture pixels like the
  // tiles. A side of 0 or less switches that rectangle off.
  const QRect priority = PriorityWidth > 0 && PriorityHeight > 0
                             ? QRect(PriorityX - PriorityWidth / 2, PriorityY - PriorityHeight / 2,
                                     PriorityWidth, PriorityHeight)
                             : QRect();
  const QRect maximum = MaxWidth > 0 && MaxHeight > 0
                            ? QRect(PriorityX - MaxWidth / 2, PriorityY - MaxHeight / 2, MaxWidth,
                                    MaxHeight)
                            : QRect();
  bool anyInPriority = false;
  for (TViewportSquare& tile : Tiles) {
    if (!tile.Used) continue;
    if (!priority.isNull() && tile.Rect.intersects(priority)) {
      // Negative means draw at once; the squared distances below are 0 or more and order the rest.
      tile.Priority = -1.0;
      anyInPriority = true;
    } else {
      // For a 100 x 100 tile at 200, 0 and the priority point 0, 0, the centre is 249, 49 and the
      // priority 62001 + 2401 = 64402.
      const double dx = tile.Rect.center().x() - PriorityX;
      const double dy = tile.Rect.center().y() - PriorityY;
      tile.Priority = dx * dx + dy * dy;
    }
    // A tile outside the maximum is left out unless already drawn; one skipped earlier that now
    // lies inside waits again. TilesSkipped lets a later Render with KeepTiles take the set up
    // again.
    if (!maximum.isNull() && !tile.Rect.intersects(maximum)) {
      if (tile.State != TViewportSquare::kDrawn) tile.State = TViewportSquare::kSkipped;
      TilesSkipped = true;
    } else if (tile.State == TViewportSquare::kSkipped) {
      tile.State = TViewportSquare::kPending;
    }
  }
  // With no tile in the priority area the first one is made urgent; Render still draws it only if
  // it is pending.
  if (!anyInPriority && !Tiles.empty()) Tiles.front().Priority = -1.0;
}

// Works in one of three ways: without Full it writes a single image, with Full and KeepTiles it
// reconsiders the tiles of the last rendering, and with Full alone it builds a new set. The first
// and last begin by deleting the port's earlier files.
int32_t TViewPort::Render() {
  if (!Full) {
    // One image of the port's size at its scroll and zoom.
    DeletePicFiles();
    Tiles.clear();
    NX = NY = 0;
    if (!subsystem_) return kViewportNoSubsystem;
    if (FileName.isEmpty()) return kViewportNoFileName;
    int32_t width = Width, height = Height;
    // If either side is missing, both are replaced by the whole picture's size.
    if (width < 1 || height < 1) PictureSize(0, width, height);
    TViewportSquare tile;
    tile.Used = true;
    tile.FileName = FileName;
    ScrollX = std::clamp(ScrollX, 0, kMaxViewportCoordinate);
    ScrollY = std::clamp(ScrollY, 0, kMaxViewportCoordinate);
    tile.Rect = QRect(ScrollX, ScrollY, width, height);
    const int32_t scrollX = ScrollX, scrollY = ScrollY;
    const int32_t result = DrawTile(tile, true);
    ScrollX = scrollX;
    ScrollY = scrollY;
    if (result != kViewportRenderOk) return result;
    Tiles.push_back(tile);
    NX = NY = 1;
    Delayed = false;
    return kViewportRenderOk;
  }
  if (KeepTiles) {
    // Kept tiles are of use if they fill the whole grid and some were skipped. Nothing is drawn
    // here: tiles now inside the maximum become pending, and ContinueDelayed draws them.
    if (!Tiles.empty() && int64_t(NX) * NY == int64_t(Tiles.size()) && TilesSkipped) {
      PrioritiseTiles();
      Delayed = std::any_of(Tiles.begin(), Tiles.end(), [](const TViewportSquare& t) {
        return t.Used && t.State == TViewportSquare::kPending;
      });
      return kViewportRenderOk;
    }
    Delayed = false;
    return kViewportNothingKept;
  }
  DeletePicFiles();
  Tiles.clear();
  TilesSkipped = false;
  NX = NY = 0;
  if (!subsystem_) return kViewportNoSubsystem;
  if (FileName.isEmpty()) return kViewportNoFileName;
  TileWidth = Width < 1 ? kDefaultTileSide : Width;
  TileHeight = Height < 1 ? kDefaultTileSide : Height;
  const QFileInfo info(FileName);
  const QString suffix = info.suffix();
  // plan.png is split into plan and .png, so column 1, row 0 becomes plan_1_0.png. A name without
  // a suffix gets .bmp.
  const QString base = suffix.isEmpty() ? FileName : FileName.left(FileName.size() - suffix.size() - 1);
  const QString extension = suffix.isEmpty() ? QStringLiteral(".bmp") : QStringLiteral(".") + suffix;
  int32_t width = 0, height = 0;
  PictureSize(0, width, height);
  NX = ViewportTileCount(width, TileWidth);
  NY = ViewportTileCount(height, TileHeight);
  // Checked before any tile is stored, since a small tile side on a large picture can give a vast
  // grid.
  if (int64_t(NX) * NY > kMaxViewportTiles) {
    if (LogLevel.load() > 0)
      DebugLogWriteStr(QStringLiteral("Port render error - too many tiles %1 x %2").arg(NX).arg(NY),
                       true);
    NX = NY = 0;
    LastTileWidth = LastTileHeight = 0;
    Delayed = false;
    return kViewportNoImage;
  }
  LastTileWidth = ViewportTileSpan(NX - 1, width, TileWidth);
  LastTileHeight = ViewportTileSpan(NY - 1, height, TileHeight);
  for (int32_t row = 0; row < NY; ++row) {
    for (int32_t column = 0; column < NX; ++column) {
      TViewportSquare tile;
      tile.Used = true;
      tile.State = TViewportSquare::kPending;
      tile.Column = column;
      tile.Row = row;
      tile.FileName = QStringLiteral("%1_%2_%3%4").arg(base).arg(column).arg(row).arg(extension);
      tile.Rect = QRect(column * TileWidth, row * TileHeight,
                        ViewportTileSpan(column, width, TileWidth),
                        ViewportTileSpan(row, height, TileHeight));
      Tiles.push_back(tile);
    }
  }
  int32_t result = kViewportRenderOk;
  // Just the first tile lays out the blocks, as their rectangles do not depend on the scroll.
  bool first = true;
  if (!Delayed) {
    for (TViewportSquare& tile : Tiles) {
      result = DrawTile(tile, first);
      first = false;
      if (result != kViewportRenderOk) break;
    }
  } else {
    PrioritiseTiles();
    for (TViewportSquare& tile : Tiles) {
      if (tile.State != TViewportSquare::kPending || tile.Priority >= 0) continue;
      result = DrawTile(tile, first);
      first = false;
      if (result != kViewportRenderOk) break;
    }
    // After a failure above the remaining tiles are still pending, so Delayed stays true and
    // ContinueDelayed can go on with them.
    Delayed = std::any_of(Tiles.begin(), Tiles.end(), [](const TViewportSquare& t) {
      return t.Used && t.State == TViewportSquare::kPending;
    });
  }
  ScrollX = ScrollY = 0;
  return result;
}

// Draws pending tiles, lowest priority value first, until the time is used up. The clock is read
// after a tile, so a waiting tile is drawn however short the limit, and 0 or less means one tile
// per call.
bool TViewPort::ContinueDelayed(int32_t milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (Delayed) {
    TViewportSquare* next = nullptr;
    for (TViewportSquare& tile : Tiles)
      if (tile.Used && tile.State == TViewportSquare::kPending &&
          (!next || tile.Priority < next->Priority))
        next = &tile;
    if (!next) {
      Delayed = false;
      break;
    }
    DrawTile(*next, false);
    ScrollX = ScrollY = 0;
    if (milliseconds <= 0 || clock.elapsed() >= milliseconds) break;
  }
  // If the time ran out on the very last tile, this reports the end now and not one call later.
  if (Delayed && std::none_of(Tiles.begin(), Tiles.end(), [](const TViewportSquare& t) {
        return t.Used && t.State == TViewportSquare::kPending;
      }))
    Delayed = false;
  return !Delayed;
}

int32_t TViewPort::TileCount() const {
  return static_cast<int32_t>(std::min<int64_t>(int64_t(Tiles.size()), int64_t(NX) * NY));
}

void TViewPort::WritePicFiles(QStringList& lines) const {
  std::vector<const TViewportSquare*> order;
  for (const TViewportSquare& tile : Tiles)
    if (tile.Used) order.push_back(&tile);
  // While tiles are waiting, the lines follow the drawing order; the stable sort leaves equal
  // priorities, such as the urgent tiles' -1, in row order. Pointers are sorted, so Tiles itself
  // is unchanged.
  if (Delayed)
    std::stable_sort(order.begin(), order.end(),
                     [](const TViewportSquare* a, const TViewportSquare* b) {
                       return a->Priority < b->Priority;
                     });
  // A line reads like X1Y0=state,plan_1_0.png. The encoded name must be the last arg: an escape
  // such as %20 in it would be taken for a placeholder by a following one.
  for (const TViewportSquare* tile : order)
    lines.append(QStringLiteral("X%1Y%2=%3,%4")
                     .arg(tile->Column)
                     .arg(tile->Row)
                     .arg(tile->State)
                     .arg(QString::fromStdString(UrlEncodeText(
                         QFileInfo(tile->FileName).fileName().toStdString(), false, false))));
}
