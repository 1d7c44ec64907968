// Align, mirror and exchange of blocks: the geometry they give, what they
// refuse, the notices models hear, and one undo step each that undo and
// redo take back and bring again (the subsystem's text compared).

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "editor/block_arrange_commands.h"
#include "editor/selection_mover.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "model_api/zpx_call_modes.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/model_call_gate.h"
#include "scheme_files/block_text.h"
#include "editor_test_scheme.h"
#include "scheme_edit_test_support.h"
#include "tests/common/fake_model_call_gate.h"

namespace {

// Gives the test blocks a model function that does nothing and returns 0. The notices themselves
// are read from gate_, which records the calls.
int32_t ArrangeTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// Holds a fresh root subsystem for each test, together with the recorders for host notices,
// message boxes and model calls. Tests set up blocks, run one arrange command and compare either
// coordinates or the subsystem's whole text.
class BlockArrange : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 1000);
  }
  // TearDown runs before the members are destroyed, so the root goes while the gate and the other
  // recorders are still in place. Tests that replace root_ delete the old one themselves, and this
  // deletes the last.
  void TearDown() override { delete root_; }
  TEditTestBlock* Add(const char* name, int32_t x, int32_t y, int32_t w = 40, int32_t h = 30) {
    TEditTestBlock* b = AddEditTestBlock(root_, name, x, y);
    b->BlockData.Width = w;
    b->BlockData.Height = h;
    b->ModelFunc = reinterpret_cast<void*>(&ArrangeTestModel);
    b->ModelState = 2;
    return b;
  }
  // Without ids: restoring a block gives it a fresh one.
  std::string Text() {
    // The whole subsystem is written to memory, so a comparison also notices changes to blocks and
    // connections that a test does not look at one by one.
    TLocalMemIO io;
    io.CreateAdaptive(4096, 0, 0);
    WriteBlockText(*root_, &io, 0, 0, false, true, std::string(), false);
    const std::string text(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
    return std::regex_replace(text, std::regex(" id -?[0-9]+"), "");
  }
  // One undo step: undo gives `before`, redo gives the state after.
  void ExpectOneUndoStep(const std::string& before) {
    // Call it with an undo history that was empty before the command: after one Undo nothing may
    // be left to undo, which shows that the command made a single step. It ends with Redo, so the
    // caller continues in the state after the command.
    const std::string after = Text();
    ASSERT_NE(after, before);
    ASSERT_TRUE(SysUndoHolder().CanUndo());
    SysUndoHolder().Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(SysUndoHolder().CanUndo());
    SysUndoHolder().Redo();
    EXPECT_EQ(Text(), after);
  }
  std::vector<int32_t> Xs(std::initializer_list<TBlock*> blocks) {
    std::vector<int32_t> out;
    for (TBlock* b : blocks) out.push_back(b->X);
    return out;
  }

  TEditTestCreation creation_;
  TRecordingEditHost host_;
  TEditTestBoxes boxes_;
  TFakeModelCallGate gate_;
  TMacroBlock* root_ = nullptr;
};

}  // namespace

