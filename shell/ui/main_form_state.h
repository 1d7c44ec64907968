#pragma once
// TMainFormState, what the main window keeps for the whole run: the open
// scheme's root and its modified mark, the start-up and closing steps, the
// history and help lists, the texts of its captions and questions, the
// registered windows and the command queue, and the parts it made (bars,
// pop-ups, timers, the network window, the printer). The window and its
// command classes change it; other code reads it through TMainForm::State().

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/command_queue.h"
#include "shell/win_reg_list.h"

class QAction;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
class TBlock;
class TBlockPanelForm;
class TGeneralToolbarForm;
class TInstanceControlHost;
class TLayerForm;
class TMacroBlock;
class TMainToolBarForm;
class TNetManager;
class TNetManagerForm;
class TProcessWatch;
class TServiceCommandWindow;
class TSysMenuBlockItem;
class TWinButtonForm;
struct TMainImageLists;

struct TMainFormState {
  TMacroBlock* SchemeRoot = nullptr;  // the current scheme's root subsystem
  bool DebugLibraryLoaded = false;    // a model library declared itself a debug build
  bool GuideWindowAttached = false;   // an external guide window is attached
  bool Modified = false;
  bool StartPending = true;
  bool StartDone = false;
  bool HadRegisteredWindow = false;
  // A controlling program's command is being carried out: the windows it
  // closes are not the user closing the last one, and the program stays.
  int32_t ControllerCommandDepth = 0;
  std::set<uintptr_t> ControllerClosedWindows;
  bool ArrangingPanels = false;
  int32_t SavedLeft = 0, SavedTop = 0, SavedWidth = 0, SavedHeight = 0;
  bool SavedMaximized = false;
  bool HandedToMasterCopy = false;
  QStringList History;
  int32_t MaxHistorySize = 10;
  QStringList HelpSequence;
  int32_t MenuFunctionsTag = 0;
  int32_t ProgressLastPercent = 0, ProgressTotal = 0, ProgressCount = 0;
  bool UseTranslationMenu = true;
  bool LanguageChoiceAvailable = false;
  std::string PanelPopupBlockHelp, PanelPopupBlockExample;

  // --- Texts of the captions, questions and menus ---
  QString SchemeExtension = QStringLiteral("zpx");
  // The caption word of a scheme without a file.
  QString UntitledName = QStringLiteral("Untitled");
  QString BlockExtension = QStringLiteral("blk");
  QString BlockWord = QStringLiteral("Block");
  QString BaseCaption = QStringLiteral("ZPX");
  QString ApplicationName = QStringLiteral("ZPX");
  QString DebugTitle = QStringLiteral("ОТЛАДОЧНАЯ");
  QString DisabledBySettingsText = QStringLiteral("(запрещено настройками ZPX)");
  QString EmptyListText, TooManyWindowsText, ProgramExitText;
  QString ControllerCloseWarning1, ControllerCloseWarning2;
  QString SessionCaption, ServerCaption, SaveTemplateTitle;
  QString StdConnText, StdBusText, RemoteControlTitle;
  QString ControllerNotRespondingText, ControllerBadVersionText;

  // Construction ended in a way that ends the program (a controlling
  // program of another version, or none that answered): the window is not
  // shown and the event loop is not entered.
  bool TerminateRequested = false;
  int32_t WinButtonMinWidth = 80;
  int32_t WinButtonWidth = 180;
  bool NeverStarted = true;
  bool ResetBeforeStartAllowed = false;
  int32_t AfterStopAction = 0;
  bool ShowProgress = true;

  // Registered windows (scheme and library windows).
  TWinRegList Windows;
  // The command queue.
  TCommandQueue CommandQueue;

  // --- The controlling program ---
  // Called once the popup closer's rounds are done.
  std::function<void()> RemoteCloserDone;
  int32_t RemoteCloserAttempts = 0;
  // The controlling program's close warning: 0 none, 1 ask, 2 refuse.
  int32_t ControllerCloseWarning = 0;

