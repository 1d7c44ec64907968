// The flat transfer pass: plain blocks carried by straight copies, other
// blocks through their arrays in the same block order, the "Ready" gate,
// and the list following every change of the compiled items and of the
// value areas they point into (a variable added, a block deleted, a
// layout changed during the model steps).

#include "execution/data_transfer_run_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "run_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/plain_vars.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

// Hand-built blocks: each has a "Ready" byte, a "Start" byte and an output;
// every block writes its output into the shared destination `Shared` and
// its own `Own`, raising the next block's Start. A gated block carries
// only while its condition byte is non-zero (which makes it an array
// block).
struct TPassRig {
  static constexpr int kBlocks = 3;
  struct TArea {
    uint8_t Start = 0;
    uint8_t Ready = 0;
    uint8_t Condition = 1;
    double Out = 0;
    double Own = 0;
  };

  explicit TPassRig(const std::vector<bool>& gated) : Areas(kBlocks), Arrays(kBlocks) {
    RegisterBuiltInVarKinds();
    Connector.Target = &Var;
    for (int i = 0; i < kBlocks; ++i) {
      Areas[i].Out = 10.0 * (i + 1);
      Arrays[i].Allocate(2);
      // The first item is empty: a block may have unconnected outputs.
      TDataTransferBlock& item = Arrays[i].Item(1);
      item.Source.SourceType = 'D';
      item.Source.SourceAddress = &Areas[i].Out;
      item.Source.SourceConnector = &Connector;
      item.Source.PlainSize = 8;
      if (gated[i]) {
        item.Source.FlagAddress = &Areas[i].Condition;
        item.Source.FlagType = 'L';
      }
      TTransferCounters counters;
      for (bool fill : {false, true}) {
        if (fill) item.Allocate(counters);
        item.AddDestBlock(counters, fill, Receiver);
        item.AddDirect(counters, fill, &Shared);
        item.AddDirect(counters, fill, &Areas[i].Own);
        item.AddFlag(counters, fill, &Areas[(i + 1) % kBlocks].Start);
      }
    }
    Pass.Clear();
    for (int i = 0; i < kBlocks; ++i) Pass.AddArray(Arrays[i], &Areas[i].Ready);
  }

  TDoubleVar Var{"y"};
  TVarConnector Connector;
  TMacroBlock Parent{nullptr, "root", false};
  TBlock* Receiver = new TBlock(&Parent, "R");  // owned by Parent
  double Shared = 0;
  std::vector<TArea> Areas;
  std::vector<TDataTransferArray> Arrays;
  TDataTransferPass Pass;
};

