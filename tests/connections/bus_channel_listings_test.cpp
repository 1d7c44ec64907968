/*
 * Checks how a bus reports the connections of its channels: as a tree of links, as counts in a
 * node label, as input and output trees, and as a flat chooser list. Each test builds its own
 * TListingScheme, whose constructor wires two buses across a subsystem border and compiles the
 * links that the queries then read. ListChannelLinks and LabelChannelNode count links of the
 * joined bus only after UpdateLinkedBusList, and the tests pair that call with FreeLinkedBusList.
 * FillChannelTrees and ListChannels leave LinkedBuses null when they return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "connections/conn_line.h"
#include "connections/linked_buses.h"
#include "foundation/strings_with_ids.h"
#include "scheme/chooser_lists.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Registers the variable kinds on every call, so a test needs no set-up of its own. With dir 0 the
// variable keeps the direction it was created with, which is what the channels use; block
// variables pass 'I' or 'O'.
TVar* ListingVar(char letter, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// The end refers to its bus by RuntimeId and to the channel by path text, not by pointer. cpfInput
// marks an end that feeds the channel; without it the connection takes from the channel.
TConnBusPoint* AddListingBusEnd(TPlainConnection& c, TBus& bus, const std::string& path,
                                bool intoBus) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus.RuntimeId, path);
  if (intoBus) p->Flags |= cpfInput;
  // Taken before the move, which leaves p null.
  TConnBusPoint* raw = p.get();
  c.Points.push_back(std::move(p));
  return raw;
}

// Root: block A feeds channel x of bus R, R's channel x feeds block B,
// block A feeds channel w. R enters subsystem S at port P; inside, bus I
// on the port block P feeds block D from its channel x.
struct TListingScheme {
  TListingScheme() {
    a = new TBlock(&root, "A");
    a->AddVar(ListingVar('D', "y", 'O'));
    b = new TBlock(&root, "B");
    b->AddVar(ListingVar('D', "u", 'I'));
    sub = new TMacroBlock(&root, "S", false);
    port = new TBusPortBlock(sub, "P");
    d = new TBlock(sub, "D");
    d->AddVar(ListingVar('D', "u", 'I'));
    outer = new TBus(&root);
    outer->AddChannel(ListingVar('D', "x"));
    outer->AddChannel(ListingVar('D', "w"));
    // Gets no connection at all, to cover a channel that exists but has nothing to list.
    outer->AddChannel(ListingVar('D', "v"));
    // The ends find their blocks by name, so "S" and "P" must match the names given to sub and
    // port above. Inside S the bus names the port block itself and leaves the port name empty.
    outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    outer->Points.push_back(std::make_unique<TConnInternalPoint>(0, 40));
    outer->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    inner = new TBus(sub);
    inner->AddChannel(ListingVar('D', "x"));
    inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    feed = new TPlainConnection(&root);
    feed->Points.push_back(BlockEnd("A", "y", false));
    AddListingBusEnd(*feed, *outer, "x", true);
    take = new TPlainConnection(&root);
    AddListingBusEnd(*take, *outer, "x", false);
    take->Points.push_back(BlockEnd("B", "u", true));
    feedW = new TPlainConnection(&root);
    feedW->Points.push_back(BlockEnd("A", "y", false));
    AddListingBusEnd(*feedW, *outer, "w", true);
    innerTake = new TPlainConnection(sub);
    AddListingBusEnd(*innerTake, *inner, "x", false);
    innerTake->Points.push_back(BlockEnd("D", "u", true));
    // Has to come last: the listings read the compiled links, so the points must all be in place
    // by now.
    root.CompileAllLinksDeep();
  }

  TMacroBlock root{nullptr, "", false};
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TMacroBlock* sub = nullptr;
  TBusPortBlock* port = nullptr;
  TBlock* d = nullptr;
  TBus* outer = nullptr;
  TBus* inner = nullptr;
  TPlainConnection* feed = nullptr;
  TPlainConnection* take = nullptr;
  TPlainConnection* feedW = nullptr;
  TPlainConnection* innerTake = nullptr;
};

struct TNodeShape {
  std::string text;
  int32_t parent;
  int32_t state;
};

std::vector<TNodeShape> ListingShape(const TVarTree& tree) {
  std::vector<TNodeShape> shape;
  for (const TVarTreeNode& n : tree.Nodes) shape.push_back({n.Text, n.Parent, n.State});
  return shape;
}

// The size check guards the indexing of expected below. Being an ASSERT in a helper, it leaves
// only this function, and the calling test goes on.
void ExpectListingShape(const TVarTree& tree, const std::vector<TNodeShape>& expected) {
  const std::vector<TNodeShape> shape = ListingShape(tree);
  ASSERT_EQ(shape.size(), expected.size());
  for (size_t i = 0; i < shape.size(); ++i) {
    EXPECT_EQ(shape[i].text, expected[i].text) << i;
    EXPECT_EQ(shape[i].parent, expected[i].parent) << i;
    EXPECT_EQ(shape[i].state, expected[i].state) << i;
  }
}

TEST(BusChannelListings, LinksOfAChannelByDirection) {
  TListingScheme f;
  TVarTree tree;
  TStringsWithIds ids;
  // Start at -1 so that the expected counts show both were written.
  int32_t outputs = -1, inputs = -1;
  f.outer->ListChannelLinks(&tree, "x", false, &ids, outputs, inputs);
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(inputs, 1);
  // Parents are indexes into Nodes: the outputs root is 0 with its link at 1, the inputs root is 2
  // with its link at 3. The ids are looked up under the same indexes 1 and 3.
  ExpectListingShape(tree, {{"Выходы", -1, 4},
                            {"x -> B:u", 0, -1},
                            {"Входы", -1, 3},
                            {"A:y -> x", 2, -1}});
  EXPECT_EQ(ids.TextById(1), ConnectionIdText(*f.take) + "," + f.b->IdText());
  EXPECT_EQ(ids.TextById(3), ConnectionIdText(*f.feed) + "," + f.a->IdText());

  // An empty root is left out; a channel that is not there clears the tree.
  f.outer->ListChannelLinks(&tree, "w", false, nullptr, outputs, inputs);
  EXPECT_EQ(outputs, 0);
  EXPECT_EQ(inputs, 1);
  // With no outputs root in front, the inputs root moves up to index 0 and its link points there.
  ExpectListingShape(tree, {{"Входы", -1, 3}, {"A:y -> w", 0, -1}});
  f.outer->ListChannelLinks(&tree, "v", false, nullptr, outputs, inputs);
  EXPECT_TRUE(tree.Nodes.empty());
  f.outer->ListChannelLinks(&tree, "nothing", false, nullptr, outputs, inputs);
  EXPECT_TRUE(tree.Nodes.empty());
  EXPECT_EQ(outputs + inputs, 0);
}

TEST(BusChannelListings, PortsAndTheLinkedBuses) {
  TListingScheme f;
  TVarTree tree;
  TStringsWithIds ids;
  int32_t outputs = 0, inputs = 0;

  // Without a linked-bus list only the own links count.
  f.outer->ListChannelLinks(&tree, "x", true, &ids, outputs, inputs);
  EXPECT_EQ(outputs, 1);
  // Two roots with one link each fill 0 to 3, so the ports root lands at 4 and its single port at
  // 5.
  ASSERT_EQ(tree.Nodes.size(), 6u);
  EXPECT_EQ(tree.Nodes[4].Text, "Вводы");
  EXPECT_EQ(tree.Nodes[5].Text, "S:P");
  EXPECT_EQ(tree.Nodes[5].Parent, 4);
  EXPECT_EQ(ids.TextById(5), f.port->IdText());

  f.outer->UpdateLinkedBusList(true);
  ASSERT_NE(f.outer->LinkedBuses, nullptr);
  f.outer->ListChannelLinks(&tree, "x", true, nullptr, outputs, inputs);
  // B on the outer bus plus D on the inner one. Nothing feeds the inner bus directly, so inputs
  // stays 1 and no root for linked inputs appears: 6 nodes plus one root and one link make 8.
  EXPECT_EQ(outputs, 2);
  EXPECT_EQ(inputs, 1);
  ASSERT_EQ(tree.Nodes.size(), 8u);
  EXPECT_EQ(tree.Nodes[6].Text, "Выходы (в соединенных)");
  EXPECT_EQ(tree.Nodes[6].State, 4);
  EXPECT_EQ(tree.Nodes[7].Text, "x -> " + f.d->GetFullName() + ":u");
  EXPECT_EQ(tree.Nodes[7].Parent, 6);

  // Without ports the linked buses are neither listed nor counted.
  f.outer->ListChannelLinks(&tree, "x", false, nullptr, outputs, inputs);
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(tree.Nodes.size(), 4u);

  // The inner bus's port end names the port block itself.
  f.inner->ListChannelLinks(&tree, "x", true, nullptr, outputs, inputs);
  ASSERT_GE(tree.Nodes.size(), 4u);
  EXPECT_EQ(tree.Nodes[2].Text, "Вводы");
  EXPECT_EQ(tree.Nodes[3].Text, "P");
  EXPECT_EQ(inputs, 1);  // A feeds the outer bus's x
  f.outer->FreeLinkedBusList();
}

TEST(BusChannelListings, NodeLabelsCountTheLinks) {
  TListingScheme f;
  struct Case {
    const char* path;
    const char* label;
  };
  // A direction with no links is left out of the label, and a channel with none keeps its bare
  // name.
  const Case cases[] = {
      {"x", "x - выходов: 1, входов: 1"},
      {"w", "w - входов: 1"},
      {"v", "v"},
  };
  for (const Case& c : cases) {
    TVarTreeNode node;
    node.Text = c.path;
    node.Path = c.path;
    f.outer->LabelChannelNode(node);
    EXPECT_EQ(node.Text, c.label);
  }
  // Now D behind the port counts as well, so the outputs of x rise from 1 to 2.
  f.outer->UpdateLinkedBusList(true);
  TVarTreeNode node;
  node.Text = node.Path = "x";
  f.outer->LabelChannelNode(node);
  EXPECT_EQ(node.Text, "x - выходов: 2, входов: 1");
  f.outer->FreeLinkedBusList();
}

TEST(BusChannelListings, ChannelTreesMarkFedChannels) {
  TListingScheme f;
  TVarTree inputs, outputs;
  f.inner->FillChannelTrees(inputs, outputs, "", 0x7);
  // The inner bus's x is fed over the linked outer bus.
  ASSERT_EQ(inputs.Nodes.size(), 1u);
  EXPECT_EQ(inputs.Nodes[0].State, 5);
  EXPECT_EQ(inputs.Nodes[0].Image, 2);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(inputs.Nodes[0].Text.rfind("x (", 0), 0u);
  EXPECT_NE(inputs.Nodes[0].Text.find(" - выходов: 1"), std::string::npos);
  ASSERT_EQ(outputs.Nodes.size(), 1u);
  EXPECT_EQ(outputs.Nodes[0].State, 4);
  EXPECT_EQ(f.inner->LinkedBuses, nullptr);  // built for the call only
  EXPECT_EQ(f.inner->ChannelVar(0)->DirLetter, 0);  // the channel keeps its own direction

  TVarTree one;
  std::vector<std::pair<std::string, int32_t>> nodes;
  f.outer->FillChannelTree(one, &nodes);
  ASSERT_EQ(one.Nodes.size(), 3u);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[1].first, "w");
  // The list pairs each channel name with its index in one.Nodes, so the node is reached through
  // that index and not by assuming equal order.
  EXPECT_NE(one.Nodes[size_t(nodes[1].second)].Text.find(" - входов: 1"), std::string::npos);
}

TEST(BusChannelListings, ChannelListLeavesOutFedChannelsWhenAsked) {
  TListingScheme f;
  TVarChooserList all, free;
  f.outer->ListChannels(all, "", "", 0, -1);
  EXPECT_EQ(all.Items, (std::vector<std::string>{"x", "w", "v"}));
  // A feeds both x and w, so with 0x1 only v remains.
  f.outer->ListChannels(free, "", "", 0x1, -1);
  EXPECT_EQ(free.Items, (std::vector<std::string>{"v"}));
  EXPECT_EQ(f.outer->LinkedBuses, nullptr);
}

}  // namespace
