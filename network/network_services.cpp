// The service functions through which models use the network: registering
// as a server or client, listing channels, reading the servers list,
// closing, and sending. They act for the calling block on the caller's
// thread (which holds the scheme lock) and only post to the network window.

#include <cstddef>
#include <string>

#include "model_api/record_reach.h"
#include "network/network_conn_list.h"
#include "network/network_servers_list.h"
#include "network/network_settings.h"
#include "service_api/model_text_results.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TBlock* NetCallingBlock() { return ServiceBlockOrCaller(nullptr); }

// Only -1 asks for the default port; 0 and other values pass through. With the default settings -1
// becomes 1024.
int32_t NetPortOrDefault(int32_t port, const TNetworkSettings& settings) {
  return port == -1 ? settings.DefPort : port;
}

// "_" + the channel; a missing channel is the empty one.
std::string NetStoredChannel(const std::string* channel) {
  // Null gives "" but an empty string gives "_", so the two remain different channels; "abc"
  // becomes "_abc".
  return channel ? "_" + *channel : std::string();
}

// Permission and default port come from one copy of the settings, so a change made meanwhile
// cannot mix old and new values. Returns -1 when connections are not allowed.
int32_t NetRegisterServer(int32_t port, const std::string* channel, int32_t receive) {
  const TNetworkSettings settings = CurrentNetworkSettings();
  if (!settings.AllowNetConn) return -1;
  return NetworkConnList().AddServer(NetPortOrDefault(port, settings), NetStoredChannel(channel),
                                     receive != 0, NetCallingBlock());
}

int32_t NetRegisterClient(const std::string* host, int32_t port, const std::string* channel,
                          int32_t receive) {
  const TNetworkSettings settings = CurrentNetworkSettings();
  if (!settings.AllowNetConn) return -1;
  // Only a null host takes the default server. An empty host stays empty and is refused with -1,
  // as is a null host while no default server is set.
  const std::string named = host ? *host : settings.DefServer;
  if (named.empty()) return -1;
  return NetworkConnList().AddClient(named, NetPortOrDefault(port, settings), receive != 0,
                                     NetCallingBlock(), NetStoredChannel(channel));
}

// The client channels of a host and port; no host at all gives none.
std::string NetClientChannels(const std::string* host, int32_t port) {
  // AllowNetConn is not consulted for listing, here or for the server channels; it stops only new
  // registrations.
  const TNetworkSettings settings = CurrentNetworkSettings();
  const std::string named = host ? *host : settings.DefServer;
  if (named.empty()) return std::string();
  return NetworkConnList().ListClientChannels(named, NetPortOrDefault(port, settings), '_');
}

std::string NetServerChannels(int32_t port) {
  return NetworkConnList().ListServerChannels(NetPortOrDefault(port, CurrentNetworkSettings()),
                                              '_');
}

int32_t NetSend(int32_t index, int32_t flags, int32_t id, const std::string& text,
                const void* data, int32_t size, uint64_t station, uint64_t block) {
  // Data and size are made to agree: null data goes with size 0, and size 0 goes with null data. A
  // station or block value of 0 is passed on as a pointer made from 0.
  return NetworkConnList().SendData(index, flags, TNetworkPointer::FromValue(block),
                                    TNetworkPointer::FromValue(station), NetCallingBlock(),
                                    data ? size : 0, size > 0 ? data : nullptr, text, id);
}

uint64_t NetJoinHalves(int32_t low, int32_t high) {
  // The casts to uint32_t prevent sign extension: low -1 and high 1 give 0x1FFFFFFFF, whereas a
  // sign-extended low half would overwrite the high half with ones.
  return uint64_t(uint32_t(high)) << 32 | uint32_t(low);
}

// Whether the record reaches Active; only such a record is written.
bool NetRecordUsable(const ZPX_NGSCDATA* data) {
  // The caller states its record's size in servSize. A null or too short record is left untouched,
  // yet the query functions still return their number, so a caller that wants only a count may
  // pass null.
  return data && ServStructHasField(data->servSize, offsetof(ZPX_NGSCDATA, Active), sizeof(int32_t));
}

// Runs at the start of each query, so one that finds nothing leaves -1, null and 0 in the record
// rather than values from an earlier call. servSize is left alone.
void NetResetRecord(ZPX_NGSCDATA* data, int32_t mode) {
  if (!NetRecordUsable(data)) return;
  data->Mode = mode;
  data->ServerPort = -1;
  data->Index = -1;
  data->IPIndex = -1;
  data->ClientPort = -1;
  data->ClientAddressA = nullptr;
  data->ClientAddressW = nullptr;
  data->ClientStation = 0;
  data->Active = 0;
}

