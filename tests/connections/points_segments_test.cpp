/*
 * Exercises the building blocks of a connection: its points, its line segments, and the two
 * temporary holders that collect them before a connection takes them over. The point tests cover
 * dragging, screen conversion, label overrides, cloning and the size-limited description record.
 * The point holder maps external ids to positions in three steps: Add, then numbering, then
 * IndexOfId. Clear starts a new section in the same holder. The segment holder instead owns what
 * is pushed into it until TakeArray moves the segments out.
 */
#include <gtest/gtest.h>

#include <climits>

#include "conn_test_support.h"

// UpdatePosition reports whether the point moved, and two things make it answer false: a
// connection that is not selected, and an offset of zero. The one call that meets both conditions
// moves Current from (5, 7) by (3, 4) to (8, 11).
TEST(ConnPoints, FreePointFollowsTheDragOnlyWhileSelected) {
  TPlainConnection c(nullptr);
  TConnInternalPoint p(5, 7);
  EXPECT_FALSE(p.UpdatePosition(&c, 3, 4));
  EXPECT_EQ(p.Current, (TPoint{5, 7}));
  c.SetSelected(1);
  EXPECT_FALSE(p.UpdatePosition(&c, 0, 0));
  EXPECT_EQ(p.Current, (TPoint{5, 7}));
  EXPECT_TRUE(p.UpdatePosition(&c, 3, 4));
  EXPECT_EQ(p.Current, (TPoint{8, 11}));
  // The stored position is not changed by the drag.
  EXPECT_EQ(p.GetPosition(false), (TPoint{5, 7}));
}

// The zoomed coordinate is added to the origin before the fraction is cut. In the first case 10 -
// 1.5 = 8.5 gives 8, where cutting -1.5 first would give 9. In the second case -1.5 gives -1,
// where rounding down would give -2. The last case ends at -10 + 10.5 = 0.5, so 0.
TEST(ConnPoints, ScreenPositionTruncatesTowardZero) {
  const struct {
    int32_t origin, coord;
    double zoom;
    int32_t expected;
  } cases[] = {{10, -3, 0.5, 8}, {0, -3, 0.5, -1}, {0, 3, 0.5, 1}, {-10, 7, 1.5, 0}};
  for (const auto& c : cases) {
    TConnInternalPoint p(c.coord, c.coord);
    const TPoint s = p.GetScreenPosition(c.origin, c.origin, c.zoom, false);
    EXPECT_EQ(s.x, c.expected) << c.origin << " " << c.coord << " " << c.zoom;
    EXPECT_EQ(s.y, c.expected);
  }
}

TEST(ConnPoints, TempHolderResolvesDuplicateIdsToTheLaterPoint) {
  TConnInternalPoint a, b, c;
  TConnPointTempHolder holder;
  holder.Add(&a, 5);
  holder.Add(&b, 7);
  holder.Add(&c, 5);
  // ToArray has to run before the look-ups here. Nothing in this test calls NumberEntries, and the
  // next test shows that IndexOfId answers -1 while the entries are not numbered.
  const std::vector<TConnPoint*> points = holder.ToArray();
  EXPECT_EQ(points, (std::vector<TConnPoint*>{&a, &b, &c}));
  EXPECT_EQ(holder.IndexOfId(5), 2);
  EXPECT_EQ(holder.IndexOfId(7), 1);
  EXPECT_EQ(holder.IndexOfId(9), -1);
}

// Sections of more points than the holder keeps in itself, and a holder
// used again after Clear.
TEST(ConnPoints, TempHolderBeyondItsFirstEntries) {
  // The vector gets its full size at once because the holder keeps plain pointers to its elements;
  // growing it later could move them.
  std::vector<TConnInternalPoint> points(20);
  TConnPointTempHolder holder;
  holder.Add(&points[0], 99);
  holder.Clear();
  for (const int32_t count : {8, 9, 20}) {
    holder.Clear();
    // Ids repeat after ten entries, so the counts 8 and 9 have no duplicates while 20 holds each
    // id twice.
    for (int32_t i = 0; i < count; ++i) holder.Add(&points[size_t(i)], 100 + i % 10);
    EXPECT_EQ(holder.Count(), count);
    // Not numbered yet.
    EXPECT_EQ(holder.IndexOfId(100), -1) << count;
    holder.NumberEntries();
    // Id 99 belongs to the section that was cleared before the loop, so finding it would mean
    // Clear left something behind.
    EXPECT_EQ(holder.IndexOfId(99), -1) << count;
    // With 20 entries id 100 sits at 0 and 10, and the later one answers.
    EXPECT_EQ(holder.IndexOfId(100), count > 10 ? 10 : 0) << count;
    // The last entry has to answer for its own id: 107 at 7, 108 at 8, and 109 at 19 rather than
    // at 9.
    EXPECT_EQ(holder.IndexOfId(100 + (count - 1) % 10), count - 1) << count;
    const std::vector<TConnPoint*> all = holder.ToArray();
    ASSERT_EQ(all.size(), size_t(count));
    EXPECT_EQ(all.back(), &points[size_t(count - 1)]);
  }
}

