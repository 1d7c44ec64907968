/*
 * Joins the main window to the scheme document and the run modes. The document asks this class for
 * what it can't do itself: file dialogs, messages, the steps of unloading, progress and notices to
 * a controlling program. Options flow from the program's globals into the document through
 * ReadOptions, and the document's root, names and modified mark flow back into the form's state
 * through SchemeStateChanged and SetModified. The class also keeps the menus of recent files,
 * templates and window configurations in step with their lists. While it lives it serves as the
 * run control's and the models' service host, and its destructor unloads the scheme before giving
 * up those roles.
 */
#include "shell/ui/main_form_scheme.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_form.h"
#include "editor/undo_scheme_wide_records.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/input_string_dialogs.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/calc_timers.h"
#include "execution/exclusive_calc.h"
#include "execution/initial_calc_wave.h"
#include "execution/model_block.h"
#include "execution/run_thread.h"
#include "execution/scheme_run_preparation.h"
#include "execution/snapshot_store.h"
#include "execution/sync_actions.h"
#include "foundation/file_listing.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "library/ui/block_panel_form.h"
#include "interface_texts/interface_paths.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/file_system.h"
#include "platform/message_box_flags.h"
#include "platform/native_file_names.h"
#include "platform/ui/native_file_dialog.h"
#include "scheme/window_configs.h"
#include "scheme_services/ui/layer_form.h"
#include "model_api/zpx_call_modes.h"
#include "platform/dialog_start_folder.h"
#include "scheme/macro_block.h"
#include "interface_texts/general_words.h"
#include "service_api/std_dialog_requests.h"
#include "service_api/ui/std_model_dialogs.h"
#include "connections/line_styles.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/model_menu_commands.h"
#include "service_api/service_handles.h"
#include "service_api/tool_modules.h"
#include "shell/program_globals.h"
#include "shell/remote_notices.h"
#include "shell/standard_line_styles.h"
#include "shell/start_parameters.h"
#include "variables/struct_holder.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/scheme_file_filters.h"
#include "shell/ui/main_form.h"
#include "shell/window_config_translation.h"
#include "shell/window_configs.h"
#include "shell/ui/main_form_parts.h"

namespace {
// Every scheme window of the subsystem tree follows a mode switch.
void SchemeWindowsModeChanged(TMacroBlock* subsystem) {
  if (!subsystem) return;
  if (subsystem->Window) subsystem->Window->OnModeChanged();
  // The kind is checked before the cast: a child of another kind is no TMacroBlock and has no tree
  // below it to walk.
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem)
      SchemeWindowsModeChanged(static_cast<TMacroBlock*>(child));
}

// How long closing a scheme waits for the calculation thread to end.
constexpr uint32_t kUnloadRunThreadWaitMs = 30000;

int32_t MainFormSchemeMessage(int32_t flags, const char* key, const char16_t* defaultText,
                              const std::string& value) {
  // Pairs of placeholder and value, closed by a null pointer. The pointer into value is valid for
  // the length of this call, which is all the message box needs.
  const char* const placeholders[] = {"%s", value.c_str(), nullptr};
  return MessageBoxByKeyFmt(flags, key, defaultText, placeholders);
}

// The folder a scheme file dialog starts in: the current file's, else the
// one last used, else the user's documents.
QString SchemeDialogFolder(const QString& current, const QString& lastFolder) {
  // A name without a full path says nothing about a folder: "/home/u/a.zpx" gives "/home/u", while
  // "a.zpx" falls back to the folder last used.
  const bool own = !current.isEmpty() && QFileInfo(current).isAbsolute();
  return DialogStartFolder(own ? QFileInfo(current).absolutePath() : QString(), lastFolder);
}
}  // namespace

// The order of the body matters: the options give the history file's name, the history is loaded
// from it, and the menus are built from the loaded names.
TMainFormScheme::TMainFormScheme(TMainForm* form)
    : Modes(this), Document(this, &Modes), form_(form) {
  ReadOptions();
  Document.LastDialogFolder = ProgramSettings.LastPath;
  if (!Document.Options.HistoryFile.isEmpty()) Document.History.Load(Document.Options.HistoryFile);
  TMainFormParts::State(form_).History = Document.History.Names();
  RebuildHistoryMenus();
  RebuildTemplateMenus();
  RebuildWinConfigMenu();
  // Undo and redo put a whole list back; the items follow when the menu opens.
  if (QMenu* configs = form_->Menu("M_WinConfigs"))
    QObject::connect(configs, &QMenu::aboutToShow, form_, [this] { RebuildWinConfigMenu(); });
  if (QAction* save = form_->Item("M_SaveWinConfig"))
    QObject::connect(save, &QAction::triggered, form_, [this] { SaveWinConfigCommand(); });
  if (QAction* del = form_->Item("M_DeleteWinConfig"))
    QObject::connect(del, &QAction::triggered, form_, [this] { DeleteWinConfigCommand(); });
  // From here on the run control and the models' services reach this object through global
  // pointers, which the destructor has to take back.
  InstallRunControlHost(&Modes);
  InstallAppServiceHost(this);
  // The dispatcher gives this signal when it has run out of events and is about to wait, which
  // makes it the place for work that should follow everything else.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, form_,
                     [this] {
                       CheckCloseWithLastWindow();
                       RefreshMarkedWindowsWhenIdle();
                     });
  }
}

