/*
 * Keeps the slot for the main window's host and supplies the behaviour of a host that overrides
 * nothing.
 */
#include "execution/run_control_host.h"

#include <atomic>

#include "execution/calc_loop.h"
#include "foundation/installed_slot.h"
#include "foundation/sync_actions_request.h"
#include "platform/window_messages.h"

namespace {
TRunControlHost gDefaultRunControlHost;
TInstalledSlot<TRunControlHost*> gRunControlHost;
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
  TRunControlHost* host = gRunControlHost.Current();
  // Callers such as LeaveCalcModeCommand use the result without a null check, so the default host
  // has to stand in for an empty slot.
  return host ? host : &gDefaultRunControlHost;
}

TRunControlHost* InstallRunControlHost(TRunControlHost* host) {
  return gRunControlHost.Install(host);
}
