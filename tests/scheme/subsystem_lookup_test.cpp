// Finding, counting, enumerating and listing the objects of a subsystem
// tree, scheme-wide object ids, editability and mouse interest.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/object_kind_mask.h"
#include "scheme/object_list_target.h"
#include "scheme_test_support.h"

namespace {

// root: A (subsystem: B1, B2 model blocks, N (subsystem: C model block,
// a connection)), P plain, I input port, a connection and a bus.
struct TLookupTree {
  // The creation order is the child order, and the expected lists below depend on it. Adding or
  // moving an object here changes them.
  TLookupTree() {
    a = new TMacroBlock(&root, "A", false);
    b1 = new TRecordingBlock(a, "B1", nullptr, bkModel);
    b2 = new TRecordingBlock(a, "B2", nullptr, bkModel);
    n = new TMacroBlock(a, "N", false);
    c = new TRecordingBlock(n, "C", nullptr, bkModel);
    nestedConn = new TRecordingConnection(n);
    p = new TRecordingBlock(&root, "P", nullptr, bkPlain);
    in = new TRecordingBlock(&root, "I", nullptr, bkInput);
    conn = new TRecordingConnection(&root, 1);
    bus = new TRecordingConnection(&root, 2, "Bus");
  }
  // Constructed before the constructor body runs, so the children can be attached to it there. The
  // pointers below are not deleted by this struct.
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* a;
  TBlock* b1;
  TBlock* b2;
  TMacroBlock* n;
  TBlock* c;
  TConnection* nestedConn;
  TBlock* p;
  TBlock* in;
  TConnection* conn;
  TConnection* bus;
};

class TRecordingObjectList : public TObjectListTarget {
 public:
  void AddBlock(TBlock* block, int32_t tag) override {
    Names.push_back(block->NameUtf8());
    Tags.push_back(tag);
  }
  // Connections are logged by kind, not by name, so two plain ones look alike in the expected
  // lists.
  void AddConnection(TConnection* connection, int32_t tag) override {
    Names.push_back(connection->GetKind() == cnkBus ? "bus" : "conn");
    Tags.push_back(tag);
  }
  std::vector<std::string> Names;
  std::vector<int32_t> Tags;
};

std::vector<std::string> NamesOf(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

}  // namespace

TEST(SubsystemLookupTest, CountBlocksByMaskAndDepth) {
  TLookupTree t;
  struct Case {
    uint32_t Mask;
    bool Recursive;
    int32_t Expected;
  } cases[] = {
      {kmSubsystems, false, 1},  {kmSubsystems, true, 2},   {kmModelBlocks, false, 0},
      {kmModelBlocks, true, 3},  {0, false, 3},             {0, true, 7},
      {kmInputPorts, true, 1},   {kmConnections, true, 0},  {kmModelBlocks | kmSubsystems, true, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(t.root.CountBlocks(c.Mask, c.Recursive), c.Expected)
        << "mask " << c.Mask << " recursive " << c.Recursive;

  // A root holding one subsystem with two model blocks.
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  new TRecordingBlock(a, "X", nullptr, bkModel);
  new TRecordingBlock(a, "Y", nullptr, bkModel);
  // The masks are written as numbers to pin their bits: 0x01 takes subsystems and 0x02 model
  // blocks.
  EXPECT_EQ(root.CountBlocks(0x01, false), 1);
  EXPECT_EQ(root.CountBlocks(0x01, true), 1);
  EXPECT_EQ(root.CountBlocks(0x02, true), 2);
}

// Within a level the blocks come before the connections, and the content of a nested subsystem
// follows right after its own entry. With mask 0 connections are listed as well, unlike in the
// block count.
TEST(SubsystemLookupTest, FillObjectListTakesKindsOfEveryLevel) {
  TLookupTree t;
  struct Case {
    uint32_t Mask;
    bool Recursive;
    std::vector<std::string> Expected;
  } cases[] = {
      // Model blocks of every level; no subsystems, no connections.
      {kmModelBlocks, true, {"B1", "B2", "C"}},
      // A nested subsystem's connections come where the walk descends.
      {0, true, {"A", "B1", "B2", "N", "C", "conn", "P", "I", "conn", "bus"}},
      {kmAllBlockKinds | kmBuses, false, {"A", "P", "I", "bus"}},
      {kmConnections | kmBuses, true, {"conn", "conn", "bus"}},
      {kmSubsystems, false, {"A"}},
  };
  for (const Case& c : cases) {
    TRecordingObjectList list;
    t.root.FillObjectList(list, c.Mask, c.Recursive, 9);
    EXPECT_EQ(list.Names, c.Expected) << "mask " << c.Mask;
    // The tag is handed through to each call unchanged.
    for (int32_t tag : list.Tags) EXPECT_EQ(tag, 9);
  }
}

TEST(SubsystemLookupTest, ListBlockNamesWithKindPrefixes) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  new TRecordingBlock(a, "B", nullptr, bkModel);
  QStringList lines;
  root.ListBlockNames(lines, true, true, 0, "");
  // The kind letter comes first and the path after it: "B:A:B" is model block B inside A. The
  // starting subsystem is not part of the path.
  EXPECT_EQ(NamesOf(lines), (std::vector<std::string>{"S:A", "B:A:B"}));

  // Subsystems the mask does not take are still descended into.
  TLookupTree t;
  QStringList models;
  t.root.ListBlockNames(models, true, false, kmModelBlocks | kmInputPorts, "");
  EXPECT_EQ(NamesOf(models), (std::vector<std::string>{"A:B1", "A:B2", "A:N:C", "I"}));
  // The given text goes between the kind letter and the path, as in "S:x:A". A plain block gets
  // "?" for its kind.
  QStringList prefixed;
  t.root.ListBlockNames(prefixed, false, true, 0, "x:");
  EXPECT_EQ(NamesOf(prefixed), (std::vector<std::string>{"S:x:A", "?:x:P", "I:x:I"}));
}

TEST(SubsystemLookupTest, EnumBlocksStopsWhereTheCallbackSaysSo) {
  TLookupTree t;
  std::vector<std::string> seen;
  // A lambda without captures, so the list of names travels through the user pointer.
  auto record = [](TBlock* block, void* user) -> int32_t {
    auto* names = static_cast<std::vector<std::string>*>(user);
    names->push_back(block->NameUtf8());
    return block->NameUtf8() == "C" ? 0 : 1;
  };
  EXPECT_EQ(t.root.EnumBlocks(0, true, record, &seen), t.c);
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B1", "B2", "N", "C"}));

  auto stopAtOnce = [](TBlock*, void*) -> int32_t { return 0; };
  // A is the first block of the tree, but the mask keeps it from the callback, so the walk stops
  // at B1 instead.
  EXPECT_EQ(t.root.EnumBlocks(kmModelBlocks, true, stopAtOnce, nullptr), t.b1);
  // The root has no model block of its own, and a null result means that nothing stopped the walk.
  EXPECT_EQ(t.root.EnumBlocks(kmModelBlocks, false, stopAtOnce, nullptr), nullptr);
}

TEST(SubsystemLookupTest, NextOfKindWalksOneLevel) {
  TLookupTree t;
  // Null as the starting point means from the first child.
  EXPECT_EQ(t.a->NextBlockOfKind(nullptr, kmModelBlocks, nullptr), t.b1);
  // N follows B2 but is a subsystem, and the model block inside it is on a deeper level.
  EXPECT_EQ(t.a->NextBlockOfKind(t.b2, kmModelBlocks, nullptr), nullptr);
  EXPECT_EQ(t.root.NextBlockOfKind(t.a, 0, nullptr), t.p);
  EXPECT_EQ(t.root.NextBlockOfKind(t.b1, 0, nullptr), nullptr);  // not a child here
  EXPECT_EQ(t.root.NextConnOfKind(nullptr, kmBuses), t.bus);
  EXPECT_EQ(t.root.NextConnOfKind(nullptr, 0), t.conn);
  // The bus comes after this connection, but kmConnections does not take buses.
  EXPECT_EQ(t.root.NextConnOfKind(t.conn, kmConnections), nullptr);
}

TEST(SubsystemLookupTest, FindByIdDepthFirstAndConnectionsFirst) {
  TLookupTree t;
  t.c->Id = 7;
  t.nestedConn->Id = 8;
  t.b2->Id = 9;
  t.bus->Id = 9;  // a clash: the subsystem's connections are looked at first
  TBlock* block = nullptr;
  TConnection* connection = nullptr;

  // The connection lies two levels down. A failed search has to leave both results null.
  EXPECT_FALSE(t.root.FindObjectById(8, false, &block, &connection));
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(connection, nullptr);
  EXPECT_TRUE(t.root.FindObjectById(8, true, &block, &connection));
  EXPECT_EQ(connection, t.nestedConn);
  EXPECT_EQ(block, nullptr);
  EXPECT_TRUE(t.root.FindObjectById(7, true, &block, &connection));
  // Each successful search also resets the other result, so the connection found before must not
  // linger.
  EXPECT_EQ(block, t.c);
  EXPECT_EQ(connection, nullptr);
  EXPECT_TRUE(t.root.FindObjectById(9, true, &block, &connection));
  EXPECT_EQ(connection, t.bus);

  EXPECT_EQ(t.root.FindBlockById(7, true), t.c);
  EXPECT_EQ(t.root.FindBlockById(7, false), nullptr);
  // This lookup stays on one level, so the root misses what N finds.
  EXPECT_EQ(t.root.FindConnByExtId(8), nullptr);
  EXPECT_EQ(t.n->FindConnByExtId(8), t.nestedConn);
}

// The same model sits in C, deep in the first child, and in P, directly under the root. A plain
// depth-first walk would return C. Path and name must both match.
TEST(SubsystemLookupTest, FindBlockByModelLooksAtTheLevelBeforeDescending) {
  TLookupTree t;
  t.c->Model.SetSlotNames(1, "/models/gain.so", "Gain");
  t.p->Model.SetSlotNames(1, "/models/gain.so", "Gain");
  EXPECT_EQ(t.root.FindBlockByModel("/models/gain.so", "Gain"), t.p);
  EXPECT_EQ(t.a->FindBlockByModel("/models/gain.so", "Gain"), t.c);
  EXPECT_EQ(t.root.FindBlockByModel("/models/gain.so", "Other"), nullptr);
}

TEST(SubsystemLookupTest, NewObjectIdsCountUpThenDown) {
  TMacroBlock empty(nullptr, "root", false);
  // Nothing is assigned here, yet the second call gives the next number, so the subsystem
  // remembers what it has handed out.
  EXPECT_EQ(empty.NextObjectId(), 1u);
  EXPECT_EQ(empty.NextObjectId(), 2u);

  TMacroBlock root(nullptr, "root", false);
  auto* a = new TRecordingBlock(&root, "A", nullptr, bkModel);
  a->Id = 5;
  auto* c = new TRecordingConnection(&root);
  // The highest id is taken, so counting up from it would overflow. The numbers run down from
  // below 5 instead: 4, 3, 2, 1 and finally 0. The id of a connection counts like that of a block.
  c->Id = 0xFFFFFFFFu;
  std::vector<uint32_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(root.NextObjectId());
  EXPECT_EQ(ids, (std::vector<uint32_t>{4, 3, 2, 1, 0}));
}

TEST(SubsystemLookupTest, IdsInsideASubsystemWithoutIdStillCount) {
  // A nested subsystem that carries no id of its own must not hide the ids
  // below it: the next id would clash with one of them.
  TMacroBlock root(nullptr, "root", false);
  auto* s = new TMacroBlock(&root, "S", false);
  ASSERT_EQ(s->Id, 0u);
  auto* inner = new TMacroBlock(s, "T", false);
  auto* deep = new TRecordingBlock(inner, "D", nullptr, bkModel);
  deep->Id = 41;
  auto* top = new TRecordingBlock(&root, "P", nullptr, bkModel);
  top->Id = 3;
  auto* fresh = new TRecordingBlock(&root, "F", nullptr, bkModel);
  fresh->EnsureId();
  // One more than 41, found two subsystems down. Going by the root's own level, where 3 is the
  // highest, would give 4.
  EXPECT_EQ(fresh->Id, 42u);
}

// The first flag locks a subsystem itself, the second everything below it. CanEdit returns the
// overall answer and reports separately whether the ancestors allow editing.
TEST(SubsystemLookupTest, EditabilityFollowsTheLockFlags) {
  constexpr uint32_t locked = 0x1000000, childrenLocked = 0x2000000;
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  auto* b = new TMacroBlock(a, "B", false);
  int32_t ancestors = -1;
  EXPECT_TRUE(b->CanEdit(&ancestors));
  EXPECT_EQ(ancestors, 1);
  b->EditorFlags = locked;
  EXPECT_FALSE(b->CanEdit(&ancestors));
  // The block is its own lock, so the ancestors still count as allowing it.
  EXPECT_EQ(ancestors, 1);
  b->EditorFlags = 0;
  root.EditorFlags = childrenLocked;
  // The lock sits two levels up and still reaches B.
  EXPECT_FALSE(b->CanEdit(&ancestors));
  EXPECT_EQ(ancestors, 0);
  EXPECT_TRUE(root.CanEdit(&ancestors));  // its own children lock is no ancestor's

  struct Case {
    uint32_t Root, A, B;
    bool Expected;
  } cases[] = {
      {0, locked, locked, true},
      {locked, locked, locked, false},
      {locked, locked, 0, true},
      {locked, locked | childrenLocked, 0, false},
      {locked | childrenLocked, 0, 0, false},
  };
  for (const Case& c : cases) {
    root.EditorFlags = c.Root;
    a->EditorFlags = c.A;
    b->EditorFlags = c.B;
    // One editable subsystem in the tree is enough. In the fourth row B has no lock of its own,
    // but A locks its children, so nothing is left to edit.
    EXPECT_EQ(root.HasEditableParts(), c.Expected) << c.Root << " " << c.A << " " << c.B;
  }
}

TEST(SubsystemLookupTest, MouseInterestOfWindowAndChildren) {
  TMacroBlock root(nullptr, "root", false);
  auto* x = new TRecordingBlock(&root, "X", nullptr, bkModel);
  auto* y = new TRecordingBlock(&root, "Y", nullptr, bkModel);
  EXPECT_EQ(root.WindowMouseInterest(), 0);
  x->ModelFlags = bmPass;  // moves without mouse events count for nothing
  EXPECT_EQ(root.WindowMouseInterest(), 0);
  y->ModelFlags = bmMouse;
  EXPECT_EQ(root.WindowMouseInterest(), 1);
  x->ModelFlags = bmMouse | bmPass;
  // The result is the highest interest among the children, not a sum: Y still gives 1 and X now
  // gives 2.
  EXPECT_EQ(root.WindowMouseInterest(), 2);
  root.EditorFlags = 0x4000;
  EXPECT_EQ(root.SysMouseInterest(), 1);
  // The subsystem's own flag decides here, although X would still ask for 2.
  EXPECT_EQ(root.WindowMouseInterest(), 1);
  root.EditorFlags = 0x4000 | 0x8000;
  EXPECT_EQ(root.WindowMouseInterest(), 2);
}

TEST(SubsystemLookupTest, ConnectionChangeBlocksNestedFirst) {
  TLookupTree t;
  // N and B1 stay unmarked: the walk must leave them out and still go through N to reach C.
  for (TBlock* b : {static_cast<TBlock*>(t.a), t.b2, t.c, t.p}) b->BlockData.Flags |= 0x8000;
  std::vector<TBlock*> list;
  t.root.CollectConnChangeBlocks(list);
  // A comes after B2 and C because a subsystem is added once its content has been dealt with.
  EXPECT_EQ(list, (std::vector<TBlock*>{t.b2, t.c, t.a, t.p}));
}
