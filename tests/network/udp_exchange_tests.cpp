#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "network/udp_exchange_list.h"
#include "udp_test_support.h"

namespace {

uint32_t gFakeNow = 1000;
uint32_t FakeUdpNow() { return gFakeNow; }

std::vector<uint8_t> PatternBytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(seed + i * 7);
  return bytes;
}

// Two exchanges as in two running copies: each in a list of its own, each
// sending through a recording port; Carry moves what one side sent to the
// other side's list.
class UDPExchangePairTest : public testing::Test {
 protected:
  void SetUp() override {
    TUDPExchange::TickSource = FakeUdpNow;
    gFakeNow = 1000;
    for (TRecordingExchange* e : {&A, &B}) e->SetMaxDatagramSize(512);
    A.AttachToList(ListA);
    B.AttachToList(ListB);
    A.Controller = &PortA;
    B.Controller = &PortB;
    AimUdpExchange(A, B, 4000);
    AimUdpExchange(B, A, 4001);
  }
  void TearDown() override { TUDPExchange::TickSource = TickCount32Default; }

  static void Deliver(TUDPExchangeList& list, const std::vector<TRecordedDatagram>& datagrams) {
    for (const auto& d : datagrams) DispatchDatagram(list, d.Bytes.data(), d.Bytes.size());
  }
  // Carries everything back and forth until both sides are quiet.
  void CarryAll() {
    for (int round = 0; round < 100 && (!PortA.Sent.empty() || !PortB.Sent.empty()); ++round) {
      Deliver(ListB, PortA.Take());
      Deliver(ListA, PortB.Take());
    }
  }
  static int CountKind(const std::vector<TRecordedDatagram>& datagrams, int kind) {
    return int(std::count_if(datagrams.begin(), datagrams.end(),
                             [kind](const auto& d) { return d.Kind() == kind; }));
  }

  static uint32_t (*const TickCount32Default)();
  TUDPExchangeList ListA, ListB;
  TRecordingPort PortA, PortB;
  TRecordingExchange A, B;
};

uint32_t (*const UDPExchangePairTest::TickCount32Default)() = TUDPExchange::TickSource;

TEST_F(UDPExchangePairTest, ReliablePackagesOfEverySizeArriveWholeAndAreAcknowledged) {
  for (size_t size : {1u, 491u, 492u, 974u, 5000u, 70000u}) {
    SCOPED_TRACE(size);
    const auto data = PatternBytes(size, uint8_t(size));
    A.Send(data.data(), data.size(), nullptr, 0, true);
    EXPECT_EQ(A.Awaiting().size(), 1u);
    EXPECT_TRUE(std::all_of(PortA.Sent.begin(), PortA.Sent.end(), [](const auto& d) {
      return d.Counts && d.Port == 4000 && d.Address == 0x0100007Fu;
    }));
    CarryAll();
    ASSERT_FALSE(B.Delivered.empty());
    EXPECT_EQ(B.Delivered.back(), data);
    EXPECT_TRUE(A.Awaiting().empty());  // every datagram acknowledged
    EXPECT_TRUE(B.Incoming().empty());
    EXPECT_EQ(B.IncomingHeldBytes(), 0);
  }
  EXPECT_EQ(B.Delivered.size(), 6u);
  EXPECT_EQ(PortA.Resolves, 1);  // the address is resolved once
}

TEST_F(UDPExchangePairTest, FurtherDatagramsBeforeTheFirstCompleteWhenItArrives) {
  const auto data = PatternBytes(2000, 3);
  A.Send(data.data(), data.size(), nullptr, 0, false);
  auto sent = PortA.Take();
  ASSERT_EQ(sent.size(), 5u);
  std::reverse(sent.begin(), sent.end());
  Deliver(ListB, {sent.begin(), sent.end() - 1});
  EXPECT_TRUE(B.Delivered.empty());
  EXPECT_EQ(B.Incoming().size(), 1u);
  Deliver(ListB, {sent.back()});
  ASSERT_EQ(B.Delivered.size(), 1u);
  EXPECT_EQ(B.Delivered[0], data);
  EXPECT_TRUE(PortB.Sent.empty());  // not reliable: nothing acknowledged
}

