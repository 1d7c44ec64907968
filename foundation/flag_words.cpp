/*
 * Sets, clears and toggles masked bits in place, in the caller's own word.
 */
#include "foundation/flag_words.h"

int32_t& SetFlagBits(int32_t& word, int32_t mask, bool on) {
  word = on ? (word | mask) : (word & ~mask);
  return word;
}

uint32_t& SetFlagBits(uint32_t& word, uint32_t mask, bool on) {
  word = on ? (word | mask) : (word & ~mask);
  return word;
}

// With mask 6, word 2 becomes 0 and word 0 becomes 6.
void ToggleFlagBits(int32_t& word, int32_t mask) { word = (word & mask) ? (word & ~mask) : (word | mask); }

void ToggleFlagBits(uint32_t& word, uint32_t mask) {
  word = (word & mask) ? (word & ~mask) : (word | mask);
}
