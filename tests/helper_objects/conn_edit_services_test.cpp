// The connection editor through the model API alone.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api_scheme_fixture.h"
#include "service_api/zpx_model_api.h"

namespace {

// The caller states the record's size in servSize before the call; a size that is too small is
// refused. A failed call is reported with EXPECT, since ASSERT cannot be used in a function that
// returns a value, and the caller then gets whatever the record holds.
ZPX_POINTDESCRIPTION CePoint(void* ce, int32_t index) {
  ZPX_POINTDESCRIPTION d{};
  d.servSize = sizeof d;
  EXPECT_EQ(zpxCEGetPointDescription(ce, index, &d), 1) << "point " << index;
  return d;
}

// Puts a marker into x1 before the call, so that a test can see whether the service writes that
// field.
ZPX_LINEDESCRIPTION CeLine(void* ce, int32_t index) {
  ZPX_LINEDESCRIPTION d{};
  d.servSize = sizeof d;
  d.x1 = 777;
  EXPECT_EQ(zpxCEGetLineDescription(ce, index, &d), 1) << "line " << index;
  return d;
}

// The text form without the connection's id on its head line.
std::string WithoutHeadId(const std::string& text) {
  // Cuts from " id " up to the first '\r', so a head line "conn id 7" would become "conn" and the
  // rest stays. An " id " found beyond the first '\r' belongs to a later line, and the text is
  // returned whole.
  const size_t end = text.find('\r');
  const size_t id = text.find(" id ");
  if (id == std::string::npos || id > end) return text;
  return text.substr(0, id) + text.substr(end);
}

// The second argument selects what is counted: 1 for points, 2 for lines and, further down, 3 for
// channels.
int32_t CePoints(void* ce) { return zpxGetObjectInt(ce, 1, 0); }
int32_t CeLines(void* ce) { return zpxGetObjectInt(ce, 2, 0); }

// Gives each test a fresh scheme and an empty editor. The editor is freed in TearDown, which runs
// before the fixture's members are destroyed, so the scheme is still there at that moment.
class CeServices : public ::testing::Test {
 protected:
  void TearDown() override { zpxDeleteObject(ce); }
  TApiSchemeFixture scheme;
  void* ce = zpxCECreateEditor();
};

TEST_F(CeServices, SetFunctionsWriteInRangeAndAppendBeyondIt) {
  EXPECT_EQ(zpxCEAddInternalPoint(ce, 1, 2), 0);
  EXPECT_EQ(zpxCEAddInternalPoint(ce, 3, 4), 1);
  // The answer is the index really used, not the one asked for: with two points present, 100
  // becomes 2. Callers have to go on with the returned index.
  EXPECT_EQ(zpxCESetInternalPoint(ce, 100, 5, 6), 2);  // appended
  EXPECT_EQ(zpxCESetInternalPoint(ce, 7, 8, 9), 3);    // appended
  EXPECT_EQ(zpxCESetInternalPoint(ce, 0, 10, 11), 0);  // rewritten
  EXPECT_EQ(CePoints(ce), 4);
  EXPECT_EQ(CePoint(ce, 0).x, 10);
  EXPECT_EQ(zpxCEAddLine(ce, 0, 1), 0);
  EXPECT_EQ(zpxCESetLine(ce, 5, 1, 2), 1);
  EXPECT_EQ(zpxCESetBezier(ce, 0, 2, 1, 2, 3, 4, 5), 0);
  EXPECT_EQ(zpxCEAddBezier(ce, 3, 1, 1, 0, 2, 2), 2);
  EXPECT_EQ(CeLines(ce), 3);
  const ZPX_LINEDESCRIPTION bezier = CeLine(ce, 0);
  EXPECT_EQ(bezier.LineType, 2);
  EXPECT_EQ(bezier.nPoint1, 2);
  EXPECT_EQ(bezier.nPoint2, 3);
  EXPECT_EQ(bezier.dx1, 1);
  EXPECT_EQ(bezier.dy2, 5);
  EXPECT_EQ(bezier.x1, 777);  // left as the caller set it
  EXPECT_EQ(CeLine(ce, 1).LineType, 1);

  // Handles of another kind, null and freed handles are refused.
  for (void* bad : {static_cast<void*>(nullptr), scheme.Root(), scheme.Connection()}) {
    EXPECT_EQ(zpxCEAddInternalPoint(bad, 0, 0), -1);
    EXPECT_EQ(zpxCEAddLine(bad, 0, 1), -1);
  }
  // A handle that was valid once is the harder case: after zpxDeleteObject it must answer -1 like
  // any other wrong handle.
  void* gone = zpxCECreateEditor();
  zpxDeleteObject(gone);
  EXPECT_EQ(zpxCEAddInternalPoint(gone, 0, 0), -1);
}

TEST_F(CeServices, PointDescriptionsReportKindNamesSourceAndFlags) {
  void* a = scheme.Block("A");
  void* b = scheme.Block("B");
  // The table is filled by the calls themselves. A braced list is evaluated from left to right, so
  // the five points get the indexes 0 to 4 in row order, which the checks after the loop rely on.
  // Bit 4 is reported inverted by comparison with the Set call: it asks for automatic placement
  // there, but a description shows it when the placement is fixed. So 0 reads back as 4, 4 as 0,
  // and 15 as 1 + 2 + 8 = 11. Points made with the Add calls are automatic from the start.
  struct {
    const char* what;
    int32_t index;
    int32_t flags;
  } const cases[] = {
      {"added, flag 0", zpxCEAddBlockPointA(ce, a, "y", 10, 5, 0), 0},
      {"added, flag 1", zpxCEAddBlockPointW(ce, b, u"u", 0, 0, 1), 1},
      {"set, flags 0", zpxCESetBlockPointA(ce, 9, a, "y", 0, 0, 0, 3, 4), 4},
      {"set, flags 15", zpxCESetBlockPointW(ce, 9, b, u"u", 0, 0, 15, 0, 0), 11},
      {"set, flags 4", zpxCESetBlockPointA(ce, 9, a, "y", 0, 0, 4, 0, 0), 0},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.index, 0) << c.what;
    EXPECT_EQ(CePoint(ce, c.index).Flags, c.flags) << c.what;
  }
  const ZPX_POINTDESCRIPTION out = CePoint(ce, 0);
  EXPECT_EQ(out.PointType, ZPX_POINT_BLOCK);
  EXPECT_EQ(out.Source, 1);
  EXPECT_STREQ(out.ObjectNameA, "A");
  EXPECT_EQ(std::u16string(out.ObjectNameW), u"A");
  EXPECT_STREQ(out.VarNameA, "y");
  EXPECT_EQ(out.Block, a);
  EXPECT_EQ(out.Bus, nullptr);
  EXPECT_EQ(out.Owner, nullptr);
  EXPECT_EQ(out.x, 10);
  EXPECT_EQ(out.PointNum, 0);
  EXPECT_EQ(out.VarNum, -1);
  EXPECT_EQ(CePoint(ce, 1).Source, 0);  // an input feeds nothing
  // Point 2 came from the Set call with the label offset (3, 4).
  EXPECT_EQ(CePoint(ce, 2).NameDY, 4);

