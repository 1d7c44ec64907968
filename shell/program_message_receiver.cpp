/*
 * Answers two posted messages, the model's message box and the close request, and reports any
 * other as not handled by returning false.
 */
#include "shell/program_message_receiver.h"

#include <utility>

#include "execution/run_control_host.h"
#include "platform/window_messages.h"
#include "service_api/model_message_boxes.h"

TProgramMessageReceiver::TProgramMessageReceiver(QObject* parent, std::function<void()> closeProgram)
    : TEngineMessageReceiver(parent), closeProgram_(std::move(closeProgram)) {}

bool TProgramMessageReceiver::OtherMessage(TUserMessageEvent* message) {
  switch (message->N()) {
    case kUserMsgShowModelMessage:
      // A zero parameter shows nothing, yet the message still counts as handled.
      if (message->LParam() != 0) {
        try {
          RunPostedMessageBox(message->LParam());
        } catch (...) {
          // A message that cannot be shown is dropped.
        }
      }
      return true;
    case kUserMsgCloseMainWindow:
      // Calling an empty std::function would throw, so a missing callback is skipped.
      if (closeProgram_) closeProgram_();
      return true;
    default:
      return false;
  }
}
