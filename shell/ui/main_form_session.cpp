// A session that "/session" names: read after the start, its inbox watched
// until the exit routine; the calculation's after-stop step lets a command
// that waited for it run.

#include "shell/ui/main_form_session.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <mutex>

#include "execution/after_stop_hook.h"
#include "execution/calc_loop.h"
#include "execution/run_control_host.h"
#include "foundation/shell_services.h"
#include "helper_objects/helper_object.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/progress_bar_helper.h"
#include "platform/file_time.h"
#include "remote/session_progress.h"
#include "shell/remote_notices.h"
#include "remote/remote_link.h"
#include "remote/session.h"
#include "remote/session_host.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "platform/native_file_names.h"

namespace {

// Rounds of the session's popup closer: a dialog or popup menu a model
// opens during a command is closed again in the next round; the rounds go
// on while they find something to close.
constexpr int32_t kPopupCloserPeriodMs = 50;
// Idle rounds before the closer stops. Armed with 4, it looks at about 50, 100, 150 and 200 ms and
// ends if it found nothing; closing something sets the count back to 4.
constexpr int32_t kPopupCloserIdleRounds = 4;

// Works through single-shot timers, which also fire inside the event loop that a modal dialog or
// popup menu runs for itself. A blocking loop in the middle of a command can therefore still be
// ended from here.
void SessionPopupCloserRound(int32_t idleRoundsLeft) {
  bool closed = false;
  // The popup comes before the modal widget because a menu may be open on top of a dialog; one
  // round can close both.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    closed = true;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    // reject ends a dialog as its Cancel would, so code waiting in exec gets the rejected result.
    // Other modal widgets have no such result and are just closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    closed = true;
  }
  const int32_t next = closed ? kPopupCloserIdleRounds : idleRoundsLeft - 1;
  if (next > 0)
    QTimer::singleShot(kPopupCloserPeriodMs, qApp, [next] { SessionPopupCloserRound(next); });
}

}  // namespace

// Turns the session's requests into calls on the main window and its command objects. It keeps a
// plain pointer and does not own the window, so EndMainFormSession has to run before the window is
// gone.
class TMainFormSessionHost : public TSessionHost {
 public:
  explicit TMainFormSessionHost(TMainForm* form) : form_(form) {}
  TMacroBlock* Root() override { return form_->SchemeRoot; }
  bool LoadSchemeFile(const QString& fileName) override {
    // The options are read again before each load, and the outcome of the load goes back to the
    // session.
    form_->Scheme().ReadOptions();
    return form_->Scheme().Document.LoadFile(fileName, false);
  }
  void EnterCalcMode() override { form_->Scheme().Modes.EnterCalcModeChecked(); }
  void EnterEditMode() override { form_->CalcCommands().EnterEditMode(); }
  void StartCalc() override { form_->StartCalc(); }
  void StopCalc() override { form_->CalcCommands().StopCalc(); }
  void ResetCalc() override { form_->CalcCommands().ResetCalc(); }
  // Only leaves a request in the run control; nothing is reset during this call.
  void ResetAfterStop() override { RunControlHost()->PendingAction = rpaReset; }
  QString SchemeFileName() override {
    // An untitled scheme is reported as an empty name, not by the document's own name for it.
    return form_->Scheme().Document.Untitled() ? QString() : form_->Scheme().Document.FileName();
  }
  void ArmPopupCloser() override {
    QTimer::singleShot(kPopupCloserPeriodMs, qApp, [] { SessionPopupCloserRound(kPopupCloserIdleRounds); });
  }
  int32_t CalcState() override {
    // 0 is outside calculation mode, 1 in the mode but standing, 2 running. The mode is tested
    // first, so outside it the answer is 0 whatever CalcIsRunning says.
    if (!form_->Scheme().Modes.CalcModeOn) return 0;
    return CalcIsRunning() ? 2 : 1;
  }
  // Cleared by a calculation's start, set by a load or reset.
  bool InResetState() override { return RunControlHost()->InitialTransfer; }
  bool Closing() override { return ProgramClosing; }
  // The main window's "Exit" menu item, as a user would choose it.
  void Quit() override {
    if (QAction* item = form_->findChild<QAction*>(QStringLiteral("M_Quit")))
      item->trigger();
    else
      form_->Closing().QuitForController();
  }
  void LockWindows() override { ProgramOptions.NoSchemeWindows = true; }
  void SetProgressInterval(int32_t milliseconds) override { ProgrDelay = milliseconds; }
  void SetControllerName(const std::string& name) override {
    // The name is changed under the remote link's lock. The mutex is recursive, so a thread that
    // already holds it can call this without blocking itself.
    std::lock_guard<std::recursive_mutex> guard(ProgramRemoteLink().Lock());
    ControllerName = name;
  }

