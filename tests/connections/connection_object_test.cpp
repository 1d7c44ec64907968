/*
 * Exercises connection objects: their place in a subsystem's linked list, their style, their
 * points and segments, and the notices that edits send. Segments refer to points by index, so
 * deleting a point renumbers the ends above it and marks lost ends with -1. A plain connection
 * derives its source and destinations from its points whenever these change. The recorders for
 * change and geometry notices work simply by being declared, so a test declares one before the
 * edits it wants to see and clears it between steps.
 */
#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_styles.h"
#include "connections/conn_user_text.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/macro_block.h"

namespace {

// Returns the members as the forward links give them. The backward walk is compared here, so each
// test that asks for the order also checks that an insertion or removal mended both directions.
std::vector<TConnection*> MemberOrder(TMacroBlock& s) {
  std::vector<TConnection*> order;
  for (TConnection* c = s.FirstConn; c; c = c->Next) order.push_back(c);
  // The backward links must give the same list.
  std::vector<TConnection*> back;
  for (TConnection* c = s.LastConn; c; c = c->Prev) back.insert(back.begin(), c);
  EXPECT_EQ(order, back);
  return order;
}

// Gives the end indices in segment order, without the shape or the curve offsets; an end of -1 is
// shown as it is.
std::vector<std::pair<int32_t, int32_t>> SegmentEnds(const TPlainConnection& c) {
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (int32_t i = 0; i < c.SegmentCount(); ++i)
    ends.emplace_back(c.Segment(i)->First, c.Segment(i)->Second);
  return ends;
}

}  // namespace

TEST(ConnectionObject, NewConnectionDefaults) {
  TPlainConnection c(nullptr);
  EXPECT_EQ(c.Style.DotSize, 5);
  EXPECT_EQ(c.Style.ArrowLength, 10);
  EXPECT_EQ(c.Style.ArrowWidth, 2);
  EXPECT_EQ(c.Style.Pen.Color, 0u);
  EXPECT_EQ(c.Style.Pen.Width, 1);
  EXPECT_EQ(c.Style.Pen.Style, 0);
  EXPECT_TRUE(c.Style.Pen.ScaleWidth);
  EXPECT_EQ(c.AltIndex, -1);
  EXPECT_EQ(c.Selected, 2);
  EXPECT_EQ(c.SourcePoint, -1);
  EXPECT_EQ(c.Parent, nullptr);
  EXPECT_EQ(c.GetKind(), 1);
  // A record of its own has no junction dots.
  EXPECT_EQ(TConnectionStyle().DotSize, 0);
}

// Values are held to 0..255: -3 gives 0 and 300 gives 255, where merely cutting them to a byte
// would give 253 and 44.
TEST(ConnectionObject, DotSizeIsClamped) {
  const struct {
    int32_t given;
    int32_t stored;
  } cases[] = {{-3, 0}, {300, 255}, {5, 5}, {0, 0}, {255, 255}};
  for (const auto& c : cases) {
    TConnectionStyle s;
    s.SetDotSize(c.given);
    EXPECT_EQ(s.DotSize, c.stored) << c.given;
  }
}

TEST(ConnectionObject, StyleCompareAndCopyCoverSixValues) {
  TConnectionStyle base;
  // Each of the six values makes styles differ and is copied.
  const std::function<void(TConnectionStyle&)> changes[] = {
      [](TConnectionStyle& s) { s.ArrowLength = 3; },
      [](TConnectionStyle& s) { s.ArrowWidth = 7; },
      [](TConnectionStyle& s) { s.DotSize = 9; },
      [](TConnectionStyle& s) { s.Pen.Color = 0xFF; },
      [](TConnectionStyle& s) { s.Pen.Width = 4; },
      [](TConnectionStyle& s) { s.Pen.Style = 2; },
  };
  // Each round starts from fresh records and changes one value, so a value left out of the
  // comparison or of the copy fails by itself.
  for (const auto& change : changes) {
    TConnectionStyle other;
    change(other);
    EXPECT_FALSE(base.SameAs(other));
    TConnectionStyle copy;
    copy.Assign(other);
    EXPECT_TRUE(copy.SameAs(other));
  }
  // The scale-width flag and the last two bytes are neither compared nor
  // copied.
  TConnectionStyle other;
  other.Pen.ScaleWidth = false;
  other.FixedSize = 1;
  other.AskModel = 1;
  EXPECT_TRUE(base.SameAs(other));
  TConnectionStyle copy;
  copy.Assign(other);
  EXPECT_TRUE(copy.Pen.ScaleWidth);
  EXPECT_EQ(copy.FixedSize, 0);
  EXPECT_EQ(copy.AskModel, 0);
}

