// Image lists of the library.

#include "library/lib_image_list.h"

// Stores pictures as 32-bit ARGB and returns the new index, which is the count before the append.
// The picture's size is not compared with the list's.
int32_t TLibImageList::Add(const QImage& image) {
  images_.append(image.convertToFormat(QImage::Format_ARGB32));
  return int32_t(images_.size()) - 1;
}

int32_t TLibImageList::AddMasked(const QImage& image, QRgb maskColour) {
  QImage masked = image.convertToFormat(QImage::Format_ARGB32);
  // Full alpha on both sides makes the match depend on colour alone.
  const QRgb key = maskColour | 0xFF000000u;
  for (int y = 0; y < masked.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x)
      if ((row[x] | 0xFF000000u) == key && qAlpha(row[x]) != 0) row[x] = 0;
  }
  images_.append(masked);
  return int32_t(images_.size()) - 1;
}
