// Polygons and polylines: long lines with continuations, damaged counts,
// bodies, point commands and vertex handles.

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <memory>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_line.h"
#include "pictures/graph_poly.h"
#include "tests/pictures/picture_form_support.h"

namespace {

// The result points at the container's first item, so the container has to outlive each use of it.
// It is null when nothing was read or when the first item is of another kind; the check in here
// does not stop a test, so callers assert the pointer themselves.
TGraphPoly* ReadPoly(TGraphContainer& picture, const std::string& lines, TTextFileStack& reader) {
  EXPECT_TRUE(ReadPictureText(PictureOfLines(lines), picture, reader));
  return dynamic_cast<TGraphPoly*>(picture.First);
}

TEST(GraphPolyText, LongLinesContinueAndReadBack) {
  TGraphContainer picture;
  auto* poly = new TGraphPoly(&picture, false);
  // The points run from (-7, 0) to (38993, -1443), so the pieces differ in length and carry minus
  // signs while the writer looks for places to break.
  for (int i = 0; i < 40; ++i) poly->Points.push_back(TPoint{i * 1000 - 7, -i * 37});
  poly->Brush.NoFill = 0;
  poly->ObjectId = 6;
  const std::string text = PictureTextOf(*poly, 8);
  size_t begin = 0;
  int lines = 0;
  while (begin < text.size()) {
    const size_t end = text.find("\r\n", begin);
    // Here end stands on the CR. The last line is the one whose CR LF closes the text, so end + 2
    // equals the size there and continued is false.
    const std::string line = text.substr(begin, end - begin);
    // A piece goes on a line while the indent, the line and the piece
    // take at most 100 characters; " +" comes after that.
    const bool continued = end + 2 < text.size();
    // The indent and the closing " +" are taken off before measuring. A first line of 102
    // characters has 102 - 8 - 2 = 92 of content, and 8 + 92 just meets the limit of 100.
    const size_t content = line.size() - line.find_first_not_of(' ') - (continued ? 2 : 0);
    EXPECT_LE(8 + content, 100u) << line;
    if (lines > 0) {
      // A continuation line starts with nine blanks, one more than the indent of 8, and then its
      // own plus sign.
      EXPECT_EQ(line.substr(0, 10), "         +") << line;
    }
    if (continued) {
      EXPECT_EQ(line.substr(line.size() - 2), " +") << line;
    }
    begin = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 2);
  // Eight blanks and 39 characters of words make the 47 compared here. The rest of the line
  // depends on where the break falls and is covered by the loop above.
  EXPECT_EQ(text.substr(0, 47), "        polygon points 40 solid color 0 fill 16");

  TTextFileStack reader;
  TGraphContainer back;
  // The rectangle behind the polygon shows where reading stopped. If a continued line were left
  // over or one too many were taken, the second item would be missing or an error would be
  // counted.
  TGraphPoly* read = ReadPoly(back, text + "  rect from 0 0 size 4 4\r\n", reader);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ErrorCount(reader), 0);
  EXPECT_TRUE(read->SameAs(poly));
  EXPECT_EQ(back.ItemCount(), 2);
  // Writing the read polygon once more has to give the same characters, which also catches a
  // difference that SameAs might pass over.
  EXPECT_EQ(PictureTextOf(*read, 8), text);
}

// "altcol" with a value that is no colour passes it over, also one
// continued on the next line, where reading goes on.
TEST(GraphPolyText, AnAlternativeColourThatIsNoColourIsPassedOver) {
  TGraphContainer picture;
  auto* poly = new TGraphPoly(&picture, false);
  poly->Points = {TPoint{0, 0}, TPoint{5, 0}, TPoint{5, 5}};
  std::string text = PictureTextOf(*poly, 2);
  // Takes off the closing CR LF so that the tail joins the polygon's own line; the call below puts
  // the line end back.
  text.resize(text.size() - 2);
  for (const char* tail : {" altcol none width 3", " altcol +\r\n  none width 3"}) {
    SCOPED_TRACE(tail);
    TTextFileStack reader;
    TGraphContainer back;
    TGraphPoly* read = ReadPoly(back, text + tail + "\r\n", reader);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ErrorCount(reader), 0);
    EXPECT_EQ(read->Points.size(), 3u);
    // The width stands behind the bad value, so a 3 here proves that reading went on after "none"
    // and did not give up the rest of the line.
    EXPECT_EQ(read->Pen.Width, 3);
  }
}

