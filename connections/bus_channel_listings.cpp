// The listings of a bus's channels and of their links that the bus and
// channel dialogs show, as plain trees and lists.

#include <QString>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/channel_link_nodes.h"
#include "connections/conn_end_points.h"
#include "connections/linked_buses.h"
#include "variables/var_paths.h"
#include "foundation/strings_with_ids.h"
#include "interface_texts/general_words.h"
#include "scheme/block.h"
#include "scheme/chooser_lists.h"
#include "variables/var.h"

namespace {

// A connection on a channel, with the runtime id of the bus it is on there.
struct TChannelListingLink {
  TPlainConnection* Connection;
  int32_t BusId;
};

// Every connection on the channel `name` of `bus` (each connection once).
void AddChannelListingLinks(TBus& bus, const std::string& name,
                            std::vector<TChannelListingLink>& links) {
  const TConnectionList* list = bus.ChannelLinksByName(name);
  if (!list) return;
  std::set<TConnection*> seen;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TConnection* c = list->At(i).Connection;
    if (!c || c->GetKind() != cnkPlain || !seen.insert(c).second) continue;
    links.push_back({static_cast<TPlainConnection*>(c), bus.RuntimeId});
  }
}

int32_t AddChannelListingNode(TVarTree& tree, int32_t parent, const std::string& text,
                              int32_t state) {
  TVarTreeNode node;
  node.Text = text;
  node.Parent = parent;
  node.State = state;
  tree.Nodes.push_back(std::move(node));
  return static_cast<int32_t>(tree.Nodes.size()) - 1;
}

// Counts the link nodes of the connections by direction and, with a tree,
// lays those of each direction under a root of their own, made only when
// there are any.
void DescribeChannelListing(TVarTree* tree, TStringsWithIds* ids,
                            const std::vector<TChannelListingLink>& links,
                            const std::string& path, bool fullNames,
                            const std::string& outputsText, const std::string& inputsText,
                            int32_t& outputs, int32_t& inputs) {
  int32_t out = 0, in = 0;
  for (const TChannelListingLink& link : links)
    DescribeChannelLinks(*link.Connection, nullptr, link.BusId, path, -1, -1, fullNames,
                         nullptr, in, out);
  outputs += out;
  inputs += in;
  if (!tree) return;
  int32_t ignored = 0;
  if (out > 0) {
    const int32_t root = AddChannelListingNode(*tree, -1, outputsText, 4);
    for (const TChannelListingLink& link : links)
      DescribeChannelLinks(*link.Connection, tree, link.BusId, path, root, -1, fullNames, ids,
                           ignored, ignored);
  }
  if (in > 0) {
    const int32_t root = AddChannelListingNode(*tree, -1, inputsText, 3);
    for (const TChannelListingLink& link : links)
      DescribeChannelLinks(*link.Connection, tree, link.BusId, path, -1, root, fullNames, ids,
                           ignored, ignored);
  }
}

std::string ChannelListingWord(TGeneralWord word) { return GeneralWord(word).toStdString(); }

// The channel part of a tree node's path: element brackets without the
// blank the tree puts between them.
std::string ChannelListingPath(const std::string& nodePath) {
  std::string path;
  path.reserve(nodePath.size());
  for (size_t i = 0; i < nodePath.size(); ++i) {
    if (nodePath[i] == ' ' && i > 0 && nodePath[i - 1] == '[') continue;
    path += nodePath[i];
  }
  return path;
}

}  // namespace

void TBus::ListChannelLinks(TVarTree* tree, const std::string& path, bool withPorts,
                            TStringsWithIds* ids, int32_t& outputs, int32_t& inputs) {
  outputs = inputs = 0;
  if (tree) tree->Nodes.clear();
  std::string name, rest;
  SplitPathHead(path, name, rest);
  if (IndexOfChannel(name) < 0) return;

  std::vector<TChannelListingLink> own;
  AddChannelListingLinks(*this, name, own);
  DescribeChannelListing(tree, ids, own, path, false, ChannelListingWord(gwVarTreeGroup_Outputs),
                         ChannelListingWord(gwVarTreeGroup_Inputs), outputs, inputs);
  if (!withPorts) return;

  int32_t portRoot = -1;
  for (const auto& point : Points) {
    if (point->GetKind() != cpkBusPort) continue;
    const auto& end = static_cast<const TConnBusBlockPoint&>(*point);
    if (!end.Block || !tree) continue;
    std::string text;
    std::string idText;
    if (end.Block->GetKind() == bkSubsystem) {
      text = end.Block->NameUtf8() + ":" + end.VarName;
      if (end.SubsystemPort) idText = end.SubsystemPort->IdText();
    } else {
      text = end.Block->NameUtf8();
      idText = end.Block->IdText();
    }
    if (portRoot < 0)
      portRoot = AddChannelListingNode(*tree, -1, ChannelListingWord(gwVarTreeGroup_Ports), -1);
    const int32_t index = AddChannelListingNode(*tree, portRoot, text, -1);
    if (ids) ids->SetTextById(index, idText);
  }

  if (!LinkedBuses) return;
  std::vector<TChannelListingLink> linked;
  for (TBus* bus : LinkedBuses->Buses)
    if (bus != this) AddChannelListingLinks(*bus, name, linked);
  // The linked buses' links go into the tree only under a port root.
  const std::string suffix = " " + ChannelListingWord(gwVarTreeGroup_InConnBusesSuffix);
  DescribeChannelListing(portRoot >= 0 ? tree : nullptr, ids, linked, path, true,
                         ChannelListingWord(gwVarTreeGroup_Outputs) + suffix,
                         ChannelListingWord(gwVarTreeGroup_Inputs) + suffix, outputs, inputs);
}

