// Control words of the x87 unit and the SSE unit, read and loaded directly:
// the call path never saves or loads a whole floating-point environment.

#include "execution/fp_state.h"

#include <cfenv>

#include "execution/fp_registers.h"

thread_local constinit uint32_t tModelSseDefault = kFPModelSseDefault;

namespace {

// fnclex only when a flag is up: it costs more than the test.
inline void ClearX87FlagsIfRaised() {
  if (ReadX87StatusWord() & kFPAllExceptionMasks) __asm__ volatile("fnclex");
}

}  // namespace

TFPControlWords FPReadControlWords() { return {ReadX87ControlWord(), ReadSseRegister()}; }

int FPSseTrappingExceptions() {
  const uint32_t masks = (ReadSseRegister() >> 7) & kFPAllExceptionMasks;
  int traps = 0;
  if (!(masks & 0x01)) traps |= FE_INVALID;
  if (!(masks & 0x04)) traps |= FE_DIVBYZERO;
  if (!(masks & 0x08)) traps |= FE_OVERFLOW;
  if (!(masks & 0x10)) traps |= FE_UNDERFLOW;
  if (!(masks & 0x20)) traps |= FE_INEXACT;
  return traps;
}

void TFPState::Save(bool maskAll) {
  if (saved_) return;
  callerX87_ = ReadX87ControlWord();
  callerSse_ = ReadSseRegister();
  previousDefault_ = tModelSseDefault;
  if (maskAll) {
    tModelSseDefault |= kFPSseAllExceptionMasks;
    // A caller that unmasked x87 exceptions itself (a model calling back).
    if ((callerX87_ & kFPAllExceptionMasks) != kFPAllExceptionMasks) {
      LoadX87ControlWord(callerX87_ | kFPAllExceptionMasks);
    }
  }
  // The x87 flags the caller left are cleared by the Restore: with the
  // masks on they cannot trap the model.
  LoadSseRegister(tModelSseDefault & ~kFPSseExceptionFlags);
  saved_ = 1;
}

void TFPState::Restore() {
  if (!saved_) return;
  // Also undoes the masking of nested calls a fault jumped over.
  tModelSseDefault = previousDefault_;
  ClearX87FlagsIfRaised();
  if (ReadX87ControlWord() != callerX87_) LoadX87ControlWord(callerX87_);
  LoadSseRegister(callerSse_ & ~kFPSseExceptionFlags);
  saved_ = 0;
}
