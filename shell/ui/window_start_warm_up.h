#pragma once
// What a windowed start can do beside the main thread once the application
// object exists, while that thread reads the settings and shows the splash
// (mostly waiting for the display): a thread of its own decodes the product
// picture (loading the image format plugins with it), hands it to the
// splash, then draws a line of the interface's text in the forms' font, so
// that the font database is filled and the font's fallbacks for its scripts
// are found when the main window first measures a text. Both are safe on a
// thread beside the main one: images and text drawn on an image are.

#include <QImage>

#include <future>
#include <thread>

class TWindowStartWarmUp {
 public:
  // Starts the thread.
  TWindowStartWarmUp();
  // Waits for the thread.
  ~TWindowStartWarmUp();
  TWindowStartWarmUp(const TWindowStartWarmUp&) = delete;
  TWindowStartWarmUp& operator=(const TWindowStartWarmUp&) = delete;

  // The product picture once decoded; a null image after the first call.
  QImage TakeSplashPicture();

 private:
  std::future<QImage> Picture;
  std::thread Worker;
};
