#include "foundation/lower_word.h"

void TLowerWord::AssignLonger(std::string_view word) {
  const char* in = word.data();
  const size_t n = word.size();
  char* out = small_;
  if (n > SmallSize) {
    long_.resize(n);
    out = long_.data();
  }
  // Eight bytes at a time, the last piece overlapping the one before.
  for (size_t i = 0; i + 8 <= n; i += 8) {
    const uint64_t x = LowerAsciiBytes(LoadBytes(in + i, 8));
    std::memcpy(out + i, &x, 8);
  }
  const uint64_t x = LowerAsciiBytes(LoadBytes(in + n - 8, 8));
  std::memcpy(out + n - 8, &x, 8);
  view_ = std::string_view(out, n);
}
