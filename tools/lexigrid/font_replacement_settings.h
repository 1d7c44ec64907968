#pragma once
// The user's interface font replacement as Lexigrid reads it, once at start,
// from the settings file "Zpx.ini": the face name of window fonts, the face
// and size of the hint font, and the rendering quality of window fonts.
// Applying them to widgets is the forms' side (tools/lexigrid/ui).

#include <QString>

#include <cstdint>

namespace lexigrid {

struct TFontReplacementSettings {
  bool WindowFontAllowed = false;
  QString WindowFontName;
  bool HintFontAllowed = false;
  QString HintFontName;
  int32_t HintFontSizePercent = 100;
  bool FontQualityEnabled = false;
  uint8_t FontQuality = 0;  // a Windows font quality value (0 default … 6)
};

// The program-wide settings, written once at start.
extern TFontReplacementSettings FontReplacement;

// Reads "UIWindowFontReplacement", "UIHintFontReplacement" and
// "MainWindow"/"GlobalFontQuality" of `path` into FontReplacement. A file
// that exists but cannot be read changes nothing; a missing one gives the
// defaults.
void ReadFontReplacementSettings(const QString& path);
// GlobalFontQuality: 0 off; 1…7 the qualities 3, 4, 5, 6, 0, 1, 2; any
// other value the default quality 0, switched on.
void MapFontQuality(int32_t setting, uint8_t& quality, bool& enabled);
// The hint font's new height (negative: pixels) for `percent`, truncated
// toward zero.
int32_t ScaledHintHeight(int32_t height, int32_t percent);

}  // namespace lexigrid
