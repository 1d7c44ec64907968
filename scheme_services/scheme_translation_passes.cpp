/*
 * Carries out the two jobs behind the translation dialogs: loading another language into the
 * scheme, and saving the scheme's texts to a translation file or synchronising them with one. Both
 * make their checks first, then let the host walk the scheme with a local table, replacing texts
 * on a load and collecting them on a save. Both also add the file's languages to the scheme's
 * list. A load leaves the changed scheme marked as modified, while a save stores the scheme
 * itself, once the translation file is written.
 */
#include "scheme_services/scheme_translation_passes.h"

#include <QFileInfo>

#include <algorithm>

#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme_files/scheme_languages.h"
#include "scheme_services/scheme_translation_files.h"
#include "scheme_services/scheme_translation_host.h"
#include "scheme_services/transl_text_table.h"
#include "platform/native_file_names.h"

// The only virtual member here that is not pure. Defining it in a source file gives the virtual
// table one home on compilers that place it with the first such function.
TSchemeTranslationHost::~TSchemeTranslationHost() = default;

namespace {

// An exact comparison, so "English" and "english" are two languages here. Gives the first match,
// or -1 for none.
int32_t TranslLanguagePosition(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
}

void ShowTranslFileError(int32_t error, const QString& fileName, const QString& serviceExtension,
                         const std::u16string& caption) {
  const QString text = TranslationErrorMessage(error, fileName, serviceExtension);
  ShowMessageBoxUStr(text, caption.empty() ? nullptr : caption.c_str(), kMbIconError);
}

// The result points into the string, which must outlive its use; an empty caption becomes null.
const char16_t* TranslCaption(const std::u16string& caption) {
  return caption.empty() ? nullptr : caption.c_str();
}

}  // namespace

int32_t LoadSchemeTranslation(TSchemeTranslationHost& host, TTranslLanguages& languages,
                              const TTranslationLoadInput& input) {
  if (languages.Current < 0 || languages.Current >= static_cast<int32_t>(languages.Names.size()))
    return kTranslPassNothing;
  const std::string current = languages.Names[static_cast<size_t>(languages.Current)];
  // With no name on either side, or the wanted language already current, there is nothing to
  // translate, so the call ends without a message.
  if (current.empty() || input.Language.empty() || current == input.Language)
    return kTranslPassNothing;
  host.ResetCalc();
  TTranslTextTable table;
  QString serviceExtension;
  int32_t error = kTranslOk;
  if (!ReadSchemeTranslationCsv(table, input.FileName, &serviceExtension, kTranslReadAll,
                                &error)) {
    ShowTranslFileError(error, input.FileName, serviceExtension, input.Caption);
    return kTranslPassFileError;
  }
  // Positions in the file's list, whose order may differ from the scheme's. Going from Русский to
  // Deutsch with a file of {English, Deutsch, Русский} gives source 2 and target 1.
  table.SourceLanguage = TranslLanguagePosition(table.Languages, current);
  table.TargetLanguage = TranslLanguagePosition(table.Languages, input.Language);
  if (table.SourceLanguage < 0 || table.TargetLanguage < 0 ||
      table.SourceLanguage == table.TargetLanguage) {
    MessageBoxByKeyFmtCaption(kMbIconError, "Language_Load_InternalError",
                              u"Внутренняя ошибка определения языков",
                              TranslCaption(input.Caption), nullptr);
    return kTranslPassRefused;
  }
  // Called only once nothing can refuse the load any more. The callback may be empty.
  if (input.PassStarts) input.PassStarts();
  table.OnChanged = input.Progress;
  table.EmptyTranslationIsError = input.EmptyIsError;
  host.ProcessSchemeTexts(&table, false, nullptr, input.Problems);
  // The scheme gets all the file's languages, not just the loaded one. That also guarantees that
  // the lookup of the new current language below succeeds.
  for (const std::string& name : table.Languages)
    if (TranslLanguagePosition(languages.Names, name) < 0) languages.Names.push_back(name);
  languages.Current = TranslLanguagePosition(languages.Names, input.Language);
  host.SetModified();
  host.RefreshAfterTranslation();
  host.UpdateControls();
  return kTranslPassDone;
}

// An empty extension passes: it stands for a save without a service file. The backslash would also
// split the EXT part of the file's coding field.
bool TranslationExtensionValid(const QString& extension) {
  static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
  for (const QChar c : extension)
    if (kForbidden.contains(c)) return false;
  return true;
}

