#pragma once
// The unpacked form of the block-data packets (type 4), of the delivery
// failures (type 5) and of the answers (type 6), and what the block-data
// builder takes. A parsed descriptor's Text and Buffer point into the
// packet's payload and live as long as the packet.

#include <cstdint>
#include <string>

#include "network/network_pointer.h"

struct TNetworkBlockDataPacketDescr {
  int32_t ChannelId = -1;
  bool ChannelByName = false;
  std::string ChannelName;  // as carried, with its leading marker
  TNetworkPointer SenderStation;
  TNetworkPointer SenderBlock;
  int32_t Id = 0;
  // The text and its byte count; -1: the text ends with a zero byte (what a
  // block hands the builder). A parsed text is counted, never terminated.
  const char* Text = nullptr;
  int32_t TextLength = -1;
  const void* Buffer = nullptr;
  int32_t BufferSize = 0;
  bool PreferUDP = false;
  bool Replaceable = false;
  bool NoReply = false;
  bool Acknowledge = false;
  TNetworkPointer DestStation;
  TNetworkPointer DestBlock;
};

// Flag bits of a block's send call: 1 replaceable, 2 no reply, 4 acknowledge,
// 8 prefer UDP (which clears "no reply").
void SetNetSendFlags(TNetworkBlockDataPacketDescr& descr, int32_t flags);
