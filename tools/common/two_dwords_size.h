#pragma once
// An unsigned 64-bit size or file position held as two 32-bit words, the
// high word first, as the tools' records store them. Adding and subtracting
// a 32-bit count carry into and borrow from the high word.

#include <cstdint>

struct TTwoDWordsSize {
  uint32_t High = 0;
  uint32_t Low = 0;

  static TTwoDWordsSize From(uint64_t value) {
    return {static_cast<uint32_t>(value >> 32), static_cast<uint32_t>(value)};
  }
  uint64_t Value() const { return (static_cast<uint64_t>(High) << 32) | Low; }

  void Add(uint32_t count) {
    const uint32_t before = Low;
    Low += count;
    if (Low < before) ++High;
  }
  void Subtract(uint32_t count) {
    if (count > Low) --High;
    Low -= count;
  }
  double ToDouble() const {
    return High == 0 ? static_cast<double>(Low) : static_cast<double>(High) * 4294967296.0 + Low;
  }

  friend bool operator==(const TTwoDWordsSize& a, const TTwoDWordsSize& b) {
    return a.High == b.High && a.Low == b.Low;
  }
  friend bool operator<(const TTwoDWordsSize& a, const TTwoDWordsSize& b) {
    return a.Value() < b.Value();
  }
  friend bool operator>(const TTwoDWordsSize& a, const TTwoDWordsSize& b) { return b < a; }
};
