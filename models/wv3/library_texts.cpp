/*
 * Keeps the current wording of the library's own texts apart from their fixed keys and defaults.
 * The values start as the defaults, and TranslateLibraryTexts overwrites the leading ones on load.
 * The object words follow later through SetLibraryText, with a flag that records that their lookup
 * has been done. TLibraryText is the index into both arrays.
 */
#include "library_texts.h"

#include <array>

#include "interface_group_holder.h"

namespace wv3 {

namespace {
// The order must match TLibraryText, since entries are found by position: TextHelpButton is 2 and
// so means "_HelpButton". A new text needs its place in both, and one to be translated on load
// must stand before the object words.
const TLibraryTextEntry kWv3LibraryTexts[LibraryTextCount] = {
    {"_OKButton", 1, "OK"},
    {"_CancelButton", 1, "Отмена"},
    {"_HelpButton", 1, "Справка"},
    {"_FuncSyntaxCheck", 1, "Проверка синтаксиса функции"},
    {"_EditLockedByConnection", 2, "(заблокировано связью)"},
    {"_NoConnection", 2, "(связь не подключена)"},
    {"_FuncListNoTitle", 2, "(без названия)"},
    {"_FuncListConnVar", 2, "(переменная связи: %NAME)"},
    {"_DataFromInputPrefix", 2, "Значение с входа"},
    {"Func_VarTextPrefix", 2, "функция"},
    {"Variable", 0, "Переменная"},
    {"ConnVariable", 0, "Переменная связи"},
    {"FunctionalInput", 0, "Вход функции"},
    {"Parameter", 0, "Параметр"},
    {"Function", 0, "Функция"},
};

// A static inside the function is built on first use, so the texts are ready even when the
// load-time entry asks before this unit's initialisers have run.
std::array<QString, LibraryTextCount>& Wv3TextValues() {
  static std::array<QString, LibraryTextCount> values = [] {
    std::array<QString, LibraryTextCount> v;
    for (int i = 0; i < LibraryTextCount; ++i) v[i] = QString::fromUtf8(kWv3LibraryTexts[i].Default);
    return v;
  }();
  return values;
}
}  // namespace

const TLibraryTextEntry& LibraryTextEntry(TLibraryText text) { return kWv3LibraryTexts[text]; }

// The reference points at the stored value, so a later SetLibraryText or reset shows through it;
// copy the text to keep it.
const QString& LibraryText(TLibraryText text) { return Wv3TextValues()[text]; }

void SetLibraryText(TLibraryText text, const QString& value) { Wv3TextValues()[text] = value; }

namespace {
bool Wv3ObjectWordsTranslated = false;
}  // namespace

bool ObjectWordsTranslated() { return Wv3ObjectWordsTranslated; }

void SetObjectWordsTranslated() { Wv3ObjectWordsTranslated = true; }

void ResetLibraryTexts() {
  Wv3ObjectWordsTranslated = false;
  for (int i = 0; i < LibraryTextCount; ++i)
    Wv3TextValues()[i] = QString::fromUtf8(kWv3LibraryTexts[i].Default);
}

void TranslateLibraryTexts() {
  TInterfaceGroupHolder group;
  if (!group.LoadGroup(QStringLiteral("General"))) return;
  // Covers indexes 0 to 9, "_OKButton" to "Func_VarTextPrefix"; the object words from index 10 on
  // are left to FormatObjMessage.
  for (int i = 0; i < kLoadTranslatedTexts; ++i) {
    group.Select(kWv3LibraryTexts[i].Key);
    group.TryGetText(kWv3LibraryTexts[i].Kind, &Wv3TextValues()[i]);
  }
}

}  // namespace wv3
