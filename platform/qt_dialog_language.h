#pragma once
// Qt's own dialogs (file, print, colour and font dialogs, the standard
// buttons of message boxes) speak the interface language: Qt's translations
// of its base module ("qtbase_<locale>.qm", from Qt's translations folder)
// are installed for the language that is current. Main thread only.

#include <QString>

#include <string>

// The locale whose Qt translations belong to an interface language: the
// built-in texts (empty name or "Default") are Russian; a language folder
// named by a locale code ("de", "pt_BR") or by a language's English or own
// name ("English", "Deutsch", "Русский") gives that language; anything else
// gives an empty text (Qt keeps its English texts).
QString QtLocaleOfInterfaceLanguage(const std::string& language);

// Replaces the Qt translations installed by an earlier call with those of
// `language`; `folder` empty means Qt's own translations folder. True when a
// translation file was found and installed; false leaves Qt's English texts.
bool InstallQtDialogTranslations(const std::string& language, const QString& folder = QString());

// The locale of the interface language the last call above was given (its
// dates and sizes are those the file dialogs show); empty before the first
// call and for a language without a locale.
QString QtDialogLocale();
