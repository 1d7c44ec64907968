// A bus that enters a subsystem through several bus ports is listed once per
// port at the subsystem block and once at each port block inside.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "scheme/macro_block.h"
#include "tests/common/link_snapshot.h"

namespace {

TEST(BusPortEntries, ABusThroughTwoPortsIsListedAtEachPort) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  auto* p = new TBusPortBlock(sub, "P");
  auto* q = new TBusPortBlock(sub, "Q");
  auto* bus = new TBus(&root);
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 40, "S", "Q"));
  root.CompileAllLinks();

  const TLinkList atSubsystem = TakeLinkList(sub);
  EXPECT_EQ(std::count_if(atSubsystem.begin(), atSubsystem.end(),
                          [&](const TLinkEntry& e) { return e.Connection == bus; }),
            2);
  const TLinkList atP = TakeLinkList(p->OuterLinks, &root);
  const TLinkList atQ = TakeLinkList(q->OuterLinks, &root);
  for (const TLinkList* links : {&atP, &atQ}) {
    ASSERT_EQ(links->size(), 1u) << Describe(*links);
    EXPECT_EQ(links->at(0).Connection, bus);
  }
  // Each at the bus's own end at its port.
  EXPECT_EQ(atP[0].PointIndex, 0);
  EXPECT_EQ(atQ[0].PointIndex, 1);

  // Compiling again keeps one entry per port.
  const TLinkSnapshot before = TakeLinkSnapshot(&root);
  root.CompileAllLinks();
  EXPECT_EQ(TakeLinkList(p->OuterLinks, &root), atP);
  EXPECT_EQ(TakeLinkList(q->OuterLinks, &root), atQ);
  EXPECT_EQ(TakeLinkSnapshot(&root), before);
}

// While a scheme is being torn down the linked-bus lists are not built: the
// buses they would join may already be gone.
TEST(BusPortEntries, NoLinkedBusListsWhileTheSchemeCloses) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  new TBusPortBlock(sub, "P");
  auto* outer = new TBus(&root);
  outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
  auto* inner = new TBus(sub);
  inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
  root.CompileAllLinksDeep();
  BusLinksTreeBuilt() = false;

  root.Options |= boDestroying;
  root.BuildBusLinksTree();
  EXPECT_FALSE(BusLinksTreeBuilt());
  EXPECT_EQ(outer->LinkedBuses, nullptr);
  EXPECT_EQ(inner->LinkedBuses, nullptr);

  root.Options &= ~static_cast<uint32_t>(boDestroying);
  root.BuildBusLinksTree();
  EXPECT_TRUE(BusLinksTreeBuilt());
  EXPECT_NE(outer->LinkedBuses, nullptr);
  EXPECT_EQ(outer->LinkedBuses, inner->LinkedBuses);
  root.ClearBusLinksTree();
}

}  // namespace
