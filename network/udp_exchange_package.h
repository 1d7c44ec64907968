#pragma once
// A package of the UDP exchange: a block of bytes split into datagrams on
// the way out, or gathered from datagrams on the way in.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "network/udp_datagram.h"

struct TUDPExchangePackage {
  int32_t Id = 0;
  bool Reliable = false;
  // An acknowledgement, a probe or a probe reply (never held by the window).
  bool Control = false;
  // Outgoing: the datagrams in order.
  std::vector<std::unique_ptr<TUDPExchangeDatagram>> Slots;
  // Incoming: the datagrams stored so far by their index, the number of
  // datagrams once a kind 1 or 2 told it (-1 before), the datagram and
  // payload bytes held.
  std::map<int32_t, std::unique_ptr<TUDPExchangeDatagram>> Received;
  int32_t KnownCount = -1;
  int64_t HeldBytes = 0;
  int64_t PayloadBytes = 0;
  uint32_t Created = 0;
  uint32_t LastActivity = 0;
  uint32_t LastReceipt = 0;
  int32_t Resends = 0;
  // Bytes that identify what an outgoing package carries (may be empty).
  std::vector<uint8_t> Signature;

  // Splits `data` into datagrams for the maximum datagram size `maxSize`
  // (brought into its range): one kind 1 when it fits, else a kind 2 and
  // kind 3 datagrams of maxSize - 25 payload bytes, the last one shorter.
  void Build(const uint8_t* data, size_t size, int32_t maxSize, bool reliable,
             const TUDPReference& to);
  bool AnySent() const;
  bool AllAcknowledged() const;

  enum class TAssembly { Waiting, Failed, Done };
  // Incoming: joins the payloads in index order into `out` once every
  // datagram is there. Fails when a datagram stands where it may not (kind 1
  // not alone at 0, kind 2 not at 0, kind 3 at 0, an index at or beyond the
  // number of datagrams), when the payloads add up to nothing or to more
  // than `maxSize`, or when the memory cannot be had.
  TAssembly Assemble(std::vector<uint8_t>& out, int64_t maxSize) const;
};
