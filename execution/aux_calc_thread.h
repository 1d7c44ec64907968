#pragma once
// The auxiliary calculation thread of the main-thread loop: while the main
// thread has been inside one event for longer than the patience (a menu, a
// modal dialog, a window being dragged) it calculates cycles under the
// scheme lock, until the main thread is back.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Commands and states.
enum : int32_t {
  acCalcOnMain = 0,
  acInEvent = 1,
  acEnd = 2,
  acNone = 3,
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
  // Command 1: the main thread goes into event handling.
  void MainThreadInEvent();
  // Command 0, then waits until the thread no longer calculates (the
  // command is sent again every 1000 ms).
  void MainThreadCalculates();
  // Command 2 and the wait for the end.
  void Finish();
  int32_t State() const { return state_.load(); }
  bool Started() const { return thread_.joinable(); }
  // Cycles it ran (for tests).
  int32_t CyclesRun() const { return cycles_.load(); }

 private:
  void Send(int32_t command);
  // 4 on a time-out, else the command.
  int32_t WaitCommand(uint32_t ms, bool limited);
  void ClearCommand(int32_t handled);
  void Body();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable signal_;
  bool eventSet_ = false;
  std::atomic<int32_t> command_{acNone};
  std::atomic<int32_t> state_{asEnded};
  std::atomic<int32_t> cycles_{0};
};
