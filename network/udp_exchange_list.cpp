/*
 * Keeps exchanges in an intrusive doubly linked list whose links live in the exchanges themselves,
 * so attaching and detaching allocate nothing. Incoming bytes are routed by the id they carry, and
 * a service round rotates the list while marking what it has handled. The list does not own its
 * members.
 */
#include "network/udp_exchange_list.h"

#include <memory>

#include "network/udp_datagram_port.h"
#include "network/udp_exchange.h"

TUDPExchangeList::~TUDPExchangeList() {
  while (First_) First_->DetachFromList();
}

TUDPExchange* TUDPExchangeList::Find(uint32_t ownId) const {
  for (TUDPExchange* e = First_; e; e = e->NextInList())
    if (e->OwnId() == ownId) return e;
  return nullptr;
}

int TUDPExchangeList::Count() const {
  int n = 0;
  for (TUDPExchange* e = First_; e; e = e->NextInList()) ++n;
  return n;
}

void TUDPExchangeList::Append(TUDPExchange* exchange) {
  exchange->Prev_ = Last_;
  exchange->Next_ = nullptr;
  if (Last_) Last_->Next_ = exchange; else First_ = exchange;
  Last_ = exchange;
  exchange->List_ = this;
}

void TUDPExchangeList::Remove(TUDPExchange* exchange) {
  if (exchange->Prev_) exchange->Prev_->Next_ = exchange->Next_; else First_ = exchange->Next_;
  if (exchange->Next_) exchange->Next_->Prev_ = exchange->Prev_; else Last_ = exchange->Prev_;
  exchange->Prev_ = exchange->Next_ = nullptr;
  exchange->List_ = nullptr;
}

bool ServiceExchanges(TUDPExchangeList& list) {
  if (list.Servicing_) return false;
  // Clears the flag on every exit, an exception included; it stands after the early return so that
  // a nested call leaves the running call's flag set.
  struct TServicingMark {
    bool& Flag;
    ~TServicingMark() { Flag = false; }
  } mark{list.Servicing_};
  list.Servicing_ = true;
  // Each exchange is serviced, moved to the end and marked, until the first
  // one bears the mark: an exchange attached or detached meanwhile (events
  // processed while sending) is neither skipped twice nor serviced twice.
  for (;;) {
    TUDPExchange* e = list.First_;
    if (!e || e->Serviced_) break;
    e->Serviced_ = true;
    list.Remove(e);
    list.Append(e);
    // Comes last because servicing may detach this exchange; the pointer is not used afterwards.
    e->Service();
  }
  bool pending = false;
  for (TUDPExchange* e = list.First_; e; e = e->NextInList()) {
    e->Serviced_ = false;
    if (e->IsReady() && !e->Outgoing().empty()) pending = true;
  }
  return pending;
}

void DispatchDatagram(TUDPExchangeList& list, const uint8_t* data, size_t length,
                      const TUDPSource& source) {
  // The length test must come first: bytes 1 to 9 are read below.
  if (length <= 16 || data[9] != 0) return;
  uint64_t reference = 0;
  // Little-endian: bytes 2, 1 and six zeros give 258.
  for (int i = 0; i < 8; ++i) reference |= uint64_t(data[1 + i]) << (8 * i);
  // Without the upper bound the cast would cut 0x100000005 down to 5 and pick another exchange.
  if (reference == 0 || reference > 0xFFFFFFFFu) return;
  TUDPExchange* exchange = list.Find(uint32_t(reference));
  if (!exchange) return;
  auto datagram = std::make_unique<TUDPExchangeDatagram>();
  datagram->Bytes.assign(data, data + length);
  exchange->Receive(std::move(datagram), source);
}

int CountUnsentDatagrams(const TUDPExchangeList& list) {
  int n = 0;
  for (TUDPExchange* e = list.First(); e; e = e->NextInList()) n += e->UnsentDatagrams();
  return n;
}

TUDPExchangeList& GlobalUDPExchangeList() {
  static TUDPExchangeList list;
  return list;
}
