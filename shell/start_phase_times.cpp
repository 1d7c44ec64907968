#include "shell/start_phase_times.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cstdio>

void MarkStartPhase(const char* phase) {
  static const bool asked = !qgetenv("ZPX_START_TIMES").isEmpty();
  if (!asked) return;
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  std::fprintf(stderr, "start: %s %.1f\n", phase, double(clock.nsecsElapsed()) / 1e6);
  std::fflush(stderr);
}
