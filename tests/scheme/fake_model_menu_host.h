#pragma once
// The main window's menu of model commands, for the tests: the loaded
// scheme is Root, and each rebuild of the menu is counted. Installed for the
// fake's life.

#include "foundation/installed_slot.h"
#include "scheme/model_menu_items.h"

class TFakeModelMenuHost : public TModelMenuHost {
 public:
  explicit TFakeModelMenuHost(TMacroBlock* root) : Root(root) {}
  void ModelMenuChanged() override { ++Rebuilds; }
  TMacroBlock* LoadedSchemeRoot() override { return Root; }

  TMacroBlock* Root;
  int Rebuilds = 0;

 private:
  TInstallScope<TModelMenuHost*> installed_{InstallModelMenuHost, this};
};
