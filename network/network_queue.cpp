/*
 * Keeps packets in a doubly linked list whose links live in the packets themselves, and feeds that
 * list to a byte stream. Appending, moving and inserting all go through LinkAfter, and Unlink
 * undoes it, so the ends, the packet count and the byte total change together there. Send works on
 * the head, bringing a permitted packet forward when the head must wait, and deletes each packet
 * once it has gone out.
 */
#include "network/network_queue.h"

#include "network/net_byte_stream.h"

#include "platform/file_time.h"

TNetworkQueue::~TNetworkQueue() { Clear(); }

// A null `after` links at the head. `after` must belong to this queue and differ from `packet`, as
// the callers see to.
void TNetworkQueue::LinkAfter(TNetworkPacket* packet, TNetworkPacket* after) {
  if (packet->Queue) packet->Queue->Unlink(packet);
  packet->Queue = this;
  packet->Prev = after;
  packet->Next = after ? after->Next : First;
  if (packet->Next) {
    packet->Next->Prev = packet;
  } else {
    Last = packet;
  }
  if (after) {
    after->Next = packet;
  } else {
    First = packet;
  }
  ++Packets;
  // Starting from zero makes Recount add the packet's whole held size to Bytes_.
  packet->QueuedBytes = 0;
  Recount(packet);
}

void TNetworkQueue::Recount(TNetworkPacket* packet) {
  if (!packet || packet->Queue != this) return;
  const int64_t held = packet->HeldBytes();
  // Only the difference is added: a packet counted at 100 bytes that now holds 250 raises the
  // total by 150.
  Bytes_ += held - packet->QueuedBytes;
  packet->QueuedBytes = held;
}

TNetworkPacket* TNetworkQueue::NewPacket() {
  auto* packet = new TNetworkPacket;
  LinkAfter(packet, Last);
  return packet;
}

void TNetworkQueue::Append(TNetworkPacket* packet) {
  if (!packet) return;
  // Unlinking must come before Last is read: if the packet is already the tail, Last would name
  // the packet itself and LinkAfter would link it to itself.
  if (packet->Queue) packet->Queue->Unlink(packet);
  LinkAfter(packet, Last);
}

void TNetworkQueue::MoveToHead(TNetworkPacket* packet) {
  if (!packet || packet == First) return;
  if (packet->Queue) packet->Queue->Unlink(packet);
  LinkAfter(packet, nullptr);
}

void TNetworkQueue::InsertAfter(TNetworkPacket* packet, TNetworkPacket* after) {
  if (!packet || packet == after || (after && after->Queue != this)) return;
  if (packet->Queue) packet->Queue->Unlink(packet);
  LinkAfter(packet, after);
}

void TNetworkQueue::Unlink(TNetworkPacket* packet) {
  if (!packet || packet->Queue != this) return;
  if (packet->Prev) {
    packet->Prev->Next = packet->Next;
  } else {
    First = packet->Next;
  }
  if (packet->Next) {
    packet->Next->Prev = packet->Prev;
  } else {
    Last = packet->Prev;
  }
  packet->Prev = packet->Next = nullptr;
  packet->Queue = nullptr;
  --Packets;
  // Takes off what was counted, not what the packet holds now, so the total stays exact even if
  // the payload changed without a recount.
  Bytes_ -= packet->QueuedBytes;
  packet->QueuedBytes = 0;
}

void TNetworkQueue::TakeAll(TNetworkQueue& other) {
  // Appending a queue to itself would never empty it, so the loop below would not end.
  if (&other == this) return;
  while (TNetworkPacket* packet = other.First) Append(packet);
}

// With H, A1, B queued and A2 of A1's key appended, the result is H, A2, B: the new packet
// inherits the older one's turn. The head is never replaced here.
void TNetworkQueue::Coalesce() {
  TNetworkPacket* tail = Last;
  if (!tail || !tail->Replaceable) return;
  for (TNetworkPacket* older = tail->Prev; older && older != First; older = older->Prev) {
    if (older->SendingBegun() || !tail->SameKey(*older)) continue;
    // The older packet marks the place, so it is deleted only after the tail has been linked
    // behind it.
    InsertAfter(tail, older);
    delete older;
    return;
  }
}

TNetworkPacket* TNetworkQueue::ReplacedBy(const TNetworkPacket& packet) const {
  if (!packet.Replaceable) return nullptr;
  for (TNetworkPacket* older = Last; older; older = older->Prev)
    if (!older->SendingBegun() && older->SideIndex == packet.SideIndex && packet.SameKey(*older))
      return older;
  return nullptr;
}

TNetworkPacket* TNetworkQueue::AddText(const std::string& text) {
  TNetworkPacket* packet = NewPacket();
  packet->MakeText(text);
  return packet;
}

TNetworkPacket* TNetworkQueue::AddUdpInfo(bool receives, int32_t port,
                                          const TNetworkPointer& reference) {
  TNetworkPacket* packet = NewPacket();
  packet->MakeUdpInfo(receives, port, reference);
  return packet;
}

bool TNetworkQueue::Send(TNetByteStream& stream, int64_t* sent) {
  // Whatever way the run ends, what it offered leaves together.
  struct TFlushAtEnd {
    TNetByteStream& Stream;
    ~TFlushAtEnd() { Stream.Flush(); }
  } flush{stream};
  while (TNetworkPacket* head = First) {
    if (!head->SendingBegun()) {
      if (GreetingOnly && head->Type() != kNetPacketText) {
        TNetworkPacket* text = head->Next;
        while (text && text->Type() != kNetPacketText) text = text->Next;
        if (!text) return true;
        MoveToHead(text);
        head = text;
      } else if (ReplyAwaited && head->ReplyExpected) {
        // With R1, R2, D queued, where only D expects no reply, D goes first and R1, R2 keep their
        // order. If all expect one, the run stops with true.
        TNetworkPacket* free = head->Next;
        while (free && free->ReplyExpected) free = free->Next;
        if (!free) return true;
        MoveToHead(free);
        head = free;
      }
    }
    // A packet sends at most one chunk per call; while the stream takes
    // them all, the next goes at once (nothing else would call again: a
    // stream that refused nothing never reports that it takes bytes again).
    while (!head->SendTo(stream, sent))
      if (head->StreamRefused()) return false;
    if (head->ReplyExpected) {
      ReplyAwaited = true;
      ReplyAskedAt = TickCount32();
    }
    delete head;
  }
  return true;
}

// Each deletion must take the packet out of the queue, or First would not move on; Send relies on
// the same.
void TNetworkQueue::Clear() {
  while (First) delete First;
}

TNetworkQueue& NetworkGlobalQueue() {
  // Whatever is left in it is deleted when the program ends.
  static TNetworkQueue queue;
  return queue;
}
