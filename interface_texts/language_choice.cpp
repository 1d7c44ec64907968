/*
 * Keeps the chosen interface language in "Language.ini", settles it at start-up and changes it at
 * run time. The shared state is CurrentInterfaceLanguage: program folders and the main window's
 * language files are worked out again after it has been set. Start-up reads the stored choice and
 * may ask the chooser; the run-time change goes through a full variant refresh. Both end by giving
 * Qt's own dialogs the matching translations.
 */
#include "interface_texts/language_choice.h"

#include <QGuiApplication>
#include <QScreen>

#include "foundation/debug_log.h"
#include "foundation/file_helpers.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/message_boxes.h"
#include "platform/qt_dialog_language.h"

namespace {

const QString kLanguageSection = QStringLiteral("Language");
const QString kLanguageKey = QStringLiteral("Language");
const QString kSelectedKey = QStringLiteral("Selected");
const QString kChangeTimeKey = QStringLiteral("ChangeTime");
const QString kLanguageType = QStringLiteral("Language");

void LogLanguageChoice(const std::string& language, const char16_t* why) {
  if (LogLevel <= 0) return;
  const QString name = language.empty() ? QStringLiteral("(built-in texts)") : Utf8ToUStr(language);
  DebugLogTimed(nullptr,
                UStrChars(QStringLiteral(" - interface language: ") + name + UStrFromChars(why)),
                true);
}

}  // namespace

QString LanguageIniPath() {
  return SettingsFolderPath.GetUnicode() + QStringLiteral("Language.ini");
}

TLanguageIniChoice ReadLanguageIni() {
  TLanguageIniChoice choice;
  TUTF8MemIniFile ini;
  // The result is ignored because each read below has its own fallback: an empty text or 0.
  ini.LoadFromFile(LanguageIniPath());
  const QString language = ini.ReadString(kLanguageSection, kLanguageKey, QString());
  if (language.compare(QStringLiteral("Default"), Qt::CaseInsensitive) != 0)
    choice.Language = UStrToUtf8(language);
  choice.Selected = ini.ReadInteger(kLanguageSection, kSelectedKey, 0) != 0;
  ParseFileTimeText(&choice.ChangeTime,
                    UStrToUtf8(ini.ReadString(kLanguageSection, kChangeTimeKey, QString())));
  return choice;
}

bool StoreLanguageChoice(const std::string& language) {
  TUTF8MemIniFile ini;
  // Loading first keeps whatever else the file holds; only the three keys below are replaced.
  ini.LoadFromFile(LanguageIniPath());
  FILETIME now;
  GetSystemFileTime(&now);
  ini.WriteString(kLanguageSection, kChangeTimeKey, Utf8ToUStr(FileTimeToText(now)));
  ini.WriteString(kLanguageSection, kLanguageKey, Utf8ToUStr(language));
  ini.WriteString(kLanguageSection, kSelectedKey, QStringLiteral("1"));
  return ini.UpdateFile();
}

bool SameLanguageName(const std::string& a, const std::string& b) {
  // Compared as Unicode text, since ignoring case on UTF-8 bytes would miss letters outside ASCII.
  // An empty name equals only another empty name, not "Default".
  return Utf8ToUStr(a).compare(Utf8ToUStr(b), Qt::CaseInsensitive) == 0;
}

bool LanguageDialogPossible() {
  if (NoMessageBoxes) return false;
  // The cast gives null both without an application object and for one without a GUI, so the
  // platform name and the screen are asked only when a GUI application exists.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  return QGuiApplication::primaryScreen() != nullptr;
}

namespace {

std::string StartUpStoredOrChosenLanguage(TLanguageChooser& chooser) {
  const TLanguageIniChoice stored = ReadLanguageIni();
  // Made current before any question, so that each early return below leaves the stored language
  // in force.
  CurrentInterfaceLanguage.SetUtf8(stored.Language);
  if (stored.Selected) return stored.Language;

  if (chooser.NeedsUser() && !LanguageDialogPossible()) {
    // Nobody can answer: a run without a display or without message boxes
    // must not wait for the dialog. Nothing is stored, so a later run with
    // a user still gets the question.
    LogLanguageChoice(stored.Language, u" (taken without asking: no display or message boxes off)");
    return stored.Language;
  }

  // The dialog's own Qt parts speak the stored language while it asks.
  InstallQtDialogTranslations(stored.Language);
  std::string chosen;
  if (!chooser.Choose(chosen)) return stored.Language;
  // Names that differ only in case need no switch: with "german" stored and "German" chosen, the
  // current name keeps its old spelling while the file gets the new one. That is why the current
  // language is returned at the end, not `chosen`.
  if (!SameLanguageName(chosen, stored.Language)) {
    const std::string old = stored.Language;
    // The new language must be current before the folders and files are recomputed from it.
    CurrentInterfaceLanguage.SetUtf8(chosen);
    UpdateProgramFolders();
    MainFormServices()->UpdateLanguageFiles(false);
    SwitchInterfaceVariant(kLanguageType, old, chosen, false);
  }
  StoreLanguageChoice(chosen);
  LogLanguageChoice(chosen, u" (chosen at the first start)");
  return CurrentInterfaceLanguage.GetUtf8();
}

}  // namespace

std::string StartUpInterfaceLanguage(TLanguageChooser& chooser) {
  const std::string language = StartUpStoredOrChosenLanguage(chooser);
  // Done again for the final language, because the stored one may have been installed for the
  // question and a return on the stored choice installs none.
  InstallQtDialogTranslations(language);
  return language;
}

bool ChangeInterfaceLanguage(const std::string& chosen, const QString& notice,
                             const QString& caption) {
  // Copied before the change, because the comparison and the switch need the previous name.
  const std::string old = CurrentInterfaceLanguage.GetUtf8();
  if (SameLanguageName(chosen, old)) return false;
  SwitchInterfaceVariant(kLanguageType, old, chosen, true);
  CurrentInterfaceLanguage.SetUtf8(chosen);
  StoreLanguageChoice(chosen);
  UpdateProgramFolders();
  // The refresh inside the switch ran while the old language was still current, so the files are
  // worked out a second time for the new one.
  MainFormServices()->UpdateLanguageFiles(false);
  InstallQtDialogTranslations(chosen);
  LogLanguageChoice(chosen, u" (changed from the menu)");
  ShowMessageBoxUStr(notice, UStrChars(caption), 64);
  return true;
}
