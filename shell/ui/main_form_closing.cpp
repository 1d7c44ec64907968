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
#include "shell/ui/main_form_closing.h"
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
    closing_.EndEventLoop();
    return;
  }
  const bool granted = CloseQueryGranted;
  CloseQueryGranted = false;
  if (!granted && !closing_.FormCloseQuery()) {
    event->ignore();
    return;
  }
  closing_.FormClose();
  event->accept();
  QCoreApplication::quit();
}

bool TMainFormClosing::FormCloseQuery() {
  TCloseQueryInputs in;
  in.Running = CalcIsRunning();
  in.SilentMode = SilentMode;
  in.ControllerAttached = ControllerAttached;
  in.ControllerCloseWarning = form_.ControllerCloseWarning;
  in.Modified = form_.IsModified();
  in.Root = form_.SchemeRoot != nullptr;
  in.EnableEdit = ProgramOptions.EnableEdit;
  in.SilentSave = ProgramOptions.SilentSave;
  in.CalcMode = RunControlHost()->CalcMode();
  TCloseQueryHooks hooks;
  hooks.StopRunThenClose = [this] {
    // The scheme must not go while a cycle runs on it: the run's end
    // closes the window again (private message 13).
    form_.AfterStopAction = rpaCloseMainWindow;
    RunControlHost()->PendingAction = rpaCloseMainWindow;
    StopCalculation();
  };
  hooks.ShowControllerRefusal = [this] {
    ShowMainFormExitBox(form_.ControllerCloseWarning1, form_.ProgramExitText, kMbIconWarning);
  };
  hooks.AskControllerClose = [this] {
    return ShowMainFormExitBox(form_.ControllerCloseWarning2, form_.ProgramExitText,
                               kMbYesNo | kMbIconWarning) == kIdYes;
  };
  // The question on leaving the program carries the exit caption.
  hooks.AskSave = [this] {
    const std::string name = form_.scheme_->Document.NameInQuestions().toStdString();
    const std::u16string caption = form_.ProgramExitText.toStdU16String();
    const char* const placeholders[] = {"%s", name.c_str(), nullptr};
    return MessageBoxByKeyFmtCaption(kMbYesNoCancel | kMbIconQuestion, "SaveSystem",
                                     u"Сохранить систему\n%s ?", caption.c_str(), placeholders);
  };
  hooks.LeaveCalcMode = [this] { form_.calcCommands_.EnterEditMode(); };
  hooks.Save = [this] {
    form_.scheme_->Document.Save();
    return !form_.IsModified();
  };
  return RunCloseQuery(in, hooks);
}

void TMainFormClosing::FormClose() {
  ProgramClosing = true;
  // The networking side's watcher of the session inbox stops (the host the
  // network window installed; its files are freed, not deleted).
  SessionAndServerHost().StopSessionWatcher();
  if (SilentSaveDue() && ControllerAttached) HideForController();
  form_.scheme_->Document.UnloadScheme(0, true);
  // Until the window goes, nothing may reach the freed scheme through it.
  form_.scheme_->SchemeStateChanged();
  form_.HadRegisteredWindow = false;
  form_.WriteSettingsAtEnd();
  if (!StartParameters.SavePanel) form_.scheme_->Document.WriteHistory();
  EndRunningCopies();
}

void TMainFormClosing::EndEventLoop() {
  if (form_.TerminateProgram)
    form_.TerminateProgram();
  else
    QCoreApplication::exit(0);
}

bool TMainFormClosing::SilentSaveDue() const {
  return form_.SchemeRoot != nullptr && ProgramOptions.SilentSave && form_.IsModified();
}

void TMainFormClosing::HideForController() {
  form_.visibility_.EnableWindowCheckTimer(false);
  if (form_.isVisible()) form_.hide();
  form_.visibility_.DisableHiddenMainWindow();
}

void TMainFormClosing::M_QuitClick() {
  ProgramClosing = true;
  if (!form_.scheme_->Document.AskSaveScheme()) {
    // The program goes on: its timers and watches work again.
    ProgramClosing = false;
    return;
  }
  if (CalcIsRunning()) {
    // The scheme is released when the program ends: not under a running
    // cycle. The run stops first, and its end ends the program.
    form_.QuitAfterRun = true;
    form_.AfterStopAction = rpaCloseMainWindow;
    RunControlHost()->PendingAction = rpaCloseMainWindow;
    StopCalculation();
    return;
  }
  // The event loop ends without closing the windows and without the close
  // query; the windows' places are kept all the same.
  form_.WriteSettingsAtEnd();
  EndEventLoop();
}

void TMainFormClosing::QuitForController() {
  ProgramClosing = true;
  if (SilentSaveDue()) HideForController();
  // The user's Cancel to the save question keeps the program (and the
  // changes): the controlling program finds it still linked.
  if (!form_.scheme_->Document.AskSaveScheme()) {
    ProgramClosing = false;
    return;
  }
  if (CalcIsRunning()) {
    form_.QuitAfterRun = true;
    form_.AfterStopAction = rpaCloseMainWindow;
    RunControlHost()->PendingAction = rpaCloseMainWindow;
    StopCalculation();
    return;
  }
  // The event loop ends without closing the windows and without the close
  // query; the windows' places are kept all the same.
  form_.WriteSettingsAtEnd();
  EndEventLoop();
}
