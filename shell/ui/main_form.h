#pragma once
// TMainForm, the program's main window: the main menu, the control bar with
// the tool bars, the timers, and the state every other part of the program
// reaches through the program-wide pointer MainForm. The rules it applies
// (menu state, caption, registered windows, command queue, private
// messages) live in shell/ classes; the form holds them and shows them.

#include <map>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scheme_files/workspace_state.h"
#include "shell/command_queue.h"
#include "shell/menu_state.h"
#include "shell/ui/main_form_calc_commands.h"
#include "shell/ui/main_form_closing.h"
#include "shell/ui/main_form_file_commands.h"
#include "shell/ui/main_form_layer_window.h"
#include "shell/ui/main_form_library_windows.h"
#include "shell/ui/main_form_menu_commands.h"
#include "shell/ui/main_form_model_menu.h"
#include "shell/ui/main_form_network.h"
#include "shell/ui/main_form_panels.h"
#include "shell/ui/main_form_service_commands.h"
#include "shell/ui/main_form_system_commands.h"
#include "shell/ui/main_form_tool_help_menus.h"
#include "shell/ui/main_form_translation_commands.h"
#include "shell/ui/main_form_visibility.h"
#include "shell/ui/main_form_window_commands.h"
#include "shell/ui/main_form_state.h"
#include "shell/win_reg_list.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class TControlBar;
class TMacroBlock;
class TMainFormMessages;
class TMainFormHosts;
class TMainFormScheme;
struct TLayerWindowState;
class TMainFormServicesOfWindow;
class TUserMessageEvent;

class TMainForm : public QMainWindow, private TMainFormState {
  // The window's own parts change its state through the first, tests
  // through the second.
  friend class TMainFormParts;
  friend class TMainFormPeer;
  // The command groups are the window's parts.
  friend class TMainFormCalcCommands;
  friend class TMainFormClosing;
  friend class TMainFormFileCommands;
  friend class TMainFormLayerWindow;
  friend class TMainFormLibraryWindows;
  friend class TMainFormMenuCommands;
  friend class TMainFormModelMenu;
  friend class TMainFormNetworkWindow;
  friend class TMainFormPanels;
  friend class TMainFormServiceCommands;
  friend class TMainFormSystemCommands;
  friend class TMainFormToolHelpMenus;
  friend class TMainFormTranslationCommands;
  friend class TMainFormVisibility;
  friend class TMainFormWindowCommands;

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // What the window keeps for the whole run; the window and its command
  // classes change it.
  const TMainFormState& State() const { return *this; }

  // Components (named as the form always had them; objectName is the same).
  QMenuBar* MainMenu1 = nullptr;
  TControlBar* ControlBar1 = nullptr;
  QTimer* AutoSaveTimer = nullptr;
  QToolBar* GeneralToolbar = nullptr;
  QToolBar* RunToolbar = nullptr;

  // The menu item or tool button with this object name; null when none.
  QAction* Item(const char* name) const;
  QMenu* Menu(const char* name) const;

  // Recomputes the visibility of the menu items from the options.
  void UpdateMenuVisibility();
  // Recomputes every menu item's and tool button's state.
  void UpdateControls();
  // Sets the caption: base, debug words, scheme name, then the extras.
  void UpdateCaption(const char* extra1 = nullptr, const char* extra2 = nullptr);
  void UpdateCaptionW(const QString& extra1, const QString& extra2);

  // What the last UpdateControls read.
  const TMenuStateInputs& StateInputs() const { return inputs_; }
  // A tool button's hint with the shortcut of its menu item.
  QString ToolButtonHint(const char* buttonName) const;