TEST_F(UDPExchangePairTest, DuplicateOfACompletedReliablePackageIsAcknowledgedAgainNotDelivered) {
  const auto data = PatternBytes(1200, 9);
  A.Send(data.data(), data.size(), nullptr, 0, true);
  const auto sent = PortA.Take();
  ASSERT_EQ(sent.size(), 3u);
  Deliver(ListB, sent);
  ASSERT_EQ(B.Delivered.size(), 1u);
  EXPECT_EQ(CountKind(PortB.Take(), 4), 3);
  Deliver(ListB, {sent[2], sent[0]});
  EXPECT_EQ(B.Delivered.size(), 1u);
  EXPECT_TRUE(B.Incoming().empty());
  const auto acks = PortB.Take();
  ASSERT_EQ(CountKind(acks, 4), 2);
  TUDPDatagramHeader h;
  ASSERT_TRUE(TUDPExchangeDatagram{acks[0].Bytes}.Parse(h));
  EXPECT_EQ(h.CountOrIndex, 2);
  // An unreliable duplicate is delivered again: only reliable ids are kept.
  A.Send(data.data(), 10, nullptr, 0, false);
  const auto loose = PortA.Take();
  Deliver(ListB, loose);
  Deliver(ListB, loose);
  EXPECT_EQ(B.Delivered.size(), 3u);
}

TEST_F(UDPExchangePairTest, EmptyPackageFailsAndIsNotDelivered) {
  A.Send(nullptr, 0, nullptr, 0, true);
  CarryAll();
  EXPECT_EQ(B.Failed, 1);
  EXPECT_TRUE(B.Delivered.empty());
  EXPECT_TRUE(B.Incoming().empty());
}

TEST_F(UDPExchangePairTest, MisplacedDatagramsFailThePackage) {
  // A kind 3 at index 0, a kind 1 beside further datagrams, a further
  // datagram beyond the number its first datagram gives.
  const auto ref = TUDPReference::ForId(B.OwnId());
  const uint8_t p[] = {1, 2, 3};
  const std::vector<std::vector<TUDPExchangeDatagram>> cases = {
      {TUDPExchangeDatagram::BuildFurther(ref, 50, 0, false, p, 3)},
      {TUDPExchangeDatagram::BuildFurther(ref, 51, 1, false, p, 3),
       TUDPExchangeDatagram::BuildSingle(ref, 51, false, p, 3)},
      {TUDPExchangeDatagram::BuildFurther(ref, 52, 3, false, p, 3),
       TUDPExchangeDatagram::BuildFirst(ref, 52, 2, false, p, 3)},
  };
  int expectedFailures = 0;
  for (const auto& datagrams : cases) {
    for (const auto& d : datagrams) DispatchDatagram(ListB, d.Bytes.data(), d.Bytes.size());
    EXPECT_EQ(B.Failed, ++expectedFailures);
    EXPECT_TRUE(B.Incoming().empty());
  }
  EXPECT_TRUE(B.Delivered.empty());
}

TEST_F(UDPExchangePairTest, AcknowledgementOfADatagramNotSentIsIgnored) {
  A.Controller = nullptr;  // nothing goes out
  const auto data = PatternBytes(600, 1);
  A.Send(data.data(), data.size(), nullptr, 0, true);
  ASSERT_EQ(A.Outgoing().size(), 1u);
  const int32_t id = A.Outgoing().front()->Id;
  const auto ack = TUDPExchangeDatagram::BuildAcknowledge(TUDPReference::ForId(A.OwnId()), id, 0);
  DispatchDatagram(ListA, ack.Bytes.data(), ack.Bytes.size());
  EXPECT_FALSE(A.Outgoing().front()->Slots[0]->Acknowledged);

  A.Controller = &PortA;
  A.Service();
  ASSERT_EQ(A.Awaiting().size(), 1u);
  // Forged indices and ids change nothing.
  for (auto [fid, index] : {std::pair{id, 2}, {id, -1}, {id, 1 << 30}, {id + 1, 0}}) {
    const auto forged =
        TUDPExchangeDatagram::BuildAcknowledge(TUDPReference::ForId(A.OwnId()), fid, index);
    DispatchDatagram(ListA, forged.Bytes.data(), forged.Bytes.size());
  }
  ASSERT_EQ(A.Awaiting().size(), 1u);
  for (const auto& d : A.Awaiting().front()->Slots) EXPECT_FALSE(d->Acknowledged);
  for (int32_t index : {0, 1}) {
    const auto real =
        TUDPExchangeDatagram::BuildAcknowledge(TUDPReference::ForId(A.OwnId()), id, index);
    DispatchDatagram(ListA, real.Bytes.data(), real.Bytes.size());
  }
  EXPECT_TRUE(A.Awaiting().empty());
}

