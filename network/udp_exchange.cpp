/*
 * Runs one end of the exchange as three package lists. Send and the control messages fill
 * Outgoing_, SendQueued hands the datagrams to the controller, and reliable packages then move to
 * Awaiting_ until they are acknowledged or time out. Receive sorts arrivals by kind: data gathers
 * in Incoming_ until a package can be assembled, acknowledgements mark sent datagrams, and probes
 * are answered. Virtual hooks and servicing can run code that resets the exchange, so packages are
 * looked up again after such calls. Bytes held in Incoming_ change only through ChangeHeld, which
 * keeps the exchange's count and the shared budget in step.
 */
#include "network/udp_exchange.h"

#include <QCoreApplication>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "network/net_receive_budget.h"
#include "network/udp_datagram_port.h"
#include "network/udp_exchange_list.h"
#include "platform/file_time.h"

namespace {

// The ids of the exchanges alive in the process.
struct TUdpExchangeIds {
  // Guards Live; both drawing and forgetting an id hold it.
  std::mutex Lock;
  std::unordered_set<uint32_t> Live;
};

// Allocated once and never deleted, so an exchange destroyed during static teardown can still take
// its id out.
TUdpExchangeIds& UdpExchangeIds() {
  static auto* ids = new TUdpExchangeIds;
  return *ids;
}

// An exchange's id is what a datagram must name to reach it: drawn from the
// system's random source, so that a peer cannot guess another's, and
// unique among the live exchanges.
uint32_t NewUdpExchangeId() {
  TUdpExchangeIds& ids = UdpExchangeIds();
  std::lock_guard<std::mutex> hold(ids.Lock);
  for (;;) {
    uint32_t id = 0;
    uint8_t* at = reinterpret_cast<uint8_t*>(&id);
    size_t have = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal; the loop goes on
    // until all four bytes are there.
    while (have < sizeof id) {
      const ssize_t got = ::getrandom(at + have, sizeof id - have, 0);
      if (got > 0) {
        have += size_t(got);
      } else if (got < 0 && errno != EINTR) {
        // Without the random source (a kernel without it): the random
        // device, which is there wherever the program runs.
        std::FILE* f = std::fopen("/dev/urandom", "rb");
        // Reads the whole id anew, over any bytes already drawn. With no random source at all the
        // process ends rather than run with a predictable id.
        const bool read = f && std::fread(&id, sizeof id, 1, f) == 1;
        if (f) std::fclose(f);
        if (!read) std::abort();
        have = sizeof id;
      }
    }
    // 0 is drawn again because TUDPReference::ForId turns it into the null reference; an id
    // already alive fails the insert and is drawn again too.
    if (id != 0 && ids.Live.insert(id).second) return id;
  }
}

void ForgetUdpExchangeId(uint32_t id) {
  TUdpExchangeIds& ids = UdpExchangeIds();
  std::lock_guard<std::mutex> hold(ids.Lock);
  ids.Live.erase(id);
}

// True when more than `timeoutMs` lie between `since` and `now`, in the
// wrap-around arithmetic of the 32-bit tick count.
bool UdpTimePassed(uint32_t now, uint32_t since, int32_t timeoutMs) {
  // With since 0xFFFFFF00 and now 0x00000100 the unsigned difference is 512, so a time-out of 500
  // has passed and one of 1500 has not. A negative time-out counts as 0.
  return uint32_t(now - since) > uint32_t(std::max(timeoutMs, 0));
}

// Compares addresses only and never reads through `package`, so it may be asked about a package
// that has been freed meanwhile.
TUDPExchangePackageSet::iterator FindUdpPackage(TUDPExchangePackageSet& set,
                                                const TUDPExchangePackage* package) {
  return std::find_if(set.begin(), set.end(),
                      [package](const auto& p) { return p.get() == package; });
}

}  // namespace

uint32_t (*TUDPExchange::TickSource)() = TickCount32;

int32_t TUDPReceiveLimits::MaxDatagramCount() const {
  // The smallest datagram leaves 26 - 25 = 1 payload byte, so the default limit of 64 MiB allows
  // 67108864 datagrams. A limit of 0 or less still allows one.
  const int64_t chunk = kUDPMinDatagramSize - kUDPLongHeaderSize;
  const int64_t count = (std::max<int64_t>(MaxPackageSize, 1) + chunk - 1) / chunk;
  return int32_t(std::min<int64_t>(count, INT32_MAX));
}

