/*
 * Builds small block trees under a root and checks what blocks report about themselves: how many
 * others they reach through connections, their modal window counters, mouse mode, frame geometry,
 * connected indexes and variable type matches. The graph and index tests follow a fixed order:
 * create the connections, compile them on the block, then query. The remaining tests set fields or
 * counters directly and read the answer back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "block_services_support.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/var_types_compatible.h"
#include "scheme_test_support.h"
#include "variables/link_type_rules.h"

namespace {

// A connection between block ends that reports, from one end, every other
// end as the connection library does: Source 1 for an output, the block.
class TGraphTestConnection : public TConnection {
 public:
  // Each end's Point becomes the address of that end inside ends_, which gives it a unique
  // identity. The copies handed out by ListBlockEnds carry the same addresses, so ends_ must not
  // grow or be replaced after this loop.
  TGraphTestConnection(TMacroBlock* parent, std::vector<TConnBlockEnd> ends)
      : TConnection(parent), ends_(std::move(ends)) {
    for (TConnBlockEnd& end : ends_) end.Point = &end;
  }
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override { ends = ends_; }
  // Skips the end the walk came from, then filters by direction: inputs are reported only with
  // flag 0x10, outputs only with 0x20. A non-zero callback result stops the walk and is returned;
  // 0 means that every end was gone through.
  int32_t WalkFromEnd(void* point, ZPX_POINTDESCRIPTION& record, uint32_t flags, bool,
                      TEnumItemsCallback callback, void* userData) override {
    for (const TConnBlockEnd& end : ends_) {
      if (end.Point == point) continue;
      if (end.Input ? !(flags & 0x10) : !(flags & 0x20)) continue;
      ZPX_POINTDESCRIPTION reached;
      const int32_t source = end.Input ? 0 : 1;
      void* block = Parent->FindBlockByName(end.BlockName);
      auto* bytes = reinterpret_cast<uint8_t*>(&reached);
      // The record is filled by byte offset: the source number at 16 and the block pointer at 64.
      // Both must match the layout that the counting code reads.
      std::memcpy(bytes + 16, &source, sizeof source);
      std::memcpy(bytes + 64, &block, sizeof block);
      if (const int32_t r = callback(&reached, userData)) return r;
    }
    return 0;
  }

 private:
  std::vector<TConnBlockEnd> ends_;
};

// Four unconnected blocks with the variables "u" and "y". The services member is declared before
// root, so it exists before the tree is built and is destroyed after it.
struct TChain {
  TChain() {
    for (const char* name : {"A", "B", "C", "D"}) {
      TBlock* block = new TBlock(&root, name);
      AddNamedVars(*block, {{"u", 'D'}, {"y", 'D'}});
    }
  }
  void Connect(const char* from, const char* to) {
    // The first end is the output "y" of one block, the second the input "u" of the other, so a
    // walk along destinations goes from `from` to `to`.
    new TGraphTestConnection(&root, {{from, "y", false, nullptr}, {to, "u", true, nullptr}});
  }
  void Compile() {
    for (TBlock* b = root.FirstChild; b; b = b->Next) b->CompileConnections();
  }
  TBlock* Get(const char* name) { return root.FindBlockByName(name); }
  TFakeSchemeProgramServices program;
  TMacroBlock root{nullptr, "root", false};
};

// With A to B to C, C has the sources B and A, and D has none because nothing touches it. Passing
// nullptr and 0 starts from all ends of the block.
TEST(GraphCountTest, ChainAndLoop) {
  TChain chain;
  chain.Connect("A", "B");
  chain.Connect("B", "C");
  chain.Compile();
  EXPECT_EQ(chain.Get("C")->CountSimpleSourceBlocks(nullptr, 0), 2);
  EXPECT_EQ(chain.Get("A")->CountSimpleDestBlocks(nullptr, 0), 2);
  EXPECT_EQ(chain.Get("A")->CountSimpleSourceBlocks(nullptr, 0), 0);
  EXPECT_EQ(chain.Get("B")->CountSimpleSourceBlocks(nullptr, 0), 1);
  EXPECT_EQ(chain.Get("D")->CountSimpleSourceBlocks(nullptr, 0), 0);
  EXPECT_EQ(chain.Get("D")->CountSimpleDestBlocks(nullptr, 0), 0);
  // A feedback loop ends and counts nothing twice, never the start.
  chain.Connect("C", "A");
  chain.Compile();
  EXPECT_EQ(chain.Get("C")->CountSimpleSourceBlocks(nullptr, 0), 2);
  EXPECT_EQ(chain.Get("A")->CountSimpleDestBlocks(nullptr, 0), 2);
  // Only the ends at the given variable start the walk.
  const int32_t outputIndex = chain.Get("A")->VarIndexByPath("y");
  const int32_t inputIndex = chain.Get("A")->VarIndexByPath("u");
  EXPECT_EQ(chain.Get("A")->CountSimpleDestBlocks(&outputIndex, 1), 2);
  EXPECT_EQ(chain.Get("C")->CountSimpleSourceBlocks(&inputIndex, 1), 2);
}

// Two increments on S also raise the root to 2. The decrement on B then leaves S and the root at
// 1, and the last increment climbs from B through both.
TEST(BlockQueriesTest, ModalCountersOfAncestors) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* b = new TBlock(sub, "B");
  sub->IncModalWinCount();
  sub->IncModalWinCount();
  // B stays at 0; its ancestors still count down.
  b->DecModalWinCount();
  EXPECT_EQ(b->ModalWinCount, 0);
  EXPECT_EQ(sub->ModalWinCount, 1);
  EXPECT_EQ(root.ModalWinCount, 1);
  b->IncModalWinCount();
  EXPECT_EQ(b->ModalWinCount, 1);
  EXPECT_EQ(sub->ModalWinCount, 2);
  EXPECT_EQ(root.ModalWinCount, 2);
}

// bmPass counts only together with bmMouse: alone it still gives mode 0. A ModelState of 1 makes
// HasDllModel false even though the fake model stays attached.
TEST(BlockQueriesTest, MouseModeAndWorkingModel) {
  TBlock block(nullptr, "B");
  const struct {
    uint32_t flags;
    int32_t mode;
  } cases[] = {{0, 0}, {bmPass, 0}, {bmMouse, 1}, {bmMouse | bmPass, 2}};
  for (const auto& c : cases) {
    block.ModelFlags = c.flags;
    EXPECT_EQ(block.MouseMode(), c.mode) << c.flags;
  }
  EXPECT_FALSE(block.HasDllModel());
  AttachFakeModel(block);
  EXPECT_TRUE(block.HasDllModel());
  block.ModelState = 1;
  EXPECT_FALSE(block.HasDllModel());
}

// The codes are bits: 0x02 left, 0x04 right, 0x08 top, 0x10 bottom, and 1 when no side is hit. A
// corner combines two, so (0,0) gives 0x0A. Tolerance 2 still accepts y = 22 for the bottom at 20,
// but not 23. A negative tolerance is not taken by its size: x = 1 with -4 misses the left side.
TEST(BlockQueriesTest, SideCodesOfPoints) {
  TFakeSchemeProgramServices program;
  TRecordingBlock block(nullptr, "B", nullptr);
  block.Rect = TERect(0, 0, 40, 20);
  const struct {
    TPoint point;
    int32_t tolerance;
    int32_t code;
  } cases[] = {
      {{0, 0}, 0, 0x0A},  {{40, 20}, 0, 0x14}, {{0, 10}, 0, 0x02}, {{20, 20}, 2, 0x10},
      {{20, 22}, 2, 0x10}, {{20, 23}, 2, 1},   {{100, 100}, 5, 1}, {{20, 10}, 3, 1},
      {{1, 10}, -4, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(block.PointSidesAt(c.point, c.tolerance, TPoint{0, 0}), c.code)
        << c.point.x << "," << c.point.y;
  // With an offset the frame moves.
  EXPECT_EQ(block.PointSidesAt(TPoint{100, 50}, 0, TPoint{100, 50}), 0x0A);
  EXPECT_EQ(block.PointSides(TPoint{0, 0}, 0, TPoint{0, 0}), 0x0A);
}

// The point is projected onto each allowed side and kept within that side's length. For (-5,15)
// the top gives (0,0), since x is limited to 0..40. The offset in the last check moves the frame's
// corner to (10,10).
TEST(BlockQueriesTest, NearestFramePointAmongAllowedSides) {
  TFakeSchemeProgramServices program;
  TRecordingBlock block(nullptr, "B", nullptr);
  block.Rect = TERect(0, 0, 40, 20);
  const struct {
    TPoint point;
    int32_t sides;
    TPoint result;
  } cases[] = {
      {{-5, 15}, 0x08, {0, 0}},           // only the top, although the left is nearer
      {{-5, 15}, 0x1E, {0, 15}},          // every side: the left
      {{50, 30}, 0x04 | 0x10, {40, 20}},  // a tie: the earlier side (right)
      {{7, 9}, 0, {7, 9}},                // no side: the point itself
      {{20, -3}, 0x02 | 0x08, {20, 0}},
  };
  for (const auto& c : cases) {
    const TPoint p = block.NearestFramePoint(c.point, c.sides, TPoint{0, 0});
    EXPECT_EQ(p, c.result) << c.point.x << "," << c.point.y << " sides " << c.sides;
  }
  EXPECT_EQ(block.NearestFramePoint(TPoint{0, 0}, 0x08, TPoint{10, 10}), (TPoint{10, 10}));
}

// Only a numeric index after exactly the asked name counts: "u[1]" and "u[3]" give 3, while "u",
// "uu[9]" and "u[x]" add nothing. The result is -1 when no such end exists.
TEST(BlockQueriesTest, MaxConnectedIndexByName) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock* b = new TBlock(&root, "B");
  EXPECT_EQ(b->MaxConnectedIndex("u"), -1);
  for (const char* variable : {"u[1]", "u[3]", "v[7]", "u", "uu[9]", "u[x]"})
    new TGraphTestConnection(&root, {{"B", variable, true, nullptr}});
  b->CompileConnections();
  EXPECT_EQ(b->MaxConnectedIndex("u"), 3);
  EXPECT_EQ(b->MaxConnectedIndex("v"), 7);
  EXPECT_EQ(b->MaxConnectedIndex("w"), -1);
}

TEST(BlockQueriesTest, VariableTypesFollowTheAutomaticConnectionRule) {
  RegisterBuiltInVarKinds();
  std::unique_ptr<TVar> output(NewVarOfType('D', "", nullptr, false));
  output->DirLetter = 'O';
  std::unique_ptr<TVar> partner(NewVarOfType('D', "", nullptr, false));
  int32_t diagnosis = -1;
  EXPECT_EQ(VarTypesCompatible(output.get(), partner.get(), &diagnosis),
            AutoConnTypesAllowed(false, 'D', false, &diagnosis, false, 'D', 'D'));
  EXPECT_FALSE(VarTypesCompatible(nullptr, partner.get(), nullptr));
}

}  // namespace