TEST(GraphPolyText, CountsThatDoNotMatch) {
  {
    TTextFileStack reader;
    TGraphContainer picture;
    // Four points are announced and three pairs follow. The count wins: the list has four entries,
    // the last one stays at (0, 0), and the mismatch is reported once.
    TGraphPoly* poly = ReadPoly(picture, "  polygon points 4 shape 1 2 3 4 5 6 end\r\n", reader);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->Count(), 4);
    EXPECT_EQ(poly->Points[3], (TPoint{0, 0}));
    EXPECT_EQ(poly->Pen.Style, 5);
    // Asserted, not just expected, because at(0) on an empty list would be out of range.
    ASSERT_EQ(ErrorCount(reader), 1);
    EXPECT_EQ(reader.ErrorList()->at(0),
              QStringLiteral("P: несоответствие числа точек многоугольника: \"polygon\""));
  }
  {
    TTextFileStack reader;
    TGraphContainer picture;
    // Without "points" there is nothing to compare with, so six numbers simply make three points
    // and no error.
    TGraphPoly* poly = ReadPoly(picture, "  polyline shape 1 2 3 4 5 6 end\r\n", reader);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->Count(), 3);
    EXPECT_EQ(ErrorCount(reader), 0);
  }
  {
    // A huge count makes no huge list; a negative one is an error.
    TTextFileStack reader;
    TGraphContainer picture;
    // At 8 bytes a point, 2000000000 points would take 16 GB. Unlike the count of 4 above, this
    // one is not padded out: the list holds the three points given, with one error.
    TGraphPoly* poly =
        ReadPoly(picture, "  polygon points 2000000000 shape 1 2 3 4 5 6 end\r\n", reader);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->Count(), 3);
    EXPECT_EQ(ErrorCount(reader), 1);
    // A reader of its own keeps the error of the previous line out of this count.
    TTextFileStack negative;
    TGraphContainer other;
    TGraphPoly* read = ReadPoly(other, "  polygon points -5 shape 1 2 3 4 5 6 end\r\n", negative);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Count(), 3);
    EXPECT_EQ(ErrorCount(negative), 1);
  }
}

TEST(GraphPolyBinary, BodySizeAndDamage) {
  TGraphContainer picture;
  auto* poly = new TGraphPoly(&picture, true);
  poly->Points = {TPoint{0, 0}, TPoint{5, 5}, TPoint{9, 0}};
  // A body is 24 fixed bytes and two 4-byte coordinates a point, here 24 + 24 = 48. The size is
  // taken before the colour binding is added, so it holds for a polygon without one.
  EXPECT_EQ(PictureBinOf(*poly).size(), 24u + 8 * 3);
  // The binding has to be made before it is dereferenced on the next line. With it in place, the
  // round trip below covers a named colour variable too.
  poly->EnsureColorBinding();
  poly->ColorBinding->ColorVar.Name = "c";
  const std::string bytes = PictureBinOf(picture);
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureBin(bytes, back));
  EXPECT_TRUE(back.SameAs(&picture));
  EXPECT_EQ(PictureBinOf(back), bytes);

  // The count sits after pen (10) and fill (5) in the body behind the kind
  // byte: 95 + 1 + 15.
  for (int32_t count : {0, -1, 0x7FFFFFFF}) {
    // Starts again from the good bytes in each round, so one damaged count is tried at a time.
    // Offset 111 is 95 + 1 + 15. Zero, a negative count and the largest one make the whole read
    // fail, whereas the text form repairs its count and goes on.
    std::string bad = bytes;
    std::memcpy(bad.data() + 111, &count, 4);
    TGraphContainer none;
    EXPECT_FALSE(ReadPictureBin(bad, none)) << count;
  }
}

