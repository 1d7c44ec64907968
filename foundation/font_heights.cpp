#include "foundation/font_heights.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// a × b / c rounded half away from zero, kept within 32 bits.
int32_t FontMulDiv(double a, double b, double c) {
  if (c == 0) return 0;
  const double v = std::round(a * b / c);
  if (v >= 2147483647.0) return 2147483647;
  // Symmetric, so that the callers may negate the result.
  if (v <= -2147483647.0) return -2147483647;
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t ScreenPixelsPerInch() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const int dpi = qRound(screen->logicalDotsPerInchY());
      if (dpi > 0) return dpi;
    }
  }
  return 96;
}

int32_t FontHeightFromPoints(int32_t points) {
  return -FontMulDiv(points, ScreenPixelsPerInch(), 72);
}

int32_t FontPointsFromHeight(int32_t height) {
  return -FontMulDiv(height, 72, ScreenPixelsPerInch());
}

int32_t FontHeightOf(const QFont& font) {
  if (font.pixelSize() > 0) return -font.pixelSize();
  return -FontMulDiv(font.pointSizeF(), ScreenPixelsPerInch(), 72);
}

void SetFontHeight(QFont& font, int32_t height) {
  if (height < 0) {
    font.setPixelSize(height == INT32_MIN ? INT32_MAX : -height);
  } else if (height > 0) {
    // A cell height: scale a trial pixel size by the ratio the metrics give.
    QFont trial(font);
    trial.setPixelSize(height);
    const int cell = QFontMetrics(trial).height();
    const int64_t pixels = cell > 0 ? int64_t(height) * height / cell : height;
    font.setPixelSize(static_cast<int>(pixels < 1 ? 1 : pixels));
  }
}
