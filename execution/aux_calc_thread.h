#pragma once
// The auxiliary calculation thread of the main-thread loop: while the main
// thread has been inside one event for longer than the patience (a menu, a
// modal dialog, a window being dragged) it calculates cycles under the
// scheme lock, until the main thread is back.
//
// The main thread goes into and out of event handling thousands of times a
// second; it only marks that in one atomic word and never wakes the
// thread for it. The thread looks at the mark when its patience runs out,
// and again after every cycle it calculates; only the end of the run
// wakes it at once.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// States.
enum : int32_t {
  asIdle = 0,
  asInEvent = 1,
  asCalculating = 2,
  asEnded = 3,
};

class TAuxCalcThread {
 public:
  TAuxCalcThread() = default;
  ~TAuxCalcThread() { Finish(); }
  TAuxCalcThread(const TAuxCalcThread&) = delete;
  TAuxCalcThread& operator=(const TAuxCalcThread&) = delete;

  void Start();
  // The main thread goes into event handling.
  void MainThreadInEvent();
  // The main thread is back: returns once the thread no longer calculates.
  void MainThreadCalculates();
  // The end of the thread, waited for.
  void Finish();
  int32_t State() const { return state_.load(); }
  bool Started() const { return thread_.joinable(); }
  // Cycles it ran (for tests).
  int32_t CyclesRun() const { return cycles_.load(); }

 private:
  // Waits up to `ms` for the end request; true when it came.
  bool WaitForEnd(uint32_t ms);
  void Calculate(uint64_t event);
  void Body();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable signal_;
  bool end_ = false;  // under mutex_
  std::atomic<bool> ending_{false};
  // The main thread's events: the high half counts its entries into and
  // exits from event handling (odd while it is inside one), the low half
  // is the tick of the last entry.
  std::atomic<uint64_t> mainEvent_{0};
  std::atomic<int32_t> state_{asEnded};
  std::atomic<int32_t> cycles_{0};
};