  std::string ControllerName;

 private:
  TMainForm* form_;
};

namespace {

// The member order matters: Host is built before Session, which is given it, and is destroyed
// after it.
struct TMainFormSession {
  explicit TMainFormSession(TMainForm* form) : Host(form), Session(Host, form) {}
  TMainFormSessionHost Host;
  TSession Session;
  TSessionProgress Progress;
};

// Null means that the program runs without a session; the functions below test it before use.
std::unique_ptr<TMainFormSession> gMainFormSession;

// A plain function because the after-stop hook is set by function address. The test makes a call
// without a session do nothing.
void ClearMainFormSessionStopPending() {
  if (gMainFormSession) gMainFormSession->Session.SetStopPending(false);
}

}  // namespace

bool ReadMainFormSessionFile(TMainForm* form, QString* sessionName, QString* failure) {
  // The session object and the hook are made once; a later call reads into the same object and
  // does not use its `form`. After a failed read the object stays until EndMainFormSession.
  if (!gMainFormSession) {
    gMainFormSession = std::make_unique<TMainFormSession>(form);
    SetAfterStopHook(&ClearMainFormSessionStopPending);
  }
  TSession& session = gMainFormSession->Session;
  session.SessionFile = FileNameFromNative(CommandLineEffects.SessionName.c_str());
  if (!session.ReadSessionFile()) {
    if (failure) *failure = session.StartFailure;
    return false;
  }
  if (sessionName) *sessionName = session.Id;
  return true;
}

bool StartMainFormSessionWatch(QString* failure) {
  // No session counts as success, so the start can call this without asking first.
  if (!gMainFormSession) return true;
  if (gMainFormSession->Session.StartSessionWatch()) return true;
  if (failure) *failure = gMainFormSession->Session.StartFailure;
  return false;
}

void StopMainFormSessionWatch() {
  if (!gMainFormSession) return;
  // The watch ends before the session file is closed, so no inbox event is handled with the file
  // already let go.
  gMainFormSession->Session.StopSessionWatch();
  gMainFormSession->Session.CloseSessionFile(false);
}

void EndMainFormSession() {
  StopMainFormSessionWatch();
  // The hook is taken away before the object it reaches is destroyed.
  SetAfterStopHook(nullptr);
  gMainFormSession.reset();
}

std::string MainFormSessionControllerName() {
  return gMainFormSession ? gMainFormSession->Host.ControllerName : std::string();
}

bool RecordMainFormSessionEvent(int32_t code, int32_t value, const std::string& text) {
  if (!gMainFormSession) return false;
  TSessionEventsHolder& events = *gMainFormSession->Session.Events;
  // A file change keeps both value and text, and a save request keeps the text with 0 as its
  // value. Other codes are recorded alone, and their value and text are dropped.
  if (code == kRemoteEventFileChanged) return events.AddIntStrEvent(code, value, text);
  if (code == kRemoteEventSaveRequest) return events.AddIntStrEvent(code, 0, text);
  return events.AddEvent(code);
}

bool RecordMainFormSessionBlockCall(const std::string& blockName, uint32_t blockId, int32_t value,
                                    const std::string& text) {
  if (!gMainFormSession) return false;
  // The id keeps its bits but becomes signed: 4294967295 is recorded as -1. Text comes before the
  // value here, unlike in this function's own parameters.
  return gMainFormSession->Session.Events->AddBlockEvent(blockName, int32_t(blockId), text, value);
}

void ReportMainFormSessionProgress(int32_t position, int32_t total) {
  // A ProgrDelay of zero or less switches the reports off, and a total of 0 gives nothing to
  // measure against.
  if (!gMainFormSession || ProgrDelay <= 0 || total == 0) return;
  // The models' progress bars, in the order they were made.
  std::vector<TSessionProgressBar> bars;
  int32_t id = 0;
  for (THelperObject* object = HelperObjects().First(); object; object = object->Next) {
    // The id is the object's place among all helper objects, not among the bars. Bars standing
    // second and fifth in the list get ids 2 and 5, so moving this line below the type test would
    // renumber them.
    ++id;
    if (object->TypeCode() != hocProgressBar) continue;
    const auto* bar = static_cast<const TProgressBarHelper*>(object);
    bars.push_back({id, bar->Max(), bar->Position()});
  }
  TMainFormSession& s = *gMainFormSession;
  // ProgrDelay is above zero here, so the cast to unsigned keeps its value.
  s.Progress.Report(s.Session.ProgressFile, position, total, uint32_t(ProgrDelay), TickCount32(), bars);
}
