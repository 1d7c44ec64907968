#include "shell/ui/splash_picture.h"

#include <cstddef>
#include <utility>

extern const unsigned char kSplashPicturePng[];
extern const std::size_t kSplashPicturePngSize;

QImage SplashProductImage() {
  QImage image;
  image.loadFromData(kSplashPicturePng, static_cast<int>(kSplashPicturePngSize), "PNG");
  // A 24-bit image would be converted on its way to the screen.
  return image.convertToFormat(QImage::Format_RGB32);
}

TSplashPictureLoad::TSplashPictureLoad() {
  Worker = std::thread([this] { Image = SplashProductImage(); });
}

TSplashPictureLoad::~TSplashPictureLoad() {
  if (Worker.joinable()) Worker.join();
}

QImage TSplashPictureLoad::Take() {
  if (Worker.joinable()) Worker.join();
  return std::exchange(Image, QImage());
}
