/*
 * Hands out the installed look-editing hooks, or one shared default object when none are
 * installed, so callers always get a usable pointer; installing null brings the defaults back.
 */
#include "execution/block_look_edit_hooks.h"

TBlockLookEditHooks::~TBlockLookEditHooks() = default;

namespace {

TBlockLookEditHooks*& InstalledBlockLookEditHooks() {
  static TBlockLookEditHooks* hooks = nullptr;
  return hooks;
}

}  // namespace

TBlockLookEditHooks* BlockLookEditHooks() {
  static TBlockLookEditHooks defaults;
  TBlockLookEditHooks* hooks = InstalledBlockLookEditHooks();
  return hooks ? hooks : &defaults;
}

void InstallBlockLookEditHooks(TBlockLookEditHooks* hooks) { InstalledBlockLookEditHooks() = hooks; }
