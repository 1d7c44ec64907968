/*
 * Connects the engine, the scheme windows, the models and the remote side to one main window: each
 * small class here implements an interface of a lower layer by forwarding to the form, to the
 * program's options and settings or to another service. THosts holds one object of each class, and
 * Install puts their addresses into program-wide slots through which the lower layers reach them.
 * Uninstall empties or restores a slot only while it still holds the object of this set, and
 * States reports which slots do. The slots keep plain pointers, so Uninstall has to run before the
 * set is destroyed. Two further sets, lower_ and data_, are installed, removed and reported
 * together with this one.
 */
#include "shell/ui/main_form_hosts.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "editor/scheme_picture.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/print_preview_form.h"
#include "editor/ui/sys_win_block_panels.h"
#include "editor/ui/sys_win_form.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_run_state.h"
#include "foundation/help_topics.h"
#include "foundation/ui/screen_placement.h"
#include "scheme/global_scheme_params.h"
#include "pictures/block_simple_disp.h"
#include "pictures/picture_fit.h"
#include "scheme/viewport_set.h"
#include "scheme_files/subsystem_print_layout.h"
#include "shell/dialog_edit_undo.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "editor/undo_store_host.h"
#include "execution/dll_block_props_host.h"
#include "execution/run_control_host.h"
#include "foundation/document_opening.h"
#include "foundation/shell_services.h"
#include "foundation/sync_actions_request.h"
#include "interface_texts/modal_windows.h"
#include "library/library_host.h"
#include "library/lib_window_state.h"
#include "library/ui/block_panel_form.h"
#include "library/ui/lib_form.h"
#include "library/ui/see_also_examples_form.h"
#include "picture_editor/ui/pic_edit_look_hooks.h"
#include "platform/window_messages.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/class_filters_list.h"
#include "scheme_files/workspace_state.h"
#include "scheme_services/ui/layer_form.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/model_menu_items.h"
#include "scheme/network_hooks.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_editor_hooks.h"
#include "service_api/app_service_host.h"
#include "service_api/auto_comp_commands.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_menu_commands.h"
#include "service_api/model_window_host.h"
#include "service_api/program_value_host.h"
#include "service_api/reg_win_list.h"
#include "service_api/remote_controller.h"
#include "remote/remote_link.h"
#include "remote/remote_values.h"
#include "service_api/service_window_hooks.h"
#include "service_api/ui/statistics_window_host.h"
#include "shell/command_queue.h"
#include "shell/new_subsystem_defaults.h"
#include "shell/program_calc_control.h"
#include "shell/program_globals.h"
#include "shell/remote_notices.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_session.h"
#include "shell/program_service_window_hooks.h"
#include "shell/program_values_host.h"
#include "shell/ui/main_form_data_hosts.h"
#include "shell/ui/main_form_lower_hosts.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/main_form_sys_win_host.h"
#include "shell/unbuilt_commands.h"
#include "shell/ui/main_form_parts.h"

