// Blocks an undo destroys one after another: the connections that stay lose
// their ends at each block, and forget it as their source, just as when
// every block walks all the connections; a connection made meanwhile is not
// missed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "editor/undo_object_images.h"
#include "editor/undo_record_support.h"
#include "scheme/block.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/macro_block.h"

namespace {

TPlainConnection* Link(TMacroBlock& root, const std::string& from, const std::string& to) {
  auto* c = new TPlainConnection(&root);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(1, 2, from, "y"));
  c->Points.push_back(std::make_unique<TConnBlockPoint>(30, 40, to, "u"));
  return c;
}

std::vector<int32_t> Kinds(const TPlainConnection* c) {
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < c->PointCount(); ++i) kinds.push_back(c->Point(i)->GetKind());
  return kinds;
}

// A chain A -> B -> C -> D plus a bus port end at C on a connection from A;
// B and C go.
struct TChainScene {
  explicit TChainScene(bool notices) {
    root.SetNoticesEnabled(notices);
    for (const char* name : {"A", "B", "C", "D"}) new TBlock(&root, name);
    ab = Link(root, "A", "B");
    bc = Link(root, "B", "C");
    cd = Link(root, "C", "D");
    toPort = new TPlainConnection(&root);
    toPort->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "A", "y"));
    toPort->Points.push_back(std::make_unique<TConnBusBlockPoint>(9, 9, "C", "p"));
    // C is the cached source of the connection that leaves it.
    static_cast<TConnBlockPoint*>(cd->Point(0))->Block = root.FindBlockByName("C");
    cd->FindSourceBlock();
  }
  TMacroBlock root{nullptr, "", false};
  TPlainConnection* ab;
  TPlainConnection* bc;
  TPlainConnection* cd;
  TPlainConnection* toPort;
};

TEST(UndoDestroyBlocks, EachBlockLeavesTheEndsAtItFreeAsWithFullWalks) {
  // The names as an undo may hold them: a name whose block is gone, or
  // one named twice, asks the batch by names instead of by blocks.
  const std::vector<std::vector<std::string>> nameLists{
      {"B", "C"}, {"B", "Gone", "C"}, {"C", "B", "C"}};
  for (const bool notices : {true, false})
  for (const std::vector<std::string>& names : nameLists) {
    SCOPED_TRACE(names.size());
    TChainScene oneByOne(notices);
    for (const char* name : {"B", "C"})
      DestroyUndoBlock(&oneByOne.root, oneByOne.root.FindBlockByName(name));
    TChainScene batched(notices);
    DeleteUndoObjects(&batched.root, names, {});

    for (TChainScene* scene : {&oneByOne, &batched}) {
      EXPECT_EQ(scene->root.BlockCount(), 2) << notices;
      EXPECT_EQ(Kinds(scene->ab), (std::vector<int32_t>{cpkBlock, cpkInternal})) << notices;
      EXPECT_EQ(Kinds(scene->bc), (std::vector<int32_t>{cpkInternal, cpkInternal})) << notices;
      EXPECT_EQ(Kinds(scene->cd), (std::vector<int32_t>{cpkInternal, cpkBlock})) << notices;
      EXPECT_EQ(Kinds(scene->toPort), (std::vector<int32_t>{cpkBlock, cpkInternal})) << notices;
      EXPECT_EQ(scene->cd->SourceBlock, nullptr) << notices;
      // The freed end stays where it stood.
      EXPECT_EQ(scene->ab->Point(1)->GetPosition(false), (TPoint{30, 40})) << notices;
    }
  }
}

TEST(UndoDestroyBlocks, ConnectionsMadeOrGoneDuringTheBatchAreHeeded) {
  TChainScene scene(true);
  TBlockDestroyBatch batch(&scene.root);
  delete scene.bc;
  TPlainConnection* late = Link(scene.root, "D", "B");
  const std::vector<TConnection*> atB = batch.ConnectionsAt(scene.root.FindBlockByName("B"));
  EXPECT_EQ(atB, (std::vector<TConnection*>{scene.ab, late}));
  DestroyUndoBlock(&scene.root, scene.root.FindBlockByName("B"));
  EXPECT_EQ(Kinds(late), (std::vector<int32_t>{cpkBlock, cpkInternal}));
  EXPECT_EQ(Kinds(scene.ab), (std::vector<int32_t>{cpkBlock, cpkInternal}));
}

// The walks of one block's destruction ask one after another; what they
// are told follows the connections that leave and come between the asks,
// and a block made where one went is asked anew.
TEST(UndoDestroyBlocks, AskingAgainHeedsWhatChangedSinceTheLastAnswer) {
  TChainScene scene(true);
  TBlock* b = scene.root.FindBlockByName("B");
  TBlockDestroyBatch batch(&scene.root);
  EXPECT_EQ(batch.ConnectionsAt(b), (std::vector<TConnection*>{scene.ab, scene.bc}));
  delete scene.ab;
  EXPECT_EQ(batch.ConnectionsAt(b), (std::vector<TConnection*>{scene.bc}));
  TPlainConnection* late = Link(scene.root, "D", "B");
  EXPECT_EQ(batch.ConnectionsAt(b), (std::vector<TConnection*>{scene.bc, late}));
  // B goes; a new block of another name may take its memory.
  delete b;
  EXPECT_EQ(Kinds(scene.bc), (std::vector<int32_t>{cpkInternal, cpkBlock}));
  EXPECT_EQ(Kinds(late), (std::vector<int32_t>{cpkBlock, cpkInternal}));
  TBlock* e = new TBlock(&scene.root, "E");
  EXPECT_TRUE(batch.ConnectionsAt(e).empty());
}

// A batch for the blocks that go finds at each of them, and at any other
// block, what the batch over every connection finds, and tells whether a
// connection referred to the blocks at all.
TEST(UndoDestroyBlocks, ABatchForNamedBlocksFindsWhatTheWholeBatchFinds) {
  TChainScene scene(true);
  TBlock* b = scene.root.FindBlockByName("B");
  TBlock* c = scene.root.FindBlockByName("C");
  {
    TBlockDestroyBatch whole(&scene.root);
    const std::vector<TConnection*> atB = whole.ConnectionsAt(b), atC = whole.ConnectionsAt(c);
    TBlockDestroyBatch named(&scene.root, {"B", "C"});
    EXPECT_EQ(named.ConnectionsAt(b), atB);
    EXPECT_EQ(named.ConnectionsAt(c), atC);
    EXPECT_FALSE(named.LeftOtherLinks());
  }
  {
    TBlockDestroyBatch whole(&scene.root);
    const std::vector<TConnection*> atC = whole.ConnectionsAt(c);
    TBlockDestroyBatch named(&scene.root, {"B"});
    EXPECT_EQ(named.ConnectionsAt(c), atC);
    EXPECT_FALSE(named.LeftOtherLinks());
  }
  // A block no connection names: nothing to walk, the links stay.
  new TBlock(&scene.root, "E");
  TBlockDestroyBatch alone(&scene.root, {"E"});
  EXPECT_TRUE(alone.ConnectionsAt(scene.root.FindBlockByName("E")).empty());
  EXPECT_TRUE(alone.LeftOtherLinks());
}

}  // namespace
