// The main window's commands of the service and help menus that hand over
// to another part of the program or to an outside program: the settings
// dialog and what follows it, the interface language, the block-panel
// configuration menus, the installer, updater and remover, loading a scheme
// into a new copy, the close request of the service window and the block
// selection of the command line.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <memory>
#include <new>

#include "foundation/app_ini_file.h"
#include "foundation/document_opening.h"
#include "foundation/int_array.h"
#include "foundation/own_copy_arguments.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/menu_group_index.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/initial_language_select_form.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/block_panel_configs.h"
#include "library/block_panel_link.h"
#include "library/ui/block_panel_config_form.h"
#include "library/ui/block_panel_form.h"
#include "picture_editor/ui/pic_edit_options.h"
#include "platform/message_box_flags.h"
#include "platform/show_window_codes.h"
#include "scheme/macro_block.h"
#include "scheme/ui/global_scheme_params_form.h"
#include "shell/change_log.h"
#include "shell/menu_merge.h"
#include "shell/program_entry.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/running_copies_program.h"
#include "shell/setup_values.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_service_commands.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/setup_form.h"
#include "shell/ui/text_message_form.h"
#include "platform/native_file_names.h"

namespace {

// What the settings and commands ask of other parts of the program; the
// window that does not exist yet (layers) answers nothing.
void SetBlockPanelConfiguration(const QString& id, bool rebuild) {
  if (MainForm && MainForm->State().BlockPanel)
    MainForm->State().BlockPanel->SetConfiguration(id, rebuild);
}
bool RunBlockPanelConfigDialog() { return EditBlockPanelConfigs(); }
void ApplyNetworkWindowSettings() {
  if (MainForm) MainForm->NetworkWindow().ApplyNetworkSettings();
}
void FollowReuseAppSetting(bool reuse) {
  FollowReuseOption(reuse, StartParameters.ReuseRunningCopy);
}
void RelayoutLayerWindow() {}
QString BuildChangeLogPage(std::string* /*errorText*/) {
  return BuildChangeLog(CurrentInterfaceLanguage.GetUnicode());
}

const char* const kPanelConfigMenuNames[] = {"M_BlockPanelConfigs", "M_BlockPanelConfigs1",
                                             "BlockPanelConfigPopup"};

// The block panel's configuration; without a panel, the one the settings
// name.
QString PanelConfigurationNow() {
  if (BlockPanelLink()) return CurrentPanelConfiguration();
  return ProgramSettings.AllBlocks ? QString() : ProgramSettings.PanelConfig;
}

// A copy of a visible item with its visible sub-items; choosing the copy
// chooses the item.
QAction* CopyMenuItemForPopup(QAction* item, QMenu* owner) {
  QAction* copy = nullptr;
  if (QMenu* sub = item->menu()) {
    auto* subCopy = new QMenu(sub->title(), owner);
    for (QAction* child : sub->actions())
      if (child->isVisible()) subCopy->addAction(CopyMenuItemForPopup(child, subCopy));
    copy = subCopy->menuAction();
  } else if (item->isSeparator()) {
    copy = new QAction(owner);
    copy->setSeparator(true);
  } else {
    copy = new QAction(item->icon(), item->text(), owner);
    copy->setShortcut(item->shortcut());
    copy->setCheckable(item->isCheckable());
    copy->setChecked(item->isChecked());
    // The default item's bold mark.
    copy->setFont(item->font());
    QObject::connect(copy, &QAction::triggered, item, [item] { item->trigger(); });
  }
  // A submenu of the hidden main window is disabled with the window, not by
  // itself: its copy stays usable.
  bool enabled = item->isEnabled();
  if (QMenu* sub = item->menu(); sub && !enabled && !sub->testAttribute(Qt::WA_ForceDisabled))
    enabled = true;
  copy->setEnabled(enabled);
  copy->setData(item->data());
  SetMenuGroupIndex(copy, MenuGroupIndex(item));
  return copy;
}

void StartOutsideProgram(const QString& program, const QString& parameters) {
  if (program.isEmpty()) return;
  DocumentOpener()->StartProgram(program, parameters, SW_SHOWNORMAL);
}

}  // namespace