namespace {

// Answers the questions scheme windows ask of the program around them. It keeps nothing but the
// form pointer: options, settings and window records are read at the moment of the call, so a
// changed option counts from the next question on without any notice to the windows.
class TMainSchemeWindowHost : public TSchemeWindowHost {
 public:
  explicit TMainSchemeWindowHost(TMainForm* form) : form_(form) {}
  void RegisterSubWindow(TSysWinForm* window, TMacroBlock* system,
                         const std::string& caption) override {
    // The window's address, cast to an integer, is its key in the window list.
    // UnregisterSubWindow, LastWindowEndsProgram, ClosedByController and
    // TMainSubsystemEditorHooks::UpdateRegisteredCaption build the key by the same cast, so a
    // change here has to be made in all of them. Kind 1 is the kind of scheme windows, the one
    // LastWindowEndsProgram looks for.
    TWinRegEntry entry;
    entry.Caption = caption;
    entry.Subsystem = system;
    entry.Handle = reinterpret_cast<uintptr_t>(window);
    entry.Kind = 1;
    form_->WindowCommands().RegisterWindowEntry(entry);
  }
  void UnregisterSubWindow(TSysWinForm* window) override {
    form_->WindowCommands().UnregisterWindow(reinterpret_cast<uintptr_t>(window));
  }
  bool EnableEdit() override { return ProgramOptions.EnableEdit; }
  bool NewDrag() override { return ProgramOptions.NewDrag; }
  int32_t MaxVarsInConnectionPopup() override {
    // The limit depends on how many menu rows the screen can hold. A row is taken as the menu
    // font's height plus 6 pixels: with a font 16 pixels high, 22 pixels go to ConnPopupEntryLimit
    // beside the user's own maximum. Without a primary screen the available height is passed as 0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int32_t itemHeight = QFontMetrics(QApplication::font("QMenu")).height() + 6;
    return ConnPopupEntryLimit(ProgramSettings.MaxVarsInConnectionPopup,
                               screen ? screen->availableGeometry().height() : 0, itemHeight);
  }
  bool OpenSysWinOnExtInOutCreation() override { return ProgramOptions.OpenSysWinOnExtInOutCreation; }
  QImage LargeLibraryIcon(int32_t index) override { return LibraryHost().LibIcon(index, 32); }
  bool StdCursorsOnly() override { return ProgramSettings.StdCursorsOnly; }
  bool EnableLayerEdit() override { return ProgramOptions.EnableLayerEdit; }
  bool MainWindowClosing() override { return ProgramClosing; }
  bool MainWindowHidden() override { return !form_->isVisible(); }
  QRect MainWindowFrame() override {
    // A hidden main window answers with an empty rectangle, so that a caller does not arrange its
    // window around a frame nobody sees.
    return form_->isVisible() ? WindowFrameRect(form_) : QRect();
  }
  void CloseMainWindow() override { form_->close(); }
  // The option ends the program with the loaded scheme's last window: a
  // library window or a model's own window left open beside it does not
  // keep the program, and the scheme's unsaved changes, going unasked.
  bool LastWindowEndsProgram(TSysWinForm* window) override {
    const int32_t index = form_->State().Windows.Find(reinterpret_cast<uintptr_t>(window));
    // The index is tested before At uses it, because a window that is not in the list has a
    // negative one. Only scheme windows are counted: one scheme window with two library windows
    // beside it gives a count of 1 and ends the program, while two scheme windows give 2 and the
    // program goes on.
    return ProgramOptions.CloseWithLastWindow && form_->State().SchemeRoot && index >= 0 &&
           form_->State().Windows.At(index).WindowKind() == 1 &&
           form_->State().Windows.CountSchemeWindows() == 1;
  }
  bool ClosedByController(TSysWinForm* window) override {
    // Depth 0 means that no command of a controlling program is being carried out, so the close
    // came from elsewhere and is not recorded. Otherwise the window's key goes into
    // ControllerClosedWindows, where it can be recognised as closed although its record still
    // stands in the window list.
    if (form_->State().ControllerCommandDepth == 0) return false;
    // The window unregisters when it is destroyed, after the command.
    TMainFormParts::State(form_).ControllerClosedWindows.insert(reinterpret_cast<uintptr_t>(window));
    return true;
  }
  void EndProgramFromWindow() override {
    // The questions are asked now, while the asking window still exists and a refusal can leave
    // everything as it was. Only after a yes is CloseQueryGranted set, which tells the later close
    // that the answer has already been given.
    if (!form_->Closing().FormCloseQuery()) return;
    // The window asking is inside its own close: the scheme and its windows
    // go after it.
    TMainFormParts::State(form_).CloseQueryGranted = true;
    // A zero timer runs the close from the event loop, once the present close event has returned.
    // The form is the timer's context object, so Qt drops the call if the form is destroyed first,
    // and the lambda holds the form itself and does not depend on this host still being there.
    QTimer::singleShot(0, form_, [form = form_] { form->close(); });
  }
  void MinimizeApplication() override { form_->showMinimized(); }
  bool RemoteControlled() override { return IsControllerAttached(); }
  // Command 18: with a close protection, closing the root's window
  // minimises the program.
  int32_t RemoteMinimizeOnClose() override {
    // Reads the global MainForm and not form_, and answers 0, no protection, when there is no main
    // window.
    return MainForm ? MainForm->State().ControllerCloseWarning : 0;
  }
  // Command 34 switches the advanced editing (the model editor too) off.
  bool ModelEditorAllowed() override { return ProgramOptions.AllowStructuresAndBatch; }
  QString MainWindowShortcutText() override { return QStringLiteral("F10"); }
  QStringList ChosenPanelBlocks() override {
    const TBlockPanelForm* panel = form_->State().BlockPanel;
    // The null test has to stay first, since the others read the panel. An empty list means that
    // no block is chosen for placing: the panel is missing or hidden, it has no objects, or its
    // select button is down.
    if (!panel || !panel->isVisible() || panel->ObjectPaths.isEmpty() ||
        panel->SelectButton->isChecked())
      return QStringList();
    return panel->PressedObjectPaths();
  }
  void ResetPanelChoice() override {
    TBlockPanelForm* panel = form_->State().BlockPanel;
    // Runs the panel's own handler of the select button, the button whose checked state makes
    // ChosenPanelBlocks answer with an empty list. A hidden panel is left alone, as
    // ChosenPanelBlocks ignores it anyway.
    if (panel && panel->isVisible()) panel->SelectButtonClick(panel->SelectButton);
  }
  void ShowLayerEditor() override { form_->ShowLayerEditor(); }
  bool PreventDangerousScales() override { return ProgramSettings.PreventDangerousScales; }
  int32_t MouseWheelZoomPercent() override { return ProgramOptions.MouseWheelZoomPercent; }
  bool EnableCalc() override { return ProgramOptions.EnableCalc; }
  bool EnableBlockCreateInCalc() override { return ProgramOptions.EnableBlockCreateInCalc; }
  bool EnableStart() override { return ProgramOptions.EnableStart; }
  bool RunInterfaceShown() override { return ProgramOptions.RunInterface; }
  bool AllowClasses() override { return ProgramOptions.AllowClasses; }
  bool AllowClassFilters() override { return ProgramOptions.AllowClassFilters; }
  bool DisableBusCreation() override { return ProgramOptions.DisableBusCreation; }
  bool DisableBranchConnections() override { return ProgramOptions.DisableBranchConnections; }
  bool ClassFiltersDefined() override {
    // Both lists must have entries: three filters in a scheme without classes still answer false,
    // since there is nothing to filter.
    return SchemeClassFilters().Count() > 0 && SchemeClasses().Count() > 0;
  }
  // The main window's reset button follows the same rule.
  bool ResetAllowed() override {
    // Once a calculation has started the answer is true whatever the second flag says. Before the
    // first start it is true only when a model has asked for it through
    // TMainProgramValueHost::SetSystemInt with kind 4.
    return !form_->State().NeverStarted || form_->State().ResetBeforeStartAllowed;
  }
  QString StartButtonHint() override { return form_->ToolButtonHint("RunButton"); }
  QString StopButtonHint() override { return form_->ToolButtonHint("StopButton"); }
  void RefreshLayerWindow() override { form_->LayerWindow().RefreshLayerWindow(); }
  QString CommandUnavailableReason(const char* name) override {
    return UnbuiltCommandReason(name);
  }
  // A scheme window is the active form while its own window (or the main
  // window it is docked in) has the focus of the application.
  bool IsActiveForm(TSysWinForm* window) override {
    return window && window->isActiveWindow();
  }

  // Install takes the form from here when it sets up the shell host of the scheme windows, as it
  // has no form among its parameters.
  TMainForm* Form() const { return form_; }

