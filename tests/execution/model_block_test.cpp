// The model block's passes with test models: start modes, suspension,
// the redraw request, failing models, and the transfer of ready outputs.

#include "execution/model_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "engine_test_support.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

// Members are built in order and destroyed in reverse, so the root and the blocks it owns go
// before the engine scope does. The break flag is shared state that a failing model leaves set;
// clearing it at both ends keeps one test's failure out of the next.
struct TModelBlockScope {
  TModelBlockScope() { ModelCalcBreak() = false; }
  ~TModelBlockScope() { ModelCalcBreak() = false; }
  TEngineTestScope engine;
  TMacroBlock root{nullptr, "root", false};
};

// Start and Ready are the first two fields of the block's struct. The tests below rely on the same
// order in the value area: VarValues()[0] is Start and VarValues()[1] is Ready.
TEST(ModelBlock, NewBlockStartsEveryCycleWithStartAndReady) {
  TModelBlockScope s;
  auto* block = new TDllBlock(&s.root, "M");
  EXPECT_EQ(block->GetKind(), bkModel);
  EXPECT_TRUE(block->StartsEveryCycle());
  ASSERT_NE(block->VarStruct, nullptr);
  EXPECT_EQ(block->VarStruct->GetField(0)->NameUtf8(), "Start");
  EXPECT_EQ(block->VarStruct->GetField(1)->NameUtf8(), "Ready");
  EXPECT_FALSE(block->ReadySignalSet());
  block->SetStartSignal();
  EXPECT_EQ(block->VarValues()[0], 1);
}

// WillRun foretells what ModelStep then does. Ready is raised before the model runs: in the last
// row the model clears it and 0 remains, which raising it after the call would overwrite. A step
// that makes no call leaves Ready as it was, so 1 stays 1 and 0 stays 0.
TEST(ModelBlock, StartModesDecideTheCall) {
  struct {
    const char* what;
    bool everyCycle;
    uint8_t start;
    uint8_t readyBefore;
    bool modelClearsReady;
    bool called;
    uint8_t readyAfter;
  } const cases[] = {
      {"by signal, no start", false, 0, 1, false, false, 1},
      {"by signal, no start, not ready", false, 0, 0, false, false, 0},
      {"by signal, started", false, 1, 0, false, true, 1},
      {"every cycle", true, 0, 0, false, true, 1},
      {"every cycle, model not ready", true, 0, 1, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TModelBlockScope s;
    auto* block = new TDllBlock(&s.root, "M");
    AttachTestModel(*block);
    block->SetStartsEveryCycle(c.everyCycle);
    int calls = 0;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
      EXPECT_EQ(mode, 2);
      ++calls;
      auto* values = static_cast<uint8_t*>(data->VarTreeData);
      EXPECT_EQ(values[0], 0);  // Start is cleared before the call
      if (c.modelClearsReady) values[1] = 0;
      return 0;
    };
    block->VarValues()[0] = c.start;
    block->VarValues()[1] = c.readyBefore;
    // Begins as true so that a change shows: WillRun clears it for a block that starts every cycle
    // and leaves it alone for one that waits for its signal.
    bool mayWait = true;
    EXPECT_EQ(block->WillRun(mayWait), c.called);
    EXPECT_EQ(mayWait, !c.everyCycle);
    EXPECT_EQ(block->ModelStep(nullptr), c.called);
    EXPECT_EQ(calls, c.called ? 1 : 0);
    EXPECT_EQ(block->VarValues()[1], c.readyAfter);
    // The first step used up Start, so only a block that starts every cycle is due again without a
    // new signal.
    if (c.everyCycle) {  // called again in the next cycle
      EXPECT_TRUE(block->ModelStep(nullptr));
      EXPECT_EQ(calls, 2);
    }
  }
}

TEST(ModelBlock, SuspendedBlocksRunOnlyWhenTheirModelAsks) {
  TModelBlockScope s;
  auto* block = new TDllBlock(&s.root, "M");
  AttachTestModel(*block);
  int steps = 0, preModels = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    // The conditional yields one of the two counters itself, so each call adds to exactly one:
    // mode 2 counts as a step, any other mode as a pre-model call.
    ++(mode == 2 ? steps : preModels);
    return 0;
  };
  // This bit in Options suspends the block from outside. The similarly named bit in
  // BlockData.Flags, set further down, is the model's wish to be called all the same.
  block->Options |= boCalcSuspended;
  bool mayWait = true;
  EXPECT_FALSE(block->WillRun(mayWait));
  EXPECT_FALSE(block->ModelStep(nullptr));
  block->PreModel();
  EXPECT_EQ(steps + preModels, 0);

  block->BlockData.Flags |= mbfCalcSuspended;
  EXPECT_TRUE(block->ModelStep(nullptr));
  block->PreModel();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(preModels, 1);
}

