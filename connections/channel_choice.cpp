/*
 * Builds the path text of a chosen tree node, picks the status line for a node, and tests an
 * entered channel name against the taken ones. The functions keep no state and do not call each
 * other.
 */
#include "connections/channel_choice.h"

#include <algorithm>

std::string ChannelNodePath(const std::vector<TChannelNodeInfo>& nodes) {
  if (nodes.empty()) return std::string();
  std::string path;
  // Runs from the chosen node up to the root, putting each piece in front. The parent's kind
  // decides how a node is joined: s (Structure), m (Matrix) and an element give "[0,0]", then
  // ".m[0,0]", then "s.m[0,0]".
  for (size_t i = nodes.size() - 1; i > 0; --i) {
    switch (nodes[i - 1].Kind) {
      case TChannelNodeInfo::Structure: path = "." + nodes[i].Name + path; break;
      case TChannelNodeInfo::Matrix: path = "[0,0]" + path; break;
      case TChannelNodeInfo::Array: path = "[0]" + path; break;
      default: path = nodes[i].Name + path; break;
    }
  }
  return nodes[0].Name + path;
}

TChannelNodeStatus ChannelNodeStatusOf(const TChannelNodeInfo& node) {
  // State is tested before Image, so a node with State 5 and Image 1 reports the data source
  // error, not the possible data loss.
  if (node.State == 5)
    return {"Error_ChannelAlreadyHasDataSource", u"К каналу уже подключен другой выход", true};
  if (node.State == 6)
    return {"Error_ConnAlreadyHasDataSource", u"Связь уже подключена к другому выходу", true};
  if (node.State == -1)
    return {"Error_CantSelectInternalVar", u"Внутренняя переменная канала", true};
  if (node.Image == 2) return {"Error_IncompatibleType", u"Несовместимый тип", true};
  if (node.Image == 1) return {"Error_PossibleDataLoss", u"Возможна потеря данных", false};
  return {"Error_OK", u"OK", false};
}

bool ChannelNameClashes(const std::string& name, const std::string& ownName,
                        const std::vector<std::string>& taken) {
  return name != ownName && std::find(taken.begin(), taken.end(), name) != taken.end();
}