TEST_F(UDPExchangePairTest, SameSignatureReplacesQueuedDataOnlyWhileNothingWentOut) {
  const uint8_t sig[] = {'b', 'l', 'k'};
  const auto first = PatternBytes(1500, 1), second = PatternBytes(700, 2),
             third = PatternBytes(30, 3);
  A.Controller = nullptr;
  A.Send(first.data(), first.size(), sig, 3, true);
  A.Send(second.data(), second.size(), sig, 3, true);
  ASSERT_EQ(A.Outgoing().size(), 1u);
  EXPECT_EQ(A.Outgoing().front()->Id, 0);
  EXPECT_EQ(A.Outgoing().front()->Slots.size(), 2u);  // rebuilt with the newer data
  // Another signature, and no signature, never match.
  A.Send(third.data(), third.size(), nullptr, 0, true);
  A.Send(third.data(), third.size(), sig, 2, true);
  EXPECT_EQ(A.Outgoing().size(), 3u);

  // Once one datagram of the queued package went out it stays as it is.
  A.Controller = &PortA;
  A.DropControllerAfter = 1;
  A.Service();
  ASSERT_EQ(PortA.Sent.size(), 1u);
  A.Send(first.data(), first.size(), sig, 3, true);
  ASSERT_EQ(A.Outgoing().size(), 4u);
  EXPECT_EQ(A.Outgoing().front()->Slots.size(), 2u);
  EXPECT_EQ(A.Outgoing().back()->Id, 3);

  A.Controller = &PortA;
  A.DropControllerAfter = -1;
  A.Service();
  CarryAll();
  ASSERT_EQ(B.Delivered.size(), 4u);
  EXPECT_EQ(B.Delivered[0], second);
  EXPECT_EQ(B.Delivered[3], first);
}

TEST_F(UDPExchangePairTest, ProbesAreAnsweredWithTheirNumbers) {
  A.SendProbes(0, 10);
  EXPECT_EQ(CountKind(PortA.Sent, 5), 10);
  EXPECT_TRUE(std::none_of(PortA.Sent.begin(), PortA.Sent.end(),
                           [](const auto& d) { return d.Counts; }));
  CarryAll();
  std::vector<int32_t> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(A.ProbeReplies, expected);
  EXPECT_TRUE(A.Outgoing().empty());
  EXPECT_TRUE(A.Awaiting().empty());  // probes are not kept for acknowledgement
}

TEST_F(UDPExchangePairTest, DatagramsNamingNoExchangeAreDropped) {
  const auto good = TUDPExchangeDatagram::BuildSingle(TUDPReference::ForId(B.OwnId()), 1, false,
                                                      reinterpret_cast<const uint8_t*>("x"), 1);
  auto unknown = good, nullFlag = good, highHalf = good;
  unknown.Bytes[1] ^= 0x55;
  nullFlag.Bytes[9] = 1;
  highHalf.Bytes[6] = 1;
  for (const auto* d : {&unknown, &nullFlag, &highHalf})
    DispatchDatagram(ListB, d->Bytes.data(), d->Bytes.size());
  DispatchDatagram(ListB, good.Bytes.data(), 16);
  EXPECT_EQ(PortB.Arrivals, 0);
  DispatchDatagram(ListB, good.Bytes.data(), good.Bytes.size());
  EXPECT_EQ(PortB.Arrivals, 1);
  EXPECT_EQ(B.Delivered.size(), 1u);
}

TEST_F(UDPExchangePairTest, UnacknowledgedPackageIsDroppedAfterTheTimeOutOrWaitsWhenAsked) {
  A.AckTimeoutMs = 1500;
  const auto data = PatternBytes(100, 1);
  A.Send(data.data(), data.size(), nullptr, 0, true);
  PortA.Take();
  A.DropOnSendTimeOut = false;
  gFakeNow += 1500;
  A.Service();
  EXPECT_EQ(A.SendTimeOuts, 0);  // not more than the time-out yet
  gFakeNow += 1;
  A.Service();
  EXPECT_EQ(A.SendTimeOuts, 1);
  EXPECT_EQ(A.Awaiting().size(), 1u);  // waits another period
  A.DropOnSendTimeOut = true;
  gFakeNow += 1000;
  A.Service();
  EXPECT_EQ(A.SendTimeOuts, 1);
  gFakeNow += 501;
  A.Service();
  EXPECT_EQ(A.SendTimeOuts, 2);
  EXPECT_TRUE(A.Awaiting().empty());
  EXPECT_TRUE(PortA.Sent.empty());  // lost datagrams are not sent again
}

