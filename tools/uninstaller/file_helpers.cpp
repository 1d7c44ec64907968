/*
 * Builds file names and moves or copies files onto them, decodes small BMP images with a key
 * colour, and converts file times to local dates. Failure shows only in a false or null result.
 */
#include "tools/uninstaller/file_helpers.h"

#include <time.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImageReader>

#include "platform/file_system.h"
#include "tools/common/tool_files.h"

namespace uninstaller {

QString ChangeFileExt(const QString& fileName, const QString& extension) {
  // In "a.b/c" the dot at 1 lies before the slash at 3, so it belongs to the folder and the
  // extension is appended. With neither character both are -1, and it is appended too.
  const qsizetype slash = fileName.lastIndexOf(u'/');
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot > slash) return fileName.left(dot) + extension;
  return fileName + extension;
}

bool MoveOrCopyFileReplacing(const QString& source, const QString& text, QString* newName,
                             bool move, bool append) {
  if (source.isEmpty()) {
    if (newName) newName->clear();
    return false;
  }
  // For "setup.exe" and ".bak", appending gives "setup.exe.bak" and replacing gives "setup.bak".
  const QString target = append ? source + text : ChangeFileExt(source, text);
  if (newName) *newName = target;
  if (EntryExists(target) && !DeleteFileOnly(target)) return false;
  return move ? MoveFileNoReplace(source, target) : CopyFileTo(source, target, false);
}

std::unique_ptr<QImage> BitmapFromBytes(const void* data, uint32_t count) {
  if (!data || count == 0 || count > 0x7FFFFFFF) return nullptr;
  // No copy is made here, so the caller's bytes must stay valid until the decoding below has
  // finished.
  QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), static_cast<int>(count));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  // The header's size is read first: a few bytes that claim a picture of
  // millions of pixels would otherwise be decoded into it.
  const QSize size = reader.size();
  // Multiplied in 64 bits, because 65536 x 65536 would overflow an int. A picture of exactly 2048
  // x 2048 still passes.
  if (!size.isValid() || int64_t(size.width()) * size.height() > kMaxRecordBitmapPixels)
    return nullptr;
  auto image = std::make_unique<QImage>();
  if (!reader.read(image.get()) || image->isNull()) return nullptr;
  QImage argb = image->convertToFormat(QImage::Format_ARGB32);
  // Taken as a copy before the loop, since the loop clears this pixel as well.
  const QRgb key = argb.pixel(0, argb.height() - 1);
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (line[x] == key) line[x] = 0;
  }
  *image = std::move(argb);
  return image;
}

bool FileTimeToLocalDate(const FILETIME& time, int32_t* year, int32_t* month, int32_t* day) {
  *year = *month = *day = 0;
  // The time goes to Unix seconds and then to the local time zone, so a time near midnight UTC can
  // give the neighbouring day.
  struct timespec ts {};
  if (!TimespecFromFileTime(time, &ts)) return false;
  struct tm local {};
  if (!localtime_r(&ts.tv_sec, &local)) return false;
  *year = local.tm_year + 1900;
  *month = local.tm_mon + 1;
  *day = local.tm_mday;
  return true;
}

}  // namespace uninstaller