// `at` must be a valid index into Stations; it is not checked here. Mode keeps the value that the
// reset stored.
void NetDescribeStation(ZPX_NGSCDATA* data, TNetworkServerInfo& server, int32_t at) {
  if (!NetRecordUsable(data)) return;
  TNetworkServerConnectionInfo& station = server.Stations[size_t(at)];
  data->ServerPort = server.Port;
  data->Index = at;
  data->ClientAddressA = station.Address.Utf8Chars();
  data->ClientAddressW = station.Address.WideChars();
  data->ClientPort = station.RemotePort;
  data->ClientStation = station.Station.Value();
  data->IPIndex = station.ClientIndex;
  data->Active = 1;
}

void NetDescribeHost(ZPX_NGSCDATA* data, TNetworkServerInfo& server, int32_t host, bool active) {
  if (!NetRecordUsable(data)) return;
  TNetworkServerClientInfo& client = server.Clients[size_t(host)];
  data->ServerPort = server.Port;
  // For a host, Index and IPIndex are the same number, whereas for a station Index is its place
  // among the connections and IPIndex that of its host.
  data->Index = host;
  data->IPIndex = host;
  data->ClientAddressA = client.Address.Utf8Chars();
  data->ClientAddressW = client.Address.WideChars();
  // A host may have several stations, so no single port is given; ClientStation likewise keeps the
  // 0 from the reset.
  data->ClientPort = -1;
  data->Active = active ? 1 : 0;
}

}  // namespace

