// Preparing a run of the queueing chain for 10^4, 10^5 and 10^6 states: the
// integration state's vectors and one ring buffer per state for the
// transient detection (on by default), each time into a fresh state as at
// the first step of a run. Next to it, in the same run: the same
// preparation with the ring-buffer slots grown one at a time, as the
// library did before (10^6 is left out: it runs for minutes), and one
// interval of the integration alone (ten RK4 steps over the chain's
// tri-diagonal matrix) at the same sizes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "num_int_state.h"
#include "service_api/zpx_model_api.h"
#include "service_table.h"
#include "tri_diag_matrix.h"

namespace {

void* PreparationBenchLookup(const char* name, void*) {
  if (std::strcmp(name, "zpxAtoDA") == 0) return reinterpret_cast<void*>(&zpxAtoDA);
  if (std::strcmp(name, "zpxGetHugeDouble") == 0) return reinterpret_cast<void*>(&zpxGetHugeDouble);
  return nullptr;
}

void BindPreparationBench() {
  stovik::BindServiceFunctions(PreparationBenchLookup, nullptr);
  stovik::Svc.zpxGetHugeDouble(&stovik::HugeDouble);
}

std::vector<double> PreparationBenchStart(int32_t n) {
  std::vector<double> p(static_cast<size_t>(n), 0.0);
  p[0] = 1;
  return p;
}

// The integration settings of a run: RK4 in fixed steps of 0.1 with the
// transient detection and its tubes on.
std::unique_ptr<stovik::TNumIntState> PreparationBenchState() {
  auto state = std::make_unique<stovik::TNumIntState>();
  state->NumIntMethod = 1;
  state->AdaptiveStep = false;
  state->UpdateNumbers();
  state->EnsureIntegrator();
  return state;
}

// The ring buffers as the library filled them before: every ItemAt(i) made
// the slot array exactly i + 1 long, copying all the slots before it.
void PrepareWithSlotsGrownOneByOne(stovik::TNumIntState& state, int32_t n, const double* initial) {
  state.CalcTransient = false;  // the vectors only
  state.Prepare(n, initial);
  state.CalcTransient = true;
  stovik::TRingBuffersArray& rings = state.RingBuffers;
  for (int32_t i = 0; i < n; ++i) {
    if (i + 1 >= rings.Capacity) rings.SetCapacity(i + 1);
    while (rings.Count < i + 1) rings.Add(rings.CreateItem());
    auto* ring = static_cast<stovik::TRingBuffer*>(rings.Items[i]);
    ring->Empty();
    ring->Add(0, initial[i], stovik::HugeDouble);
  }
}

template <bool OldSlotGrowth>
void PreparationBenchPrepare(benchmark::State& bench) {
  BindPreparationBench();
  const int32_t n = static_cast<int32_t>(bench.range(0));
  const std::vector<double> p = PreparationBenchStart(n);
  for (auto _ : bench) {
    bench.PauseTiming();
    std::unique_ptr<stovik::TNumIntState> state = PreparationBenchState();
    bench.ResumeTiming();
    if constexpr (OldSlotGrowth) {
      PrepareWithSlotsGrownOneByOne(*state, n, p.data());
    } else {
      state->Prepare(n, p.data());
    }
    benchmark::DoNotOptimize(state->RingBuffers.Items);
    bench.PauseTiming();
    state.reset();
    bench.ResumeTiming();
  }
  bench.SetItemsProcessed(bench.iterations() * n);
  stovik::ResetServiceTable();
}

void BM_StovikQueuePrepareRun(benchmark::State& bench) { PreparationBenchPrepare<false>(bench); }

// Baseline: the slots grown one at a time.
void BM_StovikQueuePrepareRunSlotsOneByOne(benchmark::State& bench) {
  PreparationBenchPrepare<true>(bench);
}

// An M/M/m/N chain with m = 10, λ = 8, μ = 1 as its n × 3 rows.
std::vector<double> PreparationBenchRows(int32_t n) {
  const double lambda = 8, mu = 1;
  const int32_t m = 10;
  std::vector<double> rows(3 * static_cast<size_t>(n), 0.0);
  for (int32_t i = 0; i < n; ++i) {
    rows[3 * i] = i > 0 ? lambda : 0;
    rows[3 * i + 1] = -(i < m ? i : m) * mu - (i + 1 < n ? lambda : 0);
    rows[3 * i + 2] = i + 1 < n ? (i + 1 < m ? i + 1 : m) * mu : 0;
  }
  return rows;
}

// Baseline: one interval of the run that was prepared, integrated.
void BM_StovikQueueIntegrateInterval(benchmark::State& bench) {
  BindPreparationBench();
  const int32_t n = static_cast<int32_t>(bench.range(0));
  const std::vector<double> rows = PreparationBenchRows(n);
  std::vector<double> p = PreparationBenchStart(n);
  stovik::TZPXTriDiagSquareMatrix matrix(n, rows.data());
  std::unique_ptr<stovik::TNumIntState> state = PreparationBenchState();
  state->Prepare(n, p.data());
  double t = 0;
  for (auto _ : bench) {
    bool failed = false;
    const double* result = state->Advance(t, t + 1, p.data(), matrix, &failed);
    if (!result) {
      bench.SkipWithError("the integration failed");
      break;
    }
    std::memcpy(p.data(), result, sizeof(double) * static_cast<size_t>(n));
    t += 1;
    benchmark::DoNotOptimize(p.data());
  }
  bench.SetItemsProcessed(bench.iterations() * n);
  state.reset();
  stovik::ResetServiceTable();
}

}  // namespace

BENCHMARK(BM_StovikQueuePrepareRun)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StovikQueuePrepareRunSlotsOneByOne)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StovikQueueIntegrateInterval)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
