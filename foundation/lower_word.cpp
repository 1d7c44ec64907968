#include "foundation/lower_word.h"

#include <cstdint>
#include <cstring>

namespace {

// ASCII capitals of eight bytes at once to lower case; every other byte,
// also each of 0x80 and above, stays as it is.
inline uint64_t LowerAsciiBytes(uint64_t x) {
  constexpr uint64_t ones = 0x0101010101010101ull;
  constexpr uint64_t high = 0x8080808080808080ull;
  const uint64_t low7 = x & ~high;  // no carry from one byte into the next below
  const uint64_t fromA = low7 + ones * (0x80 - 'A');      // high bit: low7 >= 'A'
  const uint64_t pastZ = low7 + ones * (0x80 - 'Z' - 1);  // high bit: low7 > 'Z'
  const uint64_t capital = fromA & ~pastZ & ~x & high;
  return x | (capital >> 2);  // 0x80 >> 2 is the case bit 0x20
}

inline uint64_t LoadLowerWordBytes(const char* p, size_t n) {
  uint64_t x = 0;
  std::memcpy(&x, p, n);
  return x;
}

// Lowers n bytes from `in` into `out`, n > 8. Lowering is idempotent, so
// the last piece may overlap the one before. Out of line, like the long
// buffer, so that the common short word needs no saved registers.
[[gnu::noinline]] void LowerManyBytes(char* out, const char* in, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t x = LowerAsciiBytes(LoadLowerWordBytes(in + i, 8));
    std::memcpy(out + i, &x, 8);
  }
  const uint64_t x = LowerAsciiBytes(LoadLowerWordBytes(in + n - 8, 8));
  std::memcpy(out + n - 8, &x, 8);
}

[[gnu::noinline]] std::string_view LowerLongWord(std::string& buffer, std::string_view word) {
  buffer.resize(word.size());
  LowerManyBytes(buffer.data(), word.data(), word.size());
  return buffer;
}

}  // namespace

void TLowerWord::Assign(std::string_view word) {
  const char* in = word.data();
  const size_t n = word.size();
  if (n > 16) [[unlikely]] {
    if (n > SmallSize) {
      view_ = LowerLongWord(long_, word);
      return;
    }
    view_ = std::string_view(small_, n);
    LowerManyBytes(small_, in, n);
    return;
  }
  char* out = small_;
  view_ = std::string_view(out, n);
  if (n >= 8) {
    // The two ends, overlapping below 16 bytes.
    const uint64_t a = LowerAsciiBytes(LoadLowerWordBytes(in, 8));
    const uint64_t b = LowerAsciiBytes(LoadLowerWordBytes(in + n - 8, 8));
    std::memcpy(out, &a, 8);
    std::memcpy(out + n - 8, &b, 8);
  } else if (n >= 4) {
    // Both four-byte ends in one word.
    const uint64_t x = LowerAsciiBytes(LoadLowerWordBytes(in, 4) |
                                       LoadLowerWordBytes(in + n - 4, 4) << 32);
    const auto a = static_cast<uint32_t>(x);
    const auto b = static_cast<uint32_t>(x >> 32);
    std::memcpy(out, &a, 4);
    std::memcpy(out + n - 4, &b, 4);
  } else if (n) {
    // One, two or three bytes: the first, the middle and the last.
    const uint64_t x = LowerAsciiBytes(static_cast<unsigned char>(in[0]) |
                                       uint64_t{static_cast<unsigned char>(in[n / 2])} << 8 |
                                       uint64_t{static_cast<unsigned char>(in[n - 1])} << 16);
    out[0] = static_cast<char>(x);
    out[n / 2] = static_cast<char>(x >> 8);
    out[n - 1] = static_cast<char>(x >> 16);
  }
}
