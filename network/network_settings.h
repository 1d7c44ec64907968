#pragma once
// The network settings (section "Network" of the settings file) that the
// service functions, the network window and its TCP and UDP sides read. The
// program sets them from its settings at start-up and after the settings
// dialog; until it does they hold the defaults. Any thread may read them.

#include <cstdint>
#include <string>

struct TNetworkSettings {
  bool AllowNetConn = true;
  int32_t DefPort = 1024;
  std::string DefServer;
  bool OpenWindow = false;
  bool TCPNoDelay = true;
  int32_t MaxReplyDelay = 2;  // seconds
  bool WhiteListOn = false;
  std::string WhiteList;      // comma text
  std::string ServerAddress;  // where the server listens; empty: every address
  int32_t MaxClients = 64;    // clients one server port takes at a time
  // MiB the incoming data of all clients of one server port may hold.
  int32_t MaxClientsMemoryMB = 128;
  // Channels one client may ask a server port for.
  int32_t MaxClientChannels = 1024;
  // MiB the packets waiting to go to one peer may hold (a server's client
  // or a client's server); a peer that lets more wait is closed. A server
  // counts its clients' waiting packets in MaxClientsMemoryMB too.
  int32_t MaxQueueMB = 64;
  // Seconds a server's client may go without sending a complete packet
  // before it is closed; a quiet client is asked for a delay reply at half
  // of it, so that one that reads keeps its place.
  int32_t IdleTimeout = 60;
  int32_t ConnRetry = 10;     // seconds
  bool AllowUDP = true;
  int32_t UDPPort = 0;
  int32_t UDPSize = 512;
};

TNetworkSettings CurrentNetworkSettings();
void SetNetworkSettings(const TNetworkSettings& settings);
