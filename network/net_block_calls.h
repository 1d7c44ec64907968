#pragma once
// How the network connections list calls blocks' models in the network call
// modes (300-304). The program's calls go to the blocks themselves; tests
// install a recording fake. With nothing installed the blocks are called.

#include <cstdint>
#include <string>

class TBlock;

// The connection a call concerns: its number, host, port and channel (the
// channel without its leading "_").
struct TNetLinkNotice {
  int32_t ConnId = -1;
  std::string Host;
  int32_t Port = 0;
  std::string Channel;
};

class TNetBlockCalls {
 public:
  virtual ~TNetBlockCalls() = default;
  // Modes 300 (connect) and 301.
  virtual void Connect(TBlock* block, const TNetLinkNotice& link, bool connect, bool byServer);
  // Mode 302; bytes and text are null/empty when none came.
  virtual void DataReceived(TBlock* block, const TNetLinkNotice& link, uint64_t senderBlock,
                            uint64_t senderStation, const void* bytes, int32_t size,
                            const std::string& text, int32_t id);
  // Mode 303.
  virtual void Error(TBlock* block, const TNetLinkNotice& link, uint64_t blockRef,
                     uint64_t stationRef, int32_t errorCode);
  // Mode 304.
  virtual void Accept(TBlock* block, const TNetLinkNotice& link, int32_t id);
};

TNetBlockCalls* InstallNetBlockCalls(TNetBlockCalls* calls);
TNetBlockCalls& NetBlockCalls();