TEST_F(BlockArrange, AlignAndDistributeAlongOneAxis) {
  // The expected values follow from the edges. Middles are at 20, 60 and 230, so mode 2 gives 0,
  // 10, -10. Right edges are at 40, 70 and 260, so mode 3 gives 220, 240, 200. For mode 6 the span
  // of 260 less the widths of 120 leaves 140, two gaps of 70, and B goes to 40 + 70 = 110.
  struct TCase {
    const char* Name;
    int32_t Mode;
    // In modes 4 to 7, -1 spaces the blocks evenly between the outer two, and 0 or more is a fixed
    // distance. In mode 6 that distance is the gap between neighbours: with 0, B starts at 40 and
    // C at 40 + 20 = 60.
    int32_t Spacing;
    std::vector<int32_t> Expected;  // x of A, B, C
  } cases[] = {
      // Widths 40, 20, 60 at x 0, 50, 200.
      {"left edges", 1, -1, {0, 0, 0}},
      {"middles to the smallest middle", 2, -1, {0, 10, -10}},
      {"right edges to the rightmost", 3, -1, {220, 240, 200}},
      {"distribute left edges evenly: the outer two stay", 4, -1, {0, 100, 200}},
      {"middles evenly", 5, -1, {0, 115, 200}},
      {"equal gaps evenly", 6, -1, {0, 110, 200}},
      {"equal gaps of 0: edge to edge", 6, 0, {0, 40, 60}},
      {"left edges at a fixed distance", 4, 30, {0, 30, 60}},
      {"right edges evenly", 7, -1, {0, 130, 200}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new root and an undo history made for it. The history is local to the loop
    // body, so it is gone before the next pass deletes the root it was made for.
    delete root_;
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 1000);
    TEditTestUndo undo(true, root_);
    TBlock* a = Add("A", 0, 0, 40);
    TBlock* b = Add("B", 50, 100, 20);
    TBlock* cc = Add("C", 200, 200, 60);
    for (TBlock* x : {a, b, cc}) x->SetSelected(1);
    const std::string before = Text();
    TAlignChoice choice;
    choice.Horizontal = c.Mode;
    choice.Spacing = c.Spacing;
    ASSERT_TRUE(TBlockArrangeCommands(root_, host_).Align(choice, nullptr, false, false));
    EXPECT_EQ(Xs({a, b, cc}), c.Expected);
    EXPECT_EQ(b->Y, 100);  // the other axis stays
    ExpectOneUndoStep(before);
  }
}

TEST_F(BlockArrange, TheReferenceCountsOnlyWhileSelectedAndAsked) {
  TEditTestUndo undo(true, root_);
  TBlock* a = Add("A", 0, 0);
  TBlock* b = Add("B", 100, 0);
  TBlock* c = Add("C", 300, 0);
  TBlock* outside = Add("D", 500, 0);
  a->SetSelected(1); b->SetSelected(1);
  TAlignChoice choice;
  choice.Horizontal = 1;
  choice.ToReference = true;
  // Not selected: the leftmost left edge.
  TBlockArrangeCommands(root_, host_).Align(choice, outside, false, false);
  EXPECT_EQ(Xs({a, b}), (std::vector<int32_t>{0, 0}));
  // B goes back to 100 so that the next call has something to move. C is now selected and is the
  // reference, so its left edge at 300 wins over the smaller ones.
  b->X = 100;
  c->SetSelected(1);
  TBlockArrangeCommands(root_, host_).Align(choice, c, false, false);
  EXPECT_EQ(Xs({a, b, c}), (std::vector<int32_t>{300, 300, 300}));
  // With ToReference off, the same reference is ignored: A at 0 is the leftmost again, and B and C
  // come to it.
  a->X = 0;
  choice.ToReference = false;
  TBlockArrangeCommands(root_, host_).Align(choice, c, false, false);
  EXPECT_EQ(a->X, 0);
  EXPECT_EQ(c->X, 0);
  // Each of the three calls reports to the host exactly once.
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{2, 2, 2}));
}

TEST_F(BlockArrange, AlignRefusesOneBlockOrNoModeAndKeepsTheSelectionWithThePointMethod) {
  TEditTestUndo undo(true, root_);
  TBlock* a = Add("A", 0, 0);
  TBlock* b = Add("B", 100, 50);
  a->SetSelected(1);
  TAlignChoice choice;
  choice.Vertical = 1;
  EXPECT_FALSE(TBlockArrangeCommands(root_, host_).Align(choice, nullptr, false, false));
  b->SetSelected(1);
  // A default choice has no mode on either axis, so it is refused even with two blocks selected.
  // Neither refusal may leave an undo step.
  EXPECT_FALSE(TBlockArrangeCommands(root_, host_).Align(TAlignChoice{}, nullptr, false, false));
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  const std::string before = Text();
  ASSERT_TRUE(TBlockArrangeCommands(root_, host_).Align(choice, nullptr, true, false));
  EXPECT_EQ(b->Y, 0);
  // The point method moves the blocks one by one, each as its own selection, so the original
  // selection has to be back at the end.
  EXPECT_EQ(a->Selected, 1);
  EXPECT_EQ(b->Selected, 1);
  ExpectOneUndoStep(before);
}

