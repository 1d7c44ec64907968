/*
 * Holds the state behind choosing a bus channel: two trees, the chosen path, and a status text
 * with its image. Fill gets both trees from the bus and resets path and status; SelectNode then
 * derives these from one node, and PageChanged empties them. Node indexes refer to the trees as
 * last filled, so take them anew after each Fill.
 */
#include "connections/channel_tree_choice.h"

#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/channel_choice.h"
#include "interface_texts/translated_texts.h"
#include "scheme/var_tree_choice.h"
#include "variables/var.h"

namespace {

// A variable of letter M with one index counts as Array, any other index count as Matrix; a node
// without a variable is Plain.
int32_t ChannelNodeKindOf(const TVar* var) {
  if (!var) return TChannelNodeInfo::Plain;
  const char letter = var->TypeLetter();
  if (letter == '{') return TChannelNodeInfo::Structure;
  if (letter == 'M') return var->IndexCount() == 1 ? TChannelNodeInfo::Array : TChannelNodeInfo::Matrix;
  return TChannelNodeInfo::Plain;
}

}  // namespace

// With both flags true treeFlags_ is 0x10 | 0x1 | 0x2 = 0x13, and Fill passes 0x93.
TChannelTreeChoice::TChannelTreeChoice(TBus* bus, bool allFlag, bool takesFromBus,
                                       const std::string& typeText, const std::string& path)
    : bus_(bus),
      takesFromBus_(takesFromBus),
      treeFlags_(0x10 | (allFlag ? 0x1 : 0) | (takesFromBus ? 0x2 : 0)),
      typeText_(typeText),
      callerPath_(path),
      path_(path) {}

void TChannelTreeChoice::Fill(bool showAll) {
  inputs_.Nodes.clear();
  outputs_.Nodes.clear();
  // 0x80: remarks in the node texts.
  if (bus_) bus_->FillChannelTrees(inputs_, outputs_, typeText_, treeFlags_ | 0x80);
  if (!showAll) {
    PruneUnusableVarTreeNodes(inputs_);
    PruneUnusableVarTreeNodes(outputs_);
  }
  path_ = callerPath_;
  statusText_.clear();
  statusImage_ = -1;
}

std::string TChannelTreeChoice::NodePath(int32_t page, int32_t node) const {
  const TVarTree& tree = Tree(page);
  std::vector<TChannelNodeInfo> chain;
  // Climbs the Parent links until an index falls outside the tree, putting each node in front so
  // that the chain runs from the root down. An invalid start node gives an empty chain.
  for (int32_t n = node; n >= 0 && n < static_cast<int32_t>(tree.Nodes.size());
       n = tree.Nodes[size_t(n)].Parent) {
    const TVarTreeNode& t = tree.Nodes[size_t(n)];
    TChannelNodeInfo info;
    info.Name = t.Var ? t.Var->NameUtf8() : t.Text;
    info.Kind = ChannelNodeKindOf(t.Var);
    chain.insert(chain.begin(), std::move(info));
  }
  return ChannelNodePath(chain);
}

void TChannelTreeChoice::SelectNode(int32_t page, int32_t node) {
  const TVarTree& tree = Tree(page);
  // An invalid node leaves the earlier path and status standing.
  if (node < 0 || node >= static_cast<int32_t>(tree.Nodes.size())) return;
  const TVarTreeNode& n = tree.Nodes[size_t(node)];
  path_ = NodePath(page, node);
  TChannelNodeInfo info;
  info.State = n.State;
  info.Image = n.Image;
  const TChannelNodeStatus status = ChannelNodeStatusOf(info);
  statusText_ = TranslatedText("TChannelTreeForm", status.Key, 6, status.Default);
  statusImage_ = status.ErrorImage ? ErrorImage : -1;
}

void TChannelTreeChoice::PageChanged() {
  path_.clear();
  statusText_.clear();
  statusImage_ = -1;
}
