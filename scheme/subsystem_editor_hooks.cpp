#include "scheme/subsystem_editor_hooks.h"

TSubsystemEditorHooks::~TSubsystemEditorHooks() = default;

namespace {

TSubsystemEditorHooks* gInstalledEditorHooks = nullptr;

TSubsystemEditorHooks& DefaultEditorHooks() {
  static TSubsystemEditorHooks defaults;
  return defaults;
}

}  // namespace

void InstallSubsystemEditorHooks(TSubsystemEditorHooks* hooks) { gInstalledEditorHooks = hooks; }

TSubsystemEditorHooks& SubsystemEditorHooks() {
  return gInstalledEditorHooks ? *gInstalledEditorHooks : DefaultEditorHooks();
}
