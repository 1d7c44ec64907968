#pragma once
// One view port: a subsystem's picture shown outside the program's own
// windows. A window port draws an area of the picture into the shared
// window image a controlling program handed over (viewport_window_image.h)
// and routes that program's mouse, keys and hint questions to the blocks
// under its points. A file port renders the picture into image files: one
// image of the port's size, or in full mode the whole picture cut into
// tiles, maybe drawn piece by piece later ("delayed"), the tiles nearest
// the priority area first.
//
// Coordinates: "port points" are pixels of the port's area (window ports:
// of the window, the area starting at left, top); "picture pixels" are
// pixels of the subsystem's picture at the port's zoom; units are the
// subsystem's own coordinates (picture pixels divided by the zoom).

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBlock;
class TCalcTimer;
class TMacroBlock;
class TViewportWindowImage;
struct TSessionViewport;

// Scroll and zoom a port had on a subsystem it showed before.
struct TViewPortHistory {
  TMacroBlock* Subsystem = nullptr;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  double Zoom = 1.0;
};

// A tile of a full-mode file port.
struct TViewportSquare {
  enum : int32_t { kSkipped = 0, kPending = 1, kDrawn = 2 };
  bool Used = false;
  int32_t State = kSkipped;
  QString FileName;
  int32_t Column = 0;
  int32_t Row = 0;
  // -1.0 in the priority area, else the squared distance of the tile's
  // centre from the priority centre; the smallest is drawn first.
  double Priority = 0.0;
  QRect Rect;  // picture pixels
};

// A block as the last layout placed it, in picture pixels.
struct TViewPortBlockRect {
  TBlock* Block = nullptr;
  QRect Rect;
  bool Active = false;
};

// A hint found under a port point.
struct TViewPortHint {
  uint32_t BlockId = 0;
  std::string Text;
  int32_t ReshowTimeout = 0;
  int32_t HideTimeout = 0;
  QRect Area;  // port points
};

// Render results.
enum : int32_t {
  kViewportRenderOk = 0,
  kViewportNoSubsystem = 1,
  kViewportNoFileName = 2,
  kViewportNoImage = 4,
  kViewportNotWritten = 5,
  kViewportNothingKept = 6,
};

class TViewPort {
 public:
  explicit TViewPort(int32_t index);
  // Unbinds, stops the timer and deletes every file the port wrote.
  ~TViewPort();
  TViewPort(const TViewPort&) = delete;
  TViewPort& operator=(const TViewPort&) = delete;

  int32_t Index() const { return index_; }
  TMacroBlock* Subsystem() const { return subsystem_; }

  // Unbinds the current subsystem (keeping its scroll and zoom in the
  // history), then shows `subsystem`: with `restore` and a history entry
  // its scroll and zoom come from there, else from the subsystem itself.
  void Bind(TMacroBlock* subsystem, bool restore);
  // The subsystem or a block is going away: forget every reference.
  void Forget(TMacroBlock* subsystem);
  void ForgetBlock(TBlock* block);

  // The refresh timer: none in file mode or without a refresh period,
  // else a repeating one of the subsystem's period.
  void RestartTimer();
  void StopTimer();
  TCalcTimer* RefreshTimer() const { return timer_; }
  void TimerDeleted(TCalcTimer* timer);

  // Marks the port busy and draws it (Refresh); a failed drawing is tried
  // once more, from a fresh layout when `newLayout`.
  bool Update(bool newLayout, QImage* image = nullptr);
  // Draws the port: a window port into its window, a file port into
  // `image` (or an image of its own). True when the blocks were drawn.
  bool Refresh(QImage* image, bool newLayout);
  // Renders a file port into its files: a kViewport... result.
  int32_t Render();
  // Draws one tile at its rectangle into an image of its size and saves
  // it under its file name (the extension chooses the writer; one Qt
  // cannot write gives a bitmap); the file written becomes the tile's name
  // and one of the port's picture files. Leaves the scroll at the tile's
  // origin. A kViewport... result.
  int32_t DrawTile(TViewportSquare& tile, bool newLayout);
  // Draws pending tiles for about `milliseconds` (0: one tile); true when
  // none is left.
  bool ContinueDelayed(int32_t milliseconds);

  // Takes a session's description (view_port_description.cpp): the port
  // becomes a file port showing the described subsystem of `root` (the
  // root when none is found) with the described size, zoom, full mode,
  // scroll, file and delayed drawing. The description gets back what
  // changed, in absolute values. True when anything changed.
  bool ApplyDescription(TSessionViewport& description, TMacroBlock* root);

