#include "helper_objects/var_set_editor_windows.h"

namespace {
TVarSetEditorWindows* installedVarSetEditorWindows = nullptr;
}

TVarSetEditorWindows::~TVarSetEditorWindows() = default;

TVarSetEditorWindows* VarSetEditorWindows() { return installedVarSetEditorWindows; }

void InstallVarSetEditorWindows(TVarSetEditorWindows* windows) {
  installedVarSetEditorWindows = windows;
}
