#pragma once
// A word at a keyword position of a text line, lowered to ASCII lower case
// in a small buffer of its own, so that the readers of the text formats can
// compare it with their keywords without an allocation per word. Compared
// as a view: the lengths first, then the bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class TLowerWord {
 public:
  TLowerWord() = default;
  // Inlined into the caller, so that a word costs one call (Assign's).
  [[gnu::always_inline]] explicit TLowerWord(std::string_view word) { Assign(word); }
  TLowerWord(const TLowerWord&) = delete;
  TLowerWord& operator=(const TLowerWord&) = delete;

  // Inline for words up to 16 bytes, the keywords: their two ends lowered
  // eight (or four) bytes at a time, overlapping (lowering is idempotent).
  void Assign(std::string_view word) {
    const size_t n = word.size();
    if (n > 16) {
      AssignLonger(word);
      return;
    }
    const char* in = word.data();
    char* out = small_;
    view_ = std::string_view(out, n);
    if (n >= 8) {
      const uint64_t a = LowerAsciiBytes(LoadBytes(in, 8));
      const uint64_t b = LowerAsciiBytes(LoadBytes(in + n - 8, 8));
      std::memcpy(out, &a, 8);
      std::memcpy(out + n - 8, &b, 8);
    } else if (n >= 4) {
      const uint64_t x = LowerAsciiBytes(LoadBytes(in, 4) | LoadBytes(in + n - 4, 4) << 32);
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
  std::string_view View() const { return view_; }
  bool empty() const { return view_.empty(); }
  std::string Str() const { return std::string(view_); }
  operator std::string_view() const { return view_; }

  friend bool operator==(const TLowerWord& word, std::string_view keyword) {
    return word.view_ == keyword;
  }

 private:
  static constexpr size_t SmallSize = 48;
  char small_[SmallSize];
  std::string long_;  // words longer than the small buffer
  std::string_view view_;

  // ASCII capitals of eight bytes at once to lower case; every other byte,
  // also each of 0x80 and above, stays as it is.
  static uint64_t LowerAsciiBytes(uint64_t x) {
#if defined(__SSE2__) && defined(__x86_64__)
    // Shifted by 128 - 'A', the capitals are the 26 lowest signed bytes.
    const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(x));
    const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(128 - 'A')));
    const __m128i capital = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + 26)));
    return static_cast<uint64_t>(
        _mm_cvtsi128_si64(_mm_or_si128(v, _mm_and_si128(capital, _mm_set1_epi8(0x20)))));
#else
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t high = 0x8080808080808080ull;
    const uint64_t low7 = x & ~high;  // no carry from one byte into the next below
    const uint64_t fromA = low7 + ones * (0x80 - 'A');      // high bit: low7 >= 'A'
    const uint64_t pastZ = low7 + ones * (0x80 - 'Z' - 1);  // high bit: low7 > 'Z'
    const uint64_t capital = fromA & ~pastZ & ~x & high;
    return x | (capital >> 2);  // 0x80 >> 2 is the case bit 0x20
#endif
  }
  static uint64_t LoadBytes(const char* p, size_t n) {
    uint64_t x = 0;
    std::memcpy(&x, p, n);
    return x;
  }
  // Words above 16 bytes, in the small or the long buffer.
  void AssignLonger(std::string_view word);
};
