#include "execution/run_control_host.h"

#include <atomic>

#include "execution/calc_loop.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"

namespace {
TRunControlHost gDefaultRunControlHost;
std::atomic<TRunControlHost*> gRunControlHost{nullptr};
}  // namespace

TRunControlHost::~TRunControlHost() = default;

void TRunControlHost::EnterCalcMode() {
  CalcModeOn = true;
  PrepareCalcArrays(false);
}

void TRunControlHost::PostCloseMainWindow() {
  PostUserMessage(SyncActionsReceiver(), kUserMsgCloseMainWindow);
}

TRunControlHost* RunControlHost() {
  TRunControlHost* host = gRunControlHost.load();
  return host ? host : &gDefaultRunControlHost;
}

void InstallRunControlHost(TRunControlHost* host) { gRunControlHost.store(host); }
