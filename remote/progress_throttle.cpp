/*
 * Measures the interval from the last step that passed; refused steps leave it unchanged.
 */
#include "remote/progress_throttle.h"

bool TProgressThrottle::Pass(int32_t position, int32_t total, uint32_t intervalMs,
                             uint32_t nowMs) {
  if (intervalMs == 0 || total == 0) return false;
  if (position != 0 && nowMs - last_ < intervalMs) return false;
  last_ = nowMs;
  return true;
}
