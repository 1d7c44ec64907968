/*
 * Carries out exports, imports and the creation of modifications for the interface-tools tab,
 * working on the plain values the tab has put into the object. An exchange goes from the chosen
 * type and data to a file picked through the host, then through checks on what an imported file
 * says about itself, and ends in the description functions or in the scheme's modules. Creation
 * makes the folders, stores the switches, offers copies of the current data and then rebuilds the
 * modification list. Questions and results pass through message boxes whose answers decide whether
 * a handler goes on.
 */
#include "interface_texts/interface_mod_tools.h"

#include <QFileInfo>

#include "foundation/folder_trees.h"
#include "foundation/interface_records.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_description.h"
#include "interface_texts/interface_description_exchange.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "platform/file_system.h"

namespace {

constexpr const char* kToolsGroup = "TSetupForm";
constexpr const char* kToolsTypeLanguage = "Language";

// Looks up a text of kind 2, the kind of messages and texts composed at run time.
QString ToolsText(const char* key, const char16_t* defaultText) {
  return QString::fromStdString(TranslatedText(kToolsGroup, key, 2, defaultText));
}

// The busy cursor for one scope.
class TToolsBusy {
 public:
  // The busy state ends in the destructor, so early returns and exceptions end it too. Handlers
  // open a narrow scope around the long work to have it over before the next message box.
  explicit TToolsBusy(TInterfaceModToolsHost& host) : host_(host) { host_.BeginBusy(); }
  ~TToolsBusy() { host_.EndBusy(); }
  // A copy would call EndBusy a second time for a single BeginBusy.
  TToolsBusy(const TToolsBusy&) = delete;
  TToolsBusy& operator=(const TToolsBusy&) = delete;

