#pragma once
// Single translated texts, read on their own: a section (a group of the
// translation file; null means "Messages"), a key (an object of that group)
// and a text kind, with the built-in Russian text as default. Every call
// reads the current language file again; nothing is cached, so these serve
// messages shown one at a time, not loops over many texts.

#include <cstdint>
#include <string>
#include <type_traits>

// The text, or the default when no language is chosen, the key is null or
// the file, group, object or kind is missing. UTF-8.
std::string TranslatedText(const char* section, const char* key, int32_t kind,
                           const char16_t* defaultText);
// TranslatedText with its placeholders filled (pairs as in placeholders.h).
std::string TranslatedMessageV(const char* section, const char* key, int32_t kind,
                               const char16_t* defaultText, const char* const* list);
template <class... TPairs>
std::string TranslatedMessage(const char* section, const char* key, int32_t kind,
                              const char16_t* defaultText, TPairs... pairs) {
  static_assert((std::is_convertible_v<TPairs, const char*> && ...), "pairs are UTF-8 C texts");
  const char* list[] = {static_cast<const char*>(pairs)..., nullptr};
  return TranslatedMessageV(section, key, kind, defaultText, list);
}

// "Положение текста: %HORZ %VERT" (the general word) for an alignment index
// 0..8: horizontal by index / 3 (0 left, 2 right, else centre), vertical by
// index % 3 (0 top, 2 bottom, else middle), each a general word.
std::string AlignmentText(int32_t index);
