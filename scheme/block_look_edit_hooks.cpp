/*
 * Keeps the installed hooks in one slot and falls back to a default object, built on first need,
 * so callers get a reference without a null check.
 */
#include "scheme/block_look_edit_hooks.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TBlockLookEditHooks*> InstalledLookEditHooks;

}  // namespace

TBlockLookEditHooks::~TBlockLookEditHooks() = default;

TBlockLookEditHooks* InstallBlockLookEditHooks(TBlockLookEditHooks* hooks) {
  return InstalledLookEditHooks.Install(hooks);
}

TBlockLookEditHooks& BlockLookEditHooks() {
  static TBlockLookEditHooks defaults;
  return InstalledLookEditHooks ? *InstalledLookEditHooks : defaults;
}
