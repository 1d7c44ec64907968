#pragma once
// The network settings the service functions read: whether network exchange
// is allowed (AllowNetConn), the default port (DefPort) and the default
// server (DefServer). The network window owns and sets them; until it does
// they hold the defaults.

#include <cstdint>
#include <string>

struct TNetworkSettings {
  bool AllowNetConn = true;
  int32_t DefPort = 1024;
  std::string DefServer;
};

TNetworkSettings CurrentNetworkSettings();
void SetNetworkSettings(const TNetworkSettings& settings);