 private:
  TMainForm* form_;
};

// Lets undo and redo bring the screen into line with the scheme they have just changed. There are
// two ranges of refresh: RefreshAllWindows for a step that may have touched anything, and the two
// UpdateWindow methods for one subsystem, which do nothing when that subsystem has no open window.
class TMainUndoStoreHost : public TUndoStoreHost {
 public:
  explicit TMainUndoStoreHost(TMainForm* form) : form_(form) {}
  void UpdateControls() override { form_->UpdateControls(); }
  // A step may have changed any subsystem: every scheme window shows its
  // objects as they are now, the other windows draw anew.
  void RefreshAllWindows() override {
    // Without a scheme there are no subsystem windows to walk through, but the other registered
    // windows are still redrawn below. The last argument of ForEachWindow is handed on to the
    // callback, which does not use it, hence the null.
    if (form_->State().SchemeRoot)
      form_->State().SchemeRoot->ForEachWindow(
          [](TMacroBlock*, TSysWinForm* window, void*) { window->ShowChangedScheme(); }, nullptr);
    form_->WindowCommands().InvalidateRegWindows();
  }
  // The changed subsystem's subscribers and those above it hear of it.
  void SetModified(TMacroBlock* subsystem, int32_t changeCode) override {
    // The mark is set before the controls are updated, because commands such as Save take their
    // state from it. In the opposite order they would show the state from before the step.
    form_->SetModified(true, subsystem, changeCode);
    form_->UpdateControls();
  }
  TMacroBlock* SchemeRoot() override { return form_->State().SchemeRoot; }
  // Undo steps that brought back auto-compiled models rebuild them.
  bool CompilerModulesLoaded() override { return !AutoCompHolder().Modules().empty(); }
  // The argument is ignored: the check is the same for every undo step, and the same call serves
  // the block and subsystem dialogs in the hosts further down.
  void CompileModelsIfNeeded(bool) override { AutoCompHolder().CheckAndCompile(false); }
  void UpdateWindow(TMacroBlock* subsystem, bool repaint) override {
    TSysWinForm* window = subsystem ? subsystem->Window : nullptr;
    if (!window) return;
    // The controls are updated in either case; `repaint` decides only whether the scheme's objects
    // are shown anew as well.
    window->UpdateControls(false);
    if (repaint) window->ShowChangedScheme();
  }
  void UpdateWindowAfterAnnouncedChanges(TMacroBlock* subsystem) override {
    TSysWinForm* window = subsystem ? subsystem->Window : nullptr;
    if (!window) return;
    // Unlike UpdateWindow this one has no choice about repainting, and it passes true to
    // ShowChangedScheme, which marks the changes as already announced to their subscribers.
    window->UpdateControls(false);
    window->ShowChangedScheme(true);
  }
  void RefreshLayerWindow() override { form_->LayerWindow().RefreshLayerWindow(); }

 private:
  TMainForm* form_;
};

class TMainRegWinListHost : public TRegWinListHost {
 public:
  explicit TMainRegWinListHost(TMainForm* form) : form_(form) {}
  void RegWinListChanged() override { form_->WindowCommands().SyncModelWindows(); }
  // The index of the renamed window is not used: a new caption goes through the same
  // synchronisation of the whole list as an added or removed window.
  void RegWinCaptionChanged(int32_t) override { form_->WindowCommands().SyncModelWindows(); }
  void UpdateControls() override { form_->UpdateControls(); }
  // From the main window's close (or the quit) on.
  bool ProgramClosing() override { return ::ProgramClosing; }

 private:
  TMainForm* form_;
};

class TMainAppServiceHost : public TAppServiceHost {
 public:
  explicit TMainAppServiceHost(TMainForm* form) : form_(form) {}
  void SetSchemeModified() override {
    form_->SetModified(true);
    form_->UpdateControls();
  }
  // Qt gives no active window while the focus is in another program, so null means that the user
  // is working elsewhere.
  bool ApplicationIsActive() override { return QApplication::activeWindow() != nullptr; }

 private:
  TMainForm* form_;
};

// Replaces the calculation control of a program without windows by one that knows the open form.
// What is not overridden here keeps the behaviour of TProgramCalcControl.
class TMainCalcControlHost : public TProgramCalcControl {
 public:
  explicit TMainCalcControlHost(TMainForm* form) : form_(form) {}
  // The start goes through the open scheme's switches, as without windows.
  TSchemeModes* SchemeModes() override {
    // Null until the form has its scheme commands, so a caller must be ready for a program that
    // has no switches to offer yet.
    return form_->HasScheme() ? &form_->Scheme().Modes : nullptr;
  }
  // A run that started since (its initial transfer done) clears the mark.
  bool NeverStarted() override {
    // Two flags have to agree. With the window's mark still true but InitialTransfer already
    // false, a run has begun and the answer is false, although
    // TMainProgramValueHost::NeverStarted, which reads the mark alone, would still say true.
    return form_->State().NeverStarted && RunControlHost()->InitialTransfer;
  }
  // The save command follows the mark at once.
  void SetSchemeModified(bool modified) override {
    form_->SetModified(modified);
    form_->UpdateControls();
  }
  bool SchemeIsModified() override { return form_->IsModified(); }
  // The subsystem is not passed on: the scheme as a whole is marked. Going through
  // SetSchemeModified also brings the controls up to date.
  void MarkSubsystemModified(TMacroBlock*) override { SetSchemeModified(true); }
  bool ModelDialogShowing() override { return ModalWindowCount > 0; }
  // Every block counts the model dialogs shown on its behalf or on behalf
  // of a block inside it.
  int32_t OpenModelDialogs(TBlock* block) override { return block ? block->ModalWinCount : 0; }
  void RedrawSchemeWindows() override {
    form_->WindowCommands().InvalidateRegWindows();
    form_->UpdateControls();
  }
  void PostQueueRun() override { PostSyncActionsRequest(false); }
  // Three answers, not two: 1 for an open window that may be edited, 0 for an open window that may
  // not, and -1 when there is no subsystem or no window to ask. A caller that treats the result as
  // a plain truth value would take -1 for a permission.
  int32_t WindowEditPermission(TMacroBlock* subsystem) override {
    if (!subsystem || !subsystem->Window) return -1;
    return subsystem->Window->State().Editable ? 1 : 0;
  }

 private:
  TMainForm* form_;
};

// Besides answering calls this host carries run state of its own, inherited from TRunControlHost,
// such as CalcModeOn and InitialTransfer. That is why Install copies the calculation mode into it
// before it takes over from the earlier host.
class TMainRunControlHost : public TRunControlHost {
 public:
  explicit TMainRunControlHost(TMainForm* form) : form_(form) {}
  // The close is posted as a message to the form and not called here, so that code of the running
  // calculation can ask for it and finish its own work before the window begins to close.
  void PostCloseMainWindow() override { PostUserMessage(form_, kUserMsgCloseMainWindow); }

