/*
 * Counts unanswered datagrams and lets both answers and elapsed periods lower the count.
 */
#include "network/udp_send_window.h"

#include <algorithm>

TUDPSendWindow::TUDPSendWindow(int32_t limit, int32_t periodMs, uint32_t now)
    : Limit_(limit), PeriodMs_(uint32_t(std::max(periodMs, 1))), PeriodStart_(now) {}

void TUDPSendWindow::Tick(uint32_t now) {
  // The difference of two tick counts is right across the counter's wrap.
  if (uint32_t(now - PeriodStart_) <= PeriodMs_) return;
  // One call takes off at most one, however many periods have passed since the last.
  if (InFlight_ > 0) --InFlight_;
  PeriodStart_ = now;
}

bool TUDPSendWindow::Answered() {
  if (InFlight_ <= 0) return false;
  const bool wasFull = InFlight_ >= Limit_;
  --InFlight_;
  return wasFull;
}

uint32_t TUDPSendWindow::MsToNextPeriod(uint32_t now) const {
  const uint32_t age = now - PeriodStart_;
  // Tick needs an age above the period, hence the + 1: a period of 100 and an age of 30 give 71.
  return age > PeriodMs_ ? 1 : PeriodMs_ - age + 1;
}
