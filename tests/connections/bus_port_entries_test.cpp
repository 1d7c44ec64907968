// A bus that enters a subsystem through several bus ports is listed once per
// port at the subsystem block and once at each port block inside.

#include <gtest/gtest.h>

#include <memory>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "scheme/macro_block.h"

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

  int32_t atSubsystem = 0;
  for (int32_t i = 0; i < sub->ConnList.Count(); ++i)
    if (sub->ConnList.At(i).Connection == bus) ++atSubsystem;
  EXPECT_EQ(atSubsystem, 2);
  for (TBusPortBlock* port : {p, q}) {
    ASSERT_EQ(port->OuterLinks.Count(), 1) << port->GetFullName();
    EXPECT_EQ(port->OuterLinks.At(0).Connection, bus);
  }
  EXPECT_NE(p->OuterLinks.At(0).Link(), q->OuterLinks.At(0).Link());

  // Compiling again keeps one entry per port.
  root.CompileAllLinks();
  EXPECT_EQ(p->OuterLinks.Count(), 1);
  EXPECT_EQ(q->OuterLinks.Count(), 1);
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