  // The registered windows (`handle` identifies a window: its widget).
  int32_t FindRegWindow(uintptr_t handle) const { return Windows.Find(handle); }
  TMacroBlock* FindRegisteredWindowSystem(uintptr_t handle) const {
    return Windows.FindRegisteredWindowSystem(handle);
  }
  int32_t CurrentWindowIndex() const { return Windows.CurrentWindowIndex(); }
  // Runs a queued command's effect at once (the command queue decided it
  // may run now).
  void RunQueuedCommandNow(int32_t kind, int32_t number, const std::string& text1,
                           const std::string& text2, const std::string& text3);
  // The start command (nothing while the calculation runs).
  void StartCalcCommand() { StartCalc(); }
  // The window's command groups, each a class of its own (its file is
  // named after it); the window's handlers forward to them.
  TMainFormFileCommands& FileCommands() { return fileCommands_; }
  // A template item of the File menu or the New button's drop-down: loads
  // the template the item names ("FileName"); the hidden marker names none.
  void TemplateItem1Click(const QAction* item);
  // An entry of the history in the File menu or the Load button's drop-down:
  // loads the scheme the item names ("FileName"); the hidden marker
  // (tag -1) names none.
  void M_HistoryItemClick(const QAction* item);
  TMainFormCalcCommands& CalcCommands() { return calcCommands_; }
  TMainFormWindowCommands& WindowCommands() { return windowCommands_; }
  TMainFormServiceCommands& ServiceCommands() { return serviceCommands_; }
  TMainFormTranslationCommands& TranslationCommands() { return translationCommands_; }
  TMainFormToolHelpMenus& ToolHelpMenus() { return toolHelpMenus_; }
  TMainFormModelMenu& ModelMenu() { return modelMenu_; }
  TMainFormMenuCommands& MenuCommands() { return menuCommands_; }
  TMainFormPanels& Panels() { return panels_; }
  TMainFormLibraryWindows& LibraryWindows() { return libraryWindows_; }
  TMainFormVisibility& Visibility() { return visibility_; }
  TMainFormClosing& Closing() { return closing_; }
  TMainFormNetworkWindow& NetworkWindow() { return networkWindow_; }
  TMainFormSystemCommands& SystemCommands() { return systemCommands_; }
  TMainFormLayerWindow& LayerWindow() { return layerWindow_; }
  // The lower layers' services are this window's.
  bool ServicesInstalled() const;
  // The host interfaces this window answers, with whether each is in place.
  std::vector<std::pair<std::string, bool>> HostStates() const;
  // A controlling program's command (private message 2).
  void ExecuteRemoteCommand(int32_t code, intptr_t argument);
  // The controlling program's name (command 19).
  std::string RemoteControllerName() const;
  // One round of the controlling program's popup closer (message 9 with
  // the rounds still to go): the open modal windows are closed, the rounds
  // counted down, then the command queue runs again and RemoteCloserDone
  // is called.
  void RemoteCloserRound(int32_t rounds);
  // Event 18 at the pace the controlling program asked for.
  void RemoteNotifyProgress(int32_t position, int32_t total);
  // Services the block timers of the main thread at once (message 4).
  void RunBlockTimersNow();
  // The main-thread block timer service: armed for the next due timer
  // (its interval in ms), off while none is pending.
  bool BlocksSysTimerArmed() const;
  int32_t BlocksSysTimerInterval() const;

  // --- Scheme commands, modes and auto-save ---
  TMainFormScheme& Scheme() { return *scheme_; }
  bool HasScheme() const { return scheme_ != nullptr; }
  void SetModified(bool modified);
  bool IsModified() const;
  void UpdateAutoSaveTimer();
  // The window is waiting for the open modal windows to close (before a
  // queued load, or for a queued or controller's close request).
  bool ModalWindowsMustClose() const;
  // A model kept the scheme past the main thread's bound: the user is told
  // once, after the call that found it (main thread only).
  void ReportModelNotResponding();
  // Looks twice a second whether a model keeps the scheme past the wait
  // bound (ZPX_MODEL_WAIT_MS when set), so that the report comes within
  // that bound whatever the model does and whether or not the window
  // wants the scheme meanwhile.
  void StartModelStallWatch();

  // --- Window-button tool bar and the arrangement of all windows ---
  // The tool bars to their default places, the main window across the top
  // of the screen and every registered window in the screen's centre.
  void M_AllWindowsToCenterClick();

  // --- The bar's placement ---
  // The window-button bar's placement ("WindowList" in the settings file),
  // read and applied at start; it is written with the tool bars' places
  // when the program ends.
  void LoadWinButtonPlacement();

