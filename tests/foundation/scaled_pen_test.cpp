#include "foundation/scaled_pen.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <vector>

TEST(ScaledPen, PensByStyleAndWidth) {
  const QTransform identity;
  // Wide dash-dot: Qt's pattern is in pen widths, so it stays unscaled.
  QPen pen = ScaledPen(0x0000FF, 3, 3, identity);
  EXPECT_EQ(pen.style(), Qt::CustomDashLine);
  EXPECT_EQ(pen.dashPattern(), (QList<qreal>{9, 6, 3, 6}));
  EXPECT_EQ(pen.width(), 3);
  EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
  EXPECT_EQ(pen.color(), QColor(255, 0, 0));

  struct {
    uint8_t Style;
    int32_t Width;
    Qt::PenStyle Expected;
    int ExpectedWidth;
    bool Cosmetic;
  } cases[] = {
      {1, 1, Qt::DashLine, 1, true},     // one pixel: a cosmetic dashed pen
      {2, 0, Qt::DotLine, 1, true},      // widths below 1 count as 1
      {6, 4, Qt::SolidLine, 4, false},   // inside frame, wide: solid
      {7, 2, Qt::SolidLine, 2, false},
      {8, 3, Qt::SolidLine, 3, false},
      {5, 4, Qt::NoPen, 4, false},
      {0, 4, Qt::SolidLine, 4, false},
      {8, 1, Qt::CustomDashLine, 1, true},  // alternate pixels
  };
  for (const auto& c : cases) {
    const QPen p = ScaledPen(0, c.Style, c.Width, identity);
    EXPECT_EQ(p.style(), c.Expected) << int(c.Style) << " " << c.Width;
    EXPECT_EQ(p.width(), c.ExpectedWidth) << int(c.Style);
    EXPECT_EQ(p.isCosmetic(), c.Cosmetic) << int(c.Style);
  }
}

TEST(ScaledPen, WidthIsGivenInDevicePixels) {
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(2, 2);
  SetScaledPen(&painter, 0, 1, 6);
  EXPECT_EQ(painter.pen().width(), 3);  // 6 device pixels at zoom 2

  // A transformation that cannot be inverted leaves the width as given.
  painter.scale(0, 1);
  SetScaledPen(&painter, 0, 1, 6);
  EXPECT_EQ(painter.pen().width(), 6);

  // The dashes of a wide pen stay apart: a 6-pixel dash line has gaps.
  painter.resetTransform();
  SetScaledPen(&painter, 0, 1, 4);
  painter.drawLine(0, 20, 199, 20);
  painter.end();
  int dark = 0;
  for (int x = 0; x < 200; ++x) dark += qGray(image.pixel(x, 20)) < 128;
  EXPECT_GT(dark, 100);
  EXPECT_LT(dark, 199);
}
