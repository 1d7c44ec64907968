#include "scheme/block_look_edit_hooks.h"

namespace {

TBlockLookEditHooks* InstalledLookEditHooks = nullptr;

}  // namespace

TBlockLookEditHooks::~TBlockLookEditHooks() = default;

void InstallBlockLookEditHooks(TBlockLookEditHooks* hooks) { InstalledLookEditHooks = hooks; }

TBlockLookEditHooks& BlockLookEditHooks() {
  static TBlockLookEditHooks defaults;
  return InstalledLookEditHooks ? *InstalledLookEditHooks : defaults;
}
