#pragma once
// What a windowed start can do beside the main thread once the application
// object exists, while that thread reads the settings and shows the splash
// (mostly waiting for the display), each on a thread of its own so that
// none waits for another: one decodes the product picture (loading the
// image format plugins with it) and hands it to the splash; one draws a
// line of the interface's text in the forms' font, so that the font
// database is filled and the font's fallbacks for its scripts are found
// when the main window first measures a text; once told that icons may be
// looked up, one looks up the theme icons of the commands. All are safe on
// threads beside the main one and beside each other: images, text drawn on
// an image, and the icons while the main thread shows no icon (no message
// box, no dialog). Qt's thread-bound objects need the application object
// first: made before the application, a thread could take the main
// thread's place in Qt, or meet the application's own start half done.

#include <QImage>

#include <future>

class TWindowStartWarmUp {
 public:
  // Starts the picture and the text; the application object exists, and
  // fontconfig is ready (TFontConfigWarmUp::Finish()). Without `threads`
  // nothing runs beside the main thread: the picture is decoded when taken,
  // the icons are looked up when waited for, and the text is left to the
  // first window that draws one.
  explicit TWindowStartWarmUp(bool threads = true);
  // Finish().
  ~TWindowStartWarmUp();
  TWindowStartWarmUp(const TWindowStartWarmUp&) = delete;
  TWindowStartWarmUp& operator=(const TWindowStartWarmUp&) = delete;

  // The main thread shows no icon until WaitForIcons(): the icons may be
  // looked up, and their thread starts. Once.
  void StartIcons();
  // Waits until the icons are looked up (at once when they were never
  // started, or after Finish()).
  void WaitForIcons();
  // The product picture once decoded; a null image after the first call.
  QImage TakeSplashPicture();
  // Waits for the threads; the icons are left out when they were not
  // started. Called before the application object goes.
  void Finish();

 private:
  // True once the icons may be looked up, false when they are left out.
  void AnswerIcons(bool go);

  // Each job on a thread of its own (std::async), or deferred to its use.
  bool Threads = true;
  std::future<QImage> Picture;
  std::future<void> Text;
  bool IconsAnswered = false;
  std::future<void> Icons;
};