void TMainFormServiceCommands::SetUpServiceCommands() {
  auto on = [this](const char* name, void (TMainForm::*handler)()) {
    if (QAction* item = form_.Item(name))
      QObject::connect(item, &QAction::triggered, &form_, [this, handler] { (form_.*handler)(); });
  };
  if (QAction* settings = form_.Item("M_ZPX1"))
    QObject::connect(settings, &QAction::triggered, &form_, [this] { ExecuteSetupDialog(true); });
  on("M_InterfaceLanguage", &TMainForm::M_InterfaceLanguageClick);
  on("M_CheckForUpdates", &TMainForm::M_CheckForUpdatesClick);
  on("M_ZpxGet", &TMainForm::M_ZpxGetClick);
  on("M_Uninstall", &TMainForm::M_UninstallClick);
  on("M_ChangeLog", &TMainForm::M_ChangeLogClick);
  on("M_SchemeGlobal", &TMainForm::M_SchemeGlobalClick);
  on("M_TranslLanguages", &TMainForm::M_TranslLanguagesClick);
  on("M_SaveTransl", &TMainForm::M_SaveTranslClick);
  on("M_LoadTranslations", &TMainForm::M_LoadTranslationsClick);
  on("M_Classes", &TMainForm::M_ClassesClick);
  on("M_ClassFilters", &TMainForm::M_ClassFiltersClick);
  for (const char* name : {"M_EditBlockPanelConfigs", "M_EditBlockPanelConfigs1",
                           "M_EditBlockPanelConfigs2"})
    on(name, &TMainForm::M_EditBlockPanelConfigsClick);
  for (const char* name : {"M_NoBlockPanelConfigs", "M_NoBlockPanelConfigs1",
                           "M_NoBlockPanelConfigs2"}) {
    if (QAction* item = form_.Item(name)) {
      item->setCheckable(true);
      QObject::connect(item, &QAction::triggered, &form_,
                       [this, item] { M_NoBlockPanelConfigsClick(item); });
    }
  }
  for (QMenu* menu : PanelConfigMenus()) FillPanelConfigMenu(menu, true);
  ApplyPictureEditorOptions();
}

// --- Settings ---

bool TMainFormServiceCommands::ExecuteSetupDialog(bool withLanguageChoice, bool networkPage) {
  std::unique_ptr<TSetupForm> form;
  try {
    form = std::make_unique<TSetupForm>(&form_, withLanguageChoice);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(false);
    return false;
  }
  if (networkPage) form->PageControl1->setCurrentWidget(form->TCPTab);
  if (ShowModalForm(form.get()) != 1) return false;
  ApplySetupResult(form->StoreResult);
  if (form->LanguageChanged)
    SwitchInterfaceLanguage(
        form->ChosenLanguage,
        QString::fromStdString(TranslatedText(nullptr, "SetupLanguageChanged", 2,
                                              u"Выбранный язык будет установлен при следующем "
                                              u"запуске ZPX")),
        form->windowTitle());
  return true;
}

void TMainFormServiceCommands::ApplySetupResult(const TSetupStoreResult& result) {
  const TProgramSettings& s = ProgramSettings;
  ApplyProgramSettings(s, ProgramOptions);
  if (result.HistoryLimitChanged) {
    form_.MaxHistorySize = std::max<int32_t>(0, s.MaxHistorySize);
    while (form_.History.size() > form_.MaxHistorySize) form_.History.removeLast();
  }
  // Backups, history limit and (when it changed) the undo size.
  form_.scheme_->ReadOptions();
  if (result.ReuseAppChanged) FollowReuseAppSetting(s.ReuseApp);
  ApplyPictureEditorOptions();
  if (form_.SchemeRoot) form_.SchemeRoot->SettingsChanged();
  ApplyNetworkWindowSettings();
  LoadBlockPanelConfigs(false);
  UpdateProgramFolders();
  form_.UpdateMenuVisibility();
  form_.UpdateControls();
  form_.RefreshAllWindows(true, 0);
  form_.UpdateAutoSaveTimer();
  RelayoutLayerWindow();
}

