#pragma once
// Writing the picture of a subsystem into picture files: the area asked
// for, cut into tiles of at most the tile size, each saved under the file
// name with the tile placeholders replaced. The view ports do the drawing
// and the writing (a temporary file port) and install it here.

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

struct ZPX_SAVESYSBMPDATA;
class TMacroBlock;

// The area in zoomed pixels and its division into columns and rows.
struct TSystemBitmapPlan {
  QRect Area;
  int32_t TileWidth = 0;
  int32_t TileHeight = 0;
  int32_t Columns = 0;
  int32_t Rows = 0;
  bool Png = false;
  QString BaseName;  // the file name without its extension

  // Column i and row j of the tiles (the last ones may be narrower).
  QRect Tile(int32_t column, int32_t row) const;
  // The tile's file: placeholders replaced, ".png" or ".bmp" appended.
  QString TileFileName(int32_t column, int32_t row) const;
};

// Resolves the area (a size below 1 is the whole workspace) before the
// tile size (below 1: the whole area), so that neither can end up empty;
// false when the area or a tile would be less than a pixel or out of range.
bool PlanSystemBitmap(const ZPX_SAVESYSBMPDATA& record, int32_t workspaceWidth,
                      int32_t workspaceHeight, const QString& fileName, TSystemBitmapPlan& plan);

// Picture files are PNG when the name's extension is "png" in any case and
// bitmaps otherwise; the file written carries ".png" or ".bmp" in place of
// the name's own extension.
bool IsPngPictureName(const QString& fileName);
// The name without its extension (a name ending in "." loses the dot).
QString PictureBaseName(const QString& fileName);
QString PictureExtension(bool png);

// "$NX$", "$NY$", "$NN$" and the four-digit "$4NX$", "$4NY$", "$4NN$".
QString SystemBitmapTileName(const QString& base, int32_t column, int32_t row, int32_t number);

// Draws `area` (zoomed pixels) of the subsystem at `zoom` into `image`,
// which has the area's size; false when it cannot. The scheme windows
// install it.
using TSubsystemPictureRenderer =
    std::function<bool(TMacroBlock* subsystem, double zoom, const QRect& area, QImage& image)>;
// Gives back the renderer it replaces.
TSubsystemPictureRenderer InstallSubsystemPictureRenderer(TSubsystemPictureRenderer renderer);
const TSubsystemPictureRenderer& SubsystemPictureRenderer();

// The work of zpxSaveSystemBitmapA/W after the record's checks: every
// tile in turn, stopping at the first that fails (the tiles written before
// it stay); true when all were written. Without one installed the services write nothing and answer 0.
using TSystemBitmapSaver = bool (*)(TMacroBlock* subsystem, const ZPX_SAVESYSBMPDATA& record,
                                    const QString& fileName);
TSystemBitmapSaver InstallSystemBitmapSaver(TSystemBitmapSaver saver);
TSystemBitmapSaver SystemBitmapSaver();
