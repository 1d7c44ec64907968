#include "scheme/macro_block_prop_host.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TMacroBlockPropHost*>& InstalledMacroBlockPropHost() {
  static TInstalledSlot<TMacroBlockPropHost*> host;
  return host;
}

}  // namespace

TSubsystemEditUndo::~TSubsystemEditUndo() = default;
TMacroBlockPropHost::~TMacroBlockPropHost() = default;

TMacroBlockPropHost* InstallMacroBlockPropHost(TMacroBlockPropHost* host) {
  return InstalledMacroBlockPropHost().Install(host);
}

TMacroBlockPropHost& MacroBlockPropHost() {
  static TMacroBlockPropHost defaults;
  TMacroBlockPropHost* host = InstalledMacroBlockPropHost();
  return host ? *host : defaults;
}
