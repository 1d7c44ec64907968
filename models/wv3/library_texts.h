#pragma once
// The library's own words: Russian defaults, replaced on load by their
// translations of the group "General" (the object words later, on first
// use, by the helper layer).

#include <QString>

namespace wv3 {

enum TLibraryText {
  TextOkButton, TextCancelButton, TextHelpButton, TextFuncSyntaxCheck,
  TextEditLockedByConnection, TextNoConnection, TextFuncListNoTitle, TextFuncListConnVar,
  TextDataFromInputPrefix, TextFuncVarTextPrefix,
  // The object words that replace "$OBJ" in messages.
  TextObjVariable, TextObjConnVariable, TextObjFunctionalInput, TextObjParameter,
  TextObjFunction,
  LibraryTextCount
};
// The texts translated on load come first.
constexpr int kLoadTranslatedTexts = TextFuncVarTextPrefix + 1;

struct TLibraryTextEntry {
  const char* Key;
  int Kind;  // the text kind of the key's translation (0: none on load)
  const char* Default;
};
const TLibraryTextEntry& LibraryTextEntry(TLibraryText text);

// The current text (the translation once loaded, else the default).
const QString& LibraryText(TLibraryText text);
void SetLibraryText(TLibraryText text, const QString& value);
// Every text back to its default (the object words no longer translated).
void ResetLibraryTexts();
// Whether the object words hold their translations (set once they were
// looked up with translation on).
bool ObjectWordsTranslated();
void SetObjectWordsTranslated();
// Replaces the load-translated texts by the group "General" of the
// current language where it has them.
void TranslateLibraryTexts();

}  // namespace wv3
