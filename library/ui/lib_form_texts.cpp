/*
 * Loads a library window's run-time texts from an interface group by walking a table that ties a
 * key and a kind to a string member. The value a string holds at that moment is passed as the
 * fallback, so the built-in Russian text serves until a translation replaces it. The two root
 * captions work the same way but live in function-local statics shared by the whole program, which
 * TranslateLibraryRootTitles changes in place.
 */
#include "library/ui/lib_form_texts.h"

#include "interface_texts/interface_group_holder.h"

namespace {

struct TLibFormTextRow {
  const char* Key;
  int32_t Kind;
  // A pointer to member, not to a string: the table is constant and serves whichever TLibFormTexts
  // object Load runs on.
  QString TLibFormTexts::*Text;
};

// Key and kind together pick a text: "_ReplaceObjectMsg" appears twice, once for the message and
// once for its title. CreateLibrary, HideInCurrentConfig and MakeStdBlock have no row, so Load
// leaves them alone.
constexpr TLibFormTextRow kLibFormTextRows[] = {
    {"_TooManyFolders", kTextMessage, &TLibFormTexts::TooManyFolders},
    {"M_CreateFolder", kTextCaption, &TLibFormTexts::CreateFolder},
    {"_ReplaceObjectMsg", kTextMessage, &TLibFormTexts::ReplaceObjectMsg},
    {"_ReplaceObjectMsg", kTextTitle, &TLibFormTexts::ReplaceObjectCaption},
    {"Status_Lib", kTextMessage, &TLibFormTexts::StatusLib},
    {"Status_Block", kTextMessage, &TLibFormTexts::StatusBlock},
    {"Status_Selected", kTextMessage, &TLibFormTexts::StatusSelected},
    {"Col_Name", kTextMessage, &TLibFormTexts::ColName},
    {"Col_Std_Block", kTextMessage, &TLibFormTexts::ColStdBlock},
    {"Col_Std_Folder", kTextMessage, &TLibFormTexts::ColStdFolder},
    {"Col_Hidden_Block", kTextMessage, &TLibFormTexts::ColHiddenBlock},
    {"Col_Hidden_Folder", kTextMessage, &TLibFormTexts::ColHiddenFolder},
    {"Menu_ShowInCurrentConfig", kTextCaption, &TLibFormTexts::ShowInCurrentConfig},
    {"Menu_MakeNonStdBlock", kTextCaption, &TLibFormTexts::MakeNonStdBlock},
    {"Menu_MakeStdLib", kTextCaption, &TLibFormTexts::MakeStdLib},
    {"Menu_MakeNonStdLib", kTextCaption, &TLibFormTexts::MakeNonStdLib},
    {"ConfigInCaption", kTextOther, &TLibFormTexts::ConfigInCaption},
};

// The fallback goes in as UTF-16 and the answer comes back as UTF-8, so both are converted here.
QString LibFormInterfaceText(TInterfaceGroupHolder& holder, const char* key, int32_t kind,
                             const QString& fallback) {
  const std::u16string fallbackText = fallback.toStdU16String();
  return QString::fromStdString(
      InterfaceText(holder, QString::fromLatin1(key), kind, fallbackText.c_str()));
}

}  // namespace

void TLibFormTexts::Load(TInterfaceGroupHolder& holder) {
  // The fallback is the member's current value. After a second Load, a key absent from the new
  // group therefore keeps the earlier translation, not the Russian default.
  for (const TLibFormTextRow& row : kLibFormTextRows)
    this->*row.Text = LibFormInterfaceText(holder, row.Key, row.Kind, this->*row.Text);
}

// Returns the stored string itself, so assigning to the result changes the caption for later
// callers.
QString& LibraryRootTitle() {
  static QString title = QStringLiteral("Библиотеки");
  return title;
}

QString& PanelRootTitle() {
  static QString title = QStringLiteral("Панель блоков");
  return title;
}

void TranslateLibraryRootTitles(TInterfaceGroupHolder& holder) {
  LibraryRootTitle() = LibFormInterfaceText(holder, "_LibRoot", kTextCaption, LibraryRootTitle());
  PanelRootTitle() = LibFormInterfaceText(holder, "_PanelRoot", kTextCaption, PanelRootTitle());
}
