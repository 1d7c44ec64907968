#include "tools/uninstaller/font_replacement.h"

#include <cmath>

#include "tools/uninstaller/utf8_mem_ini_file.h"

namespace uninstaller {

TFontReplacementState FontReplacement;
THintFontApplier HintFontApplier = nullptr;

void FontQualityFromSetting(int32_t setting, TFontQuality* quality, bool* qualitySet) {
  static constexpr TFontQuality kBySetting[] = {
      TFontQuality::fqNonAntialiased, TFontQuality::fqAntialiased, TFontQuality::fqClearType,
      TFontQuality::fqClearTypeNatural, TFontQuality::fqDefault, TFontQuality::fqDraft, TFontQuality::fqProof,
  };
  *qualitySet = setting != 0;
  *quality = setting >= 1 && setting <= 7 ? kBySetting[setting - 1] : TFontQuality::fqDefault;
}

int32_t ScaledHintFontHeight(int32_t height, int32_t percent) {
  const double scaled = percent * 0.01 * height;
  if (!std::isfinite(scaled)) return height;
  return static_cast<int32_t>(std::trunc(scaled));
}

void LoadFontReplacementSettings(const QString& path) {
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) return;
  TFontReplacementState& s = FontReplacement;
  const QString window = QStringLiteral("UIWindowFontReplacement");
  const QString hint = QStringLiteral("UIHintFontReplacement");
  s.WindowFontAllowed = ini.ReadBool(window, QStringLiteral("Allow"), false);
  if (s.WindowFontAllowed) s.WindowFontName = ini.ReadString(window, QStringLiteral("FontName"), QString());
  s.HintFontAllowed = ini.ReadBool(hint, QStringLiteral("Allow"), false);
  if (s.HintFontAllowed) {
    s.HintFontName = ini.ReadString(hint, QStringLiteral("FontName"), QString());
    s.HintFontSizePercent = ini.ReadInteger(hint, QStringLiteral("FontSizePercent"), 100);
  }
  FontQualityFromSetting(ini.ReadInteger(QStringLiteral("MainWindow"), QStringLiteral("GlobalFontQuality"), 0),
                         &s.Quality, &s.QualitySet);
}

}  // namespace uninstaller
