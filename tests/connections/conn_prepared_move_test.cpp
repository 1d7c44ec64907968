// A connection moving with the selection by the point method: which points
// follow the selected objects, ends that slide along the side of their
// block, the label that keeps its place on the changed line, and the
// notices to the models at the ends.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A model block at (x, y) (frame 30 by 30) with an output "y".
TBlock* PreparedMoveBlock(TMacroBlock& parent, const char* name, int32_t x, int32_t y) {
  RegisterBuiltInVarKinds();
  TBlock* block = NewModelBlock(&parent, name);
  block->X = x;
  block->Y = y;
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8("y");
  var->SetDirLetter(uint8_t('o'));
  block->AddVar(var);
  return block;
}

struct PreparedMoveScheme {
  PreparedMoveScheme() {
    a = PreparedMoveBlock(root, "A", 100, 100);
    line = new TPlainConnection(&root);
    // From the middle of A's right side to a free point far to the right.
    auto end = BlockEnd("A", "y", false);
    end->X = 30;
    end->Y = 15;
    this->end = end.get();
    line->AddPoint(std::move(end));
    line->AddPoint(std::make_unique<TConnInternalPoint>(230, 115));
    line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  // The whole point-method move as the window runs it.
  bool Move(int32_t dx, int32_t dy) {
    line->ResetDragState();
    const bool changes = line->PrepareMove(dx, dy, -1);
    if (changes) line->AnchorText();
    if (a->Selected == 1) {
      a->X += dx;
      a->Y += dy;
    }
    line->ApplyPreparedMove();
    line->ReanchorText();
    return changes;
  }
  TPoint Free() const { return line->Point(1)->GetPosition(false); }

  TMacroBlock root{nullptr, "root", false};
  TBlock* a = nullptr;
  TPlainConnection* line = nullptr;
  TConnBlockPoint* end = nullptr;
};

TEST(ConnPreparedMove, PointsFollowOnlyTheSelectedObjectsTheyBelongTo) {
  struct Case {
    const char* what;
    bool blockSelected, lineSelected;
    int32_t dx, dy;
    TPoint end, free;
    bool changes;
  };
  const std::vector<Case> cases = {
      // The end slides along A's right side while A stays under it.
      {"block down within its side", true, false, 0, 10, {130, 115}, {230, 115}, false},
      // Leaving the side, the end is put back onto the moved side.
      {"block right", true, false, 20, 0, {150, 115}, {230, 115}, true},
      {"block and line", true, true, 20, 5, {150, 120}, {250, 120}, true},
      // The line moves, its end stays on A's (unmoved) side.
      {"line right", false, true, 20, 0, {130, 115}, {250, 115}, true},
      {"line down along the side", false, true, 0, 5, {130, 120}, {230, 120}, true},
      {"nothing selected", false, false, 20, 20, {130, 115}, {230, 115}, false},
  };
  for (const Case& k : cases) {
    PreparedMoveScheme s;
    s.line->CompileLinks(false);
    s.a->SetSelected(k.blockSelected ? 1 : 2);
    s.line->SetSelected(k.lineSelected ? 1 : 2);
    EXPECT_EQ(s.Move(k.dx, k.dy), k.changes) << k.what;
    EXPECT_EQ(s.end->GetPosition(false), k.end) << k.what;
    EXPECT_EQ(s.Free(), k.free) << k.what;
    // The end stays stored relative to its block.
    EXPECT_EQ(s.end->X, k.end.x - s.a->X) << k.what;
  }
}

TEST(ConnPreparedMove, NothingIsAppliedWithoutAPreparedMove) {
  PreparedMoveScheme s;
  s.line->CompileLinks(false);
  s.a->SetSelected(1);
  s.line->ResetDragState();
  s.line->PrepareMove(20, 0, -1);
  // A paint in between reuses the points' current positions.
  QImage image(400, 300, QImage::Format_RGB32);
  QPainter canvas(&image);
  s.line->Draw(&canvas, 0, 0, 2.0, false, 0);
  s.line->ResetDragState();
  s.line->ApplyPreparedMove();
  EXPECT_EQ(s.end->GetPosition(false), (TPoint{130, 115}));
  EXPECT_EQ(s.Free(), (TPoint{230, 115}));
}

TEST(ConnPreparedMove, TheLabelKeepsItsPlaceOnTheChangedLine) {
  PreparedMoveScheme s;
  s.line->CompileLinks(false);
  s.line->SetUserText("T", 0);
  ASSERT_TRUE(s.line->Label);
  s.line->Flags |= cfLabelShown;
  // Half way along the line, 10 above it.
  s.line->Label->SegmentIndex = -1;
  s.line->Label->AnchorX = 180;
  s.line->Label->AnchorY = 105;
  s.a->SetSelected(1);
  ASSERT_TRUE(s.Move(20, 0));
  EXPECT_EQ(s.line->Label->SegmentIndex, -1);
  EXPECT_EQ(s.line->Label->AnchorX, 190);
  EXPECT_EQ(s.line->Label->AnchorY, 105);
}

TEST(ConnPreparedMove, ThePreviewIsDrawnTwiceToVanishAndOnlyWhereTheLineChanges) {
  PreparedMoveScheme s;
  s.line->CompileLinks(false);
  s.a->SetSelected(1);
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image.copy();
  QPainter canvas(&image);
  s.line->ResetDragState();
  s.line->PrepareMove(0, 10, -1);  // the end slides: nothing to show
  s.line->DrawPreparedMove(&canvas, 0, 0, 1.0);
  EXPECT_EQ(image, blank);
  for (int pass = 0; pass < 2; ++pass) {
    s.line->PrepareMove(40, 0, -1);
    s.line->DrawPreparedMove(&canvas, 0, 0, 1.0);
    EXPECT_EQ(image == blank, pass == 1) << pass;
  }
}

TEST(ConnPreparedMove, ModelsAtTheEndsHearWhatMovedWithoutThem) {
  TGeometryNotices gate;
  struct Case {
    const char* what;
    bool blockSelected, lineSelected;
    std::vector<int32_t> operations;
  };
  const std::vector<Case> cases = {
      {"blocks moved without the line", true, false, {7}},
      {"line moved without its block", false, true, {6}},
      {"both moved", true, true, {}},
      {"neither", false, false, {}},
  };
  for (const Case& k : cases) {
    PreparedMoveScheme s;
    s.line->CompileLinks(false);
    s.a->SetSelected(k.blockSelected ? 1 : 2);
    s.line->SetSelected(k.lineSelected ? 1 : 2);
    gate.Notices.clear();
    s.line->NotifyMovedEnds();
    std::vector<int32_t> seen;
    for (const TGeometryNotice& n : gate.Notices) {
      EXPECT_EQ(n.Block, s.a) << k.what;
      seen.push_back(int32_t(n.Record.Operation));
    }
    EXPECT_EQ(seen, k.operations) << k.what;
  }
}

TEST(ConnPreparedMove, ALineBetweenTwoSelectedBlocksMovesWhole) {
  PreparedMoveScheme s;
  TBlock* b = PreparedMoveBlock(s.root, "B", 300, 100);
  auto* between = new TPlainConnection(&s.root);
  auto from = BlockEnd("A", "y", false);
  from->X = 30;
  auto to = BlockEnd("B", "y", true);
  between->AddPoint(std::move(from));
  between->AddPoint(std::move(to));
  between->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  between->CompileLinks(false);
  s.a->SetSelected(1);
  EXPECT_FALSE(between->MovesWithSelection());
  b->SetSelected(1);
  EXPECT_TRUE(between->MovesWithSelection());
  // A bend makes it a line that stretches instead.
  between->InsertPoint(0, 200, 100, false);
  EXPECT_FALSE(between->MovesWithSelection());
}

}  // namespace
