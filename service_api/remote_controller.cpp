// The controlling application's side that models reach: hooks, the reply
// text and the string table.

#include "service_api/remote_controller.h"

#include <mutex>

#include "foundation/installed_slot.h"

#include "foundation/strings_with_ids.h"

TRemoteControllerHooks::~TRemoteControllerHooks() = default;

namespace {

TRemoteControllerHooks gDefaultRemoteControllerHooks;
TInstalledSlot<TRemoteControllerHooks*> gRemoteControllerHooks;

// The reply may be stored by a model's thread while the remote-control
// answer reads it on the main thread.
std::mutex gRemoteReplyMutex;
std::string gRemoteReply;

}  // namespace

TRemoteControllerHooks* RemoteControllerHooks() {
  TRemoteControllerHooks* hooks = gRemoteControllerHooks.Current();
  return hooks ? hooks : &gDefaultRemoteControllerHooks;
}

TRemoteControllerHooks* InstallRemoteControllerHooks(TRemoteControllerHooks* hooks) {
  return gRemoteControllerHooks.Install(hooks);
}

void SetRemoteReplyText(const std::string& text) {
  std::lock_guard<std::mutex> lock(gRemoteReplyMutex);
  gRemoteReply = text;
}

std::string RemoteReplyText() {
  std::lock_guard<std::mutex> lock(gRemoteReplyMutex);
  return gRemoteReply;
}

TStringsWithIds& RemoteControlStrings() {
  static TStringsWithIds strings;
  return strings;
}
