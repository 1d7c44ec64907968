#include "editor/sys_win_shell_host.h"

namespace {
TSysWinShellHost* gSysWinShellHost = nullptr;
}  // namespace

TSysWinShellHost::~TSysWinShellHost() = default;

TSysWinShellHost& SysWinShellHost() {
  static TSysWinShellHost defaults;
  return gSysWinShellHost ? *gSysWinShellHost : defaults;
}

void InstallSysWinShellHost(TSysWinShellHost* host) { gSysWinShellHost = host; }
