/*
 * Turns a message key and its built-in text into what a message box shows. The translation is
 * looked up through a TInterfaceGroupHolder while Library.CurrentLanguage is set, else the
 * built-in text stays; placeholders are filled afterwards and the result goes to a box function of
 * `Svc`. Those pointers are called without a check, so the Show functions need a completed
 * binding. FormatObjMessage works on its own path, because it also keeps the shared object words
 * up to date.
 */
#include "library_messages.h"

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_state.h"
#include "library_texts.h"
#include "text_helpers.h"

namespace wv3 {

// Each pair works on the result of the pairs before it, so an inserted value is searched again:
// "%a" with the pairs (%a, %b) and (%b, x) ends as "x".
QString FormatWithPlaceholders(const QString& text, TPlaceholders pairs) {
  QString out = text;
  for (const auto& [placeholder, value] : pairs) {
    if (!placeholder) break;
    // An empty search text would match between all characters, so such a pair is passed over while
    // the list goes on.
    if (!*placeholder) continue;
    out.replace(Utf8CStrToUStr(placeholder), value ? Utf8CStrToUStr(value) : QString(),
                Qt::CaseSensitive);
  }
  return out;
}

QString FormatWithNumber(const QString& text, int32_t n) {
  const std::string number = std::to_string(n);
  // The pair holds a bare pointer into `number`, which therefore has to outlive the call.
  return FormatWithPlaceholders(text, {{"%d", number.c_str()}});
}

namespace {
// The translation of one object's text; false when there is none (or
// translation is off).
bool TranslatedLibraryText(const char* group, const char* key, int kind, QString* text) {
  // The language check comes first, so without a language no holder is built and callers fall back
  // to their own text.
  if (Library.CurrentLanguage.isEmpty() || !key) return false;
  TInterfaceGroupHolder holder;
  if (!holder.LoadSingleObject(Utf8CStrToUStr(group), Utf8CStrToUStr(key))) return false;
  return holder.TryGetText(kind, text);
}

QString MessageBoxText(const char* key, const QString& text) {
  QString translated;
  if (!TranslatedLibraryText("Messages", key, 2, &translated)) return text;
  return CrLfToLf(translated);
}

// Null and empty captions differ: a null QString gives a null pointer, an empty one still gives a
// pointer to an empty text.
const ZPX_WCHAR* CaptionChars(const QString& caption) {
  return caption.isNull() ? nullptr : UStrChars(caption);
}
}  // namespace

QString LibraryText(const char* group, const char* key, int kind, const QString& fallback) {
  QString translated;
  if (TranslatedLibraryText(group, key, kind, &translated)) return translated;
  return fallback;
}

int32_t ShowLibraryMessage(const char* key, const QString& text, const QString& caption,
                           int32_t flags) {
  const QString shown = MessageBoxText(key, text);
  return Svc.zpxMessageBoxW(UStrChars(shown), CaptionChars(caption), flags);
}

int32_t ShowBlockLibraryMessage(void* block, const char* key, const QString& text,
                                const QString& caption, int32_t flags) {
  const QString shown = MessageBoxText(key, text);
  return Svc.zpxBlockMessageBoxW(block, UStrChars(shown), CaptionChars(caption), flags);
}

int32_t ShowMessageWithPlaceholders(int32_t flags, const char* key, const QString& text,
                                    TPlaceholders pairs) {
  return ShowMessageWithPlaceholdersCaption(flags, key, text, QString(), pairs);
}

int32_t ShowMessageWithPlaceholdersCaption(int32_t flags, const char* key, const QString& text,
                                           const QString& caption, TPlaceholders pairs) {
  // Translation comes before replacement, so the placeholders of the translated text are filled
  // too, and line breaks inside the values are left as they are.
  const QString shown = FormatWithPlaceholders(MessageBoxText(key, text), pairs);
  return Svc.zpxMessageBoxW(UStrChars(shown), CaptionChars(caption), flags);
}

namespace {
constexpr TLibraryText kObjectWordTexts[] = {TextObjVariable, TextObjConnVariable,
                                             TextObjFunctionalInput, TextObjParameter,
                                             TextObjFunction};
}  // namespace

QString FormatObjMessage(const QString& text, int kind, const char* key) {
  QString message = text;
  if (!Library.CurrentLanguage.isEmpty()) {
    TInterfaceGroupHolder holder;
    const QString group = QStringLiteral("ObjectMsgTexts");
    // The first call with a language loads the whole group, because it needs the five words
    // besides the message; later calls load just the one message object.
    if (!ObjectWordsTranslated()) {
      if (holder.LoadGroup(group)) {
        for (TLibraryText word : kObjectWordTexts) {
          QString translated;
          holder.Select(LibraryTextEntry(word).Key);
          if (holder.TryGetText(1, &translated)) SetLibraryText(word, translated);
        }
      }
      // Set even when the group could not be loaded, so the word lookup is not repeated until
      // ResetLibraryTexts clears the mark.
      SetObjectWordsTranslated();
      if (key) message = holder.ObjectText(key, 2, text);
    } else if (key && holder.LoadSingleObject(group, Utf8CStrToUStr(key))) {
      message = holder.TextOrDefault(2, text);
    }
  }
  // The table is indexed by kind: 3 gives TextObjParameter, while 0, -1 or 9 give TextObjVariable
  // without touching the table out of range.
  const TLibraryText word =
      kind >= ObjConnVariable && kind <= ObjFunction ? kObjectWordTexts[kind] : TextObjVariable;
  message.replace(QStringLiteral("$OBJ"), wv3::LibraryText(word), Qt::CaseSensitive);
  return message;
}

}  // namespace wv3
