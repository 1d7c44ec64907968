// Connection watchers in real calculation runs: attached when the arrays
// are built, told by the transfer, reporting to their block's model at the
// end of a cycle.

#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "execution/conn_watchers.h"
#include "run_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

TVar* WatchRunVar(char letter, const char* name, char dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

double* WatchRunValue(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  return static_cast<double*>(block->ConnectorValueAddress(connector, false));
}

struct TWatcherReport {
  int32_t Cycle;
  int32_t Mode;
  int32_t Id;
  int32_t Error;
};

// G.y feeds R.u; G writes the given values, one per cycle.
struct TWatchedRun {
  TRunScope s;
  TDllBlock* g = s.AddModelBlock("G", true);
  TDllBlock* r = s.AddModelBlock("R", true);
  std::vector<double> values;
  int32_t cycle = 0;
  std::vector<TWatcherReport> reports;

  TWatchedRun() {
    g->AddVar(WatchRunVar('D', "y", 'o'));
    r->AddVar(WatchRunVar('D', "u", 'i'));
    auto* connection = new TPlainConnection(&s.Root);
    connection->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "G", "y"));
    auto end = std::make_unique<TConnBlockPoint>(0, 0, "R", "u");
    end->Flags |= cpfInput;
    connection->Points.push_back(std::move(end));
    connection->CompileLinks(true);
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      if (mode == 2 && data->Block == g) {
        ++cycle;
        const size_t at = static_cast<size_t>(cycle - 1);
        // Value areas are packed: no aligned store.
        const double y = at < values.size() ? values[at] : values.back();
        std::memcpy(WatchRunValue(g, "y"), &y, sizeof y);
      }
      if ((mode == 500 || mode == 501 || mode == 506) && data->Block == r) {
        const auto* change = static_cast<const ZPX_CONNCHANGEDATA*>(record);
        EXPECT_EQ(change->ObjBlock, r);
        reports.push_back({cycle, mode, change->Id, change->Error});
      }
      return 0;
    };
    RunSettings().RunMode = 0;
  }
  void Steps(int32_t count) {
    for (int32_t i = 0; i < count; ++i) StepCalculation();
  }
  std::vector<std::pair<int32_t, int32_t>> CycleModes() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const TWatcherReport& report : reports) out.push_back({report.Cycle, report.Mode});
    return out;
  }
};

}  // namespace

TEST(ConnWatchersRun, StartAndStopOfChangesReachTheWatchersBlock) {
  struct TCase {
    const char* Name;
    int32_t Ticks;
    std::vector<double> Values;
    std::vector<std::pair<int32_t, int32_t>> Expected;  // (cycle, mode)
  };
  const std::vector<TCase> cases = {
      {"told at the first quiet cycle", 0, {1, 2, 2, 2, 3},
       {{1, 500}, {3, 501}, {5, 500}}},
      {"told after two more quiet cycles", 2, {1, 2, 2, 2, 2, 3},
       {{1, 500}, {5, 501}, {6, 500}}},
      {"a change before the quiet report drops it", 2, {1, 2, 2, 3, 3, 3, 3},
       {{1, 500}, {7, 501}}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TWatchedRun run;
    run.values = k.Values;
    ZPX_CWCREATEDATA params{};
    params.servSize = sizeof params;
    params.Ticks = k.Ticks;
    params.RelDelta = params.MinDeltaRel = params.AbsDelta = -1;
    auto watcher = std::make_unique<TConnWatcherHelper>(run.r, "u", -1, 77, 0, &params);
    run.Steps(static_cast<int32_t>(k.Values.size()));
    EXPECT_EQ(run.CycleModes(), k.Expected);
    ASSERT_FALSE(run.reports.empty());
    EXPECT_EQ(run.reports[0].Id, 77);
    EXPECT_EQ(watcher->ReachedCount, 2);
    watcher.reset();
    EXPECT_EQ(ConnWatcherHelpers().Count(), 0);
  }
}

TEST(ConnWatchersRun, ToleranceHidesSmallChanges) {
  TWatchedRun run;
  run.values = {10, 10.5, 10.9, 12};
  ZPX_CWCREATEDATA params{};
  params.servSize = sizeof params;
  params.RelDelta = params.MinDeltaRel = -1;
  params.AbsDelta = 1.0;
  TConnWatcherHelper watcher(run.r, nullptr, run.r->VarIndexByPath("u"), 5, 0, &params);
  run.Steps(4);
  // 0 -> 10 changes, 10.5 and 10.9 stay within 1 of the value before, 12
  // does not.
  EXPECT_EQ(run.CycleModes(), (std::vector<std::pair<int32_t, int32_t>>{
                                  {1, 500}, {2, 501}, {4, 500}}));
}

TEST(ConnWatchersRun, WithoutAutomaticReportsTheModelIsNeverCalled) {
  TWatchedRun run;
  run.values = {1, 2, 2, 2, 3};
  auto watcher = std::make_unique<TConnWatcherHelper>(run.r, "u", -1, 1, 0x1, nullptr);
  std::vector<int32_t> changed;
  for (size_t i = 0; i < run.values.size(); ++i) {
    run.Steps(1);
    changed.push_back(watcher->GetInt(0));  // the model reads the flag itself
  }
  EXPECT_TRUE(run.reports.empty());
  EXPECT_EQ(changed, (std::vector<int32_t>{1, 1, 0, 0, 1}));
}

TEST(ConnWatchersRun, WatchersGoingAwayLeaveTheRunSafe) {
  TWatchedRun run;
  run.values = {1, 2, 3, 4, 5, 6};
  auto first = std::make_unique<TConnWatcherHelper>(run.r, "u", -1, 1, 0, nullptr);
  auto second = std::make_unique<TConnWatcherHelper>(run.r, "u", -1, 2, 0, nullptr);
  run.Steps(2);
  ASSERT_EQ(run.reports.size(), 2u);  // both started
  // One goes while attached: the other is attached again for the next cycle.
  first.reset();
  run.reports.clear();
  run.Steps(2);
  EXPECT_TRUE(run.reports.empty());  // still changing: nothing new to tell
  EXPECT_EQ(second->ReachedCount, 2);
  // The watched block goes (as a queued deletion during a run does, the
  // arrays are marked for a rebuild): the watcher stays quiet and the run
  // goes on.
  delete run.r;
  run.r = nullptr;
  CalcArrays().MarkForRebuild();
  EXPECT_EQ(second->Block, nullptr);
  run.Steps(2);
  EXPECT_TRUE(run.reports.empty());
  second.reset();
  EXPECT_EQ(ConnWatcherHelpers().Count(), 0);
}