extern "C" {

// Null and empty channels are kept apart: null registers "", while an empty string registers "_".
// Exceptions are caught here, as in the other exported functions, so that none reaches the calling
// model; this one reports them as -1.
int32_t zpxNetServerA(int32_t port, const char* channel, int32_t receive) {
  try {
    const std::string named = channel ? channel : "";
    return NetRegisterServer(port, channel ? &named : nullptr, receive);
  } catch (...) {
    return -1;
  }
}

int32_t zpxNetServerW(int32_t port, const ZPX_WCHAR* channel, int32_t receive) {
  try {
    // A null channel is the empty one here: it registers "_".
    const std::string named = ModelUtf8OfW(channel);
    return NetRegisterServer(port, &named, receive);
  } catch (...) {
    return -1;
  }
}

int32_t zpxNetConnectA(const char* host, int32_t port, const char* channel, int32_t receive) {
  try {
    const std::string hostText = host ? host : "";
    const std::string named = channel ? channel : "";
    // A null host is passed on as null so that the default server applies; passing the empty
    // hostText instead would be refused.
    return NetRegisterClient(host ? &hostText : nullptr, port, channel ? &named : nullptr,
                             receive);
  } catch (...) {
    return -1;
  }
}

int32_t zpxNetConnectW(const ZPX_WCHAR* host, int32_t port, const ZPX_WCHAR* channel,
                       int32_t receive) {
  try {
    const std::string hostText = ModelUtf8OfW(host);
    const std::string named = ModelUtf8OfW(channel);
    // The host keeps its null, which selects the default server, but the channel does not: a null
    // channel registers "_" here, where the A form registers "".
    return NetRegisterClient(host ? &hostText : nullptr, port, &named, receive);
  } catch (...) {
    return -1;
  }
}

// The text is allocated for the model by the service's own allocator; null means that an exception
// stopped the call.
char* zpxNetListServerChannelsA(int32_t port) {
  try {
    return AllocModelUtf8(NetServerChannels(port), true);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxNetListServerChannelsW(int32_t port) {
  try {
    return AllocModelUtf16OfUtf8(NetServerChannels(port), true);
  } catch (...) {
    return nullptr;
  }
}

char* zpxNetListChannelsA(const char* host, int32_t port) {
  try {
    const std::string hostText = host ? host : "";
    // Null again selects the default server, while an empty host lists nothing.
    return AllocModelUtf8(NetClientChannels(host ? &hostText : nullptr, port), true);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxNetListChannelsW(const ZPX_WCHAR* host, int32_t port) {
  try {
    const std::string hostText = ModelUtf8OfW(host);
    return AllocModelUtf16OfUtf8(NetClientChannels(host ? &hostText : nullptr, port), true);
  } catch (...) {
    return nullptr;
  }
}

// Modes 0, 1 and 2 return counts: of ports, of a port's stations and of its hosts. Mode 3 tells
// whether the port is known, and modes 4 and 5 describe one station or host. A model can take the
// count from mode 1 and then ask mode 4 for indexes 0 to count - 1. A result of 0 also covers an
// unknown port, an index out of range, an unknown mode and an exception.
int32_t zpxNetGetServerConnectionData(int32_t mode, int32_t port, int32_t index,
                                      ZPX_NGSCDATA* data) {
  try {
    NetResetRecord(data, mode);
    TNetworkServersList& servers = NetworkServersList();
    // Answered before the look-up because the number of ports does not depend on `port`.
    if (mode == 0) return servers.Count();
    TNetworkServerInfo* server = servers.Find(NetPortOrDefault(port, CurrentNetworkSettings()));
    if (!server) return 0;
    const int32_t stations = static_cast<int32_t>(server->Stations.size());
    const int32_t hosts = static_cast<int32_t>(server->Clients.size());
    switch (mode) {
      case 1:
        return stations;
      case 2:
        return hosts;
      case 3:
        if (NetRecordUsable(data)) data->ServerPort = server->Port;
        return 1;
      case 4:
        if (index < 0 || index >= stations) return 0;
        NetDescribeStation(data, *server, index);
        return 1;
      case 5:
        if (index < 0 || index >= hosts) return 0;
        // A host whose stations have all gone is still described and still returns 1; only Active
        // is 0.
        NetDescribeHost(data, *server, index, server->Clients[size_t(index)].Present);
        return 1;
      default:
        return 0;
    }
  } catch (...) {
    return 0;
  }
}

// Searches the ports in the order they were added, and the first one holding the station decides.
// The result is an index within that port's lists, so the caller needs ServerPort from the record
// to use it with the function above. Failure is -1 because 0 is a valid index.
int32_t zpxNetGetServerStationConnIndex(int32_t mode, int32_t stationLow, int32_t stationHigh,
                                        ZPX_NGSCDATA* data) {
  try {
    NetResetRecord(data, mode);
    const TNetworkPointer station =
        TNetworkPointer::FromValue(NetJoinHalves(stationLow, stationHigh));
    if (station.IsNull()) return -1;
    TNetworkServersList& servers = NetworkServersList();
    for (int32_t s = 0; s < servers.Count(); ++s) {
      TNetworkServerInfo& server = servers.At(s);
      const int32_t at = server.FindConnectionOfStation(station);
      if (at < 0) continue;
      if (mode == 4) {
        NetDescribeStation(data, server, at);
        return at;
      }
      if (mode == 5) {
        const int32_t host = server.Stations[size_t(at)].ClientIndex;
        if (host < 0 || host >= static_cast<int32_t>(server.Clients.size())) return -1;
        // The host is active without a look at its flag, since the station just found is one of
        // its connections.
        NetDescribeHost(data, server, host, true);
        return host;
      }
      // The station was found, but only modes 4 and 5 have an index to return.
      return -1;
    }
    return -1;
  } catch (...) {
    return -1;
  }
}

// The result is 0 whatever happens, so a caller cannot learn from it whether anything was closed.
int32_t zpxNetCloseConnection(int32_t index) {
  try {
    NetworkConnList().CloseForBlock(index, NetCallingBlock());
  } catch (...) {
  }
  return 0;
}

int32_t zpxNetBroadcastDataA(int32_t index, int32_t flags, int32_t id, const char* text,
                             const void* data, int32_t size) {
  try {
    // The zero station and block name no particular receiver; null text is sent as an empty
    // string.
    return NetSend(index, flags, id, text ? text : "", data, size, 0, 0);
  } catch (...) {
    return 0;
  }
}

int32_t zpxNetBroadcastDataW(int32_t index, int32_t flags, int32_t id, const ZPX_WCHAR* text,
                             const void* data, int32_t size) {
  try {
    return NetSend(index, flags, id, ModelUtf8OfW(text), data, size, 0, 0);
  } catch (...) {
    return 0;
  }
}

// Station and block each arrive as two 32-bit halves, joined here into 64-bit values. All four
// halves at 0 give the same call as the broadcast form.
int32_t zpxNetSendDataA(int32_t index, int32_t flags, int32_t id, const char* text,
                        const void* data, int32_t size, int32_t stationLow, int32_t stationHigh,
                        int32_t blockLow, int32_t blockHigh) {
  try {
    return NetSend(index, flags, id, text ? text : "", data, size,
                   NetJoinHalves(stationLow, stationHigh), NetJoinHalves(blockLow, blockHigh));
  } catch (...) {
    return 0;
  }
}

int32_t zpxNetSendDataW(int32_t index, int32_t flags, int32_t id, const ZPX_WCHAR* text,
                        const void* data, int32_t size, int32_t stationLow, int32_t stationHigh,
                        int32_t blockLow, int32_t blockHigh) {
  try {
    // The wide text is turned into UTF-8 first, so both forms share one sending path.
    return NetSend(index, flags, id, ModelUtf8OfW(text), data, size,
                   NetJoinHalves(stationLow, stationHigh), NetJoinHalves(blockLow, blockHigh));
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