TEST(DataTransferPass, ReadyBlocksCarryInBlockOrderWhateverTheirPath) {
  struct TCase {
    const char* name;
    std::vector<bool> gated;
    std::vector<uint8_t> ready;
    std::vector<uint8_t> condition;
    double shared;  // the last ready, open block in order wins
    int flatBlocks;
  };
  const TCase cases[] = {
      {"all plain, all ready", {false, false, false}, {1, 1, 1}, {1, 1, 1}, 30, 3},
      {"all plain, last not ready", {false, false, false}, {1, 1, 0}, {1, 1, 1}, 20, 3},
      {"array block between plain ones", {false, true, false}, {1, 1, 0}, {1, 1, 1}, 20, 2},
      {"plain block after an array block", {false, true, false}, {0, 1, 1}, {1, 1, 1}, 30, 2},
      {"closed condition carries nothing", {false, true, false}, {1, 1, 0}, {1, 0, 1}, 10, 2},
      {"nothing ready", {true, false, true}, {0, 0, 0}, {1, 1, 1}, 0, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPassRig rig(c.gated);
    EXPECT_EQ(rig.Pass.FlatBlockCount(), c.flatBlocks);
    EXPECT_EQ(rig.Pass.ArrayBlockCount(), TPassRig::kBlocks - c.flatBlocks);
    for (int i = 0; i < TPassRig::kBlocks; ++i) {
      rig.Areas[i].Ready = c.ready[i];
      rig.Areas[i].Condition = c.condition[i];
    }
    rig.Pass.Run();
    EXPECT_EQ(rig.Shared, c.shared);
    bool anyCarried = false;
    for (int i = 0; i < TPassRig::kBlocks; ++i) {
      SCOPED_TRACE(i);
      const bool carried = c.ready[i] && c.condition[i];
      anyCarried = anyCarried || carried;
      EXPECT_EQ(rig.Areas[i].Ready, 0);
      EXPECT_EQ(rig.Areas[i].Own, carried ? rig.Areas[i].Out : 0.0);
      EXPECT_EQ(rig.Areas[(i + 1) % TPassRig::kBlocks].Start, carried ? 1 : 0);
    }
    EXPECT_EQ(rig.Parent.RefreshMark, anyCarried);
  }
}

TEST(DataTransferPass, StaleOnceAnyItemOrArrayIsCompiledAgain) {
  TPassRig rig({false, false, false});
  EXPECT_FALSE(rig.Pass.Stale());
  rig.Pass.Run();
  EXPECT_FALSE(rig.Pass.Stale()) << "running changes nothing";
  rig.Arrays[1].Item(1).Clear();
  EXPECT_TRUE(rig.Pass.Stale());

  TPassRig other({false, false, false});
  EXPECT_FALSE(other.Pass.Stale());
  other.Arrays[2].Clear();
  EXPECT_TRUE(other.Pass.Stale());
  other.Pass.Clear();
  EXPECT_FALSE(other.Pass.Stale());
}

// One block whose outputs have every plain size, each into its own
// destination, and a block with one copy but more flags than the compact
// record holds: everything arrives, in the flat path.
TEST(DataTransferPass, CopiesOfEverySizeAndManyFlagsArrive) {
  RegisterBuiltInVarKinds();
  TDoubleVar var{"y"};
  TVarConnector connector;
  connector.Target = &var;
  // Sizes with the kind letters of such values (the pass reads only the size).
  const int32_t sizes[] = {1, 2, 4, 8, 8, 16};
  const char kinds[] = {'C', 'H', 'I', 'D', 'D', 'X'};
  constexpr int kItems = 6;
  alignas(16) uint8_t from[kItems][16];
  alignas(16) uint8_t to[kItems][16] = {};
  for (int i = 0; i < kItems; ++i)
    for (int b = 0; b < 16; ++b) from[i][b] = static_cast<uint8_t>(16 * i + b + 1);
  TDataTransferArray mixed;
  mixed.Allocate(kItems);
  for (int i = 0; i < kItems; ++i) {
    TDataTransferBlock& item = mixed.Item(i);
    item.Source.SourceType = kinds[i];
    item.Source.SourceAddress = from[i];
    item.Source.SourceConnector = &connector;
    item.Source.PlainSize = sizes[i];
    TTransferCounters counters;
    for (bool fill : {false, true}) {
      if (fill) item.Allocate(counters);
      item.AddDirect(counters, fill, to[i]);
    }
  }
  double value = 2.25, received = 0;
  uint8_t flags[3] = {};
  TDataTransferArray single;
  single.Allocate(1);
  TDataTransferBlock& item = single.Item(0);
  item.Source.SourceType = 'D';
  item.Source.SourceAddress = &value;
  item.Source.SourceConnector = &connector;
  item.Source.PlainSize = 8;
  TTransferCounters counters;
  for (bool fill : {false, true}) {
    if (fill) item.Allocate(counters);
    item.AddDirect(counters, fill, &received);
    for (uint8_t& flag : flags) item.AddFlag(counters, fill, &flag);
  }

  uint8_t ready[2] = {1, 1};
  TDataTransferPass pass;
  pass.Clear();
  pass.AddArray(mixed, &ready[0]);
  pass.AddArray(single, &ready[1]);
  EXPECT_EQ(pass.FlatBlockCount(), 2);
  pass.Run();
  for (int i = 0; i < kItems; ++i) {
    SCOPED_TRACE(sizes[i]);
    for (int b = 0; b < 16; ++b) EXPECT_EQ(to[i][b], b < sizes[i] ? from[i][b] : 0) << b;
  }
  EXPECT_EQ(received, 2.25);
  for (uint8_t flag : flags) EXPECT_EQ(flag, 1);
  EXPECT_EQ(ready[0], 0);
  EXPECT_EQ(ready[1], 0);
}

// ------------------------------------------------ through the calculation

TVar* PassTestVar(char letter, const char* name, char dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

double PassTestValue(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  void* cell = block->ConnectorValueAddress(connector, false);
  double value = -1;
  if (cell) std::memcpy(&value, cell, sizeof value);
  return value;
}

void PassTestSet(TBlock* block, const char* path, double value) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  if (void* cell = block->ConnectorValueAddress(connector, false))
    std::memcpy(cell, &value, sizeof value);
}

void PassTestLink(TMacroBlock* parent, const char* from, const char* to) {
  auto* connection = new TPlainConnection(parent);
  connection->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, "y"));
  auto end = std::make_unique<TConnBlockPoint>(0, 0, to, "u");
  end->Flags |= cpfInput;
  connection->Points.push_back(std::move(end));
  connection->CompileLinks(true);
}

