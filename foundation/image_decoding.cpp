#include "foundation/image_decoding.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "platform/readable_file.h"

namespace {

// Reads one image through the reader after its header passed the size
// check.
bool DecodeCheckedImage(QImageReader& reader, QImage& image) {
  reader.setDecideFormatFromContent(false);
  // The format is known: without this the reader first loads every image
  // plugin of the system to ask whether it takes the format.
  reader.setAutoDetectImageFormat(false);
  // Beyond our own check: Qt itself never allocates more for one image.
  reader.setAllocationLimit(int(kMaxDecodedImagePixels * 4 / (1024 * 1024)));
  const QSize size = reader.size();
  if (!size.isValid() || !DecodableImageSize(size.width(), size.height())) return false;
  QImage read;
  if (!reader.read(&read) || read.isNull()) return false;
  image = std::move(read);
  return true;
}

}  // namespace

bool DecodableImageSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxDecodedImageSide &&
         height <= kMaxDecodedImageSide && width * height <= kMaxDecodedImagePixels;
}

bool DecodeImageBytes(const QByteArray& bytes, const char* format, QImage& image) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  QImageReader reader(&buffer, format);
  return DecodeCheckedImage(reader, image);
}

bool DecodeImageFile(const QString& path, const char* format, QImage& image) {
  QFile file;
  if (!OpenReadableFile(file, path)) return false;
  QImageReader reader(&file, format);
  return DecodeCheckedImage(reader, image);
}

bool ReadImageFile(const QString& path, QImage& image) {
  QFile file;
  if (!OpenReadableFile(file, path)) return false;
  QImage read;
  if (!read.load(&file, nullptr) || read.isNull()) return false;
  image = std::move(read);
  return true;
}
