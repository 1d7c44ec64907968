/*
 * Turns the flat list from CollectChannelLinkNodes into children of two tree nodes, one for each
 * direction, and counts the links.
 */
#include "connections/conn_channel_links.h"

#include "connections/channel_link_nodes.h"

void DescribeChannelLinks(TPlainConnection& connection, int32_t busId, const std::string& path,
                          TLinkTreeNode* outgoing, TLinkTreeNode* incoming, bool fullNames,
                          bool withIds, int32_t& incomingCount, int32_t& outgoingCount) {
  std::vector<TChannelLinkNode> found;
  CollectChannelLinkNodes(connection, busId, path, fullNames, withIds, found);
  for (TChannelLinkNode& link : found) {
    TLinkTreeNode* parent = link.Outgoing ? outgoing : incoming;
    // Counted before the null test on the parent. The counters are added to and not reset, so the
    // caller sets their start values.
    ++(link.Outgoing ? outgoingCount : incomingCount);
    if (!parent) continue;
    TLinkTreeNode node;
    node.Text = std::move(link.Text);
    node.Ids = std::move(link.IdText);
    parent->Children.push_back(std::move(node));
  }
}
