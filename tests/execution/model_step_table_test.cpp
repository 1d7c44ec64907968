// The model pass over its step table: the table follows the calculation
// arrays and the value areas, so a block deleted, moved into another
// subsystem or given new variables between two cycles (or during one)
// never leaves a stale record behind, and the state a step checks, copied
// into the record, follows every write of it: a block switched off, given
// another model function, hooks or masked exceptions between two cycles
// or by an earlier model of the same pass, without a rebuild, is stepped
// as the block now says.

#include "execution/model_step_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "connections/data_transfer.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "model_api/zpx_call_modes.h"
#include "run_test_support.h"
#include "scheme/block_hooks.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

struct TStepTableScheme {
  TStepTableScheme() {
    A = s.AddModelBlock("A", true);
    B = s.AddModelBlock("B", true);
    C = s.AddModelBlock("C", true);
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode != 2) return 0;
      auto* block = static_cast<TBlock*>(data->Block);
      Stepped.push_back(block);
      SeenValues.push_back(data->VarTreeData);
      if (DuringStep) DuringStep(block);
      return 0;
    };
    PrepareCalcArrays(false);
  }

  std::vector<TBlock*> Cycle() {
    Stepped.clear();
    SeenValues.clear();
    RunCalcCycle(true, true, nullptr);
    return Stepped;
  }

  // Every record names the block of the arrays at its index, with that
  // block's data record and present value area.
  void ExpectTableMatchesArrays() const {
    const TCalcArrays& arrays = CalcArrays();
    ASSERT_EQ(arrays.ModelSteps.Count(), static_cast<int32_t>(arrays.Models.size()));
    for (int32_t i = 0; i < arrays.ModelSteps.Count(); ++i) {
      const TModelPassStep& step = arrays.ModelSteps.At(i);
      TDllBlock* block = arrays.Models[static_cast<size_t>(i)];
      EXPECT_EQ(step.Block, block);
      EXPECT_EQ(step.Data, &block->BlockData);
      EXPECT_EQ(step.Values, block->VarValues());
    }
  }

  TRunScope s;
  TDllBlock* A = nullptr;
  TDllBlock* B = nullptr;
  TDllBlock* C = nullptr;
  std::vector<TBlock*> Stepped;
  std::vector<void*> SeenValues;
  std::function<void(TBlock*)> DuringStep;
};

TVar* StepTableVar(const char* name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  return var;
}

TEST(ModelStepTable, ADeletedBlockLeavesNoRecordBehind) {
  TStepTableScheme t;
  ASSERT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
  delete t.B;
  EXPECT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.C}));
  t.ExpectTableMatchesArrays();
  // A block added in its place is stepped from the next cycle on.
  TDllBlock* d = t.s.AddModelBlock("D", true);
  EXPECT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.C, d}));
  t.ExpectTableMatchesArrays();
}

// A block moved into a nested subsystem keeps being stepped, and its redraw
// mark goes to its new parent.
TEST(ModelStepTable, ABlockMovedIntoASubsystemMarksItsNewParent) {
  TStepTableScheme t;
  auto* inner = new TMacroBlock(&t.s.Root, "Inner", false);
  ASSERT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
  t.B->LinkToParent(inner, true);
  inner->RefreshMark = false;
  const std::vector<TBlock*> stepped = t.Cycle();
  EXPECT_EQ(stepped.size(), 3u);
  EXPECT_EQ(std::count(stepped.begin(), stepped.end(), t.B), 1);
  EXPECT_TRUE(inner->RefreshMark);
  PrepareCalcArrays(true);
  t.ExpectTableMatchesArrays();
}