void TMainFormScheme::RefreshMarkedWindowsWhenIdle() {
  // The run's own refreshes serve the blocks while it goes; the pass waits
  // for its end (the end of a run wants a pass of its own).
  if (!TMacroBlock::RefreshPassWanted().load(std::memory_order_relaxed) || Running()) return;
  // The mark is cleared before the pass is queued, so a wish raised while the pass runs is not
  // lost and brings another one.
  TMacroBlock::RefreshPassWanted().store(false, std::memory_order_relaxed);
  // Out of the dispatcher's wait: the pass is an event of its own.
  QTimer::singleShot(0, form_, [this] {
    // Root and run are looked at again, since a scheme may have been closed or a run started
    // between the queueing and this event.
    if (TMacroBlock* root = Root(); root && !Running()) root->RefreshMarkedWindows(true);
  });
}

// Closes the program after its last registered window has gone, if the option asks for it.
// HadRegisteredWindow lets the test run once and is then cleared whatever the outcome, so an idle
// program does not repeat it at each wait.
void TMainFormScheme::CheckCloseWithLastWindow() {
  if (!form_->State().HadRegisteredWindow) return;
  // Two kinds of modal window are looked for: Qt's own and the boxes counted by ModalBoxMark.
  // While either is up, the program is not closed.
  const bool boxShown = QApplication::activeModalWidget() != nullptr || ModalBoxMark != 0;
  if (ProgramOptions.CloseWithLastWindow && form_->State().Windows.Count() == 0 && !boxShown)
    CloseMainWindow();
  TMainFormParts::State(form_).HadRegisteredWindow = false;
}

// The unload comes first because its steps still use the modes and the service functions. Each
// host is then withdrawn if it is still this object, so a host installed later by someone else
// stays.
TMainFormScheme::~TMainFormScheme() {
  Document.UnloadScheme(0, true);
  if (RunControlHost() == &Modes) InstallRunControlHost(nullptr);
  if (&AppServiceHost() == this) InstallAppServiceHost(nullptr);
}

void TMainFormScheme::SetSchemeModified() { SetModified(true); }

void TMainFormScheme::SetModified(bool modified) {
  // From another thread the call is queued to the form's thread and returns at once: the caller
  // can't count on the mark being set yet.
  if (QThread::currentThread() != form_->thread()) {
    // The timer and the controls belong to the main thread.
    QMetaObject::invokeMethod(form_, [this, modified] { SetModified(modified); },
                              Qt::QueuedConnection);
    return;
  }
  Document.SetModified(modified);
  // The form copies what the document settled on, not the argument, so the two agree even if the
  // document did not take the value as given.
  TMainFormParts::State(form_).Modified = Document.Modified();
}

// Copies the program's options and settings into the document, which works from this copy. A
// change of an option therefore reaches the document with the next call, which is why commands
// that load, save or switch options call this first.
void TMainFormScheme::ReadOptions() {
  const TProgramOptions& o = ProgramOptions;
  const TProgramSettings& s = ProgramSettings;
  TSchemeDocumentOptions& d = Document.Options;
  d.EnableEdit = o.EnableEdit;
  d.ForceCalc = o.ForceCalc;
  d.SilentSave = o.SilentSave;
  d.SilentMessages = o.SilentMessages;
  d.BackupsOn = s.BackupsOn;
  d.BackupCount = s.BackupCount;
  d.BackupExtension = s.BakFileExt;
  d.NewLeft = o.NewLeft;
  d.NewTop = o.NewTop;
  d.NewWidth = o.NewWidth;
  d.NewHeight = o.NewHeight;
  d.CheckAfterLoad = s.CheckAfterLoad;
  // The two controller switches count while a controller is attached. Without one they are passed
  // on as off, even if the options still have them on.
  const bool controller = IsControllerAttached();
  d.SavesByController = o.SavesByController && controller;
  d.LoadsByController = o.LoadsByController && controller;
  d.TemplateFolder = ProgramFolders.Templates.GetUnicode();
  d.UntitledName = form_->State().UntitledName;
  const QString settings = SettingsFolderPath.GetUnicode();
  // A "/savepanel" run writes no history.
  d.HistoryFile = settings.isEmpty() || StartParameters.SavePanel
                      ? QString()
                      : settings + QStringLiteral("History.dat");
  // A changed limit can shorten the list, so the form's copy and the menus are renewed then.
  if (Document.History.SetLimit(s.MaxHistorySize)) HistoryChanged();
  // Resizing drops the records: only a changed setting does it (a new or
  // open command the user then cancels keeps the scheme's undo).
  const int32_t undoSize = s.UndoBufferSize > 0 ? s.UndoBufferSize : 0;
  if (SysUndoHolder().Capacity != undoSize) SysUndoHolder().SetSize(undoSize);
  SysUndoHolder().MergeEnabled = s.StackUndo;
}

// --- Auto-save ---

void TMainFormScheme::ResetPanelChoice() {
  TBlockPanelForm* panel = form_->State().BlockPanel;
  // Acts as a click on the panel's select button, so a block type picked for placing is dropped. A
  // hidden panel is left as it is.
  if (panel && panel->isVisible()) panel->SelectButtonClick(panel->SelectButton);
}

