// Hooks placed on a block, run by the gate before the block's model.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "scheme/block_hooks.h"
#include "scheme/macro_block.h"

namespace {

// Runs hooks through real block calls and checks which hooks ran, in what order, and whether the
// model followed. The hook callbacks and the test model append to this one trace, and each test
// compares it with an expected list after its calls. The trace is a function-local static that
// outlives a test, so SetUp must clear it or entries of an earlier test would show up.
std::vector<std::string>& HookTrace() {
  static std::vector<std::string> trace;
  return trace;
}

// userData must point to a null-terminated label: with kTwo, a call in mode 2 adds "two@2".
void TraceHook(void* userData, int32_t mode, ZPX_BLOCKDATA*, void*) {
  HookTrace().push_back(std::string(static_cast<const char*>(userData)) + "@" +
                        std::to_string(mode));
}

void ThrowingHook(void*, int32_t, ZPX_BLOCKDATA*, void*) { throw std::runtime_error("hook"); }

// The handle exists only once AddBlockHook has returned, too late to pass it as userData, so the
// test leaves it here before the call.
TBlockHooks* gSelfDeletingHooks = nullptr;
TBlockHook* gSelfDeletingHandle = nullptr;
void SelfDeletingHook(void*, int32_t, ZPX_BLOCKDATA*, void*) {
  HookTrace().push_back("self");
  DeleteBlockHook(*gSelfDeletingHooks, gSelfDeletingHandle);
}

// A block whose model appends "model@mode" to the trace.
class THookedBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HookTrace().clear();
    block_ = new TBlock(&root_, "B");
    AttachTestModel(*block_);
    TestModelBehaviour() = [](int32_t mode, ZPX_BLOCKDATA*, void*) {
      HookTrace().push_back("model@" + std::to_string(mode));
      return 0;
    };
  }
  void Call(int32_t mode) { block_->CallModeWithData(mode, nullptr, nullptr, false); }

  // Members are destroyed in reverse order, so root_ goes while scope_ still exists.
  TEngineTestScope scope_;
  TMacroBlock root_{nullptr, "root", false};
  TBlock* block_ = nullptr;
};

// The labels are non-const because userData is a plain void pointer, and static so that they
// outlive the hooks pointing at them.
char kAll[] = "all";
char kTwo[] = "two";
char kMouse[] = "mouse";
char kOnce[] = "once";
char kLater[] = "later";

}  // namespace

// The hook for mode -1 is added last but still runs ahead of the hooks for a single mode.
TEST_F(THookedBlockTest, EveryModeHooksRunFirstAndOtherModesOnlyInTheirOwnCalls) {
  AddBlockHook(block_->Hooks, 2, &TraceHook, kTwo, 0);
  AddBlockHook(block_->Hooks, 100, &TraceHook, kMouse, 0);
  AddBlockHook(block_->Hooks, -1, &TraceHook, kAll, 0);
  EXPECT_EQ(BlockHookListOfMode(100), 11);
  EXPECT_EQ(BlockHookCount(block_->Hooks, 11), 1);

  Call(2);
  Call(101);  // list 12 is passed, but the mouse-down hook is not for it
  Call(100);
  Call(0);  // the initialisation call runs no hooks
  EXPECT_EQ(HookTrace(),
            (std::vector<std::string>{"all@2", "two@2", "model@2", "all@101", "model@101",
                                      "all@100", "mouse@100", "model@100", "model@0"}));
}

TEST_F(THookedBlockTest, OneShotHookRunsOnceAndTakesTheListsWithIt) {
  AddBlockHook(block_->Hooks, 28, &TraceHook, kOnce, kBlockHookOneShot);
  EXPECT_FALSE(block_->Hooks.Empty());
  Call(28);
  EXPECT_TRUE(block_->Hooks.Empty());
  Call(28);
  EXPECT_EQ(HookTrace(), (std::vector<std::string>{"once@28", "model@28", "model@28"}));
}

TEST_F(THookedBlockTest, NullCallbackCreatesNothingAndHandlesAreLookedUp) {
  EXPECT_EQ(AddBlockHook(block_->Hooks, 2, nullptr, nullptr, 0), nullptr);
  EXPECT_TRUE(block_->Hooks.Empty());
  TBlockHook foreign;
  EXPECT_FALSE(ChangeBlockHook(block_->Hooks, &foreign, &TraceHook, nullptr, 0));
  TBlockHook* first = AddBlockHook(block_->Hooks, 2, &TraceHook, kTwo, 0);
  AddBlockHook(block_->Hooks, 2, &TraceHook, kLater, 0);
  EXPECT_FALSE(DeleteBlockHook(block_->Hooks, &foreign));
  EXPECT_FALSE(ChangeBlockHook(block_->Hooks, first, nullptr, nullptr, 0));

  // A change keeps the mode and the place.
  EXPECT_TRUE(ChangeBlockHook(block_->Hooks, first, &TraceHook, kAll, 0));
  // The changed hook still runs before the later one, now with its new label.
  Call(2);
  EXPECT_EQ(HookTrace(), (std::vector<std::string>{"all@2", "later@2", "model@2"}));
  EXPECT_TRUE(DeleteBlockHook(block_->Hooks, first));
  EXPECT_FALSE(block_->Hooks.Empty());
}

// The exception ends the run at the first hook: neither the later hook nor the model leaves a
// trace, and the answer goes from -1 to 0.
TEST_F(THookedBlockTest, ThrowingHookFailsTheCallWithoutTheModelAndStaysRegistered) {
  AddBlockHook(block_->Hooks, 2, &ThrowingHook, nullptr, 0);
  AddBlockHook(block_->Hooks, 2, &TraceHook, kLater, 0);
  int32_t answer = -1;
  block_->CallModeWithData(2, nullptr, &answer, false);
  EXPECT_TRUE(HookTrace().empty());
  EXPECT_EQ(answer, 0);
  ASSERT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(ShownReports()[0].ModeText, "ZPX_BFM_MODEL (2)");
  EXPECT_EQ(BlockHookCount(block_->Hooks, 1), 2);
}

TEST_F(THookedBlockTest, HookDeletingItselfDuringTheRunLeavesTheRunIntact) {
  gSelfDeletingHooks = &block_->Hooks;
  gSelfDeletingHandle = AddBlockHook(block_->Hooks, -1, &SelfDeletingHook, nullptr, 0);
  AddBlockHook(block_->Hooks, -1, &TraceHook, kAll, kBlockHookOneShot);
  Call(9);
  EXPECT_EQ(HookTrace(), (std::vector<std::string>{"self", "all@9", "model@9"}));
  // The first hook deleted itself and the second was one-shot, so nothing is left.
  EXPECT_TRUE(block_->Hooks.Empty());
}
