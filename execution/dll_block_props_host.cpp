/*
 * Keeps one process-wide host pointer and falls back to a default object, built on first use,
 * whenever that pointer is null, so callers need no null check.
 */
#include "execution/dll_block_props_host.h"

#include "foundation/installed_slot.h"

TDllBlockPropsHost::~TDllBlockPropsHost() = default;

namespace {

TInstalledSlot<TDllBlockPropsHost*>& InstalledDllBlockPropsHost() {
  static TInstalledSlot<TDllBlockPropsHost*> host;
  return host;
}

}  // namespace

TDllBlockPropsHost* DllBlockPropsHost() {
  static TDllBlockPropsHost defaults;
  TDllBlockPropsHost* host = InstalledDllBlockPropsHost();
  return host ? host : &defaults;
}

TDllBlockPropsHost* InstallDllBlockPropsHost(TDllBlockPropsHost* host) {
  return InstalledDllBlockPropsHost().Install(host);
}
