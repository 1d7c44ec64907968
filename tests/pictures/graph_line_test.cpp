// Straight lines and Bezier curves: their lines, bodies, measures, handles
// and the flip and rotate commands.

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_line.h"
#include "tests/pictures/picture_form_support.h"

namespace {

// Checks line items from text and binary form to measuring, drawing and editing. Points holds the
// start at 0, the end at 3 and the two control points between them; these shape the item when
// IsCurve is set and are passed over for the extent of a straight line. This helper writes an item
// and cuts the two characters of the line end, and ReadLineItem goes the other way, so the text
// tests can compare a line with its own echo.
std::string LineText(TGraphItem& item) {
  const std::string text = PictureTextOf(item);
  return text.substr(0, text.size() - 2);
}

// Wraps the line as an indented item of a picture and reads it. The item returned belongs to the
// picture; it is null if the first item is of another kind, and errors is set to the count of
// reported errors.
TGraphLine* ReadLineItem(TGraphContainer& picture, const std::string& line, int* errors) {
  TTextFileStack reader;
  EXPECT_TRUE(ReadPictureText(PictureOfLines("  " + line + "\r\n"), picture, reader));
  *errors = ErrorCount(reader);
  return dynamic_cast<TGraphLine*>(picture.First);
}

TEST(GraphLineText, CurveWithEndArrow) {
  TGraphLine line;
  line.Points = {TPoint{0, 0}, TPoint{10, -10}, TPoint{20, 10}, TPoint{30, 0}};
  line.IsCurve = true;
  line.EndArrow = true;
  line.Pen.Style = 1;
  line.Pen.Color = 255;
  // The ends, points 0 and 3, are written first and the control points 1 and 2 after them, so the
  // order in the text is not that of the array.
  EXPECT_EQ(LineText(line), "line from 0 0 to 30 0 ctrl1 10 -10 ctrl2 20 10 dash color 255 arrow 10 2 to");
}

struct TGraphLineCase {
  const char* line;
  const char* written;  // null: the same
  int errors;
};

TEST(GraphLineText, LinesReadAndWriteBack) {
  // Known words that mean nothing for a line, such as fill and size, are skipped without an error.
  // A bad arrow direction counts as one error and drops the whole arrow, and a bare "line" still
  // yields an item with both ends at 0 0.
  const TGraphLineCase cases[] = {
      {"line from 0 0 to 30 0 ctrl1 10 -10 ctrl2 20 10 dash color 255 arrow 10 2 to", nullptr, 0},
      {"line from 1 2 to 3 4 solid width 3 scalewidth color 0 arrow 7 3 both mouse 9  xvar \"w\" "
       "right yvar \"h\" vcenter  colorvar \"c\"",
       nullptr, 0},
      {"line from 1 2 to 3 4 solid color 0  altcolvar \"a\" equ 1 altcol 255", nullptr, 0},
      {"line from 1 2 to 3 4 fill 255 size 3 3 solid color 0", "line from 1 2 to 3 4 solid color 0", 0},
      // "altcol" without a colour is passed over.
      {"line from 1 2 to 3 4 solid color 0 altcol none", "line from 1 2 to 3 4 solid color 0", 0},
      // So is one continued on the next line, where reading goes on.
      {"line from 1 2 to 3 4 solid color 0 altcol +\r\n  none width 3",
       "line from 1 2 to 3 4 solid width 3 color 0", 0},
      {"line from 1 2 to 3 4 solid color 0 arrow 5 6 sideways", "line from 1 2 to 3 4 solid color 0", 1},
      {"line", "line from 0 0 to 0 0 solid color 0", 1},
  };
  for (const TGraphLineCase& c : cases) {
    TGraphContainer picture;
    int errors = -1;
    TGraphLine* line = ReadLineItem(picture, c.line, &errors);
    // Stops the test here on null, since the item is dereferenced below.
    ASSERT_NE(line, nullptr) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    EXPECT_EQ(LineText(*line), c.written ? c.written : c.line);
  }
}

TEST(GraphLineBinary, BodyRoundTrips) {
  TGraphContainer picture;
  auto* line = new TGraphLine(&picture);
  line->Points = {TPoint{0, 0}, TPoint{1, 2}, TPoint{3, 4}, TPoint{5, 6}};
  line->StartArrow = true;
  EXPECT_EQ(PictureBinOf(*line).size(), 32u + 10 + 3 + 12 + 2);
  // Creates the binding that the next line writes to; the size above was taken before, without any
  // binding.
  line->EnsureColorBinding();
  line->ColorBinding->ColorVar.Name = "c";
  auto* curve = new TGraphLine(&picture);
  curve->Points = {TPoint{0, 0}, TPoint{1, 2}, TPoint{3, 4}, TPoint{5, 6}};
  curve->IsCurve = true;
  curve->EnsureSizeBinding();
  curve->SizeBinding->XVar.Name = "kept";
  const std::string bytes = PictureBinOf(picture);
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureBin(bytes, back));
  EXPECT_TRUE(back.SameAs(&picture));
  EXPECT_EQ(PictureBinOf(back), bytes);
  // A line without length is not valid and not saved.
  line->Points[3] = line->Points[0];
  EXPECT_FALSE(line->IsValid());
  line->MakeValid();
  // A line without length gets its end moved one unit both ways from the start, from (0, 0) to (1,
  // 1).
  EXPECT_EQ(line->Points[3], (TPoint{1, 1}));
}

