/*
 * Gives default block names by kind, splits a name into its stem and trailing number, and finds or
 * replaces the characters a block name may not hold. The functions share no state; the wide split
 * converts to UTF-8 and back around the narrow one.
 */
#include "foundation/block_names.h"

#include "foundation/char_replace.h"
#include "foundation/message_services.h"
#include "foundation/utf_codec.h"

std::string DefaultBlockName(int32_t kind) {
  switch (kind) {
    case kBlockKindSubsystem: return "Sys1";
    case kBlockKindInput: return "Input1";
    case kBlockKindOutput: return "Output1";
    case kBlockKindBusPort: return "Port1";
    default: return "Block1";
  }
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

namespace {

int32_t DecimalValue(const std::string& digits, size_t from) {
  int64_t v = 0;
  for (size_t i = from; i < digits.size(); ++i) {
    v = v * 10 + (digits[i] - '0');
    // Checking after each digit keeps the 64-bit value from overflowing however long the number
    // is: 4294967296 gives 2147483647. No digits at all give 0.
    if (v > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t SplitTrailingNumber(const std::string& name, std::string& stem) {
  size_t last = name.size();
  while (last > 0 && IsAsciiDigit(name[last - 1])) --last;
  // `last` is the length of the stem: everything up to the last non-digit.
  if (last == 0) {
    stem.clear();
    return DecimalValue(name, 0);
  }
  // Only the last run of digits counts: "A12B3" splits into "A12B" and 3.
  if (last == name.size()) {
    stem = name;
    return -1;
  }
  const int32_t number = DecimalValue(name, last);
  stem = name.substr(0, last);
  return number;
}

int32_t SplitTrailingNumberW(const QString& name, QString& stem) {
  std::string utf8Stem;
  // Bytes of non-ASCII characters are never ASCII digits in UTF-8, so the split cannot cut a
  // character in two.
  const int32_t number = SplitTrailingNumber(UStrToUtf8(name), utf8Stem);
  stem = Utf8ToUStr(utf8Stem);
  return number;
}

bool IsCleanBlockName(std::string_view name) {
  return name.find_first_of(":$@") == std::string_view::npos;
}

std::string SanitizeBlockName(const std::string& name, bool report, bool* changed) {
  const bool bad = !IsCleanBlockName(name);
  // Set in both cases, so the caller need not initialise it.
  if (changed) *changed = bad;
  if (!bad) return name;
  if (report)
    MessageByKey(48, "BlockNameContainsInvalidChars",
                 u"Имя блока содержит недопустимые символы \":$@\"");
  // Different names can become equal here, as "a:b" and "a$b" both give "a_b"; uniqueness has to
  // be settled afterwards.
  return ReplaceChars(name, ":$@", "___", 0);
}
