#pragma once
// The network side of a NetworkFunc block: its settings (role, server
// address, port, channel, UDP, symbolic constants in the channel name),
// their text in the block's state, and the block's connection to a channel
// of the program's network services, over which it sends the functions it
// passes on (data kind 0) and the parameters that change (kind 1).

#include <cstdint>
#include <string>

struct ZPX_FUNCPROVIDERLINK;

namespace wv3 {

// The data kinds of the channel.
enum : int32_t { kNetFunctionText = 0, kNetParameter = 1 };
// The program's channel of a resolved channel name.
std::string NetworkChannelOf(const std::string& resolved);

class TNetworkData {
 public:
  TNetworkData();
  ~TNetworkData();
  TNetworkData(const TNetworkData&) = delete;
  TNetworkData& operator=(const TNetworkData&) = delete;

  // The channel name with symbolic constants replaced by their provider
  // (when asked); empty when there is no provider or it gives nothing.
  std::string ResolveChannelName();
  // Closes the present connection and opens one on the channel (the
  // resolved name when none is given); nothing without a channel.
  void Connect(const std::string* name = nullptr);
  void Disconnect();
  // Sends on the connection; nothing without one.
  void Send(int32_t kind, const char* text, const void* data, int32_t size) const;
  // The provider's constants changed: connects again when the name did.
  void ConstsChanged();
  int32_t SendFlags() const { return Udp ? 9 : 1; }

  // The settings as "name=value" lines, each ended by CR LF; empty values
  // are left out, the host is written for a client only.
  std::string SettingsText() const;
  // Reads such a text (any order; a missing key reads as empty).
  void ParseSettings(const std::string& text);

  bool Server = false;
  std::string Host;
  int32_t Port = -1;
  std::string Channel;
  int32_t Delay = -1;
  bool Udp = false;
  bool NameConstants = false;
  ZPX_FUNCPROVIDERLINK* Subscription = nullptr;
  std::string ResolvedChannel;
  int32_t Connection = -1;
};

// The ids of "Common.RepalceNetConst" and "Common.NetConstsChanged".
struct TNetConstFunctionIds {
  int32_t ReplaceNetConst = 0;
  int32_t NetConstsChanged = 0;
};
extern TNetConstFunctionIds NetConstFunctions;

}  // namespace wv3
