/*
 * Holds one replaceable host and hands out either that host or a shared default object whose
 * methods forward nothing.
 */
#include "editor/sys_win_shell_host.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TSysWinShellHost*> gSysWinShellHost;
}  // namespace

TSysWinShellHost::~TSysWinShellHost() = default;

TSysWinShellHost& SysWinShellHost() {
  static TSysWinShellHost defaults;
  return gSysWinShellHost ? *gSysWinShellHost.Current() : defaults;
}

TSysWinShellHost* InstallSysWinShellHost(TSysWinShellHost* host) { return gSysWinShellHost.Install(host); }