TEST_F(UDPExchangePairTest, ResendAttemptsSendOnlyTheUnacknowledgedDatagramsAgain) {
  A.ResendAttempts = 2;
  const auto data = PatternBytes(1400, 5);
  A.Send(data.data(), data.size(), nullptr, 0, true);
  auto sent = PortA.Take();
  ASSERT_EQ(sent.size(), 3u);
  Deliver(ListB, {sent[0], sent[2]});  // the middle one is lost
  Deliver(ListA, PortB.Take());
  for (int attempt = 1; attempt <= 2; ++attempt) {
    gFakeNow += 1501;
    A.Service();
    const auto again = PortA.Take();
    ASSERT_EQ(again.size(), 1u) << attempt;
    EXPECT_EQ(again[0].Bytes, sent[1].Bytes);
    EXPECT_TRUE(again[0].Counts);
  }
  gFakeNow += 1501;
  A.Service();
  EXPECT_TRUE(PortA.Sent.empty());
  EXPECT_EQ(A.SendTimeOuts, 1);
  EXPECT_TRUE(A.Awaiting().empty());
}

TEST_F(UDPExchangePairTest, IncompletePackageIsDroppedAfterTheIncompleteTimeOut) {
  B.IncompleteTimeoutMs = 300000;
  const auto data = PatternBytes(1400, 5);
  A.Send(data.data(), data.size(), nullptr, 0, false);
  auto sent = PortA.Take();
  Deliver(ListB, {sent[0]});
  ASSERT_EQ(B.Incoming().size(), 1u);
  EXPECT_GT(B.IncomingHeldBytes(), 0);
  gFakeNow += 300000;
  B.Service();
  EXPECT_EQ(B.ReceiveTimeOuts, 0);
  gFakeNow += 1;
  B.Service();
  EXPECT_EQ(B.ReceiveTimeOuts, 1);
  EXPECT_TRUE(B.Incoming().empty());
  EXPECT_EQ(B.IncomingHeldBytes(), 0);
}

TEST_F(UDPExchangePairTest, ResetFreesEverythingAndIdsGoOnCounting) {
  const auto data = PatternBytes(3000, 5);
  A.Send(data.data(), data.size(), nullptr, 0, true);
  Deliver(ListA, {PortA.Sent[0]});  // A's own datagram does not name A: dropped
  auto sent = PortA.Take();
  Deliver(ListB, {sent[0]});
  A.Reset();
  B.Reset();
  EXPECT_TRUE(A.Awaiting().empty());
  EXPECT_TRUE(B.Incoming().empty());
  EXPECT_EQ(B.IncomingHeldBytes(), 0);
  A.Send(data.data(), 1, nullptr, 0, true);
  EXPECT_EQ(A.Awaiting().front()->Id, 1);
}

