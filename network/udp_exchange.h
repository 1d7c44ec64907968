#pragma once
// One side of a UDP exchange between two running copies: sends packages as
// datagrams to the exchange on the other side, asks for acknowledgements,
// gathers the packages that arrive and answers probes. Every exchange stands
// in an exchange list (udp_exchange_list.h); everything here runs on the
// main thread.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "network/udp_completed_ids.h"
#include "network/udp_datagram.h"
#include "network/udp_exchange_package.h"

class TNetReceiveBudget;
class TUDPDatagramPort;
class TUDPExchangeList;

// A list of packages, in order; freeing the set frees its packages.
using TUDPExchangePackageSet = std::list<std::unique_ptr<TUDPExchangePackage>>;

// What one exchange holds at most of what arrives. Datagrams beyond these
// are dropped unacknowledged; a datagram never makes the exchange allocate
// by a count it carries.
struct TUDPReceiveLimits {
  int64_t MaxPackageSize = int64_t(64) << 20;  // payload bytes of one package
  int64_t MaxHeldBytes = int64_t(64) << 20;    // datagram bytes of incomplete packages
  int32_t MaxIncomingPackages = 4096;
  // The largest number of datagrams a package of MaxPackageSize can need
  // at the smallest datagram size.
  int32_t MaxDatagramCount() const;
};

// What one exchange keeps at most of what it sends. Newer data replace
// unsent data of the same signature, so a block's latest value waits at
// most once; beyond these bounds the oldest unsent data package is dropped,
// and the oldest package awaiting its acknowledgement is forgotten.
struct TUDPSendLimits {
  int32_t MaxQueuedPackages = 1024;
  int64_t MaxQueuedBytes = int64_t(8) << 20;  // datagram bytes of queued data packages
  int32_t MaxAwaitingPackages = 1024;
};

class TUDPExchange {
 public:
  TUDPExchange();
  virtual ~TUDPExchange();
  TUDPExchange(const TUDPExchange&) = delete;
  TUDPExchange& operator=(const TUDPExchange&) = delete;

  // The exchange's own reference: the id the other side writes into bytes
  // 1-8 of the datagrams it sends here. Random, never 0 and unique among
  // the live exchanges of the process.
  uint32_t OwnId() const { return OwnId_; }

  TUDPDatagramPort* Controller = nullptr;
  std::string DestinationAddress;
  int32_t DestinationPort = 0;
  TUDPReference DestinationReference;
  int32_t AckTimeoutMs = 1500;
  int32_t IncompleteTimeoutMs = 300000;
  // Unacknowledged datagrams of a reliable package are sent again so many
  // times, one acknowledgement time-out apart, before SendTimedOut is
  // asked. 0: never sent again.
  int32_t ResendAttempts = 0;
  TUDPReceiveLimits Limits;
  TUDPSendLimits SendLimits;
  // Where the datagram bytes of incomplete packages are counted besides
  // Limits (none: only there); it outlives the exchange.
  TNetReceiveBudget* HeldBudget = nullptr;

  int32_t MaxDatagramSize() const { return MaxDatagramSize_; }
  // Brought into 64…65507.
  void SetMaxDatagramSize(int32_t size);
  // Takes effect from the next Reset.
  void SetCompletedIdsCapacity(int32_t capacity) { CompletedIds_.SetCapacity(capacity); }
  // Forgets the resolved destination address (after a new DestinationAddress).
  void ClearResolvedAddress() { Resolved_ = false; }

  bool IsReady() const;
  // Queues a data package (its datagrams carry the acknowledgement bit when
  // reliable). A queued package with the same non-empty signature none of
  // whose datagrams has gone out is built again with the new data in place.
  void Send(const uint8_t* data, size_t size, const uint8_t* signature, size_t signatureLength,
            bool reliable);
  // Queues `count` probes numbered first, first + 1, …
  void SendProbes(int32_t first, int32_t count);
  // Frees every package of the three sets and the completed ids.
  void Reset();
  void AttachToList(TUDPExchangeList& list);
  void DetachFromList();
  TUDPExchangeList* List() const { return List_; }
  TUDPExchange* NextInList() const { return Next_; }

  // Handles one datagram addressed to this exchange, come from `source`.
  void Receive(std::unique_ptr<TUDPExchangeDatagram> datagram,
               const TUDPSource& source = TUDPSource());
  // Sends the queued datagrams, then applies the time-outs. True when at
  // least one datagram was sent.
  bool Service();

  const TUDPExchangePackageSet& Outgoing() const { return Outgoing_; }
  const TUDPExchangePackageSet& Awaiting() const { return Awaiting_; }
  const TUDPExchangePackageSet& Incoming() const { return Incoming_; }
  int64_t IncomingHeldBytes() const { return IncomingHeldBytes_; }
  int32_t UnsentDatagrams() const;

  // The millisecond clock of every exchange (TickCount32); tests set another.
  static uint32_t (*TickSource)();

 protected:
  // Whether a datagram of this header from `source` may reach the exchange
  // (the base takes every one); a refused one is dropped unseen.
  virtual bool SourceAccepted(const TUDPDatagramHeader& header, const TUDPSource& source);
  // A probe arrived; true answers it.
  virtual bool ProbeReceived(int32_t number);
  virtual void ProbeReplyReceived(int32_t number);
  virtual void PackageFailed(TUDPExchangePackage& package);
  virtual void PackageReceived(const uint8_t* data, size_t size);
  // A reliable package passed the acknowledgement time-out; true drops it,
  // false lets it wait another period.
  virtual bool SendTimedOut(TUDPExchangePackage& package);
  // An incoming package passed the incomplete time-out; true drops it.
  virtual bool ReceiveTimedOut(TUDPExchangePackage& package);
  virtual void DatagramReceived(const TUDPExchangeDatagram& datagram);
  // After a datagram went to the controller; setting processMessages lets
  // the application process its pending events.
  virtual void DatagramSent(const TUDPExchangeDatagram& datagram, bool& processMessages);
  // Queues the reply to probe `number` and sends what is queued (for a
  // probe that ProbeReceived kept to answer later).
  void AnswerProbe(int32_t number);

 private:
  friend class TUDPExchangeList;
  friend bool ServiceExchanges(TUDPExchangeList& list);
  void QueueControl(TUDPExchangeDatagram datagram);
  bool SendQueued();
  // Drops the oldest unsent data packages while the queue is over its bounds.
  void TrimOutgoing();
  void AddAwaiting(std::unique_ptr<TUDPExchangePackage> package, uint32_t now);
  void ApplyTimeOuts();
  void ReceiveData(std::unique_ptr<TUDPExchangeDatagram> datagram, const TUDPDatagramHeader& h);
  void ReceiveAcknowledge(const TUDPDatagramHeader& h);
  uint32_t ResolvedAddress();
  void FreeIncoming(TUDPExchangePackageSet::iterator it);
  // Moves the count of held bytes by `delta`, in HeldBudget too; false
  // (nothing changed) when HeldBudget cannot take a growth.
  bool ChangeHeld(int64_t delta);

  uint32_t OwnId_;
  int32_t MaxDatagramSize_ = kUDPDefaultDatagramSize;
  int32_t NextPackageId_ = 0;
  uint32_t Address_ = 0;
  bool Resolved_ = false;
  TUDPExchangePackageSet Outgoing_, Awaiting_, Incoming_;
  TUDPCompletedIds CompletedIds_;
  int64_t IncomingHeldBytes_ = 0;
  TUDPExchangeList* List_ = nullptr;
  TUDPExchange* Prev_ = nullptr;
  TUDPExchange* Next_ = nullptr;
  bool Serviced_ = false;
};
