#pragma once
// The main window's side of the scheme commands and the modes: it answers
// what TSchemeModes and TSchemeDocument ask of the program (model calls,
// calculation arrays, windows, dialogs, message boxes, the holders emptied
// when a scheme closes) and drives the auto-save timer.

#include <QList>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme_files/workspace_state.h"
#include "service_api/app_service_host.h"
#include "shell/scheme_document.h"
#include "shell/engine_scheme_modes_host.h"
#include "shell/scheme_modes.h"

class QAction;
class TMainForm;
class TTextLines;
class TTranslTextList;
class TTranslationDataUndo;
class TWindowConfigEdit;

class TMainFormScheme : public TEngineSchemeModesHost,
                        public TSchemeDocumentHost,
                        public TAppServiceHost {
 public:
  explicit TMainFormScheme(TMainForm* form);
  ~TMainFormScheme() override;

  TSchemeModes Modes;
  TSchemeDocument Document;
  TWindowConfigList WindowConfigs;

  // The options and settings the commands follow, from the program's.
  void ReadOptions();
  // The timer runs while the conditions of the automatic save hold.
  void UpdateAutoSaveTimer() override;
  void AutoSaveTimerTick(bool timerTick = false);
  // The menus of the file history and of the templates.
  void RebuildHistoryMenus();
  void RebuildTemplateMenus();

  // At an idle moment after the last registered window went away: the
  // program closes when the option asks for it and no box is up.
  void CheckCloseWithLastWindow();
  // At an idle moment outside a run, once a block asked for its redraw:
  // the refresh pass draws the windows of the blocks that asked.
  void RefreshMarkedWindowsWhenIdle();

  // Window configurations: save the open scheme windows under a name,
  // delete one, apply one (its windows placed, the others closed).
  void SaveWinConfigCommand();
  void DeleteWinConfigCommand();
  void ApplyWinConfig(int32_t index);
  void RebuildWinConfigMenu();
  // The records of the open scheme windows.
  std::vector<TWindowConfigEntry> CollectWindowRecords();
  // The configurations' share of a translation of the scheme's texts
  // (`collect`: the save pass). True when an id was handed out or a name
  // replaced.
  bool TranslateWindowConfigs(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                              TTextLines* errors);

  // TSchemeModesHost
  TMacroBlock* Root() override;
  using TEngineSchemeModesHost::CallModels;
  void SetBusyCursor(bool busy) override;
  int32_t Message(int32_t flags, const char* key, const char16_t* defaultText,
                  const std::string& value) override;
  void ModeChanged(bool repaint) override;
  void NotifyController(int32_t event) override;
  void CloseMainWindow() override;
  void SetCaptionText(const std::string& text) override;
  void ResetPanelChoice() override;

  // TSchemeDocumentHost
  int32_t Message(int32_t flags, const char* key, const char16_t* defaultText,
                  const QString& value) override;
  QString AskOpenName(const QString& current) override;
  QString AskSaveName(const QString& current, bool asTemplate) override;
  // The save dialog of block files (see TMainForm::AskSaveBlockName).
  QString AskSaveBlockName(const QString& current);
  void UnloadStep(TUnloadStep step, int32_t flags, bool destroyWindows) override;
  void CallModels(TMacroBlock* root, int32_t mode) override;
  void AttachModels(TMacroBlock* root) override;
  void OpenRootWindow(TMacroBlock* root) override;
  bool SchemeWindowOpen() override;
  void SchemeStateChanged() override;
  void SchemeNamesChanged() override;
  void NotifyFileChange(const QString& fileName, int32_t kind) override;
  void HistoryChanged() override;
  void TemplatesChanged() override { RebuildTemplateMenus(); }
  void WindowConfigsChanged() override { RebuildWinConfigMenu(); }
  void LoadBegins() override;
  void LoadEndsBeforeWindows() override;
  void LoadEndsAfterWindows() override;
  void RefreshWindowsAfterLoad() override;
  void ClearUndo() override;
  void ToolModulesNotice(int32_t code) override;
  void CompilerSaveNotice(bool before, const QString& newName, const QString& oldName) override;
  void CompilerAfterLoad() override;
  void NotifySaveRequest(bool saved, const QString& fileName) override;
  void NotifyLoadRequest() override;
  void SaveRefusedAllEditingOff() override;
  void ReloadTypeFiles(bool reload) override;
  void ReportEditMode() override;
  void SaveWritingBegins() override;
  void SaveWritingEnded() override;

  // TAppServiceHost: a model marked the scheme modified (any thread).
  void SetSchemeModified() override;
  bool ApplicationIsActive() override;
  // The folder the save dialog would open (home when it has none yet).
  QString DefaultSchemeFolder() override;
  // The folder a scheme window's block and subsystem file dialogs start
  // in: the open scheme file's, else the one last used.
  QString SchemeFileFolder();
  // The modified mark; from another thread it is set on the main thread.
  void SetModified(bool modified);

 private:
  void RecordWindowConfigUndo(const TWindowConfigEdit& edit);

  TMainForm* form_;
  int32_t busy_ = 0;
  QList<QAction*> historyItems_;
  QList<QAction*> templateItems_;
  QList<QAction*> winConfigItems_;
};
