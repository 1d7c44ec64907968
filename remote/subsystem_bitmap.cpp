/*
 * Draws a subsystem into a grid of picture files through a temporary TViewPort in file mode. The
 * name is expanded and the grid planned before the port exists, so a refused request draws
 * nothing. The port then draws tile after tile and stops at the first failure.
 */
#include "remote/subsystem_bitmap.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/path_macros.h"
#include "remote/view_port.h"
#include "scheme/macro_block.h"
#include "service_api/system_bitmap_tiles.h"
#include "service_api/zpx_model_api.h"
#include "platform/file_system.h"

bool SaveSubsystemBitmap(TMacroBlock* subsystem, const ZPX_SAVESYSBMPDATA& record,
                         const QString& fileName) {
  if (!subsystem) return false;
  const QString expanded = ExpandPathAsSpelled(fileName);
  if (expanded.isEmpty()) return false;
  if ((record.Flags & ZPX_SAVESYSBMP_MAKEFOLDER) &&
      !MakeFolderPath(QFileInfo(expanded).absolutePath()))
    return false;
  TSystemBitmapPlan plan;
  if (!PlanSystemBitmap(record, subsystem->FieldWidth, subsystem->FieldHeight, expanded, plan))
    return false;
  TViewPort port(-1);
  // Bind comes before the settings below, because it loads the subsystem's own scroll and zoom
  // into the port and would overwrite the record's zoom.
  port.Bind(subsystem, false);
  port.FileMode = true;
  port.Zoom = record.Zoom;
  port.FileName = expanded;
  port.Width = plan.TileWidth;
  port.Height = plan.TileHeight;
  port.NX = plan.Columns;
  port.NY = plan.Rows;
  for (int32_t row = 0; row < plan.Rows; ++row) {
    for (int32_t column = 0; column < plan.Columns; ++column) {
      TViewportSquare tile;
      tile.Used = true;
      tile.Column = column;
      tile.Row = row;
      tile.Rect = plan.Tile(column, row);
      tile.FileName = plan.TileFileName(column, row);
      // The blocks are laid out with the first tile; the later ones share that layout, since the
      // zoom stays the same.
      const int32_t result = port.DrawTile(tile, column == 0 && row == 0);
      port.Tiles.push_back(tile);
      if (result != kViewportRenderOk) {
        // The tiles written before the failing one stay the caller's.
        port.PicFiles.clear();
        return false;
      }
    }
  }
  // Written files are the caller's now.
  port.PicFiles.clear();
  return true;
}

bool InstallSubsystemBitmapSaver(bool install) {
  return InstallSystemBitmapSaver(install ? &SaveSubsystemBitmap : nullptr) == &SaveSubsystemBitmap;
}
