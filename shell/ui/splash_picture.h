#pragma once
// The product picture of the splash screen and the About box, stored with
// the program. A windowed start decodes it on a thread of its own while it
// reads the settings, so that the splash shows it at once.

#include <QImage>

#include <thread>

// The picture, 389 × 264, in the screen's own format; any thread.
QImage SplashProductImage();

class TSplashPictureLoad {
 public:
  // Starts decoding (the application object exists).
  TSplashPictureLoad();
  // Waits for the thread.
  ~TSplashPictureLoad();
  TSplashPictureLoad(const TSplashPictureLoad&) = delete;
  TSplashPictureLoad& operator=(const TSplashPictureLoad&) = delete;

  // The decoded picture once the thread is done; a null image after the
  // first call.
  QImage Take();

 private:
  QImage Image;
  std::thread Worker;
};
