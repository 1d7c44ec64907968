#pragma once
// The floating-point state around one model call. Models run with the
// program's model control words: invalid operation, zero divide and
// overflow trap, the others are masked, rounding to nearest. A block may ask
// for all six exceptions masked for the duration of its call; its nested
// calls of other blocks then run masked as well.
//
// This platform computes in two units, and a model gets the same word in
// both: doubles and floats go to the SSE unit (control 0x1900), long double
// to the x87 unit (control word 0x1332, 64-bit precision). So a model's
// long double division by zero traps as its double one does, and is
// reported as the model's failure.
//
// Only control words move, read and loaded with single instructions, never
// a whole environment, and an x87 word is loaded only when it differs from
// the one in the unit. The exception flags the caller left are cleared
// before the model's words come (an unmasked x87 flag would trap the
// model's first long double operation); the caller's words are given back
// when the call ends and the flags the model raised are cleared, so the
// program outside model calls keeps its own (all masked) state whatever a
// model did.

#include <cstdint>

#include "execution/engine_linkage.h"

// The x87 control word and the SSE control/status register of the thread.
struct TFPControlWords {
  uint16_t X87 = 0;
  uint32_t Sse = 0;
};

// Mask bits of the six exceptions in the x87 control word; the SSE register
// holds them shifted left by 7 and the six flags in its low bits.
constexpr uint16_t kFPAllExceptionMasks = 0x3F;
constexpr uint32_t kFPSseAllExceptionMasks = 0x1F80;
constexpr uint32_t kFPSseExceptionFlags = 0x3F;
// The model words at start: invalid, zero divide and overflow unmasked,
// round to nearest (the x87 one with 64-bit precision).
constexpr uint32_t kFPModelSseDefault = 0x1900;
constexpr uint16_t kFPModelX87Default = 0x1332;
// Bit 6 of the x87 control word is reserved and reads as 1 whatever was
// loaded: the words kept to compare with the unit's have it set.
constexpr uint16_t kFPX87ReservedBit = 0x0040;

TFPControlWords FPReadControlWords();
// The six exceptions that trap in the SSE unit now (FE_* bit values).
int FPSseTrappingExceptions();
// The same for the x87 unit.
int FPX87TrappingExceptions();
// The thread's model words (each thread has its own units and so its own
// defaults); a call that masks every exception changes them for its length.
// The x87 one as the unit reads it back (with the reserved bit).
ZPX_ENGINE_THREAD_DATA extern thread_local constinit uint32_t tModelSseDefault;
ZPX_ENGINE_THREAD_DATA extern thread_local constinit uint16_t tModelX87Default;
inline uint32_t FPModelDefault() { return tModelSseDefault; }
inline uint16_t FPModelX87Default() { return tModelX87Default; }

class TFPState {
 public:
  TFPState() = default;
  ~TFPState() { Restore(); }
  TFPState(const TFPState&) = delete;
  TFPState& operator=(const TFPState&) = delete;

  // Keeps the caller's words, clears the exception flags and loads the
  // model words: all six exceptions masked when `maskAll` (the thread's
  // model defaults until the matching Restore), else the model defaults.
  // Nothing when already saved.
  void Save(bool maskAll);
  // Clears the exception flags and gives the caller's words back; nothing
  // when nothing is saved (a second call does nothing).
  void Restore();
  bool Saved() const { return saved_ != 0; }

 private:
  uint8_t saved_ = 0;
  uint16_t callerX87_ = 0;
  uint32_t callerSse_ = 0;
  uint32_t previousSseDefault_ = 0;
  uint16_t previousX87Default_ = 0;
};
