/*
 * Keeps the one installed set of editor hooks and hands out a shared do-nothing set while none is
 * installed, so callers can call through the result unchecked.
 */
#include "scheme/subsystem_editor_hooks.h"

#include "foundation/installed_slot.h"

TSubsystemEditorHooks::~TSubsystemEditorHooks() = default;

namespace {

TInstalledSlot<TSubsystemEditorHooks*> gInstalledEditorHooks;

TSubsystemEditorHooks& DefaultEditorHooks() {
  static TSubsystemEditorHooks defaults;
  return defaults;
}

}  // namespace

TSubsystemEditorHooks* InstallSubsystemEditorHooks(TSubsystemEditorHooks* hooks) {
  return gInstalledEditorHooks.Install(hooks);
}

TSubsystemEditorHooks& SubsystemEditorHooks() {
  return gInstalledEditorHooks ? *gInstalledEditorHooks : DefaultEditorHooks();
}
