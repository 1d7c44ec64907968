/*
 * Loads the font replacement choices from an ini file into one global and converts two of the
 * numbers involved. Names are read only when their Allow switch is on.
 */
#include "tools/lexigrid/font_replacement_settings.h"

#include "tools/lexigrid/utf8_mem_ini_file.h"

namespace lexigrid {

TFontReplacementSettings FontReplacement;

void MapFontQuality(int32_t setting, uint8_t& quality, bool& enabled) {
  static constexpr uint8_t kQualities[] = {3, 4, 5, 6, 0, 1, 2};
  enabled = setting != 0;
  // Settings 5 and 9 both give quality 0 and enabled, the first from the table and the second as
  // the fallback; only 0 disables.
  quality = setting >= 1 && setting <= 7 ? kQualities[setting - 1] : 0;
}

int32_t ScaledHintHeight(int32_t height, int32_t percent) {
  // The product is formed in 64 bits so that it cannot overflow; -11 at 150 percent is -1650 /
  // 100, which gives -16.
  return static_cast<int32_t>(static_cast<int64_t>(height) * percent / 100);
}

void ReadFontReplacementSettings(const QString& path) {
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) return;
  TFontReplacementSettings& s = FontReplacement;
  s.WindowFontAllowed = ini.ReadBool(QStringLiteral("UIWindowFontReplacement"), QStringLiteral("Allow"), false);
  if (s.WindowFontAllowed) s.WindowFontName = ini.ReadString(QStringLiteral("UIWindowFontReplacement"), QStringLiteral("FontName"), {});
  s.HintFontAllowed = ini.ReadBool(QStringLiteral("UIHintFontReplacement"), QStringLiteral("Allow"), false);
  if (s.HintFontAllowed) {
    s.HintFontName = ini.ReadString(QStringLiteral("UIHintFontReplacement"), QStringLiteral("FontName"), {});
    s.HintFontSizePercent = ini.ReadInteger(QStringLiteral("UIHintFontReplacement"), QStringLiteral("FontSizePercent"), 100);
  }
  MapFontQuality(ini.ReadInteger(QStringLiteral("MainWindow"), QStringLiteral("GlobalFontQuality"), 0), s.FontQuality,
                 s.FontQualityEnabled);
}

}  // namespace lexigrid
