// Editing connections apart from the window: joining connections and buses
// (dragged ends, connections being drawn, starts not created yet), the
// decision what a dropped end becomes, the edits that end a part drag, and
// the line, node and variable-name commands. Every edit is undone and redone
// through the scheme's text form; the geometry notices the models at the
// ends receive are checked by their operation codes.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_user_text.h"
#include "editor/conn_edit_commands.h"
#include "editor/conn_edit_drop.h"
#include "editor/conn_edit_join.h"
#include "editor/conn_edit_parts.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_call_modes.h"
#include "tests/common/fake_model_call_gate.h"
#include "undo_test_scheme.h"
#include "variables/var_factory.h"

namespace {

// Filled by RecordConnEditBox. The tests read it to see whether a question was put to the user and
// how it was worded.
std::vector<QString> gConnEditAsked;
// The answer the box function returns. In these tests 7 makes a command give up and 6 lets it go
// on. The refusing value is the start value, so a question a test did not expect also makes its
// edit fail.
int gConnEditAnswer = 7;

// Handed over as a plain function pointer, which cannot carry a fixture with it. That is why the
// recorded texts and the answer live at namespace scope.
int RecordConnEditBox(const QString& text, const QString&, int) {
  gConnEditAsked.push_back(text);
  return gConnEditAnswer;
}

// Records the geometry notices (operation, point, line) the models get.
struct TConnGeometryNotices {
  // The lambda stored in the gate captures this, so the object must stay where it was built for as
  // long as the gate may call it.
  TConnGeometryNotices() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      // Calls in other modes get the same answer 0 but leave no entry, and a call without a record
      // is not looked into.
      if (call.Mode == ZPX_BFM_CONNGEOMETRY && call.Record) {
        const auto* r = static_cast<const ZPX_CONNCHANGEGEOMETRYDATA*>(call.Record);
        Notices.push_back({r->Operation, r->OpPointNum, r->OpLineNum});
      }
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  // Point and Line are indices into the connection. The tests expect -1 where the operation does
  // not concern a point or a line.
  struct TNotice {
    int32_t Operation, Point, Line;
  };
  // Grows with every matching call, so tests clear it right before the edit and then look at the
  // last entry.
  std::vector<TNotice> Notices;
};

TVar* ConnEditChannel(const std::string& name) {
  TVar* var = NewVarOfType('D', "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

// A scheme with three blocks and two connections. In ab, point 0 is A's end, point 1 the free
// middle point at (50, 50) and point 2 B's end; segment 0 runs 0-1 and segment 1 runs 1-2. In
// loose, point 0 is C's output and point 1 the free end. Tests use these indices directly.
class ConnEdit : public ::testing::Test, public TUndoTestScheme {
 protected:
  // The question globals outlive a test, so both are reset here before the recorder takes the
  // place of real message boxes.
  ConnEdit() {
    gConnEditAsked.clear();
    gConnEditAnswer = 7;
    SetMessageBoxPresenter(&RecordConnEditBox);
    // The geometry notices are meant for the models of the blocks at the ends, so the blocks get a
    // model function.
    for (TBlock* b : {AddBlock("A", 10, 10), AddBlock("B", 100, 10), AddBlock("C", 200, 10)})
      b->ModelFunc = reinterpret_cast<void*>(&UndoTestModel);
    ab = Connect("A", "B", 50);
    // From C's output to a free end at (60, 100).
    loose = new TPlainConnection(sub);
    loose->AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "C", "y"));
    loose->AddPoint(std::make_unique<TConnInternalPoint>(60, 100));
    loose->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    loose->EnsureId();
    // Called once the last end is in place, since loose names its block and variable by text.
    sub->CompileAllLinks();
  }
  // Takes the recorder away again, so that boxes shown after this test do not end up in its
  // globals.
  ~ConnEdit() override { SetMessageBoxPresenter(nullptr); }
  int32_t ConnCount() {
    int32_t n = 0;
    for (TConnection* c = sub->FirstConn; c; c = c->Next) ++n;
    return n;
  }
  // One undo step brings `before` back, redo brings `after`.
  void ExpectOneStep(const std::string& before) {
    // Taken after the edit has run. If it equalled before, the undo comparison below would pass
    // without proving anything, hence the check that the texts differ. The scheme is left in the
    // redone state; a caller that needs the starting state again has to undo once more.
    const std::string after = Text();
    ASSERT_NE(before, after);
    store.Undo();
    EXPECT_EQ(Text(), before);
    store.Redo();
    EXPECT_EQ(Text(), after);
  }

  // Built before the constructor body runs, so it may already hold notices from setting up the
  // scheme.
  TConnGeometryNotices notices;
  // Points into the scheme. After an undo that rebuilds the connection it has to be fetched from
  // the list again.
  TPlainConnection* ab = nullptr;
  TPlainConnection* loose = nullptr;
};

// --------------------------------------------------------------- joining

TEST_F(ConnEdit, JoiningPoursOneSideIntoTheTargetAsOneUndoStep) {
  struct Case {
    const char* what;
    int32_t mode;
    // Kind 1 is a hit on a point and kind 5 a hit on a segment; hitIndex counts in the matching
    // array of the target.
    int32_t hitKind, hitIndex;
    TPoint at;
    // Expected in the target after the join. Dragged onto a point: 3 + 2 - 1 = 4 points, and 2
    // segments plus the link make 3. On a segment the inserted node adds one of each, giving 5 and
    // 4. Drawn: 3 + 2 = 5 points and 2 + 1 + 1 = 4 segments.
    int32_t points, segments;
  };
  // The target has 3 points and 2 segments; the loose connection 2 and 1.
  const Case cases[] = {
      {"dragged end on a point: the end is left out", TConnJoinSource::kDragged, 1, 1, {50, 50}, 4, 3},
      {"dragged end on a segment: a node is inserted", TConnJoinSource::kDragged, 5, 0, {30, 30}, 5, 4},
      {"drawn connection: nothing left out", TConnJoinSource::kDrawn, 1, 1, {50, 50}, 5, 4},
      {"start not created yet: one point", TConnJoinSource::kStart, 1, 1, {50, 50}, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With an empty store, a Top of 1 after the join means that the whole join went into one step.
    store.Clear();
    const std::string before = Text();
    TConnJoinSource source;
    source.Mode = c.mode;
    // A start has no connection yet, so it is described by block, variable and position instead.
    if (c.mode == TConnJoinSource::kStart) {
      source.StartBlock = sub->FindBlockByName("C");
      source.StartVarName = "y";
      source.StartPos = TPoint{200, 10};
    } else {
      source.Connection = loose;
      // The free end at (60, 100), which is the one being dragged or drawn.
      source.Point = 1;
    }
    const int32_t conns = ConnCount();
    notices.Notices.clear();
    ASSERT_TRUE(TConnJoiner(sub).JoinConnections(source, {ab, c.hitKind, c.hitIndex}, c.at));
    // The models at the target's ends hear of the join (operation 0).
    ASSERT_FALSE(notices.Notices.empty());
    EXPECT_EQ(notices.Notices.back().Operation, 0);
    EXPECT_EQ(notices.Notices.back().Point, -1);
    EXPECT_EQ(ab->PointCount(), c.points);
    EXPECT_EQ(ab->SegmentCount(), c.segments);
    // The source connection disappears into the target. A start had none to lose, so the count
    // stays.
    EXPECT_EQ(ConnCount(), c.mode == TConnJoinSource::kStart ? conns : conns - 1);
    // The target links the joining point to the hit place.
    const TConnLine& link = *ab->Segments.back();
    if (c.hitKind == 1) {
      EXPECT_EQ(ab->Point(link.Second)->GetPosition(false), c.at);
    } else {
      // Three segments meet at the node: the two halves of the segment that was hit and the new
      // link.
      EXPECT_EQ(ab->SegmentCountAt(link.Second), 3);  // the new node
    }
    // First is on the source side. A dragged end is dropped, so the link starts at C's block end,
    // as it does for a start. A drawn connection keeps its free end, so the link starts there.
    EXPECT_EQ(ab->Point(link.First)->GetKind(), c.mode == TConnJoinSource::kDrawn ? cpkInternal : cpkBlock);
    EXPECT_EQ(store.Top, 1);
    ExpectOneStep(before);
    // ExpectOneStep ended with a redo; this brings back the two separate connections for the next
    // case.
    store.Undo();
    EXPECT_EQ(Text(), before);
    // The undo gave the joined connection back under its id.
    loose = static_cast<TPlainConnection*>(sub->LastConn);
    // The pointers from before the join may be stale, so both are read again from the list: ab is
    // its first entry and loose its last.
    ab = static_cast<TPlainConnection*>(sub->FirstConn);
  }
}

// Checks the two ingredients of the question, who feeds and which text is chosen, without running
// a join or showing a box.
TEST_F(ConnEdit, JoinAsksAboutTwoSourcesOnlyWhenBothSidesFeed) {
  TConnJoinSource dragged;
  dragged.Connection = loose;
  dragged.Point = 1;
  EXPECT_TRUE(TConnJoiner::SourceHasSource(dragged, false));  // C's output stays
  // The dragged end does not count as a source, because the join leaves it out. With C's output
  // itself dragged, loose has nothing left that feeds.
  dragged.Point = 0;
  EXPECT_FALSE(TConnJoiner::SourceHasSource(dragged, false));  // the output is the dragged end
  TConnJoinSource start;
  start.Mode = TConnJoinSource::kStart;
  EXPECT_TRUE(TConnJoiner::SourceHasSource(start, true));
  EXPECT_STREQ(TConnJoiner::JoinQuestionKey(true), "JoinConnsDoubleOut");
  EXPECT_STREQ(TConnJoiner::JoinQuestionKey(false), "JoinConns");
}

TEST_F(ConnEdit, JoinedBusesShareChannelsAndConnectionsMoveToTheTarget) {
  TBus* target = AddBus(0, 300, 200);
  target->AddChannel(ConnEditChannel("s"));
  TBus* other = AddBus(0, 300, 400);
  other->AddChannel(ConnEditChannel("s"));
  other->AddChannel(ConnEditChannel("t"));
  TPlainConnection* onOther = ConnectToBus("A", other, 100, 400);
  // Puts the connection on the channel that target lacks, so the join has to bring both the
  // channel and its user across. The links are compiled after this change.
  static_cast<TConnBusPoint*>(onOther->Point(1))->VarName = "t";
  sub->CompileAllLinks();
  // Noted before the join, to show afterwards that onOther was moved to this very bus.
  const int32_t targetId = target->RuntimeId;
  const std::string before = Text();
  TConnJoinSource source;
  source.Connection = other;
  source.Point = 0;  // its end at (0, 400) is dropped on the target's end
  ASSERT_TRUE(TConnJoiner(sub).JoinBuses(source, {target, 1, 0}, TPoint{0, 200}));
  // The shared name s is merged and t is added: 2 channels, not 3.
  ASSERT_EQ(target->ChannelCount(), 2);
  EXPECT_GE(target->IndexOfChannel("t"), 0);
  // Two points of each bus, less the dropped end: 2 + 2 - 1 = 3.
  EXPECT_EQ(target->PointCount(), 3);
  EXPECT_TRUE(onOther->RefersToBus(targetId));
  // The id and the direct pointer both have to change over; a pointer left behind would still lead
  // to the bus that was merged away.
  EXPECT_EQ(static_cast<TConnBusPoint*>(onOther->Point(1))->Bus, target);
  ExpectOneStep(before);
}

// ------------------------------------------------------------ dropped ends

TEST(ConnDropDecision, TheKindOfEndAndWhatLiesThereDecide) {
  using T = TDropTarget;
  using O = TDropOutcome;
  // The decision works on plain facts, so the table needs no scheme. Each row stands alone and
  // their order does not matter.
  struct Case {
    // Kind 0 is a free point, 1 a block-variable end, 2 a bus-channel end and 3 a bus-port end.
    // The degree is the number of segments meeting at the point; 1 is a dead end.
    int32_t pointKind, degree;
    bool bus;
    T target;
    // Set, it turns a join with a plain connection into a mere move. For a free dead end the same
    // drop gives JoinConnections without it and Move with it.
    bool noBranches;
    O outcome;
  };
  const Case cases[] = {
      // Free points: only a dead end attaches or joins.
      {0, 2, false, T::PlainConnection, false, O::Move},
      {0, 1, false, T::PlainConnection, false, O::JoinConnections},
      {0, 1, false, T::PlainConnection, true, O::Move},
      {0, 1, true, T::PlainConnection, false, O::Move},
      {0, 1, false, T::Bus, false, O::DropOnBus},
      {0, 1, true, T::Bus, false, O::JoinBuses},
      {0, 1, false, T::Nothing, false, O::Move},
      {0, 1, false, T::Block, false, O::DropOnBlock},
      {0, 1, true, T::PortBlock, false, O::DropBusOnBlock},
      {0, 1, true, T::Block, false, O::Move},
      // Block-variable ends.
      {1, 1, false, T::Bus, false, O::DropOnBus},
      {1, 1, false, T::PlainConnection, false, O::JoinConnections},
      {1, 1, false, T::PlainConnection, true, O::Move},
      {1, 1, false, T::Nothing, false, O::DetachToFreePoint},
      {1, 1, false, T::Block, false, O::DropOnBlock},
      // Bus-channel ends.
      {2, 1, false, T::Nothing, false, O::DetachFromBus},
      {2, 1, false, T::Block, false, O::DropOnBlock},
      {2, 1, false, T::OwnBus, false, O::Move},
      {2, 1, false, T::Bus, false, O::DropOnBus},
      {2, 1, false, T::PlainConnection, false, O::JoinConnections},
      {2, 1, false, T::PlainConnection, true, O::Move},
      // Bus-port ends.
      {3, 1, true, T::PlainConnection, false, O::DetachToFreePoint},
      {3, 1, false, T::Bus, false, O::DetachToFreePoint},
      {3, 1, true, T::Bus, false, O::JoinBuses},
      {3, 1, true, T::Nothing, false, O::DetachToFreePoint},
      {3, 1, true, T::Block, false, O::DetachToFreePoint},
      {3, 1, true, T::OwnPortBlock, false, O::Move},
      {3, 1, true, T::PortBlock, false, O::DropBusOnBlock},
  };
  // The rows carry no names, so a failure is reported by its position, counted from 0.
  int row = 0;
  for (const Case& c : cases) {
    TDropFacts f;
    f.PointKind = c.pointKind;
    f.Degree = c.degree;
    f.DraggedIsBus = c.bus;
    f.Target = c.target;
    f.DisableBranchConnections = c.noBranches;
    EXPECT_EQ(DecideConnDrop(f), c.outcome) << "row " << row;
    ++row;
  }
}

TEST_F(ConnEdit, PartEditsAreOneStepAndSendTheirNotice) {
  // Handles exist only on curved segments, so segment 0 is made a curve before the handle cases
  // run.
  auto curveAb = [&] { ab->ReplaceSegment(std::make_unique<TConnBezier>(0, 1, 5, 5, -5, -5), 0); };
  curveAb();
  // The text case needs a label to move. Its anchor gets a known place first.
  ab->SetUserText("label", 0);
  ab->Label->AnchorX = 70;
  ab->Label->AnchorY = 30;
  struct Case {
    const char* what;
    std::function<bool(TConnPartEdits&)> edit;
    int32_t operation, point, line;
  };
  // The edits pile up on the same connection, because ExpectOneStep leaves them redone. The name
  // label of point 2 must therefore be moved before the case that turns this point into a free
  // one. Handle 2 is reported with point 0 and handle 3 with point 1.
  const Case cases[] = {
      {"point moved", [&](TConnPartEdits& e) { return e.MovePoint(ab, 1, TPoint{60, 70}); }, 1, 1, -1},
      {"second handle", [&](TConnPartEdits& e) { return e.MoveCurveHandle(ab, 0, 3, 4, -2); }, 3, 1, 0},
      {"first handle", [&](TConnPartEdits& e) { return e.MoveCurveHandle(ab, 0, 2, 4, -2); }, 3, 0, 0},
      {"name label", [&](TConnPartEdits& e) { return e.MoveVarName(ab, 2, 8, 6, 1.0); }, 4, 2, -1},
      {"end cut loose", [&](TConnPartEdits& e) { return e.ReplaceByFreePoint(ab, 2, TPoint{90, 90}); }, 1, 2, -1},
      {"text", [&](TConnPartEdits& e) { return e.MoveText(ab, 10, -20, 2.0); }, 5, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.Clear();
    notices.Notices.clear();
    const std::string before = Text();
    TConnPartEdits edits(sub);
    ASSERT_TRUE(c.edit(edits));
    ASSERT_FALSE(notices.Notices.empty());
    EXPECT_EQ(notices.Notices.back().Operation, c.operation);
    EXPECT_EQ(notices.Notices.back().Point, c.point);
    EXPECT_EQ(notices.Notices.back().Line, c.line);
    EXPECT_EQ(store.Top, 1);
    ExpectOneStep(before);
  }
  // The cut from the table is still in force after the last redo.
  EXPECT_EQ(ab->Point(2)->GetKind(), cpkInternal);
  // The table moved the text by 10 and -20 at zoom 2, which divides evenly. The odd offsets below
  // bring out the rounding.
  const int32_t x = ab->Label->AnchorX, y = ab->Label->AnchorY;
  ASSERT_TRUE(TConnPartEdits(sub).MoveText(ab, 11, -21, 2.0));
  EXPECT_EQ(ab->Label->AnchorX, x + 5);  // pixels at zoom 2, truncated toward zero
  // -21 / 2 is -10.5 and becomes -10; rounding down would give -11.
  EXPECT_EQ(ab->Label->AnchorY, y - 10);
}

TEST_F(ConnEdit, ZeroOffsetsRecordNothing) {
  // Makes sure the first refusal below comes from the zero offset and not from a missing handle.
  ab->ReplaceSegment(std::make_unique<TConnBezier>(0, 1, 5, 5, -5, -5), 0);
  const std::string before = Text();
  TConnPartEdits edits(sub);
  EXPECT_FALSE(edits.MoveCurveHandle(ab, 0, 2, 0, 0));
  // The offset is not zero here, so the refusal comes from the kind of segment alone.
  EXPECT_FALSE(edits.MoveCurveHandle(ab, 1, 2, 3, 3));  // a straight segment has no handle
  EXPECT_FALSE(edits.MoveVarName(ab, 2, 0, 0, 1.0));
  // An edit that changes nothing must not leave an empty step for the user to undo.
  EXPECT_EQ(store.Top, 0);
  EXPECT_EQ(Text(), before);
}

TEST_F(ConnEdit, BlockNameLabelMovesByPixelsAtTheZoomAndIsPlacedByHand) {
  TBlock* a = sub->FindBlockByName("A");
  const int32_t dx = a->NameDx, dy = a->NameDy;
  const std::string before = Text();
  ASSERT_TRUE(TConnPartEdits(sub).MoveBlockName(a, 15, -9, 2.0));
  // 15 / 2 = 7.5 becomes 7 and -9 / 2 = -4.5 becomes -4, both cut toward zero.
  EXPECT_EQ(a->NameDx, dx + 7);
  EXPECT_EQ(a->NameDy, dy - 4);
  // The flag marks the name as placed by its offset.
  EXPECT_TRUE(a->Options & boNameAtOffset);
  ExpectOneStep(before);
}

// --------------------------------------------------------- line and node commands

TEST_F(ConnEdit, DeletingOnATwoPointConnectionDeletesItWholeInOneStep) {
  for (bool byNode : {true, false}) {
    SCOPED_TRACE(byNode ? "node" : "line");
    store.Clear();
    const std::string before = Text();
    const int32_t conns = ConnCount();
    TConnEditCommands commands(sub);
    // loose has a single segment, so without either its end or its line there is no connection
    // left to keep.
    ASSERT_TRUE(byNode ? commands.DeleteNode(loose, 1) : commands.DeleteLine(loose, 0));
    EXPECT_EQ(ConnCount(), conns - 1);
    // The prepared answer is a refusal, so a question would also have stopped the deletion.
    EXPECT_TRUE(gConnEditAsked.empty());
    EXPECT_EQ(store.Top, 1);
    ExpectOneStep(before);
    store.Undo();
    // Undo put the connection back at the end of the list; the next round needs the new pointer.
    loose = static_cast<TPlainConnection*>(sub->LastConn);
  }
}

TEST_F(ConnEdit, ANodeWhereBranchesMeetIsDeletedOnlyAfterYes) {
  // A branch of two segments from the middle point of A-B.
  ab->AddPoint(std::make_unique<TConnInternalPoint>(50, 120));
  ab->AddPoint(std::make_unique<TConnInternalPoint>(90, 120));
  // The added points have indices 3 and 4. Point 1 now carries three segments, 0-1, 1-2 and 1-3,
  // which makes it a branching node.
  ab->AddSegment(std::make_unique<TConnLine>(1, 3), false);
  ab->AddSegment(std::make_unique<TConnLine>(3, 4), false);
  const std::string before = Text();
  gConnEditAnswer = 7;
  EXPECT_FALSE(TConnEditCommands(sub).DeleteNode(ab, 1));
  ASSERT_EQ(gConnEditAsked.size(), 1u);
  // Only the beginning of the question is compared, so the rest of its wording may change freely.
  EXPECT_TRUE(gConnEditAsked[0].startsWith(QStringLiteral("Удаление этого узла")));
  EXPECT_EQ(Text(), before);
  // A refused command leaves neither a change nor an undo step.
  EXPECT_EQ(store.Top, 0);
  gConnEditAnswer = 6;
  const int32_t conns = ConnCount();
  ASSERT_TRUE(TConnEditCommands(sub).DeleteNode(ab, 1));
  EXPECT_GT(ConnCount(), conns);  // the connection fell apart
  EXPECT_EQ(store.Top, 1);
  ExpectOneStep(before);
}

TEST_F(ConnEdit, APointOnALineJoinsItsSegmentsCurvedOnlyWhenBothWere) {
  struct Case {
    bool firstCurved, secondCurved;
    // The expected kind of the joined segment: 0 is straight, 1 curved. One straight half is
    // enough to make the result straight.
    uint8_t kind;
  };
  for (const Case& c : {Case{false, false, 0}, Case{true, false, 0}, Case{false, true, 0},
                        Case{true, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.firstCurved) + std::to_string(c.secondCurved));
    store.Clear();
    auto segment = [](bool curved, int32_t a, int32_t b, int32_t dx1, int32_t dy1, int32_t dx2,
                      int32_t dy2) -> std::unique_ptr<TConnLine> {
      if (curved) return std::make_unique<TConnBezier>(a, b, dx1, dy1, dx2, dy2);
      return std::make_unique<TConnLine>(a, b);
    };
    // The handles differ, so a mix-up would show. Those at the outer points are (7, 0) and (-6,
    // 1); (0, -3) and (0, 4) belong to the deleted point and go with it.
    ab->ReplaceSegment(segment(c.firstCurved, 0, 1, 7, 0, 0, -3), 0);
    ab->ReplaceSegment(segment(c.secondCurved, 1, 2, 0, 4, -6, 1), 1);
    const std::string before = Text();
    notices.Notices.clear();
    ASSERT_TRUE(TConnEditCommands(sub).DeleteNode(ab, 1));
    // Only two segments meet at this node, so nothing falls apart and no question is needed.
    EXPECT_TRUE(gConnEditAsked.empty());
    ASSERT_EQ(ab->SegmentCount(), 1);
    // Operation 2 names the segment that took the place of the two.
    ASSERT_FALSE(notices.Notices.empty());
    EXPECT_EQ(notices.Notices.back().Operation, 2);
    EXPECT_EQ(notices.Notices.back().Line, 0);
    const TConnLine& joined = *ab->Segments[0];
    EXPECT_EQ(joined.GetKind(), c.kind);
    if (c.kind == 1) {
      // The outer handles stay.
      const auto& curve = static_cast<const TConnBezier&>(joined);
      EXPECT_EQ(std::vector<int32_t>({curve.DX1, curve.DY1, curve.DX2, curve.DY2}),
                std::vector<int32_t>({7, 0, -6, 1}));
    }
    ExpectOneStep(before);
    // Brings the middle point back, which the next case deletes again.
    store.Undo();
    ab = static_cast<TPlainConnection*>(sub->FirstConn);
  }
}

TEST_F(ConnEdit, AnInnerLineIsDeletedOnlyAfterYesAndSplitsTheConnection) {
  // A-(50,50)-(80,50)-B: the middle segment lies inside.
  ab->Segments.pop_back();
  ab->AddPoint(std::make_unique<TConnInternalPoint>(80, 50));
  // With the old 1-2 segment gone, the order is 0-1, 1-3, 3-2, so index 1 is the inner line.
  ab->AddSegment(std::make_unique<TConnLine>(1, 3), false);
  ab->AddSegment(std::make_unique<TConnLine>(3, 2), false);
  const std::string before = Text();
  EXPECT_FALSE(TConnEditCommands(sub).DeleteLine(ab, 1));
  ASSERT_EQ(gConnEditAsked.size(), 1u);
  EXPECT_TRUE(gConnEditAsked[0].startsWith(QStringLiteral("Удаление этой линии")));
  EXPECT_EQ(Text(), before);
  gConnEditAnswer = 6;
  const int32_t conns = ConnCount();
  ASSERT_TRUE(TConnEditCommands(sub).DeleteLine(ab, 1));
  // Two pieces remain, A to (50, 50) and (80, 50) to B, so there is exactly one connection more.
  EXPECT_EQ(ConnCount(), conns + 1);
  ExpectOneStep(before);
}

TEST_F(ConnEdit, MakingCurvedPutsTheHandlesAtOneThird) {
  for (TConnection* c = sub->FirstConn; c; c = c->Next) c->SetSelected(2);
  auto* line = new TPlainConnection(sub);
  line->AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  line->AddPoint(std::make_unique<TConnInternalPoint>(10, -5));
  line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  line->EnsureId();
  const std::string before = Text();
  TConnEditCommands commands(sub);
  // Looks the segment up anew on each call, as toggling can replace it. The cast holds only while
  // the segment is curved.
  auto handles = [&] {
    const auto& curve = static_cast<const TConnBezier&>(*line->Segments[0]);
    return std::vector<int32_t>{curve.DX1, curve.DY1, curve.DX2, curve.DY2};
  };
  ASSERT_TRUE(commands.ToggleCurve(line, 0));
  ASSERT_EQ(line->Segments[0]->GetKind(), 1);
  // The line runs by (10, -5). A third, cut toward zero, is (3, -1) from the first point, and the
  // second handle is its mirror image (-3, 1).
  EXPECT_EQ(handles(), (std::vector<int32_t>{3, -1, -3, 1}));
  ExpectOneStep(before);
  // Dragged elsewhere, straightened and curved again: one third again.
  ASSERT_TRUE(TConnPartEdits(sub).MoveCurveHandle(line, 0, 2, 20, 20));
  ASSERT_TRUE(commands.ToggleCurve(line, 0));
  EXPECT_EQ(line->Segments[0]->GetKind(), 0);
  ASSERT_TRUE(commands.ToggleCurve(line, 0));
  // The dragged handle position is not remembered through the straight state.
  EXPECT_EQ(handles(), (std::vector<int32_t>{3, -1, -3, 1}));
}

TEST_F(ConnEdit, DeletingABranchAsksOnlyWhileUndoIsOff) {
  ab->AddPoint(std::make_unique<TConnInternalPoint>(50, 120));
  // Hangs the new point 3 on the middle point as a dead end, which forms the branch to delete.
  ab->AddSegment(std::make_unique<TConnLine>(1, 3), false);
  const std::string before = Text();
  ASSERT_TRUE(TConnEditCommands(sub).DeleteBranch(ab, 3, -1));
  // While the deletion can be undone, it goes through without a question.
  EXPECT_TRUE(gConnEditAsked.empty());
  EXPECT_EQ(ab->PointCount(), 3);
  ExpectOneStep(before);
  store.Undo();
  ab = static_cast<TPlainConnection*>(sub->FirstConn);
  // From here on there is no undo step to bring a branch back, so the command has to ask first.
  store.SetSize(0);
  gConnEditAnswer = 7;
  EXPECT_FALSE(TConnEditCommands(sub).DeleteBranch(ab, 3, -1));
  ASSERT_EQ(gConnEditAsked.size(), 1u);
  EXPECT_EQ(gConnEditAsked[0], QStringLiteral("Удалить ветвь?"));
  EXPECT_EQ(Text(), before);
  gConnEditAnswer = 6;
  EXPECT_TRUE(TConnEditCommands(sub).DeleteBranch(ab, 3, -1));
  EXPECT_EQ(ab->PointCount(), 3);
}

TEST_F(ConnEdit, CommandNoticesCarryTheirOperation) {
  // Six 8-byte slots: size, connection, own point, operation, point, line.
  static_assert(sizeof(ZPX_CONNCHANGEGEOMETRYDATA) == 48);
  // The record reaches the models through an untyped pointer, so its layout is part of the
  // interface. The last slot starts at 5 * 8 = 40.
  static_assert(offsetof(ZPX_CONNCHANGEGEOMETRYDATA, OpLineNum) == 40);
  // A's end has its label placed by hand, so that the automatic placing shows.
  auto* start = static_cast<TConnVarPoint*>(ab->Point(0));
  // Without a label moved away from its automatic place, the first case might change nothing, and
  // ExpectOneStep would reject it.
  start->LabelDX = 40;
  start->Flags |= cpfLabelExplicit;
  struct Case {
    const char* what;
    std::function<bool(TConnEditCommands&)> command;
    int32_t operation, point, line;
  };
  // The cases build on each other. The node added to segment 0 goes to the end as point 3, so
  // points 1 and 2 keep their numbers for the later case and the checks after the loop.
  const Case cases[] = {
      {"name placed", [&](TConnEditCommands& c) { return c.PlaceVarNameAuto(ab, 0, 1); }, 4, 0, -1},
      {"node added", [&](TConnEditCommands& c) { return c.AddNode(ab, 0, TPoint{30, 30}) == 3; }, 1, 3, -1},
      {"made curved", [&](TConnEditCommands& c) { return c.ToggleCurve(ab, 1); }, 2, -1, 1},
      {"name at a corner", [&](TConnEditCommands& c) { return c.PlaceVarNameAtCorner(ab, 2, 4, 1); }, 4, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.Clear();
    notices.Notices.clear();
    const std::string before = Text();
    TConnEditCommands commands(sub);
    ASSERT_TRUE(c.command(commands));
    ASSERT_FALSE(notices.Notices.empty());
    EXPECT_EQ(notices.Notices.back().Operation, c.operation);
    EXPECT_EQ(notices.Notices.back().Point, c.point);
    EXPECT_EQ(notices.Notices.back().Line, c.line);
    ExpectOneStep(before);
  }
  // A corner fixes the label there; a free point has no name to place.
  const auto* end = static_cast<const TConnVarPoint*>(ab->Point(2));
  EXPECT_TRUE(end->Flags & cpfLabelFixed);
  // The corner used in the last case puts the label above the end and not to its left: y grows
  // downwards, so LabelDY is negative.
  EXPECT_GE(end->LabelDX, 0);
  EXPECT_LT(end->LabelDY, 0);
  // Point 1 is still the free middle point, so the command reports failure.
  EXPECT_FALSE(TConnEditCommands(sub).PlaceVarNameAuto(ab, 1, 1));
}

}  // namespace

namespace {

TEST_F(ConnEdit, ABusEndDroppedOnAPortBlockAttachesOnItsFrame) {
  TBus* bus = AddBus(0, 60, 200);
  TBlock* port = AddBlock("P", 100, 180);
  const TERect frame = port->GetDrawRect(0, 0, 1.0, false, true, true);
  // An empty frame would make the drop point and the expected border point meaningless.
  ASSERT_FALSE(frame.IsEmpty());
  const std::string before = Text();
  // Dropped in the middle of the block: the end lands where the line from
  // its neighbour enters the frame.
  const TPoint middle{frame.Left + frame.Width / 2, 200};
  ASSERT_TRUE(TConnPartEdits(sub).AttachBusToPort(bus, 1, port, middle));
  const TConnPoint* end = bus->Point(1);
  ASSERT_EQ(end->GetKind(), cpkBusPort);
  EXPECT_TRUE(end->RefersToBlock("P"));
  // The bus runs level at y = 200, so its line from the left meets the frame at the left border at
  // that same height, not at the drop point in the middle.
  EXPECT_EQ(end->GetPosition(false), (TPoint{frame.Left, 200}));
  EXPECT_EQ(store.Top, 1);
  ExpectOneStep(before);
}

}  // namespace
