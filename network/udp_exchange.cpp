#include "network/udp_exchange.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>

#include "network/udp_datagram_port.h"
#include "network/udp_exchange_list.h"
#include "platform/file_time.h"

namespace {

uint32_t NextUdpExchangeId() {
  static std::atomic<uint32_t> next{0};
  for (;;) {
    const uint32_t id = ++next;
    if (id != 0) return id;
  }
}

// True when more than `timeoutMs` lie between `since` and `now`, in the
// wrap-around arithmetic of the 32-bit tick count.
bool UdpTimePassed(uint32_t now, uint32_t since, int32_t timeoutMs) {
  return uint32_t(now - since) > uint32_t(std::max(timeoutMs, 0));
}

TUDPExchangePackageSet::iterator FindUdpPackage(TUDPExchangePackageSet& set,
                                                const TUDPExchangePackage* package) {
  return std::find_if(set.begin(), set.end(),
                      [package](const auto& p) { return p.get() == package; });
}

}  // namespace

uint32_t (*TUDPExchange::TickSource)() = TickCount32;

int32_t TUDPReceiveLimits::MaxDatagramCount() const {
  const int64_t chunk = kUDPMinDatagramSize - kUDPLongHeaderSize;
  const int64_t count = (std::max<int64_t>(MaxPackageSize, 1) + chunk - 1) / chunk;
  return int32_t(std::min<int64_t>(count, INT32_MAX));
}

TUDPExchange::TUDPExchange() : OwnId_(NextUdpExchangeId()) {}

TUDPExchange::~TUDPExchange() { DetachFromList(); }

void TUDPExchange::SetMaxDatagramSize(int32_t size) { MaxDatagramSize_ = ClampUDPDatagramSize(size); }

bool TUDPExchange::IsReady() const {
  return Controller && !DestinationAddress.empty() && DestinationPort != 0 &&
         !DestinationReference.Null;
}

void TUDPExchange::AttachToList(TUDPExchangeList& list) {
  DetachFromList();
  Serviced_ = false;
  list.Append(this);
}

void TUDPExchange::DetachFromList() {
  if (List_) List_->Remove(this);
}

void TUDPExchange::Reset() {
  Outgoing_.clear();
  Awaiting_.clear();
  Incoming_.clear();
  IncomingHeldBytes_ = 0;
  CompletedIds_.Clear();
}

int32_t TUDPExchange::UnsentDatagrams() const {
  int32_t n = 0;
  for (const auto& p : Outgoing_)
    for (const auto& d : p->Slots)
      if (d && !d->Sent) ++n;
  return n;
}

void TUDPExchange::Send(const uint8_t* data, size_t size, const uint8_t* signature,
                        size_t signatureLength, bool reliable) {
  TUDPExchangePackage* replaced = nullptr;
  if (signatureLength > 0) {
    for (auto& p : Outgoing_) {
      if (p->Signature.size() == signatureLength &&
          std::equal(p->Signature.begin(), p->Signature.end(), signature)) {
        if (!p->AnySent()) replaced = p.get();
        break;
      }
    }
  }
  if (replaced) {
    replaced->Build(data, size, MaxDatagramSize_, reliable, DestinationReference);
  } else {
    auto package = std::make_unique<TUDPExchangePackage>();
    package->Id = NextPackageId_;
    NextPackageId_ = int32_t(uint32_t(NextPackageId_) + 1);
    package->Build(data, size, MaxDatagramSize_, reliable, DestinationReference);
    if (signatureLength > 0) package->Signature.assign(signature, signature + signatureLength);
    Outgoing_.push_back(std::move(package));
  }
  if (List_) ServiceExchanges(*List_);
}

void TUDPExchange::QueueControl(TUDPExchangeDatagram datagram) {
  auto package = std::make_unique<TUDPExchangePackage>();
  package->Slots.push_back(std::make_unique<TUDPExchangeDatagram>(std::move(datagram)));
  Outgoing_.push_back(std::move(package));
}

void TUDPExchange::SendProbes(int32_t first, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    QueueControl(TUDPExchangeDatagram::BuildProbe(DestinationReference,
                                                  int32_t(uint32_t(first) + uint32_t(i))));
  if (List_) ServiceExchanges(*List_);
}

uint32_t TUDPExchange::ResolvedAddress() {
  if (!Resolved_ && Controller) {
    Address_ = Controller->ResolveAddress(DestinationAddress);
    Resolved_ = true;
  }
  return Address_;
}

bool TUDPExchange::Service() {
  const bool sent = SendQueued();
  ApplyTimeOuts();
  return sent;
}