void TMainFormServiceCommands::ApplyPictureEditorOptions() {
  TPicEditOptions& options = PicEditOptions();
  options.MouseWheelZoomPercent = ProgramOptions.MouseWheelZoomPercent;
  options.StdCursorsOnly = ProgramSettings.StdCursorsOnly;
  options.TextFormatIndents = ProgramSettings.TextFormatIndents;
  options.ProgramVersion = ProgramVersionNumber();
}

bool TMainFormServiceCommands::CheckSchemeIds() {
  if (!form_.SchemeRoot) return false;
  TIntArray used;
  if (!form_.SchemeRoot->RenumberId(used)) return false;
  form_.SetModified(true);
  form_.UpdateControls();
  return true;
}

// --- Interface language ---

bool TMainFormServiceCommands::SwitchInterfaceLanguage(const std::string& language,
                                                       const QString& message,
                                                       const QString& caption) {
  AppIni.Close(true);
  // The lists follow the new language through UpdateLanguageFiles.
  return ChangeInterfaceLanguage(language, message, caption);
}

void TMainFormServiceCommands::UpdateLanguageFiles(bool) {
  UpdateProgramFolders();
  const std::string language = CurrentInterfaceLanguage.GetUtf8();
  // Before the start read the lists, and while the old language is still
  // the current one (a switch's first refresh), there is nothing to read.
  if (!form_.LanguageListsRead || language == form_.LanguageOfLists) return;
  form_.LanguageOfLists = language;
  if (form_.BlockPanel) form_.BlockPanel->RefreshPanel();
  form_.ReadTypeAndStyleFiles();
  form_.LoadModuleDescriptions();
  form_.ToolHelpMenus().BuildToolModulesMenu();
  form_.ToolHelpMenus().BuildHelpMenu();
}

void TMainFormServiceCommands::M_InterfaceLanguageClick() {
  bool switched = false;
  {
    TInitialLanguageSelectForm form(&form_, false);
    if (!form.HasChoice) return;
    int result = 2;
    try {
      result = ShowModalForm(&form);
    } catch (...) {
      result = 2;
    }
    if (result == 1)
      switched = SwitchInterfaceLanguage(form.ChosenLanguage,
                                         QString::fromStdString(form.SelectMessage),
                                         form.windowTitle());
  }
  if (switched && !form_.SchemeRoot) form_.M_QuitClick();
}

// --- Block-panel configurations ---

std::vector<QMenu*> TMainFormServiceCommands::PanelConfigMenus() const {
  std::vector<QMenu*> menus;
  for (const char* name : kPanelConfigMenuNames)
    if (QMenu* menu = form_.Menu(name)) menus.push_back(menu);
  return menus;
}

void TMainFormServiceCommands::LoadBlockPanelConfigs(bool keep) {
  const QString current = PanelConfigurationNow();
  BlockPanelConfigs().Load(ProgramFolders.BlockPanel.GetUnicode());
  SetBlockPanelConfiguration(current, keep);
  for (QMenu* menu : PanelConfigMenus()) FillPanelConfigMenu(menu, true);
}

void TMainFormServiceCommands::FillPanelConfigMenu(QMenu* menu, bool check) {
  if (!menu) return;
  const QString current = PanelConfigurationNow();
  for (QAction* item : menu->actions()) {
    const int tag = item->data().toInt();
    if (tag > 0) {
      menu->removeAction(item);
      delete item;
    } else if (tag == -1 && check) {
      item->setCheckable(true);
      item->setChecked(current.isEmpty());
    }
  }
  const TBlockPanelConfigList& configs = BlockPanelConfigs();
  for (int i = 0; i < configs.Count(); ++i) {
    const TBlockPanelConfig* config = configs.At(i);
    if (!config->Enabled) continue;
    QAction* item = menu->addAction(QString::fromStdString(config->Name));
    item->setData(i + 1);
    item->setCheckable(true);
    item->setChecked(config->Id == current);
    QObject::connect(item, &QAction::triggered, &form_,
                     [this, item] { M_NoBlockPanelConfigsClick(item); });
  }
}

