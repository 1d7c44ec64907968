// Ellipses, circles and their parts: angles, lines, bodies, flips, handles
// and drawing.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "tests/pictures/picture_form_support.h"

namespace {

// Checks an ellipse item in its text line, its binary body, its comparison, its mirroring, its
// handles and its pixels. Shape chooses the form: 0 is the full ellipse, 1 a sector and 2 an arc,
// and the angles count for the parts but not for the full form. Angles are radians,
// counter-clockwise from the right. The text tests pass through EllipseLine for writing and
// ReadEllipse for reading, so a line can be compared with what comes back from it.
const double kEllipseTestPi = std::acos(-1.0);

// The end is moved by whole turns until it lies above the start by at most one turn. An end that
// coincides with the start gives a full turn rather than nothing: from 0, -2π becomes 2π, while 3π
// comes down to π.
TEST(GraphEllipseAngles, NormalizeEndAngle) {
  const struct {
    double start, end, expected;
  } cases[] = {{0, -2 * kEllipseTestPi, 2 * kEllipseTestPi},
               {0, 3 * kEllipseTestPi, kEllipseTestPi},
               {3 * kEllipseTestPi / 2, kEllipseTestPi / 2, 5 * kEllipseTestPi / 2},
               {0, -kEllipseTestPi / 2, 3 * kEllipseTestPi / 2},
               {1, 2, 2}};
  for (const auto& c : cases) {
    // The function changes its argument in place, so it works on a copy and the table stays as
    // written for the failure message.
    double end = c.end;
    NormalizeEndAngle(c.start, end);
    EXPECT_NEAR(end, c.expected, 1e-12) << c.start << " " << c.end;
  }
}

// Cuts the two characters of the line end, so that the result can be compared with a bare line or
// read again.
std::string EllipseLine(TGraphItem& item) {
  const std::string text = PictureTextOf(item);
  return text.substr(0, text.size() - 2);
}

// Indents the line as an item of a picture and reads it. The result belongs to the picture and
// lives as long as it does; it is null when the first item is no ellipse. errors receives the
// number of errors reported.
TGraphEllipse* ReadEllipse(TGraphContainer& picture, const std::string& line, int* errors) {
  TTextFileStack reader;
  EXPECT_TRUE(ReadPictureText(PictureOfLines("  " + line + "\r\n"), picture, reader));
  *errors = ErrorCount(reader);
  return dynamic_cast<TGraphEllipse*>(picture.First);
}

TEST(GraphEllipseText, CentredCircleWritesCentreAndDiameter) {
  TGraphEllipse circle;
  circle.Rect = TERect(3, 12, 15, 15);
  circle.Circle = true;
  circle.CenterOrigin = true;
  circle.Pen.Style = 5;
  // The centre is 3 + 15 / 2 = 10.5 and 12 + 15 / 2 = 19.5. The halves must survive in the text,
  // or an odd diameter could not give back the same rectangle.
  EXPECT_EQ(EllipseLine(circle), "ellipse center 10.5 19.5 diameter 15");
  TGraphContainer picture;
  // Starts at a value no count can have, so a result that was never stored cannot pass as zero
  // errors.
  int errors = -1;
  TGraphEllipse* back = ReadEllipse(picture, EllipseLine(circle), &errors);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(back->Rect.Equals(TERect(3, 12, 15, 15)));
  EXPECT_TRUE(back->Circle);
  // The centre form restores the rectangle and the circle, but the flag that selected this form is
  // not set by reading.
  EXPECT_FALSE(back->CenterOrigin);
}

struct TEllipseLineCase {
  const char* line;
  const char* written;  // null: the same
  int errors;
};

TEST(GraphEllipseText, LinesReadAndWriteBack) {
  // A faulty line still produces an item: the bad word is dropped, one error is counted and the
  // rest is kept. "gr" marks an angle in degrees, which is written back in radians.
  const TEllipseLineCase cases[] = {
      {"ellipse from 0 0 size 20 10 solid color 0 fill 255 mouse 3", nullptr, 0},
      {"ellipse from 0 0 size 20 10 sector 0 1.5 dash color 4 fill 0  xvar \"w\" right  colorvar \"c\"",
       nullptr, 0},
      // An arc writes no fill.
      {"ellipse from 0 0 size 20 10 arc 0 gr 90 fill 255",
       "ellipse from 0 0 size 20 10 arc 0 1.57079632679489655799898173427", 0},
      {"ellipse from 0 0 size 8 8 segment 1 2 solid width 2 scalewidth color 0  altcolvar \"a\" "
       "false altcol 4278190085",
       nullptr, 0},
      {"ellipse", "ellipse from 0 0 size 0 0", 1},
      {"ellipse from 0 0 size 8 8 wobble", "ellipse from 0 0 size 8 8", 1},
  };
  for (const TEllipseLineCase& c : cases) {
    TGraphContainer picture;
    int errors = -1;
    TGraphEllipse* e = ReadEllipse(picture, c.line, &errors);
    ASSERT_NE(e, nullptr) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    // Compares contents, since the left side is a std::string.
    EXPECT_EQ(EllipseLine(*e), c.written ? c.written : c.line);
  }
}

TEST(GraphEllipseBinary, BodyAndRoundTrip) {
  TGraphContainer picture;
  auto* e = new TGraphEllipse(&picture);
  e->Rect = TERect(1, 2, 30, 20);
  e->Shape = 1;
  e->StartAngle = 0.5;
  e->EndAngle = -1;
  e->CenterOrigin = true;
  EXPECT_EQ(PictureBinOf(*e).size(), 59u);
  // The binding object exists after this call, so it must come before SizeBinding is used.
  e->EnsureSizeBinding();
  e->SizeBinding->YVar.Name = "h";
  const std::string bytes = PictureBinOf(picture);
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureBin(bytes, back));
  EXPECT_TRUE(back.SameAs(&picture));
  // Comparing the bytes too covers values that SameAs passes over.
  EXPECT_EQ(PictureBinOf(back), bytes);
}

