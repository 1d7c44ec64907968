#include "tests/common/fake_dll_block_props_host.h"

TFakeDllBlockPropsHost::TFakeDllBlockPropsHost(TInstalling installing) {
  if (installing == kInstalled) installed_.emplace(InstallDllBlockPropsHost, this);
}

void TFakeDllBlockPropsHost::SwitchLibBlockPropOff() {
  ++SwitchOffs;
  LibBlockProp = false;
}

void TFakeDllBlockPropsHost::BeginBlockEditUndo(TMacroBlock*, TBlock*, const std::string& oldName) {
  Steps.push_back("begin " + oldName);
}
