// Control words of the x87 unit and the SSE unit, read and loaded directly:
// the call path never saves or loads a whole floating-point environment.

#include "execution/fp_state.h"

namespace {

thread_local TFPControlWords tModelDefaultWords{kFPModelX87Default, kFPModelSseDefault};

// The six sticky exception flags of the SSE register.
constexpr uint32_t kSseExceptionFlags = 0x3F;

inline uint16_t ReadX87ControlWord() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void LoadX87ControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

inline uint32_t ReadSseRegister() {
  uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}

inline void LoadSseRegister(uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value)); }

inline void ClearX87Flags() { __asm__ volatile("fnclex"); }

}  // namespace

TFPControlWords FPReadControlWords() { return {ReadX87ControlWord(), ReadSseRegister()}; }

void FPLoadControlWords(const TFPControlWords& words) {
  LoadX87ControlWord(words.X87);
  LoadSseRegister(words.Sse);
}

void FPClearExceptionFlags() {
  ClearX87Flags();
  LoadSseRegister(ReadSseRegister() & ~kSseExceptionFlags);
}

void FPResetForModel() {
  ClearX87Flags();
  LoadX87ControlWord(tModelDefaultWords.X87);
  LoadSseRegister(tModelDefaultWords.Sse & ~kSseExceptionFlags);
}

TFPControlWords FPModelDefault() { return tModelDefaultWords; }

void FPSetModelDefault(const TFPControlWords& words) { tModelDefaultWords = words; }

void TFPState::Save(bool maskAll) {
  if (saved_) return;
  caller_ = FPReadControlWords();
  previousDefault_ = tModelDefaultWords;
  ClearX87Flags();
  if (maskAll) {
    tModelDefaultWords.X87 |= kFPAllExceptionMasks;
    tModelDefaultWords.Sse |= uint32_t(kFPAllExceptionMasks) << 7;
  }
  LoadX87ControlWord(tModelDefaultWords.X87);
  LoadSseRegister(tModelDefaultWords.Sse & ~kSseExceptionFlags);
  saved_ = 1;
}

void TFPState::Restore() {
  if (!saved_) return;
  // Also undoes the masking of nested calls a fault jumped over.
  tModelDefaultWords = previousDefault_;
  ClearX87Flags();
  LoadX87ControlWord(caller_.X87);
  LoadSseRegister(caller_.Sse & ~kSseExceptionFlags);
  saved_ = 0;
}