// Runtime ids are unique within one subsystem only, so a connection that changes its parent may
// have to take a new one.
TEST(ConnectionObject, RuntimeIdsInTheParent) {
  TMacroBlock s(nullptr, "S", false);
  auto* a = new TPlainConnection(&s);
  auto* b = new TPlainConnection(&s);
  EXPECT_EQ(a->RuntimeId, 0);
  EXPECT_EQ(b->RuntimeId, 1);
  // A connection whose runtime id is free in the new parent keeps it.
  TMacroBlock t(nullptr, "T", false);
  auto* free = new TPlainConnection(nullptr);
  free->RuntimeId = 1;
  free->AttachToParent(&t);
  EXPECT_EQ(free->RuntimeId, 1);
  // A taken one is replaced.
  b->AttachToParent(&t);
  // T held only id 1, so 0 was free too; b gets 2 and does not fill the gap.
  EXPECT_EQ(b->RuntimeId, 2);
  EXPECT_EQ(MemberOrder(t), (std::vector<TConnection*>{free, b}));
  // Attaching to the new parent also took b out of the old one's list.
  EXPECT_EQ(MemberOrder(s), (std::vector<TConnection*>{a}));
}

TEST(ConnectionObject, EnsureIdNeedsAParent) {
  TPlainConnection alone(nullptr);
  alone.EnsureId();
  // Id is a number apart from RuntimeId; without a parent the request leaves it at 0.
  EXPECT_EQ(alone.Id, 0u);
}

TEST(ConnectionObject, PlaceAfterReordersTheDrawingList) {
  TMacroBlock s(nullptr, "S", false);
  auto* a = new TPlainConnection(&s);
  auto* b = new TPlainConnection(&s);
  auto* c = new TPlainConnection(&s);
  const std::vector<TConnection*> start{a, b, c};

  b->PlaceAfter(b);
  EXPECT_EQ(MemberOrder(s), start);
  // Null stands for the front of the list, where a is already.
  a->PlaceAfter(nullptr);
  EXPECT_EQ(MemberOrder(s), start);
  a->PlaceAfter(c);
  EXPECT_EQ(MemberOrder(s), (std::vector<TConnection*>{b, c, a}));
  a->PlaceAfter(nullptr);
  EXPECT_EQ(MemberOrder(s), start);
  // The neighbours are joined up again around the gap: c leaves the end of a, b, c and goes in
  // between a and b, so b becomes the last member.
  c->PlaceAfter(a);
  EXPECT_EQ(MemberOrder(s), (std::vector<TConnection*>{a, c, b}));

  // Another parent's member or one with the same runtime id: nothing.
  TMacroBlock t(nullptr, "T", false);
  auto* foreign = new TPlainConnection(&t);
  a->PlaceAfter(foreign);
  EXPECT_EQ(MemberOrder(s), (std::vector<TConnection*>{a, c, b}));
  // b is still another object than a; the equal id alone makes the call do nothing.
  b->RuntimeId = a->RuntimeId;
  b->PlaceAfter(a);
  EXPECT_EQ(MemberOrder(s), (std::vector<TConnection*>{a, c, b}));
}

TEST(ConnectionObject, MoveNextToChangesParent) {
  TMacroBlock s(nullptr, "S", false);
  TMacroBlock t(nullptr, "T", false);
  auto* a = new TPlainConnection(&s);
  auto* x = new TPlainConnection(&t);
  auto* y = new TPlainConnection(&t);
  a->MoveNextTo(x);
  EXPECT_EQ(a->Parent, &t);
  // a and x each had id 0, as the first member of its own subsystem, so a needs another one on
  // arrival in T.
  EXPECT_NE(a->RuntimeId, x->RuntimeId);
  EXPECT_NE(a->RuntimeId, y->RuntimeId);
  EXPECT_EQ(MemberOrder(t), (std::vector<TConnection*>{x, a, y}));
  EXPECT_TRUE(MemberOrder(s).empty());
  // Unlike PlaceAfter, where null means the front, null here takes the connection out of its
  // parent.
  a->MoveNextTo(nullptr);
  EXPECT_EQ(a->Parent, nullptr);
  EXPECT_EQ(MemberOrder(t), (std::vector<TConnection*>{x, y}));
  // Without a parent a belongs to the test; connections that still have one are left to their
  // subsystem.
  delete a;
}