// A long section is looked up through a map: the answers stay those of the
// latest entry with the id, also for entries added after a look-up.
TEST(ConnPoints, TempHolderOfALongSectionAnswersAsTheShortOne) {
  std::vector<TConnInternalPoint> points(1200);
  TConnPointTempHolder holder;
  // Ids step by three, so 2997 belongs to entry 999 and id 1 stays free for the later check.
  for (int32_t i = 0; i < 1000; ++i) holder.Add(&points[size_t(i)], 3 * i);
  holder.NumberEntries();
  EXPECT_EQ(holder.IndexOfId(0), 0);
  EXPECT_EQ(holder.IndexOfId(2997), 999);
  EXPECT_EQ(holder.IndexOfId(1), -1);
  // Added after the first look-up: a repeated id and a new one.
  holder.Add(&points[1000], 30);
  // Id 30 was entry 10 until the repeated id took it over as entry 1000. Id 33 is untouched by the
  // additions and has to stay at 11.
  holder.Add(&points[1001], 1);
  holder.NumberEntries();
  EXPECT_EQ(holder.IndexOfId(30), 1000);
  EXPECT_EQ(holder.IndexOfId(1), 1001);
  EXPECT_EQ(holder.IndexOfId(33), 11);
  // Used again: nothing of the previous section answers.
  holder.Clear();
  for (int32_t i = 0; i < 100; ++i) holder.Add(&points[size_t(i)], 5000 + i);
  holder.NumberEntries();
  EXPECT_EQ(holder.IndexOfId(30), -1);
  EXPECT_EQ(holder.IndexOfId(5099), 99);
  // An id far outside the ones numbered so far, after a look-up.
  holder.Add(&points[100], -7000000);
  holder.NumberEntries();
  EXPECT_EQ(holder.IndexOfId(-7000000), 100);
  EXPECT_EQ(holder.IndexOfId(5050), 50);
  // Ids far apart from the start.
  holder.Clear();
  // Ids run from -3 to 19899997 in steps of 100000, so an index sized by the id range would be
  // mostly empty. 100000 lies between two of them and must not be found.
  for (int32_t i = 0; i < 200; ++i) holder.Add(&points[size_t(i)], i * 100000 - 3);
  holder.Add(&points[200], 99999997);
  holder.NumberEntries();
  EXPECT_EQ(holder.IndexOfId(-3), 0);
  EXPECT_EQ(holder.IndexOfId(99999997), 200);
  EXPECT_EQ(holder.IndexOfId(100000), -1);
}

// A caller states the size of its record, and a group of fields is written when that size reaches
// it. The groups checked here start to appear at 108, 124 and 148 bytes; sizes in between, such as
// 120 or 130, add nothing to the previous group.
TEST(ConnPoints, DescriptionIsWrittenByGroupsAsFarAsTheSizeReaches) {
  TPlainConnection c(nullptr);
  AddTestPoints(c, "fo");
  auto* end = static_cast<TConnBlockPoint*>(c.Point(1));
  end->Flags |= cpfLinkError | cpfLabelExplicit;
  end->LabelDX = 3;
  end->LabelDY = -4;
  const struct {
    int32_t size;
    bool first, second, third;
  } cases[] = {{100, false, false, false}, {108, true, false, false}, {120, true, false, false},
               {124, true, true, false},   {130, true, true, false},  {148, true, true, true}};
  for (const auto& k : cases) {
    ZPX_POINTDESCRIPTION r;
    r.servSize = k.size;
    // The marker 99 differs from each value the call may write, including the -1 for VarNum, so an
    // untouched field can be told from a filled one.
    r.PointNum = 99;
    r.VarNum = 99;
    r.NameDY = 99;
    // With -1 as the number, the point's own index in the connection is reported, here 1. The call
    // with 7 further down gets 7 back although that point is at index 0.
    end->FillDescription(r, &c, -1);
    EXPECT_EQ(r.PointNum, k.first ? 1 : 99) << k.size;
    EXPECT_EQ(r.VarNum, k.second ? -1 : 99) << k.size;
    EXPECT_EQ(r.NameDY, k.third ? -4 : 99) << k.size;
    if (k.first) {
      EXPECT_EQ(r.PointType, 2);
      EXPECT_EQ(r.Source, 1);
      EXPECT_EQ(r.Status, 1);  // not bound
      EXPECT_STREQ(r.ObjectNameA, "B1");
      EXPECT_EQ(r.Owner, &c);
    }
    if (k.third) {
      EXPECT_EQ(r.Flags, 1 | 2 | 4);
    }
  }
  ZPX_POINTDESCRIPTION r;
  c.Point(0)->FillDescription(r, &c, 7);
  EXPECT_EQ(r.PointType, 1);
  EXPECT_EQ(r.PointNum, 7);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.VarNum, -1);
}

