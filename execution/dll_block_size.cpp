/*
 * Turns the text of two size fields into 32-bit integers and writes them through the caller's
 * pointers, skipping a null one.
 */
#include "execution/dll_block_size.h"

#include <limits>

int32_t ReadBlockSizeText(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // Accumulated as a negative number, so that the lowest value fits.
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 - (text[i].unicode() - u'0');
    // Testing after each digit means a step starts no lower than kLow, so the 64-bit product
    // cannot overflow.
    if (value < kLow) {
      value = kLow - 1;  // saturated; later digits cannot bring it back
      break;
    }
  }
  if (negative) return value < kLow ? static_cast<int32_t>(kLow) : static_cast<int32_t>(value);
  // "2147483648" reaches kLow without saturating, so its negation is one above kHigh and becomes
  // 2147483647.
  if (-value > kHigh) return static_cast<int32_t>(kHigh);
  return static_cast<int32_t>(-value);
}

void TDllBlockSize::Store(const QString& widthText, const QString& heightText) const {
  if (Width) *Width = ReadBlockSizeText(widthText);
  if (Height) *Height = ReadBlockSizeText(heightText);
}
