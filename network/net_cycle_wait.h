#pragma once
// Waiting for a calculation cycle. A side that gave this program's blocks
// data while a calculation runs lets the answer to it wait until a whole
// cycle has run after the delivery: a peer that sends its next value only
// once the one before is answered (as every peer of this program does with
// packets that expect an answer) then never has a value overwritten before
// the models had a step with it, however long the main thread was kept from
// calculating by other peers. Main thread only.

#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

// The moment of a delivery, told by the cycle counter and the cycle parity
// (turned at the end of every cycle, under the scheme lock when a thread
// calculates, so a turn seen after the delivery comes from a cycle that
// began after it).
class TNetCycleMark {
 public:
  // Now; marks nothing while no calculation runs.
  static TNetCycleMark Now();
  // True once a whole cycle ran after the mark, or when no calculation
  // runs (any more).
  bool Passed() const;
  bool Marked() const { return Marked_; }

 private:
  bool Marked_ = false;
  int32_t Count_ = 0;
  int32_t Parity_ = 0;
};

// Calls `onCycle` on the main thread soon after the next cycle: from the
// main thread's queue of actions, which runs between the cycles of its own
// loop, when the main thread calculates, else by a short timer (which stays
// a fallback in both cases). Armed again by whoever still waits.
class TNetCycleWait {
 public:
  TNetCycleWait(QObject* context, std::function<void()> onCycle);
  ~TNetCycleWait();
  TNetCycleWait(const TNetCycleWait&) = delete;
  TNetCycleWait& operator=(const TNetCycleWait&) = delete;

  void Arm();

  // The fallback timer's interval.
  static constexpr int kFallbackMs = 1;

  struct TState;

 private:
  std::shared_ptr<TState> State_;
  QPointer<QTimer> Timer_;
};