TUDPExchange::TUDPExchange() : OwnId_(NewUdpExchangeId()) {}

// Held bytes go back to HeldBudget before the lists are freed, and the id becomes free for a later
// exchange.
TUDPExchange::~TUDPExchange() {
  DetachFromList();
  ChangeHeld(-IncomingHeldBytes_);
  ForgetUdpExchangeId(OwnId_);
}

// Applies to packages built from now on; those already queued keep the sizes they were cut to.
void TUDPExchange::SetMaxDatagramSize(int32_t size) { MaxDatagramSize_ = ClampUDPDatagramSize(size); }

// Only a report for callers: Send queues without asking it, and SendQueued checks nothing but the
// controller.
bool TUDPExchange::IsReady() const {
  return Controller && !DestinationAddress.empty() && DestinationPort != 0 &&
         !DestinationReference.Null;
}

// An exchange stands in one list at a time, so the old one is left before the new one is joined.
void TUDPExchange::AttachToList(TUDPExchangeList& list) {
  DetachFromList();
  Serviced_ = false;
  list.Append(this);
}

void TUDPExchange::DetachFromList() {
  if (List_) List_->Remove(this);
}

// Package numbering, the own id, the resolved address and the place in the list all survive a
// reset.
void TUDPExchange::Reset() {
  Outgoing_.clear();
  Awaiting_.clear();
  Incoming_.clear();
  ChangeHeld(-IncomingHeldBytes_);
  CompletedIds_.Clear();
}

int32_t TUDPExchange::UnsentDatagrams() const {
  int32_t n = 0;
  for (const auto& p : Outgoing_)
    for (const auto& d : p->Slots)
      if (d && !d->Sent) ++n;
  return n;
}

// Either rebuilds a waiting package of the same signature or queues a new one, then sends at once
// if the exchange is in a list. With an empty signature nothing is ever replaced.
void TUDPExchange::Send(const uint8_t* data, size_t size, const uint8_t* signature,
                        size_t signatureLength, bool reliable) {
  auto sameSignature = [signature, signatureLength](const TUDPExchangePackage& p) {
    return signatureLength > 0 && p.Signature.size() == signatureLength &&
           std::equal(p.Signature.begin(), p.Signature.end(), signature);
  };
  // A package of the signature that has begun to go is passed over: the
  // one queued behind it takes the newer data.
  TUDPExchangePackage* replaced = nullptr;
  for (auto& p : Outgoing_) {
    if (!p->Control && sameSignature(*p) && !p->AnySent()) {
      replaced = p.get();
      break;
    }
  }
  if (replaced) {
    // The rebuilt package keeps its place in the queue, so frequent updates neither lengthen the
    // queue nor push the value to its end.
    replaced->Build(data, size, MaxDatagramSize_, reliable, DestinationReference);
  } else {
    auto package = std::make_unique<TUDPExchangePackage>();
    package->Id = NextPackageId_;
    // Added as unsigned so that the id wraps from 2147483647 to -2147483648 without signed
    // overflow.
    NextPackageId_ = int32_t(uint32_t(NextPackageId_) + 1);
    package->Build(data, size, MaxDatagramSize_, reliable, DestinationReference);
    if (signatureLength > 0) package->Signature.assign(signature, signature + signatureLength);
    Outgoing_.push_back(std::move(package));
    // What the new package carries supersedes what an older one of the same
    // signature still waits to hear about: that one is sent no more.
    if (signatureLength > 0)
      Awaiting_.remove_if([&](const auto& p) { return sameSignature(*p); });
    TrimOutgoing();
  }
  if (List_) ServiceExchanges(*List_);
}

// Counts first, then drops from the front. Control packages are neither counted nor dropped.
// Packages partly sent are counted but kept, so the queue can stay above its bounds. With 1025
// data packages against a bound of 1024 and the oldest already begun, the second oldest goes.
void TUDPExchange::TrimOutgoing() {
  int32_t count = 0;
  int64_t bytes = 0;
  for (const auto& p : Outgoing_) {
    if (p->Control) continue;
    ++count;
    for (const auto& d : p->Slots)
      if (d) bytes += int64_t(d->Bytes.size());
  }
  for (auto it = Outgoing_.begin();
       it != Outgoing_.end() &&
       (count > SendLimits.MaxQueuedPackages || bytes > SendLimits.MaxQueuedBytes);) {
    TUDPExchangePackage& p = **it;
    // The newest package is kept: it is the latest data.
    if (p.Control || p.AnySent() || std::next(it) == Outgoing_.end()) {
      ++it;
      continue;
    }
    --count;
    for (const auto& d : p.Slots)
      if (d) bytes -= int64_t(d->Bytes.size());
    it = Outgoing_.erase(it);
  }
}

