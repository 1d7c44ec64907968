/*
 * Turns message templates into UTF-8 text by putting values in place of names. The UTF-16 entry
 * points convert the text first, and ReplaceAll then rewrites that one string in place. A list is
 * worked off pair by pair, each pair searching the result of the one before.
 */
#include "foundation/placeholders.h"

#include <charconv>

#include "foundation/utf_codec.h"

namespace {

void ReplaceAll(std::string& text, const std::string& name, const char* value) {
  if (name.empty()) return;  // an empty name would match everywhere
  const std::string v = value ? value : "";
  size_t pos = 0;
  while ((pos = text.find(name, pos)) != std::string::npos) {
    text.replace(pos, name.size(), v);
    // Going on behind the inserted value keeps a value that contains its own name from looping:
    // "%d" filled with "%d%d" is passed over whole.
    pos += v.size();
  }
}

std::string Fill(std::string text, const char* const* list) {
  if (!list) return text;
  for (; list[0]; list += 2) ReplaceAll(text, list[0], list[1]);
  return text;
}

std::string PlaceholderNumber(int64_t number) {
  // The longest int64_t takes 20 characters with its sign, so to_chars has room and ec needs no
  // check.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

}  // namespace

std::string ReplacePlaceholdersV(const char16_t* text, const char* const* list) {
  return Fill(WideToUtf8(text), list);
}

std::string ReplacePlaceholdersUtf8V(const char* text, const char* const* list) {
  return Fill(text ? std::string(text) : std::string(), list);
}

std::string InsertNumber(const char16_t* text, int64_t number) {
  std::string result = WideToUtf8(text);
  ReplaceAll(result, "%d", PlaceholderNumber(number).c_str());
  return result;
}

std::string InsertNumberUtf8(const char* text, int64_t number) {
  // Through the codec, so that a malformed text reads as the rest of the
  // program reads it.
  const QString wide = Utf8BufToUnicode(text);
  return InsertNumber(UStrChars(wide), number);
}

std::string InsertString(const char16_t* text, const std::string& value) {
  std::string result = WideToUtf8(text);
  ReplaceAll(result, "%s", value.c_str());
  return result;
}
