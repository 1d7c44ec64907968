/*
 * Hands the editing commands their host: the installed one, or a single shared default object
 * while none is installed.
 */
#include "editor/scheme_edit_host.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TSchemeEditHost*> InstalledSchemeEditHost;

}  // namespace

TSchemeEditHost::~TSchemeEditHost() = default;

TSchemeEditHost& SchemeEditHost() {
  static TSchemeEditHost defaults;
  return InstalledSchemeEditHost ? *InstalledSchemeEditHost.Current() : defaults;
}

TSchemeEditHost* InstallSchemeEditHost(TSchemeEditHost* host) { return InstalledSchemeEditHost.Install(host); }