bool TUDPExchange::SendQueued() {
  bool sentAny = false;
  while (Controller && !Outgoing_.empty()) {
    TUDPExchangePackage* package = Outgoing_.front().get();
    bool allWereSent = true;
    bool changed = false;
    for (size_t i = 0; i < package->Slots.size(); ++i) {
      TUDPExchangeDatagram* d = package->Slots[i].get();
      if (!d || d->Sent) continue;
      allWereSent = false;
      if (!Controller) {  // taken away by DatagramSent
        changed = true;
        break;
      }
      Controller->Enqueue(ResolvedAddress(), DestinationPort, package->Reliable, d->Bytes.data(),
                          int32_t(d->Bytes.size()));
      d->Sent = true;
      sentAny = true;
      bool processMessages = false;
      DatagramSent(*d, processMessages);
      if (processMessages) {
        QCoreApplication::processEvents();
        // What ran meanwhile may have reset the exchange or taken the
        // controller away.
        if (!Controller || Outgoing_.empty() || Outgoing_.front().get() != package) {
          changed = true;
          break;
        }
      }
    }
    if (changed) continue;
    const uint32_t now = TickSource();
    if (allWereSent) {
      auto owned = std::move(Outgoing_.front());
      Outgoing_.pop_front();
      if (owned->Reliable) {
        owned->Created = owned->LastActivity = now;
        Awaiting_.push_back(std::move(owned));
      }
    } else {
      package->LastActivity = now;
    }
  }
  return sentAny;
}

void TUDPExchange::ApplyTimeOuts() {
  const uint32_t now = TickSource();
  std::vector<TUDPExchangePackage*> due;
  for (auto it = Awaiting_.begin(); it != Awaiting_.end();) {
    if ((*it)->AllAcknowledged()) {
      it = Awaiting_.erase(it);
      continue;
    }
    if (UdpTimePassed(now, (*it)->LastActivity, AckTimeoutMs)) due.push_back(it->get());
    ++it;
  }
  // The operations below may reset the exchange: every package is looked up
  // again before it is touched.
  for (TUDPExchangePackage* p : due) {
    if (FindUdpPackage(Awaiting_, p) == Awaiting_.end()) continue;
    if (p->Resends < ResendAttempts && Controller) {
      ++p->Resends;
      p->LastActivity = now;
      for (const auto& d : p->Slots)
        if (d && !d->Acknowledged)
          Controller->Enqueue(ResolvedAddress(), DestinationPort, true, d->Bytes.data(),
                              int32_t(d->Bytes.size()));
      continue;
    }
    const bool drop = SendTimedOut(*p);
    auto it = FindUdpPackage(Awaiting_, p);
    if (it == Awaiting_.end()) continue;
    if (drop) Awaiting_.erase(it); else p->LastActivity = now;
  }
  due.clear();
  for (auto& p : Incoming_)
    if (UdpTimePassed(now, p->LastReceipt, IncompleteTimeoutMs)) due.push_back(p.get());
  for (TUDPExchangePackage* p : due) {
    if (FindUdpPackage(Incoming_, p) == Incoming_.end()) continue;
    const bool drop = ReceiveTimedOut(*p);
    auto it = FindUdpPackage(Incoming_, p);
    if (it == Incoming_.end()) continue;
    if (drop) FreeIncoming(it); else p->LastReceipt = now;
  }
}

void TUDPExchange::FreeIncoming(TUDPExchangePackageSet::iterator it) {
  IncomingHeldBytes_ -= (*it)->HeldBytes;
  Incoming_.erase(it);
}

void TUDPExchange::Receive(std::unique_ptr<TUDPExchangeDatagram> datagram) {
  if (Controller) Controller->DatagramArrived();
  DatagramReceived(*datagram);
  TUDPDatagramHeader h;
  if (!datagram->Parse(h)) return;
  switch (h.Kind) {
    case 1: case 2: case 3:
      ReceiveData(std::move(datagram), h);
      break;
    case 4:
      ReceiveAcknowledge(h);
      break;
    case 5:
      if (ProbeReceived(h.Id)) AnswerProbe(h.Id);
      break;
    case 6:
      ProbeReplyReceived(h.Id);
      break;
    default:
      break;
  }
}

void TUDPExchange::AnswerProbe(int32_t number) {
  QueueControl(TUDPExchangeDatagram::BuildProbeReply(DestinationReference, number));
  if (List_) ServiceExchanges(*List_);
}