  const int32_t free = zpxCEAddInternalPoint(ce, 7, 8);
  EXPECT_EQ(CePoint(ce, free).PointType, ZPX_POINT_FREE);
  EXPECT_STREQ(CePoint(ce, free).ObjectNameA, "");

  // Refusals: unknown block, null name, a record that does not reach NameDY.
  EXPECT_EQ(zpxCEAddBlockPointA(ce, scheme.Connection(), "y", 0, 0, 0), -1);
  EXPECT_EQ(zpxCEAddBlockPointA(ce, a, nullptr, 0, 0, 0), -1);
  ZPX_POINTDESCRIPTION shortRecord{};
  // One byte short of the required length is already refused, even though point 0 exists.
  shortRecord.servSize = 147;  // NameDY ends at byte 148
  EXPECT_EQ(zpxCEGetPointDescription(ce, 0, &shortRecord), 0);
  EXPECT_EQ(zpxCEGetPointDescription(ce, 99, &shortRecord), 0);
  ZPX_LINEDESCRIPTION line{};
  line.servSize = sizeof line;
  // This record has its full size, so the refusal comes from the index alone.
  EXPECT_EQ(zpxCEGetLineDescription(ce, 0, &line), 0);  // no lines yet
}

TEST_F(CeServices, BusPointsNeedABus) {
  EXPECT_EQ(zpxCEAddBusPointA(ce, scheme.Connection(), "x", 1, 0, 0, 0), -1);
  EXPECT_EQ(zpxCEAddBusPointA(ce, scheme.Block("A"), "x", 1, 0, 0, 0), -1);
  const int32_t p = zpxCEAddBusPointW(ce, scheme.Bus(), u"x", 1, 300, 350, 0);
  ASSERT_EQ(p, 0);
  const ZPX_POINTDESCRIPTION d = CePoint(ce, p);
  EXPECT_EQ(d.PointType, ZPX_POINT_BUS);
  EXPECT_EQ(d.Bus, scheme.Bus());
  EXPECT_EQ(d.Source, 1);
  EXPECT_STREQ(d.VarNameA, "x");
  // Index 0 exists, so the bus point is rewritten in place: the source argument goes from 1 to 0,
  // and flags 15 read back as 11, as they do for block points.
  EXPECT_EQ(zpxCESetBusPointA(ce, 0, scheme.Bus(), "x", 0, 1, 2, 15, 0, 0), 0);
  EXPECT_EQ(CePoint(ce, 0).Source, 0);
  EXPECT_EQ(CePoint(ce, 0).Flags, 11);
}

