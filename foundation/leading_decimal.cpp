/*
 * Both overloads hand a pointer range to one template, so UTF-16 and UTF-8 texts follow the same
 * rules and no terminator is needed.
 */
#include "foundation/leading_decimal.h"

#include <limits>

namespace {

template <typename Unit>
int32_t Parse(const Unit* p, const Unit* end) {
  while (p < end && (*p == Unit(' ') || *p == Unit('\t'))) ++p;
  bool negative = false;
  if (p < end && (*p == Unit('-') || *p == Unit('+'))) {
    negative = *p == Unit('-');
    ++p;
  }
  // Accumulate with the sign's own limit so that the most negative value fits.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : int64_t(std::numeric_limits<int32_t>::max());
  int64_t value = 0;
  for (; p < end && *p >= Unit('0') && *p <= Unit('9'); ++p) {
    value = value * 10 + (*p - Unit('0'));
    // Capping after each digit keeps the next step within 64 bits. "-2147483648" reaches its limit
    // exactly, while "2147483648" is capped to 2147483647.
    if (value > limit) value = limit;  // saturate, keep consuming digits
  }
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

int32_t LeadingDecimalInt32(QStringView text) {
  const char16_t* p = text.utf16();
  return Parse(p, p + text.size());
}

int32_t LeadingDecimalInt32(std::string_view text) {
  return Parse(text.data(), text.data() + text.size());
}
