/*
 * Draws connections and single segments into small images and probes pixels, or asks the hit test,
 * bounds and snapping functions for their answers. Many tests build a connection without a parent
 * from free points, often through BuildChain, and then pass an explicit offset and zoom. Points
 * are drawn at the window position in their Current, while DrawSegment is handed the places of its
 * two ends. Drag feedback and selection marks erase themselves when drawn a second time, so those
 * tests draw twice and expect the old image back. Settings that outlive a test, such as line
 * dragging and the image source, are put back at its end.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_drawing.h"
#include "connections/conn_segment_drawing.h"
#include "connections/conn_user_text.h"
#include "connections/line_geometry.h"
#include "scheme/macro_block.h"

namespace {

// The value QImage::pixel gives for white in an RGB32 image, alpha included; the tests take a
// pixel equal to it as not drawn on.
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage BlankImage(int w = 200, int h = 120) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A connection of free points joined in a chain, one straight segment
// between each pair of neighbours.
void BuildChain(TPlainConnection& c, const std::vector<TPoint>& points) {
  for (const TPoint& p : points) c.AddPoint(std::make_unique<TConnInternalPoint>(p.x, p.y));
  for (int32_t i = 0; i + 1 < int32_t(points.size()); ++i)
    c.AddSegment(std::make_unique<TConnLine>(i, i + 1), false);
  // SegmentEndCount decides whether a point is drawn as a bend pixel, as a dot or not at all, so
  // it is counted once all segments are in.
  c.CountSegmentEnds();
}

// Kind starts at 99, which no test expects, so a miss shows as chkNothing only when the hit test
// writes it.
TSchemeHitInfo Hit(TPlainConnection& c, TPoint q, bool simple = false) {
  TSchemeHitInfo info;
  info.Kind = 99;
  HitTestConnection(c, info, q, 0, 0, 1.0, false, simple);
  return info;
}

// A point with an arrow head (gap 0) at its end.
std::unique_ptr<TConnBlockPoint> ArrowEnd() {
  auto p = std::make_unique<TConnBlockPoint>(0, 0, "B", "x");
  p->Flags |= cpfInput;
  // The gap is normally set along with the window positions. Tests that call DrawSegment directly
  // skip that step, so without this line the gap would stay at -1, meaning none.
  p->ArrowGap = 0;
  return p;
}

// Plays the model's side of the marker loop: a call with a DrawMode other than 3 asks whether
// another pass is wanted, and mode 3 draws one marker, whose place is kept in Drawn. A refused ask
// leaves LineMarkerRange as it was.
class TRecordingMarkers : public TSegmentMarkerDrawer {
 public:
  // Answers 1 to the first `passes` asks, then 0; sets `range` on each ask.
  TRecordingMarkers(int32_t passes, int32_t range) : passes_(passes), range_(range) {}
  int32_t CallMarkerDraw(ZPX_CONNSETUPDATA& record) override {
    if (record.DrawMode == 3) {
      Drawn.push_back(TPoint{record.X, record.Y});
      return 1;
    }
    ++Asks;
    if (Asks > passes_) return 0;
    record.LineMarkerRange = range_;
    return 1;
  }
  std::vector<TPoint> Drawn;
  int32_t Asks = 0;

 private:
  int32_t passes_;
  int32_t range_;
};

}  // namespace

TEST(ConnHitTest, PointsAreHitWithinFourUnitsSegmentsWithinTheirTolerance) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{50, 50}, {150, 50}});
  const struct {
    // {54, 46} is 4 off on both axes, about 5.7 in a straight line, and still hits: the area round
    // a point is a square. {45, 50} is 5 off and misses. Beside the segment the limit for this pen
    // is 2.
    TPoint q;
    int32_t kind, index;
  } cases[] = {
      {{54, 46}, chkPoint, 0},   {{146, 54}, chkPoint, 1}, {{45, 50}, chkNothing, 0},
      {{50, 55}, chkNothing, 0}, {{100, 52}, chkSegment, 0}, {{100, 53}, chkNothing, 0},
  };
  for (const auto& k : cases) {
    const TSchemeHitInfo info = Hit(c, k.q);
    EXPECT_EQ(info.Kind, k.kind) << k.q.x << "," << k.q.y;
    EXPECT_EQ(info.Index, k.index) << k.q.x << "," << k.q.y;
    EXPECT_EQ(info.Connection, k.kind ? &c : nullptr);
    EXPECT_EQ(info.OnElement, k.kind == chkPoint ? 1 : 0);
  }
}

TEST(ConnHitTest, SegmentToleranceFollowsThePenWidth) {
  // Fixed geometry leaves the points out, so the segment's own tolerance
  // decides right beside its end.
  const struct {
    int32_t width;
    double zoom;
    // The limits match 2 plus half the drawn width: 2 + 6 / 2 = 5 at zoom 1, and 2 + 12 / 2 = 8 at
    // zoom 2, where the pen grows with the zoom. Width 1 adds nothing.
    int32_t hitAt, missAt;
  } cases[] = {{1, 1, 2, 3}, {6, 1, 5, 6}, {6, 2, 8, 9}};
  for (const auto& k : cases) {
    TPlainConnection c(nullptr);
    BuildChain(c, {{0, 50}, {200, 50}});
    c.Flags |= cfFixPos;
    c.Style.Pen.Width = k.width;
    c.Style.Pen.ScaleWidth = true;
    const int32_t y = int32_t(50 * k.zoom);
    auto kindAt = [&](int32_t dy) {
      TSchemeHitInfo info;
      HitTestConnection(c, info, TPoint{0, y + dy}, 0, 0, k.zoom, false, false);
      return info.Kind;
    };
    EXPECT_EQ(kindAt(k.hitAt), chkSegment) << k.width << " " << k.zoom;
    EXPECT_EQ(kindAt(k.missAt), chkNothing) << k.width << " " << k.zoom;
  }
}

TEST(ConnHitTest, MiddleHandleNeedsSelectionSettingAndLength) {
  const struct {
    bool selected, lineDrag;
    // Length decides whether there is room for a handle: at 10 the middle is plain segment, at 12
    // the handle is there. Its box reaches 7 from the middle on both axes, and 8 is outside.
    int32_t length;
    TPoint offset;  // from the segment's middle
    int32_t kind;
  } cases[] = {
      {true, true, 100, {7, 7}, chkMiddleHandle},
      {true, true, 100, {8, 7}, chkNothing},
      {true, true, 100, {7, 8}, chkNothing},
      {false, true, 100, {7, 0}, chkNothing},
      {true, false, 100, {7, 0}, chkNothing},
      {true, true, 10, {0, 0}, chkSegment},
      {true, true, 12, {7, 0}, chkMiddleHandle},
  };
  for (const auto& k : cases) {
    TPlainConnection c(nullptr);
    BuildChain(c, {{100, 20}, {100, 20 + k.length}});
    // SetSelected takes 1 for selected and 2 for not selected, not a plain truth value.
    c.SetSelected(k.selected ? 1 : 2);
    SetConnLineDragEnabled(k.lineDrag);
    const TSchemeHitInfo info = Hit(c, {100 + k.offset.x, 20 + k.length / 2 + k.offset.y});
    EXPECT_EQ(info.Kind, k.kind) << k.length << " " << k.offset.x;
    if (info.Kind == chkMiddleHandle) {
      // The handle position is the segment's start, (100, 20), not the middle that was clicked,
      // which is (100, 70) for length 100.
      EXPECT_EQ(info.HandleX, 100);
      EXPECT_EQ(info.HandleY, 20);
      EXPECT_EQ(info.Vertical, 1);
      EXPECT_EQ(info.Horizontal, 0);
      EXPECT_EQ(info.OnElement, 1);
    }
  }
  SetConnLineDragEnabled(true);
}

TEST(ConnHitTest, ControlHandlesOfASelectedCurveTheSecondWinning) {
  TPlainConnection c(nullptr);
  c.AddPoint(std::make_unique<TConnInternalPoint>(20, 60));
  c.AddPoint(std::make_unique<TConnInternalPoint>(120, 60));
  c.AddSegment(std::make_unique<TConnBezier>(0, 1, 40, -30, -40, -30), false);
  c.SetSelected(1);
  SetConnLineDragEnabled(false);
  // The handles lie at the end plus its offset: 20 + 40 and 60 - 30 give (60, 30), 120 - 40 and 60
  // - 30 give (80, 30). They are found although line dragging is off.
  EXPECT_EQ(Hit(c, {60, 30}).Kind, chkControl1);
  EXPECT_EQ(Hit(c, {80, 30}).Kind, chkControl2);
  // Both handles near the click: the second one is taken.
  static_cast<TConnBezier*>(c.Segment(0))->DX2 = -58;
  // DX2 = -58 puts the second handle at (62, 30), so the click is 1 off from both.
  EXPECT_EQ(Hit(c, {61, 30}).Kind, chkControl2);
  // Simple tests only points and segments.
  EXPECT_EQ(Hit(c, {61, 30}, true).Kind, chkNothing);
  c.SetSelected(2);
  EXPECT_EQ(Hit(c, {60, 30}).Kind, chkNothing);
  SetConnLineDragEnabled(true);
}

TEST(ConnHitTest, LabelGivesKindSevenOrSegmentOnFixedGeometryAndNothingWhenSimple) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 100}, {180, 100}});
  c.SetUserText("Label", 0);
  c.Flags |= cfLabelShown;
  c.Label->AnchorX = 100;
  c.Label->AnchorY = 40;
  // The label is 60 above the line, so no point or segment can answer here in its place.
  EXPECT_EQ(Hit(c, {100, 40}).Kind, chkLabel);
  EXPECT_EQ(Hit(c, {100, 40}, true).Kind, chkNothing);
  c.Flags |= cfFixPos;
  const TSchemeHitInfo fixed = Hit(c, {100, 40});
  EXPECT_EQ(fixed.Kind, chkSegment);
  // With -1 the hit names no segment, because it came from the label; code that uses Index after
  // chkSegment must expect this.
  EXPECT_EQ(fixed.Index, -1);
  // A fixed connection offers no point to drag: its point hits as segment.
  EXPECT_EQ(Hit(c, {21, 101}).Kind, chkSegment);
  c.Flags &= ~cfLabelShown;
  EXPECT_EQ(Hit(c, {100, 40}).Kind, chkNothing);
}

TEST(ConnHitTest, PointLabelHitsAsKindFourOrAsTheFirstSegmentAtItWhenFixed) {
  TMacroBlock root(nullptr, "root", false);
  // Names are shown per subsystem: without efVarNames the label would have no rectangle. The
  // connection has no parent, so the end gets its Subsystem by hand below.
  root.EditorFlags |= efVarNames;
  TPlainConnection c(nullptr);
  c.AddPoint(std::make_unique<TConnInternalPoint>(20, 100));
  c.AddPoint(std::make_unique<TConnInternalPoint>(100, 100));
  c.AddPoint(std::make_unique<TConnBlockPoint>(150, 100, "B", "speed"));
  auto* end = static_cast<TConnBlockPoint*>(c.Point(2));
  end->Subsystem = &root;
  end->Flags |= cpfLabelShown;
  end->LabelDX = 10;
  end->LabelDY = -30;
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c.AddSegment(std::make_unique<TConnLine>(1, 2), false);
  const TERect r = VarPointLabelRect(*c.Point(2), TPoint{150, 100}, 1.0);
  ASSERT_GT(r.Width, 0);
  // Taken from the measured rectangle, so the test does not depend on the size of the font.
  const TPoint inside{r.Left + 2, r.Top + 2};
  EXPECT_EQ(Hit(c, inside).Kind, chkPointLabel);
  EXPECT_EQ(Hit(c, inside).Index, 2);
  EXPECT_EQ(Hit(c, inside, true).Kind, chkNothing);
  c.Flags |= cfFixPos;
  EXPECT_EQ(Hit(c, inside).Kind, chkSegment);
  // Point 2 is an end of segment 1 only, so a hit on its label stands for that segment.
  EXPECT_EQ(Hit(c, inside).Index, 1);
}

TEST(ConnPointLabel, OffsetFollowsTheZoomOnlyWhenNamesFollowIt) {
  TMacroBlock root(nullptr, "root", false);
  root.EditorFlags |= efVarNames;
  TConnBlockPoint p(0, 0, "B", "x");
  p.Subsystem = &root;
  p.LabelDX = 10;
  p.LabelDY = -4;
  TERect r = VarPointLabelRect(p, TPoint{100, 100}, 3.0);
  EXPECT_EQ(r.Left, 110);
  EXPECT_EQ(r.Top, 96);
  root.EditorFlags |= efNamesZoom;
  r = VarPointLabelRect(p, TPoint{100, 100}, 3.0);
  // Now the offset is multiplied by the zoom: 100 + 3 * 10 = 130 and 100 - 3 * 4 = 88.
  EXPECT_EQ(r.Left, 130);
  EXPECT_EQ(r.Top, 88);
  // Names hidden in the subsystem: no label at all.
  root.EditorFlags &= ~efVarNames;
  EXPECT_TRUE(VarPointLabelRect(p, TPoint{100, 100}, 3.0).IsEmpty());
}

TEST(ConnBounds, OnePointIsEmptyAndNeverInsideARectangle) {
  TPlainConnection single(nullptr);
  BuildChain(single, {{10, 10}});
  EXPECT_TRUE(GetConnBounds(single, 0, 0, 1.0, false).IsEmpty());
  EXPECT_FALSE(ConnInsideRect(single, TERect(0, 0, 100, 100), 0, 0, 1.0, false));

  TPlainConnection c(nullptr);
  BuildChain(c, {{10, 10}, {60, 40}, {30, 80}});
  // Positions are scaled first and shifted afterwards: left 10 * 2 + 5 = 25, right 60 * 2 + 5 =
  // 125, bottom 80 * 2 = 160.
  const TERect b = GetConnBounds(c, 5, 0, 2.0, false);
  EXPECT_EQ(b.Left, 25);
  EXPECT_EQ(b.Top, 20);
  EXPECT_EQ(b.Right(), 125);
  EXPECT_EQ(b.Bottom(), 160);
  // The rectangle is given by left, top, width and height, so it ends at 130 and 165. With width
  // 100 in the next check it ends at 120, short of 125.
  EXPECT_TRUE(ConnInsideRect(c, TERect(20, 20, 110, 145), 5, 0, 2.0, false));
  EXPECT_FALSE(ConnInsideRect(c, TERect(20, 20, 100, 145), 5, 0, 2.0, false));
}

TEST(ConnLabel, LineAlignmentInsideTheLabel) {
  const struct {
    // For a line of 30 in a label of 50, 20 units are free: 1 puts them all on the left, 0 half of
    // them, -1 none. An unknown value such as 7 acts like -1.
    int32_t alignment, expected;
  } cases[] = {{1, 20}, {0, 10}, {-1, 0}, {7, 0}};
  for (const auto& k : cases)
    EXPECT_EQ(ConnLabelLineLeft(0, 50, 30, k.alignment), k.expected) << k.alignment;
}

TEST(ConnLabel, AnchorThenUnanchorGivesTheAnchorBack) {
  TPlainConnection c(nullptr);
  c.AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  c.AddPoint(std::make_unique<TConnInternalPoint>(300, 0));
  c.AddPoint(std::make_unique<TConnInternalPoint>(300, 200));
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c.AddSegment(std::make_unique<TConnBezier>(1, 2, 80, 20, 60, -30), false);
  c.SetUserText("x", 0);
  // The first place is beside the straight segment, the second beside the curve, so anchoring is
  // turned back for both kinds.
  for (TPoint anchor : {TPoint{120, -15}, TPoint{380, 90}}) {
    c.Label->SegmentIndex = -1;
    c.Label->AnchorX = anchor.x;
    c.Label->AnchorY = anchor.y;
    ASSERT_TRUE(AnchorConnLabel(c));
    EXPECT_GE(c.Label->SegmentIndex, 0);
    // Moving the segment's end moves an anchored label with it.
    ASSERT_TRUE(UnanchorConnLabel(c));
    EXPECT_EQ(c.Label->SegmentIndex, -1);
    EXPECT_NEAR(c.Label->AnchorX, anchor.x, 1);
    EXPECT_NEAR(c.Label->AnchorY, anchor.y, 1);
  }
  c.Label->AnchorX = 150;
  c.Label->AnchorY = 10;
  ASSERT_TRUE(AnchorConnLabel(c));
  EXPECT_EQ(c.Label->SegmentIndex, 0);
  // Both ends go down by 40, and the label, 10 below the segment, goes with them: 10 + 40 = 50.
  c.Point(0)->MoveBy(0, 40);
  c.Point(1)->MoveBy(0, 40);
  ASSERT_TRUE(UnanchorConnLabel(c));
  EXPECT_EQ(c.Label->AnchorY, 50);
}

TEST(ConnLabel, DrawnCentredOnItsAnchorInTheGivenColour) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{10, 110}, {190, 110}});
  c.SetUserText("MMMM\nMM", 1);
  c.Flags |= cfLabelShown;
  c.Label->AnchorX = 100;
  c.Label->AnchorY = 50;
  c.Style.Pen.Color = 0x0000FF;  // red
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    DrawConnection(c, &painter, 0, 0, 1.0, false, 0);
  }
  int32_t w = 0, h = 0;
  // Measured at the zoom of the drawing; the checks below use these sizes instead of fixed
  // numbers, which a different font would break.
  ASSERT_TRUE(MeasureConnLabel(*c.Label, nullptr, w, h, 1.0, &c));
  ASSERT_GT(c.Label->Lines[1].Width, 0);
  int reds = 0, outside = 0;
  // Rows from 100 down are left out because the line at 110 is drawn in the same red and would
  // count as text.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const QColor px = image.pixelColor(x, y);
      if (px.red() > 150 && px.green() < 100) {
        ++reds;
        if (x < 100 - w / 2 || x >= 100 - w / 2 + w || y < 50 - h / 2 || y >= 50 - h / 2 + h)
          ++outside;
      }
    }
  EXPECT_GT(reds, 10);
  EXPECT_EQ(outside, 0);
  // Right alignment: the short second line leaves the left half blank.
  const int secondTop = 50 - h / 2 + c.Label->Lines[0].Height;
  for (int y = secondTop; y < secondTop + c.Label->Lines[1].Height; ++y)
    for (int x = 100 - w / 2; x < 100 - w / 2 + (w - c.Label->Lines[1].Width); ++x)
      EXPECT_EQ(image.pixel(x, y), kWhite) << x << "," << y;
}

TEST(ConnPointDrawing, BendPixelJunctionDotAndMarksPass) {
  TConnectionStyle style;
  style.Pen.Color = 0x000000;
  style.DotSize = 6;
  const struct {
    // Two ends give a single bend pixel, three a dot, and one end gives nothing. With DotSize 0 a
    // junction falls back to the pixel. The drawn mark suppresses the bend pixel and the marks
    // pass the dot.
    int32_t ends;
    bool drawnMark, marksPass;
    uint8_t dot;
    bool pixel, dotDrawn;
  } cases[] = {
      {2, false, false, 6, true, false}, {2, true, false, 6, false, false},
      {3, false, false, 6, false, true}, {3, false, false, 0, true, false},
      {3, false, true, 6, false, false}, {1, false, false, 6, false, false},
  };
  for (const auto& k : cases) {
    TConnInternalPoint p(0, 0);
    p.Current = TPoint{50, 50};
    p.SegmentEndCount = k.ends;
    p.SetDrawnMark(k.drawnMark);
    style.DotSize = k.dot;
    QImage image = BlankImage(100, 100);
    {
      QPainter painter(&image);
      DrawConnPoint(p, &painter, style, 1.0, false, k.marksPass);
    }
    const bool centre = image.pixel(50, 50) != kWhite;
    // The dot's box is (x - 3, y - 3, 6, 6); the pixel next to the centre
    // is drawn only by a dot.
    const bool beside = image.pixel(48, 50) != kWhite;
    EXPECT_EQ(centre, k.pixel || k.dotDrawn) << k.ends << k.drawnMark << k.marksPass;
    EXPECT_EQ(beside, k.dotDrawn) << k.ends << k.drawnMark << k.marksPass;
    // A box of 6 from 47 covers 47 to 52, so 46 and 53 lie just outside.
    EXPECT_EQ(image.pixel(53, 50), kWhite);
    EXPECT_EQ(image.pixel(46, 50), kWhite);
  }
}

TEST(ConnPointDrawing, DotSizeFollowsTheZoom) {
  TConnectionStyle style;
  style.DotSize = 6;
  const struct {
    bool scale, fixed;
    double zoom;
    // A zoom of 0.5 shrinks the dot with or without ScaleWidth, 6 * 0.5 = 3. A zoom of 2 enlarges
    // it to 12 only when the pen scales and FixedSize is off; otherwise it stays 6.
    int32_t expected;
  } cases[] = {{true, false, 2, 12}, {false, false, 2, 6}, {false, false, 0.5, 3},
               {true, true, 2, 6},   {true, false, 0.5, 3}};
  for (const auto& k : cases) {
    style.Pen.ScaleWidth = k.scale;
    style.FixedSize = k.fixed;
    EXPECT_EQ(ConnDotSize(style, k.zoom), k.expected) << k.scale << k.fixed << k.zoom;
  }
}

TEST(ConnSegmentDrawing, ArrowTipAndWidthAtZooms) {
  // Window positions are given; the zoom scales the head (pen following the
  // zoom) and is capped at 1 otherwise.
  const struct {
    double zoom;
    bool scale;
    bool wide;  // a pixel 3 off the line, 18 before the tip, is in the head
  } cases[] = {{0.5, true, false}, {1, true, false}, {2, true, true}, {2, false, false}};
  for (const auto& k : cases) {
    TConnInternalPoint start(0, 0);
    auto end = ArrowEnd();
    TConnectionStyle style;
    style.ArrowLength = 10;
    style.ArrowWidth = 2;
    style.Pen.ScaleWidth = k.scale;
    TConnLine line(0, 1);
    QImage image = BlankImage();
    const TPoint s{10, 50}, e{110, 50};
    {
      QPainter painter(&image);
      TSegmentDrawArgs args;
      args.Canvas = &painter;
      args.StartPoint = &start;
      args.EndPoint = end.get();
      args.StartAt = &s;
      args.EndAt = &e;
      args.Style = &style;
      args.Zoom = k.zoom;
      DrawSegment(line, args);
    }
    EXPECT_NE(image.pixel(109, 50), kWhite) << k.zoom;
    EXPECT_EQ(image.pixel(112, 50), kWhite) << k.zoom;
    // At zoom 2 the head is 20 long and reaches back to 90, so 92 lies in it. Without ScaleWidth
    // it stays 10 long, from 100 to 110.
    EXPECT_EQ(image.pixel(92, 53) != kWhite, k.wide) << k.zoom << k.scale;
    // At zoom 1 or less the head keeps its full length of 10 (or 5).
    EXPECT_EQ(image.pixel(104, 51) != kWhite, k.zoom >= 1) << k.zoom << k.scale;
    EXPECT_EQ(image.pixel(60, 54), kWhite);
  }
}

TEST(ConnSegmentDrawing, DashesStayDashedAndGrowWithTheZoom) {
  // Draws a line from 10 to 190, returns the length of its first dash and puts the number of blank
  // pixels along it into gaps; a solid line is one long dash without blanks.
  auto firstDash = [](double zoom, uint8_t penStyle, int* gaps) {
    TConnInternalPoint a(0, 0), b(0, 0);
    TConnectionStyle style;
    style.Pen.Style = penStyle;
    TConnLine line(0, 1);
    QImage image = BlankImage();
    const TPoint s{10, 50}, e{190, 50};
    {
      QPainter painter(&image);
      TSegmentDrawArgs args;
      args.Canvas = &painter;
      args.StartPoint = &a;
      args.EndPoint = &b;
      args.StartAt = &s;
      args.EndAt = &e;
      args.Style = &style;
      args.Zoom = zoom;
      DrawSegment(line, args);
    }
    int run = 0;
    while (image.pixel(10 + run, 50) != kWhite) ++run;
    *gaps = 0;
    for (int x = 10; x < 190; ++x) *gaps += image.pixel(x, 50) == kWhite;
    return run;
  };
  int gaps = 0;
  EXPECT_GT(firstDash(1.0, 0, &gaps), 170);
  EXPECT_EQ(gaps, 0);
  const int dash1 = firstDash(1.0, 1, &gaps);
  EXPECT_GT(gaps, 20);
  const int dashHalf = firstDash(0.5, 1, &gaps);
  EXPECT_GT(gaps, 20);
  const int dash2 = firstDash(2.0, 1, &gaps);
  EXPECT_GT(gaps, 20);
  EXPECT_GT(dash1, 1);
  EXPECT_EQ(dashHalf, dash1);  // a pen never gets thinner than one pixel
  EXPECT_GT(dash2, dash1);
}

TEST(ConnSegmentDrawing, MarkerLoopPlacesMarkersAlongTheSegment) {
  const struct {
    // The length of 100 divided by the range, rounded down, gives the number of equal parts, and
    // markers go to the borders between them: 30 gives 3 parts and 43, 76; 20 gives 5 parts and
    // 30, 50, 70, 90. With fewer than two parts, or a range of 0 or less, one marker goes to the
    // middle.
    int32_t range;
    std::vector<int32_t> xs;
  } cases[] = {
      {0, {60}}, {-5, {60}}, {30, {43, 76}}, {20, {30, 50, 70, 90}}, {51, {60}}, {100, {60}},
  };
  for (const auto& k : cases) {
    TConnInternalPoint a(0, 0), b(0, 0);
    TConnectionStyle style;
    TConnLine line(0, 1);
    QImage image = BlankImage();
    const TPoint s{10, 50}, e{110, 50};
    TRecordingMarkers markers(2, k.range);
    ZPX_CONNSETUPDATA record{};
    TPoint middle;
    // Declared after the image so that it is destroyed first; a QPainter must not outlive the
    // image it paints on.
    QPainter painter(&image);
    TSegmentDrawArgs args;
    args.Canvas = &painter;
    args.StartPoint = &a;
    args.EndPoint = &b;
    args.StartAt = &s;
    args.EndAt = &e;
    args.Style = &style;
    args.MiddleOut = &middle;
    args.Markers = &markers;
    args.Record = &record;
    DrawSegment(line, args);
    EXPECT_EQ(middle, (TPoint{60, 50}));
    // Two passes answered 1, the third ask ends the loop.
    EXPECT_EQ(markers.Asks, 3) << k.range;
    std::vector<int32_t> xs;
    for (const TPoint& p : markers.Drawn) {
      xs.push_back(p.x);
      EXPECT_EQ(p.y, 50);
    }
    std::vector<int32_t> expected = k.xs;
    // Each of the two passes places the same markers, so the list is expected twice.
    expected.insert(expected.end(), k.xs.begin(), k.xs.end());
    EXPECT_EQ(xs, expected) << k.range;
    EXPECT_EQ(record.LineMarkerIteration, 2);
  }
}

TEST(ConnSegmentDrawing, MarkerLoopStopsWhenTheModelThrows) {
  class TThrowing : public TSegmentMarkerDrawer {
   public:
    int32_t CallMarkerDraw(ZPX_CONNSETUPDATA& record) override {
      ++Calls;
      // The ask succeeds and the draw call throws. Nothing in the test catches this, so
      // DrawSegment has to, and it must not ask again: one ask and one draw make the 2 calls
      // expected below.
      if (record.DrawMode == 3) throw std::runtime_error("model failed");
      record.LineMarkerRange = 0;
      return 1;
    }
    int Calls = 0;
  } throwing;
  TConnInternalPoint a(0, 0), b(0, 0);
  TConnectionStyle style;
  TConnLine line(0, 1);
  QImage image = BlankImage();
  const TPoint s{10, 50}, e{110, 50};
  ZPX_CONNSETUPDATA record{};
  TPoint middle;
  QPainter painter(&image);
  TSegmentDrawArgs args;
  args.Canvas = &painter;
  args.StartPoint = &a;
  args.EndPoint = &b;
  args.StartAt = &s;
  args.EndAt = &e;
  args.Style = &style;
  args.MiddleOut = &middle;
  args.Markers = &throwing;
  args.Record = &record;
  DrawSegment(line, args);
  EXPECT_EQ(throwing.Calls, 2);
}

TEST(ConnDragFeedback, DrawingTwiceLeavesTheImageUnchanged) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 20}, {100, 20}, {100, 90}});
  c.AddPoint(std::make_unique<TConnInternalPoint>(160, 20));
  c.AddSegment(std::make_unique<TConnBezier>(1, 3, 20, -30, -20, 40), false);
  // BuildChain counted before the curve was added. Counting again gives point 1 three ends, so the
  // junction dot is part of the drawing.
  c.CountSegmentEnds();
  c.Style.DotSize = 7;
  c.Style.Pen.Width = 3;
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    // A coloured area under part of the connection checks that the feedback is undone on colours
    // other than white too.
    painter.fillRect(30, 10, 60, 50, QColor(40, 120, 200));
    DrawConnection(c, &painter, 0, 0, 1.0, false, 0);
  }
  const QImage before = image.copy();
  {
    QPainter painter(&image);
    ShiftConnScaled(c, 15, 10, &painter, 0, 0, 1.5);
  }
  // Without this check, feedback that draws nothing at all would pass the next comparison.
  EXPECT_NE(image, before);
  {
    QPainter painter(&image);
    ShiftConnScaled(c, 15, 10, &painter, 0, 0, 1.5);
  }
  EXPECT_EQ(image, before);

  c.SetSelected(1);
  ASSERT_TRUE(PrepareConnDrag(c, 12, -7, 1));
  // Only the dragged segment's ends moved.
  EXPECT_EQ(c.Point(0)->Current, (TPoint{20, 20}));
  // Segment 1 joins points 1 and 2: (100 + 12, 90 - 7) gives (112, 83), while point 0 is no end of
  // it.
  EXPECT_EQ(c.Point(2)->Current, (TPoint{112, 83}));
  for (int pass = 0; pass < 2; ++pass) {
    QPainter painter(&image);
    DrawConnDragFeedback(c, &painter, 0, 0, 1.0);
    // The painter is still in scope when the image is compared, so it has to be finished by hand
    // first.
    painter.end();
    if (pass == 0) {
      EXPECT_NE(image, before);
    }
  }
  EXPECT_EQ(image, before);
  EXPECT_FALSE(PrepareConnDrag(c, 12, -7, 3));

  std::array<TPoint, 4> curve{TPoint{10, 10}, TPoint{40, 0}, TPoint{60, 80}, TPoint{90, 50}};
  for (int pass = 0; pass < 2; ++pass) {
    QPainter painter(&image);
    DrawBezierInverted(&painter, curve, 0, 2, 2.0, c.Style, 5, 5);
  }
  EXPECT_EQ(image, before);
}

TEST(ConnDragFeedback, PointDragDrawsOnlyTheSegmentsAtThePoint) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 20}, {100, 20}, {100, 90}});
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    // The drag distance is zero, so the feedback falls on the segment's own place. The connection
    // itself is not drawn in this test and cannot be mistaken for it.
    DrawConnPointDrag(c, 0, 0, &painter, 0, 0, 1.0, 0);
  }
  EXPECT_NE(image.pixel(60, 20), kWhite);   // segment 0 touches point 0
  EXPECT_EQ(image.pixel(100, 60), kWhite);  // segment 1 does not
}

TEST(ConnSelectionMarks, DrawingTwiceErasesAndMarksSitOnThePoints) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 20}, {120, 20}});
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    DrawConnSelectionMarks(c, &painter, 0, 0, 1.0, true);
  }
  EXPECT_NE(image.pixel(20, 20), kWhite);
  EXPECT_EQ(image.pixel(25, 20), kWhite);  // beyond the 7 by 7 marker
  EXPECT_NE(image.pixel(70, 20), kWhite);  // the middle handle
  EXPECT_EQ(image.pixel(40, 20), kWhite);
  {
    QPainter painter(&image);
    DrawConnSelectionMarks(c, &painter, 0, 0, 1.0, true);
  }
  EXPECT_EQ(image, BlankImage());
}

TEST(ConnDrawing, OffMarkAtTheMiddleOfTheBaseAppearance) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 60}, {180, 60}});
  QImage on = BlankImage();
  {
    QPainter painter(&on);
    DrawConnection(c, &painter, 0, 0, 1.0, false, 0);
  }
  c.Flags |= cfOff;
  QImage off = BlankImage();
  {
    QPainter painter(&off);
    DrawConnection(c, &painter, 0, 0, 1.0, false, 0);
  }
  // The mark's 9 by 9 picture: its corner and its cross off the line.
  for (const QPoint p : {QPoint(96, 56), QPoint(98, 58)}) {
    // Centred at (100, 60), the middle of the line, the picture covers 96 to 104 and 56 to 64.
    EXPECT_EQ(on.pixel(p), kWhite);
    EXPECT_NE(off.pixel(p), kWhite);
  }
  EXPECT_EQ(off.pixel(60, 58), kWhite);
}

TEST(ConnSnap, PreferredCodeNamesAPointOrASegment) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{0, 0}, {100, 0}, {100, 100}, {200, 100}});
  const TPoint reference{150, 40};
  const struct {
    // The code counts from one and its sign tells the kind: -4 is point 3, 2 is segment 1, and 0
    // prefers nothing. With a segment chosen, the result is its place nearest to the reference,
    // for segment 1 the point (100, 40), 50 away.
    int32_t code;
    TPoint expected;
  } cases[] = {
      {-4, {200, 100}},  // point 3
      {4, {100, 40}},    // no segment 3: the nearest place wins
      {2, {100, 40}},    // segment 1
      {1, {100, 0}},     // segment 0, clamped to its end
      {-1, {0, 0}},
  };
  for (const auto& k : cases) {
    TPoint out{-1, -1};
    // The answer is false because (500, 500) is not on the connection, yet out is filled with a
    // place that is.
    EXPECT_FALSE(SnapToConnection(c, TPoint{500, 500}, reference, -1, {}, -1, nullptr, &out,
                                  nullptr, k.code));
    EXPECT_EQ(out, k.expected) << k.code;
  }
  TPoint out{-1, -1};
  EXPECT_TRUE(SnapToConnection(c, TPoint{150, 100}, reference, -1, {}, -1, nullptr, &out, nullptr, 0));
  EXPECT_EQ(out, (TPoint{150, 100}));
  // With point 2 taken elsewhere, its old place is off the connection.
  EXPECT_FALSE(SnapToConnection(c, TPoint{100, 100}, reference, 2, TPoint{100, 50}, -1, nullptr,
                                nullptr, nullptr, 0));
  // The hint lies on segment 0, so the place is sought there: (150, 40) is clamped to the end
  // (100, 0). Without a hint (100, 40) would win as the nearer one.
  TPoint hint{50, 0};
  EXPECT_FALSE(SnapToConnection(c, TPoint{500, 500}, reference, -1, {}, -1, nullptr, &out, &hint, 0));
  EXPECT_EQ(out, (TPoint{100, 0}));
}

TEST(ConnSegmentDrawing, AModelThatNeverStopsIsCutOffAfterTheLastPass) {
  TConnInternalPoint a(0, 0), b(0, 0);
  TConnectionStyle style;
  TConnLine line(0, 1);
  QImage image = BlankImage();
  const TPoint s{10, 50}, e{110, 50};
  // The drawer agrees to far more passes than the limit, and range 0 gives one marker per pass, so
  // asks and markers stop at the same count.
  TRecordingMarkers markers(1 << 30, 0);
  ZPX_CONNSETUPDATA record{};
  TPoint middle;
  QPainter painter(&image);
  TSegmentDrawArgs args;
  args.Canvas = &painter;
  args.StartPoint = &a;
  args.EndPoint = &b;
  args.StartAt = &s;
  args.EndAt = &e;
  args.Style = &style;
  args.MiddleOut = &middle;
  args.Markers = &markers;
  args.Record = &record;
  DrawSegment(line, args);
  EXPECT_EQ(markers.Asks, kSegmentMarkerPassLimit);
  EXPECT_EQ(int32_t(markers.Drawn.size()), kSegmentMarkerPassLimit);
}

TEST(ConnDrawing, SegmentsWithEndsOutsideThePointsAreSkipped) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 20}, {120, 20}});
  // Pushed in directly to get indexes that name no point; drawing, marks, hit test and bounds have
  // to check both ends before they look them up in Points.
  c.Segments.push_back(std::make_unique<TConnLine>(1, 7));
  c.Segments.push_back(std::make_unique<TConnLine>(-1, 0));
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    DrawConnection(c, &painter, 0, 0, 1.0, false, 0);
    DrawConnSelectionMarks(c, &painter, 0, 0, 1.0, true);
  }
  EXPECT_EQ(Hit(c, {70, 21}).Kind, chkSegment);
  EXPECT_EQ(Hit(c, {70, 40}).Kind, chkNothing);
  const TERect b = GetConnBounds(c, 0, 0, 1.0, false);
  EXPECT_EQ(b.Left, 20);
  EXPECT_EQ(b.Right(), 120);
}

TEST(ConnDragFeedback, BlockDragMovesOnlyTheEndsAtThatBlockAndErasesOnRedraw) {
  TPlainConnection c(nullptr);
  c.AddPoint(BlockEnd("A", "y", false));
  c.AddPoint(std::make_unique<TConnInternalPoint>(100, 80));
  c.AddPoint(BlockEnd("C", "u", true));
  static_cast<TConnBlockPoint*>(c.Point(0))->X = 20;
  static_cast<TConnBlockPoint*>(c.Point(0))->Y = 20;
  static_cast<TConnBlockPoint*>(c.Point(2))->X = 180;
  static_cast<TConnBlockPoint*>(c.Point(2))->Y = 20;
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c.AddSegment(std::make_unique<TConnLine>(1, 2), false);
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    DrawConnBlockDrag(c, 0, 20, &painter, 0, 0, 1.0, "A");
  }
  EXPECT_EQ(c.Point(0)->Current, (TPoint{20, 40}));
  // From (20, 40) to (100, 80) the line passes (60, 60). C's segment, from (100, 80) to (180, 20),
  // would pass (140, 50).
  EXPECT_NE(image.pixel(60, 60), kWhite);   // A's segment at its new place
  EXPECT_EQ(image.pixel(140, 50), kWhite);  // C's segment is not drawn
  {
    QPainter painter(&image);
    DrawConnBlockDrag(c, 0, 20, &painter, 0, 0, 1.0, "A");
  }
  EXPECT_EQ(image, BlankImage());
}

TEST(ConnDragFeedback, OnlyConnectionsNotMovingWithTheSelectionNeedFeedback) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = NewModelBlock(&root, "A");
  TBlock* b = NewModelBlock(&root, "B");
  TPlainConnection c(nullptr);
  c.AddPoint(BlockEnd("A", "y", false));
  c.AddPoint(BlockEnd("B", "u", true));
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  static_cast<TConnBlockPoint*>(c.Point(0))->BindToBlock(a);
  static_cast<TConnBlockPoint*>(c.Point(1))->BindToBlock(b);
  const struct {
    uint8_t aSel, bSel, connSel;
    uint32_t flags;
    // The first answer is true when both blocks are selected, so that the two ends move with them.
    // Feedback is needed when that is not so, unless the connection is selected itself or carries
    // cfVisitMark.
    bool ends, needs;
  } cases[] = {
      {1, 1, 2, 0, true, false},  {1, 2, 2, 0, false, true}, {2, 2, 2, 0, false, true},
      {1, 2, 1, 0, false, false}, {1, 2, 2, cfVisitMark, false, false},
  };
  for (const auto& k : cases) {
    a->SetSelected(k.aSel);
    b->SetSelected(k.bSel);
    c.SetSelected(k.connSel);
    c.Flags = k.flags;
    EXPECT_EQ(ConnEndsOnSelection(c), k.ends) << int(k.aSel) << int(k.bSel);
    EXPECT_EQ(ConnNeedsBlockDragFeedback(c), k.needs) << int(k.aSel) << int(k.bSel);
  }
  // A third point: never moved as a whole with the selection.
  a->SetSelected(1); b->SetSelected(1);
  // Clears the cfVisitMark left by the last case, so that the third point alone can make the
  // answer false.
  c.Flags = 0;
  c.SetSelected(2);
  c.AddPoint(std::make_unique<TConnInternalPoint>(5, 5));
  EXPECT_FALSE(ConnEndsOnSelection(c));
}

TEST(ConnDrawing, TheSubsystemReachesDrawingAndHitTestThroughTheConnection) {
  TPlainConnection c(nullptr);
  BuildChain(c, {{20, 20}, {120, 20}});
  TConnection& base = c;
  // Starts as true so that the first call, a segment hit, has to write false itself; a point hit
  // gives true.
  bool handle = true;
  EXPECT_TRUE(base.HitTest(70, 21, 1.0, handle));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(base.HitTest(21, 21, 1.0, handle));
  EXPECT_TRUE(handle);
  EXPECT_FALSE(base.HitTest(70, 40, 1.0, handle));
  EXPECT_EQ(base.GetBounds().Width, 100);
  EXPECT_TRUE(base.InRect(TERect(10, 10, 120, 20)));
  QImage image = BlankImage();
  {
    QPainter painter(&image);
    base.Draw(&painter, 0, 0, 1.0, false, 0);
  }
  EXPECT_NE(image.pixel(70, 20), kWhite);
}

TEST(ConnSegmentDrawing, MiddleComesFromTheBaseAppearanceWhileAnAlternativeIsShown) {
  TConnInternalPoint start(0, 0);
  auto end = ArrowEnd();
  TConnectionStyle shown, base;
  shown.ArrowLength = 40;
  shown.ArrowWidth = 6;
  base.ArrowLength = 10;
  TConnLine line(0, 1);
  const TPoint s{10, 50}, e{110, 50};
  auto middleWith = [&](const TConnectionStyle* baseStyle) {
    QImage image = BlankImage();
    QPainter painter(&image);
    TPoint middle;
    TSegmentDrawArgs args;
    args.Canvas = &painter;
    args.StartPoint = &start;
    args.EndPoint = end.get();
    args.StartAt = &s;
    args.EndAt = &e;
    args.Style = &shown;
    args.BaseStyle = baseStyle;
    args.MiddleOut = &middle;
    DrawSegment(line, args);
    return middle;
  };
  // The line ends one unit inside the head's base: 110 - 40 + 1 and 110 - 10 + 1.
  EXPECT_EQ(middleWith(nullptr).x, (10 + 71) / 2);
  // The middle goes from 40 to 55 though the drawn head is the same, so it keeps to the base style
  // whatever alternative is shown.
  EXPECT_EQ(middleWith(&base).x, (10 + 101) / 2);
}

TEST(ConnSegmentDrawing, CurveMarkersLieOnTheCurveEvenlySpaced) {
  TConnInternalPoint a(0, 0), b(0, 0);
  TConnectionStyle style;
  TConnBezier curve(0, 1, 0, -60, 0, -60);
  QImage image = BlankImage();
  const TPoint s{20, 100}, e{180, 100};
  TRecordingMarkers markers(1, 40);
  ZPX_CONNSETUPDATA record{};
  TPoint middle;
  {
    QPainter painter(&image);
    TSegmentDrawArgs args;
    args.Canvas = &painter;
    args.StartPoint = &a;
    args.EndPoint = &b;
    args.StartAt = &s;
    args.EndAt = &e;
    args.Style = &style;
    args.MiddleOut = &middle;
    args.Markers = &markers;
    args.Record = &record;
    DrawSegment(curve, args);
  }
  // The control points are (20, 40) and (180, 40), so halfway along the curve the height is (100 +
  // 3 * 40 + 3 * 40 + 100) / 8 = 55.
  EXPECT_EQ(middle, (TPoint{100, 55}));
  ASSERT_GE(markers.Drawn.size(), 3u);
  TPoint previous = s;
  std::vector<double> gaps;
  for (const TPoint& p : markers.Drawn) {
    gaps.push_back(std::hypot(double(p.x) - previous.x, double(p.y) - previous.y));
    previous = p;
    // Each marker sits on the drawn curve.
    bool inked = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) inked |= image.pixel(p.x + dx, p.y + dy) != kWhite;
    EXPECT_TRUE(inked) << p.x << "," << p.y;
  }
  for (double g : gaps) EXPECT_NEAR(g, gaps[0], 1.5);
  // Markers are spaced by chord along the curve, so the last one stops
  // short of the end rather than past it.
  EXPECT_LT(markers.Drawn.back().x, 180);
}

namespace {
// One plain colour per kind of picture, so a single pixel tells which one was asked for.
QImage ConnTestImages(int32_t index) {
  QImage image(6, 6, QImage::Format_RGB32);
  image.fill(index == kConnImageUnbound ? Qt::blue : index == kConnImageLinkError ? Qt::red : Qt::green);
  return image;
}
}  // namespace

TEST(ConnPointDrawing, MarksPassShowsUnboundAndLinkErrorEnds) {
  SetConnImageSource(&ConnTestImages);
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = NewModelBlock(&root, "A");
  const struct {
    bool bound, linkError, marksPass;
    QColor expected;
  } cases[] = {
      {false, false, true, Qt::blue}, {true, true, true, Qt::red},
      {true, false, true, Qt::white}, {false, false, false, Qt::white},
  };
  for (const auto& k : cases) {
    TConnBlockPoint p(0, 0, "A", "x");
    p.Flags &= ~cpfLabelShown;
    if (k.bound) p.BindToBlock(block);
    if (k.linkError) p.Flags |= cpfLinkError;
    p.Current = TPoint{50, 50};
    QImage image = BlankImage(100, 100);
    {
      QPainter painter(&image);
      DrawConnPoint(p, &painter, TConnectionStyle(), 1.0, false, k.marksPass);
    }
    // Centred: the 6 by 6 picture covers 47..52.
    EXPECT_EQ(image.pixelColor(47, 47), k.expected) << k.bound << k.linkError << k.marksPass;
    EXPECT_EQ(image.pixelColor(53, 53), QColor(Qt::white));
  }
  // The installed off picture replaces the built-in one.
  EXPECT_EQ(ConnOffMarkImage().pixelColor(0, 0), QColor(Qt::green));
  // Null brings the built-in pictures back, here the 9 by 9 off mark, and keeps later tests free
  // of these colours.
  SetConnImageSource(nullptr);
  EXPECT_EQ(ConnOffMarkImage().size(), QSize(9, 9));
}

// Ends at block variables take their arrow gap when the connection's window
// positions are taken: an input's head touches its block at every zoom, an
// output has none.
TEST(ConnArrowGap, BlockVariableEndsTakeTheirGapWithTheWindowPositions) {
  for (const double zoom : {0.5, 1.0, 3.0}) {
    TPlainConnection c(nullptr);
    c.AddPoint(std::make_unique<TConnBlockPoint>(90, 27, "A", "y"));
    auto in = std::make_unique<TConnBlockPoint>(0, 27, "B", "u");
    in->Flags |= cpfInput;
    c.AddPoint(std::move(in));
    c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c.CountSegmentEnds();
    ASSERT_EQ(c.Point(0)->GetArrowGap(), -1) << "no gap before the first drawing";
    ASSERT_EQ(c.Point(1)->GetArrowGap(), -1) << "no gap before the first drawing";
    // Taking the window positions is what sets the gap: the input goes from -1 to 0 at each of the
    // three zooms, while the output stays at -1.
    ComputeConnScreenPositions(c, 0, 0, false, zoom);
    EXPECT_EQ(c.Point(0)->GetArrowGap(), -1) << zoom;
    EXPECT_EQ(c.Point(1)->GetArrowGap(), 0) << zoom;
  }
}
