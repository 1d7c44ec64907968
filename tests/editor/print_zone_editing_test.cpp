// The print zone's handles, its inverted frame and its commands.

#include "editor/print_zone_editing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "scheme/macro_block.h"

// The frame is widened by one unit on each side before the zoom is applied. For origin 10, 10 and
// size 100 by 50 the right edge is 10 + 100 + 1 = 111 and the bottom 10 + 50 + 1 = 61.
TEST(PrintZoneEditing, TheFrameLiesOneUnitOutsideTheZone) {
  const TPrintZoneFrame f = PrintZoneFrameOf(TERect(10, 10, 100, 50), 1.0);
  EXPECT_EQ(f.L, 9);
  EXPECT_EQ(f.T, 9);
  EXPECT_EQ(f.R, 111);
  EXPECT_EQ(f.B, 61);
  // Truncated toward zero at other zooms.
  const TPrintZoneFrame h = PrintZoneFrameOf(TERect(0, 3, 5, 5), 1.5);
  // (0 - 1) × 1.5 = -1.5 becomes -1, where rounding down would give -2.
  EXPECT_EQ(h.L, -1);  // -1.5
  EXPECT_EQ(h.T, 3);   // 3.0
  EXPECT_EQ(h.R, 9);   // 9.0
  EXPECT_EQ(h.B, 13);  // 13.5
}

// A handle reaches four pixels out from the frame: x 5 still hits the line at 9, x 4 does not.
// Near a corner the corner wins, so (9, 12) is the top left handle, yet (12, 12), inside both
// lines, hits nothing.
TEST(PrintZoneEditing, HandleUnderAPoint) {
  const TERect zone(10, 10, 100, 50);
  struct TCase {
    int32_t X, Y, Handle;
  };
  const TCase cases[] = {
      {9, 35, pzhLeft},       {60, 9, pzhTop},     {60, 61, pzhBottom}, {111, 61, pzhBottomRight},
      {60, 35, pzhNone},      {200, 35, pzhNone},  {5, 5, pzhTopLeft},  {115, 5, pzhTopRight},
      {5, 65, pzhBottomLeft}, {111, 35, pzhRight}, {4, 35, pzhNone},    {60, 66, pzhNone},
      {9, 12, pzhTopLeft},    {12, 12, pzhNone},   {13, 35, pzhNone},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PrintZoneHandleAt(zone, 1.0, c.X, c.Y), c.Handle) << c.X << "," << c.Y;
  EXPECT_EQ(PrintZoneHandleAt(TERect(), 1.0, 0, 0), pzhNone);
  EXPECT_EQ(PrintZoneHandleAt(TERect(10, 10, 100, -1), 1.0, 9, 35), pzhNone);
}

TEST(PrintZoneEditing, TheSubsystemsZoneAtItsZoom) {
  TMacroBlock sub(nullptr, "S", false);
  EXPECT_EQ(PrintZoneHandleAt(&sub, 0, 0), pzhNone);  // no zone yet
  sub.PrintZone = {true, 10, 10, 100, 50};
  sub.Zoom = 2.0;
  // At zoom 2 the left line stands at (10 - 1) × 2 = 18, so the point that hit it at zoom 1 is now
  // nine pixels away.
  EXPECT_EQ(PrintZoneHandleAt(&sub, 18, 70), pzhLeft);
  EXPECT_EQ(PrintZoneHandleAt(&sub, 9, 35), pzhNone);
  EXPECT_EQ(PrintZoneHandleAt(static_cast<const TMacroBlock*>(nullptr), 9, 35), pzhNone);
}

TEST(PrintZoneEditing, DrawingTheFrameTwiceRestoresThePicture) {
  QImage image(200, 120, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
  // A deep copy, so painting on the image leaves the reference pixels alone.
  const QImage original = image.copy();
  const TERect zone(10, 10, 100, 50);  // frame 9, 9, 111, 61
  {
    // The block ends the painter before the pixels are read.
    QPainter p(&image);
    DrawPrintZoneFrame(p, zone, 1.0);
  }
  auto inverted = [&](int x, int y) {
    // The complement also flips the alpha byte, so it is set back to opaque before comparing.
    return image.pixel(x, y) == (~original.pixel(x, y) | 0xFF000000u);
  };
  auto unchanged = [&](int x, int y) { return image.pixel(x, y) == original.pixel(x, y); };
  struct TPixel {
    int X, Y;
    bool Inverted;
  };
  // The strips are four pixels thick and lie outside the frame lines: y 61 to 64 is inverted at
  // the bottom, 65 is not. Gaps part the corners from the sides, as at x 13 and 14 on the top
  // strip.
  const TPixel pixels[] = {
      {5, 5, true},    {12, 8, true},   {13, 8, false}, {14, 8, false},  {15, 8, true},
      {104, 8, true},  {105, 8, false}, {107, 8, true}, {114, 8, true},  {115, 8, false},
      {5, 4, false},   {60, 9, false},  {60, 61, true}, {60, 64, true},  {60, 65, false},
      {5, 9, true},    {5, 13, false},  {5, 15, true},  {111, 35, true}, {110, 35, false},
      {60, 35, false}, {114, 60, true},
  };
  for (const TPixel& px : pixels)
    EXPECT_EQ(px.Inverted ? inverted(px.X, px.Y) : unchanged(px.X, px.Y), true)
        << px.X << "," << px.Y;
  {
    QPainter p(&image);
    DrawPrintZoneFrame(p, zone, 1.0);
  }
  EXPECT_EQ(image, original);

  // An empty zone draws nothing; a shifted frame moves by minus the shift.
  {
    QPainter p(&image);
    DrawPrintZoneFrame(p, TERect(), 1.0);
    // The frame's corner is 60 - 1 - 50 = 9, the same place as the first frame, so pixel (5, 5) is
    // inverted again.
    DrawPrintZoneFrame(p, TERect(60, 60, 100, 50), 1.0, 50, 50);
  }
  EXPECT_TRUE(image.pixel(5, 5) == (~original.pixel(5, 5) | 0xFF000000u));
}

TEST(PrintZoneEditing, ClearingTheZoneHidesItAndStopsPrintingFromUsingIt) {
  TMacroBlock sub(nullptr, "S", false);
  sub.PrintZone = {true, 10, 10, 100, 50};
  sub.EditorFlags |= efShowPrintZone;
  ASSERT_TRUE(sub.PrintZoneActive());
  ClearPrintZone(&sub);
  EXPECT_FALSE(sub.PrintZoneActive());
  EXPECT_TRUE(SubsystemPrintZoneRect(&sub).IsEmpty());
  EXPECT_EQ(sub.EditorFlags & efShowPrintZone, 0u);
  EXPECT_EQ(PrintZoneHandleAt(&sub, 9, 35), pzhNone);

  // The zone is still cleared here: the flag flips without needing one.
  ToggleShowPrintZone(&sub);
  EXPECT_NE(sub.EditorFlags & efShowPrintZone, 0u);
  ToggleShowPrintZone(&sub);
  EXPECT_EQ(sub.EditorFlags & efShowPrintZone, 0u);
  ClearPrintZone(nullptr);
}