 private:
  TMainForm* form_;
};

class TMainProgramValueHost : public TProgramSettingsValueHost {
 public:
  explicit TMainProgramValueHost(TMainForm* form) : form_(form) {}
  void ShowWaitCursor(bool show) override {
    // Qt keeps override cursors on a stack, so each call with true needs its own call with false.
    // After two calls with true and one with false the wait cursor is still shown.
    if (show)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
  bool NeverStarted() override { return form_->State().NeverStarted; }
  // A loaded system state counts as a started calculation: the next start
  // keeps the restored values instead of running the initial wave, and
  // Reset is offered at once.
  void ClearNeverStarted() override {
    // Both flags change together, because TMainCalcControlHost::NeverStarted looks at the pair and
    // the next start at InitialTransfer. TMainBlockCallNotices::RootReset sets both back to true.
    // The controls are updated last, when Reset can already see the new state.
    RunControlHost()->InitialTransfer = false;
    TMainFormParts::State(form_).NeverStarted = false;
    form_->UpdateControls();
  }
  // What only the main window knows; the rest as without a window.
  int32_t SystemInt(int32_t kind) override {
    // Kind 7 has the reverse sense of its flag: a program in unattended mode answers 0. Both kinds
    // are turned into exactly 0 or 1, as the interface carries integers.
    switch (kind) {
      case 7: return UnattendedMode ? 0 : 1;
      case 16: return MainWindowReady ? 1 : 0;
      default: return TProgramSettingsValueHost::SystemInt(kind);
    }
  }
  void SetSystemInt(int32_t kind, int32_t value) override {
    // Kind 4 is the only one that needs the window, and it has an effect only before the first
    // start. The other kinds are stored by the base class.
    if (kind != 4) {
      TProgramSettingsValueHost::SetSystemInt(kind, value);
      return;
    }
    // A model allows the reset again while the calculation is in its reset
    // state (or takes that back); a later reset clears it.
    if (!form_->State().NeverStarted) return;
    const bool allow = value != 0;
    // Any value but 0 allows the reset, so 1 followed by 5 is no change and ends here. Models may
    // repeat the call in every cycle without causing a redraw each time.
    if (allow == form_->State().ResetBeforeStartAllowed) return;
    // The permission is kept twice, in the window's state, which ResetAllowed reads, and in the
    // scheme's modes when they exist. Both have to be written before the controls and windows are
    // refreshed, or the reset buttons and the run control would disagree.
    TMainFormParts::State(form_).ResetBeforeStartAllowed = allow;
    if (form_->HasScheme()) form_->Scheme().Modes.ResetBeforeStartAllowed = allow;
    form_->UpdateControls();
    RunControlHost()->InvalidateWindows();
  }
  void SubsystemWindowChanged(TMacroBlock* subsystem) override {
    if (!subsystem || !subsystem->Window) return;
    // A block may have changed its size: the selection's frame follows,
    // unless the mouse is moving or sizing the selection meanwhile.
    if (subsystem->Window->State().MouseMode == 0) subsystem->Window->UpdateSelectionFrame();
    // This comes after the selection frame, so the window is painted once with the frame already
    // in its new place.
    subsystem->Window->UpdateControls(true);
    subsystem->RepaintWindows(false);
  }
  // While the calculation runs the refresh waits for the main thread.
  void QueueWindowRefresh(TMacroBlock* subsystem) override {
    if (subsystem) SyncActions().Add(new TSyncRefreshWindow(subsystem, nullptr, 0, 0, 0), true);
  }

 private:
  TMainForm* form_;
};

class TMainModelWindowHost : public TModelWindowHost {
 public:
  explicit TMainModelWindowHost(TMainForm* form) : form_(form) {}
  // The models' commands join the main window's queue, so that one queue
  // keeps their order with the program's own.
  void RunCommand(const TModelCommand& command) override {
    form_->RunQueuedCommandNow(command.Code, command.Value, command.Text1, command.Text2,
                               command.Text3);
  }
  void PostCommandQueueRun() override {
    // The message carries no command, it only wakes the form. The commands stay in the queue, in
    // their order, until the form handles the message.
    PostUserMessage(form_, kUserMsgCommandQueueReleased);
  }
  void ShowMainWindow(bool show) override { form_->Visibility().SetMainWindowVisible(show); }
  bool MainWindowVisible() override { return form_->isVisible(); }
  void BringAppToFront(int32_t way) override { form_->Visibility().BringAppToFront(way); }
  bool ModalFormOnScreen() override {
    // Either sign is enough. ModalWindowCount covers the windows the program counts itself, and
    // Qt's own answer adds a modal widget that was opened without being counted.
    // TMainCalcControlHost::ModelDialogShowing looks at the counter alone.
    return ModalWindowCount > 0 || QApplication::activeModalWidget() != nullptr;
  }
  bool SaveSchemeAs() override { return form_->FileCommands().SaveSchemeAsForModel(); }
  void ExecutePrintDialog(TMacroBlock* subsystem) override { ExecutePrintPreview(subsystem); }
  bool ModalWindowsMustClose() override { return form_->ModalWindowsMustClose(); }
  // The :: in the call reaches the free function of the same name; without it the method would
  // call itself without end.
  void ShowBlockPanelTab(int32_t operation, const QString& tab) override {
    ::ShowBlockPanelTab(operation, tab);
  }
  // Messages are shown in both cases, and `run` only adds kOpenDocHonourRun to the flags. The ::
  // again picks the free function instead of this method.
  bool ShowSeeAlsoExamples(const QString& listFile, const QString& topic, bool run) override {
    return ::ShowSeeAlsoExamples(listFile, topic.toStdString(),
                                 run ? kOpenDocShowMessages | kOpenDocHonourRun
                                     : kOpenDocShowMessages);
  }

 private:
  TMainForm* form_;
};

class TMainServiceWindowHooks : public TProgramServiceWindowHooks {
 public:
  explicit TMainServiceWindowHooks(TMainForm* form) : form_(form) {}
  // Both handles are the form's pointer turned into void*, which loses its type. Code that turns
  // one back has to cast to TMainForm first and only then to a base class, since a base need not
  // lie at the same address.
  void* MainWindowHandle() override { return form_; }
  void* AppWindowHandle() override { return form_; }
  TBlock* ActiveRegisteredBlock() override {
    const int32_t current = form_->CurrentWindowIndex();
    // A negative index means that no registered window is current, and At must not be asked for
    // it. Otherwise the block returned is the subsystem named in that window's record.
    if (current < 0) return nullptr;
    return form_->State().Windows.At(current).Subsystem;
  }
  // The block-order command joins the main window's queue, behind the
  // commands queued before it.
  void QueueMainCommand(int32_t code, int32_t number, const std::string& text1,
                        const std::string& text2) override {
    TMainFormParts::State(form_).CommandQueue.QueueCommand(code, number, text1, text2);
  }
  // A model changed the subsystem's workspace: its open window refills the
  // zoom list for the new size and shows it at 100 %.
  void ApplySysWinParams(TSysWinForm* window) override {
    if (!window) return;
    // The list is refilled first, so that the 100 % set next meets entries made for the new size.
    // TMainMacroBlockPropHost::ResetZoom keeps the same order.
    window->FillZoomList();
    window->SetZoom(100.0, 0, 0, true, false);
  }