 private:
  TInterfaceModToolsHost& host_;
};

// The result has no trailing slash: type "Language" and mod "Rus" give
// "<base>Interface/Language/Rus". The name goes in as it stands; checking it is left to the
// callers.
QString ToolsInterfaceFolder(TDualString& base, const QString& type, const QString& mod) {
  return base.GetUnicode() + QStringLiteral("Interface/") + type + QLatin1Char('/') + mod;
}

// Strips all trailing slashes but keeps a lone "/": "a//" becomes "a". Backslashes are not treated
// as delimiters here.
QString ToolsFolderWithoutDelimiter(QString path) {
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

// A folder copied into a new modification: nothing to copy is no failure.
bool CopyToolsFolder(const QString& source, const QString& target) {
  const QString from = ToolsFolderWithoutDelimiter(source);
  if (from.isEmpty() || !IsFolderPath(from)) return true;
  return CopyFolderTree(from, target, false);
}

}  // namespace

// The texts are fetched once, so a later change of language does not reach them, while Ask looks
// its messages up at each call. The host is held by reference and must outlive this object.
TInterfaceModTools::TInterfaceModTools(TInterfaceModToolsHost& host) : host_(host) {
  Texts.CsvFiles = ToolsText("_CSV_Files", u"Файлы CSV");
  Texts.IniFiles = ToolsText("_INI_Files", u"Файлы INI");
  Texts.CsvIniFiles = ToolsText("_CSV_INI_Files", u"Файлы CSV и INI");
  // The %NAME mark stays in the stored text; ModuleEntries fills it in for each module.
  Texts.InterfaceModule = ToolsText("_InterfaceModule", u"Модуль: \"%NAME\"");
  Texts.InterfaceModulesAll = ToolsText("_InterfaceModulesAll", u"Все модули автокомпиляции");
  Texts.Saved = ToolsText("IntfToolMsg_Saved", u"Файл записан");
  Texts.Loaded = ToolsText("IntfToolMsg_Loaded", u"Файл загружен");
  Texts.NotSupportedByAC =
      ToolsText("IntfToolMsg_NotSupportedByAC", u"Функция не поддерживается модулем автокомпиляции");
  Texts.NothingSaved =
      ToolsText("IntfToolMsg_NothingSaved", u"В файл ничего не записано (нет данных для экспорта)");
  Texts.WriteError = ToolsText("IntfToolMsg_WriteError", u"Ошибка записи");
  Texts.ReadError = ToolsText("IntfToolMsg_ReadError", u"Ошибка чтения");
  Texts.UnknownError = ToolsText("IntfToolMsg_UnknownError", u"Неизвестная ошибка");
  Texts.TypeLanguage = ToolsText("_InterfaceType_Language", u"Язык");
  Texts.Caption = QString::fromStdString(
      TranslatedText(kToolsGroup, "InterfaceToolsTab", 1, u"Инструменты интерфейса"));
}

// Either pointer may be null for a caller that needs one value. The export, import and creation
// handlers take an empty type as nothing to work on and leave silently.
void TInterfaceModTools::GetInterfaceType(QString* current, QString* type) const {
  const bool language = TypeIndex == 0;
  if (type) *type = language ? QString::fromLatin1(kToolsTypeLanguage) : QString();
  if (current) *current = language ? CurrentInterfaceLanguage.GetUnicode() : QString();
}

TIntfDialogSetup TInterfaceModTools::PrepareIntfDialogs() const {
  TIntfDialogSetup setup;
  // The start folder is that of the last exchanged file, else that of the scheme file, else the
  // program folder.
  if (!LastExportFile.isEmpty()) setup.Folder = QFileInfo(LastExportFile).absolutePath();
  else if (!SchemeFilePath.FileName.GetUnicode().isEmpty())
    setup.Folder = QFileInfo(SchemeFilePath.FileName.GetUnicode()).absolutePath();
  else setup.Folder = ProgramFolderPath.GetUnicode();
  setup.Filter = Texts.CsvIniFiles + QStringLiteral(" (*.csv,*.ini)|*.csv;*.ini|") + Texts.CsvFiles +
                 QStringLiteral(" (*.csv)|*.csv|") + Texts.IniFiles + QStringLiteral(" (*.ini)|*.ini|") +
                 GeneralWord(gwAllFiles) + QStringLiteral("|*.*");
  setup.FilterIndex = 1;
  setup.FileName = LastExportFile;
  return setup;
}

// The suffix is compared in capitals and only its last part counts: "a.csv.Ini" is text both ways,
// while "a.txt" is CSV for an export and the automatic choice for an import.
int32_t TInterfaceModTools::ExchangeFormatOf(const QString& file, bool isExport) {
  const QString suffix = QFileInfo(file).suffix().toUpper();
  if (suffix == QLatin1String("INI")) return InterfaceDescrText;
  if (isExport || suffix == QLatin1String("CSV")) return InterfaceDescrCsv;
  return InterfaceDescrAuto;
}

// The placeholders are mark and value pointers in pairs, closed by a null pointer; passing null
// means no pairs. The pointers are borrowed, so the strings behind them must live until the call
// returns. Callers compare the result with the one answer that lets them go on.
int TInterfaceModTools::Ask(const char* key, const char16_t* defaultText, int flags,
                            const char* const* placeholders) const {
  static const char* const kNone[] = {nullptr};
  return MessageBoxByGroupKeyFmt(flags, kToolsGroup, key, defaultText, UStrChars(Texts.Caption),
                                 placeholders ? placeholders : kNone);
}

void TInterfaceModTools::ExportImportClick(bool isExport) {
  if (DataSource == 1) ModelsExportImport(isExport);
  else DescriptionExportImport(isExport);
}

// Both directions share the choice of file, format and template. An export then runs without
// further questions; an import first checks the type, the description name and the modification
// given in the file, and asks for consent, before it writes anything.
void TInterfaceModTools::DescriptionExportImport(bool isExport) {
  QString current, type;
  GetInterfaceType(&current, &type);
  if (type.isEmpty() || DataName.isEmpty()) return;
  const QString file = host_.ChooseExchangeFile(isExport, PrepareIntfDialogs());
  if (file.isEmpty()) return;
  // Remembered before the outcome is known, so the next dialog starts from this file even after a
  // refused or failed exchange.
  LastExportFile = file;
  const int32_t format = ExchangeFormatOf(file, isExport);
  const QString templatePath = ProgramFolderPath.GetUnicode() + QStringLiteral("Description/") + DataName;
  // These are named strings, not temporaries, because the placeholder lists below keep their c_str
  // pointers.
  const std::string typeUtf8 = type.toStdString();
  const std::string fileUtf8 = file.toStdString();
  const std::string typeText = Texts.TypeLanguage.toStdString();

  if (isExport) {
    // An index outside the list, such as -1 when there are no modifications, exports for
    // "Default".
    const QString mod = ModIndex >= 0 && ModIndex < Modifications.size() ? Modifications[ModIndex]
                                                                         : QStringLiteral("Default");
    bool ok = false;
    {
      TToolsBusy busy(host_);
      ok = ExportInterfaceDescription(templatePath, typeUtf8, InterfaceModFilePath(type, mod, DataName),
                                      JoinSimilar, ExportOnlyNew, format, DataName, mod.toStdString(),
                                      file);
    }
    // Success is reported only if the call succeeded and the file is really there.
    if (ok && IsFilePath(file)) {
      const std::string modUtf8 = mod.toStdString();
      const char* const list[] = {"%NAME", fileUtf8.c_str(), "%TYPE", typeText.c_str(), "%MOD",
                                  modUtf8.c_str(), nullptr};
      Ask("InterfaceModExported", u"Файл записан:\n%NAME\nТип: %TYPE\nДля модификации: %MOD", 64, list);
    }
    return;
  }

  std::string fileType, fileMod;
  QString fileDat;
  // Only the header is read at this point, so an unsuitable file is turned down before its texts
  // are handled.
  if (!ReadInterfaceDescriptionHeader(file, format, &fileType, &fileDat, &fileMod)) return;
  // The comparison is exact, including case. The chosen type is not empty here, so a file without
  // a type is refused as well.
  if (fileType != typeUtf8) {
    const char* const list[] = {"%NAME", fileType.c_str(), "%s", typeUtf8.c_str(), nullptr};
    Ask("WrongInterfaceModType",
        u"Тип модификации интерфейса в файле (\"%NAME\") не соответствует выбранному (\"%s\")", 48, list);
    return;
  }
  // A file that names no description passes without a question. Otherwise case and outer spaces
  // are ignored, so " types.dat " matches "Types.dat".
  const QString givenDat = fileDat.trimmed();
  if (!givenDat.isEmpty() && givenDat.compare(DataName.trimmed(), Qt::CaseInsensitive) != 0) {
    const std::string datUtf8 = givenDat.toStdString(), chosen = DataName.trimmed().toStdString();
    const char* const list[] = {"%NAME", datUtf8.c_str(), "%s", chosen.c_str(), nullptr};
    // A mismatch is only a warning: with the answer 6 the import goes on, using the chosen
    // DataName and not the name in the file.
    if (Ask("InterfaceDatFileMismatchWarning",
            u"Указанное в файле описание интерфейса (\"%NAME\") не соответствует выбранному (\"%s\"). "
            u"Все равно импортировать это описание для \"%s\"?",
            52, list) != 6)
      return;
  }
  // The import goes to the modification named in the file, not to the one selected in the list. It
  // must already exist in the settings folder or in the program folder; one of them is enough.
  const QString mod = QString::fromStdString(fileMod);
  const char* const modList[] = {"%s", fileMod.c_str(), nullptr};
  // The name comes from the file: only a plain folder name may become a
  // folder below the type's folder.
  if (!IsPlainInterfaceModName(mod) ||
      (!IsFolderPath(ToolsInterfaceFolder(SettingsFolderPath, type, mod)) &&
       !IsFolderPath(ToolsInterfaceFolder(ProgramFolderPath, type, mod)))) {
    Ask("InterfaceModDoesntExist", u"Модификация интерфейса (\"%s\") не существует", 48, modList);
    return;
  }
  QString first;
  const QString currentFile = InterfaceModFilePath(type, mod, DataName, &first);
  // The flag chooses the file to be written: the path InterfaceModFilePath returned, or the one it
  // reported through `first`. The import receives currentFile in both cases.
  const QString output = WriteInterfaceFileInMainDir ? currentFile : first;
  const char* const askList[] = {"%NAME", fileUtf8.c_str(), "%TYPE", typeText.c_str(), "%MOD",
                                 fileMod.c_str(), nullptr};
  if (Ask("InterfaceModImportAsk",
          u"Будет импортирован файл:\n%NAME\nТип: %TYPE\nДля модификации: %MOD\nПродолжать?", 33,
          askList) != 1)
    return;
  // The modification may exist only in the program folder, so its settings folder is made here.
  // Doing this after the question means a cancelled import leaves no new folder.
  MakeFolderPath(ToolsInterfaceFolder(SettingsFolderPath, type, mod));
  bool ok = false;
  {
    TToolsBusy busy(host_);
    ok = ImportInterfaceDescription(templatePath, typeUtf8, currentFile, output, format, file);
  }
  if (ok)
    Ask("InterfaceModImported", u"Файл считан:\n%NAME\nТип: %TYPE\nДля модификации: %MOD", 64, askList);
}

// For modules A and B the result has three entries: all modules, A, B. Given the list without its
// empty first entry, the positions match those of Modules, so DataIndex fits both.
QStringList TInterfaceModTools::ModuleEntries(const QStringList& modules) const {
  QStringList entries{Texts.InterfaceModulesAll};
  for (const QString& module : modules) {
    QString entry = Texts.InterfaceModule;
    entry.replace(QStringLiteral("%NAME"), module);
    entries.append(entry);
  }
  return entries;
}

// Takes the codes of ExportImportModuleUIData; a code outside 0 to 3 shows the unknown-error text.
// The flags start at 48, and the results 0 and 2 change them to 64.
void TInterfaceModTools::ShowModelsResult(int32_t result, bool isExport, const QString& file) const {
  QString text;
  int flags = 48;
  switch (result) {
    case 0:
      text = isExport ? Texts.Saved : Texts.Loaded;
      flags = 64;
      break;
    case 1:
      text = Texts.NotSupportedByAC;
      break;
    case 2:
      text = Texts.NothingSaved;
      flags = 64;
      break;
    case 3:
      text = isExport ? Texts.WriteError : Texts.ReadError;
      break;
    default:
      text = Texts.UnknownError;
      break;
  }
  // The file name is added only where the result concerns the file; "not supported" and unknown
  // errors are shown without it.
  if (result == 0 || result == 2 || result == 3) text += QLatin1Char('\n') + file;
  ShowMessageBoxUStr(text, UStrChars(Texts.Caption), flags);
}

// An export lets the chosen modules work on one shared table and then writes that table to the
// file once. An import goes the other way: the file is read into the table first, and the modules
// are then called with it. The early returns skip the result message at the end.
void TInterfaceModTools::ModelsExportImport(bool isExport) {
  if (!host_.SchemeHasAutoCompiledModels()) {
    Ask("NoACModelsInScheme", u"В схеме нет автокомпилируемых моделей", 48, nullptr);
    return;
  }
  QString current, type;
  GetInterfaceType(&current, &type);
  if (type.isEmpty() || DataIndex < 0 || DataIndex >= Modules.size()) return;
  QStringList chosen;
  // Entry 0 stands for all modules: with Modules holding "", A and B, index 0 chooses A and B, and
  // index 2 chooses B alone.
  if (DataIndex == 0) chosen = Modules.mid(1);
  else chosen.append(Modules[DataIndex]);
  const QString file = host_.ChooseExchangeFile(isExport, PrepareIntfDialogs());
  if (file.isEmpty()) return;
  const std::string typeUtf8 = type.toStdString();
  // For an export this is the selected modification, or empty without a valid selection. For an
  // import it starts empty and is filled from the file.
  std::string mod = isExport && ModIndex >= 0 && ModIndex < Modifications.size()
                        ? Modifications[ModIndex].toStdString()
                        : std::string();
  LastExportFile = file;
  const int32_t format = ExchangeFormatOf(file, isExport);
  TInterfaceGroups table;

  // Asks one module; an exception counts as a read or write error.
  const auto askModule = [&](const QString& module) -> int32_t {
    try {
      // `mod` and `table` are captured by reference, so during an import the module sees the
      // values read from the file, not those at the time the lambda was made.
      return host_.ExportImportModuleUIData(module, isExport, typeUtf8, table, format, ExportOnlyNew,
                                            file, mod);
    } catch (...) {
      return 3;
    }
  };

  // Stays 1, "not supported", for an import in which no module gives another answer.
  int32_t result = 1;
  if (isExport) {
    // The answers are not kept: the outcome of an export depends on what the table holds
    // afterwards, so a module that throws does not stop the others.
    for (const QString& module : chosen) askModule(module);
    TToolsBusy busy(host_);
    // With nothing to export the file is not written at all, and the result is 2.
    if (HasExportableTexts(table))
      result = WriteInterfaceDescription(table, format, file, JoinSimilar, nullptr, false, QString(),
                                         mod, typeUtf8)
                   ? 0
                   : 3;
    else result = 2;
  } else {
    std::string fileType;
    if (!ReadInterfaceDescription(table, format, file, nullptr, &mod, &fileType, false)) {
      result = 3;
      const std::string fileUtf8 = file.toStdString(), typeText = Texts.TypeLanguage.toStdString();
      const char* const list[] = {"%NAME", fileUtf8.c_str(), "%TYPE", typeText.c_str(), "%MOD", "",
                                  nullptr};
      Ask("InterfaceModImportAsk",
          u"Будет импортирован файл:\n%NAME\nТип: %TYPE\nДля модификации: %MOD\nПродолжать?", 33, list);
    } else {
      if (fileType != typeUtf8) {
        const char* const list[] = {"%NAME", fileType.c_str(), "%s", typeUtf8.c_str(), nullptr};
        Ask("WrongInterfaceModType",
            u"Тип модификации интерфейса в файле (\"%NAME\") не соответствует выбранному (\"%s\")", 48,
            list);
        return;
      }
      const QString modName = QString::fromStdString(mod);
      // Here the modification must exist in the settings folder; unlike in the import of a
      // description file, one found only in the program folder does not count.
      if (!IsPlainInterfaceModName(modName) ||
          !IsFolderPath(ToolsInterfaceFolder(SettingsFolderPath, type, modName))) {
        const char* const list[] = {"%s", mod.c_str(), nullptr};
        Ask("InterfaceModDoesntExist", u"Модификация интерфейса (\"%s\") не существует", 48, list);
        return;
      }
      const std::string fileUtf8 = file.toStdString(), typeText = Texts.TypeLanguage.toStdString();
      const char* const list[] = {"%NAME", fileUtf8.c_str(), "%TYPE", typeText.c_str(), "%MOD",
                                  mod.c_str(), nullptr};
      if (Ask("InterfaceModImportAsk",
              u"Будет импортирован файл:\n%NAME\nТип: %TYPE\nДля модификации: %MOD\nПродолжать?", 33,
              list) != 1)
        return;
      // Lives until the end of this branch, so the busy state is over before ShowModelsResult
      // opens its box.
      TToolsBusy busy(host_);
      // A single module's answer is the result as it stands, including 1.
      if (chosen.size() == 1) {
        result = askModule(chosen[0]);
      } else {
        // With several modules one success is enough, and those answering 1 are passed over: 1, 0,
        // 1 gives 0, and 1, 1 gives 1. Any other answer ends the loop and becomes the result, so
        // after 0, 3 the remaining modules are not asked.
        for (const QString& module : chosen) {
          const int32_t answer = askModule(module);
          if (answer == 0) result = 0;
          else if (answer != 1) {
            result = answer;
            break;
          }
        }
      }
    }
  }
  ShowModelsResult(result, isExport, file);
}

// Rebuilds the modification list for the selected type. The index reported by the listing is used
// only if it lies within the list: with three entries, both -1 and 5 select entry 0. An empty list
// gives -1 and disables the choice.
void TInterfaceModTools::InterfaceTypesChange() {
  QString current, type;
  GetInterfaceType(&current, &type);
  int32_t index = -1;
  Modifications.clear();
  if (!type.isEmpty()) ListInterfaceVariants(type, &Modifications, QString(), false, &index);
  if (!Modifications.isEmpty() && index >= 0 && index < Modifications.size()) ModIndex = index;
  else ModIndex = Modifications.isEmpty() ? -1 : 0;
  ModificationsEnabled = !Modifications.isEmpty();
  SwitchesEnabled = TypeIndex == 0;
}

// Only a choice made among description files is remembered; names that appear while the list is
// being refilled, or while it shows models, would overwrite it.
void TInterfaceModTools::InterfaceFileChange() {
  if (!Filling && DataSource == 0) LastDatFile = DataName;
}

// Runs in a fixed order: settings folder, switch parameters, own folders with their optional
// copies, then the interface files of the current modification. The first failing step returns
// false and what was made before it stays on disk. A declined question is not a failure; the
// folder is then simply left without copies.
bool TInterfaceModTools::CreateModification(const QString& type, const QString& name,
                                            const QString& folder) {
  if (!MakeFolderPath(folder)) return false;
  TInterfaceSwitchParams switches;
  // A ticked box counts only while the boxes are enabled, so ticks left over from another type
  // have no effect.
  switches.PanelAndLibrary = OwnPanelLib && SwitchesEnabled;
  switches.Templates = OwnTemplates && SwitchesEnabled;
  switches.Types = OwnStruct && SwitchesEnabled;
  switches.Styles = OwnStyles && SwitchesEnabled;
  // The paths are stored with the $INI$ macro, as in "$INI$\Interface\Language\Rus\Panel\".
  // ExpandPathAsSpelled turns them into real folders below, where the disk is used.
  const QString stored = QStringLiteral("$INI$\\Interface\\") + type + QLatin1Char('\\') + name;
  if (switches.PanelAndLibrary) {
    switches.PanelDir = stored + QStringLiteral("\\Panel\\");
    switches.LibraryDir = stored + QStringLiteral("\\Library\\");
  }
  if (switches.Templates) switches.TemplatesDir = stored + QStringLiteral("\\Template\\");
  if (!SaveSwitchParams(switches, type, name)) return false;

  if (switches.PanelAndLibrary) {
    const QString panel = ToolsFolderWithoutDelimiter(ExpandPathAsSpelled(switches.PanelDir));
    const QString library = ToolsFolderWithoutDelimiter(ExpandPathAsSpelled(switches.LibraryDir));
    // The folders are made before the question, so the stored paths lead to existing folders even
    // when the user declines the copy.
    if (!MakeFolderPath(panel) || !MakeFolderPath(library)) return false;
    if (Ask("InterfaceModCopyBlockPanelAsk",
            u"Скопировать в новую модификацию текущие панель и библиотеку блоков?", 36, nullptr) == 6) {
      TToolsBusy busy(host_);
      if (!CopyToolsFolder(ProgramFolders.BlockPanel.GetUnicode(), panel) ||
          !CopyToolsFolder(ProgramFolders.BlockLibrary.GetUnicode(), library))
        return false;
    }
  }
  if (switches.Templates) {
    const QString templates = ToolsFolderWithoutDelimiter(ExpandPathAsSpelled(switches.TemplatesDir));
    if (!MakeFolderPath(templates)) return false;
    if (Ask("InterfaceModCopyTemplatesAsk", u"Скопировать в новую модификацию текущую папку шаблонов?",
            36, nullptr) == 6) {
      TToolsBusy busy(host_);
      if (!CopyToolsFolder(ProgramFolders.Templates.GetUnicode(), templates)) return false;
    }
  }
  QString current;
  GetInterfaceType(&current, nullptr);
  // Without a current modification there is nothing to copy from, so the question is left out.
  if (!current.isEmpty()) {
    const std::string currentUtf8 = current.toStdString();
    const char* const list[] = {"%NAME", currentUtf8.c_str(), nullptr};
    if (Ask("InterfaceModCopyCurrentAsk",
            u"Скопировать в новую модификацию параметры интерфейса текущей модификации (%NAME)?", 36,
            list) == 6) {
      const QString source = ToolsInterfaceFolder(ProgramFolderPath, type, current);
      // A current modification without a folder in the program folder is no failure. Only its
      // *.bin files are copied, not its params.ini, so the switches just saved are not replaced.
      if (IsFolderPath(source) &&
          !CopyFolderFiles(source, ToolsInterfaceFolder(ProgramFolderPath, type, name),
                           QStringLiteral("*.bin"), false))
        return false;
    }
  }
  // Own types need a types file of their own in the new language. As this is the last step, its
  // result becomes the result of the whole creation.
  if (type.compare(QLatin1String(kToolsTypeLanguage), Qt::CaseInsensitive) == 0 && switches.Types)
    return CopyLanguageFileIfMissing(QStringLiteral("Types.dat"), name);
  return true;
}

// The name is refused or accepted before anything is made on disk. Empty input leaves silently;
// the other refusals each show a message.
void TInterfaceModTools::CreateInterfaceClick() {
  QString current, type;
  GetInterfaceType(&current, &type);
  const QString name = NewModName.trimmed();
  if (type.isEmpty() || name.isEmpty()) return;
  // The test ignores case, so "DEFAULT" is refused too, and the message shows the word as
  // "Default".
  if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) {
    const char* const list[] = {"%NAME", "Default", nullptr};
    Ask("InterfaceModDefaultNameConflict",
        u"\"%NAME\" нельзя использовать в качестве имени модификации интерфейса - это слово "
        u"используется для хранения параметров по умолчанию",
        48, list);
    return;
  }
  const QString folder = ToolsInterfaceFolder(SettingsFolderPath, type, name);
  const std::string folderUtf8 = folder.toStdString();
  const char* const folderList[] = {"%NAME", folderUtf8.c_str(), nullptr};
  // Only the settings folder is tested for an existing entry. A name that is not plain skips this
  // test and ends in the failure message below.
  if (IsPlainInterfaceModName(name) && EntryExists(folder)) {
    Ask("InterfaceModFolderAlreadyExists", u"Папка для этой модификации уже существует:\n%NAME", 48,
        folderList);
    return;
  }
  // A name with separators or ".." would make a folder outside the type's
  // folder: refused as a failed creation.
  const bool ok = IsPlainInterfaceModName(name) && CreateModification(type, name, folder);
  if (ok) {
    const std::string typeText = Texts.TypeLanguage.toStdString(), nameUtf8 = name.toStdString();
    const char* const list[] = {"%NAME", folderUtf8.c_str(), "%TYPE", typeText.c_str(), "%MOD",
                                nameUtf8.c_str(), nullptr};
    Ask("InterfaceModCreated",
        u"Создана папка модификации интерфейса:\n%NAME\nТип: %TYPE\nДля модификации: %MOD", 64, list);
  } else {
    Ask("InterfaceModCreationError",
        u"Произошла ошибка при создании папки модификации интерфейса:\n%NAME\nСоздайте ее вручную "
        u"или попробуйте снова.",
        64, folderList);
  }
  // The list is rebuilt after a failure as well, since folders made before the failing step
  // remain.
  InterfaceTypesChange();
}

bool CopyLanguageFileIfMissing(const QString& fileName, const QString& language) {
  const QString source = CurrentLanguageFilePath(fileName);
  const QString target =
      LanguageFilePath(UStrChars(fileName), language.toStdString(), false);
  // An unknown target path, a target that already exists and a missing source all count as nothing
  // to do; false comes only from a copy that was tried and failed.
  if (target.isEmpty() || EntryExists(target) || source.isEmpty() || !IsFilePath(source)) return true;
  return CopyFileEntry(source, target, false);
}
