// The end of a calculation cycle for connection watchers, in real runs:
// blocks that force a change, controllers passing changes on to further
// watchers within the same cycle, watchers made for a controller's
// question, and the settings models reach through the properties.

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "execution/conn_watchers.h"
#include "execution/sync_action_kinds.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_conn_records.h"
#include "model_api/zpx_program_call_records.h"
#include "run_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/huge_double.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

void CweAddVar(TBlock* block, const char* name, char dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  block->AddVar(var);
}

double* CweValue(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  return static_cast<double*>(block->ConnectorValueAddress(connector, false));
}

void CweConnect(TMacroBlock& root, const char* from, const char* fromVar, const char* to,
                const char* toVar) {
  auto* connection = new TPlainConnection(&root);
  connection->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto end = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  end->Flags |= cpfInput;
  connection->Points.push_back(std::move(end));
  connection->CompileLinks(true);
}

struct TCweReport {
  int32_t Cycle;
  int32_t Mode;
  bool operator==(const TCweReport&) const = default;
};

// G.y feeds R.u; G writes `values`, one per cycle, and raises its block's
// change notice in the cycles listed in `noticeCycles`.
struct TCweForcedRun {
  TRunScope s;
  TDllBlock* g = s.AddModelBlock("G", true);
  TDllBlock* r = s.AddModelBlock("R", true);
  std::vector<double> values;
  std::vector<int32_t> noticeCycles;
  int32_t cycle = 0;
  std::vector<TCweReport> reports;

  TCweForcedRun() {
    CweAddVar(g, "y", 'o');
    CweAddVar(r, "u", 'i');
    CweConnect(s.Root, "G", "y", "R", "u");
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode == 2 && data->Block == g) {
        ++cycle;
        // Value areas are packed: no aligned store.
        const double y = values[std::min(values.size(), size_t(cycle)) - 1];
        std::memcpy(CweValue(g, "y"), &y, sizeof y);
        for (int32_t at : noticeCycles)
          if (at == cycle) data->Flags |= mbfConnNotice;
      }
      if ((mode == 500 || mode == 501 || mode == 506) && data->Block == r)
        reports.push_back({cycle, mode});
      return 0;
    };
    RunSettings().RunMode = 0;
  }
};

}  // namespace

