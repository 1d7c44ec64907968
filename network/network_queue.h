#pragma once
// A queue of TCP packets that owns them, with the sending rules: while the
// greeting is awaited only text packets go; while an answer is awaited,
// packets that expect one wait; a replaceable packet takes the place of an
// older packet with the same key that is not yet being sent. A packet whose
// sending has begun stays at the head and is never moved or replaced. The
// queue counts the memory its packets hold, so that its owner can bound
// what waits for a peer that does not read. Used on the main thread only.

#include <cstdint>
#include <string>

#include "network/network_packet.h"

class TNetworkQueue {
 public:
  TNetworkQueue() = default;
  ~TNetworkQueue();
  TNetworkQueue(const TNetworkQueue&) = delete;
  TNetworkQueue& operator=(const TNetworkQueue&) = delete;

  // A new empty packet at the tail.
  TNetworkPacket* NewPacket();
  // List maintenance; a packet is taken out of its former queue first.
  void Append(TNetworkPacket* packet);
  void MoveToHead(TNetworkPacket* packet);
  void InsertAfter(TNetworkPacket* packet, TNetworkPacket* after);
  void Unlink(TNetworkPacket* packet);
  // Moves every packet of `other`, in order, to this queue's tail.
  void TakeAll(TNetworkQueue& other);
  // The replacement rule, run after a replaceable packet was appended.
  void Coalesce();
  // The newest packet not yet being sent that a replaceable `packet` (not
  // in this queue) takes the place of: the same key, for the same side;
  // null when there is none.
  TNetworkPacket* ReplacedBy(const TNetworkPacket& packet) const;
  TNetworkPacket* AddText(const std::string& text);
  TNetworkPacket* AddUdpInfo(bool receives, int32_t port, const TNetworkPointer& reference);
  // Sends as many packets as the stream takes (a large packet chunk after
  // chunk): true when it stopped by rule or ran empty, false while a packet
  // is partly unsent because the stream took no more.
  bool Send(TNetByteStream& stream, int64_t* sent);
  void Clear();

  TNetworkPacket* Head() const { return First; }
  TNetworkPacket* Tail() const { return Last; }
  int32_t Count() const { return Packets; }
  // The memory the queued packets hold (objects and payloads).
  int64_t Bytes() const { return Bytes_; }
  // Brings what the queue counts for `packet` (one of its own) up to what
  // it holds now; the packet's builders call it.
  void Recount(TNetworkPacket* packet);

  bool ReplyAwaited = false;
  uint32_t ReplyAskedAt = 0;
  bool GreetingOnly = false;

 private:
  void LinkAfter(TNetworkPacket* packet, TNetworkPacket* after);

  TNetworkPacket* First = nullptr;
  TNetworkPacket* Last = nullptr;
  int32_t Packets = 0;
  int64_t Bytes_ = 0;
};

// The queue of block data between the connections list and the side that
// takes the packets over on the main thread: a packet waits in it from its
// notice until the main thread takes it, and newer replaceable data for the
// same side take its place meanwhile, so what a model sends faster than the
// main thread serves is held once. Guarded by the scheme lock.
TNetworkQueue& NetworkGlobalQueue();
