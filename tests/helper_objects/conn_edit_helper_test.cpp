/*
 * Checks the connection editor as a C++ object: a connection fills it with FillEditor, its points
 * and lines are changed by index, and ApplyEditor builds the connection's ends and segments from
 * them. Along the way the tests follow the side effects on blocks, namely the new-connection calls
 * recorded by the fake gate and the entries in each block's ConnList. The editor's points refer to
 * blocks by pointer, so one test links the helper into the live helper objects to see such a
 * pointer cleared when its block is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "helper_objects/conn_edit_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "tests/common/fake_model_call_gate.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Does nothing; its address gives the test blocks a non-null ModelFunc, and the tests read the
// calls from the gate, not from here.
int32_t EditTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// A block at (x, 0) with an output "y" and an input "u" and a model.
TBlock* EditTestBlock(TMacroBlock& parent, const char* name, int32_t x) {
  RegisterBuiltInVarKinds();
  auto* block = new TBlock(&parent, name);
  block->X = x;
  block->ModelFunc = reinterpret_cast<void*>(&EditTestModel);
  for (const auto& [varName, dir] : {std::pair{"y", 'o'}, std::pair{"u", 'i'}}) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(varName);
    var->SetDirLetter(static_cast<uint8_t>(dir));
    block->AddVar(var);
  }
  return block;
}

// The direction picks both the variable and the flag: an input end names "u" and carries cpfInput,
// an output end names "y" and carries no direction flag. Both names must match the variables
// EditTestBlock adds.
std::unique_ptr<TConnBlockPoint> EditTestEnd(const char* block, bool input, int32_t x,
                                             int32_t y) {
  auto p = std::make_unique<TConnBlockPoint>(x, y, block, input ? "u" : "y");
  if (input) p->Flags |= cpfInput;
  return p;
}

// Member order matters: the gate is constructed before the root and destroyed after it, so it is
// there for the whole life of the scheme. The blocks are made in the constructor body because they
// need the finished root as parent.
struct TEditScheme {
  TEditScheme() {
    a = EditTestBlock(root, "A", 0);
    b = EditTestBlock(root, "B", 200);
    c = EditTestBlock(root, "C", 400);
  }
  TFakeModelCallGate gate;
  TMacroBlock root{nullptr, "root", false};
  TBlock* a;
  TBlock* b;
  TBlock* c;
};

TEST(ConnEditHelper, FillingAndApplyingReproducesTheNet) {
  TEditScheme s;
  TPlainConnection original(&s.root);
  original.AddPoint(EditTestEnd("A", false, 30, 15));
  original.AddPoint(std::make_unique<TConnInternalPoint>(100, 15));
  original.AddPoint(EditTestEnd("B", true, 0, 15));
  original.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  original.AddSegment(std::make_unique<TConnBezier>(1, 2, 10, 0, -10, 5), false);
  auto* bEnd = static_cast<TConnBlockPoint*>(original.Point(2));
  bEnd->Flags |= cpfLabelExplicit | cpfLabelFixed;
  bEnd->LabelDX = -7;
  bEnd->LabelDY = 4;

  TConnEditHelper helper;
  // On an empty editor index 5 appends one point. FillEditor must drop it, or the count below
  // would be 4 instead of 3.
  helper.SetInternalPoint(5, 1, 1);  // whatever was there goes
  original.FillEditor(helper);
  ASSERT_EQ(helper.Points.size(), 3u);
  ASSERT_EQ(helper.Lines.size(), 2u);
  EXPECT_EQ(helper.Points[0].Block, s.a);
  EXPECT_EQ(helper.Points[0].Source, 1);
  EXPECT_EQ(helper.Points[2].Source, 0);
  EXPECT_EQ(helper.Points[1].Block, nullptr);
  EXPECT_EQ(helper.Points[1].X, 100);
  EXPECT_EQ(helper.Points[2].Flag1, 1);  // explicit
  EXPECT_EQ(helper.Points[2].Flag2, 0);  // fixed: not automatic
  EXPECT_TRUE(helper.Lines[1].IsBezier);
  EXPECT_EQ(helper.Lines[1].DY2, 5);

  TPlainConnection copy(&s.root);
  copy.ApplyEditor(helper);
  ASSERT_EQ(copy.PointCount(), 3);
  ASSERT_EQ(copy.SegmentCount(), 2);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(copy.Point(i)->GetKind(), original.Point(i)->GetKind()) << i;
    EXPECT_EQ(copy.Point(i)->GetPosition(false), original.Point(i)->GetPosition(false)) << i;
  }
  const auto* copied = static_cast<const TConnBlockPoint*>(copy.Point(2));
  EXPECT_EQ(copied->Block, s.b);
  // The comparison is masked to four flags, so a difference in any other bit of the copied end
  // does not fail the test.
  EXPECT_EQ(copied->Flags & (cpfInput | cpfLabelExplicit | cpfLabelFixed | cpfLabelShown),
            bEnd->Flags & (cpfInput | cpfLabelExplicit | cpfLabelFixed | cpfLabelShown));
  EXPECT_EQ(copied->LabelDX, -7);
  EXPECT_EQ(copied->LabelDY, 4);
  EXPECT_EQ(copy.Segment(1)->GetKind(), 1);
  // The source and destinations are indexes into the points: A's output is point 0 and B's input
  // is point 2, while the free point 1 is neither.
  EXPECT_EQ(copy.SourcePoint, 0);
  EXPECT_EQ(std::vector<int32_t>(copy.Destinations.begin(), copy.Destinations.end()),
            std::vector<int32_t>{2});
  EXPECT_EQ(copy.SourceBlock, s.a);
  // Both blocks at the new ends were new to the connection.
  EXPECT_EQ(s.gate.BlocksCalled(ZPX_BFM_NEWCONNECTION), (std::vector<std::string>{"A", "B"}));
}

TEST(ConnEditHelper, ApplyingTellsOnlyNewBlocksAndDropsOldLinks) {
  TEditScheme s;
  TPlainConnection conn(&s.root);
  conn.AddPoint(EditTestEnd("A", false, 30, 15));
  conn.AddPoint(EditTestEnd("B", true, 0, 15));
  conn.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  // Compiling first gives A and B their entries in ConnList; without it the later check that B's
  // entry went would prove nothing.
  s.a->CompileConnections();
  s.b->CompileConnections();
  ASSERT_EQ(s.b->ConnList.Count(), 1);

  TConnEditHelper helper;
  conn.FillEditor(helper);
  // B's end moves to C.
  EXPECT_EQ(helper.SetBlockPoint(1, s.c, TPoint{0, 15}, 0, 0, 5, "u"), 1);
  conn.ApplyEditor(helper);
  // A was at the connection before and after applying, so it is not told again; C is the one
  // newcomer.
  EXPECT_EQ(s.gate.BlocksCalled(ZPX_BFM_NEWCONNECTION), std::vector<std::string>{"C"});
  EXPECT_EQ(s.b->ConnList.Count(), 0);  // no entry for the end that went
  EXPECT_EQ(s.c->ConnList.Count(), 1);
  EXPECT_EQ(s.a->ConnList.Count(), 1);
  // The entry must link to the end that the connection holds now, since applying may not leave it
  // on an end that was replaced.
  EXPECT_EQ(s.a->ConnList.At(0).Link(), conn.Point(0));
}

TEST(ConnEditHelper, BlockAndBusPointsKeepAnEmptyName) {
  TEditScheme s;
  TConnEditHelper helper;
  // An empty variable name is no reason to refuse, unlike a null block; index 4 is past the end,
  // so the point lands at 0.
  EXPECT_EQ(helper.SetBlockPoint(4, s.a, TPoint{}, 0, 0, 0, ""), 0);
  ASSERT_EQ(helper.Points.size(), 1u);
  EXPECT_EQ(helper.Points[0].Block, s.a);
  EXPECT_EQ(helper.Points[0].VarName, "");
}

TEST(ConnEditHelper, DescriptionRulesAndFlagMapping) {
  TEditScheme s;
  TConnEditHelper helper;
  // Set beyond the end appends; refused points change nothing.
  EXPECT_EQ(helper.SetInternalPoint(7, 1, 2), 0);
  EXPECT_EQ(helper.SetBlockPoint(-1, nullptr, TPoint{}, 0, 0, 0, "u"), -1);
  TPlainConnection plain(&s.root);
  EXPECT_EQ(helper.SetBusPoint(-1, &plain, TPoint{}, 0, 0, 0, true, "ch"), -1);
  EXPECT_EQ(helper.Points.size(), 1u);
  // Setting a line does not check its ends: this one is appended at 0 although point 5 does not
  // exist, and IsValid reports it. Rewriting it as 0 to 0 makes the description valid, so a line
  // may join a point to itself.
  EXPECT_EQ(helper.SetLine(3, 0, 5), 0);
  EXPECT_FALSE(helper.IsValid());
  EXPECT_EQ(helper.SetLine(0, 0, 0), 0);
  EXPECT_TRUE(helper.IsValid());

  // Description bits: 1 gives cpfLabelShown, 2 cpfLabelExplicit and 8 cpfLabelPending, while 4
  // works the other way round, as cpfLabelFixed is set when it is absent. So 0 still yields
  // cpfLabelFixed, and 2 | 4 yields cpfLabelExplicit without it.
  const struct {
    int32_t description;
    uint32_t flags;  // of the point made from it (an input end)
  } cases[] = {
      {0, cpfInput | cpfLabelFixed},
      {1, cpfInput | cpfLabelShown | cpfLabelFixed},
      {2 | 4, cpfInput | cpfLabelExplicit},
      {4 | 8, cpfInput | cpfLabelPending},
  };
  for (const auto& k : cases) {
    helper.Reset();
    helper.SetBlockPoint(0, s.b, TPoint{0, 15}, 3, 4, k.description, "u");
    auto points = helper.MakePoints(false);
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0]->GetKind(), cpkBlock);
    EXPECT_EQ(static_cast<TConnBlockPoint*>(points[0].get())->Flags, k.flags) << k.description;
    // Inside a bus a block end becomes a bus-port end (no direction).
    auto ported = helper.MakePoints(true);
    // The second call still finds the point, so MakePoints builds new ends each time and does not
    // use up the description.
    ASSERT_EQ(ported[0]->GetKind(), cpkBusPort);
    EXPECT_EQ(static_cast<TConnVarPoint*>(ported[0].get())->Flags, k.flags & ~cpfInput);
  }
}

TEST(ConnEditHelper, ADestroyedBlockLeavesAFreePointAndLinesBeyondThePointsAreDropped) {
  TEditScheme s;
  // The live helper objects hear of destroyed blocks.
  auto owned = std::make_unique<TConnEditHelper>();
  // The unique_ptr remains in scope to the end of the test, and being declared after the scheme it
  // goes before the scheme does.
  LinkNewHelperObject(owned.get());
  TConnEditHelper& helper = *owned;
  helper.SetBlockPoint(0, s.c, TPoint{0, 15}, 0, 0, 4, "u");
  helper.SetInternalPoint(1, 50, 50);
  helper.SetLine(0, 0, 1);
  // Only points 0 and 1 exist, so the line to 9 is left out on applying and one segment remains.
  helper.SetLine(1, 1, 9);
  delete s.c;
  EXPECT_EQ(helper.Points[0].Block, nullptr);
  TPlainConnection conn(&s.root);
  conn.ApplyEditor(helper);
  ASSERT_EQ(conn.PointCount(), 2);
  EXPECT_EQ(conn.Point(0)->GetKind(), cpkInternal);
  // C stood at x 400, yet the free point is at (0, 15): the stored coordinates are kept as they
  // are, with no block position added.
  EXPECT_EQ(conn.Point(0)->GetPosition(false), (TPoint{0, 15}));
  EXPECT_EQ(conn.SegmentCount(), 1);
}

}  // namespace