// A datagram never makes an exchange allocate by the count or index it
// carries, and what an exchange holds stays within its limits.
TEST_F(UDPExchangePairTest, CountsAndIndicesFromTheNetworkAreBounded) {
  const auto ref = TUDPReference::ForId(B.OwnId());
  const uint8_t p[8] = {};
  B.Limits.MaxPackageSize = 1 << 20;
  const int32_t maxCount = B.Limits.MaxDatagramCount();
  for (int32_t bad : {0, -1, maxCount + 1, INT32_MAX}) {
    const auto first = TUDPExchangeDatagram::BuildFirst(ref, 1, bad, true, p, 8);
    DispatchDatagram(ListB, first.Bytes.data(), first.Bytes.size());
  }
  for (int32_t bad : {-1, maxCount, INT32_MAX}) {
    const auto further = TUDPExchangeDatagram::BuildFurther(ref, 2, bad, true, p, 8);
    DispatchDatagram(ListB, further.Bytes.data(), further.Bytes.size());
  }
  EXPECT_TRUE(B.Incoming().empty());
  EXPECT_TRUE(PortB.Sent.empty());  // dropped datagrams are not acknowledged

  // An index at or beyond a known count is dropped.
  const auto first = TUDPExchangeDatagram::BuildFirst(ref, 3, 3, false, p, 8);
  DispatchDatagram(ListB, first.Bytes.data(), first.Bytes.size());
  const auto beyond = TUDPExchangeDatagram::BuildFurther(ref, 3, 3, false, p, 8);
  DispatchDatagram(ListB, beyond.Bytes.data(), beyond.Bytes.size());
  ASSERT_EQ(B.Incoming().size(), 1u);
  EXPECT_EQ(B.Incoming().front()->Received.size(), 1u);

  // Held bytes and packages stay within the limits.
  B.Reset();
  B.Limits.MaxHeldBytes = 10000;
  B.Limits.MaxIncomingPackages = 50;
  const std::vector<uint8_t> chunk(400);
  for (int32_t id = 0; id < 100; ++id) {
    const auto d = TUDPExchangeDatagram::BuildFurther(ref, id, 1, false, chunk.data(), 400);
    DispatchDatagram(ListB, d.Bytes.data(), d.Bytes.size());
    EXPECT_LE(B.IncomingHeldBytes(), 10000);
    EXPECT_LE(B.Incoming().size(), 50u);
  }
  EXPECT_EQ(B.Incoming().size(), 23u);  // 23 × 425 bytes fit in 10000
  // A package larger than the largest package is refused.
  B.Reset();
  B.Limits = TUDPReceiveLimits();
  B.Limits.MaxPackageSize = 1000;
  for (int32_t index = 1; index < 5; ++index) {
    const auto d = TUDPExchangeDatagram::BuildFurther(ref, 9, index, false, chunk.data(), 400);
    DispatchDatagram(ListB, d.Bytes.data(), d.Bytes.size());
  }
  ASSERT_EQ(B.Incoming().size(), 1u);
  EXPECT_EQ(B.Incoming().front()->PayloadBytes, 800);
}

// An exchange that runs a hook after each datagram it sent.
class THookedExchange : public TRecordingExchange {
 public:
  std::function<void()> AfterSend;

 protected:
  void DatagramSent(const TUDPExchangeDatagram&, bool&) override {
    if (AfterSend) AfterSend();
  }
};

TEST(UDPExchangeListTest, ServicesEveryExchangeOnceAndReportsQueuedWork) {
  TUDPExchangeList list;
  TRecordingPort port;
  THookedExchange a, b, c;
  for (THookedExchange* e : {&a, &b, &c}) e->AttachToList(list);
  EXPECT_EQ(list.Count(), 3);
  const uint8_t p[3] = {1, 2, 3};
  a.Send(p, 3, nullptr, 0, true);  // no controller: stays queued
  b.Send(p, 3, nullptr, 0, true);
  EXPECT_EQ(CountUnsentDatagrams(list), 2);
  EXPECT_FALSE(ServiceExchanges(list));  // none is ready
  EXPECT_TRUE(port.Sent.empty());

  for (THookedExchange* e : {&a, &b, &c}) {
    e->Controller = &port;
    AimUdpExchange(*e, c, 9);
  }
  // While b sends, a package is queued on a, which was serviced before b in
  // this call: a is not serviced twice, and the call reports the queued work.
  int hooked = 0;
  b.AfterSend = [&] {
    if (hooked++ == 0) a.Send(p, 2, nullptr, 0, false);
  };
  EXPECT_TRUE(ServiceExchanges(list));
  EXPECT_EQ(port.Sent.size(), 2u);
  EXPECT_EQ(CountUnsentDatagrams(list), 1);
  EXPECT_FALSE(ServiceExchanges(list));
  EXPECT_EQ(port.Sent.size(), 3u);
  c.DetachFromList();
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Find(c.OwnId()), nullptr);
  EXPECT_EQ(list.Find(b.OwnId()), &b);
}

// While the send window is full, reliable datagrams wait in the exchange:
// a newer value of the same signature replaces the waiting one, so that
// only the latest goes once the window opens, and acknowledgements pass it.
TEST_F(UDPExchangePairTest, AFullWindowHoldsDataWhereNewerDataReplaceIt) {
  const uint8_t signature[] = {9, 9, 9};
  PortA.Room = 0;
  for (uint8_t value = 1; value <= 200; ++value) A.Send(&value, 1, signature, 3, true);
  EXPECT_TRUE(PortA.Take().empty());
  ASSERT_EQ(A.Outgoing().size(), 1u);
  // B's data reach A meanwhile: A's acknowledgement goes past its held data.
  const uint8_t fromB = 7;
  B.Send(&fromB, 1, nullptr, 0, true);
  Deliver(ListA, PortB.Take());
  auto sent = PortA.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Kind(), 4);
  EXPECT_FALSE(sent[0].Counts);
  // The window opens by one: the latest value goes, alone.
  PortA.Room = 1;
  ServiceExchanges(ListA);
  sent = PortA.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Bytes.back(), 200);
  EXPECT_TRUE(A.Outgoing().empty());
  Deliver(ListB, sent);
  ASSERT_EQ(B.Delivered.size(), 1u);
  EXPECT_EQ(B.Delivered[0], std::vector<uint8_t>{200});
  // A package of two datagrams of which one went stays as it is; the newer
  // values wait in one package behind it.
  std::vector<uint8_t> large(600, 0);
  PortA.Room = 1;
  for (uint8_t value = 0; value < 100; ++value) {
    large[0] = value;
    A.Send(large.data(), large.size(), signature, 3, true);
  }
  EXPECT_EQ(PortA.Take().size(), 1u);
  EXPECT_EQ(A.Outgoing().size(), 2u);
}

