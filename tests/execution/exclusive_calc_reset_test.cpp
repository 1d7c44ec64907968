// Exclusive calculation ends for a subsystem whose calculation is reset or
// which goes away; the next cycle then steps the wider range again.

#include <gtest/gtest.h>

#include <vector>

#include "execution/block_mode_calls.h"
#include "execution/sync_action_kinds.h"
#include "run_test_support.h"

namespace {

// Root: A, O{B, I{C}}, X{D}; O and I calculated exclusively.
struct TExclusiveWorld {
  TRunScope s;
  TDllBlock* a = s.AddModelBlock("A", true);
  TMacroBlock* outer = new TMacroBlock(&s.Root, "O", false);
  TDllBlock* b = s.AddModelBlock("B", true, outer);
  TMacroBlock* inner = new TMacroBlock(outer, "I", false);
  TDllBlock* c = s.AddModelBlock("C", true, inner);
  TMacroBlock* beside = new TMacroBlock(&s.Root, "X", false);
  TDllBlock* d = s.AddModelBlock("D", true, beside);
  std::vector<TBlock*> stepped;

  TExclusiveWorld() {
    PrepareCalcArrays(false);
    EXPECT_TRUE(ExclusiveCalcSystems().Push(outer));
    EXPECT_TRUE(ExclusiveCalcSystems().Push(inner));
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void*) {
      if (mode == 2) stepped.push_back(static_cast<TBlock*>(data->Block));
      return 0;
    };
  }
  std::vector<TBlock*> Cycle() {
    stepped.clear();
    RunCalcCycle(true, true, nullptr);
    return stepped;
  }
};

}  // namespace

TEST(ExclusiveCalcReset, ResetTakesTheSubsystemAndItsTreeOffTheStack) {
  enum { kRoot, kOuter, kInner, kBeside };
  struct TCase {
    const char* Name;
    int Target;
    bool Queued;    // the queued reset action instead of the direct call
    size_t Kept;    // how many of (outer, inner) stay on the stack
  };
  for (const TCase& k : std::vector<TCase>{{"root", kRoot, false, 0},
                                           {"outer", kOuter, false, 0},
                                           {"inner", kInner, false, 1},
                                           {"a subsystem beside", kBeside, false, 2},
                                           {"queued, root", kRoot, true, 0},
                                           {"queued, outer", kOuter, true, 0},
                                           {"queued, inner", kInner, true, 1},
                                           {"queued, beside", kBeside, true, 2}}) {
    SCOPED_TRACE(k.Name);
    TExclusiveWorld w;
    TMacroBlock* targets[] = {&w.s.Root, w.outer, w.inner, w.beside};
    std::vector<TMacroBlock*> kept{w.outer, w.inner};
    kept.resize(k.Kept);
    if (k.Queued) {
      TSyncResetCalc action(targets[k.Target]);
      EXPECT_TRUE(action.Execute(true));
    } else {
      BlockCallResetCalc(targets[k.Target]);
    }
    EXPECT_EQ(ExclusiveCalcSystems().Stack, kept);
  }
}

TEST(ExclusiveCalcReset, NextCycleStepsTheWiderRangeAgain) {
  TExclusiveWorld w;
  EXPECT_EQ(w.Cycle(), (std::vector<TBlock*>{w.c}));
  BlockCallResetCalc(w.inner);
  EXPECT_EQ(w.Cycle(), (std::vector<TBlock*>{w.b, w.c}));
  BlockCallResetCalc(w.outer);
  EXPECT_EQ(w.Cycle(), (std::vector<TBlock*>{w.a, w.b, w.c, w.d}));
}

TEST(ExclusiveCalcReset, DeletedSubsystemLeavesTheStack) {
  TExclusiveWorld w;
  delete w.inner;  // the active one: the outer becomes active again
  EXPECT_EQ(ExclusiveCalcSystems().Stack, (std::vector<TMacroBlock*>{w.outer}));
  CalcArrays().MarkForRebuild();
  EXPECT_EQ(w.Cycle(), (std::vector<TBlock*>{w.b}));
  // Pushed again below an outer one that goes: the stack empties at once.
  auto* again = new TMacroBlock(w.outer, "J", false);
  w.s.AddModelBlock("E", true, again);
  PrepareCalcArrays(true);
  ASSERT_TRUE(ExclusiveCalcSystems().Push(again));
  delete w.outer;
  EXPECT_TRUE(ExclusiveCalcSystems().Empty());
  CalcArrays().MarkForRebuild();
  EXPECT_EQ(w.Cycle(), (std::vector<TBlock*>{w.a, w.d}));
}