 private:
  TMainForm* form_;
};

// Serves changes in the state of menu items that exist already. When the items themselves change,
// TMainModelMenuHost::ModelMenuChanged rebuilds the menu instead.
class TMainModelMenuWindows : public TModelMenuWindows {
 public:
  explicit TMainModelMenuWindows(TMainForm* form) : form_(form) {}
  void MainMenuStatesChanged() override { form_->ModelMenu().UpdateBlockMenuStates(false); }

 private:
  TMainForm* form_;
};

class TMainModelMenuHost : public TModelMenuHost {
 public:
  explicit TMainModelMenuHost(TMainForm* form) : form_(form) {}
  void ModelMenuChanged() override { form_->ModelMenu().RebuildBlockMenu(); }
  TMacroBlock* LoadedSchemeRoot() override { return form_->State().SchemeRoot; }

 private:
  TMainForm* form_;
};

// A block picked in the statistics window is shown in its subsystem's window.
class TMainStatisticsWindowHost : public TStatisticsWindowHost {
 public:
  explicit TMainStatisticsWindowHost(TMainForm* form) : form_(form) {}
  void ShowBlockInSubsystemWindow(TBlock* block) override {
    // The block is handed over by its full name and looked up again by the form, so it must still
    // be part of the scheme under that name.
    if (block) form_->ShowBlockByFullName(block->GetFullName());
  }

 private:
  TMainForm* form_;
};

class TMainAutoCompCommandHooks : public TAutoCompCommandHooks {
 public:
  explicit TMainAutoCompCommandHooks(TMainForm* form) : form_(form) {}
  void InvalidateAllWindows() override { form_->WindowCommands().InvalidateRegWindows(); }
  // Goes through the slot and not to this set's own host, because the scheme's switches may have
  // taken over the run control by then; States accepts both.
  void EnterCalcMode() override { RunControlHost()->EnterCalcMode(); }
  void QueueCompileCommand(bool rebuild, const std::string& modelName,
                           const std::string& moduleText) override {
    // The two texts change places on the way: the queue takes the module's text first and the
    // model's name second. Both are strings, so a swap would compile without a word and hand the
    // compiler command the wrong one. The rebuild flag travels as the command's number, 1 or 0.
    TMainFormParts::State(form_).CommandQueue.QueueCommand(cqCompile, rebuild ? 1 : 0, moduleText,
                                                           modelName);
  }

 private:
  TMainForm* form_;
};

// Serves the properties dialog of model blocks from the program's options and settings. It has no
// form pointer and uses the global MainForm where a window is needed, but it does hold state: the
// undo step of the edit in progress.
class TMainDllBlockPropsHost : public TDllBlockPropsHost {
 public:
  // Kept in the program's settings, written when the program closes.
  bool LibBlockPropOn() override { return ProgramSettings.LibBlockProp; }
  void SwitchLibBlockPropOff() override { ProgramSettings.LibBlockProp = false; }
  bool ModelEditingOn() override { return ProgramOptions.EnableEdit; }
  bool ShowExtIds() override { return ProgramOptions.ShowExtIds; }
  bool AllowClasses() override { return ProgramOptions.AllowClasses; }
  bool EnableLayerEdit() override { return ProgramOptions.EnableLayerEdit; }
  bool UndoEnabled() override { return SysUndoHolder().Enabled(); }
  bool SchemeHasClasses() override { return SchemeClasses().Count() > 0; }
  bool HelpAvailable() override { return HelpTopicAvailable != 0; }
  void ShowHelpTopic(const std::string& topic) override {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, kOpenDocShowMessages);
  }
  void BeginBlockEditUndo(TMacroBlock* parent, TBlock* block, const std::string& oldName) override {
    // The step is opened before the dialog changes the block and finished by EndBlockEditUndo. One
    // undo_ serves every edit made through this host, so a Begin and its End must not be
    // interleaved with those of another block.
    undo_.Begin(parent, block, oldName);
  }
  void EndBlockEditUndo() override { undo_.End(); }
  void CompileModelsWhenNeeded() override { AutoCompHolder().CheckAndCompile(false); }
  // Without a main window nothing can have been started through it, so the answer is true.
  bool CalcNeverStarted() override { return !MainForm || MainForm->State().NeverStarted; }
  // The parent's open window offers a block outside its workspace back.
  void CheckBlockInWorkspace(TBlock* block) override {
    if (block && block->Parent) block->Parent->CheckChildInWorkspace(block);
  }

 private:
  TDialogEditUndo undo_;
};

class TMainRemoteControllerHooks : public TRemoteControllerHooks {
 public:
  bool HasController() override { return IsControllerAttached(); }
  std::string ControllerName() override {
    // The name is copied into the returned string while the lock is held, since the guard is
    // released only after the return value is made. The caller can therefore use it freely even if
    // the controller changes meanwhile. The mutex is recursive, so a thread that already holds it
    // may ask too.
    std::lock_guard<std::recursive_mutex> guard(ProgramRemoteLink().Lock());
    return MainForm ? MainForm->RemoteControllerName() : std::string();
  }
  // Event 12: the calling block's full name, then the model's data.
  bool NotifyControllerCall(const std::string& blockName, uint32_t blockId, int32_t value,
                            const std::string& text) override {
    // In session mode the call is recorded and nothing is sent, and only there is the block's id
    // used. Otherwise both texts travel in one run of bytes, the name first: the receiver
    // separates them by the form RemoteTextBytes gives each, so their order is part of the
    // protocol.
    if (SessionMode) return RecordMainFormSessionBlockCall(blockName, blockId, value, text);
    return ProgramRemoteLink().PostEvent(kRemoteEventControllerCall, value,
                                         RemoteTextBytes(blockName) + RemoteTextBytes(text));
  }
  bool PostControllerEvent(int32_t code, int32_t value, const std::string& data) override {
    // Posts whatever SessionMode says, unlike NotifyControllerCall. Events meant for the session's
    // record come through RecordSessionEvent.
    return ProgramRemoteLink().PostEvent(code, value, data);
  }
  void RecordSessionEvent(int32_t code, int32_t value, const std::string& text) override {
    RecordMainFormSessionEvent(code, value, text);
  }
};

class TMainSchemeNetworkHooks : public TSchemeNetworkHooks {
 public:
  bool SchemeWindowsForbidden() override { return ProgramOptions.NoSchemeWindows; }
};

// The subsystem dialog's undo step: the subsystem before and after.
class TMainSubsystemEditUndo : public TSubsystemEditUndo {
 public:
  TMainSubsystemEditUndo(TMacroBlock* parent, TMacroBlock* subsystem, const std::string& oldName,
                         int32_t shiftX, int32_t shiftY) {
    // The step is opened on construction, so the object has to be made before the dialog changes
    // anything; BeginEditUndo does that.
    undo_.Begin(parent, subsystem, oldName, shiftX, shiftY);
  }
  // Only notes that the edit was completed; the step is closed in Commit. A record dropped without
  // this call, as after a cancelled dialog, leaves no entry in the history.
  void SaveAfter() override { saved_ = true; }
  // Adds the step to the history (once, and only after SaveAfter).
  void Commit() {
    if (saved_) undo_.End();
  }

