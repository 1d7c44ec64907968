/*
 * Lists the links that one connection makes between a bus's channel and its far ends, as texts for
 * a tree. CollectChannelLinkNodes pairs the connection's points on that bus with its points of the
 * opposite direction and writes a line for each pair. DescribeChannelLinks counts these lines and
 * hangs them under the outgoing or incoming node of the tree.
 */
#include "connections/channel_link_nodes.h"

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "connections/conn_var_links.h"
#include "connections/plain_connection.h"
#include "foundation/strings_with_ids.h"
#include "scheme/chooser_lists.h"
#include "scheme/block.h"

namespace {

// The shown name and id text of a bound block or bus end; false otherwise.
bool ChannelLinkFarEnd(TConnPoint& q, bool fullNames, std::string& name, std::string& idText) {
  if (q.GetKind() == cpkBlock) {
    auto& end = static_cast<TConnBlockPoint&>(q);
    if (!end.Block) return false;
    name = fullNames ? end.Block->GetFullName() : end.BlockName.Get();
    idText = end.Block->IdText();
    return true;
  }
  if (q.GetKind() == cpkBus) {
    auto& end = static_cast<TConnBusPoint&>(q);
    if (!end.Bus) return false;
    auto* bus = dynamic_cast<TBus*>(end.Bus);
    // The full name needs a real TBus; an end of another class falls back to BusName even when
    // full names are wanted.
    name = fullNames && bus ? bus->ErrorPrefix() : end.Bus->BusName();
    idText = ConnectionIdText(*end.Bus);
    return true;
  }
  return false;
}

}  // namespace

void CollectChannelLinkNodes(TPlainConnection& connection, int32_t busRuntimeId,
                             const std::string& path, bool fullNames, bool withIds,
                             std::vector<TChannelLinkNode>& nodes) {
  const std::string ownId = withIds ? ConnectionIdText(connection) : std::string();
  const int32_t points = connection.PointCount();
  for (int32_t i = 0; i < points; ++i) {
    TConnPoint* p = connection.Point(i);
    if (p->GetKind() != cpkBus || !p->RefersToBus(busRuntimeId)) continue;
    const std::string pv = p->GetVarName();
    // Indices are taken off the point's name before it is compared with the path, while the shown
    // text keeps them.
    if (!VarNameInPath(VarNameWithoutIndices(pv), path)) continue;
    for (int32_t j = 0; j < points; ++j) {
      TConnPoint* q = connection.Point(j);
      // Only points of opposite direction form a link. A bus point that is not an input, with two
      // bound input points elsewhere, gives two nodes, both outgoing.
      if (j == i || q->IsInput() == p->IsInput()) continue;
      std::string target, targetId;
      if (!ChannelLinkFarEnd(*q, fullNames, target, targetId)) continue;
      TChannelLinkNode node;
      const std::string far = target + ":" + q->GetVarName();
      node.Outgoing = q->IsInput();
      node.Text = node.Outgoing ? pv + " -> " + far : far + " -> " + pv;
      if (withIds) node.IdText = ownId + "," + targetId;
      nodes.push_back(std::move(node));
    }
  }
}

// The counters are added to and not reset, so a caller can sum over several connections but must
// set the start values. With a null tree or a negative parent node the links are still counted,
// just not shown.
void DescribeChannelLinks(TPlainConnection& connection, TVarTree* tree, int32_t busRuntimeId,
                          const std::string& path, int32_t outgoingNode, int32_t incomingNode,
                          bool fullNames, TStringsWithIds* ids, int32_t& incomingCount,
                          int32_t& outgoingCount) {
  std::vector<TChannelLinkNode> found;
  CollectChannelLinkNodes(connection, busRuntimeId, path, fullNames, ids != nullptr, found);
  for (TChannelLinkNode& link : found) {
    ++(link.Outgoing ? outgoingCount : incomingCount);
    const int32_t parent = link.Outgoing ? outgoingNode : incomingNode;
    if (!tree || parent < 0) continue;
    TVarTreeNode node;
    node.Text = std::move(link.Text);
    node.Parent = parent;
    node.State = -1;
    tree->Nodes.push_back(std::move(node));
    // The id text is stored under the node's index in the tree, so this must follow the push_back.
    if (ids) ids->SetTextById(static_cast<int32_t>(tree->Nodes.size()) - 1, link.IdText);
  }
}