TEST(ConnectionObject, LinkStateFollowsThePoints) {
  TMacroBlock s(nullptr, "S", false);
  TConnChangeRecorder changes;
  auto* c = new TPlainConnection(&s);
  // One letter per point: i an input end, o an output end, f a free point. The outputs are
  // therefore at 2 and 4 and the inputs at 0, 3 and 5.
  AddTestPoints(*c, "ifoioi");
  // The first output is the source; every input a destination, in order.
  EXPECT_EQ(c->SourcePoint, 2);
  EXPECT_EQ(std::vector<int32_t>(c->Destinations.begin(), c->Destinations.end()),
            (std::vector<int32_t>{0, 3, 5}));
  EXPECT_TRUE(c->HasSourcePoint());
  EXPECT_TRUE(c->HasDestinations());
  // Every added point told the subsystem.
  EXPECT_EQ(changes.Changed.size(), 6u);

  // Takes away the source itself. What remains reads i, f, i, o, i, so the second output, once at
  // 4, becomes the source at 3 and the inputs move to 0, 2 and 4.
  c->DeletePointAt(2);
  EXPECT_EQ(c->SourcePoint, 3);
  EXPECT_EQ(std::vector<int32_t>(c->Destinations.begin(), c->Destinations.end()),
            (std::vector<int32_t>{0, 2, 4}));

  TPlainConnection alone(nullptr);
  // Free points are neither source nor destination.
  AddTestPoints(alone, "ff");
  EXPECT_FALSE(alone.HasSourcePoint());
  EXPECT_FALSE(alone.HasDestinations());
}

TEST(ConnectionObject, SegmentEndCounts) {
  TPlainConnection c(nullptr);
  AddTestPoints(c, "fff");
  c.AddSegment(std::make_unique<TConnLine>(0, 0), false);
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c.AddSegment(std::make_unique<TConnLine>(1, 2), false);
  c.AddSegment(std::make_unique<TConnLine>(-1, 2), false);
  // A segment with both ends at one point counts once here …
  EXPECT_EQ(c.SegmentCountAt(0), 2);
  // SegmentEndCount is stored in the points, so it is brought up to date here before being read.
  c.CountSegmentEnds();
  // … and twice in the end count; negative ends are skipped.
  EXPECT_EQ(c.Point(0)->SegmentEndCount, 3);
  EXPECT_EQ(c.Point(1)->SegmentEndCount, 2);
  EXPECT_EQ(c.Point(2)->SegmentEndCount, 2);
}

TEST(ConnectionObject, DeletePointRenumbersAndPurgeDropsDanglingSegments) {
  TPlainConnection c(nullptr);
  AddTestPoints(c, "ffff");
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c.AddSegment(std::make_unique<TConnLine>(1, 2), false);
  c.AddSegment(std::make_unique<TConnBezier>(2, 3, 1, 2, 3, 4), false);
  c.AddSegment(std::make_unique<TConnLine>(3, 0), false);
  // The two ends at point 1 become -1 and the ends above it go down by one, so (2, 3) becomes (1,
  // 2). The segments themselves stay until PurgeSegments, and code that runs in between has to
  // expect ends of -1.
  c.DeletePointAt(1);
  EXPECT_EQ(c.PointCount(), 3);
  EXPECT_EQ(SegmentEnds(c),
            (std::vector<std::pair<int32_t, int32_t>>{{0, -1}, {-1, 1}, {1, 2}, {2, 0}}));
  c.PurgeSegments();
  EXPECT_EQ(SegmentEnds(c), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 0}}));
  // Kind 1 is the curve: purging moved it to the front with its shape kept.
  EXPECT_EQ(c.Segment(0)->GetKind(), 1);
  // Out of range: nothing.
  c.DeletePointAt(3);
  c.DeletePointAt(-1);
  EXPECT_EQ(c.PointCount(), 3);
}

