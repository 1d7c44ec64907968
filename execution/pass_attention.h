#pragma once
// What a model pass looks at after each call besides the call itself: the
// calculation's break flag, the hint of waiting delayed calls and the count
// of value areas about to move. The three share one aligned word, so that a
// pass compares all of them with what they held when it began in one load
// and one comparison, and branches off to look at each one only when the
// word changed.

#include <atomic>
#include <cstdint>

#include "execution/engine_linkage.h"

struct alignas(8) TPassAttention {
  // ModelCalcBreak(): a model failed during its step.
  bool Break = false;
  // See gDelayedCallsHint.
  std::atomic<uint8_t> DelayedCallsHint{0};
  uint16_t Unused = 0;
  // See gModelStepAreaMoves.
  std::atomic<uint32_t> AreaMoves{0};
};
static_assert(sizeof(TPassAttention) == 8, "the pass reads the three in one word");
static_assert(sizeof(std::atomic<uint8_t>) == 1 && sizeof(std::atomic<uint32_t>) == 4);

ZPX_ENGINE_DATA extern constinit TPassAttention gPassAttention;

// The word as the pass reads it.
inline uint64_t PassAttentionWord() {
  using TWord [[gnu::may_alias]] = uint64_t;
  return __atomic_load_n(reinterpret_cast<const TWord*>(&gPassAttention), __ATOMIC_RELAXED);
}

// What the word holds for a pass that need look at nothing: the moves it
// began with, no break and no hint (so that a hint already set at its start
// still sends each call to ask the queue, as it always does).
inline uint64_t QuietPassAttention(uint64_t atStart) {
  return atStart & ~uint64_t(0xffffffffu);
}