// SetLabelText returns whether the shown text changed, so repeating "shown" answers false. A null
// string removes the override, and the label falls back to the variable name "x".
TEST(ConnPoints, LabelTextOverride) {
  TConnBlockPoint p(0, 0, "B", "x");
  EXPECT_EQ(p.GetLabelText(), "x");
  EXPECT_TRUE(p.SetLabelText(false, "shown"));
  EXPECT_EQ(p.GetLabelText(), "shown");
  EXPECT_FALSE(p.SetLabelText(false, "shown"));
  EXPECT_TRUE(p.SetLabelText(false, QString()));
  EXPECT_EQ(p.GetLabelText(), "x");
  EXPECT_FALSE(p.SetLabelText(true, "x"));
}

// A clone takes over names, position, label and the input flag, but not the drawn mark. That mark
// is set on both originals and has to be clear on both copies.
TEST(ConnPoints, ClonesKeepNamesPositionAndLabel) {
  TConnBusPoint bus(7, 8, 3, "ch.a");
  bus.Flags |= cpfInput | cpfDrawnMark;
  bus.LabelDX = 4;
  bus.SetLabelText(false, "over");
  std::unique_ptr<TConnPoint> copy = bus.Clone();
  auto* c = static_cast<TConnBusPoint*>(copy.get());
  EXPECT_EQ(c->GetKind(), cpkBus);
  EXPECT_EQ(c->BusId(), 3);
  EXPECT_EQ(c->VarName, "ch.a");
  EXPECT_EQ(c->GetPosition(false), (TPoint{7, 8}));
  EXPECT_TRUE(c->IsInput());
  EXPECT_FALSE(c->GetDrawnMark());
  EXPECT_EQ(c->GetLabelText(), "over");
  EXPECT_EQ(c->LabelDX, 4);
  TConnInternalPoint free(1, 2);
  free.SetDrawnMark(true);
  auto freeCopy = free.Clone();
  EXPECT_FALSE(freeCopy->GetDrawnMark());
  EXPECT_EQ(freeCopy->GetPosition(false), (TPoint{1, 2}));
}

TEST(ConnSegments, TextLines) {
  EXPECT_EQ(TConnBezier(0, 3, 40, 0, -40, 0).TextLine(), "line 0 3 ctrl1 40 0 ctrl2 -40 0");
  EXPECT_EQ(TConnLine(2, 5).TextLine(), "line 2 5");
  TTestSink sink;
  ASSERT_TRUE(TConnLine(2, 5).SaveText(&sink.io, 2));
  EXPECT_EQ(sink.Bytes(), "  line 2 5\r\n");
}

// A point that is at neither end gives -1. A segment from a point to itself gives that same point,
// not -1.
TEST(ConnSegments, OtherEnd) {
  TConnLine s(2, 5);
  EXPECT_EQ(s.OtherEnd(2), 5);
  EXPECT_EQ(s.OtherEnd(5), 2);
  EXPECT_EQ(s.OtherEnd(3), -1);
  EXPECT_EQ(TConnLine(4, 4).OtherEnd(4), 4);
}

// A record of 96 bytes is too short for the segment to write anything, so LineType keeps its 9.
// With the full size the same call fills the type, both point numbers and the four control
// offsets.
TEST(ConnSegments, DescriptionNeedsTheOwnerField) {
  ZPX_LINEDESCRIPTION r{};
  r.servSize = 96;
  r.LineType = 9;
  TConnBezier(1, 2, 3, 4, 5, 6).FillDescription(&r);
  EXPECT_EQ(r.LineType, 9);
  r.servSize = sizeof(r);
  TConnBezier(1, 2, 3, 4, 5, 6).FillDescription(&r);
  EXPECT_EQ(std::make_tuple(r.LineType, r.nPoint1, r.nPoint2, r.dx1, r.dy1, r.dx2, r.dy2),
            std::make_tuple(2, 1, 2, 3, 4, 5, 6));
  // A line leaves the offsets alone.
  TConnLine(7, 8).FillDescription(&r);
  // dx1 is still the 3 that the curve wrote into the same record, which shows that a straight line
  // skips the offsets rather than zeroing them.
  EXPECT_EQ(std::make_tuple(r.LineType, r.nPoint1, r.dx1), std::make_tuple(1, 7, 3));
  TConnLine(7, 8).FillDescription(nullptr);
}

// TakeArray moves ownership to the caller and leaves the holder empty, so a second call yields an
// empty array instead of the same segments.
TEST(ConnSegments, TempHolderKeepsPushOrder) {
  TConnLineTempHolder holder;
  holder.Push(std::make_unique<TConnLine>(0, 1));
  holder.Push(std::make_unique<TConnBezier>(1, 2, 0, 0, 0, 0));
  EXPECT_EQ(holder.Count(), 2);
  auto lines = holder.TakeArray();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->First, 0);
  EXPECT_EQ(lines[1]->GetKind(), 1);
  EXPECT_EQ(holder.Count(), 0);
  EXPECT_TRUE(holder.TakeArray().empty());
}
