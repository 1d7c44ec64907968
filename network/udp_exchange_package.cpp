/*
 * Cuts an outgoing block into datagrams and joins incoming ones back into a block. Build fills
 * Slots, whose Sent and Acknowledged flags the two queries read; Assemble works from Received and
 * KnownCount and changes neither.
 */
#include "network/udp_exchange_package.h"

#include <new>

// Id must be set beforehand, since each datagram is built with it. Empty data still give one
// datagram.
void TUDPExchangePackage::Build(const uint8_t* data, size_t size, int32_t maxSize, bool reliable,
                                const TUDPReference& to) {
  Slots.clear();
  Reliable = reliable;
  const int32_t m = ClampUDPDatagramSize(maxSize);
  if (size_t(kUDPShortHeaderSize) + size <= size_t(m)) {
    Slots.push_back(std::make_unique<TUDPExchangeDatagram>(
        TUDPExchangeDatagram::BuildSingle(to, Id, reliable, data, size)));
    return;
  }
  const size_t chunk = size_t(m - kUDPLongHeaderSize);
  const size_t full = size / chunk;
  const size_t rest = size - full * chunk;
  // With m = 1025 and a 25-byte long header, chunk is 1000; 2500 bytes give full = 2, rest = 500
  // and count = 3, the last datagram holding 500.
  const auto count = int32_t(full + (rest ? 1 : 0));
  Slots.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    const size_t offset = size_t(i) * chunk;
    const size_t length = offset + chunk <= size ? chunk : size - offset;
    Slots.push_back(std::make_unique<TUDPExchangeDatagram>(
        i == 0 ? TUDPExchangeDatagram::BuildFirst(to, Id, count, reliable, data, length)
               : TUDPExchangeDatagram::BuildFurther(to, Id, i, reliable, data + offset, length)));
  }
}

bool TUDPExchangePackage::AnySent() const {
  for (const auto& d : Slots)
    if (d && d->Sent) return true;
  return false;
}

bool TUDPExchangePackage::AllAcknowledged() const {
  // An empty slot counts as done, so a package without slots is acknowledged too.
  for (const auto& d : Slots)
    if (d && !d->Acknowledged) return false;
  return true;
}

TUDPExchangePackage::TAssembly TUDPExchangePackage::Assemble(std::vector<uint8_t>& out,
                                                             int64_t maxSize) const {
  int64_t total = 0;
  for (const auto& [index, datagram] : Received) {
    TUDPDatagramHeader h;
    if (!datagram->Parse(h)) return TAssembly::Failed;
    const bool placed = h.Kind == 1   ? index == 0 && Received.size() == 1
                         : h.Kind == 2 ? index == 0
                                       : h.Kind == 3 && index > 0;
    if (!placed || (KnownCount >= 0 && index >= KnownCount)) return TAssembly::Failed;
    total += h.PayloadLength;
  }
  // Map keys are unique and were checked to lie from 0 to KnownCount - 1, so reaching that number
  // means there is no gap.
  if (KnownCount < 0 || int64_t(Received.size()) < KnownCount) return TAssembly::Waiting;
  // Tested before reserving, so an oversized total costs no memory.
  if (total == 0 || total > maxSize) return TAssembly::Failed;
  try {
    out.clear();
    out.reserve(size_t(total));
  } catch (const std::bad_alloc&) {
    return TAssembly::Failed;
  }
  for (const auto& [index, datagram] : Received) {
    (void)index;
    const size_t payload =
        (datagram->Bytes[0] & 0x0F) == 1 ? kUDPShortHeaderSize : kUDPLongHeaderSize;
    out.insert(out.end(), datagram->Bytes.begin() + std::ptrdiff_t(payload), datagram->Bytes.end());
  }
  return TAssembly::Done;
}