// A model pass begins its steps in one go: the checks of BeginStepOn, the
// redraw mark and the refreshed record come out as the three in a row do,
// in every state a step can find its block in.
TEST(ModelBlock, APassStepBeginsAsTheStepItsChecksMarkAndRefreshMake) {
  // Two blocks are put into the same state; one begins its step in three calls, the other in one.
  // Flags, record pointer and value bytes must then agree, so a change to the checks in one path
  // has to be made in the other as well.
  TModelBlockScope s;
  auto* single = new TDllBlock(&s.root, "Single");
  auto* fused = new TDllBlock(&s.root, "Fused");
  AttachTestModel(*single);
  AttachTestModel(*fused);
  // The sets cover the model's wish to run while suspended, absent and present, each with and
  // without other bits. Those other bits show whether both paths treat the rest of the flags
  // alike.
  const uint32_t flagSets[] = {0, mbfConnNotice | 0x2u | 0x100u, mbfCalcSuspended,
                               mbfCalcSuspended | mbfConnNotice | 0x100u};
  int began = 0;
  for (int withModel = 0; withModel < 2; ++withModel)
    for (const uint8_t state : {uint8_t(1), uint8_t(2)})
      for (int everyCycle = 0; everyCycle < 2; ++everyCycle)
        for (int start = -1; start < 2; ++start)  // -1: no value area
          for (int suspended = 0; suspended < 2; ++suspended)
            for (const uint32_t flags : flagSets) {
              SCOPED_TRACE(testing::Message() << withModel << state << everyCycle << start
                                              << suspended << " flags " << flags);
              // Ready begins as 7, neither 0 nor 1, so a write of either value by one path alone
              // shows up in the comparison. Each block has its own copy, because beginning a step
              // may change the bytes.
              uint8_t singleValues[2] = {uint8_t(start < 0 ? 0 : start), 7};
              uint8_t fusedValues[2] = {singleValues[0], 7};
              for (TDllBlock* b : {single, fused}) {
                if (!withModel) b->ModelFunc = nullptr;
                else AttachTestModel(*b);
                // Set after the model is attached, so that the state under test is the one that
                // counts, whatever attaching leaves there.
                b->ModelState = state;
                b->SetStartsEveryCycle(everyCycle != 0);
                b->Options = suspended ? (b->Options | boCalcSuspended)
                                       : (b->Options & ~uint32_t(boCalcSuspended));
                b->BlockData.Flags = flags;
                // A null pointer here tells later whether the record was refreshed: it must still
                // be null after a refused step.
                b->BlockData.VarTreeData = nullptr;
              }
              uint8_t* const a = start < 0 ? nullptr : singleValues;
              uint8_t* const f = start < 0 ? nullptr : fusedValues;
              const bool expected = single->BeginStepOn(a);
              // The mark and the refresh belong to a granted step only; after a refusal the flags
              // and the record must stay untouched.
              if (expected) {
                single->BlockData.Flags |= mbfRedraw;
                single->RefreshStepBlockData(a);
              }
              ASSERT_EQ(fused->BeginPassStepOn(f), expected);
              EXPECT_EQ(fused->BlockData.Flags, single->BlockData.Flags);
              EXPECT_EQ(single->BlockData.VarTreeData, expected ? a : nullptr);
              EXPECT_EQ(fused->BlockData.VarTreeData, expected ? f : nullptr);
              EXPECT_EQ(fusedValues[0], singleValues[0]);
              EXPECT_EQ(fusedValues[1], singleValues[1]);
              if (expected) ++began;
            }
  // Some states begin a step, most do not.
  EXPECT_GT(began, 0);
  // The product is the number of combinations the loops walk, 192. With the lower bound it proves
  // that both outcomes occurred, so the comparison did not pass merely because every step was
  // refused.
  EXPECT_LT(began, 2 * 2 * 2 * 3 * 2 * 4);
}