void TUDPExchange::ReceiveData(std::unique_ptr<TUDPExchangeDatagram> datagram,
                               const TUDPDatagramHeader& h) {
  const int32_t slot = h.Kind == 3 ? h.CountOrIndex : 0;
  if (h.AckRequested && CompletedIds_.Capacity() > 0 && CompletedIds_.Contains(h.Id)) {
    QueueControl(TUDPExchangeDatagram::BuildAcknowledge(DestinationReference, h.Id, slot));
    if (List_) ServiceExchanges(*List_);
    return;
  }
  // A count or index a package of the largest size cannot have is a forgery;
  // so is a datagram larger than such a package.
  const int32_t maxCount = Limits.MaxDatagramCount();
  if (h.Kind == 2 && (h.CountOrIndex < 1 || h.CountOrIndex > maxCount)) return;
  if (h.Kind == 3 && (slot < 0 || slot >= maxCount)) return;
  if (h.PayloadLength > Limits.MaxPackageSize) return;

  auto it = std::find_if(Incoming_.begin(), Incoming_.end(),
                         [&h](const auto& p) { return p->Id == h.Id; });
  TUDPExchangePackage* package = it == Incoming_.end() ? nullptr : it->get();
  if (package && h.Kind == 3 && package->KnownCount >= 0 && slot >= package->KnownCount) return;
  int64_t oldBytes = 0, oldPayload = 0;
  if (package) {
    auto old = package->Received.find(slot);
    if (old != package->Received.end()) {
      oldBytes = int64_t(old->second->Bytes.size());
      TUDPDatagramHeader oh;
      if (old->second->Parse(oh)) oldPayload = oh.PayloadLength;
    }
  } else if (int64_t(Incoming_.size()) >= Limits.MaxIncomingPackages) {
    return;
  }
  const auto bytes = int64_t(datagram->Bytes.size());
  if (IncomingHeldBytes_ - oldBytes + bytes > Limits.MaxHeldBytes) return;
  if (package && package->PayloadBytes - oldPayload + h.PayloadLength > Limits.MaxPackageSize)
    return;
  if (!package) {
    auto made = std::make_unique<TUDPExchangePackage>();
    made->Id = h.Id;
    package = made.get();
    Incoming_.push_back(std::move(made));
  }
  if (h.Kind != 3) package->KnownCount = h.Kind == 1 ? 1 : h.CountOrIndex;
  package->Reliable = h.AckRequested;
  package->Received[slot] = std::move(datagram);
  package->HeldBytes += bytes - oldBytes;
  package->PayloadBytes += h.PayloadLength - oldPayload;
  IncomingHeldBytes_ += bytes - oldBytes;
  package->LastReceipt = TickSource();
  if (h.AckRequested) {
    QueueControl(TUDPExchangeDatagram::BuildAcknowledge(DestinationReference, h.Id, slot));
    if (List_) ServiceExchanges(*List_);
    // Servicing may have reset the exchange.
    if (FindUdpPackage(Incoming_, package) == Incoming_.end()) return;
  }

  std::vector<uint8_t> data;
  const auto result = package->Assemble(data, Limits.MaxPackageSize);
  if (result == TUDPExchangePackage::TAssembly::Waiting) return;
  auto found = FindUdpPackage(Incoming_, package);
  std::unique_ptr<TUDPExchangePackage> owned = std::move(*found);
  IncomingHeldBytes_ -= owned->HeldBytes;
  Incoming_.erase(found);
  if (result == TUDPExchangePackage::TAssembly::Failed) {
    PackageFailed(*owned);
    return;
  }
  owned.reset();
  if (h.AckRequested && CompletedIds_.Capacity() > 0) CompletedIds_.Add(h.Id);
  PackageReceived(data.data(), data.size());
}

void TUDPExchange::ReceiveAcknowledge(const TUDPDatagramHeader& h) {
  bool awaiting = true;
  auto it = std::find_if(Awaiting_.begin(), Awaiting_.end(),
                         [&h](const auto& p) { return p->Id == h.Id; });
  if (it == Awaiting_.end()) {
    awaiting = false;
    it = std::find_if(Outgoing_.begin(), Outgoing_.end(),
                      [&h](const auto& p) { return p->Reliable && p->Id == h.Id; });
    if (it == Outgoing_.end()) return;
  }
  TUDPExchangePackage& package = **it;
  const int32_t index = h.CountOrIndex;
  if (index < 0 || size_t(index) >= package.Slots.size()) return;
  TUDPExchangeDatagram* d = package.Slots[size_t(index)].get();
  if (!d || !d->Sent) return;
  d->Acknowledged = true;
  package.LastActivity = TickSource();
  if (awaiting && package.AllAcknowledged()) Awaiting_.erase(it);
}

bool TUDPExchange::ProbeReceived(int32_t) { return true; }
void TUDPExchange::ProbeReplyReceived(int32_t) {}
void TUDPExchange::PackageFailed(TUDPExchangePackage&) {}
void TUDPExchange::PackageReceived(const uint8_t*, size_t) {}
bool TUDPExchange::SendTimedOut(TUDPExchangePackage&) { return true; }
bool TUDPExchange::ReceiveTimedOut(TUDPExchangePackage&) { return true; }
void TUDPExchange::DatagramReceived(const TUDPExchangeDatagram&) {}
void TUDPExchange::DatagramSent(const TUDPExchangeDatagram&, bool&) {}
