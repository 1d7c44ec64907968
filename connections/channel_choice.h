#pragma once
// What the channel chooser shows for a node of a bus's channel trees: the
// path text of the node (fields after ".", matrix elements as "[0,0]",
// array elements as "[0]") and the status line by the node's state and
// image; and the clash check of the add-channel dialog.

#include <cstdint>
#include <string>
#include <vector>

// One node on the way from a tree's root to the chosen node.
struct TChannelNodeInfo {
  std::string Name;
  // What the node's value is, for the nodes below it.
  enum : int32_t { Plain = 0, Structure = 1, Matrix = 2, Array = 3 };
  int32_t Kind = Plain;
  int32_t State = 0;   // 5 fed elsewhere, 6 connection fed elsewhere, -1 internal
  int32_t Image = 0;   // 2 incompatible, 1 possible data loss
};

// `nodes` runs from the root to the chosen node.
std::string ChannelNodePath(const std::vector<TChannelNodeInfo>& nodes);

struct TChannelNodeStatus {
  const char* Key;             // the status text's interface key
  const char16_t* Default;     // its default text
  bool ErrorImage;
};
TChannelNodeStatus ChannelNodeStatusOf(const TChannelNodeInfo& node);

// A name entered for a channel clashes when it is not the channel's own
// name and another channel has it.
bool ChannelNameClashes(const std::string& name, const std::string& ownName,
                        const std::vector<std::string>& taken);
