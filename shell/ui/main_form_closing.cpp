// Closing the main window and quitting the program.
#include <QCloseEvent>
#include <QCoreApplication>

#include <string>

#include "execution/calc_loop.h"
#include "execution/run_control_host.h"
#include "foundation/app_ini_file.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "shell/close_query.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/running_copies_program.h"
#include "shell/session_and_server_host.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/main_form_session.h"
#include "shell/ui/win_button_form.h"

namespace {

int32_t ShowMainFormExitBox(const QString& text, const QString& caption, int32_t flags) {
  const std::u16string t = text.toStdU16String();
  const std::u16string c = caption.toStdU16String();
  return ShowMessageBox(t.c_str(), c.c_str(), flags);
}

}  // namespace

void TMainForm::closeEvent(QCloseEvent* event) {
  if (QuitAfterRun) {
    // "Exit" during a run: the run has stopped, the program ends as
    // "Exit" ends it.
    QuitAfterRun = false;
    event->ignore();
    WriteSettingsAtEnd();
    EndEventLoop();
    return;
  }
  const bool granted = CloseQueryGranted;
  CloseQueryGranted = false;
  if (!granted && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
  QCoreApplication::quit();
}

bool TMainForm::FormCloseQuery() {
  TCloseQueryInputs in;
  in.Running = CalcIsRunning();
  in.SilentMode = SilentMode;
  in.ControllerAttached = ControllerAttached;
  in.ControllerCloseWarning = ControllerCloseWarning;
  in.Modified = IsModified();
  in.Root = SchemeRoot != nullptr;
  in.EnableEdit = ProgramOptions.EnableEdit;
  in.SilentSave = ProgramOptions.SilentSave;
  in.CalcMode = RunControlHost()->CalcMode();
  TCloseQueryHooks hooks;
  hooks.StopRunThenClose = [this] {
    // The scheme must not go while a cycle runs on it: the run's end
    // closes the window again (private message 13).
    AfterStopAction = rpaCloseMainWindow;
    RunControlHost()->PendingAction = rpaCloseMainWindow;
    StopCalculation();
  };
  hooks.ShowControllerRefusal = [this] {
    ShowMainFormExitBox(ControllerCloseWarning1, ProgramExitText, kMbIconWarning);
  };
  hooks.AskControllerClose = [this] {
    return ShowMainFormExitBox(ControllerCloseWarning2, ProgramExitText, kMbYesNo | kMbIconWarning) ==
           kIdYes;
  };
  hooks.AskSave = [this] {
    return scheme_->Message(kMbYesNoCancel | kMbIconQuestion, "SaveSystem",
                            u"Сохранить систему\n%s ?", scheme_->Document.NameInQuestions());
  };
  hooks.LeaveCalcMode = [this] { calcCommands_.EnterEditMode(); };
  hooks.Save = [this] {
    scheme_->Document.Save();
    return !IsModified();
  };
  return RunCloseQuery(in, hooks);
}

void TMainForm::FormClose() {
  ProgramClosing = true;
  // The networking side's watcher of the session inbox stops (the host the
  // network window installed; its files are freed, not deleted).
  SessionAndServerHost().StopSessionWatcher();
  if (SilentSaveDue() && ControllerAttached) HideForController();
  scheme_->Document.UnloadScheme(0, true);
  // Until the window goes, nothing may reach the freed scheme through it.
  scheme_->SchemeStateChanged();
  HadRegisteredWindow = false;
  WriteSettingsAtEnd();
  if (!StartParameters.SavePanel) scheme_->Document.WriteHistory();
  EndRunningCopies();
}

void TMainForm::EndEventLoop() {
  if (TerminateProgram)
    TerminateProgram();
  else
    QCoreApplication::exit(0);
}

bool TMainForm::SilentSaveDue() const {
  return SchemeRoot != nullptr && ProgramOptions.SilentSave && IsModified();
}

void TMainForm::HideForController() {
  visibility_.EnableWindowCheckTimer(false);
  if (isVisible()) hide();
  setEnabled(false);
}

void TMainForm::M_QuitClick() {
  ProgramClosing = true;
  if (!scheme_->Document.AskSaveScheme()) {
    // The program goes on: its timers and watches work again.
    ProgramClosing = false;
    return;
  }
  if (CalcIsRunning()) {
    // The scheme is released when the program ends: not under a running
    // cycle. The run stops first, and its end ends the program.
    QuitAfterRun = true;
    AfterStopAction = rpaCloseMainWindow;
    RunControlHost()->PendingAction = rpaCloseMainWindow;
    StopCalculation();
    return;
  }
  // The event loop ends without closing the windows and without the close
  // query; the windows' places are kept all the same.
  WriteSettingsAtEnd();
  EndEventLoop();
}

void TMainForm::QuitForController() {
  ProgramClosing = true;
  if (SilentSaveDue()) HideForController();
  // The user's Cancel to the save question keeps the program (and the
  // changes): the controlling program finds it still linked.
  if (!scheme_->Document.AskSaveScheme()) {
    ProgramClosing = false;
    return;
  }
  if (CalcIsRunning()) {
    QuitAfterRun = true;
    AfterStopAction = rpaCloseMainWindow;
    RunControlHost()->PendingAction = rpaCloseMainWindow;
    StopCalculation();
    return;
  }
  // The event loop ends without closing the windows and without the close
  // query; the windows' places are kept all the same.
  WriteSettingsAtEnd();
  EndEventLoop();
}
