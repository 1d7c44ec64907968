/*
 * Routes the main window's private messages and carries out the command queue's effects. Dispatch
 * answers the block-timer message itself and passes the others to the inherited event(); this
 * window's own kinds are handled in OtherMessage. The effects mostly forward to the form or its
 * command objects. The queue is driven by messages: PostQueueMessage posts one, and OtherMessage
 * turns its arrival into a ProcessCommandQueue call.
 */
#include "shell/ui/main_form_messages.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include "execution/calc_timers.h"
#include "execution/run_control_host.h"
#include "interface_texts/modal_windows.h"
#include "platform/window_messages.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_message_boxes.h"
#include "shell/main_window_messages.h"
#include "shell/ui/main_form.h"

TMainFormMessages::TMainFormMessages(TMainForm* form)
    : TProgramMessageReceiver(form, [form] { form->close(); }), form_(form) {}

// Handling a message is not enough for true: apart from a remote command, handled messages also
// return false and go on to the standard handling.
bool TMainFormMessages::Dispatch(TUserMessageEvent* message) {
  // Message 4 is the window's own entry to the block-timer service.
  if (message->N() == kUserMsgBlockTimers) {
    form_->RunBlockTimersNow();
    return false;
  }
  // The engine's messages and this window's own go through one switch.
  const bool handled = event(message);
  // The controlling program's command never reaches the standard handling.
  return handled && message->N() == kUserMsgRemoteCommand;
}

bool TMainFormMessages::OtherMessage(TUserMessageEvent* message) {
  switch (message->N()) {
    case kUserMsgRemoteCommand:
      form_->ExecuteRemoteCommand(static_cast<int32_t>(message->WParam()), message->LParam());
      return true;
    case kUserMsgPostStart:
      form_->RunPostStartActions();
      return true;
    case kUserMsgCommandQueueReleased:
      // Model commands get their turn only once this step leaves the window's own queue idle.
      form_->CommandQueue.ProcessCommandQueue(message->WParam(), message->LParam());
      // Commands model libraries queued through the service functions.
      if (!form_->CommandQueue.Busy()) ModelCommandQueue().Run();
      return true;
    case kUserMsgCloseModalForController:
      form_->RemoteCloserRound(static_cast<int32_t>(message->LParam()));
      return true;
    case kUserMsgCloseModalForQueue:
      form_->CloseModalWindowsStep(message->N(), message->LParam());
      return true;
    case kUserMsgShowTickCount:
      // The cast keeps the low 32 bits of the millisecond clock, so the number shown wraps to 0
      // after 4294967295, about every 49.7 days.
      form_->setWindowTitle(QString::number(uint32_t(QDateTime::currentMSecsSinceEpoch())));
      form_->repaint();
      return true;
    default:
      return TProgramMessageReceiver::OtherMessage(message);
  }
}

TMacroBlock* TMainFormMessages::CommandRoot() { return form_->SchemeRoot; }

void TMainFormMessages::PostQueueMessage(intptr_t wParam, intptr_t lParam) {
  PostUserMessage(form_, kUserMsgCommandQueueReleased, wParam, lParam);
}

bool TMainFormMessages::CalcMode() { return RunControlHost()->CalcMode(); }

bool TMainFormMessages::CloseActiveModalWindow() {
  // True means nothing modal was left on entry. A call that closes a window still returns false,
  // so the caller has to ask again, and windows known only through ModalWindowCount are waited
  // for, not closed.
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal && ModalWindowCount <= 0) return true;
  if (modal && modal != form_) modal->close();
  return false;
}

void TMainFormMessages::StartCalc() { form_->StartCalc(); }

void TMainFormMessages::LoadScheme(const std::string& file, bool asTemplate,
                                   const std::string& extra, int32_t unloadOptions) {
  form_->FileCommands().LoadSchemeFromQueue(file, asTemplate, extra, unloadOptions);
}

void TMainFormMessages::SaveScheme(const std::string& file, int32_t options) {
  form_->FileCommands().SaveSchemeFromQueue(file, options);
}

void TMainFormMessages::EnterEditMode() { form_->CalcCommands().EnterEditMode(); }
void TMainFormMessages::EnterCalcMode() { form_->CalcCommands().EnterCalcMode(); }
void TMainFormMessages::ResetCalc() { form_->CalcCommands().ResetCalc(); }

void TMainFormMessages::CompileFromQueue(const TCmdQueueItem& item) { form_->CompileFromQueue(item); }

// close() goes through the form's close event, which may refuse it.
void TMainFormMessages::CloseMainWindow() { form_->close(); }

void TMainFormMessages::CloseModalWindowsThenResume() {
  // The flag is raised before posting, so ModalWaitPending() is already true while the message
  // waits. With 3 modal windows counted, CloseModalWindowsStep receives 503.
  ModalWaitFlag = true;
  PostUserMessage(form_, kUserMsgCloseModalForQueue, 0, ModalWindowCount + 500);
}