 private:
  TDialogEditUndo undo_;
  bool saved_ = false;
};

// Serves the subsystem dialog. An edit passes through it in a fixed order: BeginEditUndo before
// the first change, SaveAfter on the record when the edit stands, then AddUndo, which enters it in
// the history.
class TMainMacroBlockPropHost : public TMacroBlockPropHost {
 public:
  // The model pages of the subsystem dialog follow the advanced editing
  // that command 34 switches.
  bool SubsystemModelMode() override { return ProgramOptions.AllowStructuresAndBatch; }
  bool HelpAvailable() override { return HelpTopicAvailable != 0; }
  void OpenHelpTopic(const std::string& topic) override {
    ::OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, kOpenDocShowMessages);
  }
  std::unique_ptr<TSubsystemEditUndo> BeginEditUndo(TMacroBlock* parent, TMacroBlock* subsystem,
                                                    const std::string& oldName, int32_t shiftX,
                                                    int32_t shiftY) override {
    // A null record is an ordinary result when undo is off or there is no subsystem, and it may be
    // given to AddUndo just the same.
    if (!subsystem || !SysUndoHolder().Enabled()) return nullptr;
    return std::make_unique<TMainSubsystemEditUndo>(parent, subsystem, oldName, shiftX, shiftY);
  }
  void AddUndo(std::unique_ptr<TSubsystemEditUndo> record) override {
    // The cast gives null for a null record or one of another class, and then nothing is added.
    // The record is owned by the parameter and destroyed when the method ends, committed or not.
    if (auto* own = dynamic_cast<TMainSubsystemEditUndo*>(record.get())) own->Commit();
  }
  void DropRefreshTimer(TSysWinForm* window) override {
    if (window) window->StopRefreshTimer();
  }
  void ArmRefreshTimer(TSysWinForm* window) override {
    if (window) window->StartRefreshTimer();
  }
  void ResetZoom(TSysWinForm* window) override {
    if (!window) return;
    window->FillZoomList();
    window->SetZoom(100.0, 0, 0, true, false);
  }
  void UpdateEditable(TSysWinForm* window) override {
    if (window) window->UpdateEditable();
  }
  void ViewportsBlockChanged(TBlock* block) override {
    // The program may have no viewport set, and then no viewport has to hear of the change.
    if (TViewportSet* set = ViewportSet()) set->BlockChanged(block);
  }
  void CompileModelsIfNeeded() override { AutoCompHolder().CheckAndCompile(false); }
  void CallRename(TBlock* block, const std::string& oldName) override {
    if (block) BlockCallRename(block, oldName);
  }
  void CheckResize(TBlock* block, bool modelDrawn, int32_t width, int32_t height,
                   const TERect&) override {
    BlockCallDialogResize(block, modelDrawn, width, height);
  }
  void SetPictureAngleScale(TGraphContainer* picture, double angle, double scale) override {
    // Asks the installed hooks, while NewPicture and EditPicture below make a TPicEditLookHooks of
    // their own and so do not depend on which hooks are installed.
    BlockLookEditHooks().SetPictureAngleScale(picture, angle, scale);
  }
  bool PreventDangerousScales() override { return ProgramSettings.PreventDangerousScales; }
  bool LayerMode() override { return ProgramOptions.EnableLayerEdit; }
  bool ObjectIdMode() override { return ProgramOptions.ShowExtIds; }
  bool UndoEnabled() override { return SysUndoHolder().Enabled(); }
  void RefreshLayerWindow() override {
    if (MainForm) MainForm->LayerWindow().RefreshLayerWindow();
  }
  // The subsystem's picture in the picture editor.
  TGraphContainer* NewPicture() override { return TPicEditLookHooks().NewPicture(); }
  bool EditPicture(TGraphContainer* picture, TBlock* block, const std::string& caption) override {
    TPicEditLookHooks look;
    look.EditPicture(picture, block, caption);
    // The result tells whether the picture has content afterwards, not whether the user changed
    // it: a filled picture left as it was gives true, and one emptied in the editor gives false.
    return !look.PictureEmpty(picture);
  }
};

class TMainSubsystemEditorHooks : public TSubsystemEditorHooks {
 public:
  explicit TMainSubsystemEditorHooks(TMainForm* form) : form_(form) {}
  void UpdateRegisteredCaption(TSysWinForm* window, const QString& caption) override {
    // The record is found by the window's address, the key under which RegisterSubWindow entered
    // it.
    form_->WindowCommands().SetRegWinCaption(reinterpret_cast<uintptr_t>(window),
                                             caption.toStdString());
  }
  void CopyPrintLayout(TMacroBlock* to, TMacroBlock* from) override {
    CopySubsystemPrintLayoutStyle(to, from);
  }
  void RefreshLayerWindow() override { form_->LayerWindow().RefreshLayerWindow(); }
  void SetZoom(TSysWinForm* window, double percent, int32_t scrollX, int32_t scrollY) override {
    if (window) window->SetZoom(percent, scrollX, scrollY, true, false);
  }
  // The window's list holds the percents its field allows.
  void FillZoomList(TSysWinForm* window, int32_t) override {
    if (window) window->FillZoomList();
  }
  bool FitZoomToLargest() override { return ProgramSettings.PreventDangerousScales; }
  void UpdateRunButtons(TSysWinForm* window) override {
    if (window) window->UpdateRunButtons();
  }

 private:
  TMainForm* form_;
};

// Adds nothing to TPicEditLookHooks; it gives this set an object of its own whose address Install
// and Uninstall can compare.
class TMainBlockLookEditHooks : public TPicEditLookHooks {};

