#pragma once
// The scheme's translation languages: the list of language names, the
// current one, the CSV delimiter of translation tables and the translation
// file. Text schemes keep it as the "languages" block.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TBaseIO;
class TTextFileStack;

class TTranslLanguages {
 public:
  std::vector<std::string> Names;  // UTF-8, in list order
  int32_t Current = -1;            // index into Names; -1: none
  char Quote = '"';
  char Delimiter = ',';
  QString File;  // translation file; empty: none

  void Clear();
  bool Empty() const { return Names.empty(); }
};

// A delimiter the translation tables can split at: one ASCII character
// (they split at a byte, so the first byte of a longer UTF-8 character
// would not be that character).
bool IsCsvDelimiterKept(char c);

// The loaded scheme's languages (main thread only).
TTranslLanguages& SchemeLanguages();

// The "languages" block at `level` followed by an empty line; nothing (and
// true) for a missing or empty list. False when a write failed.
bool WriteSchemeLanguagesText(TBaseIO* stream, const TTranslLanguages* languages, int32_t level);
// Reads the block after its keyword line through its "end"; false when the
// text ended first. Unknown lines are skipped. A null list reads nothing.
bool ReadSchemeLanguagesText(TTextFileStack& reader, TTranslLanguages* languages);
