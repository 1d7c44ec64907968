// Descriptions of single points and segments for models, absolute point
// positions, the stream record of a connection and its watcher links.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"

namespace {

// Free point (5, 6), block end at A (offset 10, 20; A at 100, 200), block
// end at a missing block (offset 3, 4), bus-port end; a line 0-1 and a
// curve 1-2.
struct TDescribedNet {
  // Declared first because members are built in this order and both constructors below take its
  // address.
  TMacroBlock root{nullptr, "", false};
  TBlock* a = new TBlock(&root, "A");
  TPlainConnection* c = new TPlainConnection(&root);

  TDescribedNet() {
    a->SetPos(100, 200);
    // Points and segments are pushed in directly, so the indexes used by the tests, 0 to 3 and 0
    // to 1, follow the order of these lines.
    c->Points.push_back(std::make_unique<TConnInternalPoint>(5, 6));
    auto bound = std::make_unique<TConnBlockPoint>(10, 20, "A", "y");
    // Block is set by hand here, while the end at "Gone" keeps none. This difference decides
    // whether X and Y are read as an offset or as an absolute place.
    bound->Block = a;
    c->Points.push_back(std::move(bound));
    auto loose = std::make_unique<TConnBlockPoint>(3, 4, "Gone", "u");
    loose->Flags |= cpfInput;
    c->Points.push_back(std::move(loose));
    c->Points.push_back(std::make_unique<TConnBusBlockPoint>(7, 8, "P", "ch"));
    c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    c->Segments.push_back(std::make_unique<TConnBezier>(1, 2, 11, 12, 13, 14));
  }
};

}  // namespace

TEST(ConnDescriptions, DescribePointChecksIndexAndSize) {
  TDescribedNet net;
  ZPX_POINTDESCRIPTION record;
  EXPECT_EQ(net.c->DescribePoint(-1, &record), 0);
  EXPECT_EQ(net.c->DescribePoint(4, &record), 0);
  // A null record with a valid index still gives 1, so the call can be used to ask whether a point
  // exists.
  EXPECT_EQ(net.c->DescribePoint(1, nullptr), 1);

  ZPX_POINTDESCRIPTION shortRecord;
  // The size ends just before PointNum, so the record is too short to hold it.
  shortRecord.servSize = static_cast<int32_t>(offsetof(ZPX_POINTDESCRIPTION, PointNum));
  shortRecord.PointNum = -7;
  EXPECT_EQ(net.c->DescribePoint(1, &shortRecord), 0);
  EXPECT_EQ(shortRecord.PointNum, -7);  // nothing written

  EXPECT_EQ(net.c->DescribePoint(1, &record), 1);
  EXPECT_EQ(record.Owner, net.c);
  EXPECT_EQ(record.PointNum, 1);
  EXPECT_EQ(record.Block, net.a);
  EXPECT_EQ(record.Source, 1);
  EXPECT_STREQ(record.VarNameA, "y");
}

TEST(ConnDescriptions, AbsolutePositionsByPointKind) {
  TDescribedNet net;
  struct TCase {
    int32_t Index;
    int32_t X, Y;
  };
  // Point 1 adds its offset to the block's place: 100 + 10 and 200 + 20. Point 2 has no block, so
  // its stored 3 and 4 come back as they are.
  const TCase reads[] = {{0, 5, 6}, {1, 110, 220}, {2, 3, 4}};
  for (const TCase& k : reads) {
    int32_t x = -1, y = -1;
    ZPX_POINTDESCRIPTION record;
    net.c->PointPositionAbs(k.Index, x, y, &record);
    EXPECT_EQ(x, k.X) << k.Index;
    EXPECT_EQ(y, k.Y) << k.Index;
    EXPECT_EQ(record.PointNum, k.Index);
  }
  int32_t x = -1, y = -1;
  net.c->PointPositionAbs(9, x, y, nullptr);  // out of range: untouched
  EXPECT_EQ(x, -1);

  // Setting: a bound block end keeps the offset to its block, an unbound
  // one refuses, a bus-port end keeps its place, a free point moves.
  EXPECT_TRUE(net.c->SetPointPositionAbs(0, 50, 60, false));
  EXPECT_EQ(net.c->Point(0)->GetPosition(false), (TPoint{50, 60}));
  // 130 - 100 = 30 and 250 - 200 = 50 become the new offset.
  EXPECT_TRUE(net.c->SetPointPositionAbs(1, 130, 250, false));
  auto* bound = static_cast<TConnBlockPoint*>(net.c->Point(1));
  EXPECT_EQ(bound->X, 30);
  EXPECT_EQ(bound->Y, 50);
  EXPECT_FALSE(net.c->SetPointPositionAbs(2, 1, 1, false));
  // The answer is true although nothing moves, so a caller cannot take true as proof of a new
  // position.
  EXPECT_TRUE(net.c->SetPointPositionAbs(3, 1, 1, false));
  EXPECT_EQ(static_cast<TConnBusBlockPoint*>(net.c->Point(3))->X, 7);
  EXPECT_FALSE(net.c->SetPointPositionAbs(4, 1, 1, false));

  // Kept absolute: stored as given and marked, so binding makes it relative.
  auto* loose = static_cast<TConnBlockPoint*>(net.c->Point(2));
  EXPECT_TRUE(net.c->SetPointPositionAbs(2, 140, 230, true));
  EXPECT_EQ(loose->X, 140);
  EXPECT_TRUE(loose->Flags & cpfAbsolutePos);
}