TEST(GraphEllipseCompare, AnglesOfFullEllipsesAndFillsOfArcsDoNotCount) {
  TGraphEllipse a, b;
  a.Rect = b.Rect = TERect(0, 0, 10, 10);
  a.StartAngle = 1;
  EXPECT_TRUE(a.SameAs(&b));
  a.Shape = b.Shape = 2;
  EXPECT_FALSE(a.SameAs(&b));
  // The start angles now agree, and the fill given to a alone does not matter because both are
  // arcs.
  b.StartAngle = 1;
  a.Fill.NoFill = 0;
  EXPECT_TRUE(a.SameAs(&b));
}

TEST(GraphEllipseFlip, PartsMirrorTheirAngles) {
  TGraphEllipse e;
  e.Rect = TERect(0, 0, 10, 10);
  e.Shape = 1;
  e.EndAngle = kEllipseTestPi / 2;
  e.EnsureSizeBinding();
  e.SizeBinding->XVar.Name = "w";
  e.SizeBinding->XAnchor = 1;
  e.FlipHorizontal(nullptr);
  // Mirroring turns an angle t into π - t and swaps the ends to keep the order: 0..π/2 becomes
  // π/2..π.
  EXPECT_NEAR(e.StartAngle, kEllipseTestPi / 2, 1e-12);
  EXPECT_NEAR(e.EndAngle, kEllipseTestPi, 1e-12);
  EXPECT_EQ(e.SizeBinding->XAnchor, 1);
  // The mirror axis is x = 0, not the middle of the ellipse, so 0..10 becomes -10..0.
  EXPECT_EQ(e.Rect.Left, -10);
  TGraphEllipse v;
  v.Rect = TERect(0, 0, 10, 10);
  v.Shape = 1;
  v.EndAngle = kEllipseTestPi / 2;
  v.FlipVertical(nullptr);
  // Vertically an angle changes its sign and the ends swap again, giving -π/2..0.
  EXPECT_NEAR(v.StartAngle, -kEllipseTestPi / 2, 1e-12);
  EXPECT_NEAR(v.EndAngle, 0, 1e-12);
}