void TMainFormServiceCommands::CheckPanelConfigMenu(QMenu* menu) {
  if (!menu) return;
  const QString current = PanelConfigurationNow();
  const TBlockPanelConfigList& configs = BlockPanelConfigs();
  for (QAction* item : menu->actions()) {
    const int tag = item->data().toInt();
    if (tag == -1) {
      item->setChecked(current.isEmpty());
    } else if (tag > 0) {
      item->setChecked(tag - 1 < configs.Count() && configs.At(tag - 1)->Id == current);
    }
  }
}

void TMainFormServiceCommands::M_NoBlockPanelConfigsClick(QAction* sender) {
  const int tag = sender ? sender->data().toInt() : -1;
  QString chosen;
  if (tag > 0 && tag - 1 < BlockPanelConfigs().Count()) chosen = BlockPanelConfigs().At(tag - 1)->Id;
  SetBlockPanelConfiguration(chosen, true);
  // Without a panel to ask, the choice itself is the panel's configuration.
  ProgramSettings.AllBlocks = chosen.isEmpty();
  ProgramSettings.PanelConfig = chosen;
  const QString now = PanelConfigurationNow();
  AppIni.Close(true);
  AppIni.Open(false);
  AppIni.WriteString(QStringLiteral("BlockPanel"), QStringLiteral("Config"), now);
  AppIni.WriteBool(QStringLiteral("BlockPanel"), QStringLiteral("AllBlocks"), chosen.isEmpty());
  AppIni.Close(true);
  for (QMenu* menu : PanelConfigMenus()) CheckPanelConfigMenu(menu);
  form_.UpdateControls();
  // The library windows show the configuration's hidden marks and order.
  form_.RefreshAllWindows(true, 0);
}

void TMainFormServiceCommands::M_EditBlockPanelConfigsClick() {
  if (!RunBlockPanelConfigDialog()) return;
  LoadBlockPanelConfigs(true);
  form_.UpdateControls();
  form_.RefreshAllWindows(true, 0);
}

// --- Outside programs, the change log and global parameters ---

void TMainFormServiceCommands::M_CheckForUpdatesClick() {
  StartOutsideProgram(FindUpdaterProgram(), QStringLiteral("check"));
}

void TMainFormServiceCommands::M_ZpxGetClick() {
  StartOutsideProgram(FindUpdaterProgram(), QString());
}

void TMainFormServiceCommands::M_UninstallClick() {
  StartOutsideProgram(FindUninstallerProgram(), QString());
}

void TMainFormServiceCommands::M_LoadInCopyClick() {
  const QString file = form_.scheme_->AskOpenName(form_.scheme_->Document.FileName());
  if (file.isEmpty()) return;
  if (!PathLeadsToEntry(file)) {
    const std::string name = file.toStdString();
    const char* list[] = {"%s", name.c_str(), nullptr};
    MessageBoxByKeyFmt(kMbIconError, "FileNotFound", u"Файл \"%s\" не существует", list);
    return;
  }
  // The new copy must not hand the file back to this one.
  DocumentOpener()->StartProgram(QString(), OpenInOwnCopyCommandLine(file), SW_SHOWNORMAL);
}

void TMainFormServiceCommands::M_ChangeLogClick() {
  std::string error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString page = BuildChangeLogPage(&error);
  QApplication::restoreOverrideCursor();
  if (page.isEmpty()) {
    FileWriteErrorMsg(QString());
    return;
  }
  std::string openError;
  if (OpenDocument(page, std::string(), &openError, 0) != kOpenDocOk) {
    const std::u16string text = QString::fromStdString(openError).toStdU16String();
    const std::u16string caption = form_.BaseCaption.toStdU16String();
    ShowMessageBox(text.c_str(), caption.c_str(), kMbIconError);
  }
}

