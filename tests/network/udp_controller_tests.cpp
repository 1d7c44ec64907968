/*
 * Runs live controllers over loopback sockets: binding and freeing ports, growing the receive
 * buffer, holding reliable datagrams while the window is full, stopping in the middle of a
 * hand-over, and carrying packages through loss. The receive thread passes what it got to the main
 * thread and waits there, so a package reaches its exchange only when the test lets events run, as
 * PumpUdpUntil does. Several tests depend on that, either by holding events back or by stopping
 * from within the delivery. Ports are chosen by the system, so they are read from BoundPort after
 * Start.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <random>
#include <thread>

#include "execution/engine_messages.h"
#include "execution/main_thread_calls.h"
#include "network/udp_controller.h"
#include "udp_loopback_support.h"
#include "udp_test_support.h"

namespace {

// List and Receiver outlive the locals of a test body, so both still exist when a controller is
// destroyed at the end of a test.
class UDPControllerTest : public testing::Test {
 protected:
  // Posts the hand-overs' wake-up messages to this test's event loop.
  TEngineMessageReceiver Receiver;
  TUDPExchangeList List;
};

TEST_F(UDPControllerTest, PortZeroBindsASystemChosenPortThatStopFrees) {
  TUDPController controller;
  EXPECT_EQ(controller.BoundPort(), 0);
  // Starting from -1 shows that the failing call does write the limit: it must come back as 0, not
  // as it was.
  int32_t inFlight = -1, limit = -1, queued = -1;
  EXPECT_FALSE(controller.Statistics(inFlight, limit, queued));
  EXPECT_EQ(limit, 0);
  ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress()));
  const int32_t port = controller.BoundPort();
  EXPECT_GT(port, 0);
  EXPECT_TRUE(controller.Started());
  EXPECT_TRUE(controller.Statistics(inFlight, limit, queued));
  EXPECT_EQ(limit, 50);
  EXPECT_EQ(controller.ReceiveBufferSize(), 9000);
  {
    // This bind fails while the controller holds the port; the same attempt after Stop succeeds,
    // so the port is free by the time Stop returns.
    TPlainUdpSocket taken(port);
    EXPECT_FALSE(taken.Bound);
  }
  controller.Stop(true);
  EXPECT_FALSE(controller.Started());
  EXPECT_EQ(controller.BoundPort(), 0);
  EXPECT_FALSE(controller.Statistics(inFlight, limit, queued));
  TPlainUdpSocket free(port);
  EXPECT_TRUE(free.Bound);
}

TEST_F(UDPControllerTest, StartEndsTheOldThreadsBeforeBindingAgain) {
  TUDPController controller;
  ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress()));
  const int32_t port = controller.BoundPort();
  // The same port again: free only when the old socket was closed first.
  ASSERT_TRUE(controller.Start(List, port, LoopbackAddress()));
  EXPECT_EQ(controller.BoundPort(), port);
  // A port another socket holds: false, and nothing left running.
  TPlainUdpSocket holder;
  // The controller was running before this call. A failed bind does not bring the earlier binding
  // back.
  EXPECT_FALSE(controller.Start(List, holder.Port, LoopbackAddress()));
  EXPECT_FALSE(controller.Started());
  EXPECT_EQ(controller.BoundPort(), 0);
  int32_t a, b, c;
  EXPECT_FALSE(controller.Statistics(a, b, c));
}

TEST_F(UDPControllerTest, StartupIsCounted) {
  TUDPController controller;
  EXPECT_TRUE(controller.Startup());
  EXPECT_TRUE(controller.Startup());
  EXPECT_EQ(controller.StartupCount(), 2);
  controller.Cleanup();
  EXPECT_EQ(controller.StartupCount(), 1);
  controller.Cleanup();
  EXPECT_EQ(controller.StartupCount(), 0);
}

TEST_F(UDPControllerTest, DatagramLargerThanTheBufferIsLostOnceAndTheBufferGrows) {
  TUDPController controller;
  TRecordingExchange exchange;
  exchange.AttachToList(List);
  ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress()));
  TPlainUdpSocket peer;
  struct TCase {
    size_t Payload;
    int32_t BufferAfter;
  };
  // 9000 → 18000 → 36000 → 72000; a datagram that fits arrives at once.
  for (const TCase& c : {TCase{10000, 18000}, TCase{30000, 36000}, TCase{50000, 72000},
                         TCase{65000, 72000}}) {
    SCOPED_TRACE(c.Payload);
    // The fill bytes are 16, 48, 80 and 232 for the four cases, so a package left from an earlier
    // case cannot pass for the current one.
    std::vector<uint8_t> payload(c.Payload, uint8_t(c.Payload));
    const auto datagram = TUDPExchangeDatagram::BuildSingle(
        TUDPReference::ForId(exchange.OwnId()), 1, false, payload.data(), payload.size());
    const size_t before = exchange.Delivered.size();
    // Runs once for each of the first three cases and not at all for 65000. With 10000 bytes of
    // payload the datagram has 10021 and exceeds 9000: it is lost, the buffer doubles to 18000,
    // and the same datagram sent again below arrives.
    while (controller.ReceiveBufferSize() < c.BufferAfter) {
      const int32_t size = controller.ReceiveBufferSize();
      ASSERT_TRUE(peer.SendTo(controller.BoundPort(), datagram.Bytes));
      ASSERT_TRUE(PumpUdpUntil([&] { return controller.ReceiveBufferSize() > size; }));
      EXPECT_EQ(exchange.Delivered.size(), before);  // lost
    }
    EXPECT_EQ(controller.ReceiveBufferSize(), c.BufferAfter);
    ASSERT_TRUE(peer.SendTo(controller.BoundPort(), datagram.Bytes));
    ASSERT_TRUE(PumpUdpUntil([&] { return exchange.Delivered.size() > before; }));
    EXPECT_EQ(exchange.Delivered.back(), payload);
  }
}

TEST_F(UDPControllerTest, FullWindowHoldsReliableDatagramsUntilOneArrivesOrAPeriodPasses) {
  TUDPController controller;
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress()));
  TPlainUdpSocket sink;
  auto statistics = [&controller] {
    int32_t inFlight, limit, queued;
    controller.Statistics(inFlight, limit, queued);
    return std::pair{inFlight, queued};
  };
  // Each datagram is one byte holding its own number, so the sink can check the order. With a
  // limit of 50, numbers 0 to 49 go out and number 50 has to wait.
  for (uint8_t i = 0; i < 51; ++i) controller.Enqueue(LoopbackAddress(), sink.Port, true, &i, 1);
  const uint8_t ack = 200;
  controller.Enqueue(LoopbackAddress(), sink.Port, false, &ack, 1);  // waits behind the 51st
  ASSERT_TRUE(PumpUdpUntil([&] { return statistics() == std::pair{50, 2}; }));
  std::vector<uint8_t> got;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(sink.Receive(got, 5000));
    EXPECT_EQ(got, std::vector<uint8_t>{uint8_t(i)});
  }
  // Reaching the sink frees no place in the window, so the figures stay at 50 in flight and two
  // queued until an answer is reported.
  EXPECT_EQ(statistics(), (std::pair{50, 2}));
  // One place becomes free and number 50 takes it, which fills the window again. The unreliable
  // datagram behind it needs no place and follows at once.
  controller.DatagramArrived();  // an answer opens the window by one
  ASSERT_TRUE(sink.Receive(got, 5000));
  EXPECT_EQ(got, std::vector<uint8_t>{50});
  ASSERT_TRUE(sink.Receive(got, 5000));
  EXPECT_EQ(got, std::vector<uint8_t>{200});  // never held back itself
  // With nothing answered the window opens once a period has passed.
  const uint8_t late = 51;
  controller.Enqueue(LoopbackAddress(), sink.Port, true, &late, 1);
  ASSERT_TRUE(sink.Receive(got, 5000));
  EXPECT_EQ(got, std::vector<uint8_t>{51});
  EXPECT_GE(clock.elapsed(), 990);  // a period, give or take the clock's millisecond
}

TEST_F(UDPControllerTest, StopWhileAHandOverIsPendingEndsBothThreads) {
  TUDPController controller;
  TRecordingExchange exchange;
  exchange.AttachToList(List);
  TPlainUdpSocket peer;
  const uint8_t payload[] = {1, 2, 3};
  // The same unreliable datagram serves all rounds. Repeats of an unreliable id are not filtered
  // out, so an empty Delivered at the end cannot be put down to the repeated id.
  const auto datagram = TUDPExchangeDatagram::BuildSingle(TUDPReference::ForId(exchange.OwnId()),
                                                          1, false, payload, 3);
  for (int round = 0; round < 1000; ++round) {
    ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress())) << round;
    controller.Enqueue(LoopbackAddress(), peer.Port, true, payload, 3);
    ASSERT_TRUE(peer.SendTo(controller.BoundPort(), datagram.Bytes));
    // No events run here: the receive thread waits in its hand-over.
    QElapsedTimer clock;
    clock.start();
    // Polls with a sleep instead of running events, since running them would serve the call this
    // loop waits for.
    while (!MainThreadCallsPending()) {
      ASSERT_LT(clock.elapsed(), 10000) << round;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Called on the thread that the receive thread is waiting for. Stop has to get the pending
    // call served itself; merely waiting for the thread to end would leave each waiting for the
    // other.
    controller.Stop(true);
    ASSERT_FALSE(controller.Started());
    ASSERT_EQ(controller.BoundPort(), 0);
    // A call left over here would end the next round's wait before that round's own datagram had
    // arrived.
    ASSERT_FALSE(MainThreadCallsPending());
  }
  // The hand-overs were served after the list was taken away: none arrived.
  EXPECT_TRUE(exchange.Delivered.empty());
  QCoreApplication::processEvents();
}

// An exchange whose owner stops the controller while a package is handed over.
class TStoppingExchange : public TRecordingExchange {
 public:
  // Not owned. It must be set before a package can arrive, because PackageReceived uses it without
  // a null check.
  TUDPController* ToStop = nullptr;

 protected:
  // Records the package before stopping, so the test sees it in Delivered although the controller
  // ends during the same call.
  void PackageReceived(const uint8_t* data, size_t size) override {
    TRecordingExchange::PackageReceived(data, size);
    ToStop->Stop(true);
  }
};

TEST_F(UDPControllerTest, StopFromInsideAHandOverDoesNotDeadlock) {
  TUDPController controller;
  TStoppingExchange exchange;
  exchange.ToStop = &controller;
  exchange.AttachToList(List);
  ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress()));
  TPlainUdpSocket peer;
  const uint8_t payload[] = {7};
  const auto datagram = TUDPExchangeDatagram::BuildSingle(TUDPReference::ForId(exchange.OwnId()),
                                                          1, false, payload, 1);
  ASSERT_TRUE(peer.SendTo(controller.BoundPort(), datagram.Bytes));
  ASSERT_TRUE(PumpUdpUntil([&] { return !exchange.Delivered.empty(); }));
  EXPECT_FALSE(controller.Started());
  // A controller stopped from inside its own delivery must still be able to start again.
  ASSERT_TRUE(controller.Start(List, 0, LoopbackAddress()));
  controller.Stop(true);
}

// Packages of mixed sizes between two exchanges over real sockets, one
// datagram in ten lost on the way (data and acknowledgements alike).
TEST_F(UDPControllerTest, TenThousandReliablePackagesArriveOnceAndWholeDespiteLoss) {
  constexpr int kPackages = 10000;
  // Each filter owns its generator, and a fixed seed gives it the same sequence of decisions in
  // each run. Returning false drops the datagram.
  auto lossy = [](uint32_t seed) {
    return [random = std::mt19937(seed)](const uint8_t*, int32_t) mutable {
      return random() % 10 != 0;
    };
  };
  TUDPExchangeList listA, listB;
  TUDPController controllerA, controllerB;
  controllerA.SendFilter = lossy(1);
  controllerB.SendFilter = lossy(2);
  // What losses leave unanswered drains from the window by one a period
  // only: a window this large never fills here (its rule has tests of its
  // own), so the exchange's resends alone carry the packages through.
  for (TUDPController* c : {&controllerA, &controllerB}) {
    c->WindowLimit = 1000000;
    c->WindowPeriodMs = 100;
  }
  ASSERT_TRUE(controllerA.Start(listA, 0, LoopbackAddress()));
  ASSERT_TRUE(controllerB.Start(listB, 0, LoopbackAddress()));
  TRecordingExchange a, b;
  a.AttachToList(listA);
  b.AttachToList(listB);
  a.Controller = &controllerA;
  b.Controller = &controllerB;
  // Aiming has to follow both Start calls, since BoundPort is 0 until then.
  AimUdpExchange(a, b, controllerB.BoundPort());
  AimUdpExchange(b, a, controllerA.BoundPort());
  // Split datagrams carry 1400 - 25 = 1375 bytes each, so the largest package, 64999 bytes, takes
  // 48 of them.
  for (TRecordingExchange* e : {&a, &b}) e->SetMaxDatagramSize(1400);
  // Data and acknowledgement both get through in about 0.9 × 0.9 = 81 % of attempts, so 100
  // resends make a time-out practically impossible.
  a.AckTimeoutMs = 100;
  a.ResendAttempts = 100;
  // A lost acknowledgement makes a send a finished package again. b must still remember its id
  // then, or it would deliver the package twice, so there is room for all ids.
  b.SetCompletedIdsCapacity(kPackages);

  std::mt19937 sizes(3);
  auto packageBytes = [](int seq, size_t size) {
    std::vector<uint8_t> bytes(size);
    // The i >> 8 term keeps the pattern from repeating every 256 bytes, so a chunk put in the
    // wrong place shows up.
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seq * 31 + i * 7 + (i >> 8));
    // The first four bytes hold the package number, lowest byte first: 9999 gives 0x0F, 0x27, 0,
    // 0.
    for (size_t i = 0; i < 4 && i < size; ++i) bytes[i] = uint8_t(seq >> (8 * i));
    return bytes;
  };
  std::vector<size_t> sizeOf(kPackages);
  for (auto& size : sizeOf) {
    const uint32_t r = sizes() % 100;
    // About 70 % have 4 to 1003 bytes, 25 % have 1000 to 7999 and 5 % have 8000 to 64999. The
    // minimum of 4 leaves room for the number.
    size = r < 70 ? 4 + sizes() % 1000 : r < 95 ? 1000 + sizes() % 7000 : 8000 + sizes() % 57000;
  }
  int sent = 0;
  auto feed = [&] {
    // Tops up to 256 packages that are queued or unanswered; the wait below calls this each time
    // it tests its condition.
    while (sent < kPackages && a.Awaiting().size() + a.Outgoing().size() < 256) {
      const auto bytes = packageBytes(sent, sizeOf[size_t(sent)]);
      a.Send(bytes.data(), bytes.size(), nullptr, 0, true);
      ++sent;
    }
  };
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(PumpUdpUntil(
      [&] {
        feed();
        return sent == kPackages && a.Awaiting().empty() && a.Outgoing().empty();
      },
      {&listA, &listB}, 240000))
      << "sent " << sent << ", delivered " << b.Delivered.size();
  std::vector<int> arrivals(kPackages, 0);
  for (const auto& bytes : b.Delivered) {
    ASSERT_GE(bytes.size(), 4u);
    // Resends can change the order of arrival, so the number is read from the package. Three bytes
    // are ample for numbers below 10000.
    const int seq = int(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16);
    ASSERT_LT(seq, kPackages);
    ++arrivals[size_t(seq)];
    ASSERT_EQ(bytes, packageBytes(seq, sizeOf[size_t(seq)])) << seq;
  }
  for (int seq = 0; seq < kPackages; ++seq) ASSERT_EQ(arrivals[size_t(seq)], 1) << seq;
  // Shows that no package left the waiting list because a gave up on it.
  EXPECT_EQ(a.SendTimeOuts, 0);
  EXPECT_TRUE(b.Incoming().empty());
  std::printf("[ figures  ] %d packages in %lld ms\n", kPackages,
              static_cast<long long>(clock.elapsed()));
}

}  // namespace
