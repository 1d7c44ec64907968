#pragma once
// The main window's queue of commands that models hand over
// (zpxExecuteCommand): any thread adds, the main thread runs them oldest
// first whenever the queue is neither held (zpxEnableCommandQueue(0)) nor
// waiting for a modal window to close. A command that needs the calculation
// stopped stays at the head while the stop is asked for, and runs after it.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

struct TModelCommand {
  int32_t Code = 0;
  int32_t Value = 0;
  std::string Text1;
  std::string Text2;
  std::string Text3;
};

// Command codes the queue treats itself.
constexpr int32_t kModelCommandStartCalc = 0;
constexpr int32_t kModelCommandResetCalc = 7;
constexpr int32_t kModelCommandDelayedBlockCall = 13;

class TModelCommandQueue {
 public:
  // Any thread. A negative code is ignored.
  void Add(TModelCommand command);
  // Held by zpxEnableCommandQueue(0); a release without a hold changes
  // nothing. True when the last hold went.
  void Hold();
  bool Release();
  // Holds of the queue's own or open modal windows.
  bool Held() const;
  int32_t Count() const;
  // Main thread: runs what may run now; the number of commands run.
  int32_t Run();
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<TModelCommand> items_;
  int32_t holds_ = 0;
  bool running_ = false;
};

TModelCommandQueue& ModelCommandQueue();
// The stop-first commands: save, editing or calculation mode, reset,
// compile.
bool ModelCommandNeedsStop(int32_t code);