TEST_F(BlockArrange, FixedBlocksAreFreedInsideTheStep) {
  TEditTestUndo undo(true, root_);
  TBlock* a = Add("A", 0, 0);
  TBlock* b = Add("B", 100, 50);
  a->SetSelected(1); b->SetSelected(1);
  b->Options |= boPositionFixed;
  // The text is taken with the fixed bit already set, so the freeing of the block falls inside the
  // step that undo takes back. The last argument of Align, true here, asks for that freeing.
  const std::string before = Text();
  TAlignChoice choice;
  choice.Horizontal = 1;
  TBlockArrangeCommands(root_, host_).Align(choice, nullptr, false, true);
  EXPECT_EQ(b->X, 0);
  EXPECT_EQ(b->Options & boPositionFixed, 0u);
  ExpectOneUndoStep(before);
}

TEST_F(BlockArrange, MirrorReflectsAcrossTheMiddleOfTheBounds) {
  TEditTestUndo undo(true, root_);
  TBlock* a = Add("A", 0, 0, 40);
  TBlock* b = Add("B", 200, 50, 40);
  TBlock* c = Add("C", 600, 0, 100);
  a->SetSelected(1); b->SetSelected(1);
  const std::string before = Text();
  // Selected only: bounds 0..240, C = 240; a block's new x = C − x − w.
  ASSERT_TRUE(TBlockArrangeCommands(root_, host_).Mirror(true, false, false, false, nullptr));
  // A goes to 240 - 0 - 40 = 200 and B to 240 - 200 - 40 = 0. C is not selected, so it neither
  // widens the bounds nor moves.
  EXPECT_EQ(Xs({a, b, c}), (std::vector<int32_t>{200, 0, 600}));
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{8}));
  ExpectOneUndoStep(before);
  // All objects, vertically: bounds 0..80 in y.
  SysUndoHolder().Undo();
  // The check above ended with a redo, hence the extra Undo before this call. The second flag
  // takes in the unselected C as well; with height 30, A and C go to 80 - 0 - 30 = 50 and B to 80
  // - 50 - 30 = 0.
  TBlockArrangeCommands(root_, host_).Mirror(false, true, false, false, nullptr);
  EXPECT_EQ(a->Y, 50);
  EXPECT_EQ(b->Y, 0);
  EXPECT_EQ(c->Y, 50);
}

TEST_F(BlockArrange, ExchangeSwapsTheFirstTwoSelectedBlocksAndTheirEnds) {
  TEditTestUndo undo(true, root_);
  TBlock* a = Add("A", 0, 0);
  // X lies between A and B in the order of adding but is not selected, and C is the third selected
  // block; both must stay where they are.
  TBlock* x = Add("X", 500, 500);
  TBlock* b = Add("B", 200, 100);
  TBlock* c = Add("C", 400, 0);
  a->Options |= boPositionFixed;  // moved without a question
  a->SetSelected(1); b->SetSelected(1); c->SetSelected(1);
  // A line from A's right edge to a free point.
  auto* line = new TPlainConnection(root_);
  line->Points.push_back(std::make_unique<TConnBlockPoint>(40, 15, "A", "y"));
  line->Points.push_back(std::make_unique<TConnInternalPoint>(100, 15));
  line->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  root_->CompileAllLinks();
  // The label is placed before the text is taken, so its position is already part of the state
  // that undo must give back.
  line->Points[0]->AutoPlaceLabel(line, 0);
  const std::string before = Text();
  // Drops the calls made while the scheme was built, so that the counts below belong to the
  // exchange alone.
  gate_.Calls.clear();
  EXPECT_EQ(TBlockArrangeCommands(root_, host_).Exchange(), TExchangeOutcome::Exchanged);
  EXPECT_EQ(a->X, 200);
  EXPECT_EQ(a->Y, 100);
  EXPECT_EQ(b->X, 0);
  EXPECT_EQ(b->Y, 0);
  EXPECT_EQ(c->X, 400);
  EXPECT_EQ(x->X, 500);
  // The end now names B, which stands where A stood: it keeps its place.
  auto* end = dynamic_cast<TConnBlockPoint*>(line->Points[0].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->BlockName, "B");
  EXPECT_EQ(end->GetPosition(false).x, 40);
  EXPECT_EQ(end->GetPosition(false).y, 15);
  // Equal sizes: no model hears of a new size.
  EXPECT_EQ(gate_.Count(ZPX_BFM_RESIZED), 0);
  EXPECT_TRUE(TEditTestBoxes::Texts().empty());
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{8}));
  ExpectOneUndoStep(before);
}