  // --- Dockable tool bars and their pop-up (TMainFormPanels), the
  // System-menu commands that open scheme-wide editors or undo steps
  // (TMainFormSystemCommands): the handlers forward to them ---
  void OpenPanelPopupLink(const std::string& link);
  void M_GeneralButtonsClick() { panels_.M_GeneralButtonsClick(); }
  void M_RunButtonsClick() { panels_.M_RunButtonsClick(); }
  void M_PanelsToDefaultClick() { panels_.M_PanelsToDefaultClick(); }
  void M_Undo1Click() { systemCommands_.M_Undo1Click(); }
  void M_Redo1Click() { systemCommands_.M_Redo1Click(); }
  void B_UndoClick() { systemCommands_.B_UndoClick(); }
  void B_RedoClick() { systemCommands_.B_RedoClick(); }
  void M_GlobalStructClick() { systemCommands_.M_GlobalStructClick(); }
  void M_ConnectionStylesClick() { systemCommands_.M_ConnectionStylesClick(); }
  void M_MainSystemWinClick() { systemCommands_.M_MainSystemWinClick(); }
  void M_LayerEditorClick() { layerWindow_.M_LayerEditorClick(); }
  void ShowLayerEditor() { layerWindow_.ShowLayerEditor(); }
  // The commands whose feature is missing stay disabled, their hints saying why.
  void DisableUnbuiltCommands();
  // Items shown or hidden once at construction (main_form_start_menus.cpp).
  void ApplyStartMenuStates();

  // --- Block library: the services the library takes from the main window
  // (main_form_library.cpp) ---
  void InstallLibraryServices();

  // --- Settings dialog, service and help menu commands, block-panel
  // configuration menus, interface language and scheme translation: the
  // handlers forward to TMainFormServiceCommands and
  // TMainFormTranslationCommands ---
  void M_InterfaceLanguageClick() { serviceCommands_.M_InterfaceLanguageClick(); }
  void M_NoBlockPanelConfigsClick(QAction* sender) {
    serviceCommands_.M_NoBlockPanelConfigsClick(sender);
  }
  void M_EditBlockPanelConfigsClick() { serviceCommands_.M_EditBlockPanelConfigsClick(); }
  void M_CheckForUpdatesClick() { serviceCommands_.M_CheckForUpdatesClick(); }
  void M_ZpxGetClick() { serviceCommands_.M_ZpxGetClick(); }
  void M_UninstallClick() { serviceCommands_.M_UninstallClick(); }
  void M_ChangeLogClick() { serviceCommands_.M_ChangeLogClick(); }
  void M_SchemeGlobalClick() { serviceCommands_.M_SchemeGlobalClick(); }
  void M_TranslLanguagesClick() { translationCommands_.M_TranslLanguagesClick(); }
  void M_SaveTranslClick() { translationCommands_.M_SaveTranslClick(); }
  void M_LoadTranslationsClick() { translationCommands_.M_LoadTranslationsClick(); }

  // --- About box, error list and guide window (main_form_about.cpp) ---
  // The About box with the program's lines.
  void M_AboutClick();

  // --- Block panel and library windows (TMainFormLibraryWindows, to which
  // the handlers forward) ---
  void M_BlockPanel1Click() { libraryWindows_.M_BlockPanel1Click(); }
  void M_LibWindowClick() { libraryWindows_.M_LibWindowClick(); }
  void M_BlockPanelLibraryClick() { libraryWindows_.M_BlockPanelLibraryClick(); }

  // --- Running copies, service window, the window's place and post-start
  // actions (main_form_running_copies.cpp, main_form_placement.cpp,
  // main_form_post_start.cpp); closing and quitting are TMainFormClosing's,
  // showing, hiding and the watchdogs TMainFormVisibility's ---
  // Joins the running-copies control, takes the running flag and opens the
  // service window (during construction).
  void SetUpRunningCopies();
  // The window's place: the stored one before it is first shown (the
  // screen's top-left corner at the first start), kept wholly on the screen
  // once it is framed, and written at the end with the other settings of
  // the close, whichever way the program ends (once).
  void TakeSavedPlacement();
  void FitOnScreen();
  void StorePlacement(class TAppIniFile& ini);
  void WriteSettingsAtEnd();
  // Pastes the program clipboard into library folder `b`, one file per
  // top-level object, through a temporary scheme in work folder `a`.
  void PasteIntoLibrary(const QString& a, const QString& b, const QString& c, bool quit);
  // "/savepanel" answered Yes: the panel's present state becomes its default.
  void SaveBlockPanelAsDefault();

