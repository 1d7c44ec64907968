#pragma once
// Pacing of a polling loop: the first polls after activity spin, later
// ones yield the processor, and a long quiet spell sleeps a little between
// polls, so a copier at rest does not keep a core busy while an answer
// still follows a command at once.

#include <sched.h>
#include <time.h>

#include <cstdint>

namespace copier {

class TPollPacer {
 public:
  void Reset() { idle_ = 0; }
  void Idle() {
    ++idle_;
    if (idle_ < kSpins) return;
    if (idle_ < kYields) {
      sched_yield();
      return;
    }
    const struct timespec pause = {0, kSleepNs};
    nanosleep(&pause, nullptr);
  }

 private:
  static constexpr uint32_t kSpins = 256;
  static constexpr uint32_t kYields = 4096;
  static constexpr long kSleepNs = 200000;
  uint32_t idle_ = 0;
};

}  // namespace copier