TEST(ConnWatcherCycleEnd, ListedBlockNoticeForcesAChange) {
  struct TCase {
    const char* Name;
    bool Listed;  // G carries the listed-by-watchers flag
    std::vector<int32_t> NoticeCycles;
    std::vector<TCweReport> Expected;
  };
  const std::vector<TCase> cases = {
      {"no notice", true, {}, {{1, 500}, {2, 501}}},
      {"notice in cycle 3", true, {3}, {{1, 500}, {2, 501}, {3, 500}, {4, 501}}},
      {"notices in cycles 3 and 4", true, {3, 4}, {{1, 500}, {2, 501}, {3, 500}, {5, 501}}},
      {"notice from a block not listed", false, {3}, {{1, 500}, {2, 501}}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TCweForcedRun run;
    run.values = {1};  // changes once, then stays
    run.noticeCycles = k.NoticeCycles;
    if (k.Listed) run.g->BlockData.Flags |= kWatchListedFlag;
    TConnWatcherHelper watcher(run.r, "u", -1, 1, 0, nullptr);
    for (int i = 0; i < 5; ++i) StepCalculation();
    EXPECT_EQ(run.reports, k.Expected);
    EXPECT_EQ(watcher.ListedBlocks.size(), k.Listed ? 1u : 0u);
  }
}

namespace {

// G.y -> C1.in, C1.out -> C2.in, C2.out -> R.u. C1 and C2 control
// connection changes: asked about a watched value entering through their
// output, each makes a watcher of its own on "in" and, at the end of a
// cycle, passes a change seen there on to the watcher that asked. C2 comes
// before C1 in the scheme, so a change reaching C1 has to travel back to C2
// within the same cycle.
struct TCweControllerChain {
  TRunScope s;
  TDllBlock* g = s.AddModelBlock("G", true);
  TDllBlock* c2 = s.AddModelBlock("C2", true);
  TDllBlock* c1 = s.AddModelBlock("C1", true);
  TDllBlock* r = s.AddModelBlock("R", true);
  int32_t cycle = 0;
  std::vector<double> values = {5};
  std::vector<std::unique_ptr<TConnWatcherHelper>> made;
  std::map<TConnWatcherHelper*, TConnWatcherHelper*> passesTo;  // own -> asking watcher
  std::map<TBlock*, int32_t> processCalls;                      // of the current cycle
  std::vector<std::string> questions;  // "block:variable"
  std::vector<TCweReport> reports;     // of R

  TCweControllerChain() {
    CweAddVar(g, "y", 'o');
    for (TDllBlock* c : {c1, c2}) {
      CweAddVar(c, "in", 'i');
      CweAddVar(c, "out", 'o');
      c->BlockData.Flags |= kWatchControllerFlag;
    }
    CweAddVar(r, "u", 'i');
    CweConnect(s.Root, "G", "y", "C1", "in");
    CweConnect(s.Root, "C1", "out", "C2", "in");
    CweConnect(s.Root, "C2", "out", "R", "u");
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      auto* block = static_cast<TBlock*>(data->Block);
      if (mode == 2 && block == g) {
        ++cycle;
        processCalls.clear();
        // Value areas are packed: no aligned store.
        const double y = values[std::min(values.size(), size_t(cycle)) - 1];
        std::memcpy(CweValue(g, "y"), &y, sizeof y);
      }
      if (mode == 503) {
        const auto* ask = static_cast<const ZPX_BFM_CONNCHGASKDATA*>(record);
        questions.push_back(block->NameUtf8() + ":" + ask->VarNameA);
        auto* asking = static_cast<TConnWatcherHelper*>(static_cast<TConnWatcher*>(ask->Object));
        made.push_back(std::make_unique<TConnWatcherHelper>(block, "in", -1, 0, 0, nullptr));
        passesTo[made.back().get()] = asking;
      }
      if (mode == 505) {
        ++processCalls[block];
        for (auto& [own, asking] : passesTo)
          if (own->Block == block && own->Changed) asking->MarkChanged(1.0);
      }
      if ((mode == 500 || mode == 501) && block == r) reports.push_back({cycle, mode});
      return 0;
    };
    RunSettings().RunMode = 0;
  }
};

}  // namespace

TEST(ConnWatcherCycleEnd, ControllersPassChangesOnWithinOneCycle) {
  TCweControllerChain chain;
  TConnWatcherHelper watcher(chain.r, "u", -1, 9, 0, nullptr);
  StepCalculation();
  // The build asked C2 for R's watcher, then C1 for the watcher C2 made.
  EXPECT_EQ(chain.questions, (std::vector<std::string>{"C2:out", "C1:out"}));
  ASSERT_EQ(chain.made.size(), 2u);
  // Both were made on behalf of R's watcher and attached in the same build.
  EXPECT_EQ(chain.made[0]->OriginKey, watcher.Key);
  EXPECT_EQ(chain.made[1]->OriginKey, watcher.Key);
  EXPECT_EQ(chain.made[1]->ReachedCount, 2);  // C1 and G
  // G's first value reached C1 only; C1 passed it to C2's watcher, which
  // marked C2 for one more pass, and C2 passed it to R's watcher.
  EXPECT_EQ(chain.processCalls[chain.c1], 1);
  EXPECT_EQ(chain.processCalls[chain.c2], 2);
  EXPECT_EQ(chain.reports, (std::vector<TCweReport>{{1, 500}}));
  StepCalculation();
  EXPECT_EQ(chain.processCalls[chain.c1], 1);
  EXPECT_EQ(chain.processCalls[chain.c2], 1);
  EXPECT_EQ(chain.reports, (std::vector<TCweReport>{{1, 500}, {2, 501}}));
  chain.passesTo.clear();
  chain.made.clear();
}

