// Control words of the x87 unit and the SSE unit, read and loaded directly:
// the call path never saves or loads a whole floating-point environment.

#include "execution/fp_state.h"

#include <cfenv>

#include "execution/fp_registers.h"

thread_local constinit uint32_t tModelSseDefault = kFPModelSseDefault;
thread_local constinit uint16_t tModelX87Default = kFPModelX87Default | kFPX87ReservedBit;

namespace {

// fnclex only when a flag is up: it costs more than the test.
inline void ClearX87FlagsIfRaised() {
  if (ReadX87StatusWord() & kFPAllExceptionMasks) __asm__ volatile("fnclex");
}

}  // namespace

TFPControlWords FPReadControlWords() { return {ReadX87ControlWord(), ReadSseRegister()}; }

namespace {

// The FE_* bits of the exceptions whose mask bits (x87 order) are clear.
int TrappingOfMasks(uint32_t masks) {
  int traps = 0;
  if (!(masks & 0x01)) traps |= FE_INVALID;
  if (!(masks & 0x04)) traps |= FE_DIVBYZERO;
  if (!(masks & 0x08)) traps |= FE_OVERFLOW;
  if (!(masks & 0x10)) traps |= FE_UNDERFLOW;
  if (!(masks & 0x20)) traps |= FE_INEXACT;
  return traps;
}

}  // namespace

int FPSseTrappingExceptions() {
  return TrappingOfMasks((ReadSseRegister() >> 7) & kFPAllExceptionMasks);
}

int FPX87TrappingExceptions() {
  return TrappingOfMasks(ReadX87ControlWord() & kFPAllExceptionMasks);
}

void TFPState::Save(bool maskAll) {
  if (saved_) return;
  callerX87_ = ReadX87ControlWord();
  callerSse_ = ReadSseRegister();
  previousSseDefault_ = tModelSseDefault;
  previousX87Default_ = tModelX87Default;
  if (maskAll) {
    tModelSseDefault |= kFPSseAllExceptionMasks;
    tModelX87Default |= kFPAllExceptionMasks;
  }
  // The x87 flags first: under the model's word an unmasked one would trap
  // the model's first long double operation.
  ClearX87FlagsIfRaised();
  if (callerX87_ != tModelX87Default) LoadX87ControlWord(tModelX87Default);
  LoadSseRegister(tModelSseDefault & ~kFPSseExceptionFlags);
  saved_ = 1;
}

void TFPState::Restore() {
  if (!saved_) return;
  // Also undoes the masking of nested calls a fault jumped over.
  tModelSseDefault = previousSseDefault_;
  tModelX87Default = previousX87Default_;
  // fnstsw and fnclex do not wait: a flag the model left unmasked is
  // cleared here, not raised.
  ClearX87FlagsIfRaised();
  if (ReadX87ControlWord() != callerX87_) LoadX87ControlWord(callerX87_);
  LoadSseRegister(callerSse_ & ~kFPSseExceptionFlags);
  saved_ = 0;
}
