#pragma once
// The thread that sends the datagrams of every UDP exchange from a queue.
// Datagrams of reliable packages count against a window of unanswered ones:
// every datagram received by an exchange answers the oldest, and one that
// stays unanswered for a window period (a lost datagram, a lost
// acknowledgement) stops counting, so that losses never close the window
// for good.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TUDPSendThread {
 public:
  // `filter` (may be empty) sees every datagram before it leaves; false
  // drops it as the network would.
  TUDPSendThread(uint32_t bindAddress, int32_t windowLimit, int32_t windowPeriodMs,
                 std::function<bool(const uint8_t*, int32_t)> filter);
  // Asks the thread to end and waits for it.
  ~TUDPSendThread();
  TUDPSendThread(const TUDPSendThread&) = delete;
  TUDPSendThread& operator=(const TUDPSendThread&) = delete;

  // Starts the thread and waits until its socket is made; false when that
  // failed (the thread has ended then).
  bool Start();
  void RequestStop();
  void Join();

  void Enqueue(uint32_t address, int32_t port, bool counts, const uint8_t* data, int32_t length);
  // A datagram arrived: the oldest unanswered one counts no more.
  void OpenWindow();
  void Statistics(int32_t& inFlight, int32_t& windowLimit, int32_t& queueLength);

 private:
  struct TItem {
    uint32_t Address = 0;  // network order
    int32_t Port = 0;      // host order
    std::vector<uint8_t> Data;
    bool Counts = false;
  };
  void Run();
  void ExpireInFlight(uint32_t now);

  const uint32_t BindAddress_;
  const int32_t WindowLimit_;
  const int32_t WindowPeriodMs_;
  const std::function<bool(const uint8_t*, int32_t)> Filter_;
  std::mutex Mutex_;
  std::condition_variable Wake_;
  bool WakeSignalled_ = false;
  bool Terminate_ = false;
  bool Running_ = false;
  bool Failed_ = false;
  std::deque<TItem> Queue_;
  // Send times (ms) of the counted datagrams not yet answered, oldest first.
  std::deque<uint32_t> InFlight_;
  std::thread Thread_;
};