TEST_F(BlockArrange, ExchangeOfDifferentSizesTellsTheModels) {
  TEditTestUndo undo(true, root_);
  TBlock* a = Add("A", 0, 0, 40, 30);
  TBlock* b = Add("B", 200, 100, 60, 50);
  // Only A may change its size, so there is one request to resize and one notice of the new size,
  // both because of A. B takes A's place with its own 60 by 50.
  a->Options |= boSizeable;
  a->SetSelected(1); b->SetSelected(1);
  gate_.Calls.clear();
  TBlockArrangeCommands(root_, host_).Exchange();
  EXPECT_EQ(a->X, 200);
  EXPECT_EQ(b->X, 0);
  // A is sizeable and takes B's size (its model accepts); B keeps its own.
  EXPECT_EQ(gate_.Count(ZPX_BFM_RESIZE), 1);
  EXPECT_EQ(a->BlockData.Width, 60);
  EXPECT_EQ(b->BlockData.Width, 60);
  EXPECT_EQ(gate_.Count(ZPX_BFM_RESIZED), 1);
}

// An end that the smaller block's place leaves inside the larger block goes
// to where its line leaves the new frame, not to the nearest border.
TEST_F(BlockArrange, ExchangeOfDifferentSizesPutsEndsWhereTheirLinesLeaveTheFrame) {
  TBlock* a = Add("A", 0, 0, 40, 30);
  TBlock* b = Add("B", 200, 100, 60, 50);
  a->SetSelected(1); b->SetSelected(1);
  auto* line = new TPlainConnection(root_);
  line->Points.push_back(std::make_unique<TConnBlockPoint>(40, 15, "A", "y"));
  line->Points.push_back(std::make_unique<TConnInternalPoint>(100, 15));
  line->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  root_->CompileAllLinks();
  // B, 60 by 50, now stands at 0, 0, and the old end at (40, 15) lies inside it: 15 from the top
  // but 20 from the right. The line runs level towards (100, 15), so the end must move right to
  // the frame and keep y 15.
  ASSERT_EQ(TBlockArrangeCommands(root_, host_).Exchange(), TExchangeOutcome::Exchanged);
  auto* end = dynamic_cast<TConnBlockPoint*>(line->Points[0].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->BlockName, "B");
  const TERect frame = b->GetDrawRect(0, 0, 1.0, false, true, true);
  ASSERT_EQ(frame.Left, 0);
  // The top border is nearer to (40, 15); the line towards (100, 15) leaves
  // through the right one.
  EXPECT_EQ(end->GetPosition(false), (TPoint{frame.Right(), 15}));
}

TEST_F(BlockArrange, ExchangeRefusesASubsystemAndABusPortWithABus) {
  TEditTestUndo undo(true, root_);
  auto* sub = new TMacroBlock(root_, "S", false);
  sub->X = 0;
  auto* port = new TBusPortBlock(root_, "P");
  port->X = 300;
  auto* bus = new TBus(root_);
  // The bus ends at subsystem S, which makes the exchange with the bus port a refused one. The
  // refusal comes before any change: the text stays equal and no undo step appears.
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "p1"));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(100, 100));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  sub->SetSelected(1); port->SetSelected(1);
  const std::string before = Text();
  EXPECT_EQ(TBlockArrangeCommands(root_, host_).Exchange(), TExchangeOutcome::RefusedForBus);
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  // Two subsystems with buses are exchanged.
  auto* other = new TMacroBlock(root_, "T", false);
  other->X = 500;
  // Only the value 1 counts as selected here, so 2 takes the port out and leaves S and T as the
  // pair to exchange.
  port->SetSelected(2);
  other->SetSelected(1);
  EXPECT_EQ(TBlockArrangeCommands(root_, host_).Exchange(), TExchangeOutcome::Exchanged);
  EXPECT_EQ(sub->X, 500);
  EXPECT_EQ(other->X, 0);
  auto* end = dynamic_cast<TConnBusBlockPoint*>(bus->Points[0].get());
  ASSERT_NE(end, nullptr);
  // The bus stays at its place and its end is renamed to the block that now stands there, as with
  // ordinary connections.
  EXPECT_EQ(end->BlockName, "T");
}

