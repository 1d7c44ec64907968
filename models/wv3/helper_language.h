#pragma once
// A lookup of one message outside any form, made when the program has an
// interface language at the moment of the lookup.

#include <cstdint>
#include <string>

namespace wv3 {

class Wv3_HelperLanguage {
 public:
  Wv3_HelperLanguage() = default;
  ~Wv3_HelperLanguage();
  Wv3_HelperLanguage(const Wv3_HelperLanguage&) = delete;
  Wv3_HelperLanguage& operator=(const Wv3_HelperLanguage&) = delete;

  // When the program runs with a language now: the object `key` of group
  // "Messages" of the library's translation, its line breaks converted by
  // the program. Whether it was found.
  bool LoadMessage(const char* key);
  // The loaded object's first text, whatever its kind, else `fallback`.
  std::string FirstText(const char* fallback) const;

 private:
  void* Object = nullptr;
  int32_t Loaded = 0;
  char* FileName = nullptr;  // the program's copy
};

// The message `key` (its first text, else `fallback`) in an information box.
void ShowHelperLanguageMessage(const char* key, const char* fallback);

}  // namespace wv3
