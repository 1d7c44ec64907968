/*
 * Checks walks that cross from one bus to others attached to the same port of a subsystem. Each
 * scheme test builds TBusWalkScheme, whose constructor creates the blocks, buses and connections
 * and compiles the links last. The source and far-end walks are then called with no linked-bus
 * list in place, and the tests check that LinkedBuses is null again afterwards. Direct channel
 * enumeration differs: its test builds the bus links tree first and clears it at the end. The last
 * test needs one bus only and looks at the names and element indices of its links.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/linked_buses.h"
#include "scheme/connection_walk.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TBusWalkModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// With dir left at 0 the variable keeps the direction the factory gave it, which the channels use;
// the block variables pass 'O' or 'I'. The kinds are registered on each call, so a test can run
// alone or in any order.
TVar* BusWalkTestVar(char letter, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// With input true the connection feeds the channel named by path; with false it takes from it. The
// end refers to the bus by RuntimeId, so the bus must exist first. The position stays (0,0)
// because these tests follow links and not geometry.
void AddWalkBusPoint(TPlainConnection& c, TBus& bus, const std::string& path, bool input) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus.RuntimeId, path);
  if (input) p->Flags |= cpfInput;
  c.Points.push_back(std::move(p));
}

// Root: block A feeds bus R's channel x; R enters subsystem S at port P;
// inside, buses I1 and I2 attach to P; I1's channel x feeds block D. No
// linked-bus list is kept after compiling: the walks build their own.
struct TBusWalkScheme {
  TBusWalkScheme() {
    a = new TBusWalkModelBlock(&root, "A");
    a->AddVar(BusWalkTestVar('D', "y", 'O'));
    sub = new TMacroBlock(&root, "S", false);
    port = new TBusPortBlock(sub, "P");
    d = new TBusWalkModelBlock(sub, "D");
    d->AddVar(BusWalkTestVar('D', "u", 'I'));
    outer = new TBus(&root);
    outer->AddChannel(BusWalkTestVar('D', "x"));
    outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    // Both inner buses get the same channel and the same port end, but only inner1 is given a
    // connection later. Whatever a walk finds from inner2 must therefore have come through the
    // linked buses.
    for (TBus** inner : {&inner1, &inner2}) {
      *inner = new TBus(sub);
      (*inner)->AddChannel(BusWalkTestVar('D', "x"));
      (*inner)->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    }
    feed = new TPlainConnection(&root);
    feed->Points.push_back(BlockEnd("A", "y", false));
    AddWalkBusPoint(*feed, *outer, "x", true);
    take = new TPlainConnection(sub);
    AddWalkBusPoint(*take, *inner1, "x", false);
    take->Points.push_back(BlockEnd("D", "u", true));
    // Runs last, when the blocks, buses and ends that refer to each other by name or id all exist.
    root.CompileAllLinksDeep();
  }

  TMacroBlock root{nullptr, "", false};
  TBlock* a = nullptr;
  TMacroBlock* sub = nullptr;
  TBusPortBlock* port = nullptr;
  TBlock* d = nullptr;
  TBus* outer = nullptr;
  TBus* inner1 = nullptr;
  TBus* inner2 = nullptr;
  TPlainConnection* feed = nullptr;
  TPlainConnection* take = nullptr;
};

TEST(BusWalks, SourcesAreFoundThroughLinkedBusesAndTheListIsDroppedAgain) {
  TBusWalkScheme f;
  ASSERT_EQ(f.inner1->LinkedBuses, nullptr);

  // The path is D's connection, inner1, port P, outer and then feed, which ends at A.
  std::vector<TBlock*> fromConnection;
  f.take->CollectSourceBlocks(fromConnection, nullptr);
  EXPECT_EQ(fromConnection, std::vector<TBlock*>{f.a});

  std::vector<TBlock*> fromBus;
  f.inner2->CollectSourceBlocks(fromBus, nullptr);
  EXPECT_EQ(fromBus, std::vector<TBlock*>{f.a});

  std::vector<TBlock*> fromPort;
  f.port->CollectOuterSources(fromPort, nullptr);
  EXPECT_EQ(fromPort, std::vector<TBlock*>{f.a});

  // A selected source inside the bounding subsystem stands for itself.
  f.a->SetSelected(1);
  // A lies directly in root, which is passed here as the bound, and it is selected, so the walk
  // leaves it out of the result.
  std::vector<TBlock*> bounded;
  f.take->CollectSourceBlocks(bounded, &f.root);
  EXPECT_TRUE(bounded.empty());

  // The walks above started from a connection, a bus and a port; a list left on one of these buses
  // would go stale when the scheme changes.
  EXPECT_EQ(f.outer->LinkedBuses, nullptr);
  EXPECT_EQ(f.inner1->LinkedBuses, nullptr);
  EXPECT_EQ(f.inner2->LinkedBuses, nullptr);
}

TEST(BusWalks, FarEndsBehindABusChannel) {
  TBusWalkScheme f;
  struct Seen {
    std::vector<int32_t> types;
  } seen;
  // The callback's result steers the walk: 1 continues, and a walk that runs to its end returns
  // null; 0 stops it, and the block at that far end is returned.
  auto record = [](void* data, ZPX_POINTDESCRIPTION* r, void*) -> int32_t {
    static_cast<Seen*>(data)->types.push_back(r->PointType);
    return 1;
  };
  // From A's end: the far end is D's input behind the three buses.
  EXPECT_EQ(f.feed->EnumFarEnds(f.feed->Point(0), &seen, nullptr, record, fewInputs, false, false),
            nullptr);
  EXPECT_EQ(seen.types.size(), 1u);
  auto stop = [](void*, ZPX_POINTDESCRIPTION*, void*) -> int32_t { return 0; };
  EXPECT_EQ(f.feed->EnumFarEnds(f.feed->Point(0), nullptr, nullptr, stop, fewInputs, false, false),
            f.d);
  // From D's end the source A is an output far end.
  EXPECT_EQ(f.take->EnumFarEnds(f.take->Point(1), nullptr, nullptr, stop, fewOutputs, false, false),
            f.a);
  // Seen from D the one far end is A's output, so asking for inputs finds nothing and the stopping
  // callback is never reached.
  EXPECT_EQ(f.take->EnumFarEnds(f.take->Point(1), nullptr, nullptr, stop, fewInputs, false, false),
            nullptr);
  EXPECT_EQ(f.outer->LinkedBuses, nullptr);
}

TEST(BusWalks, ChannelLinkEnumerationByDirectionAndLinkedBuses) {
  TBusWalkScheme f;
  // EnumChannelLinks is given its linked buses by this call; without them outer could not reach
  // take, which hangs on inner1.
  f.root.BuildBusLinksTree();
  std::vector<TConnection*> seen;
  auto record = [](TConnection* c, ZPX_POINTDESCRIPTION* r, void* user) -> int32_t {
    EXPECT_EQ(r->servSize, 152);
    EXPECT_EQ(r->PointType, 4);
    static_cast<std::vector<TConnection*>*>(user)->push_back(c);
    return 1;
  };
  struct Case {
    int32_t flags;
    bool linked;
    std::vector<TConnection*> expected;
  };
  // Bit 0x4 admits connections that take from the channel and bit 0x2 those that feed it, so 0x6
  // gives both and 0 gives none.
  const Case cases[] = {
      {0x6, false, {f.feed, f.take}},
      {0x6, true, {f.feed}},   // the own channel only
      {0x4, false, {f.take}},  // taking links only
      {0x0, false, {}},
  };
  for (const Case& k : cases) {
    seen.clear();
    EXPECT_EQ(f.outer->EnumChannelLinks(0, k.flags, record, &seen, k.linked), nullptr);
    EXPECT_EQ(seen, k.expected) << k.flags << " " << k.linked;
  }
  auto stop = [](TConnection*, ZPX_POINTDESCRIPTION*, void*) -> int32_t { return 0; };
  EXPECT_EQ(f.outer->EnumChannelLinks(0, 0x4, stop, nullptr, false), f.take);
  // The bus has one channel, so index 5 is out of range and gives null. The next call has matching
  // links but no callback, and gives null too.
  EXPECT_EQ(f.outer->EnumChannelLinks(5, 0x6, stop, nullptr, false), nullptr);
  EXPECT_EQ(f.outer->EnumChannelLinks(0, 0x6, nullptr, nullptr, false), nullptr);

  // Switched-off connections are left out unless asked for.
  f.take->Flags |= cfOff;
  EXPECT_EQ(f.outer->EnumChannelLinks(0, 0x4, stop, nullptr, false), nullptr);
  // 0x5 is 0x4 with bit 0x1 added, and that bit lets the switched-off connection in.
  EXPECT_EQ(f.outer->EnumChannelLinks(0, 0x5, stop, nullptr, false), f.take);
  f.root.ClearBusLinksTree();
}

TEST(BusWalks, LinkedNamesAndTheHighestElementIndex) {
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  auto* matrix = BusWalkTestVar('D', "v");
  bus->AddChannel(matrix);
  auto* c = new TPlainConnection(&root);
  // Four ends take from the channel, with v[3] twice, and the end added next feeds v[7]. The
  // indices exist only in these paths; the channel itself is a plain 'D' variable.
  for (const char* path : {"v[3]", "v[0]", "v[3]", "v"}) AddWalkBusPoint(*c, *bus, path, false);
  AddWalkBusPoint(*c, *bus, "v[7]", true);
  bus->CompileLinks(false);

  std::vector<std::string> names;
  bus->ListLinkedNames(names, "v", false, true, true, false);
  // The three names are v[3], v[0] and v: the repeat is merged and the feeding end is left out.
  // The second call keeps both, which makes five.
  EXPECT_EQ(names.size(), 3u);
  names.clear();
  bus->ListLinkedNames(names, "v", true, true, false, false);
  EXPECT_EQ(names.size(), 5u);

  // The first flag admits feeding ends and the second taking ends, so 3 is the highest taken index
  // and 7 the fed one. A name without links gives -1, which cannot be mistaken for element 0.
  EXPECT_EQ(bus->MaxLinkIndex("v", false, true), 3);
  EXPECT_EQ(bus->MaxLinkIndex("v", true, true), 7);
  EXPECT_EQ(bus->MaxLinkIndex("v", true, false), 7);
  EXPECT_EQ(bus->MaxLinkIndex("w", true, true), -1);
}

}  // namespace