TEST_F(BlockArrange, ExchangeNeedsTwoSelectedBlocks) {
  TBlock* a = Add("A", 0, 0);
  a->SetSelected(1);
  EXPECT_EQ(TBlockArrangeCommands(root_, host_).Exchange(), TExchangeOutcome::Nothing);
  // Nothing was exchanged, so the host must not hear of a modification.
  EXPECT_TRUE(host_.Modified.empty());
}

TEST_F(BlockArrange, SizeablePictureBlocksRescaleOnlyWhenTheirProportionsAgree) {
  InstallPictureLibraryHooks();
  struct TCase {
    const char* Name;
    // Size of B's picture; A's is 40 by 20. At 80 by 40 both are 2 to 1, so A grows by 80 / 40 =
    // 2. At 30 by 30 the proportions differ and A keeps scale 1.
    int32_t OtherW, OtherH;
    double ScaleOfA;  // after the exchange
  } cases[] = {
      {"same proportions: both rescaled", 80, 40, 2.0},
      {"proportions apart: moved only", 30, 30, 1.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    delete root_;
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 1000);
    TEditTestUndo undo(true, root_);
    auto pictureBlock = [&](const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
      TEditTestBlock* b = Add(name, x, y);
      b->ModelFlags &= ~uint32_t(bmDraw);
      b->Options |= boSizeable;
      auto* picture = new TGraphContainer();
      (new TGraphBox(picture))->Rect = TERect(0, 0, w, h);
      b->SetPicture(picture);
      return b;
    };
    TBlock* a = pictureBlock("A", 0, 0, 40, 20);
    TBlock* b = pictureBlock("B", 300, 200, c.OtherW, c.OtherH);
    a->SetSelected(1); b->SetSelected(1);
    // The frames are taken before the exchange, because afterwards each block's upper left corner
    // must be where the other's was, whether or not it was rescaled.
    const TERect ra = a->GetDrawRect(0, 0, 1.0, false, true, true);
    const TERect rb = b->GetDrawRect(0, 0, 1.0, false, true, true);
    ASSERT_EQ(TBlockArrangeCommands(root_, host_).Exchange(), TExchangeOutcome::Exchanged);
    EXPECT_DOUBLE_EQ(a->Picture->ScaleFactor, c.ScaleOfA);
    const TERect na = a->GetDrawRect(0, 0, 1.0, false, true, true);
    const TERect nb = b->GetDrawRect(0, 0, 1.0, false, true, true);
    EXPECT_EQ(na.Left, rb.Left);
    EXPECT_EQ(na.Top, rb.Top);
    EXPECT_EQ(nb.Left, ra.Left);
    EXPECT_EQ(nb.Top, ra.Top);
    // (The undo images of pictures need the picture storage of the
    // program; the undo step of an exchange is shown above.)
  }
}

