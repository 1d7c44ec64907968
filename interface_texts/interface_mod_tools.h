#pragma once
// The interface-tools tab of the settings dialog, without widgets: the
// user's choices as plain values, and the handlers that export and import
// interface descriptions (of a description file of the program, or of the
// scheme's auto-compiled models) and create new interface modifications.
// The tab widget copies its controls into these values, calls a handler and
// shows the values back; the host gives what lies outside: file dialogs,
// the busy cursor and the scheme's models.
//
// Messages are texts of the group "TSetupForm" (kind 2) shown under the
// tab's caption. Main thread only, inside the modal settings dialog.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class TInterfaceGroups;

// What the two file dialogs of the tab start with.
struct TIntfDialogSetup {
  QString Folder;
  QString Filter;  // "text|patterns|text|patterns..." (patterns separated by ';')
  int32_t FilterIndex = 1;
  QString FileName;
};

class TInterfaceModToolsHost {
 public:
  virtual ~TInterfaceModToolsHost() = default;
  // The export or import file chosen by the user; empty when cancelled.
  virtual QString ChooseExchangeFile(bool isExport, const TIntfDialogSetup& setup) = 0;
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  // The root subsystem or any block in its tree has an auto-compiled model.
  virtual bool SchemeHasAutoCompiledModels() { return false; }
  // The auto-compiled modules of the scheme, for the data list of models.
  virtual QStringList AutoCompiledModules() { return {}; }
  // A module's own export or import of its interface texts: 0 done, 1 not
  // supported, 2 nothing to export, 3 read or write error. May throw.
  virtual int32_t ExportImportModuleUIData(const QString& module, bool isExport,
                                           const std::string& type, TInterfaceGroups& table,
                                           int32_t format, bool newOnly, const QString& file,
                                           const std::string& mod) {
    (void)module, (void)isExport, (void)type, (void)table, (void)format, (void)newOnly, (void)file,
        (void)mod;
    return 1;
  }
};

class TInterfaceModTools {
 public:
  explicit TInterfaceModTools(TInterfaceModToolsHost& host);

  // The tab's values. Interface types: one entry, "Language".
  int32_t TypeIndex = 0;
  QStringList Modifications;     // CB_InterfaceMod
  int32_t ModIndex = -1;
  bool ModificationsEnabled = false;
  int32_t DataSource = 0;        // CB_DataType: 0 description file, 1 scheme models
  QString DataName;              // CB_InterfaceFile as shown
  int32_t DataIndex = -1;
  QStringList Modules;           // with scheme models: "" (all modules) first
  bool Filling = false;          // the data list is being rebuilt
  bool ExportOnlyNew = false;    // CB_ExportOnlyNew
  bool JoinSimilar = false;      // CB_JoinSimilar
  QString NewModName;            // E_InterfaceModName
  // CB_OwnPanelLib, CB_OwnTemplates, CB_OwnStruct, CB_OwnStyles (ticked).
  bool OwnPanelLib = false, OwnTemplates = false, OwnStruct = false, OwnStyles = false;
  bool SwitchesEnabled = true;   // the boxes CB_OwnPanelLib .. CB_OwnAutocomp
  QString LastExportFile;        // [Language] LastExportFile
  QString LastDatFile;           // [Language] LastDatFile

  // Texts the dialog fetched (group "TSetupForm", kind 2).
  struct TTexts {
    QString CsvFiles, IniFiles, CsvIniFiles, InterfaceModule, InterfaceModulesAll;
    QString Saved, Loaded, NotSupportedByAC, NothingSaved, WriteError, ReadError, UnknownError;
    QString TypeLanguage;  // the displayed text of the type "Language"
    QString Caption;       // the tab's caption
  } Texts;

  // "Language" and the current interface language for the first type;
  // both empty otherwise.
  void GetInterfaceType(QString* current, QString* type) const;
  TIntfDialogSetup PrepareIntfDialogs() const;
  // 0 text for ".ini"; otherwise 1 for an export, and for an import 1 for
  // ".csv", else the automatic choice (-1).
  static int32_t ExchangeFormatOf(const QString& file, bool isExport);

  void DescriptionExportImport(bool isExport);
  void ModelsExportImport(bool isExport);
  // Btn_InterfaceExportClick / Btn_InterfaceImportClick.
  void ExportImportClick(bool isExport);
  void InterfaceTypesChange();
  void InterfaceFileChange();
  void CreateInterfaceClick();
  // The data list of models: "_InterfaceModulesAll" and one entry per module.
  QStringList ModuleEntries(const QStringList& modules) const;

 private:
  int Ask(const char* key, const char16_t* defaultText, int flags,
          const char* const* placeholders) const;
  void ShowModelsResult(int32_t result, bool isExport, const QString& file) const;
  bool CreateModification(const QString& type, const QString& name, const QString& folder);

  TInterfaceModToolsHost& host_;
};

// Copies the current language's file `fileName` to the language
// `language` unless it has one; true when there is nothing to do or the
// copy succeeded.
bool CopyLanguageFileIfMissing(const QString& fileName, const QString& language);