TEST(ConnWatcherCycleEnd, PropertiesReadAndSetTheSettings) {
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("B", true);
  TConnWatcherHelper w(block, "u", -1, 1, 0, nullptr);
  struct TCase {
    const char* Name;
    std::function<void(TConnWatcherHelper&)> Set;
    int32_t Id;
    int32_t Int;
    double Double;
  };
  const std::vector<TCase> cases = {
      {"defaults are off", [](TConnWatcherHelper&) {}, 1, -1, -1.0},
      {"relative tolerance", [](TConnWatcherHelper& x) { x.SetDouble(1, 2.9); }, 1, 2, 2.9},
      {"negative truncates toward zero", [](TConnWatcherHelper& x) { x.SetDouble(2, -2.9); }, 2,
       -2, -2.9},
      {"huge value switches off", [](TConnWatcherHelper& x) { x.SetDouble(4, HugeDouble); }, 4,
       -1, -1.0},
      {"text", [](TConnWatcherHelper& x) { x.SetStr(2, "0.25"); }, 2, 0, 0.25},
      {"\"?\" switches off", [](TConnWatcherHelper& x) { x.SetStr(1, "?"); }, 1, -1, -1.0},
      {"\"?\" switches the absolute tolerance off",
       [](TConnWatcherHelper& x) { x.SetStr(2, "?"); }, 2, -1, -1.0},
      {"\"?\" switches the floor off", [](TConnWatcherHelper& x) { x.SetStr(4, "?"); }, 4, -1,
       -1.0},
      {"a stored huge value reads -1 as an integer",
       [](TConnWatcherHelper& x) { x.Params.RelDelta = HugeDouble; }, 1, -1, HugeDouble},
      {"ticks from a double", [](TConnWatcherHelper& x) { x.SetDouble(3, 7.8); }, 3, 7, 7.0},
      {"ticks from text", [](TConnWatcherHelper& x) { x.SetStr(3, "12"); }, 3, 12, 12.0},
      {"ticks from an int", [](TConnWatcherHelper& x) { x.SetInt(3, 4); }, 3, 4, 4.0},
      {"huge double into an int stays in range",
       [](TConnWatcherHelper& x) { x.SetDouble(2, 1e300); }, 2, 2147483647, 1e300},
      {"marking a change", [](TConnWatcherHelper& x) { x.SetInt(0, 3); }, 0, 1, 1.0},
      {"marking by \"?\"", [](TConnWatcherHelper& x) { x.SetStr(0, "?"); }, 0, 1, 1.0},
      {"unknown id", [](TConnWatcherHelper& x) { x.SetInt(9, 3); }, 9, 0, 0.0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    w.Params.RelDelta = w.Params.AbsDelta = w.Params.MinDeltaRel = -1.0;
    w.Changed = 0;
    k.Set(w);
    EXPECT_EQ(w.GetInt(k.Id), k.Int);
    EXPECT_DOUBLE_EQ(w.GetDouble(k.Id), k.Double);
  }
  // Further variables: numbers from every form, names only from text.
  w.SetInt(5, 3);
  w.SetStr(5, "4");
  w.SetDouble(5, 6.9);
  w.SetStr(6, "v");
  w.SetStr(6, nullptr);
  w.SetInt(6, 1);
  EXPECT_EQ(w.ExtraIndices, (std::vector<int32_t>{3, 4, 6}));
  EXPECT_EQ(w.ExtraNames, (std::vector<std::string>{"v"}));
  EXPECT_EQ(w.GetInt(5), 0);
}

TEST(ConnWatcherCycleEnd, TheCreationRecordGivesTheGroupsItReaches) {
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("B", true);
  ZPX_CWCREATEDATA in{};
  in.Ticks = 3;
  in.RelDelta = 0.5;
  in.MinDeltaRel = 0.25;
  in.AbsDelta = 2.0;
  in.CheckBadProcess = 1;
  in.MinBadProcessTicks = 8;
  struct {
    uint32_t Size;
    bool Tolerances;
    bool BadProcess;
  } const cases[] = {{39, false, false}, {40, true, false}, {51, true, false}, {52, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    in.servSize = c.Size;
    TConnWatcherHelper w(block, "u", -1, 1, 0, &in);
    EXPECT_EQ(w.Params.Ticks, c.Tolerances ? 3 : 0);
    EXPECT_EQ(w.Params.RelDelta, c.Tolerances ? 0.5 : -1.0);
    EXPECT_EQ(w.Params.MinDeltaRel, c.Tolerances ? 0.25 : -1.0);
    EXPECT_EQ(w.Params.AbsDelta, c.Tolerances ? 2.0 : -1.0);
    EXPECT_EQ(w.Params.CheckBadProcess, c.BadProcess ? 1 : 0);
    EXPECT_EQ(w.Params.MinBadProcessTicks, c.BadProcess ? 8 : 0);
  }
}

TEST(ConnWatcherCycleEnd, ParametersGoOutAsFarAsTheRecordReaches) {
  TRunScope s;
  TDllBlock* block = s.AddModelBlock("B", true);
  ZPX_CWCREATEDATA in{};
  in.servSize = sizeof in;
  in.Ticks = 3;
  in.RelDelta = 0.1;
  in.MinDeltaRel = 0.01;
  in.AbsDelta = 2;
  in.CheckBadProcess = 1;
  in.MinBadProcessTicks = 8;
  TConnWatcherHelper w(block, "u", -1, 1, 0, &in);
  for (uint32_t size : {39u, 40u, 52u}) {
    SCOPED_TRACE(size);
    ZPX_CWCREATEDATA out{};
    out.servSize = size;
    EXPECT_EQ(w.GetParameters(&out), size >= 40);
    EXPECT_EQ(out.Ticks, size >= 40 ? 3 : 0);
    EXPECT_EQ(out.AbsDelta, size >= 40 ? 2.0 : 0.0);
    EXPECT_EQ(out.MinBadProcessTicks, size >= 52 ? 8 : 0);
  }
  ZPX_CWCREATEDATA out{};
  out.servSize = sizeof out;
  delete block;  // a watcher whose block is gone has nothing to give
  EXPECT_FALSE(w.GetParameters(&out));
}

TEST(ConnWatcherCycleEnd, FurtherNameTakesEffectAtTheNextBuild) {
  TCweForcedRun run;
  run.values = {1, 2, 2};
  TConnWatcherHelper watcher(run.r, "none", -1, 1, 0, nullptr);
  watcher.SetStr(6, "u");
  for (int i = 0; i < 3; ++i) StepCalculation();
  EXPECT_EQ(run.reports, (std::vector<TCweReport>{{1, 500}, {3, 501}}));
}

TEST(ConnWatcherCycleEnd, QueuedResetOfTheRootResetsTheWatchers) {
  struct TCase {
    const char* Name;
    bool Root;
    std::vector<TCweReport> Expected;
  };
  for (const TCase& k : std::vector<TCase>{
           {"root: told of the changes again", true, {{1, 500}, {3, 500}}},
           {"a block: the watcher keeps its state", false, {{1, 500}}}}) {
    SCOPED_TRACE(k.Name);
    TCweForcedRun run;
    run.values = {1, 2, 3, 4};  // changes every cycle
    TConnWatcherHelper watcher(run.r, "u", -1, 1, 0, nullptr);
    StepCalculation();
    StepCalculation();
    TSyncResetCalc reset(k.Root ? static_cast<TBlock*>(&run.s.Root) : run.g);
    EXPECT_TRUE(reset.Execute(true));
    StepCalculation();
    EXPECT_EQ(run.reports, k.Expected);
  }
}