// With the point method each block moves as a selection of its own; the
// connections and buses end up, and the models hear, just as when every
// block's move walks all the connections.
TEST_F(BlockArrange, PointMethodAlignGivesWhatBlockByBlockMovesGive) {
  // Builds the same scheme in any root, so that one copy can go through Align and the other
  // through single moves. It mixes the kinds of ends that a move has to carry along: blocks, a bus
  // port and a point on a bus.
  const auto build = [this](TMacroBlock* root) {
    SetEditorTestWorkspace(root, 1000, 1000);
    const struct {
      const char* name;
      int32_t x, y;
    } blocks[] = {{"A", 300, 0}, {"B", 100, 100}, {"C", 200, 200}, {"D", 450, 300}, {"E", 600, 600}};
    for (const auto& b : blocks) {
      TEditTestBlock* block = AddEditTestBlock(root, b.name, b.x, b.y);
      block->ModelFunc = reinterpret_cast<void*>(&ArrangeTestModel);
      block->ModelState = 2;
      // E stays unselected, so the connection from D to E has one end that moves and one that does
      // not.
      block->SetSelected(b.name[0] == 'E' ? 0 : 1);
    }
    auto* port = new TBusPortBlock(root, "P");
    port->X = 500;
    port->Y = 500;
    port->SetSelected(1);
    // Each line leaves the right edge of one block, passes a free point at (midX, 420) and ends at
    // the left edge of the next. The different midX values keep the free points apart.
    const auto line = [root](const char* from, const char* to, int32_t midX) {
      auto* c = new TPlainConnection(root);
      c->Points.push_back(std::make_unique<TConnBlockPoint>(40, 15, from, "y"));
      c->Points.push_back(std::make_unique<TConnInternalPoint>(midX, 420));
      c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 15, to, "u"));
      c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
      c->Segments.push_back(std::make_unique<TConnLine>(1, 2));
      return c;
    };
    line("A", "B", 520);
    line("B", "C", 530);
    line("D", "E", 540);
    auto* bus = new TBus(root);
    bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", "p1"));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(50, 800));
    bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    auto* onBus = new TPlainConnection(root);
    onBus->Points.push_back(std::make_unique<TConnBlockPoint>(40, 15, "E", "y"));
    // The end on the bus refers to it by its RuntimeId, so the bus must exist before this
    // connection is made.
    onBus->Points.push_back(std::make_unique<TConnBusPoint>(200, 700, bus->RuntimeId, "x"));
    onBus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    root->CompileAllLinks();
  };
  const auto textOf = [](TMacroBlock* root) {
    TLocalMemIO io;
    io.CreateAdaptive(4096, 0, 0);
    WriteBlockText(*root, &io, 0, 0, false, true, std::string(), false);
    // The ids differ between the two roots even when everything else agrees, so they are cut out
    // before comparing.
    return std::regex_replace(std::string(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition())),
                              std::regex(" id -?[0-9]+"), "");
  };

  build(root_);
  // Building may call models too; only the calls made by Align are to be compared.
  gate_.Calls.clear();
  TAlignChoice choice;
  choice.Horizontal = 1;
  choice.Vertical = 1;
  ASSERT_TRUE(TBlockArrangeCommands(root_, host_).Align(choice, nullptr, true, false));
  // A copy, because the same recorder is cleared and used again for the second scheme.
  const auto calls = gate_.Calls;

  // The same moves, each a move of the selection with every connection.
  TMacroBlock other(nullptr, "root", false);
  build(&other);
  // The selected blocks are remembered first, since DeselectAll below would lose them and each one
  // is then selected alone.
  std::vector<TBlock*> moving;
  for (TBlock* b = other.FirstChild; b; b = b->Next)
    if (b->Selected == 1) moving.push_back(b);
  other.DeselectAll();
  gate_.Calls.clear();
  // Horizontal moves come first and vertical ones second. The order matters, because the recorded
  // calls are compared as a sequence.
  for (const bool horizontal : {true, false}) {
    std::vector<TBlock*> sorted = moving;
    // A stable sort keeps blocks with equal edges in their order in the subsystem, so the order of
    // the moves is definite.
    std::stable_sort(sorted.begin(), sorted.end(), [horizontal](TBlock* a, TBlock* b) {
      const TERect ra = a->GetDrawRect(0, 0, 1.0, false, true, true);
      const TERect rb = b->GetDrawRect(0, 0, 1.0, false, true, true);
      return horizontal ? ra.Left < rb.Left : ra.Top < rb.Top;
    });
    // The block with the smallest edge leads and does not move. Horizontally that is B at 100, so
    // A at 300 moves by -200, C at 200 by -100 and D at 450 by -350.
    const TERect lead = sorted[0]->GetDrawRect(0, 0, 1.0, false, true, true);
    for (size_t i = 1; i < sorted.size(); ++i) {
      const TERect own = sorted[i]->GetDrawRect(0, 0, 1.0, false, true, true);
      const int32_t delta = horizontal ? lead.Left - own.Left : lead.Top - own.Top;
      if (delta == 0) continue;
      // Just this block is selected during its move, and 2 afterwards takes it out again;
      // otherwise the next move would carry it along.
      sorted[i]->SetSelected(1);
      TSelectionMover::MoveWithPoints(&other, horizontal ? delta : 0, horizontal ? 0 : delta, -1,
                                      nullptr, false, TSelectionMover::kReasonPlacement);
      sorted[i]->SetSelected(2);
    }
  }
  // The selection is restored as Align leaves it, so that both schemes are compared in the same
  // state.
  for (TBlock* b : moving) b->SetSelected(1);
  EXPECT_EQ(textOf(root_), textOf(&other));
  // Equal texts show the same final places; equal calls show that the models were told the same
  // things in the same order.
  EXPECT_EQ(calls, gate_.Calls);
}
