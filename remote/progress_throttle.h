#pragma once
// The pace of progress events (event 18) for a controlling program: at most
// one per interval, except that the start of a run (position 0) always
// passes and starts the interval again. Tick counts are 32-bit
// milliseconds; their difference is taken without sign, so a wrap-around
// of the counter changes nothing.

#include <cstdint>

class TProgressThrottle {
 public:
  // Whether the step at `position` of `total` goes out now; an interval of
  // 0 or a total of 0 lets nothing pass.
  bool Pass(int32_t position, int32_t total, uint32_t intervalMs, uint32_t nowMs);

 private:
  uint32_t last_ = 0;
};