// Brings the timer in line with what the document wants; to be called after a change of the
// settings, the run or the scheme.
void TMainFormScheme::UpdateAutoSaveTimer() {
  QTimer* timer = form_->AutoSaveTimer;
  if (!timer) return;
  if (Document.AutoSaveTimerWanted(ProgramSettings.AutoSave, Running())) {
    // A timer that already runs is not started again, since that would begin its interval anew and
    // calls coming often enough could put off the save for good.
    if (!timer->isActive()) {
      timer->start();
      AutoSaveTimerTick();
    }
  } else if (timer->isActive()) {
    timer->stop();
  }
}

void TMainFormScheme::AutoSaveTimerTick(bool timerTick) {
  Document.AutoSaveTick(Running(), ProgramSettings.AutoSave, ProgramSettings.AutoSaveMin,
                        timerTick);
}

// --- The modes ---

TMacroBlock* TMainFormScheme::Root() { return Document.Root(); }

// Calls nest: two calls with true set one wait cursor, the first false keeps it and the second
// restores the old one. A false without a matching true does nothing, so the count can't go below
// zero.
void TMainFormScheme::SetBusyCursor(bool busy) {
  if (busy) {
    if (busy_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0 && --busy_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

int32_t TMainFormScheme::Message(int32_t flags, const char* key, const char16_t* defaultText,
                                 const std::string& value) {
  return MainFormSchemeMessage(flags, key, defaultText, value);
}

// Brings the window in line with the modes after a switch. It reads the run control host without a
// check, so it may run just while a host is installed.
void TMainFormScheme::ModeChanged(bool repaint) {
  // A run that has started (its initial transfer done) clears the
  // never-started mark; a reset or a new scheme sets it again.
  if (!RunControlHost()->InitialTransfer) TMainFormParts::State(form_).NeverStarted = false;
  form_->UpdateControls();
  // Walks from the form's copy of the root, so that copy must be current before the call; a null
  // root ends the walk at once.
  SchemeWindowsModeChanged(form_->State().SchemeRoot);
  if (repaint) form_->WindowCommands().InvalidateRegWindows();
}

// Translates the event codes of the run modes into calls of the remote notices. A code without a
// case here sends nothing.
void TMainFormScheme::NotifyController(int32_t event) {
  switch (event) {
    case kRemoteEventRunStarted:
      RemoteNotifyCalcStarted();
      break;
    case kRemoteEventRunStopped:
      RemoteNotifyCalcStopped();
      break;
    case kRemoteEventEditMode:
      RemoteNotifyEditMode();
      break;
    case kRemoteEventCalcMode:
      RemoteNotifyCalcMode();
      break;
    default:
      break;
  }
}

// Helper objects that could not go while the models held them go now.
void TMainFormScheme::CloseMainWindow() {
  // The close is an event of its own, because callers can be deep in other work, such as the
  // dispatcher's signal before it waits. With the form as context the event is dropped if the form
  // goes first.
  QTimer::singleShot(0, form_, [form = form_] { form->close(); });
}

// True while a window of this program has the focus, whether it is the main one or not.
bool TMainFormScheme::ApplicationIsActive() { return QApplication::activeWindow() != nullptr; }

QString TMainFormScheme::DefaultSchemeFolder() {
  const QString folder = SchemeDialogFolder(QString(), Document.LastDialogFolder);
  // Callers get the folder with a slash at its end; one that is there already is not doubled.
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString TMainFormScheme::SchemeFileFolder() {
  // An untitled scheme's internal name is held back here, so its dialogs start in the folder last
  // used.
  return SchemeDialogFolder(Document.Untitled() ? QString() : Document.FileName(),
                            Document.LastDialogFolder);
}

void TMainFormScheme::SetCaptionText(const std::string& text) {
  // On the form's own thread the title is set at once; from another thread the call is queued. The
  // text is copied into the lambda, so the caller's string may go.
  QMetaObject::invokeMethod(
      form_, [form = form_, caption = QString::fromStdString(text)] { form->setWindowTitle(caption); },
      Qt::AutoConnection);
}

// --- The scheme's commands ---

int32_t TMainFormScheme::Message(int32_t flags, const char* key, const char16_t* defaultText,
                                 const QString& value) {
  return MainFormSchemeMessage(flags, key, defaultText, value.toStdString());
}

QString TMainFormScheme::AskOpenName(const QString& current) {
  const QString folder = SchemeDialogFolder(current, Document.LastDialogFolder);
  const QString name = AskOpenFileName(form_, QString(), folder, SchemeOpenDialogFilter());
  // A cancelled dialog gives an empty name and leaves the remembered folder as it was.
  if (!name.isEmpty()) Document.LastDialogFolder = QFileInfo(name).absolutePath();
  return name;
}

// Returns the full name chosen, or an empty one if the user cancels. The current name sets both
// the start folder and the name offered.
QString TMainFormScheme::AskSaveName(const QString& current, bool asTemplate) {
  const QString folder = SchemeDialogFolder(current, Document.LastDialogFolder);
  // A new scheme offers its caption's name, not the internal file name.
  const QString shown = Document.Untitled() && current == Document.FileName()
                            ? form_->State().UntitledName + QStringLiteral(".zpx")
                            : QFileInfo(current).fileName();
  const QString start = QDir(folder).filePath(shown);
  const QString title = asTemplate ? form_->State().SaveTemplateTitle : QString();
  // A modal window: the command queue waits while it is open.
  QString name = AskSaveFileName(form_, title, start, SchemeSaveDialogFilter());
  if (name.isEmpty()) return name;
  // A name typed without an extension gets one: "plant" becomes "plant.zpx", while "plant.txt"
  // stays as typed.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".zpx");
  Document.LastDialogFolder = QFileInfo(name).absolutePath();
  return name;
}

QString TMainFormScheme::AskSaveBlockName(const QString& current) {
  TFileDialogRequest request;
  request.Save = true;
  request.OverwritePrompt = true;
  request.Folder = SchemeDialogFolder(current, Document.LastDialogFolder);
  request.FileName = QFileInfo(current).fileName();
  const QString ext = form_->State().BlockExtension;
  // Qt's dialog shows the pattern after the word itself.
  request.Filter = GeneralWord(gwBlkFiles) + QStringLiteral("|*.") + ext;
  request.DefaultExt = ext;
  // Owned here although the form is its parent: the pointer deletes the dialog on each way out, so
  // dialogs do not pile up under the form.
  std::unique_ptr<QFileDialog> dialog(NewModelFileDialog(request, form_));
  dialog->setObjectName(QStringLiteral("SaveBlockDialog"));
  PlaceOnScreenWhenShown(dialog.get());
  // An accepted dialog without a file counts as cancelled, because the name is taken from the list
  // below.
  if (dialog->exec() != QDialog::Accepted || ChosenFileNames(*dialog).isEmpty()) return QString();
  const QString name = ChosenFileName(*dialog);
  Document.LastDialogFolder = QFileInfo(name).absolutePath();
  return name;
}

// One stage of freeing a scheme, picked by the step the document names; the order of the stages is
// the document's. A step without a case here needs nothing from the window. The flags let a caller
// keep the tool modules or the command queue.
void TMainFormScheme::UnloadStep(TUnloadStep step, int32_t flags, bool) {
  switch (step) {
    case TUnloadStep::ModelThreads:
      // The calculation must not go on over a scheme that is being freed;
      // a calculation thread that has ended is joined here too.
      if (Running()) {
        // Cleared before the stop, so that a reset asked for earlier is not carried out on the
        // scheme being freed.
        Modes.PendingAction = rpaNone;
        StopCalculation();
      }
      // Outside the test above on purpose: a calculation may be over while its thread still has to
      // be joined.
      WaitForRunThreadEnd(kUnloadRunThreadWaitMs);
      break;
    case TUnloadStep::WindowConfigs:
      WindowConfigs.Items.clear();
      // The counter goes back with the list, so the next scheme numbers its translations from the
      // start.
      WindowConfigs.TranslIdCounter = 0;
      RebuildWinConfigMenu();
      break;
    case TUnloadStep::RootGone:
      // The window's copy goes with the root: the reading of the next scheme
      // shows its progress in the captions before the new root is known.
      TMainFormParts::State(form_).SchemeRoot = nullptr;
      // The models' service functions must not be given a root that is about to go.
      SetServiceRootSystem(nullptr);
      break;
    case TUnloadStep::ExclusiveCalc:
      ExclusiveCalcSystems().Clear();
      break;
    case TUnloadStep::SyncActions:
      SyncActions().Clear();
      break;
    case TUnloadStep::RunStates:
      // Timers, saved states and arrays all hold data of the blocks being unloaded and go in the
      // same step.
      CalcTimers().Clear();
      // The states the models saved belong to this scheme's blocks.
      FreeSystemStates();
      ::FreeCalcArrays();
      break;
    case TUnloadStep::CompilerEditors:
      // The compiler modules close their editors before the models are told.
      AutoCompHolder().CloseAllWindows();
      break;
    case TUnloadStep::ModelMenuItems:
      // The function-call items the scheme's models registered go with it.
      TMainFormParts::State(form_).MenuFunctions.clear();
      ModelMenuCommands().DeleteMenuItemSlots();
      // The menu is rebuilt after both lists are emptied; done earlier, it would get the old items
      // again.
      form_->ModelMenu().RebuildBlockMenu();
      break;
    case TUnloadStep::ToolModules:
      // The tool modules were told of the unload; they go with the scheme
      // unless the caller keeps them.
      if (!(flags & kUnloadKeepToolModules)) ServiceExtensions().FreeAll();
      break;
    case TUnloadStep::Helpers:
      HelperObjects().DeleteAll();
      break;
    case TUnloadStep::CommandQueue:
      // With the flag the waiting commands survive the unload, and a queue that was enabled is
      // enabled anew. Without it they are thrown away with the scheme.
      if (flags & kUnloadKeepQueue) {
        if (TMainFormParts::State(form_).CommandQueue.Enabled())
          TMainFormParts::State(form_).CommandQueue.EnableCommandQueue(true);
      } else {
        TMainFormParts::State(form_).CommandQueue.ClearCommandQueue();
      }
      break;
    default:
      break;
  }
}

// Pairs with LoadEndsBeforeWindows, which turns the timer on again: during a load the windows come
// and go, and a check in between would see a passing state.
void TMainFormScheme::LoadBegins() { form_->Visibility().EnableWindowCheckTimer(false); }

void TMainFormScheme::LoadEndsBeforeWindows() {
  // A controlling program that wants no messages wants no main window
  // either while it loads schemes.
  if (ControllerAttached && ProgramOptions.SilentMessages) {
    // The scheme stays reachable through its own window.
    TMainFormParts::State(form_).SchemeRoot = Document.Root();
    // The root is put in the form's state just above so that it is already known when the main
    // window is hidden.
    form_->Visibility().SetMainWindowVisible(false);
  }
  form_->Visibility().EnableWindowCheckTimer(true);
}

void TMainFormScheme::LoadEndsAfterWindows() {
  form_->LayerWindow().RefreshLayerWindow();
  const std::vector<TWinRegEntry>& entries = form_->State().Windows.Entries();
  const bool schemeWindow = std::any_of(entries.begin(), entries.end(), [](const TWinRegEntry& e) {
    return e.WindowKind() == 1;
  });
  // In silent mode the layer window is hidden when no window of kind 1 is registered or when
  // editing is off. Otherwise its visibility stays as the load left it.
  if ((!schemeWindow || !ProgramOptions.EnableEdit) && ProgramOptions.SilentMessages &&
      form_->State().LayerForm && form_->State().LayerForm->isVisible())
    form_->State().LayerForm->hide();
  if (form_->isVisible()) form_->raise();
}

void TMainFormScheme::RefreshWindowsAfterLoad() { form_->RefreshAllWindows(true, 0); }

void TMainFormScheme::CallModels(TMacroBlock* root, int32_t mode) {
  if (!root) return;
  // The two mode switches go through one call that takes the mode as a yes or no: ZPX_BFM_EDITMODE
  // gives true, ZPX_BFM_CALCMODE false. Other modes are called on the whole tree as they are.
  if (mode == ZPX_BFM_EDITMODE || mode == ZPX_BFM_CALCMODE) {
    BlockCallEditMode(root, mode == ZPX_BFM_EDITMODE);
    return;
  }
  CallModeOnTree(root, mode, nullptr);
}

void TMainFormScheme::AttachModels(TMacroBlock* root) {
  QStringList errors;
  // Attaching comes before the preparation, which works on a tree whose blocks have their models.
  AttachStoredModels(root, &errors);
  PrepareSchemeRun(root);
  ::FreeCalcArrays();
}

void TMainFormScheme::OpenRootWindow(TMacroBlock* root) {
  // The null test covers a load that left no root; with NoSchemeWindows the scheme is loaded
  // without being shown.
  if (root && !ProgramOptions.NoSchemeWindows) root->ShowWindow();
}

bool TMainFormScheme::SchemeWindowOpen() {
  const std::vector<TWinRegEntry>& entries = form_->State().Windows.Entries();
  // Library windows are left out of the count, so an open library alone does not pass for an open
  // scheme.
  return std::any_of(entries.begin(), entries.end(),
                     [](const TWinRegEntry& e) { return e.WindowKind() != kRegWindowLibrary; });
}

// Renews the form's copies of the root, the marks and the names after the document has changed its
// scheme. To be called after a load, a new scheme or an unload, since the rest of the window reads
// these copies. The caption and controls come last because they show the copied values.
void TMainFormScheme::SchemeStateChanged() {
  TMainFormParts::State(form_).SchemeRoot = Document.Root();
  // The root the models' service functions name (zpxGetRootSystem).
  SetServiceRootSystem(Document.Root());
  TMainFormParts::State(form_).Modified = Document.Modified();
  TMainFormParts::State(form_).NeverStarted = Modes.NeverStarted();
  TMainFormParts::State(form_).ResetBeforeStartAllowed = Modes.ResetBeforeStartAllowed;
  if (Document.Root()) {
    SchemeNamesChanged();
  } else {
    // Without a scheme the models must not read the path of the one before, so the whole record is
    // replaced by an empty one.
    SchemeFilePath = TSchemeFilePath();
  }
  form_->UpdateCaption();
  form_->UpdateControls();
}

// The names the models read (zpxGetSystemPathA), also while the scheme's
// models are set up as its file is read.
void TMainFormScheme::SchemeNamesChanged() {
  SchemeFilePath.FileName.SetUnicode(Document.FileName());
  SchemeFilePath.Folder.SetUnicode(Document.Folder());
  // An untitled scheme still has a file name and folder here; this mark tells that no file stands
  // behind them.
  SchemeFilePath.NoFile = Document.Untitled() ? 1 : 0;
}

void TMainFormScheme::NotifyFileChange(const QString& fileName, int32_t kind) {
  RemoteNotifyFileChanged(fileName.toStdString(), kind);
}

void TMainFormScheme::NotifySaveRequest(bool saved, const QString& fileName) {
  RemoteNotifySaveRequest(saved, fileName.toStdString());
}

void TMainFormScheme::NotifyLoadRequest() { RemoteNotifyLoadRequest(); }

void TMainFormScheme::SaveRefusedAllEditingOff() {
  QString saveAs = form_->Item("M_SaveAs")->text();
  // The ampersand marks the menu item's shortcut letter and would show up in the message: "Save
  // &as" becomes "Save as".
  saveAs.remove(u'&');
  const std::string name = saveAs.toStdString();
  const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
  MessageBoxByKeyFmt(kMbIconWarning, "EditDisabled_All",
                     u"В схеме сейчас запрещено редактирование всех подсистем, поэтому "
                     u"сохранение заблокировано. Для сохранения схемы разрешите редактирование "
                     u"в параметрах хотя бы одной подсистемы или используйте пункт меню "
                     u"\"%NAME\".",
                     placeholders);
}

void TMainFormScheme::ReportEditMode() { RemoteNotifyEditMode(); }

void TMainFormScheme::ToolModulesNotice(int32_t code) {
  ServiceExtensions().NotifyAll(code, nullptr);
}

void TMainFormScheme::CompilerSaveNotice(bool before, const QString& newName,
                                         const QString& oldName) {
  CompilerModulesSaveNotice(before, newName.toStdString(), oldName.toStdString());
}

// Shows that a save is under way. SaveWritingEnded undoes it and has to follow, or the caption and
// the progress would stay as set here.
void TMainFormScheme::SaveWritingBegins() {
  form_->UpdateCaptionW(GeneralWord(gwSaving), QString());
  // Painted at once and not by a later paint event, which could wait until the writing is over.
  if (form_->isVisible()) form_->repaint();
  form_->StartProgress(-1);
}

void TMainFormScheme::SaveWritingEnded() {
  // A later writer (a copy to the clipboard) counts no more of this save.
  form_->StartProgress(0);
  form_->UpdateCaption();
}

void TMainFormScheme::CompilerAfterLoad() { CompilerModulesAfterLoad(); }

// Empties the struct types and line styles, so that those of the scheme before do not mix with the
// next one's. Without reload both stay empty.
void TMainFormScheme::ReloadTypeFiles(bool reload) {
  SchemeStructTypes.Clear();
  TLineStyleHolder& styles = SchemeLineStyles();
  styles.Clear();
  // As at the program's start.
  if (reload) form_->ReadTypeAndStyleFiles();
}

// The form's copy and the menus are renewed together, so what is shown matches the document's
// list.
void TMainFormScheme::HistoryChanged() {
  TMainFormParts::State(form_).History = Document.History.Names();
  RebuildHistoryMenus();
}

void TMainFormScheme::ClearUndo() { SysUndoHolder().Clear(); }

void TMainFormScheme::RebuildHistoryMenus() {
  // Deleting an action also takes it out of its menu. The list is emptied straight after, so the
  // next rebuild meets no pointer to a deleted item.
  for (QAction* item : historyItems_) delete item;
  historyItems_.clear();
  // A controlling program that decides about loads gets no history to
  // choose from: both menus stay empty.
  if (ProgramOptions.LoadsByController && IsControllerAttached()) {
    form_->FileCommands().RebuildHistoryPopupMenu(QStringList(), false);
    return;
  }
  form_->FileCommands().RebuildHistoryPopupMenu(Document.History.Names());
  QMenu* file = form_->Menu("M_File1");
  if (!file) return;
  const QStringList& names = Document.History.Names();
  for (int32_t i = 0; i < names.size(); ++i) {
    // The drop-down shows the full name, the File menu its shortened form.
    QAction* item = file->addAction(ShortenPathForDisplay(names[i]));
    item->setObjectName(QStringLiteral("HistoryItem%1").arg(i + 1));
    // Tag counts from 0 and the object name from 1: the first entry is HistoryItem1 with Tag 0.
    item->setProperty("Tag", i);
    // The item's text is shortened for display and can't be used to open the file, so the full
    // name travels with it.
    item->setProperty("FileName", names[i]);
    QObject::connect(item, &QAction::triggered, form_, [this, item] { form_->M_HistoryItemClick(item); });
    historyItems_.append(item);
  }
}

// Lists the template folder anew in two menus. The submenu keeps other items, so its template
// items are remembered and deleted one by one; the drop-down holds nothing else and is cleared
// whole.
void TMainFormScheme::RebuildTemplateMenus() {
  for (QAction* item : templateItems_) delete item;
  templateItems_.clear();
  QMenu* menu = form_->Menu("M_Templates");
  QMenu* popup = form_->FileCommands().EnsureTemplatesPopupMenu();
  if (popup) popup->clear();
  const QString folder = Document.Options.TemplateFolder;
  QStringList names;
  if (!folder.isEmpty()) {
    // Listed under the names' own bytes: a template whose name is not UTF-8
    // opens as itself.
    ForEachDirEntry(folder, QStringLiteral("*.zpx"), [&](const QString& name, TDirEntryKind) {
      const QString path = QDir(folder).filePath(name);
      // Hidden names and anything but regular files are passed over. The last 4 characters are
      // ".zpx", so "pump.zpx" is listed as "pump"; the extension is put back when the item gets
      // its file name.
      if (!name.startsWith(u'.') && IsRegularFilePath(path)) names.append(name.left(name.size() - 4));
    });
  }
  names.sort(Qt::CaseInsensitive);
  names.removeDuplicates();
  // The same items in the submenu and in the New button's drop-down.
  const auto fill = [&](QMenu* target, bool owned) {
    // A menu that does not exist is passed over, so the other one is still filled.
    if (!target) return;
    if (names.isEmpty()) {
      QAction* empty =
          target->addAction(form_->State().EmptyListText.isEmpty() ? QStringLiteral("(пусто)")
                                                                   : form_->State().EmptyListText);
      empty->setEnabled(false);
      // Just the submenu's items are remembered: those of the drop-down are deleted by its clear,
      // and a second delete of the same pointer would crash.
      if (owned) templateItems_.append(empty);
      return;
    }
    for (const QString& name : names) {
      QAction* item = target->addAction(name);
      item->setProperty("FileName", QDir(folder).filePath(name + QStringLiteral(".zpx")));
      QObject::connect(item, &QAction::triggered, form_, [this, item] { form_->TemplateItem1Click(item); });
      if (owned) templateItems_.append(item);
    }
  };
  fill(menu, true);
  fill(popup, false);
}

// --- Window configurations ---

namespace {

// Turns a scheme's window record into the stored form; SchemeEntry is the way back. A field added
// to one needs its line in the other, or it is lost between saving and applying a configuration.
TWindowConfigEntry StoredEntry(const TWinConfigEntry& from) {
  TWindowConfigEntry entry;
  entry.Kind = from.Kind;
  entry.Name = from.FullName;
  entry.Id = from.PrivateId;
  entry.Data = from.AdditionalInfo.GetUtf8();
  entry.X = from.Left;
  entry.Y = from.Top;
  entry.Width = from.Width;
  entry.Height = from.Height;
  entry.Maximized = from.Maximized != 0;
  entry.ScrollX = from.ScrollX;
  entry.ScrollY = from.ScrollY;
  // The scheme counts zoom in percent and the store as a factor: 150 becomes 1.5, and SchemeEntry
  // makes it 150 again.
  entry.Zoom = from.ZoomPercent / 100.0;
  entry.Open = from.Visible != 0;
  return entry;
}

TWinConfigEntry SchemeEntry(const TWindowConfigEntry& from) {
  TWinConfigEntry entry;
  entry.Kind = from.Kind;
  entry.FullName = from.Name;
  entry.PrivateId = from.Id;
  entry.AdditionalInfo.SetUtf8(from.Data);
  entry.Left = from.X;
  entry.Top = from.Y;
  entry.Width = from.Width;
  entry.Height = from.Height;
  entry.Maximized = from.Maximized ? 1 : 0;
  entry.ScrollX = from.ScrollX;
  entry.ScrollY = from.ScrollY;
  entry.ZoomPercent = from.Zoom * 100.0;
  entry.Visible = from.Open ? 1 : 0;
  return entry;
}

// The name question of the save and delete commands, in the texts of the
// group "WinConfig": the one-field question of the model dialogs, free text
// with the names offered, or a choice among them. Empty when cancelled.
// The width of the name field.
constexpr int32_t kWinConfigNameWidth = 200;

QString AskWinConfigName(const char* captionKey, const char16_t* caption,
                         const QStringList& names, bool freeText) {
  TInterfaceGroupHolder holder;
  const QString path = GetLanguageFilePath();
  // Without a language file the group stays empty and the default texts given below are used.
  if (!path.isEmpty()) holder.LoadGroup(path, "WinConfig");
  const std::string title =
      InterfaceText(holder, QString::fromLatin1(captionKey), kTextMessage, caption);
  const std::string label =
      InterfaceText(holder, QStringLiteral("ConfigName"), kTextMessage, u"Название:");
  bool ok = false;
  const std::string answer = InputStringWithChoices(
      title, label, std::string(), kWinConfigNameWidth,
      names.join(u'\n').toStdString(), !freeText, &ok);
  if (!ok) return QString();
  // Longer answers are cut to 200 characters, which has nothing to do with the field's width of
  // the same number.
  return QString::fromStdString(answer).left(200);
}

}  // namespace

// Takes down the present windows as the records of one configuration: first those of the scheme
// and its models, then one for the layer window.
std::vector<TWindowConfigEntry> TMainFormScheme::CollectWindowRecords() {
  std::vector<TWindowConfigEntry> entries;
  TWinConfig collected;
  SaveWindowConfig(Root(), collected);
  for (const TWinConfigEntry& entry : collected.Entries) entries.push_back(StoredEntry(entry));
  TWindowConfigEntry layer;
  // Kind 2 marks the layer window's record, which ApplyWinConfig looks for. It is added even if
  // there is no such window.
  layer.Kind = 2;
  if (const QWidget* window = form_->State().LayerForm) {
    // The bounds the window is placed by again (without its frame).
    const QRect bounds = window->geometry();
    layer.X = bounds.x();
    layer.Y = bounds.y();
    layer.Width = bounds.width();
    layer.Height = bounds.height();
    layer.Open = window->isVisible();
  }
  entries.push_back(layer);
  return entries;
}

// Stores the present windows under a name the user gives. Nothing is changed without a scheme or
// when the question is cancelled or left empty.
void TMainFormScheme::SaveWinConfigCommand() {
  if (!Root()) return;
  const QStringList names =
      QString::fromStdString(WindowConfigNames(WindowConfigs)).split(u'\n', Qt::SkipEmptyParts);
  const QString name =
      AskWinConfigName("SaveConfigWin", u"Сохранить конфигурацию", names, true);
  if (name.isEmpty()) return;
  // Has to be made before the list changes: it holds the state before, and Finish takes the state
  // after, which together make the undo step.
  TWindowConfigEdit edit(WindowConfigs);
  StoreWindowConfig(WindowConfigs, name.toStdString(), CollectWindowRecords());
  edit.Finish(WindowConfigs);
  RecordWindowConfigUndo(edit);
  RebuildWinConfigMenu();
}

void TMainFormScheme::DeleteWinConfigCommand() {
  if (!Root() || WindowConfigs.Items.empty()) return;
  const QStringList names =
      QString::fromStdString(WindowConfigNames(WindowConfigs)).split(u'\n', Qt::SkipEmptyParts);
  const QString name =
      AskWinConfigName("DelConfigWin", u"Удалить конфигурацию", names, false);
  if (name.isEmpty()) return;
  TWindowConfigEdit edit(WindowConfigs);
  // A name that is not in the list leaves it unchanged, so no undo step is recorded and the menu
  // stays as it is.
  if (!DeleteWindowConfig(WindowConfigs, name.toStdString())) return;
  edit.Finish(WindowConfigs);
  RecordWindowConfigUndo(edit);
  RebuildWinConfigMenu();
}

void TMainFormScheme::ApplyWinConfig(int32_t index) {
  TMacroBlock* root = Root();
  // The index comes from a menu item and is checked against the list as it is now, which may have
  // become shorter since the item was made.
  if (!root || index < 0 || index >= static_cast<int32_t>(WindowConfigs.Items.size())) return;
  // A copy and not a reference, so the records read below stay the same even if the list changes
  // while windows open and close.
  const TWindowConfig config = WindowConfigs.Items[static_cast<size_t>(index)];
  // The scheme's windows and the models' own: every block without a record
  // closes its windows.
  TWinConfig scheme;
  scheme.Name = config.Name;
  for (const TWindowConfigEntry& entry : config.Entries)
    if (entry.Kind == 0 || entry.Kind == 1) scheme.Entries.push_back(SchemeEntry(entry));
  ApplyWindowConfig(root, scheme);
  // The scheme's windows are already placed here; the layer window follows if it exists and layer
  // editing is allowed.
  if (!ProgramOptions.EnableLayerEdit || !form_->State().LayerForm) return;
  for (const TWindowConfigEntry& entry : config.Entries) {
    if (entry.Kind != 2) continue;
    TLayerWindowState layer;
    layer.Left = entry.X;
    layer.Top = entry.Y;
    layer.Width = entry.Width;
    layer.Height = entry.Height;
    layer.Visible = entry.Open;
    form_->LayerWindow().PlaceLayerWindow(layer);
  }
}

bool TMainFormScheme::TranslateWindowConfigs(TTranslTextList* table, bool collect,
                                             TTranslationDataUndo* undo, TTextLines* errors) {
  if (!Root()) return false;
  const bool changed = TranslateSchemeWindowConfigs(WindowConfigs, table, collect, undo, errors);
  // A translation can change the names shown in the menu, so a changed list calls for new items.
  if (changed) RebuildWinConfigMenu();
  return changed;
}

// Makes one item for each stored configuration. It has to run after each change of the list, as
// the items know their configuration by its position.
void TMainFormScheme::RebuildWinConfigMenu() {
  for (QAction* item : winConfigItems_) delete item;
  winConfigItems_.clear();
  QMenu* menu = form_->Menu("M_WinConfigs");
  // Stands before the test for the menu, so the item that says nothing is saved follows the list
  // even without one.
  if (QAction* none = form_->Item("M_NoSavedWinConfigs")) none->setVisible(WindowConfigs.Items.empty());
  if (!menu) return;
  for (size_t i = 0; i < WindowConfigs.Items.size(); ++i) {
    QAction* item = menu->addAction(QString::fromStdString(WindowConfigs.Items[i].Name));
    item->setProperty("Tag", static_cast<int32_t>(i));
    const auto index = static_cast<int32_t>(i);
    // The position is captured by value, since the loop variable is gone when the item is clicked.
    QObject::connect(item, &QAction::triggered, form_, [this, index] { ApplyWinConfig(index); });
    winConfigItems_.append(item);
  }
}

// Records a change of the configuration list as one step with the whole list before and after it.
// The edit must be finished before the call, or the list after the change is not yet in it.
void TMainFormScheme::RecordWindowConfigUndo(const TWindowConfigEdit& edit) {
  if (!SysUndoHolder().Enabled()) return;
  auto step = std::make_unique<TUndoWinConfigListEdit>();
  edit.Undo(step->ListBefore);
  edit.Redo(step->ListAfter);
  SysUndoHolder().Add(std::move(step));
  // With a new step the undo and redo commands may change, so the controls are refreshed.
  form_->UpdateControls();
}