  // Lays the block rectangles out for the zoom, without drawing.
  bool LayoutBlocks();
  int32_t BlockRectCount() const;
  const TViewPortBlockRect* FindBlockRect(const TBlock* block) const;
  // The active block under a port point, topmost first.
  TBlock* BlockAt(int32_t x, int32_t y, const TViewPortBlockRect** entry = nullptr);
  // The hint of the block under a port point; false when none gives one.
  bool HintAt(int32_t x, int32_t y, TViewPortHint& hint);
  // Flags: bits 0-1 the action (down, up, move, double click), 2 shift,
  // 3 the left button (control in the shift state), 4 the right button
  // (alt), 5, 6 and 7 further shift-state bits. True when a model took it.
  bool MouseEvent(int32_t x, int32_t y, int32_t flags, bool windowsLocked);
  // Action 0 key down, 1 key up; the flags as for the mouse.
  bool KeyEvent(int32_t action, int32_t key, int32_t flags, int32_t count);

  // A port point in picture pixels and in units; false without a
  // subsystem, without a window outside file mode, or at zoom 0.
  bool PortToPicture(int32_t x, int32_t y, int32_t& px, int32_t& py) const;
  bool PortToUnits(int32_t x, int32_t y, int32_t& ux, int32_t& uy) const;
  // The subsystem's picture at `zoom` (0 or less: the port's).
  void PictureSize(double zoom, int32_t& width, int32_t& height) const;
  // The area's size: the port's, or for a window port without one the
  // window's rest right and below of left, top.
  int32_t AreaWidth() const;
  int32_t AreaHeight() const;

  int32_t TileCount() const;
  // "X%dY%d=<state>,<URL-encoded file name without folder>" per used tile.
  void WritePicFiles(QStringList& lines) const;
  void AddPicFile(const QString& name) { PicFiles.append(name); }

  // Tells that the window was drawn (the set posts the notice).
  std::function<void(TViewPort&)> Painted;

  int32_t Id = -1;
  std::shared_ptr<TViewportWindowImage> Window;
  bool FileMode = false;
  bool Full = false;
  QString FileName;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = -1;
  int32_t Height = -1;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  double Zoom = 1.0;
  std::vector<TViewPortHistory> History;
  std::vector<TViewPortBlockRect> BlockRects;
  TBlock* CaptureBlock = nullptr;
  bool CaptureBySubsystem = false;
  bool Busy = false;
  std::vector<TViewportSquare> Tiles;
  int32_t NX = 0;
  int32_t NY = 0;
  int32_t TileWidth = 0;
  int32_t TileHeight = 0;
  int32_t LastTileWidth = 0;
  int32_t LastTileHeight = 0;
  bool Delayed = false;
  bool KeepTiles = false;
  int32_t PriorityX = -1;
  int32_t PriorityY = -1;
  int32_t PriorityWidth = -1;
  int32_t PriorityHeight = -1;
  int32_t MaxWidth = -1;
  int32_t MaxHeight = -1;
  bool TilesSkipped = false;
  QStringList PicFiles;
  // The extension of the tile notes of delayed drawing (the session's
  // result files').
  QString NoteExtension = QStringLiteral("res");

 private:
  void Unbind();
  void DeletePicFiles();
  void PrioritiseTiles();
  bool SaveImage(const QImage& image, const QString& name, QString& written) const;
  // Delayed drawing: the note beside a tile telling whether it was drawn
  // and under which name ("Ok=", "FileName="), one of the picture files.
  void WriteTileNote(const TViewportSquare& tile, bool ok);

  int32_t index_;
  TMacroBlock* subsystem_ = nullptr;
  TCalcTimer* timer_ = nullptr;
};

// Coordinates a port keeps (scroll, area) stay within this of 0, so that
// sums of them and of points a controller sends cannot overflow.
inline constexpr int32_t kMaxViewportCoordinate = 1 << 28;
int32_t ClampViewportCoordinate(int64_t value);
// The zooms a port takes from outside: from 1/1024 to 64 times.
inline constexpr double kMinViewportZoom = 1.0 / 1024;
inline constexpr double kMaxViewportZoom = 64.0;
// The tiles a full-mode render cuts the picture into at most. Every tile
// is a file (drawn delayed, with a note beside it), so a small tile size on
// a strongly zoomed picture would have one command write tens of thousands
// of them; a render that needs more draws nothing and says it had no image.
inline constexpr int32_t kMaxViewportTiles = 4096;

// Tile n of a full-mode port: its column or row span, given the picture's
// size and the tile size (the last tile takes the rest).
int32_t ViewportTileCount(int32_t size, int32_t tile);
int32_t ViewportTileSpan(int32_t index, int32_t size, int32_t tile);
