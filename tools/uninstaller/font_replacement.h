#pragma once
// The main program's interface font settings as the uninstaller follows
// them: read once from the user's "Zpx.ini" while the installation
// parameters load; every window then applies the window font name and the
// font quality to itself (tools/uninstaller/ui/form_fonts.h), and the hint
// font is adjusted once.

#include <QString>

#include <cstdint>

namespace uninstaller {

// The font qualities in the order of their stored codes 0 to 6.
enum class TFontQuality : uint8_t {
  fqDefault,
  fqDraft,
  fqProof,
  fqNonAntialiased,
  fqAntialiased,
  fqClearType,
  fqClearTypeNatural,
};

struct TFontReplacementState {
  bool WindowFontAllowed = false;
  QString WindowFontName;
  bool HintFontAllowed = false;
  QString HintFontName;
  int32_t HintFontSizePercent = 100;
  bool QualitySet = false;
  TFontQuality Quality = TFontQuality::fqDefault;
};

extern TFontReplacementState FontReplacement;

// "GlobalFontQuality": 0 nothing set; 1 non-antialiased, 2 antialiased, 3
// ClearType, 4 ClearType natural, 5 default, 6 draft, 7 proof; any other
// value the default quality, set.
void FontQualityFromSetting(int32_t setting, TFontQuality* quality, bool* qualitySet);
// Reads [UIWindowFontReplacement], [UIHintFontReplacement] and
// [MainWindow] "GlobalFontQuality" of the file (names and the size percent
// only where the replacement is allowed). A file that cannot be loaded
// changes nothing.
void LoadFontReplacementSettings(const QString& path);
// The hint font's new height: percent x 0.01 x height, truncated toward
// zero (negative heights are pixel heights).
int32_t ScaledHintFontHeight(int32_t height, int32_t percent);

// Adjusts the application's hint font; installed by the windows' side and
// called by the loading of the installation parameters right after the
// settings were read. Null: no hint font is adjusted.
using THintFontApplier = void (*)();
extern THintFontApplier HintFontApplier;

}  // namespace uninstaller