TEST(GraphEllipseHandles, FirstHandleWinsAndTheMiddleTurnsThePart) {
  TGraphEllipse e;
  e.Rect = TERect(-50, -50, 100, 100);
  e.Shape = 1;
  e.StartAngle = 0;
  e.EndAngle = kEllipseTestPi / 2;
  const TGraphView view = PlainGraphView();
  TPoint handles[3];
  e.GetAngleHandles(view, handles);
  EXPECT_EQ(handles[0].x, 50);
  EXPECT_EQ(handles[0].y, 0);
  // The reach is 7 in each direction separately, so a corner point at (7, 7) from the handle still
  // hits and 8 to the side misses.
  EXPECT_EQ(e.HandleAt(TPoint{57, 7}, view), 0);
  EXPECT_EQ(e.HandleAt(TPoint{58, 0}, view), -1);
  EXPECT_EQ(e.HandleAt(TPoint{0, -50}, view), 1);
  EXPECT_EQ(e.HandleAt(handles[2], view), 2);
  TGraphEllipse full;
  full.Rect = e.Rect;
  // A full ellipse has no ends to drag, so its angle handles do not answer.
  EXPECT_EQ(full.HandleAt(TPoint{50, 0}, view), -1);

  // Dragging the middle handle to the left turns the part by 90°.
  TPoint start;
  int32_t handle = -1;
  e.TrackHandle(1, nullptr, handles[2], view, start, handle, nullptr);
  EXPECT_EQ(handle, 2);
  // The middle was at 45° and the pointer lies at 135°, so both ends move by the difference and
  // the opening stays 90°.
  e.TrackHandle(3, nullptr, TPoint{-30, -30}, view, start, handle, nullptr);
  EXPECT_NEAR(e.StartAngle, kEllipseTestPi / 2, 1e-9);
  EXPECT_NEAR(e.EndAngle, kEllipseTestPi, 1e-9);
}

TEST(GraphEllipseDraw, SectorFillsItsQuarter) {
  QImage image(120, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphEllipse e;
  e.Rect = TERect(10, 10, 100, 100);
  e.Shape = 1;
  e.EndAngle = kEllipseTestPi / 2;
  e.Fill.NoFill = 0;
  // The lowest byte of the colour is red, which is why red pixels are expected below.
  e.Fill.Color = 0x0000FF;
  TERect drawn;
  {
    TCanvas canvas(&image);
    e.Draw(canvas, PlainGraphView(), &drawn);
  }
  // From the centre (60, 60) this point is up and to the right, inside the quarter; the next two
  // lie below and to the left of it.
  EXPECT_EQ(image.pixel(80, 40), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(30, 40), qRgb(255, 255, 255));
  // The reported rectangle covers the whole ellipse, not just the sector, and is one pixel larger
  // than its size.
  EXPECT_TRUE(drawn.Equals(TERect(10, 10, 101, 101)));
  EXPECT_TRUE(e.GetRect(PlainGraphView()).Equals(TERect(10, 10, 101, 101)));
  // Turned, an ellipse that is no circle becomes a polygon of its points.
  TGraphView turned;
  // The rectangle set below is centred on (0, 0), so the origin of the view is where the middle of
  // the turned ellipse appears.
  turned.Origin = TPoint{60, 60};
  turned.Angle = 0.5;
  e.Rect = TERect(-40, -20, 80, 40);
  e.Shape = 0;
  QImage other(120, 120, QImage::Format_RGB32);
  other.fill(Qt::white);
  {
    TCanvas canvas(&other);
    e.Draw(canvas, turned, nullptr);
  }
  EXPECT_EQ(other.pixel(60, 60), qRgb(255, 0, 0));
}

}  // namespace
