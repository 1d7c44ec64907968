#pragma once
// Fontconfig's first use reads its configuration (some hundred XML files)
// and the font caches: milliseconds that the first text the program draws
// (the language dialog, the splash) would wait for. A windowed start lets a
// thread of its own do that while the application object connects to the
// display, and waits for the thread before anything draws text: the work is
// never done twice and never runs beside the font database's own use.

#include <locale.h>

#include <thread>

class TFontConfigWarmUp {
 public:
  // Sets the process locale from the environment (as the application
  // object is about to do) with "C" numbers (as the program keeps them),
  // then, when `thread`, starts the thread on a copy of that locale of its
  // own: the application object's and the program's changes of the process
  // locale never meet the thread's reading of numbers. Without the thread
  // fontconfig starts where Qt first needs it.
  explicit TFontConfigWarmUp(bool thread = true);
  // Waits for the thread.
  ~TFontConfigWarmUp();
  TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
  TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

  // Waits until fontconfig is ready; later calls return at once.
  void Finish();

 private:
  locale_t ThreadLocale = nullptr;
  std::thread Worker;
};
