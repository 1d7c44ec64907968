/*
 * Lets the network tests drive packets and connection entries from memory and check what they
 * leave in public vectors. Bytes given to Feed come out through ReceiveBytes, while SendBytes logs
 * the size of each offer and keeps what it took in Output. The recorders append to Calls and
 * Posted in call order, and tests index, count or clear those vectors directly. NetWire turns a
 * built packet into bytes that Feed can take.
 */
#pragma once
// Fakes for the network tests: a byte stream fed from memory that takes
// what a script allows, a recording of the calls into blocks, a recording
// window, and blocks that count as model blocks.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "network/net_block_calls.h"
#include "network/net_byte_stream.h"
#include "network/network_conn_list.h"
#include "network/network_window_link.h"
#include "scheme/block.h"

// Gives its input in pieces of at most `Piece` bytes; takes, per offer, the
// next number of `Accepts` (all of the offer once the script is used up).
class TNetTestStream : public TNetByteStream {
 public:
  std::vector<uint8_t> Input;
  // Read bytes stay in Input and this offset moves on, so a test sees progress by comparing it
  // before and after a step.
  size_t ReadAt = 0;
  int32_t Piece = 1 << 30;
  std::deque<int32_t> Accepts;
  std::vector<int32_t> Offers;
  std::vector<uint8_t> Output;

  void Feed(const std::vector<uint8_t>& bytes) { Input.insert(Input.end(), bytes.begin(), bytes.end()); }
  int32_t ReceiveBytes(uint8_t* into, int32_t count) override {
    const size_t left = Input.size() - ReadAt;
    // With 10 bytes left, a count of 4096 and a Piece of 3, this gives 3. Used-up input gives 0
    // until the next Feed.
    const int32_t n = static_cast<int32_t>(std::min<size_t>({left, size_t(count), size_t(Piece)}));
    if (n > 0) std::memcpy(into, Input.data() + ReadAt, size_t(n));
    ReadAt += size_t(n);
    return n;
  }
  int32_t SendBytes(const uint8_t* bytes, int32_t count) override {
    Offers.push_back(count);
    int32_t taken = count;
    if (!Accepts.empty()) {
      // With Accepts {4}, an offer of 11 takes 4 and the next offer is taken whole. A scripted 0
      // takes nothing; the min keeps a larger number from reading past the caller's bytes.
      taken = std::min(count, Accepts.front());
      Accepts.pop_front();
    }
    Output.insert(Output.end(), bytes, bytes + taken);
    return taken;
  }
};

// Mode is 300 for connect, 301 for disconnect, 302 for data, 303 for an error and 304 for an
// accept. Text, Bytes and SenderBlock are filled for 302 alone.
struct TNetRecordedCall {
  int32_t Mode;
  TBlock* Block;
  int32_t ConnId;
  std::string Channel;
  int32_t Value;  // ByServer, Id or ErrorCode
  std::string Text;
  std::string Bytes;
  uint64_t SenderBlock = 0;
};

class TNetRecordingCalls : public TNetBlockCalls {
 public:
  const TInstallScope<TNetBlockCalls*> installedNetBlockCalls_{InstallNetBlockCalls, this};
  std::vector<TNetRecordedCall> Calls;
  void Connect(TBlock* block, const TNetLinkNotice& link, bool connect, bool byServer) override {
    Calls.push_back({connect ? 300 : 301, block, link.ConnId, link.Channel, byServer ? 1 : 0, "", ""});
  }
  void DataReceived(TBlock* block, const TNetLinkNotice& link, uint64_t senderBlock,
                    uint64_t senderStation, const void* bytes, int32_t size,
                    const std::string& text, int32_t id) override {
    // A null buffer is recorded as empty bytes, whatever the size says.
    Calls.push_back({302, block, link.ConnId, link.Channel, id, text,
                     bytes ? std::string(static_cast<const char*>(bytes), size_t(size)) : "",
                     senderBlock});
  }
  void Error(TBlock* block, const TNetLinkNotice& link, uint64_t blockRef, uint64_t stationRef,
             int32_t errorCode) override {
    Calls.push_back({303, block, link.ConnId, link.Channel, errorCode, "", ""});
  }
  void Accept(TBlock* block, const TNetLinkNotice& link, int32_t id) override {
    Calls.push_back({304, block, link.ConnId, link.Channel, id, "", ""});
  }
  std::vector<int32_t> Modes() const {
    std::vector<int32_t> modes;
    for (const auto& c : Calls) modes.push_back(c.Mode);
    return modes;
  }
};

// Packet is a bare pointer that the record does not own.
struct TNetPostedNotice {
  int32_t Notice;
  int32_t WParam;
  int32_t LParam;
  TNetworkPacket* Packet;
};

class TNetRecordingWindow : public TNetworkWindowLink {
 public:
  std::vector<TNetPostedNotice> Posted;
  void PostNotice(int32_t notice, int32_t wParam, int32_t lParam, TNetworkPacket* packet) override {
    Posted.push_back({notice, wParam, lParam, packet});
  }
  int32_t CountOf(int32_t notice) const {
    return static_cast<int32_t>(std::count_if(Posted.begin(), Posted.end(),
                                              [&](const auto& p) { return p.Notice == notice; }));
  }
};

class TNetTestBlock : public TBlock {
 public:
  explicit TNetTestBlock(const std::string& name) : TBlock(nullptr, name) {}
  int32_t GetKind() const override { return bkModel; }
};

// Copies without sending, so a test can compare the result with what SendTo wrote.
inline std::vector<uint8_t> NetWire(const TNetworkPacket& p) {
  std::vector<uint8_t> bytes(p.HeaderBytes(), p.HeaderBytes() + kNetPacketHeaderSize);
  bytes.insert(bytes.end(), p.Payload(), p.Payload() + p.Length());
  return bytes;
}