void TBus::LabelChannelNode(TVarTreeNode& node) {
  int32_t outputs = 0, inputs = 0;
  ListChannelLinks(nullptr, ChannelListingPath(node.Path), true, nullptr, outputs, inputs);
  auto counted = [](TGeneralWord word, int32_t count) {
    QString text = GeneralWord(word);
    text.replace(QStringLiteral("%d"), QString::number(count));
    return text.toStdString();
  };
  std::string label;
  if (outputs != 0) label = counted(gwConnOutputsCount, outputs);
  if (inputs != 0) {
    if (!label.empty()) label += ", ";
    label += counted(gwConnInputsCount, inputs);
  }
  // A channel without links keeps its text as it is, without a dangling
  // separator.
  if (!label.empty()) node.Text += " - " + label;
}

void TBus::ListChannels(TVarChooserList& list, const std::string& wantedType,
                        const std::string& wantedStruct, int32_t bits, int32_t depth) {
  const bool built = !LinkedBuses;
  UpdateLinkedBusList(false);
  for (int32_t i = 0; i < ChannelCount(); ++i) {
    TVar* v = ChannelVar(i);
    if (!v || ((bits & 0x1) && ChannelFedAnywhere(i))) continue;
    ListToStrings(v, list, std::string(), std::string(), wantedType, wantedStruct, bits | 0x7,
                  depth, std::string());
  }
  if (built) FreeLinkedBusList();
}

void TBus::FillChannelTrees(TVarTree& inputs, TVarTree& outputs, const std::string& typeText,
                            int32_t bits) {
  // The trees show every channel as an input, then as an output; the
  // channels get their own direction back afterwards, so that a listing
  // never changes what the bus stores.
  std::vector<uint8_t> letters;
  for (int32_t i = 0; i < ChannelCount(); ++i)
    letters.push_back(ChannelVar(i) ? ChannelVar(i)->DirLetter : 0);
  std::vector<std::pair<std::string, int32_t>> reported;
  const bool built = !LinkedBuses;
  UpdateLinkedBusList(false);
  for (int32_t i = 0; i < ChannelCount(); ++i) {
    TVar* v = ChannelVar(i);
    if (!v) continue;
    v->SetDirLetter('i');
    const int32_t node = FillTree(v, inputs, -1, typeText, bits, &reported);
    if (node >= 0 && ChannelFedAnywhere(i)) {
      inputs.Nodes[size_t(node)].State = 5;
      inputs.Nodes[size_t(node)].Image = 2;
    }
  }
  if (built) FreeLinkedBusList();
  for (const auto& entry : reported) LabelChannelNode(inputs.Nodes[size_t(entry.second)]);

  reported.clear();
  for (int32_t i = 0; i < ChannelCount(); ++i) {
    TVar* v = ChannelVar(i);
    if (!v) continue;
    v->SetDirLetter('o');
    FillTree(v, outputs, -1, typeText, bits, &reported);
  }
  for (const auto& entry : reported) LabelChannelNode(outputs.Nodes[size_t(entry.second)]);
  for (int32_t i = 0; i < ChannelCount(); ++i)
    if (TVar* v = ChannelVar(i)) v->SetDirLetter(letters[size_t(i)]);
}

void TBus::FillChannelTree(TVarTree& tree, std::vector<std::pair<std::string, int32_t>>* nodes) {
  std::vector<std::pair<std::string, int32_t>> reported;
  for (int32_t i = 0; i < ChannelCount(); ++i)
    if (TVar* v = ChannelVar(i)) FillTree(v, tree, -1, std::string(), 7, &reported);
  for (const auto& entry : reported) LabelChannelNode(tree.Nodes[size_t(entry.second)]);
  if (nodes) *nodes = std::move(reported);
}