// New variables give a block a new value area: between two cycles the
// table is built again; during a pass (the model of A adds a variable to B
// and C) the later steps work on the new areas, never on the freed ones.
TEST(ModelStepTable, NewValueAreasAreUsedAtOnce) {
  TStepTableScheme t;
  ASSERT_EQ(t.Cycle().size(), 3u);
  t.C->AddVar(StepTableVar("x"));
  ASSERT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
  EXPECT_EQ(t.SeenValues[2], t.C->VarValues());
  t.ExpectTableMatchesArrays();

  bool added = false;
  t.DuringStep = [&](TBlock* block) {
    if (block != t.A || added) return;
    added = true;
    t.B->AddVar(StepTableVar("y"));
    t.C->AddVar(StepTableVar("z"));
  };
  ASSERT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
  EXPECT_EQ(t.SeenValues[1], t.B->VarValues());
  EXPECT_EQ(t.SeenValues[2], t.C->VarValues());
  // "Ready" was raised on the new areas (nothing is connected to carry it).
  EXPECT_EQ(t.B->VarValues()[1], 1);
  EXPECT_EQ(t.C->VarValues()[1], 1);
  t.DuringStep = nullptr;
  ASSERT_EQ(t.Cycle().size(), 3u);
  t.ExpectTableMatchesArrays();
}

// A block switched off between two cycles, with no rebuild of the arrays,
// or by the model of the block before it in the same pass, is skipped, and
// runs again once switched back on.
TEST(ModelStepTable, ABlockSwitchedOffBetweenCyclesIsSkipped) {
  struct TSwitch {
    const char* What;
    std::function<void(TDllBlock*)> Off;
    std::function<void(TDllBlock*)> On;
  };
  const TSwitch switches[] = {
      {"suspended", [](TDllBlock* b) { b->Options |= boCalcSuspended; },
       [](TDllBlock* b) { b->Options &= ~uint32_t(boCalcSuspended); }},
      {"refused by its model", [](TDllBlock* b) { b->ModelState = 1; },
       [](TDllBlock* b) { b->ModelState = 2; }},
      {"model function gone", [](TDllBlock* b) { b->ModelFunc = nullptr; },
       [](TDllBlock* b) { b->ModelFunc = reinterpret_cast<void*>(&TestModel); }},
      {"waits for its start signal", [](TDllBlock* b) { b->SetStartsEveryCycle(false); },
       [](TDllBlock* b) { b->SetStartsEveryCycle(true); }},
  };
  for (const TSwitch& sw : switches) {
    for (const bool duringPass : {false, true}) {
      SCOPED_TRACE(std::string(sw.What) + (duringPass ? ", during the pass" : ""));
      TStepTableScheme t;
      ASSERT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
      if (duringPass)
        t.DuringStep = [&](TBlock* block) {
          if (block == t.A) sw.Off(t.B);
        };
      else
        sw.Off(t.B);
      ASSERT_FALSE(CalcArrays().RebuildMarked());
      EXPECT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.C}));
      t.DuringStep = nullptr;
      EXPECT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.C}));
      sw.On(t.B);
      EXPECT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
    }
  }
}

int32_t gStepTableOtherCalls = 0;
int32_t StepTableOtherModel(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == 2) ++gStepTableOtherCalls;
  return 0;
}

int32_t gStepTableHookRuns = 0;
void StepTableHook(void*, int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == 2) ++gStepTableHookRuns;
}

