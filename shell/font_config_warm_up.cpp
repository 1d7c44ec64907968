/*
 * Runs fontconfig's initialisation on a worker thread with its own locale copy.
 */
#include "shell/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <clocale>

#include "platform/number_locale.h"

TFontConfigWarmUp::TFontConfigWarmUp(bool thread) {
  std::setlocale(LC_ALL, "");
  KeepCNumberLocale();
  if (!thread) return;
  ThreadLocale = duplocale(LC_GLOBAL_LOCALE);
  Worker = std::thread([locale = ThreadLocale] {
    if (locale) uselocale(locale);
    FcInit();
    if (locale) uselocale(LC_GLOBAL_LOCALE);
  });
}

TFontConfigWarmUp::~TFontConfigWarmUp() {
  // The join comes first because the worker may still be using the locale freed next.
  Finish();
  if (ThreadLocale) freelocale(ThreadLocale);
}

void TFontConfigWarmUp::Finish() {
  if (Worker.joinable()) Worker.join();
}