// The pre-model call, mode 28, obeys Start but does not use it up. If it cleared the flag, the
// step that follows in the cycle would find no signal and leave the model out.
TEST(ModelBlock, PreModelLeavesStartForTheStep) {
  TModelBlockScope s;
  auto* block = new TDllBlock(&s.root, "M");
  AttachTestModel(*block);
  block->SetStartsEveryCycle(false);
  int preModels = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 28) ++preModels;
    return 0;
  };
  block->PreModel();
  EXPECT_EQ(preModels, 0);
  block->SetStartSignal();
  block->PreModel();
  EXPECT_EQ(preModels, 1);
  EXPECT_EQ(block->VarValues()[0], 1);
}

// The step raises the redraw flag before the call and reads it afterwards, so a model can withdraw
// the request by clearing the bit. What is left decides the mark on the parent subsystem.
TEST(ModelBlock, RedrawRequestMarksTheSubsystemUnlessTheModelClearsIt) {
  for (const bool clears : {false, true}) {
    TModelBlockScope s;
    auto* block = new TDllBlock(&s.root, "M");
    AttachTestModel(*block);
    TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA* data, void*) {
      EXPECT_TRUE(data->Flags & mbfRedraw);
      if (clears) data->Flags &= ~uint32_t(mbfRedraw);
      return 0;
    };
    // Cleared first, so that the flag the model sees can only come from the step itself.
    block->BlockData.Flags &= ~uint32_t(mbfRedraw);
    EXPECT_TRUE(block->ModelStep(nullptr));
    EXPECT_EQ(s.root.RefreshMark, !clears) << clears;
  }
}

// ModelStep still answers true, since the model was called; the failure shows only in the break
// flag and the one report.
TEST(ModelBlock, AFailingModelIsReportedOnceAndBreaksTheCycle) {
  TModelBlockScope s;
  auto* block = new TDllBlock(&s.root, "M");
  AttachTestModel(*block);
  // The return type has to be written out: a body that only throws would be deduced as void, which
  // does not fit the behaviour's signature.
  TestModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) -> int32_t {
    throw std::runtime_error("step broke");
  };
  EXPECT_TRUE(block->ModelStep(nullptr));
  EXPECT_TRUE(ModelCalcBreak());
  ASSERT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(ShownReports()[0].ErrorName, "step broke");
}

TEST(ModelBlock, InitialStepAndMembership) {
  TModelBlockScope s;
  auto* block = new TDllBlock(&s.root, "M");
  AttachTestModel(*block);
  block->SetStartsEveryCycle(false);
  // Neither of the values passed below, so -1 proves that the model was not called.
  int32_t seenFirst = -1;
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA* data, void* record) {
    seenFirst = static_cast<TInitialCalcRecord*>(record)->FirstInChain;
    data->Flags |= mbfInitialCalc;
    return 0;
  };
  EXPECT_FALSE(block->InInitialCalc());
  EXPECT_FALSE(block->InitialStep(0));  // no Start: not called
  EXPECT_EQ(seenFirst, -1);
  // Start is still 0 here: a nonzero argument calls the model without a signal, and the model
  // finds that argument in the record's FirstInChain.
  EXPECT_TRUE(block->InitialStep(3));
  EXPECT_EQ(seenFirst, 3);
  EXPECT_TRUE(block->InInitialCalc());
  // In this state the initial step is refused even with the argument that worked just before.
  block->ModelState = 1;
  EXPECT_FALSE(block->InitialStep(3));
}

TEST(ModelBlock, ReadyOutputsAreCarriedAndReadyCleared) {
  TModelBlockScope s;
  auto* from = new TDllBlock(&s.root, "A");
  auto* to = new TDllBlock(&s.root, "B");
  AttachTestModel(*from);
  to->SetStartsEveryCycle(false);
  // One item: A's "Ready"-independent source value into B's Start flag and
  // a plain byte of B's area.
  TVarConnector sourceConnector;
  sourceConnector.Target = from->VarStruct->GetField(1);
  // The comma fixes the order: the item has to be allocated before a reference to it can be taken.
  TDataTransferBlock& item = (from->Transfers.Allocate(1), from->Transfers.Item(0));
  item.Source.SourceType = 'S';
  item.Source.SourceConnector = &sourceConnector;
  uint8_t pulse = 1;
  item.Source.SourceAddress = &pulse;
  item.Source.PlainSize = 1;
  TTransferCounters counters;
  // The flag is added twice. The first pass only counts, Allocate then makes room from the
  // counters, and the second pass enters the target address. Both passes must add the same
  // targets, or the counts would not fit.
  for (bool fill : {false, true}) {
    if (fill) item.Allocate(counters);
    item.AddFlag(counters, fill, to->VarValues());
  }

  EXPECT_FALSE(from->TransferReady());  // not ready yet
  EXPECT_EQ(to->VarValues()[0], 0);
  EXPECT_TRUE(from->ModelStep(nullptr));
  EXPECT_TRUE(from->TransferReady());
  EXPECT_EQ(to->VarValues()[0], 1);
  EXPECT_FALSE(from->ReadySignalSet());
  EXPECT_EQ(pulse, 0);  // the signal went out once
  // B received its Start through the transfer and is started by signal, so WillRun answers true
  // and mayWait keeps its value.
  bool mayWait = true;
  AttachTestModel(*to);
  EXPECT_TRUE(to->WillRun(mayWait));
  EXPECT_TRUE(mayWait);
}

}  // namespace

