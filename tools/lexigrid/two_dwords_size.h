#pragma once
// An unsigned 64-bit size or file position held as two 32-bit words, the
// high word first, as the table files store them.

#include <cstdint>

namespace lexigrid {

struct TwoDwordsSize {
  uint32_t High = 0;
  uint32_t Low = 0;

  static TwoDwordsSize From(uint64_t value) {
    return {static_cast<uint32_t>(value >> 32), static_cast<uint32_t>(value)};
  }
  uint64_t Value() const { return (static_cast<uint64_t>(High) << 32) | Low; }

  void Add(uint32_t a) {
    const uint32_t before = Low;
    Low += a;
    if (Low < before) ++High;
  }
  void Subtract(uint32_t a) {
    if (a > Low) --High;
    Low -= a;
  }
};

}  // namespace lexigrid
