#pragma once
// The links of one bus channel on a connection, as the channel dialogs
// list them: for every end of the connection on the channel (or a part of
// it) and every bound block or bus end of the other direction, "x -> Dst:u"
// when the channel feeds the far end and "Src:y -> x" when the far end
// feeds the channel.

#include <cstdint>
#include <string>
#include <vector>

class TPlainConnection;
class TStringsWithIds;
struct TVarTree;

struct TChannelLinkNode {
  std::string Text;    // UTF-8
  bool Outgoing = false;  // the channel feeds the far end
  std::string IdText;  // the connection's id text, "," and the far end's
};

// Appends the nodes of the ends on bus `busRuntimeId` whose channel path
// lies in `path`. `fullNames`: far blocks by their full name, far buses by
// their subsystem's name and theirs. `withIds` fills IdText.
void CollectChannelLinkNodes(TPlainConnection& connection, int32_t busRuntimeId,
                             const std::string& path, bool fullNames, bool withIds,
                             std::vector<TChannelLinkNode>& nodes);

// The same nodes laid into a tree: an outgoing one under the node
// `outgoingNode`, an incoming one under `incomingNode`, each with state -1
// and, with `ids`, its index bound to its id text. A node below 0, or no
// tree, takes nothing; every node is counted all the same.
void DescribeChannelLinks(TPlainConnection& connection, TVarTree* tree, int32_t busRuntimeId,
                          const std::string& path, int32_t outgoingNode, int32_t incomingNode,
                          bool fullNames, TStringsWithIds* ids, int32_t& incomingCount,
                          int32_t& outgoingCount);