TEST(ConnectionObject, AppendCopyOfSkipsAPointAndItsSegments) {
  TPlainConnection target(nullptr);
  AddTestPoints(target, "ff");
  target.AddSegment(std::make_unique<TConnLine>(0, 1), false);

  TPlainConnection other(nullptr);
  AddTestPoints(other, "ffi");
  other.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  other.AddSegment(std::make_unique<TConnLine>(1, 2), false);
  other.AddSegment(std::make_unique<TConnLine>(2, 0), false);

  std::vector<QString> names;
  // Leaves out point 2 and asks where point 1 ends up: behind the two points already there, at 2 +
  // 1 = 3. Of the three segments just (0, 1) does not touch the skipped point, and it arrives as
  // (2, 3).
  EXPECT_EQ(target.AppendCopyOf(other, 2, 1, &names), 3);
  EXPECT_EQ(target.PointCount(), 4);
  EXPECT_EQ(target.Point(2)->GetPosition(false).x, 0);
  EXPECT_EQ(target.Point(3)->GetPosition(false).x, 10);
  EXPECT_EQ(SegmentEnds(target), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 3}}));
  // The skipped point was the only one on a block.
  EXPECT_TRUE(names.empty());
  // The copies are clones, not the other's objects.
  EXPECT_NE(target.Point(2), other.Point(0));

  // Without a skipped point ends shift by the old count; a skipped keepPoint
  // gives -1; names of block ends are collected.
  TPlainConnection second(nullptr);
  AddTestPoints(second, "f");
  // A skipped index of -1 leaves nothing out. The target had one point, so point 2 lands at 1 + 2
  // = 3.
  EXPECT_EQ(second.AppendCopyOf(other, -1, 2, &names), 3);
  EXPECT_EQ(SegmentEnds(second),
            (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 3}, {3, 1}}));
  EXPECT_EQ(names, (std::vector<QString>{"B2"}));
  TPlainConnection third(nullptr);
  // The point to keep is the skipped one, so it has no new index. The list of names may be null
  // when the caller does not want them.
  EXPECT_EQ(third.AppendCopyOf(other, 0, 0, nullptr), -1);
  // An end above the skipped point moves down by one.
  EXPECT_EQ(SegmentEnds(third), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
}

TEST(ConnectionObject, DissolveBendBetweenTwoCurvesKeepsOuterControls) {
  TMacroBlock s(nullptr, "S", false);
  TGeometryNotices gate;
  TBlock* block = NewModelBlock(&s, "B");
  auto* c = new TPlainConnection(&s);
  AddTestPoints(*c, "ofi");
  // Nothing is compiled here, so the block is set by hand; a notice needs a block to go to.
  static_cast<TConnBlockPoint*>(c->Point(0))->Block = block;
  // Point 1 is the second end of the first curve and the first end of the
  // second: the outer offsets are (1, 2) at point 0 and (7, 8) at point 2.
  c->AddSegment(std::make_unique<TConnBezier>(0, 1, 1, 2, 3, 4), false);
  c->AddSegment(std::make_unique<TConnBezier>(1, 2, 5, 6, 7, 8), false);
  // The two curves merge into one from point 0 to the old point 2, which is now point 1. The
  // offsets at the dissolved bend, (3, 4) and (5, 6), are lost.
  c->DissolvePoint(1, -1);

  ASSERT_EQ(c->PointCount(), 2);
  ASSERT_EQ(c->SegmentCount(), 1);
  ASSERT_EQ(c->Segment(0)->GetKind(), 1);
  const auto* b = static_cast<const TConnBezier*>(c->Segment(0));
  EXPECT_EQ(std::make_tuple(b->First, b->Second, b->DX1, b->DY1, b->DX2, b->DY2),
            std::make_tuple(0, 1, 1, 2, 7, 8));
  // The connection has two block ends, but only point 0 was given its block, so there is one
  // notice.
  ASSERT_EQ(gate.Notices.size(), 1u);
  const ZPX_CONNCHANGEGEOMETRYDATA& r = gate.Notices[0].Record;
  EXPECT_EQ(gate.Notices[0].Block, block);
  EXPECT_EQ(r.servSize, 48);
  EXPECT_EQ(r.Conn, c);
  EXPECT_EQ(r.BlockPointNum, 0);
  EXPECT_EQ(r.Operation, 2);
  EXPECT_EQ(r.OpPointNum, -1);
  EXPECT_EQ(r.OpLineNum, 0);
  EXPECT_EQ(c->Point(0)->SegmentEndCount, 1);
}

