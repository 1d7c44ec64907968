/*
 * Keeps the current host in one shared slot and looks it up on each call, so a newly installed
 * host serves the next caller.
 */
#include "editor/scheme_window_host.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TSchemeWindowHost*> gSchemeWindowHost;
}  // namespace

TSchemeWindowHost::~TSchemeWindowHost() = default;

TSchemeWindowHost& SchemeWindowHost() {
  static TSchemeWindowHost defaults;
  return gSchemeWindowHost ? *gSchemeWindowHost.Current() : defaults;
}

TSchemeWindowHost* InstallSchemeWindowHost(TSchemeWindowHost* host) { return gSchemeWindowHost.Install(host); }
