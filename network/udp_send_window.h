#pragma once
// The window of the send thread: how many datagrams of reliable packages
// may be out unanswered. Every datagram an exchange receives answers one,
// and each window period one more counts no more (the period rule): a peer
// that never answers gets at most one reliable datagram a period once the
// window is full, and what losses leave unanswered drains at that pace.
//
// Times are milliseconds of whatever clock the owner reads (the thread
// reads the tick count), so the rule is driven by given times. Not
// synchronised: the send thread's lock guards it.

#include <cstdint>

class TUDPSendWindow {
 public:
  TUDPSendWindow(int32_t limit, int32_t periodMs, uint32_t now);

  // The period rule at `now`: when more than a period has passed since the
  // period began, one unanswered datagram counts no more (none below 0) and
  // a new period begins now.
  void Tick(uint32_t now);
  bool HasRoom() const { return InFlight_ < Limit_; }
  // A reliable datagram went out.
  void Sent() { ++InFlight_; }
  // A datagram arrived: one unanswered datagram counts no more. True when
  // the window was full, so that a held-back datagram may go now.
  bool Answered();
  // Milliseconds from `now` until the period rule next opens the window.
  uint32_t MsToNextPeriod(uint32_t now) const;

  int32_t InFlight() const { return InFlight_; }
  int32_t Limit() const { return Limit_; }

 private:
  const int32_t Limit_;
  const uint32_t PeriodMs_;
  uint32_t PeriodStart_;
  int32_t InFlight_ = 0;
};