TEST(ConnectionObject, DissolveMixedSegmentsGivesALineAndDeadEndsGo) {
  TPlainConnection c(nullptr);
  AddTestPoints(c, "ffff");
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c.AddSegment(std::make_unique<TConnBezier>(1, 2, 5, 6, 7, 8), false);
  c.AddSegment(std::make_unique<TConnLine>(2, 3), false);
  c.DissolvePoint(1, -1);
  // The old points 2 and 3 are now 1 and 2. The untouched segment (2, 3) therefore reads (1, 2)
  // and comes first, because the merged one is added at the end.
  EXPECT_EQ(SegmentEnds(c), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {0, 1}}));
  EXPECT_EQ(c.Segment(1)->GetKind(), 0);
  // A dead end goes with its segment.
  c.DeleteSegmentAt(0, -1, -1);
  EXPECT_EQ(c.PointCount(), 2);
  EXPECT_EQ(SegmentEnds(c), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
}

TEST(ConnectionObject, GeometryNoticeSelectionFilter) {
  TMacroBlock s(nullptr, "S", false);
  TGeometryNotices gate;
  TBlock* a = NewModelBlock(&s, "A");
  TBlock* b = NewModelBlock(&s, "B");
  a->SetSelected(1);
  auto* c = new TPlainConnection(&s);
  AddTestPoints(*c, "oi");
  static_cast<TConnBlockPoint*>(c->Point(0))->Block = a;
  static_cast<TConnBlockPoint*>(c->Point(1))->Block = b;
  // The third argument set to 1 limits the notice to selected blocks, here A; with 0, as below,
  // both ends are told, in point order.
  c->SendConnGeometry(cgoDraggedWithoutBlocks, -1, 1, -1);
  ASSERT_EQ(gate.Notices.size(), 1u);
  EXPECT_EQ(gate.Notices[0].Block, a);
  gate.Notices.clear();
  c->SendConnGeometry(cgoRebuilt, -1, 0, -1);
  ASSERT_EQ(gate.Notices.size(), 2u);
  EXPECT_EQ(gate.Notices[1].Record.BlockPointNum, 1);
  // A switched-off model is not called.
  b->ModelState = 1;
  gate.Notices.clear();
  c->SendConnGeometry(cgoRebuilt, -1, 0, -1);
  EXPECT_EQ(gate.Notices.size(), 1u);
}

TEST(ConnectionObject, ClearGeometryDropsEverything) {
  TPlainConnection c(nullptr);
  AddTestPoints(c, "oi");
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  // Gives the connection something of each sort that clearing has to undo: points, a segment, a
  // label, alternative styles with a chosen index, and a changed style byte.
  c.SetUserText("  label\n", 0);
  c.AltStyles = std::make_unique<TConnectionStyles>();
  c.AltIndex = 0;
  c.Style.AskModel = 1;
  c.ClearGeometry();
  EXPECT_EQ(c.PointCount(), 0);
  EXPECT_EQ(c.SegmentCount(), 0);
  EXPECT_EQ(c.Label, nullptr);
  EXPECT_EQ(c.AltStyles, nullptr);
  EXPECT_EQ(c.AltIndex, -1);
  EXPECT_EQ(c.Style.AskModel, 0);
  EXPECT_EQ(c.SourcePoint, -1);
}

