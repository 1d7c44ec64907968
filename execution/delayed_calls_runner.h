#pragma once
// The queue of delayed block-function calls, as the block-call stack and the
// scheme lock see it: pending calls run after every pop of the stack, and
// the lock keeps the queue's running mark across a temporary release. The
// queue installs itself; with none installed there is nothing to run.

#include <atomic>
#include <cstdint>

#include "execution/engine_linkage.h"
#include "execution/pass_attention.h"

class TDelayedCallsRunner {
 public:
  virtual ~TDelayedCallsRunner();
  virtual bool Pending() const = 0;
  // True while the queue runs its calls (a nested pop then runs nothing).
  virtual bool Running() const = 0;
  virtual void SetRunning(bool running) = 0;
  // Runs the pending calls unless they are already running.
  virtual void Run() = 0;
  // True for a queue that keeps the queued mark below (marks each call it
  // takes in, clears the mark when it ran empty). Any other runner is asked
  // on every pop.
  virtual bool KeepsQueuedMark() const { return false; }
};

// The one byte the pop path reads before it asks the queue anything: zero
// while no call can be waiting. Bit 0x1 is the queued mark, bit 0x2 says the
// installed runner keeps no mark.
inline constexpr std::atomic<uint8_t>& gDelayedCallsHint = gPassAttention.DelayedCallsHint;
// A call was queued (after the queue's count went up).
void MarkDelayedCallsQueued();
// The queue ran empty: the mark goes unless `count` shows a call queued
// meanwhile.
void ClearDelayedCallsQueuedMark(const std::atomic<int32_t>& count);

// The installed queue (not owned), or null.
TDelayedCallsRunner* InstallDelayedCallsRunner(TDelayedCallsRunner* runner);
TDelayedCallsRunner* DelayedCallsRunner();