  // A model kept the scheme past the main thread's bound and the user is
  // still to be told.
  bool ModelNotRespondingReportPending = false;
  // The watch on models that keep the scheme past the wait bound.
  QTimer* ModelStallTimer = nullptr;

  // --- Bars and pop-ups ---
  // The bar with one button per registered window; null while it is gone.
  TWinButtonForm* WinButtonForm = nullptr;
  // The Load button's drop-down: one item per file of the history (its
  // full name; a click loads it), or one disabled "(пусто)" item.
  QMenu* HistoryPopupMenu = nullptr;
  // The New button's drop-down of templates (made and hung on the button
  // the first time); the scheme side fills it with the "По шаблону" items.
  QMenu* TemplatesPopupMenu = nullptr;
  // Every tool bar form: oldest first, then in the order ArrangeToolBars
  // gives them.
  std::vector<TMainToolBarForm*> ToolBars;
  std::unique_ptr<TGeneralToolbarForm> GeneralToolbarForm;
  std::unique_ptr<TMainToolBarForm> RunToolbarForm;
  QMenu* PanelPopupMenu = nullptr;
  // The layer window, made by the first ShowLayerEditor (a child tool
  // window).
  TLayerForm* LayerForm = nullptr;
  // The block SelectObjectsByList chose last (null when none).
  TBlock* LastSelectedByList = nullptr;
  // The block panel and its dockable bar.
  TBlockPanelForm* BlockPanel = nullptr;
  QToolBar* BlockPanelToolbar = nullptr;
  std::unique_ptr<TMainToolBarForm> BlockPanelToolbarForm;

  // --- Running copies, closing and the watchdogs ---
  std::unique_ptr<TServiceCommandWindow> ServiceWindow;
  std::unique_ptr<TInstanceControlHost> InstanceControlHost;
  // The close questions were answered already (for the scheme's last
  // window): the next close asks nothing.
  bool CloseQueryGranted = false;
  // "Exit" came while the calculation ran: the program ends once it stopped.
  bool QuitAfterRun = false;
  // Ends the event loop without closing the windows (null: the
  // application's exit); tests put a recorder here.
  void (*TerminateProgram)() = nullptr;
  // The window-check timer (DelayTimer; none while the option is 0) and the
  // watch on a controlling program's process.
  QTimer* DelayTimer = nullptr;
  QTimer* ControllerWatchTimer = nullptr;
  std::unique_ptr<TProcessWatch> ControllerProcess;
  // The registered window to activate again when the program is restored.
  int32_t PreviousWindowIndex = -1;
  // A scheme window is minimising the program: the main window's own
  // minimise keeps PreviousWindowIndex meanwhile.
  bool MinimisingFromRoot = false;

  // --- Help, tool and compiler modules, the models' menu items ---
  bool HelpAvailable = false;
  QString HelpSequenceFileName;     // empty: the help folder's "HelpSeq.lst"
  QString HelpFolderOverride;       // empty: the documents of the language
  QString CompilerModulesFileName;  // the compiler modules' order file
  QString ToolModulesFileName;      // the tool modules' order file
  // The models' items of the "Дополнительно" submenu and the System menu's
  // tail; an entry's action carries its index here.
  std::vector<TSysMenuBlockItem*> MenuFunctions;
  QAction* ShortCutTag = nullptr;  // the item that holds Ctrl+F, or null

  // --- The network connections window, the printer, the image lists ---
  std::unique_ptr<TNetManager> NetManager;
  std::unique_ptr<TNetManagerForm> NetManagerForm;
  // The printer the printer setup, every print preview and every printout
  // share for the session; made when first asked for.
  std::unique_ptr<QPrinter> Printer;
  std::unique_ptr<TMainImageLists> ImageLists;
  // The interface language the language-dependent lists were last read in
  // (empty: not read yet).
  std::string LanguageOfLists;
  bool LanguageListsRead = false;
};
