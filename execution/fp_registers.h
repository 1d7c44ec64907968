#pragma once
// The x87 and SSE control and status registers, read and loaded directly.
// Loading the SSE register costs next to nothing while its control bits
// stay as they are (only the exception flags change); reading it, or the
// x87 status word, waits for every floating-point operation in flight.

#include <cstdint>

inline uint16_t ReadX87ControlWord() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void LoadX87ControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// Into a register: a store to memory and its load back would come on top.
inline uint16_t ReadX87StatusWord() {
  uint16_t word;
  __asm__ volatile("fnstsw %0" : "=a"(word));
  return word;
}

inline uint32_t ReadSseRegister() {
  uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}

inline void LoadSseRegister(uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value)); }
// The word loaded from where it is kept, without a copy.
inline void LoadSseRegisterFrom(const uint32_t& word) {
  __asm__ volatile("ldmxcsr %0" : : "m"(word));
}