void TMainFormServiceCommands::M_SchemeGlobalClick() {
  if (!form_.SchemeRoot) return;
  bool ok = false;
  {
    TGlobalSchemeParamsForm form(&form_);
    ok = ShowModalForm(&form) == 1;
  }
  // As every edit: the document is modified and its first change starts the
  // auto-save clock, so closing asks before the new parameters are lost.
  if (ok) form_.SetModified(true);
  form_.UpdateControls();
}

// --- The service window's close request ---

void TMainFormServiceCommands::ServiceCloseRequest() {
  if (form_.SchemeRoot && (form_.IsModified() || form_.CalcRunning())) return;
  form_.CommandQueue.EnableCommandQueue(true);
  // The program's message boxes are modal windows too.
  if (ModalWindowOpen()) form_.CommandQueue.QueueCommand(cqCloseModalWindows, 0);
  form_.CommandQueue.QueueCommand(cqCloseMainWindow, 0);
}

// --- Selecting a block named on the command line ---

void TMainFormServiceCommands::SelectObjectsByList(const QStringList& lines) {
  form_.LastSelectedByList = nullptr;
  if (!form_.SchemeRoot) return;
  std::string path, function;
  QString library;
  bool named = false;
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1String("name="))) {
      path = line.mid(5).toStdString();
      named = true;
    } else if (line.startsWith(QLatin1String("func="))) {
      const QString rest = line.mid(5);
      const int colon = rest.indexOf(u':');
      function = (colon < 0 ? rest : rest.left(colon)).toStdString();
      library = colon < 0 ? QString() : FileNameInUpperCase(rest.mid(colon + 1));
    }
  }
  const bool model = !function.empty() && !library.isEmpty();
  TBlock* block = named ? form_.SchemeRoot->FindByPath(path, false) : nullptr;
  if (block && model && !block->Model->Uses(library, function)) block = nullptr;
  if (!block && model) block = form_.SchemeRoot->FindBlockByModel(library, function);
  if (!block || !block->Parent) return;
  form_.LastSelectedByList = block;
  // The window scrolls the block into view and, in editing mode, selects
  // it alone.
  TMacroBlock* parent = block->Parent;
  parent->ShowWindow();
  if (parent->Window) parent->Window->ShowBlock(block, false);
}

// --- The main menu as a pop-up ---

void TMainFormServiceCommands::BuildMainMenuCopy(QMenu* popup,
                                                 const QList<QAction*>& windowMenu) {
  qDeleteAll(popup->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
  popup->clear();
  if (form_.MainMenu1)
    for (QAction* item : form_.MainMenu1->actions())
      if (item->isVisible()) popup->addAction(CopyMenuItemForPopup(item, popup));
  for (QAction* item : windowMenu) {
    if (!item->isVisible()) continue;
    std::vector<int32_t> groups;
    const QList<QAction*> present = popup->actions();
    const auto count = static_cast<int32_t>(present.size());
    for (QAction* existing : present) groups.push_back(MenuGroupIndex(existing));
    const TMenuMergePlace place = MenuMergePlace(groups, MenuGroupIndex(item));
    QAction* copy = CopyMenuItemForPopup(item, popup);
    QAction* before = place.Position < count ? present[place.Position] : nullptr;
    if (place.Replace) {
      before = place.Position + 1 < count ? present[place.Position + 1] : nullptr;
      popup->removeAction(present[place.Position]);
    }
    popup->insertAction(before, copy);
  }
}

void TMainFormServiceCommands::PopupMainMenuCopy(const QPoint& screenPoint,
                                                 const QList<QAction*>& windowMenu) {
  auto* popup = form_.findChild<QMenu*>(QStringLiteral("_MainCopyPopupMenu"));
  if (!popup) {
    popup = new QMenu(&form_);
    popup->setObjectName(QStringLiteral("_MainCopyPopupMenu"));
  }
  BuildMainMenuCopy(popup, windowMenu);
  popup->popup(screenPoint);
}
