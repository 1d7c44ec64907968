#pragma once
// The floating-point state around one model call. Models run with the
// program's model control word: invalid operation, zero divide and
// overflow trap (SSE control 0x1900, the x87 word 0x1332 of the original
// program), the others are masked. A block may ask for all six exceptions
// masked for the duration of its call; its nested calls of other blocks then
// run masked as well.
//
// Doubles are computed by the SSE unit on this platform, so the traps are
// set there. The x87 unit only serves long double: its control word is kept
// and given back around every call (a model that changes it cannot change
// the program's), but its exception masks stay as the program has them,
// because loading a word with other masks costs about 100 ns on current
// processors, twice per call.
//
// Only control words move, read and loaded with single instructions, never
// a whole environment. The caller's words are given back when the call ends
// and the exception flags the model raised are cleared, so the program
// outside model calls keeps its own (all masked) state whatever a model did.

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
// The model word at start: invalid, zero divide and overflow unmasked,
// round to nearest.
constexpr uint32_t kFPModelSseDefault = 0x1900;

TFPControlWords FPReadControlWords();
// The six exceptions that trap in the SSE unit now (FE_* bit values).
int FPSseTrappingExceptions();
// The thread's model word (each thread has its own unit and so its own
// default); a call that masks every exception changes it for its length.
ZPX_ENGINE_THREAD_DATA extern thread_local constinit uint32_t tModelSseDefault;
inline uint32_t FPModelDefault() { return tModelSseDefault; }

class TFPState {
 public:
  TFPState() = default;
  ~TFPState() { Restore(); }
  TFPState(const TFPState&) = delete;
  TFPState& operator=(const TFPState&) = delete;

  // Keeps the caller's words, then loads the model word: all six
  // exceptions masked when `maskAll` (the thread's model default until the
  // matching Restore), else the model default. Nothing when already saved.
  void Save(bool maskAll);
  // Clears the exception flags and gives the caller's words back; nothing
  // when nothing is saved (a second call does nothing).
  void Restore();
  bool Saved() const { return saved_ != 0; }

 private:
  uint8_t saved_ = 0;
  uint16_t callerX87_ = 0;
  uint32_t callerSse_ = 0;
  uint32_t previousDefault_ = 0;
};