void TUDPExchange::AddAwaiting(std::unique_ptr<TUDPExchangePackage> package, uint32_t now) {
  // Acknowledgements can arrive while later datagrams of the package still wait in Outgoing_, so
  // it may have nothing left to wait for.
  if (package->AllAcknowledged()) return;
  package->Created = package->LastActivity = now;
  Awaiting_.push_back(std::move(package));
  // The floor of 1 keeps the package just added even when the limit is 0.
  while (int64_t(Awaiting_.size()) > std::max(SendLimits.MaxAwaitingPackages, 1))
    Awaiting_.pop_front();
}

// The Control mark keeps Send from replacing the package and TrimOutgoing from dropping it.
// Nothing is sent here; the callers service the list afterwards.
void TUDPExchange::QueueControl(TUDPExchangeDatagram datagram) {
  auto package = std::make_unique<TUDPExchangePackage>();
  package->Control = true;
  package->Slots.push_back(std::make_unique<TUDPExchangeDatagram>(std::move(datagram)));
  Outgoing_.push_back(std::move(package));
}

void TUDPExchange::SendProbes(int32_t first, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    QueueControl(TUDPExchangeDatagram::BuildProbe(DestinationReference,
                                                  int32_t(uint32_t(first) + uint32_t(i))));
  if (List_) ServiceExchanges(*List_);
}

// Resolves on first use and keeps whatever came back, all ones included, until
// ClearResolvedAddress.
uint32_t TUDPExchange::ResolvedAddress() {
  if (!Resolved_ && Controller) {
    Address_ = Controller->ResolveAddress(DestinationAddress);
    Resolved_ = true;
  }
  return Address_;
}

// Sending comes first, so packages that go out now start their time-out before the check. The
// result covers queued datagrams only, not those ApplyTimeOuts sends again.
bool TUDPExchange::Service() {
  const bool sent = SendQueued();
  ApplyTimeOuts();
  return sent;
}

bool TUDPExchange::SendQueued() {
  bool sentAny = false;
  // Datagrams of reliable packages go while the send window has room; the
  // others (acknowledgements, probes, replies, unreliable data) pass the
  // packages held back, so that what answers the peer never waits for the
  // peer's answers. Held packages stay unsent and thus replaceable.
  bool room = true;
  auto it = Outgoing_.begin();
  while (Controller && it != Outgoing_.end()) {
    TUDPExchangePackage* package = it->get();
    bool allSent = true;
    bool changed = false;
    for (size_t i = 0; i < package->Slots.size(); ++i) {
      TUDPExchangeDatagram* d = package->Slots[i].get();
      if (!d || d->Sent) continue;
      // Once a reliable datagram finds no room, `room` stays false for the rest of the pass, so no
      // later reliable package overtakes the one held back.
      if (package->Reliable && (!room || Controller->SendRoom() <= 0)) {
        room = false;
        allSent = false;
        break;
      }
      Controller->Enqueue(ResolvedAddress(), DestinationPort, package->Reliable, d->Bytes.data(),
                          int32_t(d->Bytes.size()));
      // Set before the hook runs, so that a pass begun again does not send this datagram twice.
      d->Sent = true;
      sentAny = true;
      bool processMessages = false;
      DatagramSent(*d, processMessages);
      if (processMessages) {
        QCoreApplication::processEvents();
        // What ran meanwhile may have reset the exchange or taken the
        // controller away: the pass begins again (sent datagrams are
        // passed over).
        changed = true;
        break;
      }
      // The hook itself may have taken the controller away; the outer loop then ends.
      if (!Controller) {
        changed = true;
        break;
      }
    }
    if (changed) {
      // `it` and `package` may no longer exist, so neither is touched before starting over.
      it = Outgoing_.begin();
      continue;
    }
    const uint32_t now = TickSource();
    if (allSent) {
      // Taken out of the list before the element is erased. A reliable package moves on to
      // Awaiting_, any other is freed at the end of this block.
      std::unique_ptr<TUDPExchangePackage> owned = std::move(*it);
      it = Outgoing_.erase(it);
      if (owned->Reliable) AddAwaiting(std::move(owned), now);
    } else {
      if (package->AnySent()) package->LastActivity = now;
      ++it;
    }
  }
  return sentAny;
}

