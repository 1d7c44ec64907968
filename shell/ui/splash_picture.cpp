#include "shell/ui/splash_picture.h"

#include <cstddef>

extern const unsigned char kSplashPicturePng[];
extern const std::size_t kSplashPicturePngSize;

QImage SplashProductImage() {
  QImage image;
  // Through QImage's own reader, which asks every image plugin first: the
  // plugins are loaded here, on the warm-up thread, and the style's icons of
  // the main window's menu bar find them loaded.
  image.loadFromData(kSplashPicturePng, static_cast<int>(kSplashPicturePngSize), "PNG");
  // A 24-bit image would be converted on its way to the screen.
  return image.convertToFormat(QImage::Format_RGB32);
}
