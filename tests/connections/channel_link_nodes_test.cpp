// The link nodes of a bus channel on a connection, as the channel dialogs list them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/channel_link_nodes.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "foundation/strings_with_ids.h"
#include "scheme/chooser_lists.h"
#include "scheme/macro_block.h"

namespace {

// The texts of the nodes of one direction, in order.
std::vector<std::string> ChannelNodeTexts(const std::vector<TChannelLinkNode>& nodes,
                                          bool outgoing) {
  // Splitting by direction lets the tests fix the order within each direction without fixing how
  // the two are interleaved.
  std::vector<std::string> texts;
  for (const TChannelLinkNode& node : nodes)
    if (node.Outgoing == outgoing) texts.push_back(node.Text);
  return texts;
}

// The Bus pointer is set by hand because these tests never compile links. With input true the
// connection feeds the channel, with false it takes from it.
void AddChannelEnd(TPlainConnection& c, TBus* bus, const std::string& channel, bool input) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, channel);
  p->Bus = bus;
  if (input) p->Flags |= cpfInput;
  c.Points.push_back(std::move(p));
}

// Binds the end directly, again in place of compiling. A null block gives an end that has a name
// but is attached to nothing.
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
  // An end of this bus counts when its path is the asked one or lies below it, and it is paired
  // with the ends of opposite direction. For "x" the end x supplies C:u and x.a, while the end x.a
  // is supplied by Main:x, A:y and Other:x. For "x.a" the end x lies above the path, so nothing
  // goes out.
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
    // IdText is filled only on request; the cases pass false for it.
    for (const TChannelLinkNode& node : nodes) EXPECT_EQ(node.IdText, "");
  }

  // With ids: the connection's id text and the far end's.
  std::vector<TChannelLinkNode> nodes;
  CollectChannelLinkNodes(*net, bus->RuntimeId, "x", false, true, nodes);
  std::vector<std::string> outgoingIds;
  for (const TChannelLinkNode& node : nodes)
    if (node.Outgoing) outgoingIds.push_back(node.IdText);
  // Each id text joins the connection's id and the far end's with a comma. A block gives its own
  // IdText, while a bus is itself a connection and goes through ConnectionIdText.
  EXPECT_EQ(outgoingIds, (std::vector<std::string>{ConnectionIdText(*net) + "," + c->IdText(),
                                                   ConnectionIdText(*net) + "," +
                                                       ConnectionIdText(*bus)}));
}

TEST(ChannelLinkNodes, DescribedIntoATreeUnderTheGivenNodesAndCountedAlways) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  TBlock* a = new TBlock(s, "A");
  TBlock* c = new TBlock(s, "C");
  auto* bus = new TBus(s);
  bus->Name = "Main";
  auto* feeds = new TPlainConnection(s);  // the channel feeds C
  AddChannelEnd(*feeds, bus, "x", false);
  AddBlockEndAt(*feeds, c, "C", "u", true);
  auto* fed = new TPlainConnection(s);  // A feeds the channel
  AddBlockEndAt(*fed, a, "A", "y", false);
  AddChannelEnd(*fed, bus, "x", true);

  struct TCase {
    int32_t OutgoingNode, IncomingNode;
    bool WithTree;
    std::vector<std::pair<std::string, int32_t>> Added;  // text, parent
  };
  // A node is added only when there is both a tree and a parent for its direction, but the link is
  // counted in all three cases.
  const TCase cases[] = {
      {0, 1, true, {{"x -> C:u", 0}, {"A:y -> x", 1}}},
      {-1, 1, true, {{"A:y -> x", 1}}},  // no outgoing node: counted only
      {0, 1, false, {}},                 // no tree: counted only
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.OutgoingNode) + (k.WithTree ? " tree" : ""));
    TVarTree tree;
    // The parents are passed as indices, so nodes 0 and 1 must exist beforehand; added nodes start
    // at index 2.
    tree.Nodes.resize(2);  // the two parents
    TStringsWithIds ids;
    // Starting from 10 and 20 shows that the counts are added to and not reset. The two
    // connections bring one link each, giving 11 and 21.
    int32_t incoming = 10, outgoing = 20;  // counts grow from what they were
    for (TPlainConnection* net : {feeds, fed})
      DescribeChannelLinks(*net, k.WithTree ? &tree : nullptr, bus->RuntimeId, "x",
                           k.OutgoingNode, k.IncomingNode, false, &ids, incoming, outgoing);
    EXPECT_EQ(incoming, 11);
    EXPECT_EQ(outgoing, 21);
    // The sizes must agree before the loop below indexes past the two parents.
    ASSERT_EQ(tree.Nodes.size(), 2 + k.Added.size());
    for (size_t i = 0; i < k.Added.size(); ++i) {
      const TVarTreeNode& node = tree.Nodes[2 + i];
      EXPECT_EQ(node.Text, k.Added[i].first);
      EXPECT_EQ(node.Parent, k.Added[i].second);
      EXPECT_EQ(node.State, -1);
      // The incoming text "A:y -> x" starts with the far end's name and the outgoing "x -> C:u"
      // with the channel's, so the first letter tells which connection and block the id must name.
      const bool fromA = k.Added[i].first[0] == 'A';
      // Ids are stored under the index of the tree node, so the first added node is looked up as
      // 2. This links a selected node back to its connection and far end.
      EXPECT_EQ(ids.TextById(int32_t(2 + i)),
                ConnectionIdText(fromA ? *fed : *feeds) + "," + (fromA ? a : c)->IdText());
    }
  }
}
