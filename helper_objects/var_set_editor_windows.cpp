/*
 * Keeps the installed editor windows in one slot, so that variable-set code can reach them without
 * depending on the window library.
 */
#include "helper_objects/var_set_editor_windows.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TVarSetEditorWindows*> installedVarSetEditorWindows;
}

TVarSetEditorWindows::~TVarSetEditorWindows() = default;

TVarSetEditorWindows* VarSetEditorWindows() { return installedVarSetEditorWindows; }

TVarSetEditorWindows* InstallVarSetEditorWindows(TVarSetEditorWindows* windows) {
  return installedVarSetEditorWindows.Install(windows);
}
