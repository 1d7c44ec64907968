#pragma once
// What a windowed start can do beside the main thread: a thread of its own
// decodes the product picture (loading the image format plugins with it)
// while the main thread still makes the application object, mostly waiting
// for the display; once told that the application exists it draws a line of
// the interface's text in the forms' font, so that the font database is
// filled and the font's fallbacks for its scripts are found when the main
// window first measures a text; once told that icons may be looked up, it
// looks up the theme icons of the commands. All are safe on a thread beside
// the main one: images, also before the application object, text drawn on
// an image once that object exists, and the icons while the main thread
// shows no icon (no message box, no dialog).

#include <QImage>

#include <future>
#include <thread>

class TWindowStartWarmUp {
 public:
  // Starts the thread.
  TWindowStartWarmUp();
  // Finish().
  ~TWindowStartWarmUp();
  TWindowStartWarmUp(const TWindowStartWarmUp&) = delete;
  TWindowStartWarmUp& operator=(const TWindowStartWarmUp&) = delete;

  // The application object exists: the text may be drawn. Once.
  void ApplicationMade();
  // The main thread shows no icon until WaitForIcons(): the icons may be
  // looked up. Once, after ApplicationMade().
  void StartIcons();
  // Waits until the icons are looked up (at once when they were never
  // started, or after Finish()).
  void WaitForIcons();
  // The product picture once decoded; a null image after the first call.
  QImage TakeSplashPicture();
  // Waits for the thread; what was not started is left out. Called before
  // the application object goes.
  void Finish();

 private:
  // One step the thread waits for: true to do it, false to leave it out.
  struct TGate {
    std::promise<bool> Promise;
    bool Answered = false;
    void Answer(bool go) {
      if (Answered) return;
      Answered = true;
      Promise.set_value(go);
    }
  };
  std::future<QImage> Picture;
  TGate Application;
  TGate IconsGate;
  std::future<void> Icons;
  std::thread Worker;
};
