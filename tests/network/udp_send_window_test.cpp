// The send thread's window of unanswered reliable datagrams, on a clock the
// test moves: 50 go at once, then one per window period while nobody
// answers, and one per datagram that arrives.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "network/udp_send_thread.h"
#include "network/udp_send_window.h"
#include "udp_loopback_support.h"

namespace {

// The datagrams the thread would send (the filter drops them all), in order.
class TSentRecord {
 public:
  bool Note(const uint8_t* bytes, int32_t length) {
    std::lock_guard<std::mutex> lock(Mutex_);
    Sent_.emplace_back(bytes, bytes + length);
    Changed_.notify_all();
    return false;
  }
  // Waits (with a generous bound) until `count` went out.
  bool WaitFor(size_t count) {
    std::unique_lock<std::mutex> lock(Mutex_);
    return Changed_.wait_for(lock, std::chrono::seconds(60), [&] { return Sent_.size() >= count; });
  }
  std::vector<std::vector<uint8_t>> Sent() {
    std::lock_guard<std::mutex> lock(Mutex_);
    return Sent_;
  }

 private:
  std::mutex Mutex_;
  std::condition_variable Changed_;
  std::vector<std::vector<uint8_t>> Sent_;
};

struct TWindowState {
  int32_t InFlight;
  int32_t Queued;
  bool operator==(const TWindowState&) const = default;
};

void PrintTo(const TWindowState& s, std::ostream* out) {
  *out << s.InFlight << " in flight, " << s.Queued << " queued";
}

class UDPSendWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Thread = std::make_unique<TUDPSendThread>(
        LoopbackAddress(), 50, 1000,
        [this](const uint8_t* bytes, int32_t length) { return Record.Note(bytes, length); },
        [this] { return Now.load(); });
    ASSERT_TRUE(Thread->Start());
  }
  void TearDown() override { Thread.reset(); }

  void Enqueue(uint8_t value, bool counts) {
    Thread->Enqueue(LoopbackAddress(), 9, counts, &value, 1);
  }
  TWindowState State() {
    int32_t inFlight = 0, limit = 0, queued = 0;
    Thread->Statistics(inFlight, limit, queued);
    EXPECT_EQ(limit, 50);
    return {inFlight, queued};
  }
  // Moves the clock to `ms` and lets the thread look at it.
  void At(uint32_t ms) {
    Now = ms;
    Thread->Wake();
  }
  size_t SentCount() { return Record.Sent().size(); }

  std::atomic<uint32_t> Now{0};
  TSentRecord Record;
  std::unique_ptr<TUDPSendThread> Thread;
};

TEST_F(UDPSendWindowTest, APeerThatNeverAnswersGetsOneReliableDatagramAPeriod) {
  for (int i = 0; i < 60; ++i) Enqueue(uint8_t(i), true);
  ASSERT_TRUE(Record.WaitFor(50));
  // The clock stands still: nothing can open the window.
  EXPECT_EQ(State(), (TWindowState{50, 10}));
  At(900);
  EXPECT_EQ(State(), (TWindowState{50, 10}));
  // More than a period since the thread started: one more, and a new
  // period begins then.
  At(1001);
  ASSERT_TRUE(Record.WaitFor(51));
  EXPECT_EQ(State(), (TWindowState{50, 9}));
  At(1900);
  At(2001);
  EXPECT_EQ(State(), (TWindowState{50, 9}));
  At(2002);
  ASSERT_TRUE(Record.WaitFor(52));
  EXPECT_EQ(State(), (TWindowState{50, 8}));
  At(2600);
  EXPECT_EQ(State(), (TWindowState{50, 8}));
  EXPECT_EQ(SentCount(), 52u);
  const auto sent = Record.Sent();
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], std::vector<uint8_t>{uint8_t(i)});
}

TEST_F(UDPSendWindowTest, EachArrivalOpensTheFullWindowByOneAndUnblocksWhatWaitsBehind) {
  for (int i = 0; i < 52; ++i) Enqueue(uint8_t(i), true);
  Enqueue(200, false);  // an acknowledgement behind the held-back ones
  ASSERT_TRUE(Record.WaitFor(50));
  EXPECT_EQ(State(), (TWindowState{50, 3}));
  Thread->OpenWindow();
  ASSERT_TRUE(Record.WaitFor(51));
  EXPECT_EQ(State(), (TWindowState{50, 2}));
  Thread->OpenWindow();
  ASSERT_TRUE(Record.WaitFor(53));
  EXPECT_EQ(State(), (TWindowState{50, 0}));
  EXPECT_EQ(Record.Sent().back(), std::vector<uint8_t>{200});
  // Datagrams that do not count never wait for the window.
  Enqueue(201, false);
  ASSERT_TRUE(Record.WaitFor(54));
  EXPECT_EQ(State(), (TWindowState{50, 0}));
}

TEST(UDPSendWindow, ThePeriodRuleAndAnswersNeverCountBelowNothing) {
  // Times near the tick counter's wrap behave as any others.
  for (const uint32_t start : {0u, 0xFFFFFF00u}) {
    SCOPED_TRACE(start);
    TUDPSendWindow window(3, 1000, start);
    EXPECT_FALSE(window.Answered());
    window.Tick(start + 5000);  // an empty window stays empty
    EXPECT_EQ(window.InFlight(), 0);
    for (int i = 0; i < 3; ++i) window.Sent();
    EXPECT_FALSE(window.HasRoom());
    EXPECT_EQ(window.MsToNextPeriod(start + 5000), 1001u);
    window.Tick(start + 6000);
    EXPECT_EQ(window.InFlight(), 3);
    EXPECT_EQ(window.MsToNextPeriod(start + 6000), 1u);
    window.Tick(start + 6001);
    EXPECT_EQ(window.InFlight(), 2);
    EXPECT_TRUE(window.HasRoom());
    window.Sent();
    EXPECT_TRUE(window.Answered());  // it was full
    EXPECT_FALSE(window.Answered());
    EXPECT_EQ(window.InFlight(), 1);
  }
}

}  // namespace