// The scheme files' view of the registered windows and the window
// configurations.
class TMainWorkspaceHost : public TWorkspaceHost {
 public:
  explicit TMainWorkspaceHost(TMainForm* form) : form_(form) {}
  // The layer window's place and visibility, once it exists: the bounds it
  // is placed by when read again (without the frame, else every save and
  // load would move it by the frame's width).
  TLayerWindowState LayerWindow() override {
    if (const QWidget* w = form_->State().LayerForm) {
      const QRect r = w->geometry();
      layer_ = TLayerWindowState{r.x(), r.y(), r.width(), r.height(), w->isVisible()};
    }
    // Without a layer window the last known state is returned. A scheme that placed the window at
    // 40, 60 with a size of 300 by 200 is thus saved with the same numbers even if the window was
    // never made in this session.
    return layer_;
  }
  void ApplyLayerWindow(const TLayerWindowState& state) override {
    // Remembered before the window is placed, so that LayerWindow can give the state back even
    // when there is no window to place yet.
    layer_ = state;
    form_->LayerWindow().PlaceLayerWindow(state);
  }
  std::vector<TRegisteredWindow>& RegisteredWindows() override {
    // The caller gets the live list, not a copy, and what it does there takes effect at once.
    // After changing the order it has to call NumberRegisteredWindows.
    return TMainFormParts::State(form_).Windows.Records();
  }
  // A library window the scheme's workspace names opens on its folder, as
  // it stood.
  bool CreateLibraryWindow(const std::string& key, const std::string& settings) override {
    const QString windowKey = QString::fromStdString(key);
    int32_t root = 0;
    QString folder;
    // The key holds both the library root and the folder, and they are taken apart here for
    // opening the window. The key itself is needed once more below, where the saved settings are
    // applied under it.
    LibWindowFolderOfKey(windowKey, &root, &folder);
    TLibForm* window = form_->LibraryWindows().OpenLibraryWindow(root, folder);
    if (!window) return false;
    // Empty settings leave the window as it opened and still count as success; false is returned
    // only when no window could be opened.
    if (!settings.empty()) window->ApplyConfigText(windowKey, settings);
    return true;
  }
  void NumberRegisteredWindows() override { form_->WindowCommands().RegWindowsReordered(); }
  // The scheme's configurations live with its commands once they exist.
  TWindowConfigList& WindowConfigs() override {
    // Before the scheme commands exist the list kept here stands in for theirs. Nothing is copied
    // from one to the other at this point, so a reference should be fetched anew for each use and
    // not kept across that change.
    return form_->HasScheme() ? form_->Scheme().WindowConfigs : configs_;
  }
  bool SchemeHasObject(const std::string& fullName, bool subsystem) override {
    if (!form_->State().SchemeRoot) return false;
    // An empty name stands for the root, which is a subsystem: asked for as a subsystem it is
    // found, asked for as a block it is not. Any other name is searched from the root.
    if (fullName.empty()) return subsystem;
    return form_->State().SchemeRoot->FindByPath(fullName, subsystem) != nullptr;
  }

 private:
  TMainForm* form_;
  TLayerWindowState layer_;
  TWindowConfigList configs_;
};

}  // namespace

// The hosts are direct members, so their addresses stay the same as long as this object lives,
// which the slots rely on. Those not named in the constructor's list need no form.
struct TMainFormHosts::THosts {
  explicit THosts(TMainForm* form)
      : SchemeWindow(form), UndoStore(form), RegWinList(form), AppService(form),
        CalcControl(form), RunControl(form), ProgramValue(form), ModelWindow(form),
        ServiceWindow(form), ModelMenuWindows(form), ModelMenu(form), Statistics(form),
        AutoCompCommands(form),
        SubsystemEditor(form), Workspace(form) {}
  TMainSchemeWindowHost SchemeWindow;
  TMainUndoStoreHost UndoStore;
  TMainRegWinListHost RegWinList;
  TMainAppServiceHost AppService;
  TMainCalcControlHost CalcControl;
  TMainRunControlHost RunControl;
  TMainProgramValueHost ProgramValue;
  TMainModelWindowHost ModelWindow;
  TMainServiceWindowHooks ServiceWindow;
  TMainModelMenuWindows ModelMenuWindows;
  TMainModelMenuHost ModelMenu;
  TMainStatisticsWindowHost Statistics;
  TMainAutoCompCommandHooks AutoCompCommands;
  TMainDllBlockPropsHost DllBlockProps;
  TMainRemoteControllerHooks RemoteController;
  TMainSchemeNetworkHooks SchemeNetwork;
  TMainMacroBlockPropHost MacroBlockProp;
  TMainSubsystemEditorHooks SubsystemEditor;
  TMainBlockLookEditHooks BlockLookEdit;
  TMainWorkspaceHost Workspace;
};

// Creates the three sets but installs none of them; until Install is called the program keeps
// answering with the hosts it had.
TMainFormHosts::TMainFormHosts(TMainForm* form)
    : hosts_(std::make_unique<THosts>(form)),
      lower_(std::make_unique<TMainFormLowerHosts>(form)),
      data_(std::make_unique<TMainFormDataHosts>(form)) {}

// Stands here because destroying hosts_ needs the full definition of THosts. It does not touch the
// slots; that is the task of Uninstall, which has to come first.
TMainFormHosts::~TMainFormHosts() = default;

void TMainFormHosts::Install() {
  THosts& h = *hosts_;
  InstallSchemeWindowHost(&h.SchemeWindow);
  InstallUndoStoreHost(&h.UndoStore);
  InstallRegWinListHost(&h.RegWinList);
  InstallAppServiceHost(&h.AppService);
  InstallCalcControlHost(&h.CalcControl);
  // The run state carries over from the host the program started with.
  h.RunControl.CalcModeOn = RunControlHost()->CalcMode();
  // Has to follow the copy of the mode: once this host is installed, RunControlHost() returns it,
  // and the earlier host's mode could no longer be read.
  InstallRunControlHost(&h.RunControl);
  // Saved before the slot is overwritten, for Uninstall to put back. If the host found here
  // belongs to a main window, as when a second one installs over the first, Uninstall recognises
  // its class and installs null instead.
  previousProgramValue_ = ProgramValueHost();
  InstallProgramValueHost(&h.ProgramValue);
  InstallModelWindowHost(&h.ModelWindow);
  InstallServiceWindowHooks(&h.ServiceWindow);
  InstallModelMenuWindows(&h.ModelMenuWindows);
  InstallModelMenuHost(&h.ModelMenu);
  InstallStatisticsWindowHost(&h.Statistics);
  InstallAutoCompCommandHooks(&h.AutoCompCommands);
  InstallDllBlockPropsHost(&h.DllBlockProps);
  InstallRemoteControllerHooks(&h.RemoteController);
  InstallSchemeNetworkHooks(&h.SchemeNetwork);
  InstallMacroBlockPropHost(&h.MacroBlockProp);
  InstallSubsystemEditorHooks(&h.SubsystemEditor);
  InstallBlockLookEditHooks(&h.BlockLookEdit);
  InstallWorkspaceHost(&h.Workspace);
  lower_->Install();
  data_->Install();
  InstallMainSysWinShellHost(h.SchemeWindow.Form());
  InstallSchemeWindowBlockPanels();
  InstallSchemePictureRenderer();
}

