#include "foundation/font_options.h"

#include <gtest/gtest.h>

#include <QFont>

#include <QFontMetrics>

#include "foundation/font_faces.h"
#include "foundation/font_heights.h"
#include "foundation/shell_services.h"

TEST(FontOptions, QualityCodesRoundTrip) {
  const uint8_t qualities[] = {fqDefault,       fqNonAntialiased, fqAntialiased, fqClearType,
                               fqClearTypeNatural, fqDefault,     fqDraft,       fqProof};
  // Codes 0 and 5 both give fqDefault, and just the on flag tells them apart: off for 0, on for 5.
  // Both outputs are therefore needed to get the code back.
  for (int32_t code = 0; code <= 7; ++code) {
    uint8_t quality = 99;
    bool on = false;
    FontQualityFromCode(code, &quality, &on);
    EXPECT_EQ(quality, qualities[code]) << code;
    EXPECT_EQ(on, code != 0);
    EXPECT_EQ(FontQualityCode(quality, on), code);
  }
  uint8_t quality = 99;
  bool on = false;
  FontQualityFromCode(42, &quality, &on);
  EXPECT_EQ(quality, fqDefault);
  EXPECT_TRUE(on);
  // An unknown quality becomes code 5, the default quality switched on, which mirrors what the
  // unknown code 42 gives.
  EXPECT_EQ(FontQualityCode(200, true), 5);
}

TEST(FontOptions, QualityAndCharsetFollowTheirOptions) {
  QFont font;
  GlobalFontQuality = fqNonAntialiased;
  ApplyFontQuality(&font);
  EXPECT_EQ(font.styleStrategy(), QFont::PreferDefault);  // option off
  GlobalFontQualityOn = true;
  ApplyFontQuality(&font);
  ApplyFontQuality(nullptr);
  // Reset before the check below, so that later tests see the defaults.
  GlobalFontQualityOn = false;
  GlobalFontQuality = fqDefault;
  EXPECT_EQ(font.styleStrategy(), QFont::NoAntialias);

  EXPECT_EQ(EffectiveFontCharset(204), 1);
  EnableFontCharsetChange = 1;
  EXPECT_EQ(EffectiveFontCharset(204), 204);
  EnableFontCharsetChange = 0;
}

TEST(FontFaces, MissingFacesDrawWithAMetricCompatibleFace) {
  struct {
    const char* Stored;
    const char* Installed;
  } cases[] = {
      {"Arial", "Liberation Sans"},        {"times new roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},  {"Tahoma", "DejaVu Sans"},
      {"Symbol", "DejaVu Sans"},           {"No Such Face 123", "DejaVu Sans"},
      {"DejaVu Serif", "DejaVu Serif"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InstalledFontFace(QString::fromLatin1(c.Stored)), QString::fromLatin1(c.Installed))
        << c.Stored;

  QFont font;
  SetFontFace(font, QStringLiteral("Arial"));
  EXPECT_EQ(FontFaceOf(font), QStringLiteral("Arial"));
  // The stored face stays first in the list, so FontFaceOf can still return it, and the installed
  // one follows for drawing.
  EXPECT_EQ(font.families(), (QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}));
}

TEST(FontHeights, PointsPixelsAndCellHeights) {
  const int32_t dpi = ScreenPixelsPerInch();
  EXPECT_GT(dpi, 0);
  // 72 points make one inch, so the height is the number of pixels per inch, negated.
  EXPECT_EQ(FontHeightFromPoints(72), -dpi);
  EXPECT_EQ(FontPointsFromHeight(-dpi), 72);
  EXPECT_EQ(FontPointsFromHeight(FontHeightFromPoints(12)), 12);

  QFont font;
  SetFontFace(font, QStringLiteral("Tahoma"));
  SetFontHeight(font, -20);
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_EQ(FontHeightOf(font), -20);
  SetFontHeight(font, 0);  // leaves the size alone
  EXPECT_EQ(font.pixelSize(), 20);
  SetFontHeight(font, 30);  // a cell height: the line spacing comes close to it
  EXPECT_NEAR(QFontMetrics(font).height(), 30, 2);
  EXPECT_LT(font.pixelSize(), 30);

  QFont points;
  points.setPointSize(72);
  // A font sized in points has no pixel size set, so its height must be worked out from the
  // resolution.
  EXPECT_EQ(FontHeightOf(points), -dpi);
}
