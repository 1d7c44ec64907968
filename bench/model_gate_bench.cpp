// The price of the model-call gate: a call of an empty model through the
// gate (block-call stack push and pop, floating-point control words, hook
// check, fault guard frame), the same through the block's call protocol
// (which also refreshes the block-data record), and the baselines: a plain
// indirect call of the same empty function, and the bare switch of the SSE
// control word to the model's word and back.
#include <benchmark/benchmark.h>

#include "bench_application.h"
#include "execution/engine_model_gate.h"
#include "scheme/block.h"
#include "scheme/model_call_records.h"

namespace {

int32_t EmptyBenchModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// Read through a volatile slot so the compiler cannot inline the call.
ZpxModelFn volatile gEmptyBenchModelSlot = &EmptyBenchModel;

void BM_PlainIndirectCall(benchmark::State& state) {
  ZPX_BLOCKDATA data{};
  for (auto _ : state) {
    ZpxModelFn fn = gEmptyBenchModelSlot;
    benchmark::DoNotOptimize(fn(2, &data, nullptr));
  }
}
BENCHMARK(BM_PlainIndirectCall);

// What the gate cannot avoid: switching the SSE control word to the model's
// word and back (the unit's own cost on this processor).
void BM_SseControlWordSwitch(benchmark::State& state) {
  uint32_t caller;
  __asm__ volatile("stmxcsr %0" : "=m"(caller));
  const uint32_t model = 0x1900;
  for (auto _ : state) {
    __asm__ volatile("ldmxcsr %0" : : "m"(model));
    __asm__ volatile("ldmxcsr %0" : : "m"(caller));
  }
}
BENCHMARK(BM_SseControlWordSwitch);

void BM_GateCallOfEmptyModel(benchmark::State& state) {
  EnsureBenchApplication();
  InstallEngineModelGate();
  TBlock block(nullptr, "B");
  block.ModelFunc = reinterpret_cast<void*>(gEmptyBenchModelSlot);
  TModelCall call;
  call.Block = &block;
  call.Mode = 2;
  TModelCallGate* gate = ModelCallGate();
  int32_t answer = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gate->Call(call, answer));
  }
  InstallModelCallGate(nullptr);
}
BENCHMARK(BM_GateCallOfEmptyModel);

void BM_BlockCallOfEmptyModel(benchmark::State& state) {
  EnsureBenchApplication();
  InstallEngineModelGate();
  TBlock block(nullptr, "B");
  block.ModelFunc = reinterpret_cast<void*>(gEmptyBenchModelSlot);
  int32_t answer = 0;
  for (auto _ : state) {
    block.CallModeWithData(2, nullptr, &answer, false);
    benchmark::DoNotOptimize(answer);
  }
  InstallModelCallGate(nullptr);
}
BENCHMARK(BM_BlockCallOfEmptyModel);

}  // namespace