void TMainFormHosts::Uninstall() {
  const THosts& h = *hosts_;
  // Clears a slot only if it still holds the object of this set. When the scheme's switches have
  // replaced RunControl, for example, the comparison fails and they stay installed. The parameters
  // are generic because every slot has its own host type and install function.
  auto drop = [](auto* installed, auto* own, auto install) {
    if (installed == own) install(nullptr);
  };
  drop(&SchemeWindowHost(), &h.SchemeWindow, InstallSchemeWindowHost);
  UninstallMainSysWinShellHost();
  drop(&UndoStoreHost(), &h.UndoStore, InstallUndoStoreHost);
  drop(RegWinListHost(), &h.RegWinList, InstallRegWinListHost);
  drop(&AppServiceHost(), &h.AppService, InstallAppServiceHost);
  drop(CalcControlHost(), &h.CalcControl, InstallCalcControlHost);
  drop(RunControlHost(), &h.RunControl, InstallRunControlHost);
  // The program's own values answer again after the window (never those
  // of another main window, which may be gone).
  if (ProgramValueHost() == &h.ProgramValue)
    InstallProgramValueHost(dynamic_cast<TMainProgramValueHost*>(previousProgramValue_)
                                ? nullptr
                                : previousProgramValue_);
  drop(ModelWindowHost(), &h.ModelWindow, InstallModelWindowHost);
  // The program's own hooks answer again after the window.
  if (ServiceWindowHooks() == &h.ServiceWindow)
    InstallServiceWindowHooks(&ProgramServiceWindowHooks());
  drop(&ModelMenuWindows(), &h.ModelMenuWindows, InstallModelMenuWindows);
  drop(ModelMenuHost(), &h.ModelMenu, InstallModelMenuHost);
  drop(StatisticsWindowHost(), &h.Statistics, InstallStatisticsWindowHost);
  drop(AutoCompCommandHooks(), &h.AutoCompCommands, InstallAutoCompCommandHooks);
  drop(DllBlockPropsHost(), &h.DllBlockProps, InstallDllBlockPropsHost);
  drop(RemoteControllerHooks(), &h.RemoteController, InstallRemoteControllerHooks);
  drop(SchemeNetworkHooks(), &h.SchemeNetwork, InstallSchemeNetworkHooks);
  drop(&MacroBlockPropHost(), &h.MacroBlockProp, InstallMacroBlockPropHost);
  drop(&SubsystemEditorHooks(), &h.SubsystemEditor, InstallSubsystemEditorHooks);
  drop(&BlockLookEditHooks(), &h.BlockLookEdit, InstallBlockLookEditHooks);
  drop(WorkspaceHost(), &h.Workspace, InstallWorkspaceHost);
  // The two other sets compare and clear their own slots in the same way.
  lower_->Uninstall();
  data_->Uninstall();
}

std::vector<std::pair<std::string, bool>> TMainFormHosts::States() const {
  const THosts& h = *hosts_;
  // Compares bare addresses, so both sides must point to the same part of an object. That is why
  // the scheme is cast to TAppServiceHost before the comparison below: as one of several bases it
  // could lie at another address than the scheme itself.
  auto same = [](const void* installed, const void* own) { return installed == own; };
  std::vector<std::pair<std::string, bool>> states = {
      {"scheme windows", same(&SchemeWindowHost(), &h.SchemeWindow)},
      {"undo store", same(&UndoStoreHost(), &h.UndoStore)},
      {"registered windows", same(RegWinListHost(), &h.RegWinList)},
      // The scheme commands answer the models' modified mark and the run
      // control's mode switches once the main window has them.
      {"application services",
       same(&AppServiceHost(), &h.AppService) ||
           (MainForm && MainForm->HasScheme() &&
            same(&AppServiceHost(), static_cast<TAppServiceHost*>(&MainForm->Scheme())))},
      {"calculation control", same(CalcControlHost(), &h.CalcControl)},
      {"run control", same(RunControlHost(), &h.RunControl) ||
                          (MainForm && MainForm->HasScheme() &&
                           same(RunControlHost(), &MainForm->Scheme().Modes))},
      {"program values", same(ProgramValueHost(), &h.ProgramValue)},
      {"model windows", same(ModelWindowHost(), &h.ModelWindow)},
      {"service window", same(ServiceWindowHooks(), &h.ServiceWindow)},
      {"model menu windows", same(&ModelMenuWindows(), &h.ModelMenuWindows)},
      {"model menus", same(ModelMenuHost(), &h.ModelMenu)},
      {"statistics window", same(StatisticsWindowHost(), &h.Statistics)},
      {"auto-compile commands", same(AutoCompCommandHooks(), &h.AutoCompCommands)},
      {"model block properties", same(DllBlockPropsHost(), &h.DllBlockProps)},
      {"remote controller", same(RemoteControllerHooks(), &h.RemoteController)},
      {"scheme network", same(SchemeNetworkHooks(), &h.SchemeNetwork)},
      {"subsystem properties", same(&MacroBlockPropHost(), &h.MacroBlockProp)},
      {"subsystem editor", same(&SubsystemEditorHooks(), &h.SubsystemEditor)},
      {"block look editing", same(&BlockLookEditHooks(), &h.BlockLookEdit)},
      {"workspace", same(WorkspaceHost(), &h.Workspace)},
  };
  for (auto& state : lower_->States()) states.push_back(std::move(state));
  // The list is a temporary that lives until the loop ends and belongs to nobody else, so its
  // names can be moved out instead of copied. The result keeps the order of installation: this
  // set, then lower_, then data_.
  for (auto& state : data_->States()) states.push_back(std::move(state));
  return states;
}
