#include "connections/conn_change_notices.h"

namespace {
TConnChangeReceiver* g_connChangeReceiver = nullptr;
}

TConnChangeReceiver::~TConnChangeReceiver() = default;

void InstallConnChangeReceiver(TConnChangeReceiver* receiver) { g_connChangeReceiver = receiver; }

TConnChangeReceiver* ConnChangeReceiver() { return g_connChangeReceiver; }

void NotifyConnChanged(TMacroBlock* parent, TPlainConnection* connection) {
  if (g_connChangeReceiver) g_connChangeReceiver->ConnChanged(parent, connection);
}