  // --- Main-menu commands and services, the tool-module and help menus and
  // the models' menu items: the handlers forward to TMainFormMenuCommands,
  // TMainFormToolHelpMenus and TMainFormModelMenu; the services are in
  // main_form_services.cpp ---
  void M_PrintSetupClick() { menuCommands_.M_PrintSetupClick(); }
  void M_PrintClick() { menuCommands_.M_PrintClick(); }
  void M_BatchProcessClick() { menuCommands_.M_BatchProcessClick(); }
  void M_StatClick() { menuCommands_.M_StatClick(); }
  void M_SearchClick() { menuCommands_.M_SearchClick(); }
  void M_AutoCompSetupClick() { menuCommands_.M_AutoCompSetupClick(); }
  void M_CompileModelsClick() { menuCommands_.M_CompileModelsClick(); }
  void M_RebuildModelsClick() { menuCommands_.M_RebuildModelsClick(); }
  void M_NetworkConnClick() { menuCommands_.M_NetworkConnClick(); }
  // Marks the scheme (not) modified; a change of `subsystem` also tells the
  // blocks watching it and its ancestors (`changeCode` goes with it).
  void SetModified(bool modified, TMacroBlock* subsystem, int32_t changeCode);
  // Saving progress in the caption; a negative total counts the scheme.
  void StartProgress(int32_t total);
  void StepProgress();
  // Brings up the window of the block's subsystem and shows the block.
  void ShowBlockByFullName(const std::string& fullName);
  void RefreshAllWindows(bool redraw, int32_t option);
  // The tool modules' and help documents' items, built at run time, and
  // the Tools item (TMainFormToolHelpMenus).
  void ToolModuleMenuClick(QAction* item) { toolHelpMenus_.ToolModuleMenuClick(item); }
  void M_ToolsClick() { toolHelpMenus_.M_ToolsClick(); }
  void HelpMenuItemClick(QAction* item) { toolHelpMenus_.HelpMenuItemClick(item); }
  // A model's item, and the System menu opening (TMainFormModelMenu).
  void FunctionItem1Click(QAction* item) { modelMenu_.FunctionItem1Click(item); }
  // The System menu opens: the models that asked are told, then the
  // function-call items no block serves now are hidden.
  void M_System1Click() { modelMenu_.M_System1Click(); }
  // The printer setup dialog over the program's printer, above `owner`
  // (null: this window); true when confirmed.
  bool RunPrinterSetupDialog(QWidget* owner = nullptr);
  void RefreshBlockPanel();

  // --- The network connections window is TMainFormNetworkWindow's ---

  // A scheme window minimising the program records the window to activate
  // again when it is restored (PreviousWindowIndex).
  void RecordWindowToRestore();
  // The main window minimised on its own (its title bar, the window manager)
  // forgets the window to restore; a minimise from a scheme window keeps the
  // one it recorded (MinimisingFromRoot is set meanwhile).
  void MainWindowMinimised();