namespace {

// The kinds must be registered before the factory can make a variable from its type letter.
// Callers hand the new variable straight to AddVar.
TVar* ModelBlockTestVar(char letter, const char* name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Looks the variable up by name on every call, so no address is kept while variables are still
// being added.
void* ModelBlockVarAddress(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  return block->ConnectorValueAddress(connector, false);
}

// A's double output "y" drawn to B's integer input "n" (which starts B) and
// to B's double input "u"; A's model writes 2.9 and a pulse on "s", drawn to
// B's double "d".
TEST(ModelBlock, CompiledConnectionsCarryAModelsOutputs) {
  // The expected values show the conversions: 2.9 arrives in the integer as 2, cut off and not
  // rounded to 3, and unchanged in the double, while the pulse 1 becomes 1.0. Only the pulse is
  // reset at its source.
  TModelBlockScope s;
  auto* a = new TDllBlock(&s.root, "A");
  a->AddVar(ModelBlockTestVar('D', "y", 'o'));
  a->AddVar(ModelBlockTestVar('S', "s", 'o'));
  auto* b = new TDllBlock(&s.root, "B");
  b->AddVar(ModelBlockTestVar('I', "n", 'i'));
  b->AddVar(ModelBlockTestVar('D', "u", 'i'));
  b->AddVar(ModelBlockTestVar('D', "d", 'i'));
  b->SetStartsEveryCycle(false);
  TVarConnector run;
  b->BindVarConnector("n", run);
  // The mark on n makes a value arriving there set B's Start, which B needs because it no longer
  // starts every cycle.
  run.Target->RunMark = 1;
  // The first point is the source and carries no input flag; every further point is a target.
  // Links are compiled only once all points are in place.
  auto connect = [&](const char* from, std::initializer_list<const char*> to) {
    auto* c = new TPlainConnection(&s.root);
    auto source = std::make_unique<TConnBlockPoint>(0, 0, "A", from);
    c->Points.push_back(std::move(source));
    for (const char* var : to) {
      auto end = std::make_unique<TConnBlockPoint>(0, 0, "B", var);
      end->Flags |= cpfInput;
      c->Points.push_back(std::move(end));
    }
    c->CompileLinks(true);
  };
  connect("y", {"n", "u"});
  connect("s", {"d"});
  // Transfers are built from compiled links, so this comes after both connections. Three targets
  // give two items, as many as there are connections.
  a->BuildTransfers();
  ASSERT_EQ(a->Transfers.Count(), 2);

  AttachTestModel(*a);
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void*) {
    const double y = 2.9;  // value areas are packed: no aligned store
    std::memcpy(ModelBlockVarAddress(a, "y"), &y, sizeof y);
    *static_cast<uint8_t*>(ModelBlockVarAddress(a, "s")) = 1;
    return 0;
  };
  EXPECT_TRUE(a->ModelStep(nullptr));
  EXPECT_TRUE(a->TransferReady());
  int32_t n;
  std::memcpy(&n, ModelBlockVarAddress(b, "n"), 4);
  double u, d;
  std::memcpy(&u, ModelBlockVarAddress(b, "u"), 8);
  std::memcpy(&d, ModelBlockVarAddress(b, "d"), 8);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(u, 2.9);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(b->VarValues()[0], 1);  // B runs in the next cycle
  EXPECT_EQ(*static_cast<uint8_t*>(ModelBlockVarAddress(a, "s")), 0);
  EXPECT_FALSE(a->ReadySignalSet());
}

}  // namespace
