#pragma once
// For every TCP server port that has had stations: the accepted client
// connections (stations) and the distinct client hosts. A host, once listed,
// keeps its index for as long as the port's record lives; only its present
// flag drops while no station of it is connected. The TCP server side adds
// and removes stations under the scheme lock.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "network/network_pointer.h"

struct TNetworkServerClientInfo {
  TDualString Address;  // upper-cased
  bool Present = false;
};

struct TNetworkServerConnectionInfo {
  TDualString Address;  // upper-cased
  int32_t ClientIndex = -1;
  int32_t RemotePort = 0;
  TNetworkPointer Station;
};

class TNetworkServerInfo {
 public:
  void AddConnection(const std::string& address, const TNetworkPointer& station,
                     int32_t remotePort);
  void RemoveConnection(const std::string& address, int32_t remotePort);
  int32_t FindConnection(const std::string& address, int32_t remotePort) const;
  int32_t FindConnectionOfStation(const TNetworkPointer& station) const;
  int32_t FindClient(const std::string& address) const;
  void RebuildClients();
  void Clear();

  std::vector<TNetworkServerClientInfo> Clients;
  std::vector<TNetworkServerConnectionInfo> Stations;
  int32_t Port = 0;
};

class TNetworkServersList {
 public:
  void AddStation(int32_t port, const std::string& address, const TNetworkPointer& station,
                  int32_t remotePort);
  void RemoveStation(int32_t port, const std::string& address, int32_t remotePort);
  TNetworkServerInfo* Find(int32_t port, int32_t* position = nullptr);
  TNetworkServerInfo* Add(int32_t port);
  void Clear() { Servers.clear(); }
  int32_t Count() const { return static_cast<int32_t>(Servers.size()); }
  TNetworkServerInfo& At(int32_t position) { return Servers[size_t(position)]; }

 private:
  std::vector<TNetworkServerInfo> Servers;
};

TNetworkServersList& NetworkServersList();
