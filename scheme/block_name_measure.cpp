#include "scheme/block_name_measure.h"

#include <mutex>
#include <vector>

namespace {

// The fonts names were measured in: a handful (one per zoom and font
// setting the windows showed), never forgotten, so a number keeps its font.
struct TMeasureFonts {
  std::mutex Mutex;
  std::vector<QFont> Fonts;
  size_t Last = 0;  // the one asked for last: a window asks for one font at a time
};

TMeasureFonts& MeasureFonts() {
  static auto* fonts = new TMeasureFonts;  // never destroyed: blocks may measure while the program ends
  return *fonts;
}

constexpr size_t kMaxMeasureFonts = 4096;

}  // namespace

uint16_t BlockNameMeasureFont(const QFont& font) {
  TMeasureFonts& fonts = MeasureFonts();
  std::lock_guard<std::mutex> lock(fonts.Mutex);
  if (fonts.Last < fonts.Fonts.size() && fonts.Fonts[fonts.Last] == font)
    return uint16_t(fonts.Last);
  for (size_t i = 0; i < fonts.Fonts.size(); ++i) {
    if (fonts.Fonts[i] == font) {
      fonts.Last = i;
      return uint16_t(i);
    }
  }
  if (fonts.Fonts.size() >= kMaxMeasureFonts) return kNoMeasureFont;
  fonts.Fonts.push_back(font);
  fonts.Last = fonts.Fonts.size() - 1;
  return uint16_t(fonts.Last);
}
