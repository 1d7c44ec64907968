#pragma once
// The floating-point state around one model call. Models run with the
// program's model control words: invalid operation, zero divide and
// overflow trap (x87 word 0x1332, SSE control 0x1900), the others are
// masked. A block may ask for all six exceptions masked for the duration of
// its call; its nested calls of other blocks then run masked as well.
//
// Only the control words move: the x87 control word and the SSE control and
// status register, read and loaded with single instructions. The caller's
// words are given back when the call ends, and the exception flags the model
// raised are cleared, so the program outside model calls keeps its own
// (all masked) state whatever a model did.

#include <cstdint>

// The x87 control word and the SSE control/status register of the thread.
struct TFPControlWords {
  uint16_t X87 = 0;
  uint32_t Sse = 0;
};

// Mask bits of the six exceptions in the x87 control word (the SSE register
// holds the same six bits shifted left by 7).
constexpr uint16_t kFPAllExceptionMasks = 0x3F;
// The model words at start: invalid, zero divide and overflow unmasked,
// 64-bit precision, round to nearest.
constexpr uint16_t kFPModelX87Default = 0x1332;
constexpr uint32_t kFPModelSseDefault = 0x1900;

TFPControlWords FPReadControlWords();
// Loads both words; the SSE register's exception flags are taken as given.
void FPLoadControlWords(const TFPControlWords& words);
// Clears the pending exception flags of both units.
void FPClearExceptionFlags();
// Clears the flags and loads the thread's model words (the "reset" a model
// call starts with).
void FPResetForModel();
// The thread's model words (each thread has its own unit and so its own
// default). Setting them changes only what later resets load.
TFPControlWords FPModelDefault();
void FPSetModelDefault(const TFPControlWords& words);

class TFPState {
 public:
  TFPState() = default;
  ~TFPState() { Restore(); }
  TFPState(const TFPState&) = delete;
  TFPState& operator=(const TFPState&) = delete;

  // Keeps the caller's words, then loads the model words: all six
  // exceptions masked when `maskAll` (and they become the thread's model
  // default until the matching Restore), else the model default.
  void Save(bool maskAll);
  // Clears the exception flags and gives the caller's words back; nothing
  // when nothing is saved (a second call does nothing).
  void Restore();
  bool Saved() const { return saved_ != 0; }

 private:
  uint8_t saved_ = 0;
  TFPControlWords caller_;
  TFPControlWords previousDefault_;
};
