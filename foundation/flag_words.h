#pragma once
// Bits of 32-bit flag words (flags of blocks, connections, buses, windows and
// options).

#include <cstdint>

// Sets (on) or clears the bits of `mask`; returns the word for chaining.
int32_t& SetFlagBits(int32_t& word, int32_t mask, bool on);
uint32_t& SetFlagBits(uint32_t& word, uint32_t mask, bool on);

// Clears every bit of `mask` when any of them is set, else sets them all (a
// mask of which only some bits are set is cleared, not inverted bit by bit):
// the check marks of menu items and tool buttons.
void ToggleFlagBits(int32_t& word, int32_t mask);
void ToggleFlagBits(uint32_t& word, uint32_t mask);