void TUDPExchange::ApplyTimeOuts() {
  const uint32_t now = TickSource();
  // Packages due are gathered first and handled afterwards, because the hooks may change the lists
  // while they would be walked.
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
    // With ResendAttempts 2 and AckTimeoutMs 1500, a silent peer gets the datagrams again after
    // about 1500 and 3000 ms, and SendTimedOut is asked after about 4500 ms, given room in the
    // window. An acknowledgement in between restarts the current period.
    if (p->Resends < ResendAttempts && Controller) {
      int32_t unanswered = 0;
      for (const auto& d : p->Slots)
        if (d && !d->Acknowledged) ++unanswered;
      // Sent again only when the window takes it now; else it waits.
      if (Controller->SendRoom() < unanswered) continue;
      ++p->Resends;
      p->LastActivity = now;
      for (const auto& d : p->Slots)
        if (d && !d->Acknowledged)
          Controller->Enqueue(ResolvedAddress(), DestinationPort, true, d->Bytes.data(),
                              int32_t(d->Bytes.size()));
      continue;
    }
    const bool drop = SendTimedOut(*p);
    // Looked up a second time because SendTimedOut may have reset the exchange and freed the
    // package.
    auto it = FindUdpPackage(Awaiting_, p);
    if (it == Awaiting_.end()) continue;
    if (drop) Awaiting_.erase(it); else p->LastActivity = now;
  }
  due.clear();
  // Measured from the last datagram stored for the package, so a slow package lives on as long as
  // its parts keep coming.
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

// A growth asks the budget before the own count moves, so a refusal leaves both as they were. A
// decrease cannot fail, which is why callers that give bytes back ignore the result.
bool TUDPExchange::ChangeHeld(int64_t delta) {
  if (HeldBudget) {
    if (delta > 0 && !HeldBudget->Take(delta)) return false;
    if (delta < 0) HeldBudget->Give(-delta);
  }
  IncomingHeldBytes_ += delta;
  return true;
}

void TUDPExchange::FreeIncoming(TUDPExchangePackageSet::iterator it) {
  // Must come before the erase, which frees the package the byte count is read from.
  ChangeHeld(-(*it)->HeldBytes);
  Incoming_.erase(it);
}