// A -> B and A -> C (u), every block calculated every cycle; A's model
// writes the value the test asks for.
struct TPassScheme {
  TPassScheme() {
    A = Scope.AddModelBlock("A", true);
    A->AddVar(PassTestVar('D', "y", 'o'));
    B = Scope.AddModelBlock("B", true);
    B->AddVar(PassTestVar('D', "u", 'i'));
    C = Scope.AddModelBlock("C", true);
    C->AddVar(PassTestVar('D', "u", 'i'));
    PassTestLink(&Scope.Root, "A", "B");
    PassTestLink(&Scope.Root, "A", "C");
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode == 2 && data->Block == A) PassTestSet(A, "y", Next);
      if (mode == 2 && data->Block == A && DuringStep) {
        auto step = std::move(DuringStep);
        DuringStep = nullptr;
        step();
      }
      return 0;
    };
    PrepareCalcArrays(false);
  }
  void Cycle(double value) {
    Next = value;
    RunCalcCycle(false, false, nullptr);
  }

  TRunScope Scope;
  TDllBlock* A = nullptr;
  TDllBlock* B = nullptr;
  TDllBlock* C = nullptr;
  double Next = 0;
  std::function<void()> DuringStep;
};

TEST(DataTransferPass, ValuesArriveAfterValueAreasMoveBetweenCycles) {
  struct TCase {
    const char* name;
    void (*change)(TPassScheme&);
    bool cSurvives;
  };
  const TCase cases[] = {
      {"destination gains a variable",
       [](TPassScheme& s) { s.B->AddVar(PassTestVar('D', "extra", 'i')); }, true},
      {"source gains a variable",
       [](TPassScheme& s) { s.A->AddVar(PassTestVar('D', "extra", 'o')); }, true},
      {"destination loses a variable",
       [](TPassScheme& s) {
         s.C->AddVar(PassTestVar('D', "extra", 'i'));
         s.C->DeleteVar("extra");
       },
       true},
      {"a destination block is deleted",
       [](TPassScheme& s) {
         delete s.C;
         s.C = nullptr;
       },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPassScheme s;
    s.Cycle(1.5);
    EXPECT_EQ(PassTestValue(s.B, "u"), 1.5);
    EXPECT_EQ(PassTestValue(s.C, "u"), 1.5);
    c.change(s);
    s.Cycle(2.5);
    EXPECT_EQ(PassTestValue(s.A, "y"), 2.5);
    EXPECT_EQ(PassTestValue(s.B, "u"), 2.5);
    if (c.cSurvives) {
      EXPECT_EQ(PassTestValue(s.C, "u"), 2.5);
    }
    s.Cycle(3.5);
    EXPECT_EQ(PassTestValue(s.B, "u"), 3.5);
  }
}

// A model that changes a receiver's variables during its step: the
// transfer of the same cycle already reaches the receiver's new area.
TEST(DataTransferPass, ALayoutChangedDuringTheModelStepsIsCompiledBeforeTheTransfer) {
  TPassScheme s;
  s.Cycle(1.0);
  s.DuringStep = [&s] { s.B->AddVar(PassTestVar('D', "extra", 'i')); };
  s.Cycle(4.0);
  EXPECT_EQ(PassTestValue(s.B, "u"), 4.0);
  EXPECT_EQ(PassTestValue(s.C, "u"), 4.0);
}

// A block not ready keeps its outputs to itself; "Ready" is cleared after
// the carry and a block without connections keeps it (as before).
TEST(DataTransferPass, OnlyReadyBlocksCarryAndTheirReadyIsCleared) {
  TPassScheme s;
  s.A->SetStartsEveryCycle(false);
  s.Cycle(5.0);
  EXPECT_EQ(PassTestValue(s.B, "u"), 0.0) << "A was not started";
  EXPECT_FALSE(s.A->ReadySignalSet());
  EXPECT_TRUE(s.B->ReadySignalSet()) << "B has nothing to carry";
  s.A->SetStartSignal();
  s.Cycle(6.0);
  EXPECT_EQ(PassTestValue(s.B, "u"), 6.0);
  EXPECT_FALSE(s.A->ReadySignalSet());
}

}  // namespace
