#pragma once
// Named placeholders in message texts ("%NAME", "%OLD", "%d", "%s" ...) are
// filled by plain replacement, never by printf formatting: for each (name,
// value) pair in list order, every occurrence of the name in the text so far
// is replaced by the value. A value that holds the name of a later pair is
// therefore filled as well; inserted text is never re-scanned by its own pair.
//
// A placeholder list is a C array of UTF-8 texts: name, value, name, value,
// ..., ended by a null name. A null value counts as the empty text.

#include <cstdint>
#include <string>
#include <type_traits>

// The list forms. `text` null gives an empty start.
std::string ReplacePlaceholdersV(const char16_t* text, const char* const* list);
std::string ReplacePlaceholdersUtf8V(const char* text, const char* const* list);

// The pairs as arguments: ReplacePlaceholders(u"%NAME: %d", "%NAME", name, "%d", "12").
template <class... TPairs>
std::string ReplacePlaceholders(const char16_t* text, TPairs... pairs) {
  static_assert((std::is_convertible_v<TPairs, const char*> && ...), "pairs are UTF-8 C texts");
  const char* list[] = {static_cast<const char*>(pairs)..., nullptr};
  return ReplacePlaceholdersV(text, list);
}
template <class... TPairs>
std::string ReplacePlaceholdersUtf8(const char* text, TPairs... pairs) {
  static_assert((std::is_convertible_v<TPairs, const char*> && ...), "pairs are UTF-8 C texts");
  const char* list[] = {static_cast<const char*>(pairs)..., nullptr};
  return ReplacePlaceholdersUtf8V(text, list);
}

// Every "%d" replaced by `number` in decimal; the result is UTF-8.
std::string InsertNumber(const char16_t* text, int64_t number);
std::string InsertNumberUtf8(const char* text, int64_t number);
// Every "%s" replaced by `value` (UTF-8); the result is UTF-8.
std::string InsertString(const char16_t* text, const std::string& value);
