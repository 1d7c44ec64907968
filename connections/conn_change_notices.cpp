/*
 * Passes notices of changed connections to the one installed receiver: directly, or through the
 * gathering store while notices are being gathered, whose sink then delivers them as a batch.
 */
#include "connections/conn_change_notices.h"

#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TConnChangeReceiver*> g_connChangeReceiver;

void DeliverGatheredConnNotices(const TGatheredConnNotices& notices) {
  if (g_connChangeReceiver) g_connChangeReceiver->ConnsChanged(notices);
}
}  // namespace

TConnChangeReceiver::~TConnChangeReceiver() = default;

void TConnChangeReceiver::ConnsChanged(const TGatheredConnNotices& notices) {
  // The cast relies on each gathered entry having been put in as a TPlainConnection, as
  // NotifyConnChanged does.
  for (const auto& [parent, connection] : notices)
    ConnChanged(parent, static_cast<TPlainConnection*>(connection));
}

TConnChangeReceiver* InstallConnChangeReceiver(TConnChangeReceiver* receiver) {
  // The sink is set and removed together with the receiver, so gathered notices follow the same
  // receiver as direct ones.
  InstallGatheredConnNoticesSink(receiver ? &DeliverGatheredConnNotices : nullptr);
  return g_connChangeReceiver.Install(receiver);
}

TConnChangeReceiver* ConnChangeReceiver() { return g_connChangeReceiver; }

void NotifyConnChanged(TMacroBlock* parent, TPlainConnection* connection) {
  if (!g_connChangeReceiver) return;
  if (ConnNoticesGathered()) {
    GatherConnNotice(parent, connection);
    return;
  }
  g_connChangeReceiver->ConnChanged(parent, connection);
}
