#include "connections/conn_channel_links.h"

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "connections/conn_var_links.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"

namespace {

// The shown name and id text of the far end `q` when it is a bound block
// or bus end; false otherwise.
bool ChannelLinkTarget(TConnPoint* q, bool fullNames, std::string& name, std::string* idText) {
  if (q->GetKind() == cpkBlock) {
    auto* end = static_cast<TConnBlockPoint*>(q);
    if (!end->Block) return false;
    name = fullNames ? end->Block->GetFullName() : end->BlockName;
    if (idText) *idText = end->Block->IdText();
    return true;
  }
  if (q->GetKind() == cpkBus) {
    auto* end = static_cast<TConnBusPoint*>(q);
    if (!end->Bus) return false;
    auto* bus = dynamic_cast<TBus*>(end->Bus);
    name = fullNames && bus ? bus->ErrorPrefix() : end->Bus->BusName();
    if (idText) *idText = ConnectionIdText(*end->Bus);
    return true;
  }
  return false;
}

}  // namespace

void DescribeChannelLinks(TPlainConnection& connection, int32_t busId, const std::string& path,
                          TLinkTreeNode* outgoing, TLinkTreeNode* incoming, bool fullNames,
                          bool withIds, int32_t& incomingCount, int32_t& outgoingCount) {
  const std::string ownId = withIds ? ConnectionIdText(connection) : std::string();
  const int32_t points = connection.PointCount();
  for (int32_t i = 0; i < points; ++i) {
    TConnPoint* p = connection.Point(i);
    if (p->GetKind() != cpkBus || !p->RefersToBus(busId)) continue;
    const std::string pv = p->GetVarName();
    if (!VarNameInPath(VarNameWithoutIndices(pv), path)) continue;
    for (int32_t j = 0; j < points; ++j) {
      if (j == i) continue;
      TConnPoint* q = connection.Point(j);
      if (q->IsInput() == p->IsInput()) continue;
      std::string target, targetId;
      if (!ChannelLinkTarget(q, fullNames, target, withIds ? &targetId : nullptr)) continue;
      const std::string far = target + ":" + q->GetVarName();
      TLinkTreeNode node;
      TLinkTreeNode* parent = nullptr;
      if (q->IsInput()) {
        node.Text = pv + " -> " + far;
        parent = outgoing;
        ++outgoingCount;
      } else {
        node.Text = far + " -> " + pv;
        parent = incoming;
        ++incomingCount;
      }
      if (withIds) node.Ids = ownId + "," + targetId;
      if (parent) parent->Children.push_back(std::move(node));
    }
  }
}
