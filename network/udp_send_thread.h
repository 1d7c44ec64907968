#pragma once
// The thread that sends the datagrams of every UDP exchange from a queue.
// Datagrams of reliable packages count against a window of unanswered ones
// (udp_send_window.h): every datagram received by an exchange answers one,
// and each window period opens it by one more. Other datagrams are never
// held back by the window, but wait behind a held-back one.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "network/udp_send_window.h"

class TUDPSendThread {
 public:
  // `filter` (may be empty) sees every datagram before it leaves; false
  // drops it as the network would.
  TUDPSendThread(uint32_t bindAddress, int32_t windowLimit, int32_t windowPeriodMs,
                 std::function<bool(const uint8_t*, int32_t)> filter);
  // `clock` gives the milliseconds the window's periods are measured in
  // (the tick count when empty).
  TUDPSendThread(uint32_t bindAddress, int32_t windowLimit, int32_t windowPeriodMs,
                 std::function<bool(const uint8_t*, int32_t)> filter,
                 std::function<uint32_t()> clock);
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
  // A datagram arrived: one unanswered datagram counts no more.
  void OpenWindow();
  // Wakes the thread to look at the window and the queue again (after the
  // clock moved).
  void Wake();
  void Statistics(int32_t& inFlight, int32_t& windowLimit, int32_t& queueLength);
  // Datagrams that count which would leave now without waiting for the
  // window: its free places less the counting datagrams already queued.
  int32_t Room();

 private:
  struct TItem {
    uint32_t Address = 0;  // network order
    int32_t Port = 0;      // host order
    std::vector<uint8_t> Data;
    bool Counts = false;
  };
  void Run();

  const uint32_t BindAddress_;
  const std::function<bool(const uint8_t*, int32_t)> Filter_;
  const std::function<uint32_t()> Clock_;
  std::mutex Mutex_;
  std::condition_variable Wake_;
  bool WakeSignalled_ = false;
  bool Terminate_ = false;
  bool Running_ = false;
  bool Failed_ = false;
  std::deque<TItem> Queue_;
  int32_t CountingQueued_ = 0;  // queued items that count against the window
  TUDPSendWindow Window_;
  std::thread Thread_;
};
