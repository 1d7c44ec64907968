#include "shell/ui/main_form_messages.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include <exception>
#include <vector>

#include "execution/block_mode_calls.h"
#include "execution/calc_loop.h"
#include "execution/calc_timers.h"
#include "execution/run_control_host.h"
#include "execution/scheme_lock.h"
#include "foundation/hex_data.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "platform/window_messages.h"
#include "scheme/macro_block.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_message_boxes.h"
#include "shell/main_window_messages.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"

namespace {

constexpr int32_t kLockSiteReorderBlock = 103;
constexpr int32_t kLockSiteRefreshWindows = 78;
constexpr int32_t kLockSiteBlockCommand = 92;

// The block of a queued command: the root, or the block of that full name.
TBlock* QueuedCommandBlock(TMacroBlock* root, const std::string& fullName) {
  if (!root) return nullptr;
  if (fullName.empty()) return root;
  return root->FindByPath(fullName, false);
}

}  // namespace

TMainFormMessages::TMainFormMessages(TMainForm* form)
    : TProgramMessageReceiver(form, [form] { form->close(); }), form_(form) {}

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
      form_->setWindowTitle(QString::number(uint32_t(QDateTime::currentMSecsSinceEpoch())));
      form_->repaint();
      return true;
    default:
      return TProgramMessageReceiver::OtherMessage(message);
  }
}

void TMainFormMessages::PostQueueMessage(intptr_t wParam, intptr_t lParam) {
  PostUserMessage(form_, kUserMsgCommandQueueReleased, wParam, lParam);
}

bool TMainFormMessages::CalcIsRunning() { return ::CalcIsRunning(); }

void TMainFormMessages::RequestCalcStop() { StopCalculation(); }

bool TMainFormMessages::EnableEdit() { return ProgramOptions.EnableEdit; }

bool TMainFormMessages::CalcMode() { return RunControlHost()->CalcMode(); }

int32_t TMainFormMessages::ModalCount() { return ModalWindowCount; }

bool TMainFormMessages::CloseActiveModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal && ModalWindowCount <= 0) return true;
  if (modal && modal != form_) modal->close();
  return false;
}

void TMainFormMessages::ReorderBlock(int32_t mode, const std::string& blockId,
                                     const std::string& referenceId) {
  TSchemeLockHold hold(kLockSiteReorderBlock);
  try {
    TMacroBlock* root = form_->SchemeRoot;
    if (!root) return;
    bool ok = false;
    const uint32_t id = static_cast<uint32_t>(HexTextToInt32(blockId, &ok));
    if (!ok) return;
    TBlock* block = root->FindBlockById(id, true);
    if (!block || !block->Parent) return;
    std::vector<TBlock*> blocks;
    for (TBlock* b = block->Parent->FirstChild; b; b = b->Next) blocks.push_back(b);
    int32_t self = -1;
    int32_t reference = -1;
    bool refOk = false;
    const uint32_t refId = static_cast<uint32_t>(HexTextToInt32(referenceId, &refOk));
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i] == block) self = static_cast<int32_t>(i);
      if (refOk && blocks[i]->Id == refId) reference = static_cast<int32_t>(i);
    }
    const int32_t at = ReorderReferencePosition(mode, self, static_cast<int32_t>(blocks.size()) - 1,
                                                reference);
    if (at == self) return;
    block->PlaceAfter(at < 0 ? nullptr : blocks[at]);
  } catch (const std::exception&) {
  }
}

void TMainFormMessages::StartCalc() { form_->StartCalc(); }

void TMainFormMessages::LoadScheme(const std::string& file, bool asTemplate,
                                   const std::string& extra, int32_t unloadOptions) {
  form_->LoadSchemeFromQueue(file, asTemplate, extra, unloadOptions);
}

void TMainFormMessages::SaveScheme(const std::string& file, int32_t options) {
  form_->SaveSchemeFromQueue(file, options);
}

void TMainFormMessages::ShowMessageBox(const std::string& text, const std::string& caption,
                                       int32_t flags) {
  const std::u16string caption16 = QString::fromStdString(caption).toStdU16String();
  ShowMessageBoxUtf8Str(text, caption16.c_str(), flags);
}

void TMainFormMessages::EnterEditMode() { form_->EnterEditMode(); }
void TMainFormMessages::EnterCalcMode() { form_->EnterCalcMode(); }
void TMainFormMessages::ResetCalc() { form_->ResetCalc(); }

void TMainFormMessages::RefreshModelWindows(int32_t options, const std::string& blockName) {
  TSchemeLockHold hold(kLockSiteRefreshWindows);
  try {
    TBlock* block = QueuedCommandBlock(form_->SchemeRoot, blockName);
    if (!block) return;
    auto* subsystem = dynamic_cast<TMacroBlock*>(block);
    if (subsystem && (options & 1))
      subsystem->RefreshAllWindows(true, nullptr);
    else
      block->CallWinRefresh(true, nullptr, false);
  } catch (const std::exception&) {
  }
}

void TMainFormMessages::CompileFromQueue(const TCmdQueueItem& item) { form_->CompileFromQueue(item); }

void TMainFormMessages::ExecToolModuleDelayed(int32_t options, const std::string& function,
                                              const std::string& library,
                                              const std::string& parameter) {
  form_->ExecToolModuleDelayed(options, function, library, parameter);
}

void TMainFormMessages::CloseMainWindow() { form_->close(); }

void TMainFormMessages::CloseModalWindowsThenResume() {
  ModalWaitFlag = true;
  PostUserMessage(form_, kUserMsgCloseModalForQueue, 0, ModalWindowCount + 500);
}

void TMainFormMessages::DelayedBlockCommand(int32_t number, const std::string& blockName,
                                            const std::string& text) {
  TSchemeLockHold hold(kLockSiteBlockCommand);
  try {
    if (TBlock* block = QueuedCommandBlock(form_->SchemeRoot, blockName))
      BlockCallDelayedCommand(block, number, text);
  } catch (const std::exception&) {
  }
}
