// The price of one calculation cycle around the model pass: the cycle over
// N model blocks with an empty model (connection watchers, timer poll,
// pre-model pass, model pass, transfer pass, parity), next to its baseline,
// the bare model steps of the same blocks. The cycle's own share should be
// the transfer pass's walk over the blocks; with thousands of timers that
// are not running it must stay the same (no poll of a set without running
// timers).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_timers.h"
#include "execution/engine_model_gate.h"
#include "execution/model_block.h"
#include "execution/run_control_host.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_run_control_host.h"

namespace {

int32_t EmptyCycleBenchModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

struct TCycleBenchScheme {
  explicit TCycleBenchScheme(int blocks, int idleTimers) {
    EnsureBenchApplication();
    InstallEngineModelGate();
    root = std::make_unique<TMacroBlock>(nullptr, "root", false);
    host.Root = root.get();
    InstallRunControlHost(&host);
    for (int i = 0; i < blocks; ++i) {
      auto* block = new TDllBlock(host.Root, "B" + std::to_string(i));
      block->ModelFunc = reinterpret_cast<void*>(&EmptyCycleBenchModel);
      models.push_back(block);
    }
    for (int i = 0; i < idleTimers; ++i)
      CalcTimers().SetTimer(nullptr, models[0], 10, 0x22, false, false);
    PrepareCalcArrays(true);
  }
  ~TCycleBenchScheme() {
    CalcTimers().Clear();
    FreeCalcArrays();
    InstallRunControlHost(nullptr);
    InstallModelCallGate(nullptr);
  }
  std::unique_ptr<TMacroBlock> root;
  TRecordingRunHost host;
  std::vector<TDllBlock*> models;
};

void BM_BareModelSteps(benchmark::State& state) {
  TCycleBenchScheme scheme(int(state.range(0)), 0);
  for (auto _ : state) {
    for (TDllBlock* block : scheme.models) benchmark::DoNotOptimize(block->ModelStep(nullptr));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareModelSteps)->Arg(100)->Arg(1000);

void BM_CalcCycle(benchmark::State& state) {
  TCycleBenchScheme scheme(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(RunCalcCycle(false, false, nullptr).ModelCalled);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcCycle)->Args({100, 0})->Args({1000, 0})->Args({1000, 10000});

}  // namespace
