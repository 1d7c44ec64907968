// The plain move of a selection of blocks: trying only the connections at
// the moved blocks leaves every block, connection point and label where a
// move that tries every connection leaves them. A moved bus has the lines
// on it drawn again.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include <memory>
#include <string>
#include <vector>

#include "connections/conn_user_text.h"
#include "editor/scheme_view.h"
#include "editor/selection_mover.h"
#include "editor_test_scheme.h"
#include "undo_test_scheme.h"

namespace {

class SelectionMoverTest : public ::testing::Test, public TUndoTestScheme {
 public:
  // A feeds B and C, D feeds B, B feeds C, E stands apart with a line to
  // itself; every line has a label at a place of its own.
  void Build(bool subsystemD) {
    AddBlock("A", 10, 10);
    AddBlock("B", 100, 10);
    AddBlock("C", 200, 10);
    if (subsystemD)
      new TMacroBlock(sub, "D", false);
    else
      AddBlock("D", 100, 100);
    AddBlock("E", 300, 100);
    int32_t n = 0;
    for (TPlainConnection* c : {Connect("A", "B", 50), Connect("D", "B", 60), Connect("A", "C", 70),
                                Connect("B", "C", 150), Connect("E", "E", 330)}) {
      c->Label = std::make_unique<TConnUserText>();
      c->Label->SetText("line " + std::to_string(n));
      c->Label->AnchorX = 7 * n + 23;
      c->Label->AnchorY = 3 * n + 31;
      ++n;
    }
    sub->CompileAllLinks();
  }
  // Every block's place and every connection's points and label.
  std::string Places() {
    std::string text;
    for (TBlock* b = sub->FirstChild; b; b = b->Next)
      text += b->NameUtf8() + " at " + std::to_string(b->X) + "," + std::to_string(b->Y) + "\n";
    for (TConnection* c = sub->FirstConn; c; c = c->Next) {
      auto* plain = static_cast<TPlainConnection*>(c);
      for (int32_t i = 0; i < plain->PointCount(); ++i) {
        const TPoint p = plain->Points[size_t(i)]->GetPosition(false);
        text += " p" + std::to_string(p.x) + "," + std::to_string(p.y);
      }
      if (const TConnUserText* l = plain->Label.get())
        // Where the label is tied to no segment, its parameter means nothing.
        text += " label " + std::to_string(l->AnchorX) + "," + std::to_string(l->AnchorY) + " s" +
                std::to_string(l->SegmentIndex) +
                (l->SegmentIndex >= 0 ? " t" + std::to_string(l->Param) : std::string());
      text += "\n";
    }
    return text;
  }
};

}  // namespace

TEST_F(SelectionMoverTest, MovingBlocksAloneChangesWhatTryingEveryConnectionChanges) {
  struct TMoveCase {
    const char* what;
    bool subsystemD;
    std::vector<const char*> selected;
    bool attachedOnly;  // whether the move may try only the connections at the blocks
  };
  const TMoveCase cases[] = {
      {"one block with lines on both sides", false, {"B"}, true},
      {"a block feeding two", false, {"A"}, true},
      {"two blocks with a line between", false, {"A", "C"}, true},
      {"a block with a line to itself", false, {"E"}, true},
      {"a subsystem", true, {"D"}, false},
      {"a block beside a subsystem", true, {"B"}, true},
  };
  for (const TMoveCase& k : cases) {
    SCOPED_TRACE(k.what);
    std::string moved[2];
    for (int whole = 0; whole < 2; ++whole) {
      while (sub->LastConn) delete sub->LastConn;
      while (sub->LastChild) delete sub->LastChild;
      Build(k.subsystemD);
      for (const char* name : k.selected) sub->FindBlockByName(name)->SetSelected(1);
      // Pending links make the move try every connection.
      sub->LinksPending = whole == 1;
      std::vector<TConnection*> attached;
      EXPECT_EQ(TSelectionMover::ConnsOfMovedBlocks(sub, attached), k.attachedOnly && !whole);
      TSelectionMover::MoveSelected(sub, 30, -20, TSelectionMover::kReasonMouse);
      sub->LinksPending = false;
      moved[whole] = Places();
    }
    EXPECT_EQ(moved[0], moved[1]);
    EXPECT_NE(moved[0].find("label"), std::string::npos);
  }
}

// A bus dragged in a scheme window: the line whose end follows the bus is
// drawn again where it was and where it is now, whichever way the drag
// moves the selection; the window drawn only at the changed places then
// shows what a paint of the whole window shows.
TEST_F(SelectionMoverTest, AMovedBusHasTheLinesWhoseEndsFollowItDrawnAgain) {
  struct TDrag {
    const char* what;
    bool withPoints;  // the drag that moves the points of the lines with the selection
  };
  for (const TDrag& drag : {TDrag{"plain drag", false}, TDrag{"drag with points", true}}) {
    SCOPED_TRACE(drag.what);
    while (sub->LastConn) delete sub->LastConn;
    while (sub->LastChild) delete sub->LastChild;
    SetEditorTestWorkspace(sub, 600, 400);
    TBus* bus = AddBus(20, 400, 200);
    // A slanting line from a free end at the top to the bus.
    auto* line = new TPlainConnection(sub);
    line->AddPoint(std::make_unique<TConnInternalPoint>(60, 60));
    auto onBus = std::make_unique<TConnBusPoint>(220, 200, bus->RuntimeId, "s");
    onBus->Flags |= cpfInput;
    line->AddPoint(std::move(onBus));
    line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    line->EnsureId();
    sub->CompileAllLinks();
    const auto middle = [line] {
      const TPoint a = line->Points[0]->GetPosition(false);
      const TPoint b = line->Points[1]->GetPosition(false);
      return QPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    TSchemeView view;
    view.System = sub;
    view.SetClientSize(600, 400);
    view.PaintDirect();
    const QPoint wasAt = middle();
    const QRgb lineColour = view.Screen.pixel(wasAt);
    ASSERT_NE(lineColour, qRgb(255, 255, 255)) << "the line is drawn";

    bus->SetSelected(1);
    if (drag.withPoints)
      TSelectionMover::MoveWithPoints(sub, 0, 80, -1, nullptr, false,
                                      TSelectionMover::kReasonMouse);
    else
      TSelectionMover::MoveSelected(sub, 0, 80, TSelectionMover::kReasonMouse);
    ASSERT_EQ(line->Points[1]->GetPosition(false).y, 280) << "the end followed the bus";
    const QPoint isAt = middle();

    const QRegion drawn = view.RedrawChangedObjects({}, true);
    EXPECT_TRUE(drawn.contains(wasAt));
    EXPECT_TRUE(drawn.contains(isAt));
    EXPECT_EQ(view.Screen.pixel(wasAt), qRgb(255, 255, 255)) << "the old line is gone";
    EXPECT_EQ(view.Screen.pixel(isAt), lineColour) << "the new line is drawn";
    const QImage partly = view.Screen.copy();
    view.PaintDirect();
    EXPECT_TRUE(partly == view.Screen) << "partly drawn differs from drawn whole";
  }
}
