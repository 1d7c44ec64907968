/*
 * Loads one group, or one object of a group, from a translation file into its own table and
 * answers text look-ups, falling back to the caller's default. Group and Object point into that
 * table. Object acts as a cursor: GetText and GetObjectText move it, and the look-ups by kind or
 * name read whatever it points to, so an object must be selected first. The free functions at the
 * end use the holder to fetch single texts and to translate the general words.
 */
#include "interface_texts/interface_group_holder.h"

#include "foundation/progress_hooks.h"

#include "foundation/interface_binary_file.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_paths.h"

TInterfaceGroupHolder::~TInterfaceGroupHolder() { TInterfaceGroupHolder::Clear(); }

void TInterfaceGroupHolder::Clear() {
  // Both pointers refer to entries of the table, so they are dropped before the table is emptied.
  Group = nullptr;
  Object = nullptr;
  TInterfaceGroups::Clear();
}

TInterfaceGroup* TInterfaceGroupHolder::LoadGroup(const QString& path, const char* groupName) {
  Clear();
  // Object stays null after this, so look-ups by kind give defaults until GetText or GetObjectText
  // selects one.
  Group = LoadInterfaceGroup(*this, path, groupName, Mode);
  return Group;
}

TInterfaceObject* TInterfaceGroupHolder::LoadObject(const QString& path, const char* groupName,
                                                    const char* key) {
  Clear();
  TInterfaceGroup* group = nullptr;
  Object = LoadInterfaceGroupObject(*this, path, groupName, Mode, &group, key);
  Group = group;
  return Object;
}

std::string TInterfaceGroupHolder::GetText(const char* key, int32_t kind,
                                           const char* defaultText) {
  if (!Group) return defaultText ? defaultText : "";
  // An unknown key sets Object to null, so later look-ups by kind also give their defaults, not
  // the previous object's texts.
  Object = Group->FindObject(key ? key : "");
  return GetParamText(kind, defaultText);
}

std::string TInterfaceGroupHolder::GetParamText(int32_t kind, const char* defaultText) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByKind(kind) : nullptr;
  if (p) return p->ValueText();
  // A null default becomes an empty string, because std::string cannot be built from null.
  return defaultText ? defaultText : "";
}

bool TInterfaceGroupHolder::TryGetText(int32_t kind, std::string& text) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByKind(kind) : nullptr;
  // Accepts type 'S' alone, whereas GetParamText takes the ValueText of any type. On false `text`
  // is left as it was, which ReplaceText relies on.
  if (!p || p->Type() != 'S' || !p->Text()) return false;
  text = p->Text();
  return true;
}

bool TInterfaceGroupHolder::ReplaceText(int32_t kind, QString& text) const {
  std::string utf8 = UnicodeStrToUtf8(text);
  const bool found = TryGetText(kind, utf8);
  // Runs in both cases; when nothing was found, the text is simply converted back from its own
  // UTF-8 form.
  text = Utf8StrToUnicode(utf8);
  return found;
}

const char* TInterfaceGroupHolder::GetTextU8(int32_t kind, const char* defaultText) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByKind(kind) : nullptr;
  // The pointer is not a copy, so do not keep it beyond the next Clear or load.
  return p && p->Type() == 'S' && p->Text() ? p->Text() : defaultText;
}

const char16_t* TInterfaceGroupHolder::GetWideText(int32_t kind,
                                                   const char16_t* defaultText) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByKind(kind) : nullptr;
  return p ? p->WideText() : defaultText;
}

const char16_t* TInterfaceGroupHolder::GetObjectText(const char* name, int32_t kind,
                                                     const char16_t* defaultText) {
  // This early return leaves Object where it was; past it, the cursor moves even if the name is
  // not found.
  if (!Group || !name) return defaultText;
  Object = Group->FindObject(name);
  return GetWideText(kind, defaultText);
}

const char* TInterfaceGroupHolder::GetParamByNameU8(const char* name,
                                                    const char* defaultText) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByName(name) : nullptr;
  if (!p) return defaultText;
  // Must come before the text is fetched, so that a parameter holding a number has a text to give.
  p->MakeIntText();
  return p->Text();
}

const char16_t* TInterfaceGroupHolder::GetParamByNameW(const char16_t* name,
                                                       const char16_t* defaultText) const {
  if (!Object || !name) return defaultText;
  TInterfaceObjectParam* p = Object->FindParamByName(WideToUtf8(name).c_str());
  if (!p) return defaultText;
  p->MakeIntText();
  return p->WideText();
}

const char* TInterfaceGroupHolder::GetListTextU8(int32_t kind, const char* list) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByKind(kind) : nullptr;
  const char* result = p ? p->SubstituteList(list) : nullptr;
  // A null or empty substitute means no translation, and the caller's own list is returned.
  return result && *result ? result : list;
}

const char16_t* TInterfaceGroupHolder::GetListTextW(int32_t kind, const char16_t* list) const {
  TInterfaceObjectParam* p = Object ? Object->FindParamByKind(kind) : nullptr;
  const char16_t* result = p ? p->SubstituteListW(list) : nullptr;
  return result && *result ? result : list;
}

void TInterfaceGroupHolder::SetParamByName(const char* name, const char* text) {
  if (Object) Object->SetTextByName(name, text, false);
}

std::string InterfaceText(TInterfaceGroupHolder& holder, const QString& key, int32_t kind,
                          const char16_t* defaultText) {
  const std::string utf8Key = UnicodeStrToUtf8(key);
  const std::string utf8Default = WideToUtf8(defaultText);
  return holder.GetText(utf8Key.c_str(), kind, utf8Default.c_str());
}

std::string LoadInterfaceText(const char* group, const char* key, int32_t kind,
                              const char* defaultText) {
  TInterfaceGroupHolder holder;
  // The result needs no test: if nothing was loaded, Object is null and the default is returned.
  // The text is returned as a string because the holder ends with this call.
  holder.LoadObject(GetLanguageFilePath(), group, key);
  return holder.GetParamText(kind, defaultText);
}

void TranslateGeneralWords() {
  // File reads show their progress with the (translated) general word.
  SetLoadingProgressTextSource([] { return GeneralWord(gwLoadingProgress); });
  const QString path = GetLanguageFilePath();
  if (path.isEmpty()) return;
  TInterfaceGroupHolder holder;
  if (!holder.LoadGroup(path, "General")) return;
  for (int32_t i = 0; i < GeneralWordCount; ++i) {
    const auto word = static_cast<TGeneralWord>(i);
    const TGeneralWordInfo& info = GeneralWordInfo(word);
    holder.Object = holder.Group->FindObject(info.Key);
    // Starts from the current word, so one without a translation is written back with its text
    // kept.
    QString text = GeneralWord(word);
    holder.ReplaceText(info.Kind, text);
    SetGeneralWord(word, text);
  }
}
