/*
 * Counts one hold down and posts the release message only at zero.
 */
#include "platform/command_queue_lock.h"

#include "platform/window_messages.h"

bool TCommandQueueLock::Release() {
  if (holds_ <= 0) return false;
  if (--holds_ > 0) return false;
  PostUserMessage(window_.data(), kUserMsgCommandQueueReleased);
  return true;
}
