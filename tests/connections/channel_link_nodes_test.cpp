// The link nodes of a bus channel on a connection, as the channel dialogs list them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/channel_link_nodes.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "scheme/macro_block.h"

namespace {

// The texts of the nodes of one direction, in order.
std::vector<std::string> ChannelNodeTexts(const std::vector<TChannelLinkNode>& nodes,
                                          bool outgoing) {
  std::vector<std::string> texts;
  for (const TChannelLinkNode& node : nodes)
    if (node.Outgoing == outgoing) texts.push_back(node.Text);
  return texts;
}

void AddChannelEnd(TPlainConnection& c, TBus* bus, const std::string& channel, bool input) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, channel);
  p->Bus = bus;
  if (input) p->Flags |= cpfInput;
  c.Points.push_back(std::move(p));
}

void AddBlockEndAt(TPlainConnection& c, TBlock* block, const std::string& name,
                   const std::string& var, bool input) {
  auto p = BlockEnd(name, var, input);
  p->Block = block;
  c.Points.push_back(std::move(p));
}

}  // namespace

TEST(ChannelLinkNodes, NodesOfOppositeDirectionUnderTheirParents) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  TBlock* a = new TBlock(s, "A");
  TBlock* c = new TBlock(s, "C");
  auto* bus = new TBus(s);
  bus->Name = "Main";
  auto* other = new TBus(s);
  other->Name = "Other";
  auto* net = new TPlainConnection(s);
  AddChannelEnd(*net, bus, "x", false);       // the channel feeds the net
  AddBlockEndAt(*net, c, "C", "u", true);
  AddBlockEndAt(*net, a, "A", "y", false);
  AddChannelEnd(*net, bus, "x.a", true);      // the net feeds the channel
  AddBlockEndAt(*net, nullptr, "Gone", "v", true);  // unbound: left out
  AddChannelEnd(*net, other, "x", false);     // another bus: only a far end

  struct TCase {
    const char* Path;
    bool FullNames;
    std::vector<std::string> Outgoing;
    std::vector<std::string> Incoming;
  };
  const std::string fullC = c->GetFullName();
  const std::string fullA = a->GetFullName();
  const std::vector<TCase> cases = {
      {"x", false, {"x -> C:u", "x -> Main:x.a"}, {"Main:x -> x.a", "A:y -> x.a", "Other:x -> x.a"}},
      {"x.a", false, {}, {"Main:x -> x.a", "A:y -> x.a", "Other:x -> x.a"}},
      {"y", false, {}, {}},
      {"x", true,
       {"x -> " + fullC + ":u", "x -> " + bus->ErrorPrefix() + ":x.a"},
       {bus->ErrorPrefix() + ":x -> x.a", fullA + ":y -> x.a", other->ErrorPrefix() + ":x -> x.a"}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::string(k.Path) + (k.FullNames ? " full" : ""));
    std::vector<TChannelLinkNode> nodes;
    CollectChannelLinkNodes(*net, bus->RuntimeId, k.Path, k.FullNames, false, nodes);
    EXPECT_EQ(ChannelNodeTexts(nodes, true), k.Outgoing);
    EXPECT_EQ(ChannelNodeTexts(nodes, false), k.Incoming);
    for (const TChannelLinkNode& node : nodes) EXPECT_EQ(node.IdText, "");
  }

  // With ids: the connection's id text and the far end's.
  std::vector<TChannelLinkNode> nodes;
  CollectChannelLinkNodes(*net, bus->RuntimeId, "x", false, true, nodes);
  std::vector<std::string> outgoingIds;
  for (const TChannelLinkNode& node : nodes)
    if (node.Outgoing) outgoingIds.push_back(node.IdText);
  EXPECT_EQ(outgoingIds, (std::vector<std::string>{ConnectionIdText(*net) + "," + c->IdText(),
                                                   ConnectionIdText(*net) + "," +
                                                       ConnectionIdText(*bus)}));
}