// A block given another model function, a hook or all exceptions masked
// between two cycles, or by the model of the block before it in the same
// pass, is called as it now says from its next step on, and as before
// once that is undone.
TEST(ModelStepTable, ABlocksNewFunctionHooksAndMasksTakeEffectAtItsNextStep) {
  struct TChange {
    const char* What;
    std::function<void(TDllBlock*)> Make;
    std::function<void(TDllBlock*)> Undo;
    // What the block's step did: the function it called, whether the hook
    // ran, the exceptions that trapped.
    bool OtherCalled;
    bool HookRan;
    bool Masked;
  };
  const TChange changes[] = {
      {"another model function",
       [](TDllBlock* b) { b->ModelFunc = reinterpret_cast<void*>(&StepTableOtherModel); },
       [](TDllBlock* b) { b->ModelFunc = reinterpret_cast<void*>(&TestModel); }, true, false,
       false},
      {"a hook",
       [](TDllBlock* b) { AddBlockHook(b->Hooks, ZPX_BFM_MODEL, &StepTableHook, nullptr, 0); },
       [](TDllBlock* b) { b->Hooks.Clear(); }, false, true, false},
      {"all exceptions masked",
       [](TDllBlock* b) { b->BlockData.Flags |= kBlockMasksFPExceptions; },
       [](TDllBlock* b) { b->BlockData.Flags &= ~uint32_t(kBlockMasksFPExceptions); }, false,
       false, true},
  };
  for (const TChange& change : changes) {
    for (const bool duringPass : {false, true}) {
      SCOPED_TRACE(std::string(change.What) + (duringPass ? ", during the pass" : ""));
      TStepTableScheme t;
      std::vector<int> traps;
      auto step = TestModelBehaviour();
      TestModelBehaviour() = [&, step](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
        if (mode == 2 && data->Block == t.B) traps.push_back(FPSseTrappingExceptions());
        return step(mode, data, record);
      };
      ASSERT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
      const std::vector<int> modelTraps = traps;
      ASSERT_EQ(modelTraps.size(), 1u);
      ASSERT_NE(modelTraps[0], 0);
      gStepTableOtherCalls = 0;
      gStepTableHookRuns = 0;
      traps.clear();
      if (duringPass)
        t.DuringStep = [&](TBlock* block) {
          if (block == t.A) change.Make(t.B);
        };
      else
        change.Make(t.B);
      ASSERT_FALSE(CalcArrays().RebuildMarked());
      const std::vector<TBlock*> changed = t.Cycle();
      t.DuringStep = nullptr;
      EXPECT_EQ(gStepTableOtherCalls, change.OtherCalled ? 1 : 0);
      EXPECT_EQ(gStepTableHookRuns, change.HookRan ? 1 : 0);
      if (change.OtherCalled) {
        EXPECT_EQ(changed, (std::vector<TBlock*>{t.A, t.C}));
      } else {
        EXPECT_EQ(changed, (std::vector<TBlock*>{t.A, t.B, t.C}));
        EXPECT_EQ(traps, std::vector<int>{change.Masked ? 0 : modelTraps[0]});
      }
      change.Undo(t.B);
      gStepTableOtherCalls = 0;
      gStepTableHookRuns = 0;
      traps.clear();
      EXPECT_EQ(t.Cycle(), (std::vector<TBlock*>{t.A, t.B, t.C}));
      EXPECT_EQ(gStepTableOtherCalls, 0);
      EXPECT_EQ(gStepTableHookRuns, 0);
      EXPECT_EQ(traps, modelTraps);
      EXPECT_TRUE(ShownReports().empty());
    }
  }
}

// Only a plain step's record holds its model function: one that waits for
// its start signal, is suspended, refused, hooked or without a function
// keeps none, and the pass reads that block.
TEST(ModelStepTable, OnlyAPlainStepKeepsItsModelFunction) {
  TStepTableScheme t;
  TModelStepTable table;
  const std::vector<TDllBlock*> models{t.A, t.B, t.C};
  table.Build(models);
  EXPECT_EQ(table.At(1).Fn, t.B->ModelFunc.Get());
  t.B->SetStartsEveryCycle(false);
  EXPECT_TRUE(table.Stale());
  EXPECT_EQ(table.Current(models)[1].Fn, nullptr);
  EXPECT_EQ(table.At(0).Fn, t.A->ModelFunc.Get());
  t.B->SetStartsEveryCycle(true);
  EXPECT_EQ(table.Current(models)[1].Fn, t.B->ModelFunc.Get());
  // A write that changes nothing the record says leaves it current.
  t.B->Options |= boNameHidden;
  t.B->ModelFlags |= bmDraw;
  t.B->ModelState = 2;
  EXPECT_FALSE(table.Stale());
}

// The table goes stale with the layout generation and is built again
// before the next pass.
TEST(ModelStepTable, FollowsTheLayoutGeneration) {
  TStepTableScheme t;
  TModelStepTable table;
  const std::vector<TDllBlock*> models{t.A, t.B, t.C};
  table.Build(models);
  EXPECT_FALSE(table.Stale());
  InvalidateTransferLayouts();
  EXPECT_TRUE(table.Stale());
  const TModelPassStep* steps = table.Current(models);
  EXPECT_FALSE(table.Stale());
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(steps[1].Block, t.B);
  EXPECT_EQ(steps[1].Values, t.B->VarValues());
}

}  // namespace
