#pragma once
// The queue of delayed block-function calls, as the block-call stack and the
// scheme lock see it: pending calls run after every pop of the stack, and
// the lock keeps the queue's running mark across a temporary release. The
// queue installs itself; with none installed there is nothing to run.

class TDelayedCallsRunner {
 public:
  virtual ~TDelayedCallsRunner();
  virtual bool Pending() const = 0;
  // True while the queue runs its calls (a nested pop then runs nothing).
  virtual bool Running() const = 0;
  virtual void SetRunning(bool running) = 0;
  // Runs the pending calls unless they are already running.
  virtual void Run() = 0;
};

// The installed queue (not owned), or null.
void InstallDelayedCallsRunner(TDelayedCallsRunner* runner);
TDelayedCallsRunner* DelayedCallsRunner();
