/*
 * Writes one timing line to standard error for each MarkStartPhase call while ZPX_START_TIMES is
 * not empty.
 */
#include "shell/start_phase_times.h"

#include <QByteArray>

#include <cstdio>
#include <ctime>

namespace {

double ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

void MarkStartPhase(const char* phase) {
  static const bool asked = !qgetenv("ZPX_START_TIMES").isEmpty();
  if (!asked) return;
  const double monotonic = ClockMs(CLOCK_MONOTONIC);
  const double cpu = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
  // Initialised on the first call that gets here, so that point shows 0.0.
  static const double entry = monotonic;
  std::fprintf(stderr, "start: %s %.1f cpu %.1f clock %.3f\n", phase, monotonic - entry, cpu, monotonic);
  std::fflush(stderr);
}