TEST(ConnectionObject, ClearGeometryTellsTheSubsystemOnlyWhenSomethingWent) {
  TMacroBlock s(nullptr, "S", false);
  TConnChangeRecorder changes;
  auto* fresh = new TPlainConnection(&s);
  auto* drawn = new TPlainConnection(&s);
  AddTestPoints(*drawn, "oi");
  // Adding the points has already reported drawn; without this the list would not be empty after
  // clearing fresh.
  changes.Changed.clear();
  fresh->ClearGeometry();
  // fresh had neither points nor segments, so clearing it changed nothing worth a notice.
  EXPECT_TRUE(changes.Changed.empty());
  EXPECT_EQ(fresh->SourcePoint, -1);
  EXPECT_TRUE(fresh->Destinations.empty());
  drawn->ClearGeometry();
  EXPECT_EQ(changes.Changed, (std::vector<TPlainConnection*>{drawn}));
  EXPECT_EQ(drawn->SourcePoint, -1);
  EXPECT_TRUE(drawn->Destinations.empty());
  EXPECT_EQ(drawn->PointCount(), 0);
}

// Counts the gathered notices as they arrive together.
class TGatheredChangeRecorder : public TConnChangeRecorder {
 public:
  void ConnsChanged(const TGatheredConnNotices& notices) override {
    Batches.push_back(notices.size());
    // Calls the receiver's own version, which passes the notices on one at a time; without it
    // Changed would stay empty and only the batch sizes would be known.
    TConnChangeReceiver::ConnsChanged(notices);
  }
  std::vector<size_t> Batches;
};

// Compiling all links of a subsystem, every connection reports its ends
// changed: the reports arrive together once all are bound, in order.
// Gatherings nest: the outermost delivers.
TEST(ConnectionObject, CompilingAllLinksHandsTheNoticesOnTogether) {
  TMacroBlock s(nullptr, "S", false);
  TGatheredChangeRecorder changes;
  auto* a = new TPlainConnection(&s);
  AddTestPoints(*a, "oi");
  auto* b = new TPlainConnection(&s);
  AddTestPoints(*b, "ff");
  // Outside a gathering a notice is delivered singly and does not come through ConnsChanged, so
  // the points added above left no batch.
  EXPECT_TRUE(changes.Batches.empty());
  changes.Changed.clear();
  s.CompileAllLinks();
  EXPECT_EQ(changes.Batches, (std::vector<size_t>{2}));
  EXPECT_EQ(changes.Changed, (std::vector<TPlainConnection*>{a, b}));

  changes.Changed.clear();
  {
    // Delivery happens when the outermost gathering goes out of scope, so the braces are part of
    // the test: the inner one ends with b's notice still held back.
    TConnNoticeGathering outer;
    {
      TConnNoticeGathering inner;
      NotifyConnChanged(&s, b);
    }
    EXPECT_TRUE(changes.Changed.empty());
    NotifyConnChanged(&s, a);
  }
  EXPECT_EQ(changes.Batches, (std::vector<size_t>{2, 2}));
  // The order of reporting, not of membership: b was reported in the inner gathering, before a.
  EXPECT_EQ(changes.Changed, (std::vector<TPlainConnection*>{b, a}));
}

TEST(ConnectionObject, CreateConnectionOfKind) {
  TMacroBlock s(nullptr, "S", false);
  TConnection* plain = CreateConnectionOfKind(&s, 1);
  TConnection* bus = CreateConnectionOfKind(&s, 2);
  TConnection* bus2 = CreateConnectionOfKind(&s, 2);
  EXPECT_EQ(CreateConnectionOfKind(&s, 3), nullptr);
  EXPECT_EQ(plain->GetKind(), 1);
  EXPECT_EQ(bus->GetKind(), 2);
  EXPECT_EQ(bus->BusName(), "Шина1");
  // The number counts up within the subsystem, so two buses made one after the other get different
  // names.
  EXPECT_EQ(bus2->BusName(), "Шина2");
  EXPECT_EQ(MemberOrder(s), (std::vector<TConnection*>{plain, bus, bus2}));
  // The scheme's readers reach the same kinds once they are installed.
  InstallConnectionKinds();
  TConnection* read = NewConnectionOfKind(&s, 2);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetKind(), 2);
  // The factory is shared by the whole program; it is removed again so that later tests do not
  // find it installed.
  InstallConnectionFactory(nullptr);
  // A bus keeps no link state.
  auto* b = static_cast<TBus*>(bus);
  AddTestPoints(*b, "oi");
  // The same points would give a plain connection source 0 and destination 1.
  EXPECT_EQ(b->SourcePoint, -1);
  EXPECT_TRUE(b->Destinations.empty());
}