TEST(GraphLineMeasure, HorizontalLineRectangleAndHits) {
  TGraphLine line;
  line.Points = {TPoint{0, 10}, TPoint{}, TPoint{}, TPoint{20, 10}};
  const TGraphView view = PlainGraphView();
  // The unused control points lie at (0, 0); were they counted, the rectangle would reach up to y
  // = 0 instead of having no height.
  EXPECT_TRUE(line.GetRect(view).Equals(TERect(0, 10, 20, 0)));
  // The hit range is not symmetric: for a line at y = 10 it runs from 7 to 12, three above and two
  // below.
  for (int y = 5; y <= 14; ++y) EXPECT_EQ(line.HitTest(TPoint{10, y}, view), y >= 7 && y <= 12) << y;
}

TEST(GraphLineDraw, ArrowLeftOutWhenTheSegmentIsTooShort) {
  // Each call draws on a fresh white image, and the canvas is closed before the image is returned.
  const auto drawn = [](int32_t length) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TGraphLine line;
    line.Points = {TPoint{5, 10}, TPoint{}, TPoint{}, TPoint{5 + length, 10}};
    line.EndArrow = true;
    {
      TCanvas canvas(&image);
      line.Draw(canvas, PlainGraphView(), nullptr);
    }
    return image;
  };
  // 8 pixels: no head, the line reaches its end.
  const QImage shortLine = drawn(8);
  EXPECT_EQ(shortLine.pixel(12, 10), qRgb(0, 0, 0));
  EXPECT_EQ(shortLine.pixel(12, 8), qRgb(255, 255, 255));
  // 30 pixels: a head two units wide near the end.
  const QImage longLine = drawn(30);
  // One pixel above the line and three before its end at 35, so the head and not the thin line has
  // to cover it.
  EXPECT_EQ(longLine.pixel(32, 9), qRgb(0, 0, 0));
}

TEST(GraphLineEdit, CurvesHandlesAndControlPoints) {
  TGraphLine line;
  line.Points = {TPoint{0, 0}, TPoint{}, TPoint{}, TPoint{10, 10}};
  // Turning a straight line into a curve puts the control points on its thirds, truncated: 10 / 3
  // gives 3 and 20 / 3 gives 6.
  line.ToggleCurve();
  EXPECT_EQ(line.Points[1], (TPoint{3, 3}));
  EXPECT_EQ(line.Points[2], (TPoint{6, 6}));
  line.ResetControlPoints();
  EXPECT_EQ(line.Points[1], (TPoint{3, 3}));
  // Resetting gives 7 where the toggle gave 6, so the two ways of placing the second control point
  // are not interchangeable.
  EXPECT_EQ(line.Points[2], (TPoint{7, 7}));
  // Handles of a curve: control points first.
  const TGraphView view = PlainGraphView();
  EXPECT_EQ(line.FindHandle(TPoint{3, 3}, view), 1);
  EXPECT_EQ(line.FindHandle(TPoint{0, 0}, view), 1);  // within 7 of point 1 too
  // (-7, -7) is 10 away from control point 1 but just within 7 of the start.
  EXPECT_EQ(line.FindHandle(TPoint{-7, -7}, view), 0);
  line.ToggleCurve();
  // As a straight line the item offers its two ends. (3, 3) is 7 from the end and 3 from the
  // start, so the order of the tests decides; (2, 2) is 8 from the end and falls to the start.
  EXPECT_EQ(line.FindHandle(TPoint{3, 3}, view), 3);  // the end point is tried first
  EXPECT_EQ(line.FindHandle(TPoint{2, 2}, view), 0);
  // Dragging the end of a straight line puts the controls on the thirds.
  TPoint start;
  int32_t handle = -1;
  line.TrackHandle(1, nullptr, TPoint{10, 10}, view, start, handle, nullptr);
  EXPECT_EQ(handle, 3);
  line.TrackHandle(3, nullptr, TPoint{20, 10}, view, start, handle, nullptr);
  EXPECT_EQ(line.Points[3], (TPoint{20, 10}));
  // The thirds follow the new end: 20 / 3 = 6 and 10 / 3 = 3.
  EXPECT_EQ(line.Points[1], (TPoint{6, 3}));
}

TEST(GraphLineEdit, FlipAndRotate) {
  TGraphLine rotated;
  rotated.Points = {TPoint{0, 0}, TPoint{}, TPoint{}, TPoint{10, 0}};
  rotated.FlipRotate(2, 90);
  // The line turns counter-clockwise around its middle (5, 0), so the left end goes down and the
  // right end up.
  EXPECT_EQ(rotated.Points[0], (TPoint{5, 5}));
  EXPECT_EQ(rotated.Points[3], (TPoint{5, -5}));
  TGraphLine mirrored;
  mirrored.Points = {TPoint{0, 0}, TPoint{}, TPoint{}, TPoint{5, 2}};
  mirrored.FlipRotate(0, 0);
  // Mirrored within its own extent 0..5, the ends exchange their x and keep their y.
  EXPECT_EQ(mirrored.Points[0], (TPoint{5, 0}));
  EXPECT_EQ(mirrored.Points[3], (TPoint{0, 2}));
  EXPECT_EQ(mirrored.GetStatusText(), QStringLiteral("Прямая: (5,0) - (0,2)"));
}

}  // namespace
