#pragma once
// The library's message boxes and texts by key: Russian built-in texts,
// replaced by the library's translation when the program runs with an
// interface language, shown with the program's message boxes.

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace wv3 {

// (placeholder, value) pairs in UTF-8, replaced in order; the list ends at
// the first null placeholder, a null value replaces by nothing.
using TPlaceholders = std::initializer_list<std::pair<const char*, const char*>>;

// Every placeholder replaced by its value (case-sensitive).
QString FormatWithPlaceholders(const QString& text, TPlaceholders pairs);
// The one placeholder "%d" replaced by the decimal text of `n`.
QString FormatWithNumber(const QString& text, int32_t n);

// The translated text of `key` in `group` of kind `kind`; `fallback`
// (empty for a null one) when translation is off, the key is null or the
// translation lacks it.
QString LibraryText(const char* group, const char* key, int kind, const QString& fallback);

// A message of group "Messages" (its text of kind 2; a translated text has
// CR LF made LF) in a box of the program; a null caption is the main
// window's. The box's answer.
int32_t ShowLibraryMessage(const char* key, const QString& text, const QString& caption,
                           int32_t flags);
// The same with a line naming the block above it (null: the calling block).
int32_t ShowBlockLibraryMessage(void* block, const char* key, const QString& text,
                                const QString& caption, int32_t flags);
// The message with its placeholders replaced, without and with a caption.
int32_t ShowMessageWithPlaceholders(int32_t flags, const char* key, const QString& text,
                                    TPlaceholders pairs);
int32_t ShowMessageWithPlaceholdersCaption(int32_t flags, const char* key, const QString& text,
                                           const QString& caption, TPlaceholders pairs);

// The kinds of object a message may name with "$OBJ".
enum TObjMessageKind : int {
  ObjValueVariable = 0, ObjConnVariable = 1, ObjFunctionInput = 2, ObjParameter = 3,
  ObjFunction = 4
};
// The message `key` of group "ObjectMsgTexts" (kind 2), else `text`, with
// every "$OBJ" made the word of `kind` (the value variable's for any kind
// not listed). The words are translated once, on the first call with
// translation on.
QString FormatObjMessage(const QString& text, int kind, const char* key);

}  // namespace wv3
