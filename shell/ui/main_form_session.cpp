// A session that "/session" names: read after the start, its inbox watched
// until the exit routine; the calculation's after-stop step lets a command
// that waited for it run.

#include "shell/ui/main_form_session.h"

#include <cstdio>
#include <mutex>

#include "execution/calc_loop.h"
#include "execution/run_control_host.h"
#include "foundation/shell_services.h"
#include "remote/remote_link.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

TSession* gAfterStopSession = nullptr;

void ClearSessionStopPending() {
  if (gAfterStopSession) gAfterStopSession->SetStopPending(false);
}

}  // namespace

TMacroBlock* TMainFormSessionHost::Root() { return form_->SchemeRoot; }

bool TMainFormSessionHost::LoadSchemeFile(const QString& fileName) {
  form_->Scheme().ReadOptions();
  return form_->Scheme().Document.LoadFile(fileName, false);
}

void TMainFormSessionHost::EnterCalcMode() { form_->EnterCalcMode(); }

int32_t TMainFormSessionHost::CalcState() {
  if (!form_->Scheme().Modes.CalcModeOn) return 0;
  return CalcIsRunning() ? 2 : 1;
}

bool TMainFormSessionHost::InResetState() { return RunControlHost()->InitialTransfer; }

bool TMainFormSessionHost::Closing() { return ProgramClosing; }

void TMainFormSessionHost::Quit() { form_->M_QuitClick(); }

void TMainFormSessionHost::LockWindows() { ProgramOptions.NoSchemeWindows = true; }

void TMainFormSessionHost::SetProgressInterval(int32_t milliseconds) { ProgrDelay = milliseconds; }

void TMainFormSessionHost::SetControllerName(const std::string& name) {
  std::lock_guard<std::recursive_mutex> guard(ProgramRemoteLink().Lock());
  ControllerName = name;
}

TMainFormSession::TMainFormSession(TMainForm* form) : Host(form), Session(Host, form) {
  gAfterStopSession = &Session;
  SetAfterStopHook(&ClearSessionStopPending);
}

TMainFormSession::~TMainFormSession() {
  SetAfterStopHook(nullptr);
  gAfterStopSession = nullptr;
}

bool TMainForm::ReadSessionFile(QString* sessionName) {
  if (!session_) session_ = std::make_unique<TMainFormSession>(this);
  TSession& session = session_->Session;
  session.SessionFile = QString::fromStdString(CommandLineEffects.SessionName);
  if (!session.ReadSessionFile()) return false;
  if (sessionName) *sessionName = session.Id;
  return true;
}

void TMainForm::StartSessionWatch() {
  if (!session_) return;
  if (!session_->Session.StartSessionWatch())
    std::fprintf(stderr, "ZPX: the session's inbox cannot be watched: %s\n",
                 session_->Session.Folders.Inbox.toLocal8Bit().constData());
}

void TMainForm::StopSessionWatch() {
  if (!session_) return;
  session_->Session.StopSessionWatch();
  session_->Session.CloseSessionFile(false);
}

std::string TMainForm::SessionControllerName() const {
  return session_ ? session_->Host.ControllerName : std::string();
}
