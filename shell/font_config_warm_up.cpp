#include "shell/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <clocale>

TFontConfigWarmUp::TFontConfigWarmUp() {
  std::setlocale(LC_ALL, "");
  Worker = std::thread([] { FcInit(); });
}

TFontConfigWarmUp::~TFontConfigWarmUp() { Finish(); }

void TFontConfigWarmUp::Finish() {
  if (Worker.joinable()) Worker.join();
}