TEST_F(UDPExchangePairTest, WhatWaitsToGoOrForAnAnswerIsBounded) {
  A.SendLimits.MaxQueuedPackages = 8;
  A.SendLimits.MaxAwaitingPackages = 4;
  // Data without a signature replace nothing: beyond the bound the oldest
  // unsent package goes, and the newest stays.
  PortA.Room = 0;
  for (int i = 0; i < 100; ++i) {
    const uint8_t value = uint8_t(i);
    A.Send(&value, 1, nullptr, 0, true);
  }
  ASSERT_EQ(A.Outgoing().size(), 8u);
  EXPECT_EQ(A.Outgoing().back()->Slots[0]->Bytes.back(), 99);
  EXPECT_EQ(A.Outgoing().front()->Slots[0]->Bytes.back(), 92);
  // Sent and never answered: only the latest four are waited for.
  PortA.Room = INT32_MAX;
  ServiceExchanges(ListA);
  EXPECT_EQ(PortA.Take().size(), 8u);
  EXPECT_EQ(A.Awaiting().size(), 4u);
  // A newer value of a signature supersedes one that waits for its answer.
  TRecordingExchange C;
  TRecordingPort port;
  C.Controller = &port;
  AimUdpExchange(C, B, 4000);
  const uint8_t signature[] = {1, 2};
  for (uint8_t value = 0; value < 50; ++value) {
    C.Send(&value, 1, signature, 2, true);
    C.Service();
  }
  EXPECT_EQ(port.Take().size(), 50u);
  ASSERT_EQ(C.Awaiting().size(), 1u);
  EXPECT_EQ(C.Awaiting().front()->Slots[0]->Bytes.back(), 49);
}

// A datagram must name an exchange: the names are not to be guessed from
// one another, and none names two live exchanges.
TEST(UDPExchangeListTest, ExchangeIdsAreRandomAndDistinct) {
  std::vector<std::unique_ptr<TUDPExchange>> exchanges;
  for (int i = 0; i < 256; ++i) exchanges.push_back(std::make_unique<TUDPExchange>());
  std::vector<uint32_t> ids;
  int successors = 0;
  for (const auto& e : exchanges) {
    EXPECT_NE(e->OwnId(), 0u);
    if (!ids.empty() && e->OwnId() == ids.back() + 1) ++successors;
    ids.push_back(e->OwnId());
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_LT(successors, 3);
  // Small ids, as a counter gives them, are as unlikely as any others.
  EXPECT_GT(ids.back(), 1u << 20);
}

TEST(UDPCompletedIdsTest, KeepsTheLastIdsOfItsCapacity) {
  TUDPCompletedIds ids(3);
  EXPECT_FALSE(ids.Allocated());
  EXPECT_FALSE(ids.Contains(0));  // zero is not there before it is added
  for (int32_t id : {1, 2, 3}) ids.Add(id);
  EXPECT_TRUE(ids.Contains(1) && ids.Contains(3));
  ids.Add(4);
  EXPECT_FALSE(ids.Contains(1));
  EXPECT_TRUE(ids.Contains(2) && ids.Contains(4));
  ids.Add(4);
  ids.Add(5);
  EXPECT_FALSE(ids.Contains(2) || ids.Contains(3));
  EXPECT_TRUE(ids.Contains(4));
  ids.Add(6);  // one of the two 4s gives way, the other stays
  EXPECT_TRUE(ids.Contains(4));
  TUDPCompletedIds none(0);
  none.Add(1);
  EXPECT_FALSE(none.Contains(1));
}

}  // namespace
