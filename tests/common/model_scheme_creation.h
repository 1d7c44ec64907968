#pragma once
// The block creation of the tests that run schemes of model-library blocks
// in the engine: every block but a subsystem is a model block, a subsystem
// is made as while loading (without its variable structure). Installed,
// with the built-in variable kinds, while it lives; with `connectionTexts`
// the connection kinds too.

#include <string>

#include "execution/model_block.h"
#include "foundation/installed_slot.h"
#include "connections/plain_connection.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"

class TModelSchemeCreation : public TLinkingBlockCreation {
 public:
  explicit TModelSchemeCreation(bool connectionTexts) {
    RegisterBuiltInVarKinds();
    if (connectionTexts) InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, true);
    return new TDllBlock(nullptr, name);
  }
};
