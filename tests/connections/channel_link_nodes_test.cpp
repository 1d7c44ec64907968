// The link nodes of a bus channel on a connection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_channel_links.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "scheme/macro_block.h"

namespace {

std::vector<std::string> ChannelNodeTexts(const TLinkTreeNode& parent) {
  std::vector<std::string> texts;
  for (const TLinkTreeNode& node : parent.Children) {
    EXPECT_EQ(node.StateIndex, -1);
    texts.push_back(node.Text);
  }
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

TEST(ConnChannelLinks, NodesOfOppositeDirectionUnderTheirParents) {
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
    TLinkTreeNode outgoing, incoming;
    int32_t in = 0, out = 0;
    DescribeChannelLinks(*net, bus->RuntimeId, k.Path, &outgoing, &incoming, k.FullNames, false,
                         in, out);
    EXPECT_EQ(ChannelNodeTexts(outgoing), k.Outgoing);
    EXPECT_EQ(ChannelNodeTexts(incoming), k.Incoming);
    EXPECT_EQ(out, static_cast<int32_t>(k.Outgoing.size()));
    EXPECT_EQ(in, static_cast<int32_t>(k.Incoming.size()));
  }

  // With ids: the connection's id text and the far end's.
  TLinkTreeNode outgoing;
  int32_t in = 0, out = 0;
  DescribeChannelLinks(*net, bus->RuntimeId, "x", &outgoing, nullptr, false, true, in, out);
  ASSERT_EQ(outgoing.Children.size(), 2u);
  EXPECT_EQ(outgoing.Children[0].Ids, ConnectionIdText(*net) + "," + c->IdText());
  EXPECT_EQ(outgoing.Children[1].Ids, ConnectionIdText(*net) + "," + ConnectionIdText(*bus));
  EXPECT_EQ(in, 3);  // counted without a parent node
}