TEST(ConnDescriptions, DescribeLineNeedsTheOwnerField) {
  TDescribedNet net;
  ZPX_LINEDESCRIPTION line{};
  // Four bytes cover just half of an 8-byte pointer, so Owner does not count as held.
  line.servSize = static_cast<int32_t>(offsetof(ZPX_LINEDESCRIPTION, Owner) + 4);
  EXPECT_FALSE(net.c->DescribeLine(0, &line, nullptr, nullptr));
  line.servSize = static_cast<int32_t>(sizeof line);
  // The net has two segments, so 2 is the first index out of range.
  EXPECT_FALSE(net.c->DescribeLine(2, &line, nullptr, nullptr));
  EXPECT_FALSE(net.c->DescribeLine(0, nullptr, nullptr, nullptr));

  ZPX_POINTDESCRIPTION first, second;
  ASSERT_TRUE(net.c->DescribeLine(1, &line, &first, &second));
  EXPECT_EQ(line.LineType, 2);
  EXPECT_EQ(line.nPoint1, 1);
  EXPECT_EQ(line.nPoint2, 2);
  // The ends are given as absolute positions: point 1 as 100 + 10 and 200 + 20, the blockless
  // point 2 with its stored values.
  EXPECT_EQ(line.x1, 110);
  EXPECT_EQ(line.y1, 220);
  EXPECT_EQ(line.x2, 3);
  EXPECT_EQ(line.y2, 4);
  // The curve's control offsets come back as they were stored, not made absolute like the ends.
  EXPECT_EQ(line.dx1, 11);
  EXPECT_EQ(line.dy2, 14);
  EXPECT_EQ(line.Owner, net.c);
  EXPECT_EQ(first.PointNum, 1);
  EXPECT_EQ(second.PointNum, 2);
  EXPECT_EQ(second.Status, 1);  // its block is missing

  ZPX_POINTDESCRIPTION a, b;
  EXPECT_TRUE(net.c->DescribeLineEnds(0, &a, &b));
  EXPECT_EQ(a.PointNum, 0);
  EXPECT_EQ(b.PointNum, 1);
  EXPECT_EQ(a.Owner, net.c);
  EXPECT_FALSE(net.c->DescribeLineEnds(5, &a, &b));
}

TEST(ConnDescriptions, LineStyleReachesFollowersInNestedSubsystems) {
  TMacroBlock root(nullptr, "", false);
  // The follower sits one level below root, so the change must be passed on into S to reach it.
  auto* s = new TMacroBlock(&root, "S", false);
  auto* follower = new TPlainConnection(s);
  follower->Flags |= cfLinkStyle;
  follower->LinkStyleId = 4;
  auto* other = new TPlainConnection(&root);
  other->LinkStyleId = 4;  // not linked
  TLineStyleItem style;
  style.Id = 4;
  style.Style.ArrowWidth = 9;
  root.LineStyleChanged(&style, false);
  EXPECT_EQ(follower->Style.ArrowWidth, 9);
  EXPECT_NE(other->Style.ArrowWidth, 9);
}
