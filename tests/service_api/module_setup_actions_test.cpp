// The module dialog's setup button on a compiler module that loads: it is
// called in its setup mode with no module linkable meanwhile, and released.

#include "service_api/module_setup_actions.h"

#include "comp_module_test_support.h"

namespace {

class ModuleSetupActions : public CompModuleTest {};

TEST_F(ModuleSetupActions, ACompilerModuleIsCalledInSetupWithLinkingOff) {
  std::vector<bool> linkAllowed;
  CompScript() = [&linkAllowed](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) {
    if (call.Mode == ZPX_COMPM_SETUP) linkAllowed.push_back(AutoCompState().LinkAllowed);
    return 0;
  };
  ASSERT_TRUE(AutoCompState().LinkAllowed);
  RunCompilerModuleSetup(TestCompFunction());
  EXPECT_EQ(linkAllowed, std::vector<bool>{false});
  EXPECT_TRUE(AutoCompState().LinkAllowed);
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
}

}  // namespace