  // --- Scheme translation dialogs and the object classes editor: their
  // host reaches the commands they run after a pass
  // (main_form_translation_commands.cpp, main_form_class_commands.cpp) ---
  friend class TMainFormTranslationHost;
  void M_ClassesClick();
  void M_ClassFiltersClick();
  // Examples: the chooser, the editing of the examples list, and the load
  // command offered only while at least one example exists.
  void SetUpExampleCommands();
  void M_LoadExampleClick();
  void M_ExamplesListEditClick();
  // --- The main window's own keys (TMainFormVisibility): F1 opens the
  // help of the object pressed in the block panel or the window's own topic;
  // Ctrl+Shift+Home brings the window to the primary screen. `shiftState` is
  // a key-and-button mask; `handled` is set when the key was used. ---
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
    visibility_.FormShortCut(key, shiftState, handled);
  }
  // --- The program's printer, the image lists of standard icons and the
  // modules' descriptions (main_form_printer.cpp, main_form_start.cpp) ---
  // The printer the printer setup, every print preview and every printout
  // share for the session; made when first asked for.
  class QPrinter* SchemePrinter();
  // The list an icon code's upper word selects; null for none.
  const struct TStdImageList* GetImageListByCode(int32_t code) const;
  // The compiler-module ("*.acm") and tool-module ("*.ext") descriptions of
  // the standard and the user's extension folders, in the order of their
  // settings files.
  void LoadModuleDescriptions();
  // The structure types and line styles of the interface language's data
  // files, the standard styles added unless the file holds them.
  void ReadTypeAndStyleFiles();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<TMainFormScheme> scheme_;
  bool settingsWrittenAtEnd_ = false;
  friend class TMainFormMessages;
  friend class TMainFormRemoteHost;
  friend class TMainFormSessionHost;

  void CreateMenus();
  void CreateToolBars();
  void ApplyItemStates(const TMenuItemStates& states);
  void ConnectCommands();
  // True on any thread but the window's (the caller then queues its work).
  bool OffMainThread();
  void SetUpAtStart();
  void LoadMainWindowTexts();
  // The run bar's caption and hints from its group of the language file.
  void WaitForControllingProgram();
  // Listens for the controlling program's messages (main_form_remote.cpp).
  // False when the channel's socket was refused: the start ends then.
  bool OpenRemoteChannel();
  void ReadOptionInputs();
  void ReadStateInputs();
  void UpdateToolButtonHints();
  // The tool buttons' own hints in the interface language (their bars'
  // groups) and the run bar's floating caption; a button without one
  // keeps its built-in hint.
  void LoadToolButtonHints();
  bool CalcRunning() const;
  // One step of closing the modal windows (messages 9 and 14).
  void CloseModalWindowsStep(int32_t n, intptr_t countdown);
  void RunPostStartActions();
  // The variable-tree list's marks, drawn once the window is up and before
  // a scheme's models load.
  void DrawMarkImagesBeforeModels();
  void StartCalc() { calcCommands_.StartCalcCommand(true, true); }
  void CompileFromQueue(const TCmdQueueItem& item);
  void ExecToolModuleDelayed(int32_t options, const std::string& function,
                             const std::string& library, const std::string& parameter);
  void M_MainWindowClick();
  void M_UTF8CCodingClick();

  // Commands of the File and Calculation menus and the modes.
  void M_NewSystemClick() { fileCommands_.M_NewSystemClick(); }
  void M_LoadSystemClick() { fileCommands_.M_LoadSystemClick(); }
  void M_LoadInCopyClick() { serviceCommands_.M_LoadInCopyClick(); }
  void M_SaveSystemClick() { fileCommands_.M_SaveSystemClick(); }
  void M_SaveAsClick() { fileCommands_.M_SaveAsClick(); }
  void M_SaveTemplateClick() { fileCommands_.M_SaveTemplateClick(); }
  void M_QuitClick() { closing_.M_QuitClick(); }
  void M_EditModeClick() { calcCommands_.M_EditModeClick(); }
  void M_CalcModeClick() { calcCommands_.M_CalcModeClick(); }
  void M_StartClick() { calcCommands_.M_StartClick(); }
  void M_StepClick() { calcCommands_.M_StepClick(); }
  void M_StopClick() { calcCommands_.M_StopClick(); }
  void M_ResetClick() { calcCommands_.M_ResetClick(); }
  // Windows menu.
  void M_NextWindowClick() { windowCommands_.M_NextWindowClick(); }
  // "Обновить": every window read and drawn anew.
  void M_RefreshWindowsClick() { RefreshAllWindows(true, 0); }
  void M_Template1Click(int32_t tag) { windowCommands_.M_Template1Click(tag); }
  // Timers.
  void BlocksSysTimerTimer();
  void AutoSaveTimerTimer();

  TMenuStateInputs inputs_;
  std::map<std::string, QString> toolButtonHints_;
  std::unique_ptr<TMainFormMessages> messages_;
  // Item()'s finds by name (the action, or the menu whose action it is),
  // each checked before it is given again.
  mutable std::unordered_map<QString, QPointer<QObject>> itemsFound_;
  std::unique_ptr<TMainFormServicesOfWindow> services_;
  std::unique_ptr<TMainFormHosts> hosts_;
  std::unique_ptr<struct TMainFormRemote> remote_;
  std::vector<QAction*> windowItems_;  // the "Windows" menu items, by entry
  TMainFormFileCommands fileCommands_{*this};
  TMainFormCalcCommands calcCommands_{*this};
  TMainFormWindowCommands windowCommands_{*this};
  TMainFormServiceCommands serviceCommands_{*this};
  TMainFormTranslationCommands translationCommands_{*this};
  TMainFormToolHelpMenus toolHelpMenus_{*this};
  TMainFormModelMenu modelMenu_{*this};
  TMainFormMenuCommands menuCommands_{*this};
  TMainFormPanels panels_{*this};
  TMainFormLibraryWindows libraryWindows_{*this};
  TMainFormVisibility visibility_{*this};
  TMainFormClosing closing_{*this};
  TMainFormNetworkWindow networkWindow_{*this};
  TMainFormSystemCommands systemCommands_{*this};
  TMainFormLayerWindow layerWindow_{*this};
};

// The one main window; null before it is built and after it is gone.
extern TMainForm* MainForm;
