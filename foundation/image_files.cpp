/*
 * Encodes the image fully in memory and only then hands the bytes to the file replacement, so an
 * encoder failure leaves the target path untouched; the PNG save adds checks that pick the
 * message.
 */
#include "foundation/image_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "foundation/message_services.h"
#include "platform/file_system.h"

bool WriteImageFile(const QImage& image, const QString& path, const char* format) {
  if (image.isNull() || path.isEmpty()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return false;
  buffer.close();
  return ReplaceWholeFile(path, bytes);
}

bool SaveBitmapAsPng(const QImage* bitmap, const QString& path, bool report) {
  constexpr int kErrorIcon = 16;
  if (bitmap == nullptr) return false;
  if (!QImageWriter::supportedImageFormats().contains("png")) {
    if (report)
      MessageByKey(kErrorIcon, "PNGInternalCreationError", u"Внутренняя ошибка работы с PNG");
    return false;
  }
  // Tested before the write because WriteImageFile also returns false for a null image, which
  // would then be reported as a file-write error.
  if (bitmap->isNull()) {
    if (report)
      MessageByKey(kErrorIcon, "PNGConversionError", u"Ошибка преобразования BMP в PNG");
    return false;
  }
  if (WriteImageFile(*bitmap, path, "png")) return true;
  if (report) FileWriteErrorMsg(path);
  return false;
}