TEST(GraphPolyCommands, AddDeleteAndContinue) {
  TGraphPoly line(nullptr, true);
  line.Points = {TPoint{0, 0}, TPoint{10, 0}, TPoint{10, 10}, TPoint{0, 10}};
  // Nearest to the closing edge (0,10)-(0,0): the new first point.
  line.AddPointAt(-1, 5);
  ASSERT_EQ(line.Count(), 5);
  EXPECT_EQ(line.Points[0], (TPoint{-1, 5}));
  // The list is now (-1,5), (0,0), (10,0), (10,10), (0,10). The point (5,-1) lies one unit from
  // the edge (0,0)-(10,0), so it goes between those two, at index 2.
  line.AddPointAt(5, -1);
  EXPECT_EQ(line.Points[2], (TPoint{5, -1}));
  // Index 1 holds (0,0) at this moment, and that point has to end up at the back. Asking the same
  // for the point that is already last leaves it there.
  line.MakeLastPoint(1);
  EXPECT_EQ(line.Points.back(), (TPoint{0, 0}));
  line.MakeLastPoint(line.Count() - 1);
  EXPECT_EQ(line.Points.back(), (TPoint{0, 0}));

  TGraphPoly six(nullptr, false);
  for (int i = 0; i < 6; ++i) six.Points.push_back(TPoint{i, i});
  int32_t s = 0, e = 0;
  // The typed numbers count from 1 and may come in reverse; s and e count from 0, in order and
  // inclusive. The return value is the number of points that would remain: "4" and "2" take out
  // three of six and leave 3.
  EXPECT_EQ(six.PointRangeOfTexts("4", "2", s, e), 3);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(six.DeletingAllPointsNumbers(s, e), QString());
  EXPECT_EQ(six.PointRangeOfTexts("1", "5", s, e), 1);
  // Removing 1 to 5 would leave a single point, and the range then comes back as text. With three
  // points left, as above, the text is empty.
  EXPECT_EQ(six.DeletingAllPointsNumbers(s, e), QStringLiteral("1...5"));
  // Out of range and not numbers: clamped to the points.
  EXPECT_EQ(six.PointRangeOfTexts("x", "99", s, e), 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 5);
  // The range is worked out again because the call with "x" and "99" has overwritten s and e.
  // Deleting indexes 1 to 3 leaves the old points 0, 4 and 5.
  six.PointRangeOfTexts("4", "2", s, e);
  six.DeletePointRange(s, e);
  EXPECT_EQ(six.Points, (std::vector<TPoint>{{0, 0}, {4, 4}, {5, 5}}));
}

TEST(GraphPolyEdit, RotationAndVertexHandles) {
  TGraphPoly poly(nullptr, false);
  poly.Points = {TPoint{0, 0}, TPoint{10, 0}, TPoint{10, 4}};
  // The box is 10 by 4 with its centre at (5,2). Point (10,0) lies at (5,-2) from the centre; the
  // quarter turn makes that (-2,-5), which gives (3,-3).
  poly.FlipRotate(2, 90);
  // The right-most points go to the top of the box.
  EXPECT_EQ(poly.Points[1], (TPoint{3, -3}));
  poly.Points = {TPoint{0, 0}, TPoint{4, 0}, TPoint{20, 20}};
  const TGraphView view = PlainGraphView();
  // (3,0) is one unit from vertex 1 at (4,0) and three from vertex 0, and the index counts from 0.
  EXPECT_EQ(poly.FindVertex(TPoint{3, 0}, view), 1);
  TPoint start;
  int32_t handle = -1;
  // The two searches differ: at the same place tracking yields handle 0 where FindVertex yields 1.
  // The handle is kept by the caller, and the next call uses it to know which vertex to move, so
  // the order of the two calls matters.
  poly.TrackHandle(1, nullptr, TPoint{3, 0}, view, start, handle, nullptr);
  EXPECT_EQ(handle, 0);
  poly.TrackHandle(3, nullptr, TPoint{5, 2}, view, start, handle, nullptr);
  EXPECT_EQ(poly.Points[0], (TPoint{5, 2}));
  EXPECT_EQ(poly.GetStatusText(), QStringLiteral("Многоугольник, число точек: 3, начальная (5,2)"));
}

}  // namespace

