// The engine's side of the mode switches, over a small scheme of its own.

#include <gtest/gtest.h>

#include <string>

#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "shell/engine_scheme_modes_host.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TWatchedModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

class TRootModesHost : public TEngineSchemeModesHost {
 public:
  explicit TRootModesHost(TMacroBlock* root) : root_(root) {}
  TMacroBlock* Root() override { return root_; }
  void SetBusyCursor(bool) override {}
  int32_t Message(int32_t, const char*, const char16_t*, const std::string&) override { return 0; }
  void ModeChanged(bool) override {}
  void NotifyController(int32_t) override {}
  void UpdateAutoSaveTimer() override {}
  void CloseMainWindow() override {}
  void SetCaptionText(const std::string&) override {}

 private:
  TMacroBlock* root_;
};

}  // namespace

// Resetting the calculation (as the main window's reset command does) starts
// every connection watcher over: a change it had seen is forgotten.
TEST(EngineSchemeModesHostTest, ResettingTheBlocksResetsTheConnectionWatchers) {
  RegisterBuiltInVarKinds();
  TMacroBlock root(nullptr, "", false);
  auto* block = new TWatchedModelBlock(&root, "A");
  TVar* y = NewVarOfType('D', "", nullptr, false);
  y->Name.SetUtf8("y");
  y->SetDirLetter('i');
  block->AddVar(y);
  void* watcher = zpxCWCreateA(block, "y", 0, 1, nullptr, 0);
  ASSERT_NE(watcher, nullptr);
  zpxSetObjectDouble(watcher, 0, 0, 2.5);  // a change of 2.5 seen
  ASSERT_EQ(zpxGetObjectInt(watcher, 0, 0), 1);
  TRootModesHost host(&root);
  host.ResetBlocks();
  EXPECT_EQ(zpxGetObjectInt(watcher, 0, 0), 0);
  HelperObjects().DeleteAll();
}
