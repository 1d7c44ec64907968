#include "scheme/macro_block_prop_host.h"

namespace {

TMacroBlockPropHost*& InstalledMacroBlockPropHost() {
  static TMacroBlockPropHost* host = nullptr;
  return host;
}

}  // namespace

TSubsystemEditUndo::~TSubsystemEditUndo() = default;
TMacroBlockPropHost::~TMacroBlockPropHost() = default;

void InstallMacroBlockPropHost(TMacroBlockPropHost* host) { InstalledMacroBlockPropHost() = host; }

TMacroBlockPropHost& MacroBlockPropHost() {
  static TMacroBlockPropHost defaults;
  TMacroBlockPropHost* host = InstalledMacroBlockPropHost();
  return host ? *host : defaults;
}