TEST_F(CeServices, CreateConnBusReportsWhyItRefuses) {
  zpxCEAddInternalPoint(ce, 0, 0);
  zpxCEAddInternalPoint(ce, 0, 40);
  zpxCEAddInternalPoint(ce, 40, 40);
  // The points are 0 to 2, so a line to 5 is accepted here but makes the description invalid.
  // Creating and editing then both refuse with code 3.
  zpxCEAddLine(ce, 0, 5);
  int32_t error = 77;
  EXPECT_EQ(zpxCECreateConnBus(ce, scheme.Root(), 16, &error), nullptr);
  EXPECT_EQ(error, 3);
  // 77 is put back before a call where the test must tell a written code from one left untouched.
  error = 77;
  EXPECT_EQ(zpxCEEditConnBus(ce, scheme.Connection(), &error), 0);
  EXPECT_EQ(error, 3);
  // Mends the description, so that the refusals that follow have other causes.
  zpxCESetLine(ce, 0, 0, 1);

  error = 77;
  EXPECT_EQ(zpxCECreateConnBus(ce, scheme.Root(), 48, &error), nullptr);
  EXPECT_EQ(error, 77);  // an unknown type leaves the code alone
  EXPECT_EQ(zpxCECreateConnBus(ce, scheme.Block("A"), 16, &error), nullptr);
  // Code 2 stands for a wrong target: a plain block as the parent here, a null connection below.
  // Code 1 means that the first handle is no editor.
  EXPECT_EQ(error, 2);
  EXPECT_EQ(zpxCECreateConnBus(scheme.Root(), scheme.Root(), 16, &error), nullptr);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(zpxCEEditConnBus(ce, nullptr, &error), 0);
  EXPECT_EQ(error, 2);
  EXPECT_EQ(zpxCEEditConnBus(nullptr, scheme.Connection(), &error), 0);
  EXPECT_EQ(error, 1);

  const int before = scheme.ConnCount(scheme.Root());
  // A null error pointer is accepted.
  void* made = zpxCECreateConnBus(ce, scheme.Root(), 16, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(scheme.ConnCount(scheme.Root()), before + 1);
  ZPX_CONNDESCRIPTION d{};
  d.servSize = sizeof d;
  ASSERT_EQ(zpxGetConnDescription(made, &d), 1);
  EXPECT_EQ(d.ConnType, 16);
  // The third point is on no line, yet it is kept: creating a connection does not tidy the net,
  // which is a separate request.
  EXPECT_EQ(d.NumPoints, 3);
  EXPECT_EQ(d.NumLines, 1);
}

TEST_F(CeServices, ABusIsMadeWithTheChannelsOfTheEditor) {
  // Channel calls answer 1 for accepted and 0 for refused, not an index as the point and line
  // calls do.
  EXPECT_EQ(zpxCEAddChannelA(ce, "M1", 'M', nullptr, 0), 0);  // matrices by depth only
  EXPECT_EQ(zpxCEAddChannelA(ce, "1x", 'D', nullptr, 0), 0);  // no identifier
  EXPECT_EQ(zpxCEAddChannelA(ce, "speed", 'D', nullptr, 0), 1);
  EXPECT_EQ(zpxCEAddChannelW(ce, u"track", 'D', nullptr, 1), 1);
  EXPECT_EQ(zpxCEAddChannelA(ce, "speed", 'I', nullptr, 0), 0);  // taken
  EXPECT_EQ(zpxGetObjectInt(ce, 3, 0), 2);
  zpxCEAddInternalPoint(ce, 500, 0);
  zpxCEAddInternalPoint(ce, 500, 100);
  zpxCEAddLine(ce, 0, 1);
  int32_t error = -1;
  // Type 32 makes a bus, where 16 made a plain connection; success also sets the code to 0.
  void* bus = zpxCECreateConnBus(ce, scheme.Root(), 32, &error);
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(error, 0);
  ZPX_CONNDESCRIPTION d{};
  d.servSize = sizeof d;
  ASSERT_EQ(zpxGetConnDescription(bus, &d), 1);
  EXPECT_EQ(d.ConnType, 32);
  EXPECT_EQ(d.NumChannels, 2);

  // Read back: the channels travel with the net.
  void* again = zpxCECreateEditor();
  ASSERT_EQ(zpxCEReadConnBus(again, bus), 1);
  EXPECT_EQ(zpxGetObjectInt(again, 3, 0), 2);
  EXPECT_EQ(CePoints(again), 2);
  // Command 0 clears channels as well as points, and the editor stays usable under the same
  // handle.
  EXPECT_EQ(zpxCommandObject(again, 0), 1);  // empties it
  EXPECT_EQ(zpxGetObjectInt(again, 3, 0), 0);
  EXPECT_EQ(CePoints(again), 0);
  zpxDeleteObject(again);
}

TEST_F(CeServices, ReadingEditingAndApplyingAnExistingConnection) {
  ASSERT_EQ(zpxCEReadConnBus(ce, scheme.Connection()), 1);
  ASSERT_EQ(CePoints(ce), 3);
  ASSERT_EQ(CeLines(ce), 2);
  const ZPX_POINTDESCRIPTION first = CePoint(ce, 0);
  EXPECT_EQ(first.PointType, ZPX_POINT_BLOCK);
  EXPECT_STREQ(first.ObjectNameA, "A");
  EXPECT_EQ(first.x, 10);
  EXPECT_EQ(first.y, 5);
  EXPECT_EQ(CePoint(ce, 1).PointType, ZPX_POINT_FREE);
  EXPECT_EQ(zpxCEReadConnBus(ce, scheme.Root()), 0);

  // The answer 1 also shows that the refused read of the root left the three points in place: in
  // an emptied editor, index 1 would have been appended as 0.
  EXPECT_EQ(zpxCESetInternalPoint(ce, 1, 222, 90), 1);
  int32_t error = -1;
  ASSERT_EQ(zpxCEEditConnBus(ce, scheme.Connection(), &error), 1);
  EXPECT_EQ(error, 0);
  // A second editor reads the connection afresh, because the first would show 222 even if nothing
  // had been applied.
  void* check = zpxCECreateEditor();
  ASSERT_EQ(zpxCEReadConnBus(check, scheme.Connection()), 1);
  EXPECT_EQ(CePoint(check, 1).x, 222);
  EXPECT_STREQ(CePoint(check, 2).ObjectNameA, "B");
  zpxDeleteObject(check);
}

// The editor's tidying: a table of descriptions, the flags, what remains.
TEST_F(CeServices, NormalizePrunesDanglingBranchesAndStraightBends) {
  struct TPoint {
    const char* block;  // null: a free point
    int32_t x, y;
  };
  struct TLine {
    int32_t p1, p2;
    bool bezier;
  };
  // The answer is 0 when nothing is left in the editor and 1 otherwise, whether or not anything
  // was removed.
  struct TCase {
    const char* what;
    std::vector<TPoint> points;
    std::vector<TLine> lines;
    int32_t flags;
    int32_t answer, points_left, lines_left;
  };
  // Flag 1 prunes and flag 2 joins straight runs. In the first row the open end, point 2, goes
  // with its line; that leaves point 1 open, and then A without any line, so the result is 0
  // points. In the second row, points 4 and 3 go in the same way, but point 1 still has its lines
  // to A and B, so 3 points and 2 lines stay. The vertical row starts both lines at the middle
  // point, to show that a line's direction does not matter.
  const TCase cases[] = {
      {"a block point with an open chain of free points goes whole",
       {{"A", 0, 0}, {nullptr, 200, 80}, {nullptr, 300, 80}},
       {{0, 1, false}, {1, 2, false}}, 1, 0, 0, 0},
      {"a dangling branch goes up to its junction",
       {{"A", 0, 0}, {nullptr, 200, 80}, {"B", 0, 0}, {nullptr, 200, 200}, {nullptr, 300, 200}},
       {{0, 1, false}, {1, 2, false}, {1, 3, false}, {3, 4, false}}, 1, 1, 3, 2},
      {"without bit 0 nothing is pruned",
       {{"A", 0, 0}, {nullptr, 200, 80}, {nullptr, 300, 80}},
       {{0, 1, false}, {1, 2, false}}, 2, 1, 3, 2},
      {"a free point on a straight horizontal run goes",
       {{nullptr, 0, 10}, {nullptr, 50, 10}, {nullptr, 100, 10}},
       {{0, 1, false}, {1, 2, false}}, 2, 1, 2, 1},
      {"a free point on a straight vertical run goes",
       {{nullptr, 5, 0}, {nullptr, 5, 50}, {nullptr, 5, 90}},
       {{1, 0, false}, {1, 2, false}}, 2, 1, 2, 1},
      {"a point between a line and a curve stays",
       {{nullptr, 0, 10}, {nullptr, 50, 10}, {nullptr, 100, 10}},
       {{0, 1, false}, {1, 2, true}}, 2, 1, 3, 2},
      {"a real bend stays",
       {{nullptr, 0, 10}, {nullptr, 50, 10}, {nullptr, 50, 60}},
       {{0, 1, false}, {1, 2, false}}, 2, 1, 3, 2},
  };
  for (const TCase& c : cases) {
    // Each row counts its points from 0, so the editor must be emptied before the row is built.
    zpxCommandObject(ce, 0);
    for (const TPoint& p : c.points) {
      if (p.block)
        zpxCEAddBlockPointA(ce, scheme.Block(p.block), p.block[0] == 'A' ? "y" : "u", p.x, p.y, 0);
      else
        zpxCEAddInternalPoint(ce, p.x, p.y);
    }
    for (const TLine& l : c.lines) {
      if (l.bezier)
        zpxCEAddBezier(ce, l.p1, 5, 5, l.p2, -5, -5);
      else
        zpxCEAddLine(ce, l.p1, l.p2);
    }
    // Despite its name this call changes the editor: selector 4 tidies it with the given flags, so
    // both counts have to be read afterwards.
    EXPECT_EQ(zpxGetObjectInt(ce, 4, c.flags), c.answer) << c.what;
    EXPECT_EQ(CePoints(ce), c.points_left) << c.what;
    EXPECT_EQ(CeLines(ce), c.lines_left) << c.what;
  }
  // The joined line of the last straight run names the two neighbours.
  zpxCommandObject(ce, 0);
  zpxCEAddInternalPoint(ce, 0, 10);
  zpxCEAddInternalPoint(ce, 50, 10);
  zpxCEAddInternalPoint(ce, 100, 10);
  zpxCEAddLine(ce, 0, 1);
  zpxCEAddLine(ce, 1, 2);
  EXPECT_EQ(zpxCommandObjectEx(ce, 4, 2, 0), 1);  // the command form, no out value
  ASSERT_EQ(CeLines(ce), 1);
  EXPECT_EQ(CeLine(ce, 0).nPoint1, 0);
  // Point 1 at x 50 is gone and the indexes close up: the old point 2 at x 100 is now 1, and the
  // joined line is renumbered to match.
  EXPECT_EQ(CeLine(ce, 0).nPoint2, 1);
  EXPECT_EQ(CePoint(ce, 1).x, 100);
}

TEST_F(CeServices, ADeletedBlockLeavesAFreePoint) {
  ASSERT_EQ(zpxCEAddBlockPointA(ce, scheme.Block("B"), "u", 3, 4, 0), 0);
  // The point keeps its index and its coordinates (3, 4) and loses just the block, so lines that
  // name it by index still fit.
  scheme.DeleteBlock(scheme.Block("B"));
  const ZPX_POINTDESCRIPTION d = CePoint(ce, 0);
  EXPECT_EQ(d.PointType, ZPX_POINT_FREE);
  EXPECT_EQ(d.Block, nullptr);
  EXPECT_EQ(d.x, 3);
  EXPECT_EQ(d.y, 4);
}

// A connection built point by point and applied is, saved and read back,
// the connection the scheme's own code draws.
TEST_F(CeServices, ABuiltConnectionEqualsADrawnOneInItsTextForm) {
  void* drawn = scheme.DrawReferenceConnection();
  const std::string expected = scheme.ConnText(drawn);
  ASSERT_FALSE(expected.empty());
  // The expected text has to be taken before this, as the drawn connection is gone afterwards.
  scheme.DeleteConnection(drawn);

  // Flags 1 | 4 | 8: the ends show their labels, placed automatically
  // when the ends join the connection, as drawn ends are.
  zpxCESetBlockPointA(ce, -1, scheme.Block("A"), "y", 10, 5, 13, 0, 0);
  zpxCEAddInternalPoint(ce, 250, 80);
  zpxCESetBlockPointW(ce, -1, scheme.Block("B"), u"u", 0, 0, 13, 0, 0);
  zpxCEAddLine(ce, 0, 1);
  zpxCEAddBezier(ce, 1, 10, 0, 2, -10, 0);
  int32_t error = -1;
  void* built = zpxCECreateConnBus(ce, scheme.Root(), 16, &error);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(error, 0);
  // Ids are unique in the scheme: the built connection has the next one.
  EXPECT_EQ(WithoutHeadId(scheme.ReloadedConnText(built)), WithoutHeadId(expected));
  // Makes sure that the reference really contains the curve; otherwise the two texts could agree
  // without covering it.
  EXPECT_NE(expected.find("line 1 2 ctrl1 10 0 ctrl2 -10 0"), std::string::npos);
}

}  // namespace
