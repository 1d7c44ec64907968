#pragma once
// A run without windows ended from outside: while an object of this class
// lives, an interrupt (Ctrl+C) or a termination signal does not kill the
// program but calls `stop` on the main thread, from its event loop (the
// calculation processes events between its cycles), so the run ends after
// its current cycle and still prints what it computed. The previous
// handlers come back when the object goes.

#include <functional>
#include <memory>

class THeadlessInterrupt {
 public:
  explicit THeadlessInterrupt(std::function<void()> stop);
  ~THeadlessInterrupt();
  THeadlessInterrupt(const THeadlessInterrupt&) = delete;
  THeadlessInterrupt& operator=(const THeadlessInterrupt&) = delete;

  // A signal came since the object was made.
  bool Interrupted() const;
  // The number of the first signal that came (SIGINT, SIGTERM), 0 before.
  int Signal() const;

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};
