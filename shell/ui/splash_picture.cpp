#include "shell/ui/splash_picture.h"

#include <cstddef>

extern const unsigned char kSplashPicturePng[];
extern const std::size_t kSplashPicturePngSize;

QImage SplashProductImage() {
  QImage image;
  image.loadFromData(kSplashPicturePng, static_cast<int>(kSplashPicturePngSize), "PNG");
  // A 24-bit image would be converted on its way to the screen.
  return image.convertToFormat(QImage::Format_RGB32);
}
