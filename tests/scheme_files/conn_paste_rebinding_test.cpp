/*
 * Copies connections out of a small scheme, pastes them back and checks where their ends land. An
 * end whose block or bus was not copied arrives as a free internal point, while a descriptor keeps
 * the original end. If the paste goes into the subsystem the data came from, an indexed end is
 * then bound to the next element of the same variable. Ends whose block or bus was copied too
 * follow the copy instead. The tests run this through the whole paste or hand descriptors directly
 * to the connection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "scheme_files/pasted_ends_rebinding.h"
#include "connections/plain_connection.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/macro_block.h"
#include "tests/common/test_block_creation.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* PasteTestVar(char letter, const char* name, uint8_t dir) {
  // The kinds have to be registered before the factory can make a variable from its type letter.
  // Each helper does this itself, so no test depends on another having run.
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

class TPasteTestBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Pasted blocks are created as plain model blocks.
class TPasteTestCreation : public TLinkingBlockCreation {
 public:
  // Installs this object as the block creation service during its own construction, so one must
  // exist before a paste that creates blocks.
  TInstallScope<TBlockCreationServices*> installed_{InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t, const std::string& name, bool) override {
    // Created without a parent and whatever the kind asked for; placing the block in a subsystem
    // is left to the caller.
    return new TPasteTestBlock(nullptr, name);
  }
};

// A block at (x, y), 40 by 60, with an output "y" and an array input "in".
TBlock* PasteSceneBlock(TMacroBlock& parent, const char* name, int32_t x, int32_t y) {
  auto* block = new TPasteTestBlock(&parent, name);
  block->X = x;
  block->Y = y;
  block->ModelFlags |= bmDraw;
  block->BlockData.Width = 40;
  block->BlockData.Height = 60;
  block->AddVar(PasteTestVar('D', "y", 'o'));
  auto* in = static_cast<TArrayVar*>(PasteTestVar('M', "in", 'i'));
  // The array needs an element variable of its own, here a nameless double, before it is added to
  // the block.
  in->SetElement(PasteTestVar('D', "", 0));
  block->AddVar(in);
  return block;
}

// A connection from A.y (at 40, 130) to the named variable of B (at 200,
// 130, B standing at 200, 100).
TPlainConnection* PasteSceneConnection(TMacroBlock& parent, const char* var) {
  auto* c = new TPlainConnection(&parent);
  auto out = BlockEnd("A", "y", false);
  // Positions of block ends are offsets from the block's corner: (40, 30) on A at (0, 100) is (40,
  // 130), and (0, 30) on B at (200, 100) is (200, 130).
  out->X = 40;
  out->Y = 30;
  c->Points.push_back(std::move(out));
  auto in = BlockEnd("B", var, true);
  in->X = 0;
  in->Y = 30;
  c->Points.push_back(std::move(in));
  c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  // Counts how many segments meet at each point, so it has to follow the adding of points and
  // segments.
  c->CountSegmentEnds();
  return c;
}

struct TPasteScene {
  TPasteScene() {
    InstallConnectionKinds();
    a = PasteSceneBlock(root, "A", 0, 100);
    b = PasteSceneBlock(root, "B", 200, 100);
    first = PasteSceneConnection(root, "in[1]");
    second = PasteSceneConnection(root, "in[2]");
    // Links are resolved by name, so this comes after the blocks and both connections exist. It
    // makes in[1] and in[2] count as taken.
    root.CompileAllLinks();
  }
  // The clipboard form of the selection (only `second` unless told).
  QByteArray Copy() {
    second->SetSelected(1);
    return SelectionClipboardData(&root);
  }
  // Declared before the root, so it is constructed first and destroyed last, and the service is
  // there for the root's whole life.
  TPasteTestCreation creation;
  TMacroBlock root{nullptr, "", false};
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TPlainConnection* first = nullptr;
  TPlainConnection* second = nullptr;
};

TPlainConnection* LastConnection(TMacroBlock& sub) {
  // The cast is unchecked: it is right only while the last connection added is a plain one, as in
  // the scenes here.
  return static_cast<TPlainConnection*>(sub.LastConn);
}

TEST(ConnPasteRebinding, PastedBackTheIndexedEndTakesTheNextElement) {
  TPasteScene scene;
  const QByteArray data = scene.Copy();
  ASSERT_FALSE(data.isEmpty());
  // Starts at -1 so that a result of 0 or 1 shows the count was really written.
  int32_t rebound = -1;
  std::string source;
  ASSERT_TRUE(PasteItemsRebinding(&scene.root, data, false, &source, nullptr, &rebound));
  EXPECT_EQ(source, SubsystemClipboardId(&scene.root));
  EXPECT_EQ(rebound, 1);

  TPlainConnection* pasted = LastConnection(scene.root);
  ASSERT_NE(pasted, scene.second);
  ASSERT_EQ(pasted->PointCount(), 2);
  // A.y has no index: its end stays free where it was.
  EXPECT_EQ(pasted->Point(0)->GetKind(), cpkInternal);
  EXPECT_EQ(pasted->Point(0)->GetPosition(false), (TPoint{40, 130}));
  ASSERT_EQ(pasted->Point(1)->GetKind(), cpkBlock);
  auto* end = static_cast<TConnBlockPoint*>(pasted->Point(1));
  EXPECT_EQ(end->BlockName, "B");
  // in[1] and in[2] are connected, so the highest index is 2 and the pasted end gets 3, not the 2
  // it was copied with.
  EXPECT_EQ(end->VarName, "in[3]");
  EXPECT_EQ(end->Block, scene.b);
  EXPECT_NE(end->VarConnector.Target, nullptr);
  // On B's left side, where the line towards the free end leaves it.
  EXPECT_EQ(end->GetPosition(false), (TPoint{200, 130}));
  EXPECT_EQ(end->Flags & cpfAbsolutePos, 0u);
  // The segment still joins the two points; the links were compiled again.
  EXPECT_EQ(end->SegmentEndCount, 1);
  // The new link already counts, so another paste would go on from 3.
  EXPECT_EQ(scene.b->MaxConnectedIndex("in"), 3);
}

TEST(ConnPasteRebinding, SnapsTheNewEndToTheGrid) {
  TPasteScene scene;
  scene.root.EditorFlags |= efSnap;
  scene.root.GridX = 25;
  scene.root.GridY = 25;
  ASSERT_TRUE(PasteItemsRebinding(&scene.root, scene.Copy(), false, nullptr, nullptr, nullptr));
  auto* end = static_cast<TConnBlockPoint*>(LastConnection(scene.root)->Point(1));
  ASSERT_EQ(end->GetKind(), cpkBlock);
  // The free end lay at y 130, and the nearest multiple of 25 is 125. Since x 200 is already on
  // the grid, the offset from B at (200, 100) becomes (0, 25).
  EXPECT_EQ(end->GetPosition(false), (TPoint{200, 125}));
  EXPECT_EQ(end->X, 0);
  EXPECT_EQ(end->Y, 25);
}

TEST(ConnPasteRebinding, EndsStayFreeOutsideTheSourceOrWithoutATarget) {
  const struct {
    const char* what;
    bool otherSubsystem;
    bool deleteB;
    const char* var;
  } cases[] = {
      {"another subsystem", true, false, "in[2]"},
      {"block gone", false, true, "in[2]"},
      {"no index", false, false, "in"},
  };
  for (const auto& k : cases) {
    TPasteScene scene;
    if (std::string(k.var) != "in[2]") {
      // The scene's own second connection is replaced by one to the bare "in", and the links are
      // compiled again to match.
      delete scene.second;
      scene.second = PasteSceneConnection(scene.root, k.var);
      scene.root.CompileAllLinks();
    }
    const QByteArray data = scene.Copy();
    TMacroBlock other(nullptr, "", false);
    // The other subsystem has blocks of the same names and places, so the ends stay free because
    // the source differs and not because the lookup finds nothing.
    PasteSceneBlock(other, "A", 0, 100);
    PasteSceneBlock(other, "B", 200, 100);
    TMacroBlock& target = k.otherSubsystem ? other : scene.root;
    // Deleted only after copying, so the data still names B.
    if (k.deleteB) delete scene.b;
    int32_t rebound = -1;
    ASSERT_TRUE(PasteItemsRebinding(&target, data, false, nullptr, nullptr, &rebound)) << k.what;
    EXPECT_EQ(rebound, 0) << k.what;
    TPlainConnection* pasted = LastConnection(target);
    ASSERT_EQ(pasted->PointCount(), 2) << k.what;
    EXPECT_EQ(pasted->Point(0)->GetKind(), cpkInternal) << k.what;
    EXPECT_EQ(pasted->Point(1)->GetKind(), cpkInternal) << k.what;
    // The free point keeps the absolute position the end had when copied, even with B gone.
    EXPECT_EQ(pasted->Point(1)->GetPosition(false), (TPoint{200, 130})) << k.what;
  }
}

TEST(ConnPasteRebinding, EndsOnPastedBlocksFollowTheCopies) {
  TPasteScene scene;
  // B travels together with the second connection, while A stays behind.
  scene.b->SetSelected(1);
  const QByteArray data = scene.Copy();
  int32_t rebound = -1;
  ASSERT_TRUE(PasteItemsRebinding(&scene.root, data, false, nullptr, nullptr, &rebound));
  EXPECT_EQ(rebound, 0);  // A.y has no index
  TBlock* copy = scene.root.LastChild;
  ASSERT_NE(copy, scene.b);
  // The name "B" is taken, so the copy gets another one, and the pasted end must carry that new
  // name.
  ASSERT_NE(copy->NameUtf8(), "B");
  auto* end = static_cast<TConnBlockPoint*>(LastConnection(scene.root)->Point(1));
  ASSERT_EQ(end->GetKind(), cpkBlock);
  EXPECT_EQ(end->BlockName, copy->NameUtf8());
  // The index stays 2: the end moved to the copied block, so no search for a next element takes
  // place.
  EXPECT_EQ(end->VarName, "in[2]");
  EXPECT_EQ(end->Block, copy);
}

TEST(ConnPasteRebinding, DescriptorsThatCannotApplyKeepTheFreePoint) {
  TMacroBlock root(nullptr, "", false);
  PasteSceneBlock(root, "B", 200, 100);
  auto* c = new TPlainConnection(&root);
  c->Points.push_back(std::make_unique<TConnInternalPoint>(10, 10));
  TConnPointPasteAuxList list;
  list.Add(c, 5, BlockEnd("B", "in[1]", true));                      // no such point
  list.Add(c, 0, nullptr);                                            // no point held
  list.Add(c, 0, std::make_unique<TConnInternalPoint>(1, 1));         // other kind
  list.Add(c, 0, BlockEnd("B", "in[1]", true));                       // applies
  EXPECT_FALSE(c->RebindPastedPoint(list.At(0)));
  EXPECT_FALSE(c->RebindPastedPoint(list.At(1)));
  // The point to be replaced is internal, and so is the one held here; only a block or bus end can
  // be bound again.
  EXPECT_FALSE(c->RebindPastedPoint(list.At(2)));
  EXPECT_EQ(c->Point(0)->GetKind(), cpkInternal);
  EXPECT_TRUE(c->RebindPastedPoint(list.At(3)));
  // The held end has moved into the connection, so the descriptor is empty and cannot be applied
  // twice.
  EXPECT_EQ(list.At(3).Point, nullptr);
  // Nothing is connected to this B, so the next element is in[0], although the kept end said
  // in[1].
  EXPECT_EQ(static_cast<TConnBlockPoint*>(c->Point(0))->VarName, "in[0]");

  // A connection without a parent re-binds nothing.
  TPlainConnection loose(nullptr);
  loose.Points.push_back(std::make_unique<TConnInternalPoint>(10, 10));
  TConnPastedEnd d{&loose, 0, BlockEnd("B", "in[1]", true)};
  EXPECT_FALSE(loose.RebindPastedPoint(d));

  // Re-binding for another source clears the list without applying.
  list.Add(c, 0, BlockEnd("B", "in[1]", true));
  EXPECT_EQ(RebindPastedEnds(&root, "elsewhere", list), 0);
  // The list is emptied even when the source does not match, so no descriptor is left over for a
  // later paste.
  EXPECT_EQ(list.Count(), 0);
}

TEST(ConnPasteRebinding, BusEndTakesTheNextChannelElementOnTheBus) {
  InstallConnectionKinds();
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  RegisterBuiltInVarKinds();
  TVar* channel = NewVarOfType('D', "", nullptr, true);
  channel->Name.SetUtf8("x");
  bus->AddChannel(channel);
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 50));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(300, 50));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  bus->CountSegmentEnds();
  auto* c = new TPlainConnection(&root);
  auto end = std::make_unique<TConnBusPoint>(100, 50, bus->RuntimeId, "x[4]");
  end->Flags |= cpfInput;
  c->Points.push_back(std::move(end));
  c->Points.push_back(std::make_unique<TConnInternalPoint>(100, 0));
  c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  c->CountSegmentEnds();
  // Both the connection and the bus have to be resolved first, so that x[4] counts as used when
  // the next element is looked for.
  root.CompileAllLinks();
  bus->CompileLinks(false);

  // The kept end was copied off the bus: it comes back on the bus, at the
  // place nearest to its neighbour.
  auto* pasted = new TPlainConnection(&root);
  pasted->Points.push_back(std::make_unique<TConnInternalPoint>(150, 90));
  pasted->Points.push_back(std::make_unique<TConnInternalPoint>(150, 0));
  pasted->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  pasted->CountSegmentEnds();
  auto kept = std::make_unique<TConnBusPoint>(150, 90, bus->RuntimeId, "x[4]");
  kept->Flags |= cpfInput;
  TConnPastedEnd d{pasted, 0, std::move(kept)};
  ASSERT_TRUE(pasted->RebindPastedPoint(d));
  ASSERT_EQ(pasted->Point(0)->GetKind(), cpkBus);
  auto* rebound = static_cast<TConnBusPoint*>(pasted->Point(0));
  // x[4] is the highest element in use on the bus, so the next one is 5.
  EXPECT_EQ(rebound->VarName, "x[5]");
  // The bus runs along y 50 from x 0 to 300 and the neighbour stands at (150, 0), so the nearest
  // place is (150, 50), not the free point's (150, 90).
  EXPECT_EQ(rebound->GetPosition(false), (TPoint{150, 50}));

  // A bus that is not there any more leaves the free point.
  TConnPastedEnd gone{pasted, 1, std::make_unique<TConnBusPoint>(0, 0, 9999, "x[1]")};
  EXPECT_FALSE(pasted->RebindPastedPoint(gone));
  EXPECT_EQ(pasted->Point(1)->GetKind(), cpkInternal);
}

TEST(ConnPasteRebinding, ABusPastedBesideItsOriginalTakesANewIdAndItsEndsFollow) {
  TPasteTestCreation creation;
  InstallConnectionKinds();
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  RegisterBuiltInVarKinds();
  TVar* channel = NewVarOfType('D', "", nullptr, true);
  channel->Name.SetUtf8("x");
  bus->AddChannel(channel);
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 50));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(300, 50));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  bus->CountSegmentEnds();
  auto* c = new TPlainConnection(&root);
  c->Points.push_back(std::make_unique<TConnBusPoint>(100, 50, bus->RuntimeId, "x"));
  c->Points.push_back(std::make_unique<TConnInternalPoint>(100, 0));
  c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  c->CountSegmentEnds();
  root.CompileAllLinks();
  // Bus and connection are copied together, so the end has a pasted bus to follow.
  bus->SetSelected(1);
  c->SetSelected(1);
  const QByteArray data = SelectionClipboardData(&root);
  ASSERT_TRUE(PasteItemsRebinding(&root, data, false, nullptr, nullptr, nullptr));

  TBus* copy = nullptr;
  TPlainConnection* pasted = nullptr;
  for (TConnection* k = root.FirstConn; k; k = k->Next) {
    // The pasted items are told from the rest by being selected and not being one of the two
    // originals, so this relies on the paste leaving its items selected.
    if (k == bus || k == c || k->Selected != 1) continue;
    if (k->GetKind() == cnkBus) copy = static_cast<TBus*>(k);
    else pasted = static_cast<TPlainConnection*>(k);
  }
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(copy->RuntimeId, bus->RuntimeId);
  // The original keeps its id. With the same id on both buses, a lookup by id could not tell them
  // apart.
  EXPECT_EQ(root.FindBusById(bus->RuntimeId), bus);
  ASSERT_EQ(pasted->Point(0)->GetKind(), cpkBus);
  auto* end = static_cast<TConnBusPoint*>(pasted->Point(0));
  EXPECT_EQ(end->BusId(), copy->RuntimeId);
  // The id and the resolved pointer must both lead to the copy; an end still holding the old id
  // would attach to the original bus.
  EXPECT_EQ(end->Bus, copy);
}

}  // namespace
