// The main window's side of remote control: commands, the channel and the
// progress events.

#include "shell/ui/main_form_remote.h"
#include "shell/ui/main_form_session.h"

#include "platform/file_time.h"
#include "platform/window_messages.h"
#include "shell/controller_link_end.h"
#include "shell/main_window_messages.h"
#include "shell/ui/main_form_messages.h"

void TMainForm::ExecuteRemoteCommand(int32_t code, intptr_t argument) {
  // A message while no controlling program is linked finds no block.
  if (!ProgramRemoteLink().Linked()) return;
  // The command side is built by the first command and then kept, so the controller name its host
  // holds lasts from one command to the next.
  if (!remote_) remote_ = std::make_unique<TMainFormRemote>(this);
  ++ControllerCommandDepth;
  remote_->Commands.Execute(code, static_cast<int32_t>(argument));
  --ControllerCommandDepth;
  if (code == 60 || code == 61) return;
  // The link is asked about again because the command itself may have released it.
  if (ProgramRemoteLink().Linked() && ProgramOptions.SilentMessages && isVisible())
    visibility_.SetMainWindowVisible(false);
}

std::string TMainForm::RemoteControllerName() const {
  if (SessionMode) return MainFormSessionControllerName();
  return remote_ ? remote_->Host.ControllerName : std::string();
}

bool TMainForm::OpenRemoteChannel() {
  std::string refusal;
  const bool open = ProgramRemoteLink().OpenChannel(
      CommandLineEffects.ControllerMapName,
      [this](int32_t wParam, int32_t lParam) { PostUserMessage(this, kUserMsgRemoteCommand, wParam, lParam); },
      &refusal);
  // A channel that did not open but gave no reason is no refusal: the caller gets true and goes
  // on.
  if (open || refusal.empty()) return true;
  RefuseControllerLink(refusal);
  return false;
}

void TMainForm::RemoteNotifyProgress(int32_t position, int32_t total) {
  if (SessionMode) {
    ReportMainFormSessionProgress(position, total);
    return;
  }
  if (!ProgramRemoteLink().Linked() || ProgrDelay <= 0) return;
  ProgramRemoteLink().NotifyProgress(position, total, static_cast<uint32_t>(ProgrDelay),
                                     TickCount32());
}

// Works in rounds, each asking for the next by a posted message, so other events are handled in
// between. With no modal window open, rounds 2 is followed by 1 and 0, and the round at 0
// finishes. A modal window met on the way is closed and, while attempts remain, the count goes
// back to 10.
void TMainForm::RemoteCloserRound(int32_t rounds) {
  // The command queue waits while the closer works.
  messages_->ModalWaitFlag = true;
  if (::ModalWindowOpen()) {
    messages_->CloseActiveModalWindow();
    if (RemoteCloserAttempts > 0) {
      --RemoteCloserAttempts;
      PostUserMessage(this, kUserMsgCloseModalForController, 0, 10);
      return;
    }
  } else if (rounds > 0) {
    PostUserMessage(this, kUserMsgCloseModalForController, 0, rounds - 1);
    return;
  }
  PostUserMessage(this, kUserMsgCommandQueueReleased);
  messages_->ModalWaitFlag = false;
  // Emptied before the call, so the callback can itself start another closing.
  if (auto done = std::exchange(RemoteCloserDone, nullptr)) done();
}
