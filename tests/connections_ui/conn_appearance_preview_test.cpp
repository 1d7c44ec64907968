// The appearance sample of the style, connection and bus dialogs, painted
// into an image and read back at chosen spots.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "connections/ui/conn_appearance_preview.h"

namespace {

TEST(ConnAppearancePreviewTest, HalfLineGoesDownFromTheJunctionAndQuarterLineCrosses) {
  constexpr int w = 200, h = 100, y = h / 2;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  TConnPreviewLook look;
  look.Color = 0x0000FF;  // red as a colour reference
  look.DotSize = 5;
  {
    QPainter p(&image);
    PaintConnAppearancePreview(p, w, h, look);
  }
  const QRgb ink = qRgb(255, 0, 0);
  struct Spot {
    int x, y;
    bool inked;
  };
  for (const Spot& s : {Spot{w / 2, 8, false}, Spot{w / 2, y - 8, false}, Spot{w / 2, y + 8, true},
                        Spot{w / 2, h - 8, true}, Spot{w / 4, 8, true}, Spot{w / 4, h - 8, true},
                        Spot{30, y, true}, Spot{30, y - 8, false}})
    EXPECT_EQ(image.pixel(s.x, s.y) == ink, s.inked) << s.x << "," << s.y;
}

}  // namespace
