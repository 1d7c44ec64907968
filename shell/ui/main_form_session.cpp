// A session that "/session" names: read after the start, its inbox watched
// until the exit routine; the calculation's after-stop step lets a command
// that waited for it run.

#include "shell/ui/main_form_session.h"

#include <QAction>

#include <cstdio>
#include <memory>
#include <mutex>

#include "execution/after_stop_hook.h"
#include "execution/calc_loop.h"
#include "execution/run_control_host.h"
#include "foundation/shell_services.h"
#include "remote/remote_link.h"
#include "remote/session.h"
#include "remote/session_host.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

class TMainFormSessionHost : public TSessionHost {
 public:
  explicit TMainFormSessionHost(TMainForm* form) : form_(form) {}
  TMacroBlock* Root() override { return form_->SchemeRoot; }
  bool LoadSchemeFile(const QString& fileName) override {
    form_->Scheme().ReadOptions();
    return form_->Scheme().Document.LoadFile(fileName, false);
  }
  void EnterCalcMode() override { form_->Scheme().Modes.EnterCalcModeChecked(); }
  int32_t CalcState() override {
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
      form_->QuitForController();
  }
  void LockWindows() override { ProgramOptions.NoSchemeWindows = true; }
  void SetProgressInterval(int32_t milliseconds) override { ProgrDelay = milliseconds; }
  void SetControllerName(const std::string& name) override {
    std::lock_guard<std::recursive_mutex> guard(ProgramRemoteLink().Lock());
    ControllerName = name;
  }

  std::string ControllerName;

 private:
  TMainForm* form_;
};

struct TMainFormSession {
  explicit TMainFormSession(TMainForm* form) : Host(form), Session(Host, form) {}
  TMainFormSessionHost Host;
  TSession Session;
};

std::unique_ptr<TMainFormSession> gMainFormSession;

void ClearMainFormSessionStopPending() {
  if (gMainFormSession) gMainFormSession->Session.SetStopPending(false);
}

}  // namespace

bool ReadMainFormSessionFile(TMainForm* form, QString* sessionName) {
  if (!gMainFormSession) {
    gMainFormSession = std::make_unique<TMainFormSession>(form);
    SetAfterStopHook(&ClearMainFormSessionStopPending);
  }
  TSession& session = gMainFormSession->Session;
  session.SessionFile = QString::fromStdString(CommandLineEffects.SessionName);
  if (!session.ReadSessionFile()) return false;
  if (sessionName) *sessionName = session.Id;
  return true;
}

void StartMainFormSessionWatch() {
  if (!gMainFormSession) return;
  if (!gMainFormSession->Session.StartSessionWatch())
    std::fprintf(stderr, "ZPX: the session's inbox cannot be watched: %s\n",
                 gMainFormSession->Session.Folders.Inbox.toLocal8Bit().constData());
}

void StopMainFormSessionWatch() {
  if (!gMainFormSession) return;
  gMainFormSession->Session.StopSessionWatch();
  gMainFormSession->Session.CloseSessionFile(false);
}

void EndMainFormSession() {
  StopMainFormSessionWatch();
  SetAfterStopHook(nullptr);
  gMainFormSession.reset();
}

std::string MainFormSessionControllerName() {
  return gMainFormSession ? gMainFormSession->Host.ControllerName : std::string();
}
