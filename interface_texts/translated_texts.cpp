/*
 * Looks up single texts in the current language file and gives them as UTF-8, falling back to the
 * caller's default. TranslatedMessageV fills placeholders in what TranslatedText returns, while
 * AlignmentText puts its line together from general words.
 */
#include "interface_texts/translated_texts.h"

#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "foundation/placeholders.h"

std::string TranslatedText(const char* section, const char* key, int32_t kind,
                           const char16_t* defaultText) {
  // Without a language or a key the file is not touched at all.
  if (!key || CurrentInterfaceLanguage.GetUtf8().empty()) return WideToUtf8(defaultText);
  TInterfaceGroupHolder holder;
  holder.LoadObject(GetLanguageFilePath(), section ? section : "Messages", key);
  return WideToUtf8(holder.GetWideText(kind, defaultText));
}

std::string TranslatedMessageV(const char* section, const char* key, int32_t kind,
                               const char16_t* defaultText, const char* const* list) {
  const std::string text = TranslatedText(section, key, kind, defaultText);
  return ReplacePlaceholdersUtf8V(text.c_str(), list);
}

// Index 5 gives 5 / 3 = 1 and 5 % 3 = 2, so centre and bottom; index 6 gives 2 and 0, so right and
// top.
std::string AlignmentText(int32_t index) {
  const int32_t horizontal = index / 3;
  const int32_t vertical = index % 3;
  const TGeneralWord h = horizontal == 0 ? gwText_Hleft
                         : horizontal == 2 ? gwText_Hright
                                           : gwText_Hmiddle;
  const TGeneralWord v = vertical == 0 ? gwText_Vtop : vertical == 2 ? gwText_Vbottom : gwText_Vmiddle;
  const std::string hText = UnicodeStrToUtf8(GeneralWord(h));
  const std::string vText = UnicodeStrToUtf8(GeneralWord(v));
  return ReplacePlaceholders(UStrChars(GeneralWord(gwTextAlignHint)), "%HORZ", hText.c_str(),
                             "%VERT", vText.c_str());
}