namespace {

// A selection that restores the pixels when drawn again can be taken away without repainting the
// picture beneath it.
TEST(GraphItemSelections, DrawnTwiceTheyLeaveNoTrace) {
  auto poly = std::make_unique<TGraphPoly>(nullptr, false);
  poly->Points = {TPoint{10, 10}, TPoint{60, 15}, TPoint{30, 50}};
  auto line = std::make_unique<TGraphLine>();
  line->Points = {TPoint{10, 10}, TPoint{20, 0}, TPoint{40, 60}, TPoint{60, 50}};
  line->IsCurve = true;
  auto arc = std::make_unique<TGraphEllipse>();
  arc->Rect = TERect(10, 10, 50, 40);
  arc->Shape = 2;
  arc->EndAngle = 2;
  for (TGraphItem* item : {static_cast<TGraphItem*>(poly.get()), static_cast<TGraphItem*>(line.get()),
                           static_cast<TGraphItem*>(arc.get())}) {
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage shares its data until one copy is changed, so this stays white while the other is
    // drawn on.
    const QImage blank = image;
    {
      TCanvas canvas(&image);
      item->DrawSelection(canvas, PlainGraphView());
    }
    // Without this check an item that draws no selection at all would pass the comparison below.
    EXPECT_NE(image, blank) << int(item->GetKind());
    {
      TCanvas canvas(&image);
      item->DrawSelection(canvas, PlainGraphView());
    }
    EXPECT_EQ(image, blank) << int(item->GetKind());
  }
}

}  // namespace

namespace {

// The question handlers are free functions with no object to write to, so they leave what they
// were given in these variables for the test to read.
QString gRangeFirst, gRangeLast;
int32_t gRangeCount = 0;

bool AnswerRangeFourToTwo(QWidget*, int32_t count, QString& first, QString& last) {
  // The proposed texts are saved first, since first and last also carry the answer back and are
  // overwritten below.
  gRangeCount = count;
  gRangeFirst = first;
  gRangeLast = last;
  first = QStringLiteral("4");
  last = QStringLiteral("2");
  return true;
}

// False means the user backed out; the texts stay as they were.
bool CancelRange(QWidget*, int32_t, QString&, QString&) { return false; }

TEST(GraphPolyCommands, DeleteRangeThroughTheMenu) {
  TGraphPoly six(nullptr, false);
  for (int i = 0; i < 6; ++i) six.Points.push_back(TPoint{i, i});
  bool own = true;
  RegisterPointRangeQuestion(CancelRange);
  // A cancelled question makes the command return false and leaves the six points untouched.
  EXPECT_FALSE(six.MenuCommand(nullptr, 2, 4, false, 0, 0, nullptr, own));
  EXPECT_EQ(six.Count(), 6);
  RegisterPointRangeQuestion(AnswerRangeFourToTwo);
  EXPECT_TRUE(six.MenuCommand(nullptr, 2, 4, false, 0, 0, nullptr, own));
  // The handler is registered for the whole program, so it is taken out again before other tests
  // run.
  RegisterPointRangeQuestion(nullptr);
  EXPECT_EQ(gRangeCount, 6);
  // The dialog is offered the full range, counted from 1. The answer "4" to "2" is put in order
  // and removes points 2 to 4, which are indexes 1 to 3.
  EXPECT_EQ(gRangeFirst, QStringLiteral("1"));
  EXPECT_EQ(gRangeLast, QStringLiteral("6"));
  EXPECT_EQ(six.Points, (std::vector<TPoint>{{0, 0}, {4, 4}, {5, 5}}));
}

}  // namespace