int32_t SaveSchemeTranslation(TSchemeTranslationHost& host, TTranslLanguages& languages,
                              const TTranslationSaveInput& input, QString* serviceExtension) {
  const char16_t* caption = TranslCaption(input.Caption);
  if (languages.Current < 0 || languages.Current >= static_cast<int32_t>(languages.Names.size())) {
    MessageBoxByKeyFmtCaption(kMbIconWarning, "SchTranslNoCurLang",
                              u"Для сохранения файла перевода необходимо установить текущий язык "
                              u"схемы",
                              caption, nullptr);
    return kTranslPassRefused;
  }
  QString extension = input.UseServiceFile ? input.ServiceExtension.trimmed() : QString();
  if (!TranslationExtensionValid(extension)) {
    MessageBoxByKeyFmtCaption(kMbIconWarning, "Language_Save_BadCharsInExt",
                              u"Расширение файла не может содержать символы / \\ : * ? \" < > |",
                              caption, nullptr);
    return kTranslPassBadExtension;
  }
  const std::string name = input.FileName.toUtf8().toStdString();
  // Pairs of marker and value, ended by null. The list points into `name`, so both must live until
  // the last message below.
  const char* nameList[] = {"%NAME", name.c_str(), nullptr};
  const bool exists = !input.FileName.isEmpty() && IsRegularFilePath(input.FileName);
  if (!input.Sync && exists) {
    const int answer = MessageBoxByKeyFmtCaption(
        kMbYesNo | kMbIconWarning, "Language_Save_ReplaceAsk",
        u"Файл существует:\n%NAME\nНовый файл перевода заменит его, и все уже сделанные "
        u"переводы будут потеряны. Продолжать?",
        caption, nameList);
    if (answer != kIdYes) return kTranslPassRefused;
  }
  if (input.Sync && !exists) {
    MessageBoxByKeyFmtCaption(kMbIconError, "Language_Save_FileNotFound",
                              u"Файл не найден:\n%NAME\nСинхронизация невозможна.", caption,
                              nameList);
    return kTranslPassRefused;
  }
  TTranslTextTable table;
  int32_t error = kTranslOk;
  // Reading the old file first puts its translations into the table before the scheme's texts are
  // collected. Without synchronising, the table starts empty.
  if (input.Sync) {
    QString fileExtension;
    if (!ReadSchemeTranslationCsv(table, input.FileName, &fileExtension, kTranslReadAll, &error)) {
      ShowTranslFileError(error, input.FileName, fileExtension, input.Caption);
      return kTranslPassFileError;
    }
    // Asks only when both sides name a service extension and they differ by more than letter case.
    // Without a callback the file's extension wins. With the service file switched off, the
    // extension stays empty and the owners go into the main file.
    if (!fileExtension.isEmpty() && input.UseServiceFile &&
        fileExtension.compare(extension, Qt::CaseInsensitive) != 0) {
      const bool keep =
          input.KeepDialogExtension && input.KeepDialogExtension(fileExtension, extension);
      if (!keep) extension = fileExtension;
    }
  }
  if (serviceExtension) *serviceExtension = extension;
  // Must come after the read, which puts the old file's own marks into the table.
  table.Quote = '"';
  table.Separator = input.Separator;
  bool schemeChanged = false;
  if (languages.Delimiter != input.Separator) {
    languages.Delimiter = input.Separator;
    schemeChanged = true;
  }
  if (!input.StoredFileName.isEmpty() && languages.File != input.StoredFileName) {
    languages.File = input.StoredFileName;
    schemeChanged = true;
  }
  // Brings both lists to the same set of names, each loop adding to the list it is not walking.
  // Scheme {Русский, English} and file {Русский, Deutsch} give the table {Русский, Deutsch,
  // English} and the scheme {Русский, English, Deutsch}. New names go to the end, so Current keeps
  // its meaning.
  for (const std::string& language : languages.Names)
    if (TranslLanguagePosition(table.Languages, language) < 0) table.Languages.push_back(language);
  for (const std::string& language : table.Languages) {
    if (TranslLanguagePosition(languages.Names, language) < 0) {
      languages.Names.push_back(language);
      schemeChanged = true;
    }
  }
  table.SourceLanguage = TranslLanguagePosition(
      table.Languages, languages.Names[static_cast<size_t>(languages.Current)]);
  if (input.PassStarts) input.PassStarts();
  table.OnChanged = input.Progress;
  bool textsChanged = false;
  // Collecting can change the scheme too, when an object had to get an id; the scheme must then be
  // saved so that the file's ids still match it.
  host.ProcessSchemeTexts(&table, true, &textsChanged, nullptr);
  schemeChanged = schemeChanged || textsChanged;
  table.MergeDuplicateRows(true);
  // Marked before the file is written, so the change stays marked even if the write fails and
  // SaveScheme is not reached.
  if (schemeChanged) host.SetModified();
  // Both lists hold the same names by now, so this only puts the file's columns in the scheme's
  // order.
  table.ReorderLanguages(languages.Names);
  if (!WriteSchemeTranslationCsv(table, input.FileName, extension, true, &error)) {
    ShowTranslFileError(error, input.FileName, extension, input.Caption);
    return kTranslPassFileError;
  }
  if (schemeChanged) host.SaveScheme();
  host.UpdateControls();
  return kTranslPassDone;
}
