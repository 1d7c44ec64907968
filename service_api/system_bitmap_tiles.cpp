#include "service_api/system_bitmap_tiles.h"

#include <QFileInfo>

#include <cmath>
#include <limits>
#include <utility>

#include "service_api/zpx_model_api.h"

namespace {

// The product cut toward zero; false when it does not fit 32 bits.
bool ZoomedSystemBitmapValue(double value, double zoom, int32_t& out) {
  const double product = std::trunc(value * zoom);
  if (!std::isfinite(product) || product > std::numeric_limits<int32_t>::max() ||
      product < std::numeric_limits<int32_t>::min())
    return false;
  out = static_cast<int32_t>(product);
  return true;
}

int32_t SystemBitmapSpans(int32_t size, int32_t tile) {
  const int32_t whole = size / tile;
  if (whole == 0) return 1;
  return whole + (size % tile != 0 ? 1 : 0);
}

int32_t SystemBitmapSpan(int32_t index, int32_t size, int32_t tile) {
  if (size / tile == 0) return size;
  const int64_t start = int64_t(index) * tile;
  return static_cast<int32_t>(std::min<int64_t>(tile, size - start));
}

TInstalledSlot<TSubsystemPictureRenderer>& InstalledSubsystemPictureRenderer() {
  static TInstalledSlot<TSubsystemPictureRenderer> renderer;
  return renderer;
}

TInstalledSlot<TSystemBitmapSaver> gSystemBitmapSaver;

}  // namespace

QRect TSystemBitmapPlan::Tile(int32_t column, int32_t row) const {
  return QRect(Area.left() + column * TileWidth, Area.top() + row * TileHeight,
               SystemBitmapSpan(column, Area.width(), TileWidth),
               SystemBitmapSpan(row, Area.height(), TileHeight));
}

QString TSystemBitmapPlan::TileFileName(int32_t column, int32_t row) const {
  return SystemBitmapTileName(BaseName, column, row, row * Columns + column) +
         PictureExtension(Png);
}

bool IsPngPictureName(const QString& fileName) {
  return QFileInfo(fileName).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
}

QString PictureBaseName(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  return suffix.isEmpty() && !fileName.endsWith(u'.')
             ? fileName
             : fileName.left(fileName.size() - suffix.size() - 1);
}

QString PictureExtension(bool png) {
  return png ? QStringLiteral(".png") : QStringLiteral(".bmp");
}

QString SystemBitmapTileName(const QString& base, int32_t column, int32_t row, int32_t number) {
  const auto four = [](int32_t v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
  QString name = base;
  name.replace(QStringLiteral("$4NX$"), four(column));
  name.replace(QStringLiteral("$4NY$"), four(row));
  name.replace(QStringLiteral("$4NN$"), four(number));
  name.replace(QStringLiteral("$NX$"), QString::number(column));
  name.replace(QStringLiteral("$NY$"), QString::number(row));
  name.replace(QStringLiteral("$NN$"), QString::number(number));
  return name;
}

bool PlanSystemBitmap(const ZPX_SAVESYSBMPDATA& record, int32_t workspaceWidth,
                      int32_t workspaceHeight, const QString& fileName, TSystemBitmapPlan& plan) {
  const double zoom = record.Zoom;
  int32_t left = record.Left, top = record.Top;
  int32_t width = record.Width, height = record.Height;
  if (record.Flags & ZPX_SAVESYSBMP_PIXELS) {
    if (width < 1 && !ZoomedSystemBitmapValue(workspaceWidth, zoom, width)) return false;
    if (height < 1 && !ZoomedSystemBitmapValue(workspaceHeight, zoom, height)) return false;
  } else {
    if (width < 1) width = workspaceWidth;
    if (height < 1) height = workspaceHeight;
    if (!ZoomedSystemBitmapValue(left, zoom, left) || !ZoomedSystemBitmapValue(top, zoom, top) ||
        !ZoomedSystemBitmapValue(width, zoom, width) ||
        !ZoomedSystemBitmapValue(height, zoom, height))
      return false;
  }
  const int32_t tileWidth = record.PicWidth < 1 ? width : record.PicWidth;
  const int32_t tileHeight = record.PicHeight < 1 ? height : record.PicHeight;
  if (width < 1 || height < 1 || tileWidth < 1 || tileHeight < 1) return false;

  plan.Png = IsPngPictureName(fileName);
  plan.BaseName = PictureBaseName(fileName);
  plan.Area = QRect(left, top, width, height);
  plan.TileWidth = tileWidth;
  plan.TileHeight = tileHeight;
  plan.Columns = SystemBitmapSpans(width, tileWidth);
  plan.Rows = SystemBitmapSpans(height, tileHeight);
  return true;
}

TSubsystemPictureRenderer InstallSubsystemPictureRenderer(TSubsystemPictureRenderer renderer) {
  return InstalledSubsystemPictureRenderer().Install(std::move(renderer));
}

const TSubsystemPictureRenderer& SubsystemPictureRenderer() {
  return InstalledSubsystemPictureRenderer().Current();
}

TSystemBitmapSaver InstallSystemBitmapSaver(TSystemBitmapSaver saver) {
  return gSystemBitmapSaver.Install(saver);
}

TSystemBitmapSaver SystemBitmapSaver() { return gSystemBitmapSaver.Current(); }