void TUDPExchange::Receive(std::unique_ptr<TUDPExchangeDatagram> datagram,
                           const TUDPSource& source) {
  TUDPDatagramHeader h;
  const bool parsed = datagram->Parse(h);
  // A datagram the exchange does not take opens no window either.
  if (parsed && !SourceAccepted(h, source)) return;
  // A datagram that does not parse still opens the window and is shown to DatagramReceived, but
  // goes no further.
  if (Controller) Controller->DatagramArrived();
  DatagramReceived(*datagram);
  if (!parsed) return;
  switch (h.Kind) {
    case 1: case 2: case 3:
      ReceiveData(std::move(datagram), h);
      break;
    case 4:
      ReceiveAcknowledge(h);
      break;
    case 5:
      // When ProbeReceived returns false no reply goes out; a derived class can send it later
      // through AnswerProbe.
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

// Checks every limit, then counts, stores and acknowledges the datagram, and delivers the package
// once it is complete. A datagram refused by a limit is not acknowledged, so to the sender it
// looks lost.
void TUDPExchange::ReceiveData(std::unique_ptr<TUDPExchangeDatagram> datagram,
                               const TUDPDatagramHeader& h) {
  // Kinds 1 and 2 carry no index and are always datagram 0 of their package.
  const int32_t slot = h.Kind == 3 ? h.CountOrIndex : 0;
  // A repeat of a package already delivered is acknowledged again, as the first acknowledgement
  // may have been lost, but not delivered twice.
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
  // Further datagrams may arrive before the first one; KnownCount is negative until then and the
  // index cannot be checked against it.
  if (package && h.Kind == 3 && package->KnownCount >= 0 && slot >= package->KnownCount) return;
  int64_t oldBytes = 0, oldPayload = 0;
  if (package) {
    // A datagram for a filled slot replaces the old one, so only the difference counts: 512 bytes
    // replaced by 300 change the held bytes by -212.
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
  // Counted before anything is stored: a datagram the budget cannot take
  // is dropped.
  if (!ChangeHeld(bytes - oldBytes)) return;
  if (!package) {
    auto made = std::make_unique<TUDPExchangePackage>();
    made->Id = h.Id;
    package = made.get();
    Incoming_.push_back(std::move(made));
  }
  // Only the first or single datagram tells the count; a further one leaves it as it is.
  if (h.Kind != 3) package->KnownCount = h.Kind == 1 ? 1 : h.CountOrIndex;
  package->Reliable = h.AckRequested;
  package->Received[slot] = std::move(datagram);
  package->HeldBytes += bytes - oldBytes;
  package->PayloadBytes += h.PayloadLength - oldPayload;
  package->LastReceipt = TickSource();
  // Acknowledged only now that the datagram is stored, because the sender will not send it again
  // afterwards.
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
  // Given back by hand instead of through FreeIncoming, since the package has already been moved
  // out of its list element.
  ChangeHeld(-owned->HeldBytes);
  Incoming_.erase(found);
  if (result == TUDPExchangePackage::TAssembly::Failed) {
    PackageFailed(*owned);
    return;
  }
  // The datagrams are freed before the data is handed on, so the handler does not run with both
  // copies in memory.
  owned.reset();
  // Noted before PackageReceived, so a repeat that arrives while the handler runs is recognised as
  // complete.
  if (h.AckRequested && CompletedIds_.Capacity() > 0) CompletedIds_.Add(h.Id);
  PackageReceived(data.data(), data.size());
}

void TUDPExchange::ReceiveAcknowledge(const TUDPDatagramHeader& h) {
  bool awaiting = true;
  auto it = std::find_if(Awaiting_.begin(), Awaiting_.end(),
                         [&h](const auto& p) { return p->Id == h.Id; });
  if (it == Awaiting_.end()) {
    awaiting = false;
    // A package with datagrams still unsent stands in Outgoing_, yet those already sent can be
    // acknowledged there.
    it = std::find_if(Outgoing_.begin(), Outgoing_.end(),
                      [&h](const auto& p) { return p->Reliable && p->Id == h.Id; });
    if (it == Outgoing_.end()) return;
  }
  TUDPExchangePackage& package = **it;
  const int32_t index = h.CountOrIndex;
  if (index < 0 || size_t(index) >= package.Slots.size()) return;
  TUDPExchangeDatagram* d = package.Slots[size_t(index)].get();
  // An acknowledgement for a datagram that has not gone out is ignored; otherwise it would count
  // as delivered.
  if (!d || !d->Sent) return;
  d->Acknowledged = true;
  package.LastActivity = TickSource();
  // A package found in Outgoing_ stays there even when fully acknowledged: SendQueued takes it
  // out, and AddAwaiting then lets it go.
  if (awaiting && package.AllAcknowledged()) Awaiting_.erase(it);
}

// The base hooks accept every source, answer every probe, drop whatever times out and ignore the
// rest; received data goes nowhere unless PackageReceived is overridden.
bool TUDPExchange::SourceAccepted(const TUDPDatagramHeader&, const TUDPSource&) { return true; }
bool TUDPExchange::ProbeReceived(int32_t) { return true; }
void TUDPExchange::ProbeReplyReceived(int32_t) {}
// The package is already out of Incoming_ and is freed when this returns.
void TUDPExchange::PackageFailed(TUDPExchangePackage&) {}
// The bytes belong to ReceiveData and last only for the call; an override that needs them longer
// has to copy them.
void TUDPExchange::PackageReceived(const uint8_t*, size_t) {}
bool TUDPExchange::SendTimedOut(TUDPExchangePackage&) { return true; }
bool TUDPExchange::ReceiveTimedOut(TUDPExchangePackage&) { return true; }
void TUDPExchange::DatagramReceived(const TUDPExchangeDatagram&) {}
void TUDPExchange::DatagramSent(const TUDPExchangeDatagram&, bool&) {}
