// The block-data record a model receives in its step: the names, the value
// area and the state bits are current although the step no longer refreshes
// the whole record.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>

#include "run_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

struct TStepSeen {
  std::string NameA;
  std::u16string NameW;
  void* Values = nullptr;
  uint32_t Flags = 0;
  int Steps = 0;
};

void WatchSteps(TBlock* block, TStepSeen& seen) {
  TestModelBehaviour() = [block, &seen](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode != 2 || data->Block != block) return 0;
    seen.NameA = data->BlockNameA;
    seen.NameW = data->BlockNameW;
    seen.Values = data->VarTreeData;
    seen.Flags = data->Flags;
    ++seen.Steps;
    return 0;
  };
}

TEST(StepBlockData, AModelSeesTheNewNameInTheStepRightAfterARename) {
  struct TCase {
    const char* What;
    std::function<void(TRunScope&, TDllBlock*)> Rename;
    const char* Expected;
  };
  const TCase cases[] = {
      {"by UTF-8", [](TRunScope&, TDllBlock* b) { b->SetName("Gain"); }, "Gain"},
      {"to a Cyrillic name", [](TRunScope&, TDllBlock* b) { b->SetName("Усилитель"); },
       "Усилитель"},
      {"made unique on a move into a parent holding the name",
       [](TRunScope& s, TDllBlock* b) {
         auto* inner = new TMacroBlock(&s.Root, "Inner", false);
         new TBlock(inner, "A");
         b->LinkToParent(inner, true);
       },
       nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TRunScope s;
    TDllBlock* block = s.AddModelBlock("A", true);
    TStepSeen seen;
    WatchSteps(block, seen);
    PrepareCalcArrays(false);
    RunCalcCycle(true, true, nullptr);
    ASSERT_EQ(seen.NameA, "A");
    c.Rename(s, block);
    const std::string expected = c.Expected ? c.Expected : block->NameUtf8();
    EXPECT_NE(expected, "A");
    PrepareCalcArrays(false);
    RunCalcCycle(true, true, nullptr);
    ASSERT_EQ(seen.Steps, 2);
    EXPECT_EQ(seen.NameA, expected);
    EXPECT_EQ(seen.NameW, QString::fromStdString(expected).toStdU16String());
  }
}

// Adding a variable gives the block a new value area; the very next step
// works on it, not on the freed one.
TEST(StepBlockData, AModelSeesTheNewValueAreaAfterALayoutChange) {
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("A", true);
  TStepSeen seen;
  WatchSteps(block, seen);
  PrepareCalcArrays(false);
  RunCalcCycle(true, true, nullptr);
  ASSERT_EQ(seen.Values, block->VarValues());
  RegisterBuiltInVarKinds();
  for (const char* name : {"x", "y", "z"}) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(name);
    block->AddVar(var);
  }
  RunCalcCycle(true, true, nullptr);
  ASSERT_EQ(seen.Steps, 2);
  EXPECT_EQ(seen.Values, block->VarValues());
}

// The state bits follow a refusal and a suspension set between two steps.
TEST(StepBlockData, TheStateBitsFollowTheBlockBetweenSteps) {
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("A", true);
  TStepSeen seen;
  WatchSteps(block, seen);
  PrepareCalcArrays(false);
  RunCalcCycle(true, true, nullptr);
  EXPECT_EQ(seen.Flags & 0x100u, 0u);
  // A suspended block whose model asked to run while suspended.
  block->Options |= boCalcSuspended;
  block->BlockData.Flags |= mbfCalcSuspended;
  RunCalcCycle(true, true, nullptr);
  ASSERT_EQ(seen.Steps, 2);
  EXPECT_EQ(seen.Flags & 0x100u, 0x100u);
  block->Options &= ~uint32_t(boCalcSuspended);
  RunCalcCycle(true, true, nullptr);
  ASSERT_EQ(seen.Steps, 3);
  EXPECT_EQ(seen.Flags & 0x100u, 0u);
}

}  // namespace
