#pragma once
// The link nodes of one bus channel on a connection, as the channel
// dialogs list them: "x -> B:u" under the outgoing node for every end the
// channel feeds, "A:y -> x" under the incoming node for every end that
// feeds it.

#include <cstdint>
#include <string>
#include <vector>

class TPlainConnection;

// One node of a link tree; StateIndex -1 (no state picture).
struct TLinkTreeNode {
  std::string Text;
  int32_t StateIndex = -1;
  // With ids asked: the connection's id text, "," and the other end's.
  std::string Ids;
  std::vector<TLinkTreeNode> Children;
};

// Every end of the connection on bus `busId` whose channel lies in `path`
// against every other bound block or bus end of the opposite direction.
// `fullNames`: blocks by full name, buses by subsystem and name. Either
// parent node may be null (nothing added there, still counted).
void DescribeChannelLinks(TPlainConnection& connection, int32_t busId, const std::string& path,
                          TLinkTreeNode* outgoing, TLinkTreeNode* incoming, bool fullNames,
                          bool withIds, int32_t& incomingCount, int32_t& outgoingCount);
