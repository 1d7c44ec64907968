#pragma once
// What the library window needs of the main window, for the tests: whether
// the standard library may be edited is Allow, the block panel's
// configuration menu is ConfigMenu, and its configuration edits are counted.

#include <QMenu>

#include "library/library_host.h"

class TFakeLibraryHost : public TLibraryHost {
 public:
  bool AllowStdLibObjectsEditing() override { return Allow; }
  void EditBlockPanelConfigs() override { ++ConfigEdits; }
  QMenu* BlockPanelConfigMenu() override { return ConfigMenu; }
  bool Allow = false;
  int ConfigEdits = 0;
  QMenu* ConfigMenu = nullptr;
};
