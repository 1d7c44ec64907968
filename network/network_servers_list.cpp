/*
 * Records, per server port, which stations are connected and which hosts they came from. The list
 * finds or creates a port's record, and the record changes its stations and then runs
 * RebuildClients, which brings the host table into line. Stations refer to hosts by index, so
 * hosts are only marked absent, not erased, until a clear.
 */
#include "network/network_servers_list.h"

#include <QString>

namespace {

std::string NetUpperAddress(const std::string& address) {
  return QString::fromStdString(address).toUpper().toStdString();
}

}  // namespace

void TNetworkServerInfo::AddConnection(const std::string& address,
                                       const TNetworkPointer& station, int32_t remotePort) {
  const std::string upper = NetUpperAddress(address);
  // A station is identified by address and remote port; a repeated pair is ignored and keeps its
  // first station pointer.
  if (FindConnection(upper, remotePort) >= 0) return;
  TNetworkServerConnectionInfo info;
  info.Address.SetUtf8(upper);
  info.RemotePort = remotePort;
  info.Station = station;
  Stations.push_back(std::move(info));
  RebuildClients();
}

void TNetworkServerInfo::RemoveConnection(const std::string& address, int32_t remotePort) {
  const int32_t at = FindConnection(NetUpperAddress(address), remotePort);
  // Erasing moves later stations down by one, so a station index does not outlast a removal.
  if (at >= 0) Stations.erase(Stations.begin() + at);
  RebuildClients();
}

int32_t TNetworkServerInfo::FindConnection(const std::string& address, int32_t remotePort) const {
  const std::string upper = NetUpperAddress(address);
  for (size_t i = 0; i < Stations.size(); ++i)
    if (Stations[i].RemotePort == remotePort && Stations[i].Address.GetUtf8() == upper)
      return static_cast<int32_t>(i);
  return -1;
}

int32_t TNetworkServerInfo::FindConnectionOfStation(const TNetworkPointer& station) const {
  if (station.IsNull()) return -1;
  for (size_t i = 0; i < Stations.size(); ++i)
    if (Stations[i].Station.SameAs(station)) return static_cast<int32_t>(i);
  return -1;
}

// Compares the text as given, so the address must already be upper-cased.
int32_t TNetworkServerInfo::FindClient(const std::string& address) const {
  for (size_t i = 0; i < Clients.size(); ++i)
    if (Clients[i].Address.GetUtf8() == address) return static_cast<int32_t>(i);
  return -1;
}

// Clears every present flag, then sets it again for hosts that still have a station. Two stations
// from one host share one entry, and the host stays present until both are gone.
void TNetworkServerInfo::RebuildClients() {
  for (TNetworkServerClientInfo& client : Clients) client.Present = false;
  for (TNetworkServerConnectionInfo& station : Stations) {
    const std::string address = station.Address.GetUtf8();
    int32_t host = FindClient(address);
    if (host < 0) {
      TNetworkServerClientInfo client;
      client.Address.SetUtf8(address);
      Clients.push_back(std::move(client));
      host = static_cast<int32_t>(Clients.size()) - 1;
    }
    Clients[size_t(host)].Present = true;
    // An index once set is kept; it stays right because new hosts are only added at the end.
    if (station.ClientIndex < 0) station.ClientIndex = host;
  }
}

void TNetworkServerInfo::Clear() {
  // Both go together, since the stations' indexes point into Clients.
  Clients.clear();
  Stations.clear();
}

void TNetworkServersList::AddStation(int32_t port, const std::string& address,
                                     const TNetworkPointer& station, int32_t remotePort) {
  Add(port)->AddConnection(address, station, remotePort);
}

void TNetworkServersList::RemoveStation(int32_t port, const std::string& address,
                                        int32_t remotePort) {
  if (TNetworkServerInfo* info = Find(port)) info->RemoveConnection(address, remotePort);
}

TNetworkServerInfo* TNetworkServersList::Find(int32_t port, int32_t* position) {
  for (size_t i = 0; i < Servers.size(); ++i) {
    if (Servers[i].Port == port) {
      if (position) *position = static_cast<int32_t>(i);
      return &Servers[i];
    }
  }
  if (position) *position = -1;
  return nullptr;
}

TNetworkServerInfo* TNetworkServersList::Add(int32_t port) {
  if (TNetworkServerInfo* known = Find(port)) return known;
  // Growing the vector may move the records, so pointers from earlier Find or Add calls must not
  // be kept across this.
  Servers.emplace_back();
  Servers.back().Port = port;
  return &Servers.back();
}

TNetworkServersList& NetworkServersList() {
  // Never deleted, so it can still be used while other static objects are destroyed at exit.
  static auto* list = new TNetworkServersList;
  return *list;
}
